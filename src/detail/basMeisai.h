#pragma once
#include <QString>

class FlexGrid;
class frmMeisai;

// The fill of the detail window with the runner of SelUmaban (TokuUmaNum on a registrant
// list): its row and horse master, silks, runner buttons, header picture, odds and body
// weight, profile, results by condition and past performances.
void Meisai_Disp(frmMeisai& w);

// Captions, widths and today's tints of the four condition grids (once a window).
void Joken_Init(frmMeisai& w);

// Shared texts of the detail pages.
// The first 9 characters of a horse name, and "*" when it is longer.
QString shortName(const QString& name);
// A date Year / month / day, month and day right-aligned in two characters.
QString slashDate(const QString& year, const QString& monthDay);
// The leading number of a text as plain digits (05 gives 5).
QString plainNumber(const QString& text);
// A whole number right-aligned in `width` characters.
QString rightNumber(const QString& text, int width);
// Three digits of tenths as "55.0" (first two, ".", third).
QString tenthsText(const QString& digits);
// True for the grade codes of graded races.
bool isGradedCode(const QString& gradeCD);
// The UMA_RACE result rows of a horse, DataKubun 7, A or B, in the order given.
QString pastRunsSql(const QString& order);

// Colours of the detail pages (red in the low byte).
constexpr long kTintPink = 0xE0E0FF;
constexpr long kTintYellow = 0xC0FFFF;
constexpr long kTintBlue = 0xFFFFC0;
constexpr long kTintGreen = 0xE0FFE0;
constexpr long kButtonFaceColor = 0xF0F0F0;
