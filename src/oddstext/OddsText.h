#pragma once
#include <QString>

// Odds as the odds tables keep them (tenths, fixed-width digits) turned into the texts
// and colours of the odds window and of the printed sheets.

inline const QString kTorikesi = QStringLiteral("ﾄﾘｹｼ");

// How one display writes an odds field: the text for no odds (all "0" or all blanks),
// the text for a scratched combination (all "-" or all "*"), and the width the value
// (tenths divided by 10, one decimal) is right-aligned to.
struct OddsStyle {
    QString none;
    QString scratched;
    int width;
};

// The styles the displays use, by the blanks before ﾄﾘｹｼ and the width of a value.
OddsStyle oddsStyle(int blanks, int noneWidth, int width);

// The field is "no odds" (all "0", all blanks or empty) or scratched (all "-" or all "*").
bool isNoOdds(const QString& field);
bool isScratched(const QString& field);

// The text of one odds field in the style.
QString oddsText(const QString& field, const OddsStyle& style);
// The text of a range: the low end in the style followed by "-", then the high end in the
// same width when it holds odds. A low end without odds or scratched gives the style's text.
QString rangeText(const QString& low, const QString& high, const OddsStyle& style);

// A number right-aligned in `width` characters (never cut).
QString rightAligned(const QString& text, int width);

// Colours, 24-bit with red in the low byte; kDefaultColor leaves a cell's colour as it is.
constexpr long kDefaultColor = -1;
constexpr long kBlue = 0xFF0000;
constexpr long kBlack = 0x000000;
constexpr long kRed = 0x0000FF;
constexpr long kGreen = 0x008000;
constexpr long kWhite = 0xFFFFFF;

// The text colour of an odds cell by the number its text begins with (a blank cell is 0):
// blue up to 9.9, black up to 99.9, red above; with `trifecta`, green from 1000.0.
long oddsColor(const QString& text, bool trifecta = false);
// The text reads ﾄﾘｹｼ behind blanks.
bool isTorikesiText(const QString& text);

// Frame colours: the back colour of frame 1 to 8, and its text colour (kDefaultColor for
// frames 1 and 5, white for the others).
long wakuBackColor(int frame);
long wakuForeColor(int frame);

// A horse number of two characters of Kumi right-aligned in two ("01" -> " 1").
QString horseText(const QString& twoDigits);
// Two digits of a number: 5 -> "05".
QString twoDigits(int n);
