#pragma once
#include "platform/ui/PictureBox.h"

#include <QString>

// The texts of a runner column: the vertical text rule and the forms of weights, odds,
// body weights and result places.

// Vertical text, one character a line from the current CurrentY at x: "ー" as "｜", "．"
// as "・" where the row replaces it, the small katakana ッャュョァィゥェォ two pixels
// right and `raise` pixels higher (kept for the characters after them; no shift with
// raise 0), at most maxChars characters (no limit when negative).
void VerticalText_Print(PictureBox& canvas, const QString& text, int x, int raise, bool replaceDot,
                        int maxChars = -1);

// Weight carried from three digits in tenths of a kilogram: "550" -> "55", "575" -> "57.5".
QString weightText(const QString& futan);
// Win odds as stored (tenths) -> five characters right-aligned ("0035" -> "  3.5"); "0"
// for the markers of no odds ("0000", "----", "****", four blanks).
QString oddsText(const QString& tanOdds);
// Body weight and its change: "480 +4", "480 ±0", "480 " (change "999" unknown); empty
// when no weight is given.
QString bodyWeightText(const QString& weight, const QString& sign, const QString& change);
// A two-digit stored number without its leading zero, right-aligned in two: "01" -> " 1".
QString placeText(const QString& stored);
// The month or day of a birth date with a blank in place of a leading zero ("03" -> " 3").
QString birthPartText(const QString& twoDigits);
