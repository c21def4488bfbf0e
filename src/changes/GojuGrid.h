#pragma once
#include "platform/ui/PictureBox.h"

#include <QString>

// The kana grid of the jockey picker: 10 columns of 17 pixels and 5 rows of 20, each cell
// a 16 x 19 field with one black grid line right of it and below it.
constexpr int kGojuColumns = 10;
constexpr int kGojuRows = 5;
constexpr int kGojuCellWidth = 17;
constexpr int kGojuCellHeight = 20;
constexpr int kGojuFieldWidth = 16;
constexpr int kGojuFieldHeight = 19;
constexpr int kGojuWidth = 169;
constexpr int kGojuHeight = 100;

// The picture: black hiragana on white in their cells.
void drawGojuGrid(PictureBox& grid);
// The half-width katakana that readings of the cell begin with: " " for the 他 cell, empty
// for a blank cell and outside the grid.
QString gojuKana(int column, int row);
// A blank cell, which the pointer does not highlight.
bool gojuBlank(int column, int row);
// Whether a reading stands under a cell's kana: its first letter is that kana in any width
// or kana type, also voiced or small ("ｶﾞ" and "ガ" under "ｶ", "ｯ" under "ﾂ"). Every
// reading stands under the empty kana.
bool gojuReadingBegins(const QString& reading, const QString& kana);
