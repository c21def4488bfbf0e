#pragma once
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The geometry and the choices of the race card that depend on the runners alone: column
// places, frame colours and frame-number placement, runner-mark cells, cap cells, and
// which column a point of the card hits.

constexpr int kCardColumnWidth = 55;
constexpr int kCardMaxColumns = 18;

// One column step in the card direction: runner 1 at the right (direction 1) or the left.
inline int columnStep(int direction)
{
    return direction == 1 ? -kCardColumnWidth : kCardColumnWidth;
}

// The x range of the column frame of slot k, both ends drawn.
struct ColumnSpan {
    int left;
    int right;
};
ColumnSpan columnSpan(int slot, int direction);

// The runner column under x on a card of `columns` columns: the highest n whose hit range
// holds x, 0 for none. The whole height of a column belongs to its runner.
int hitColumn(double x, int columns, int direction);

// The colour of a frame ("1" to "8"): white, black, then FKColor(1) to FKColor(6); none
// for any other text.
std::optional<long> frameColor(const QString& waku);
// The colour of a frame box (white for a text that is no frame) and of its number.
long frameBoxColor(const QString& waku);
long frameNumberColor(const QString& waku);

// Where the number of the frame of slot i stands: over its own column, shifted over the
// border to the column before (the middle of a pair), over its own column as plain text
// without its box, or not at all.
enum class FramePlace { None, Here, Shifted, Plain };
// The tables of the card window and the printouts agree wherever the frames follow the
// racing rules; they part only for a slot of frame 8 (or above) inside a field of 8 or
// fewer, or of 17 or 18: the card window and the horizontal sheet put it over its column
// in a field of 8 and at slot N - 1 in the others, the vertical sheet does the same but as
// plain text in a field of 8, and the printed card only at slot N - 1 of 17 or 18.
enum class FrameTable { Card, VerticalSheet, PrintedCard };
FramePlace framePlacement(int i, int n, const std::array<QString, 301>& waku, FrameTable table = FrameTable::Card);

// The cells of the runner-mark picture (left, top) of a mark code, left to right; none
// for "00" and for codes without marks.
struct MarkCell {
    int x;
    int y;
};
std::vector<MarkCell> markCells(const QString& umaKigoCD);
// The character of a mark cell, and whether it stands in a box (else in a circle).
QString markCharacter(const MarkCell& cell);
bool markBoxed(const MarkCell& cell);
// The left edges of n marks side by side, relative to the horse-name anchor.
std::vector<int> markOffsets(int count);

// The cap cell of slot `slot` (0 plain, 1 the second, 2 the third runner of a frame with
// the same silks) on a card of n runners.
int capCell(int slot, int n, const std::array<QString, 19>& fuku, const std::array<QString, 301>& waku);
