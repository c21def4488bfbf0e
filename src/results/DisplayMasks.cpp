/*
 * Applies the number masks to texts: a trimmed text that parses as a double is rounded, grouped or
 * scaled, and any other text passes on unchanged, or only right-aligned.
 */
#include "results/DisplayMasks.h"

#include "platform/text/Text.h"

#include <cmath>

namespace {

// The number a text reads as, rounded to a whole number as a mask without decimals does.
long long wholeValue(const QString& text)
{
    // llround rounds halves away from zero: "2.5" gives 3, "-2.5" gives -3.
    return std::llround(trimBlanks(text).toDouble());
}

} // namespace

bool isNumberText(const QString& text)
{
    bool ok = false;
    trimBlanks(text).toDouble(&ok);
    return ok;
}

QString wholeNumber(const QString& text)
{
    return isNumberText(text) ? QString::number(wholeValue(text)) : text;
}

QString wholeNumberOrEmpty(const QString& text)
{
    if (!isNumberText(text))
        return text;
    const long long value = wholeValue(text);
    // The test follows rounding, so "0.4" also gives an empty text.
    return value == 0 ? QString() : QString::number(value);
}

QString groupedNumber(const QString& text)
{
    if (!isNumberText(text))
        return text;
    const long long value = wholeValue(text);
    QString digits = QString::number(std::llabs(value));
    // Commas go in from the right so earlier positions stay valid: "1234567" gets one at 4, then
    // at 1, giving "1,234,567".
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return value < 0 ? "-" + digits : digits;
}

QString rightIn(const QString& text, int places)
{
    return text.rightJustified(places, QLatin1Char(' '));
}

QString twoPlaces(const QString& text)
{
    return rightIn(wholeNumber(text), 2);
}

QString tenthsText(const QString& text)
{
    if (!isNumberText(text))
        return rightIn(text, 4);
    // The unrounded value is divided by ten and written with one decimal.
    return rightIn(QString::number(trimBlanks(text).toDouble() / 10.0, 'f', 1), 4);
}
