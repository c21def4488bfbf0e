/*
 * Gives the frame-only card dialog the picture boxes it draws on and copies from, plus a host
 * built from them. The constructor paints the picBosi and picUKigo images before any dialog reads
 * them. host() also passes callbacks: the first does nothing, the second stores the three header
 * texts, and the third counts entry openings for the tests to check.
 */
#pragma once
// The main window's pictures and boxes as the frame-only card dialog sees them, for tests.
#include "card/CardPictures.h"
#include "platform/ui/PictureBox.h"
#include "print/card/frmWakPrint.h"

#include <QStringList>

struct WakPictures {
    PictureBox Picture4{1007, 560, 0xC0C0C0};
    PictureBox Picture6{65, 560};
    PictureBox picBosi{kBosiWidth, kBosiHeight};
    PictureBox picBosi1{kBosiCellWidth, kBosiHeight};
    PictureBox picUKigo{kUKigoWidth, kUKigoHeight};
    QStringList header{"", "", ""};   // txtRno, txtRnm, txtRnm2
    int entriesOpened = 0;

    WakPictures()
    {
        picBosi.PaintPicture(picBosiImage(), 0, 0, kBosiWidth, kBosiHeight);
        picUKigo.PaintPicture(picUKigoImage(), 0, 0, kUKigoWidth, kUKigoHeight);
    }
    WakPrintHost host()
    {
        return {Picture4,
                Picture6,
                picBosi,
                picBosi1,
                picUKigo,
                [] {},
                [this](const QString& rno, const QString& rnm, const QString& rnm2) { header = {rno, rnm, rnm2}; },
                [this] { ++entriesOpened; }};
    }
};
