#pragma once
#include "platform/ui/PictureBox.h"

#include <QString>

// The vertical texts of a frame-card column, one character a text line down from the
// given y at the given x, in black "ＭＳ ゴシック"; "ー" is drawn as "｜". The frame card and
// its entry window draw them alike.

// The horse name from y 155 at the name x (the column's x0 − 3), bold: up to 9 characters
// 14 pt, 10 characters 12 pt 3 px right, 11 or 12 characters 11 pt 4 px right, longer 10
// pt 5 px right; the characters up to the trimmed length, at most 14. The small kana
// ッャュョァィェォ stand 2 px right, and they and every later character 5 px higher.
void printWakuName(PictureBox& canvas, int nameX, const QString& name);
// The jockey from y 367, 11 pt, its first 9 characters ("．" as "・").
void printWakuJockey(PictureBox& canvas, int x, const QString& jockey);
// The silks text from y 367, 9 pt, its first 15 characters; before a "，" the pen moves
// 8 px right and 5 px up.
void printWakuSilksText(PictureBox& canvas, int x, const QString& silks);
// The owner from y 367, 9 pt, its first 15 characters ("．" as "・").
void printWakuOwner(PictureBox& canvas, int x, const QString& owner);

// The circled 中 of a centrally registered horse: its cell in the runner-mark picture.
constexpr int kChuouMarkX = 60;
constexpr int kChuouMarkY = 30;
