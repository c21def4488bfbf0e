#pragma once
#include <QString>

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
