#pragma once
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>

#include <variant>
#include <vector>

// What a drawing put on a picture box, in order, as the painter calls that make the same
// pixels: for measuring a drawing against painting its result straight (see
// PictureBox::setRecord). Replayed with one painter on a picture of the box's size, the
// record gives the box's picture again.
class DrawingRecord {
public:
    struct Text {
        QFont font;
        QPointF baseline;
        QRgb color;
        QString text;
    };
    struct Glyphs {
        QGlyphRun run;
        QRgb color;
    };
    struct Fill {
        QRect rect;
        QRgb color;
    };
    struct Picture {
        QImage picture;
        QRect target;
        QRect source;
        QPainter::CompositionMode mode;
    };
    using Step = std::variant<Text, Glyphs, Fill, Picture>;

    void add(Step step) { steps_.push_back(std::move(step)); }
    const std::vector<Step>& steps() const { return steps_; }
    void clear() { steps_.clear(); }
    // Draws every step on the painter, which is left with the last font and pen.
    void replay(QPainter& painter) const;

private:
    std::vector<Step> steps_;
};
