/*
 * Turns odds fields kept as tenths into display texts and picks text and frame colours for cells.
 * oddsText and rangeText test each field for no odds, then for a scratch, before formatting it.
 */
#include "oddstext/OddsText.h"

#include "card/CardLayout.h"
#include "platform/text/Text.h"

#include <cmath>

namespace {

// Empty input gives true, so isScratched tests emptiness first.
bool allOf(const QString& field, QChar c)
{
    for (QChar ch : field)
        if (ch != c)
            return false;
    return true;
}

} // namespace

OddsStyle oddsStyle(int blanks, int noneWidth, int width)
{
    // No odds shows as noneWidth blanks; a scratch shows as `blanks` blanks followed by kTorikesi.
    return {QString(noneWidth, ' '), QString(blanks, ' ') + kTorikesi, width};
}

bool isNoOdds(const QString& field)
{
    return field.isEmpty() || allOf(field, '0') || allOf(field, ' ');
}

bool isScratched(const QString& field)
{
    return !field.isEmpty() && (allOf(field, '-') || allOf(field, '*'));
}

QString rightAligned(const QString& text, int width)
{
    // Text already at or past the width comes back uncut.
    return text.size() >= width ? text : QString(width - text.size(), ' ') + text;
}

QString oddsText(const QString& field, const OddsStyle& style)
{
    if (isNoOdds(field))
        return style.none;
    if (isScratched(field))
        return style.scratched;
    // A field of 1234 tenths gives "123.4", padded on the left to style.width.
    return rightAligned(QString::number(Val(field) / 10.0, 'f', 1), style.width);
}

QString rangeText(const QString& low, const QString& high, const OddsStyle& style)
{
    if (isNoOdds(low) || isScratched(low))
        return oddsText(low, style);
    QString text = oddsText(low, style) + "-";
    // A high end without odds leaves the text ending in "-", as in "12.3-".
    if (!isNoOdds(high) && !isScratched(high))
        text += oddsText(high, style);
    return text;
}

bool isTorikesiText(const QString& text)
{
    return text.trimmed() == kTorikesi;
}

long oddsColor(const QString& text, bool trifecta)
{
    // Rounding keeps the limits exact: "9.9" gives 99 (blue), "99.9" gives 999 (black), and
    // "1000.0" gives 10000 (green with trifecta).
    const double v = std::round(Val(text) * 10.0);   // tenths, as stored
    if (v <= 99)
        return kBlue;
    if (v <= 999)
        return kBlack;
    if (trifecta && v > 9999)
        return kGreen;
    return kRed;
}

long wakuBackColor(int frame)
{
    return frameColor(QString::number(frame)).value_or(kDefaultColor);
}

long wakuForeColor(int frame)
{
    // Frames outside 1 to 8 also keep the default colour.
    return frame == 1 || frame == 5 || frame < 1 || frame > 8 ? kDefaultColor : kWhite;
}

QString horseText(const QString& digits)
{
    return rightAligned(QString::number(static_cast<int>(Val(digits))), 2);
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, '0');
}
