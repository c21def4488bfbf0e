#pragma once
#include <QString>

#include <functional>

class PictureBox;
class PrinterDC;

// What the printed race card uses of the main window: the working pictures of one silks
// figure (Picture5, 53 × 49) and of one cap (picBosi1, 25 × 15), the cap template
// picBosi, the title picture and the registrant-count text of the header, and the header
// boxes that show the race being printed.
struct CardPrintHost {
    PictureBox& Picture5;
    const PictureBox& picBosi;
    PictureBox& picBosi1;
    const PictureBox& picTitle;
    QString txtTokubetu;
    // Puts the printed race (NowRace) into the main window's header and lets it repaint;
    // may be empty.
    std::function<void()> showPrintedRace;
};

// The printed race card (TokuMode false) or the registrant list of the special race
// (TokuMode true, CardKubun "T") on hDC, in layout units of 1/360 inch scaled by
// PrnScale = layoutScale(hDC).
//
// Race card: the race CurRaceNum of venue CurJyoCD on the meeting day is read into NowRace
// (CardKubun its stage; an entries list whose first runner has a frame prints as a card
// with post positions) and printed as one landscape page, begun and ended here: the
// header column, the ruled grid of one column per runner (the least of TorokuTosu, the
// runner rows and 18), frame bands and numbers, runner numbers, silks, caps in the frame
// colour, marks, the vertical name, sire and dam, sex and age, coat, weight with the day's
// changes in blue, blinker, up to three optional rows of DspItem, recent results and the
// scratch overlay. The day's changes (scratches, jockeys and weights, silks) are found by
// runner number, the newest jockey change winning.
//
// Registrant list: the caller has begun the document and its first page; the TOKU rows of
// TokuYear.. are printed 18 a page in Num order with their other registrations of the
// window TokuDayFrom to TokuDayTo and the owners' silks of TokuFuku; every page is ended
// here, the last too, and the next begun.
//
// Fills UmaWaku, UmaFuku, UmaKigo and UmaChokyo as the card does; leaves the text black on
// opaque white. Database and printer failures reach the caller.
void NewPrintSub1(PrinterDC& hDC, const CardPrintHost& host);
