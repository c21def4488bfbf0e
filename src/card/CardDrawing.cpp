#include "card/CardDrawing.h"

#include "card/CardLayout.h"
#include "card/CardState.h"

void thickLine(PictureBox& canvas, int x1, int y1, int x2, int y2, long color)
{
    canvas.Line(x1, y1, x2, y2, color);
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
