/*
 * Replays a record by visiting each step in order with one visitor over one painter, so the font
 * and pen set by one step carry into the next.
 */
#include "platform/ui/DrawingRecord.h"

namespace {

struct Painting {
    QPainter& painter;

    void operator()(const DrawingRecord::Text& t) const
    {
        if (painter.font() != t.font)
            painter.setFont(t.font);
        painter.setPen(QColor(t.color));
        painter.drawText(t.baseline, t.text);
    }
    void operator()(const DrawingRecord::Glyphs& g) const
    {
        painter.setPen(QColor(g.color));
        painter.drawGlyphRun(QPointF(0, 0), g.run);
    }
    void operator()(const DrawingRecord::Fill& f) const { painter.fillRect(f.rect, QColor(f.color)); }
    void operator()(const DrawingRecord::Picture& p) const
    {
        painter.setCompositionMode(p.mode);
        painter.drawImage(p.target, p.picture, p.source);
        // The composition mode returns to SourceOver after each picture, so later text and fills
        // do not draw with the picture's mode.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
};

} // namespace

void DrawingRecord::replay(QPainter& painter) const
{
    const Painting paint{painter};
    for (const Step& step : steps_)
        std::visit(paint, step);
}
