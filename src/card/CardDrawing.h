#pragma once
#include "access/SharedState.h"
#include "platform/ui/PictureBox.h"

#include <QString>

// Strokes and cells that the race card and the registrant card draw alike.

// A line two pixels wide, as the canvas draws with DrawWidth 2: the line and its
// neighbour one pixel left (vertical) or up (horizontal).
void thickLine(PictureBox& canvas, int x1, int y1, int x2, int y2, long color);
// A box outline two pixels wide.
void thickBox(PictureBox& canvas, int x1, int y1, int x2, int y2, long color);
// Puts the column anchors at the first column of the card direction; no optional row yet.
void startAnchors();
// Moves every x anchor of the column (DspX1, DspX2, DspX3, DspX6, DspLineX) by `step`.
void moveAnchors(int step);
// The runner-mark icons of a mark code from picUKigo, their top edge 15 pixels above
// DspY3 about DspX3, combined with the canvas by AND.
void paintMarks(PictureBox& canvas, const PictureBox& picUKigo, const QString& umaKigoCD);

// The horse name down the name cell from DspY3, bold black, at most 14 characters: 14 pt
// up to 9 characters, smaller and a little right of DspX3 for longer names. Bold stays on.
void printHorseName(PictureBox& canvas, const QString& name);

// RsUma open on the week's horse master for the length of a card or a list.
struct HorseMasterOpen {
    HorseMasterOpen() { RsUma.Open(DataCn); }
    ~HorseMasterOpen() { RsUma.Close(); }
    HorseMasterOpen(const HorseMasterOpen&) = delete;
    HorseMasterOpen& operator=(const HorseMasterOpen&) = delete;
};
