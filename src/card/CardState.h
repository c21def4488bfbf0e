#pragma once
#include <QString>

#include <array>

// Drawing state of the race card, shared by its routines and read by the windows that
// work on the drawn card.

// Slot being drawn and the pixel anchors of its column.
extern int UmaIdx;
extern int DspX1, DspY1;   // column frame, frame box, frame number
extern int DspX2, DspY2;   // slot number and blinker; cap
extern int DspX3, DspY3;   // runner marks, horse name, sire and dam
extern int DspX6, DspY6;   // sex line, weight carried
extern int DspLineX, DspLineY;   // first optional text row
// Optional rows of the column drawn last.
extern int DspLine;
// Optional rows of each column of the card (slots 1 to 18): the silks text row of a column
// stands to the left of its own rows.
extern std::array<int, 19> columnLines;
// Frame colour of the runner whose cap is drawn.
extern long WakuColor;
// Columns the last card drew (at most 18); the card mouse tests these.
extern int cardColumns;

// Header texts of the race shown, for the frame-only card.
extern QString HeadText1;    // edition
extern QString HeadGrade;    // grade name
extern QString HeadText2;    // race kind
extern QString HeadText3;    // race condition
extern QString HeadText4;    // always empty
extern QString HeadJyoken;   // race symbol
extern QString HeadText5;    // weight rule

// The registrant list of a special race (TokuYear and the other keys in the shared
// state): registration count as stored, first and last number of the page shown (three
// digits), the highest number whose silks text is known (every number up to it is).
extern QString TokuTorokuTosu;
extern QString TokuFrom;
extern QString TokuTo;
extern int TokuLastNum;
// By registration number 1 to 300: the horse, its owner's registered silks text, and
// "0" registered here only, "1" in one or two other special races, "2" in more.
constexpr int kTokuMaxNum = 300;
extern std::array<QString, kTokuMaxNum + 1> TokuKettoNum;
extern std::array<QString, kTokuMaxNum + 1> TokuFuku;
extern std::array<QString, kTokuMaxNum + 1> TokuLabel;
// False only while the first page of a newly chosen special race is drawn.
extern bool TokuKubun;
// The days (yyyymmdd) three days before and after the special race: the window of the
// other registrations.
extern QString TokuDayFrom;
extern QString TokuDayTo;
// Registration number (three digits) of the registrant picked on a page.
extern QString TokuUmaNum;
