#pragma once
#include <QString>

// The display masks of the payout and result texts. A text that is not a number passes a
// number mask unchanged.

// True when the text, blanks at both ends aside, reads as a decimal number.
bool isNumberText(const QString& text);
// "#0": the whole number without leading zeros ("05" -> "5", "00" -> "0").
QString wholeNumber(const QString& text);
// "##": as "#0", but zero gives an empty text.
QString wholeNumberOrEmpty(const QString& text);
// "###,##0" and the like: the whole number with its thousands grouped by ",".
QString groupedNumber(const QString& text);
// A run of n "@": right-aligned in n places, a longer text whole.
QString rightIn(const QString& text, int places);
// "#0" then "@@": a stored 05 gives " 5".
QString twoPlaces(const QString& text);
// A time in tenths of a second by "#0.0" then "@@@@": 098 gives " 9.8", 123 "12.3".
QString tenthsText(const QString& text);
