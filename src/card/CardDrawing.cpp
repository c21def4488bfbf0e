/*
 * Draws the strokes and cells that every card column shares, and sets the column anchors (DspX*,
 * DspY*, DspLine*) that the rest of the card drawing reads. startAnchors places the anchors at the
 * first column for CardDirection, and moveAnchors shifts the x anchors from one column to the
 * next. paintMarks and printHorseName draw relative to DspX3 and DspY3, so they use wherever the
 * anchors were last put.
 */
#include "card/CardDrawing.h"

#include "card/CardLayout.h"
#include "card/CardState.h"
#include "card/CardText.h"

void thickLine(PictureBox& canvas, int x1, int y1, int x2, int y2, long color)
{
    canvas.Line(x1, y1, x2, y2, color);
    // Only an exactly vertical line is doubled to its left; any other line, including a slanted
    // one, is doubled one pixel up.
    if (x1 == x2)
        canvas.Line(x1 - 1, y1, x2 - 1, y2, color);
    else
        canvas.Line(x1, y1 - 1, x2, y2 - 1, color);
}

void thickBox(PictureBox& canvas, int x1, int y1, int x2, int y2, long color)
{
    canvas.Line(x1, y1, x2, y2, color, LineKind::Box);
    canvas.Line(x1 - 1, y1 - 1, x2 - 1, y2 - 1, color, LineKind::Box);
}

void startAnchors()
{
    // Direction 1 starts the anchors near the right edge (DspX1 960); direction 2 starts them 935
    // pixels further left (DspX1 25). The y anchors are the same for both directions.
    const bool direction1 = CardDirection == 1;
    DspX1 = direction1 ? 960 : 25;
    DspY1 = 8;
    DspX2 = direction1 ? 950 : 15;
    DspY2 = 37;
    DspX3 = direction1 ? 957 : 22;
    DspY3 = 155;
    DspX6 = direction1 ? 948 : 13;
    DspY6 = 347;
    DspLineX = direction1 ? 975 : 40;
    DspLineY = 367;
    DspLine = 0;
}

void moveAnchors(int step)
{
    for (int* x : {&DspX1, &DspX2, &DspX3, &DspX6, &DspLineX})
        *x += step;
}

void paintMarks(PictureBox& canvas, const PictureBox& picUKigo, const QString& umaKigoCD)
{
    const std::vector<MarkCell> cells = markCells(umaKigoCD);
    const std::vector<int> offsets = markOffsets(static_cast<int>(cells.size()));
    for (std::size_t k = 0; k < cells.size(); ++k)
        canvas.BitBlt(DspX3 + offsets[k], DspY3 - 15, 15, 15, picUKigo, cells[k].x, cells[k].y, SRCAND);
}

void printHorseName(PictureBox& canvas, const QString& name)
{
    const int n = static_cast<int>(name.size());
    // The size and the shift both step down by length: 9 characters give 14 pt and no shift, 10
    // give 12 pt shifted 2, 11 or 12 give 11 pt shifted 2, and 13 or more give 10 pt shifted 4.
    const int size = n <= 9 ? 14 : n == 10 ? 12 : n <= 12 ? 11 : 10;
    const int shift = n <= 9 ? 0 : n <= 12 ? 2 : 4;
    canvas.setCurrentY(DspY3);
    canvas.setForeColor(0x000000);
    canvas.setFontBold(true);
    canvas.setFontSize(size);
    VerticalText_Print(canvas, name, DspX3 + shift, 5, false, 14);
}
