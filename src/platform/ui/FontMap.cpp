#include "platform/ui/FontMap.h"

#include <QStringList>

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

QFont programFont(const QString& fontName, double pointSize, bool bold)
{
    QFont font(mappedFamily(fontName));
    font.setPointSizeF(pointSize > 0 ? pointSize : 9);
    font.setBold(bold);
    return font;
}

void installFontSubstitutions()
{
    for (const FaceRow& row : kFaces) {
        const QString name = QString::fromUtf8(row.programName);
        if (QFont::substitutes(name).isEmpty())
            QFont::insertSubstitution(name, QString::fromLatin1(row.family));
    }
}
