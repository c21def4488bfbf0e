#include "platform/printer/PictureDots.h"

#include <QPoint>

#include <optional>

namespace {

// The held pictures are let go, the oldest first, beyond so many dots; the latest stays.
constexpr qint64 kHeldDots = 16'000'000;

struct ColourChange {
    QRgb from;
    QRgb to;
};

const QRgb* line(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// The colour that `after` shows in another colour wherever `before` has it, every other
// pixel as it was; none where the two differ otherwise or not at all.
std::optional<ColourChange> oneColourChanged(const QImage& before, const QImage& after)
{
    if (before.size() != after.size() || before.format() != QImage::Format_RGB32
        || after.format() != QImage::Format_RGB32)
        return std::nullopt;
    const int width = before.width(), height = before.height();
    std::optional<ColourChange> change;
    for (int y = 0; y < height && !change; ++y) {
        const QRgb* b = line(before, y);
        const QRgb* a = line(after, y);
        for (int x = 0; x < width && !change; ++x)
            if (a[x] != b[x])
                change = ColourChange{b[x], a[x]};
    }
    if (!change)
        return std::nullopt;
    for (int y = 0; y < height; ++y) {
        const QRgb* b = line(before, y);
        const QRgb* a = line(after, y);
        for (int x = 0; x < width; ++x)
            if (a[x] != (b[x] == change->from ? change->to : b[x]))
                return std::nullopt;
    }
    return change;
}

// The dots beside a dot, then those at its corners.
constexpr QPoint kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// The dots with those of the colour transparent. Each takes the colour of a neighbour that
// stays, so that a viewer that blends neighbouring dots blends that colour with the one
// under it and never with the colour taken out.
QImage withoutColour(const QImage& dots, QRgb colour)
{
    const QImage shown = dots.convertToFormat(QImage::Format_RGB32);
    QImage result = shown.convertToFormat(QImage::Format_ARGB32);
    const int width = shown.width(), height = shown.height();
    for (int y = 0; y < height; ++y) {
        const QRgb* row = line(shown, y);
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (row[x] != colour)
                continue;
            QRgb kept = colour;
            for (const QPoint step : kNeighbours) {
                const int nx = x + step.x(), ny = y + step.y();
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    continue;
                const QRgb neighbour = line(shown, ny)[nx];
                if (neighbour != colour) {
                    kept = neighbour;
                    break;
                }
            }
            out[x] = qRgba(qRed(kept), qGreen(kept), qBlue(kept), 0);
        }
    }
    return result;
}

qint64 dotsOf(const QImage& image)
{
    return qint64(image.width()) * image.height();
}

} // namespace

PictureDots::Layers PictureDots::inDots(const QImage& picture, const QSize& size, bool layered)
{
    for (auto held = held_.rbegin(); held != held_.rend(); ++held)
        if (held->dots.size() == size && held->picture == picture)
            return {{}, held->dots};
    if (layered) {
        for (auto held = held_.rbegin(); held != held_.rend(); ++held) {
            if (held->dots.size() != size)
                continue;
            if (const std::optional<ColourChange> change = oneColourChanged(held->picture, picture))
                return recoloured(*held, change->from, change->to);
        }
    }
    hold(picture, picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return {{}, held_.back().dots};
}

PictureDots::Layers PictureDots::recoloured(Held& held, QRgb from, QRgb to)
{
    QImage& without = held.without[from];
    if (without.isNull())
        without = withoutColour(held.dots, from);
    QImage& fill = fills_[to];
    if (fill.isNull()) {
        fill = QImage(1, 1, QImage::Format_RGB32);
        fill.fill(to);
    }
    return {fill, without};
}

void PictureDots::hold(const QImage& picture, const QImage& dots)
{
    held_.push_back({picture, dots, {}});
    qint64 total = 0;
    for (const Held& held : held_)
        total += dotsOf(held.dots);
    while (held_.size() > 1 && total > kHeldDots) {
        total -= dotsOf(held_.front().dots);
        held_.erase(held_.begin());
    }
}

void PictureDots::clear()
{
    held_.clear();
    fills_.clear();
}
