/*
 * Turns the stored digit strings of a runner row into the texts a column prints, parsing numbers
 * through Val. It also prints vertical text by first building the whole list of column lines and
 * then handing it to PrintColumn in a single call.
 */
#include "card/CardText.h"

#include "platform/text/Text.h"

#include <cmath>
#include <vector>

namespace {

bool isSmallKatakana(QChar c)
{
    return QStringLiteral("ッャュョァィゥェォ").contains(c);
}

// Keeps only the integer part of the parsed value, so "004" gives "4".
QString wholeNumber(const QString& text)
{
    return QString::number(static_cast<long long>(Val(text)));
}

} // namespace

void VerticalText_Print(PictureBox& canvas, const QString& text, int x, int raise, bool replaceDot, int maxChars)
{
    // A negative maxChars takes the whole text; otherwise the shorter of the text and maxChars is
    // used.
    const int count = maxChars < 0 ? int(text.size()) : std::min<int>(text.size(), maxChars);
    std::vector<ColumnLine> lines;
    lines.reserve(count);
    for (int k = 0; k < count; ++k) {
        const QChar c = text.at(k);
        if (c == QChar(u'ー'))
            lines.push_back({QStringLiteral("｜"), double(x)});
        else if (replaceDot && c == QChar(u'．'))
            lines.push_back({QStringLiteral("・"), double(x)});
        else if (raise != 0 && isSmallKatakana(c))
            lines.push_back({QString(c), double(x + 2), double(raise)});
        else
            lines.push_back({QString(c), double(x)});
    }
    canvas.PrintColumn(lines);
}

QString weightText(const QString& futan)
{
    // The third digit is the tenths. A zero tenths or a two-character input adds no decimal part:
    // "570" -> "57" and "55" -> "55".
    const QString tenths = futan.mid(2, 1);
    return futan.left(2) + (tenths.isEmpty() || tenths == "0" ? QString() : "." + tenths);
}

QString oddsText(const QString& tanOdds)
{
    if (tanOdds == "0000" || tanOdds == "----" || tanOdds == "****" || tanOdds == "    ")
        return QStringLiteral("0");
    // The stored value is in tenths, so "0123" parses to 123 and becomes 12.3 with one decimal,
    // padded to " 12.3".
    return QString::number(Val(tanOdds) / 10, 'f', 1).rightJustified(5, QLatin1Char(' '));
}

QString bodyWeightText(const QString& weight, const QString& sign, const QString& change)
{
    if (trimBlanks(weight).isEmpty())
        return {};   // no weight announced for the runner
    const long long kilos = static_cast<long long>(Val(weight));
    // A weight that parses to zero keeps only the trailing blank, so a change still follows a
    // space.
    QString text = (kilos == 0 ? QString() : QString::number(kilos)) + " ";
    // A first start has no weight before it: its change is "999" or blank. A change of
    // nothing is one whether written "000" or "  0".
    if (change != "999" && !trimBlanks(change).isEmpty())
        text += (Val(change) == 0 ? QStringLiteral("±") : sign) + wholeNumber(change);
    return text;
}

QString placeText(const QString& stored)
{
    // "10" stays "10", while "03" parses to 3 and is padded to " 3".
    return wholeNumber(stored).rightJustified(2, QLatin1Char(' '));
}

QString birthPartText(const QString& twoDigits)
{
    return twoDigits.startsWith(QLatin1Char('0')) ? " " + twoDigits.mid(1) : twoDigits;
}
