#pragma once
#include <QMap>
#include <QString>

#include <array>

class FlexGrid;
class Recordset;
class frmMeisai;

// The fill of the detail window with the runner of SelUmaban (TokuUmaNum on a registrant
// list): its row and horse master, silks, runner buttons, header picture, odds and body
// weight, profile, results by condition and past performances.
void Meisai_Disp(frmMeisai& w);

// The head-to-head view of the past-performance list: the shown runner's past races shared
// with today's rivals (the nominees on a registrant list), each with its race row, the rows
// of the runners met in finishing order and a blank row.
void Taisen_Disp(frmMeisai& w);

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
QString threeDigitTenths(const QString& digits);
// The running styles (counts 1 to 4) that hold the largest count; none when all are 0.
std::array<bool, 4> largestStyles(const std::array<QString, 5>& kyakusitu);
// True for the grade codes of graded races.
bool isGradedCode(const QString& gradeCD);
// The UMA_RACE result rows of a horse, DataKubun 7, A or B, in the order given.
QString pastRunsSql(const QString& order);

// The columns of KAKO, in the order of the past-performance list.
enum KakoCol {
    cRun = 0, cYmdText = 1, cKaisai = 2, cBaba = 3, cR = 4, cName = 5, cCourse = 6, cTosu = 7, cWaku = 8,
    cUmaban = 9, cJyuni = 10, cNinki = 11, cKisyu = 12, cFutan = 13, cTime = 14, cL3 = 15, cCorner = 16,
    cWeight = 17, cZogen = 18, cB = 19, cWinner = 20, cDiff = 21, cJyoken = 22, cYmd = 23, cDataKubun = 24,
};

// Texts of the past-performance rows.
// The race label of KakoRace.
QString composedRaceName();
// The meeting of a result row: round, venue and day, or the venue of a race abroad.
QString kaisaiText(const Recordset& rs);
// The going and weather of KakoRace; a full-width blank without either.
QString goingText();
// The corner positions of a result row.
QString cornerText(const Recordset& rs);
// A time margin (sign and three digits) as seconds.
QString marginText(const QString& d);
// What a コース cell shows: the track and distance, without the venue code that follows its
// last blank (the race-video pick reads that code from the cell's text).
QString shownCourse(const QString& course);
// A row of KAKO from its cells by column name.
void insertKako(const QMap<QString, QString>& cells);

// Colours of the detail pages (red in the low byte).
constexpr long kTintPink = 0xE0E0FF;
constexpr long kTintYellow = 0xC0FFFF;
constexpr long kTintBlue = 0xFFFFC0;
constexpr long kTintGreen = 0xE0FFE0;
constexpr long kButtonFaceColor = 0xF0F0F0;
