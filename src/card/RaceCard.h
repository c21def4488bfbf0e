#pragma once
#include "platform/ui/PictureBox.h"

// The race card of the race in NowRace, drawn column by column on the card canvas from
// the week's database (DataCn), with the day's changes applied.

// The main window's pictures the card draws on and copies from.
struct CardPictures {
    PictureBox& Picture4;         // the card canvas
    const PictureBox& picUKigo;   // runner marks
    const PictureBox& picBosi;    // cap template
    PictureBox& picBosi1;         // working copy of one cap cell
};

// Clears the canvas and draws every runner column (frame box and number, slot number,
// blinker, marks, names and the text rows), filling the per-runner arrays for every slot.
// At most 18 columns, and no more than the race has runner rows. Returns whether the race
// has win odds rows. Database failures reach the caller.
bool DispSub1(CardPictures& pictures);

// Draws the silks pictures, the silks texts, the caps and the scratch marks of the
// columns the last DispSub1 drew.
void DispSub2(CardPictures& pictures);

// The second or third cap of a frame: the red pixels of the cap cell in picBosi1 become
// white on the canvas, its green pixels WakuColor (FKColor(7) in place of white), at the
// cap place of DspX2, DspY2.
void Some1_sub(PictureBox& Picture4, const PictureBox& picBosi1);
// The same recolouring on picBosi1 itself.
void Some2_sub(PictureBox& picBosi1);
