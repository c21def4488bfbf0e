#pragma once
#include "platform/ui/PictureBox.h"

#include <QString>

// The cells of one runner's column that the temporary change window redraws on the card
// canvas after saving, for runner n in the card's direction (CardDirection).

// Two lines down the column and 出走取消 in red.
void drawScratchMark(PictureBox& card, int n);
// The jockey's name down the jockey row: its first 9 characters.
void drawJockeyCell(PictureBox& card, int n, const QString& name);
// The apprentice mark (index 0 to 3) and the weight text on one line.
void drawWeightCell(PictureBox& card, int n, int mark, const QString& weight);
// The silks text down the silks-text row, `rows` optional rows left of the jockey row.
void drawSilksTextCell(PictureBox& card, int n, int rows, const QString& silks);
// The runner's silks picture place on the card.
int silksPictureX(int n);
constexpr int kSilksPictureY = 85;
// The mark of an apprentice index: "☆" 1, "△" 2, "▲" 3, two blanks otherwise.
QString apprenticeMark(int index);
