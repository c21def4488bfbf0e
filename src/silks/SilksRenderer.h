#pragma once
#include "platform/ui/PictureBox.h"

// The silks renderer: paints the 53 x 49 picture of FukuStr, in the active palette on
// CardBackColor, from the outline artwork and the design masks of the atlas. The forms
// give it their canvases: the race card (Picture4) and the scratch picture (Picture5).

// Top-left corner of the next picture on the card canvas; every card drawing moves FukuX
// one runner column on (55 pixels, leftwards when CardDirection is 1).
extern int FukuX;
extern int FukuY;
// Position inside the picture during the mask passes, and the pixel last read by the
// diagonal-stripe pass.
extern int PixX;
extern int PixY;
extern long PixColor;

// The scratch pictures that hold the body and the sleeve design cell.
extern PictureBox Picture1;
extern PictureBox Picture2;

// Paints FukuStr at (FukuX, FukuY) of the card canvas and moves FukuX on (also for an
// empty text, which paints nothing). A body or sleeve colour that cannot be resolved is
// reported in a critical message box ("胴色エラー", "袖色エラー") and ends the picture
// where it got.
void FukuDisp(PictureBox& Picture4);
// The same picture at (0, 0) of the scratch canvas; FukuX and FukuY end at 0. An empty
// text paints nothing and moves FukuX 55 pixels left.
void FukuDisp2(PictureBox& Picture5);
// The quiz picture at (0, 0) of the scratch canvas, without messages: QuizFukuOK turns
// false when the text cannot be drawn in full (plain white, one part, a design the quiz
// has no cell for, an unreadable colour), and the picture is then not finished.
void FukuDisp3(PictureBox& Picture5);
