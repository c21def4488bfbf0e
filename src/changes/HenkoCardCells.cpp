/*
 * Redraws single cells of one runner's column on the card canvas. Every x comes from columnX,
 * which steps 55 pixels per runner from runner 1's base: leftward when CardDirection is 1,
 * rightward otherwise. Each text cell is first filled with CardBackColor through blank and then
 * printed one character at a time down the column. Font size and colour are set on every call.
 */
#include "changes/HenkoCardCells.h"

#include "access/SharedState.h"
#include "silks/SilksPalette.h"

namespace {

constexpr long kBlack = 0x000000;
constexpr long kRed = 0x0000FF;
constexpr int kColumnStep = 55;

// x of the runner's column from the base of runner 1 in each direction.
int columnX(int n, int base1, int base2)
{
    // Runner 3 with bases 960 and 25 gives 960 - 110 = 850 in direction 1, and 25 + 110 = 135
    // otherwise.
    return CardDirection == 1 ? base1 - kColumnStep * (n - 1) : base2 + kColumnStep * (n - 1);
}

void blank(PictureBox& card, int x1, int y1, int x2, int y2)
{
    card.Line(x1, y1, x2, y2, CardBackColor, LineKind::BoxFilled);
}

} // namespace

void drawScratchMark(PictureBox& card, int n)
{
    const int x = columnX(n, 960, 25);
    for (int dx : {3, 10})
        card.Line(x + dx, 37, x + dx, 544, kBlack);
    card.setFontSize(16);
    card.setForeColor(kRed);
    const QString lines[] = {"出", "走", "取", "消"};
    for (int k = 0; k < 4; ++k) {
        card.setCurrentX(x - 5);
        card.setCurrentY(378 + 40 * k);
        card.Print(lines[k]);
    }
    card.setForeColor(kBlack);
}

void drawJockeyCell(PictureBox& card, int n, const QString& name)
{
    const int x = columnX(n, 975, 40);
    blank(card, x, 367, x + 15, 540);
    card.setForeColor(kBlack);
    card.setFontSize(11);
    card.setCurrentY(367);
    for (const QChar c : name.left(9)) {
        card.setCurrentX(x);
        // The long-vowel mark and the full-width point are swapped for ｜ and ・ in the
        // top-to-bottom column.
        card.Print(c == u'ー' ? QStringLiteral("｜") : c == u'．' ? QStringLiteral("・") : QString(c));
    }
}

void drawWeightCell(PictureBox& card, int n, int mark, const QString& weight)
{
    const int x = columnX(n, 948, 13);
    blank(card, x - 7, 348, x + 45, 363);
    // A four-character weight such as "55.5" gets size 12 and starts 8 pixels further left; "55"
    // keeps size 14 at x.
    const bool tenths = weight.size() == 4;
    card.setFontSize(tenths ? 12 : 14);
    card.setCurrentX(tenths ? x - 8 : x);
    card.setCurrentY(348);
    card.setForeColor(kBlack);
    card.Print(apprenticeMark(mark) + weight);
}

void drawSilksTextCell(PictureBox& card, int n, int rows, const QString& silks)
{
    // Each optional row moves the text 15 pixels left of the jockey column: with rows 2 it starts
    // 30 pixels left.
    const int x = columnX(n, 975, 40) - 15 * rows;
    blank(card, x, 367, x + 14, 540);
    card.setFontSize(9);
    card.setCurrentY(367);
    for (const QChar c : silks.left(15)) {
        card.setCurrentX(x);
        // A full-width comma is drawn 8 pixels right and 5 pixels up, so it sits beside the
        // character above it.
        if (c == u'，') {
            card.setCurrentX(x + 8);
            card.setCurrentY(card.CurrentY() - 5);
        }
        card.Print(QString(c));
    }
}

int silksPictureX(int n)
{
    return columnX(n, 941, 6);
}

QString apprenticeMark(int index)
{
    switch (index) {
    case 1:
        return QStringLiteral("☆");
    case 2:
        return QStringLiteral("△");
    case 3:
        return QStringLiteral("▲");
    default:
        return QStringLiteral("  ");
    }
}
