/*
 * Maps the program's font names onto installed families through one table, a leading "@" stripped
 * first so a vertical name finds the same row. Known faces get a horizontal stretch that is
 * measured from their digits once per family and cached. installFontSubstitutions registers the
 * same table with Qt, and condensedToFit narrows any font further to fit one text.
 */
#include "platform/ui/FontMap.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

struct FaceRow {
    const char* programName;
    const char* family;
};

constexpr FaceRow kFaces[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
};

QString withoutVerticalMark(const QString& fontName)
{
    return isVerticalFontName(fontName) ? fontName.mid(1) : fontName;
}

const FaceRow* faceOf(const QString& fontName)
{
    const QString name = withoutVerticalMark(fontName);
    for (const FaceRow& row : kFaces)
        if (name == QString::fromUtf8(row.programName))
            return &row;
    return nullptr;
}

// Measures the digits of a face at a size large enough to be free of rounding.
int measuredStretch(const QString& family)
{
    QFont font(family);
    // At 1000 px the ten digits should be 5000 px wide; if they measure 5500, the stretch is
    // floor(100 * 5000 / 5500) = 90. Digits no wider than that give 100.
    font.setPixelSize(1000);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QString digits = QStringLiteral("0123456789");
    const double wide = QFontMetricsF(font).horizontalAdvance(digits);
    const double design = 0.5 * font.pixelSize() * digits.size();
    if (wide <= design)
        return 100;
    return std::clamp(static_cast<int>(std::floor(100 * design / wide)), 1, 100);
}

} // namespace

bool isVerticalFontName(const QString& fontName)
{
    return fontName.startsWith(QLatin1Char('@'));
}

QString mappedFamily(const QString& fontName)
{
    const FaceRow* face = faceOf(fontName);
    return face ? QString::fromLatin1(face->family) : withoutVerticalMark(fontName);
}

bool isOneEmHigh(const QString& fontName)
{
    return faceOf(fontName) != nullptr;
}

int faceStretch(const QString& family)
{
    // Cached per family for the life of the process, so a family's metrics are measured only the
    // first time it is asked for.
    static QHash<QString, int> measured;
    auto it = measured.constFind(family);
    if (it == measured.constEnd())
        it = measured.insert(family, measuredStretch(family));
    return *it;
}

QFont programFont(const QString& fontName, double pointSize, bool bold)
{
    const QString family = mappedFamily(fontName);
    QFont font(family);
    // A size of zero or below falls back to 9 points; only known program faces are narrowed, and a
    // stretch of 100 is left unset.
    font.setPointSizeF(pointSize > 0 ? pointSize : 9);
    font.setBold(bold);
    const int stretch = faceOf(fontName) ? faceStretch(family) : 100;
    if (stretch < 100)
        font.setStretch(stretch);
    return font;
}

void installFontSubstitutions()
{
    for (const FaceRow& row : kFaces) {
        const QString name = QString::fromUtf8(row.programName);
        // An existing substitution is kept, so a second call adds nothing.
        if (QFont::substitutes(name).isEmpty())
            QFont::insertSubstitution(name, QString::fromLatin1(row.family));
    }
}

QFont condensedToFit(const QFont& font, const QString& text, double width, double room)
{
    if (width <= room || room <= 0)
        return font;
    const int own = font.stretch() > 0 ? font.stretch() : 100;
    auto widthAt = [&](int stretch) {
        QFont condensed = font;
        condensed.setStretch(stretch);
        return QFontMetricsF(condensed).horizontalAdvance(text);
    };
    // From the proportion down to the first stretch that fits, then up while the next still fits.
    int stretch = std::clamp(static_cast<int>(std::floor(own * room / width)), 1, own);
    // With own 100, width 100 and room 80, the search starts at 80, steps down until the text
    // fits, then steps up while the next stretch still fits, staying below own.
    while (stretch > 1 && widthAt(stretch) > room)
        --stretch;
    while (stretch + 1 < own && widthAt(stretch + 1) <= room)
        ++stretch;
    QFont fitted = font;
    fitted.setStretch(stretch);
    return fitted;
}
