#include "platform/ui/PictureBox.h"

#include "platform/ui/DrawingRecord.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr QRgb kOpaque = 0xFF000000;

// The pictures of the boxes are RGB32: their rows follow one another, a pixel in a QRgb,
// the bits of a pixel its colour. The pixels from one row to the next, and where a pixel is.
qsizetype rowStride(const QImage& picture)
{
    return picture.bytesPerLine() / qsizetype(sizeof(QRgb));
}
QRgb* pixelAt(QImage& picture, int x, int y)
{
    return reinterpret_cast<QRgb*>(picture.bits()) + y * rowStride(picture) + x;
}
const QRgb* pixelAt(const QImage& picture, int x, int y)
{
    return reinterpret_cast<const QRgb*>(picture.constBits()) + y * rowStride(picture) + x;
}

// Every pixel of a box's picture is kept opaque (see FloodFill), as RGB32 pictures are, also
// where a painter put the see-through pixels of a picture; what shows is the same.
void makeOpaque(QImage& picture, const QRect& rect)
{
    const QRect part = rect & picture.rect();
    if (part.isEmpty())
        return;
    const qsizetype stride = rowStride(picture);
    QRgb* line = pixelAt(picture, part.left(), part.top());
    for (int row = 0; row < part.height(); ++row, line += stride)
        std::for_each(line, line + part.width(), [](QRgb& pixel) { pixel |= kOpaque; });
}

// Copies the rectangle `source` of an RGB32 picture unscaled onto another, its top-left to
// `to`. What lies outside either picture is left out, as a painter leaves it out.
void copyBlock(const QImage& picture, const QRect& source, QImage& target, QPoint to)
{
    const QRect part = source & picture.rect() & target.rect().translated(source.topLeft() - to);
    if (part.isEmpty())
        return;
    to += part.topLeft() - source.topLeft();
    // Both pictures are RGB32: a row of pixels is copied as it stands.
    const qsizetype fromStride = rowStride(picture);
    const qsizetype toStride = rowStride(target);
    const QRgb* from = pixelAt(picture, part.left(), part.top());
    QRgb* into = pixelAt(target, to.x(), to.y());
    for (int row = 0; row < part.height(); ++row, from += fromStride, into += toStride)
        std::copy_n(from, part.width(), into);
}

} // namespace

PictureBox::PictureBox(int width, int height, long backColor)
    : TextCursor(96.0 / 72, Edges::Sharp), image_(width, height, QImage::Format_RGB32), backColor_(backColor)
{
    Cls();
}

PictureBox::~PictureBox() = default;

PictureBox::PictureBox(const PictureBox& other)
    : TextCursor(other), image_(other.image()), backColor_(other.backColor_), fillColor_(other.fillColor_),
      fillStyle_(other.fillStyle_), foreColor_(other.foreColor_)
{
}

PictureBox& PictureBox::operator=(const PictureBox& other)
{
    if (this == &other)
        return *this;
    endPainting();
    TextCursor::operator=(other);
    image_ = other.image();
    recordPicture(image_, image_.rect(), image_.rect(), false);
    backColor_ = other.backColor_;
    fillColor_ = other.fillColor_;
    fillStyle_ = other.fillStyle_;
    foreColor_ = other.foreColor_;
    return *this;
}

QPainter& PictureBox::textPainter()
{
    if (!painter_)
        painter_ = std::make_unique<QPainter>(&image_);
    return *painter_;
}

void PictureBox::endTextPainter() const
{
    painter_.reset();
}

void PictureBox::recordText(const QFont& font, double ascent, const QString& text) const
{
    if (record_ && !text.isEmpty())
        record_->add(DrawingRecord::Text{font, QPointF(CurrentX(), CurrentY() + ascent), toQRgb(foreColor_), text});
}

void PictureBox::recordStep(const QRect& fill, QRgb rgb) const
{
    record_->add(DrawingRecord::Fill{fill, rgb});
}

void PictureBox::recordPicture(const QImage& picture, const QRect& target, const QRect& source, bool andBits) const
{
    if (record_)
        record_->add(DrawingRecord::Picture{picture, target, source,
                                            andBits ? QPainter::RasterOp_SourceAndDestination
                                                    : QPainter::CompositionMode_Source});
}

const QImage& PictureBox::image() const
{
    endPainting();
    return image_;
}

void PictureBox::Cls()
{
    endPainting();
    image_.fill(toQRgb(backColor_));
    recordFill(0, 0, image_.width() - 1, image_.height() - 1, toQRgb(backColor_));
    setCurrentX(0);
    setCurrentY(0);
}

void PictureBox::setBackColor(long color)
{
    backColor_ = color;
    Cls();
}

void PictureBox::PSet(int x, int y, long color)
{
    PixelWriter(*this).PSet(x, y, color);
}

PictureBox::PixelWriter::PixelWriter(PictureBox& box)
    : box_(box), width_(box.image_.width()), height_(box.image_.height())
{
    box.endPainting();
    bits_ = pixelAt(box.image_, 0, 0);
    stride_ = rowStride(box.image_);
}

long PictureBox::Point(int x, int y) const
{
    endPainting();
    return inside(x, y) ? fromQRgb(*pixelAt(image_, x, y)) : -1;   // read without a copy
}

void PictureBox::fillRect(int x1, int y1, int x2, int y2, long color)
{
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), image_.width() - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), image_.height() - 1);
    if (left > right || top > bottom)
        return;
    endPainting();
    const QRgb rgb = toQRgb(color);
    recordFill(left, top, right, bottom, rgb);
    const qsizetype stride = rowStride(image_);
    QRgb* line = pixelAt(image_, left, top);
    if (left == right) {   // an upright line: a pixel a row
        for (int y = top; y <= bottom; ++y, line += stride)
            *line = rgb;
        return;
    }
    for (int y = top; y <= bottom; ++y, line += stride)
        std::fill_n(line, right - left + 1, rgb);
}

void PictureBox::Line(int x1, int y1, int x2, int y2, long color, LineKind kind)
{
    setCurrentX(x2);
    setCurrentY(y2);
    if (kind == LineKind::BoxFilled) {
        fillRect(x1, y1, x2, y2, color);
        return;
    }
    if (kind == LineKind::Box) {
        if (fillStyle_ == vbFSSolid)
            fillRect(x1, y1, x2, y2, fillColor_);
        fillRect(x1, y1, x2, y1, color);
        fillRect(x1, y2, x2, y2, color);
        fillRect(x1, y1, x1, y2, color);
        fillRect(x2, y1, x2, y2, color);
        return;
    }
    // A level or upright line is one run of pixels, its end point left out.
    if (y1 == y2 && x1 != x2) {
        fillRect(x1, y1, x2 - (x1 < x2 ? 1 : -1), y1, color);
        return;
    }
    if (x1 == x2 && y1 != y2) {
        fillRect(x1, y1, x1, y2 - (y1 < y2 ? 1 : -1), color);
        return;
    }
    // Bresenham, stopping before the end point.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        PSet(x, y, color);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void PictureBox::PaintPicture(const QImage& picture, int x1, int y1, int width1, int height1,
                              int x2, int y2, int width2, int height2)
{
    if (width2 < 0)
        width2 = picture.width();
    if (height2 < 0)
        height2 = picture.height();
    endPainting();
    recordPicture(picture, QRect(x1, y1, width1, height1), QRect(x2, y2, width2, height2), false);
    if (width1 == width2 && height1 == height2 && picture.format() == QImage::Format_RGB32) {
        copyBlock(picture, QRect(x2, y2, width2, height2), image_, QPoint(x1, y1));
        return;
    }
    {
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect(x1, y1, width1, height1), picture, QRect(x2, y2, width2, height2));
    }
    if (picture.hasAlphaChannel())
        makeOpaque(image_, QRect(x1, y1, width1, height1).normalized());
}

bool PictureBox::FloodFill(int x, int y, long borderColor)
{
    endPainting();
    const QRgb border = toQRgb(borderColor);
    if (!inside(x, y) || image_.pixel(x, y) == border)
        return false;
    const bool paint = fillStyle_ != vbFSTransparent;
    const int width = image_.width();
    const int height = image_.height();
    // Every pixel of the picture is opaque. While the fill runs, the pixels it reached have their alpha cleared, so that
    // one look at a pixel tells whether it is still open; they get it back at the end.
    const QRgb fill = toQRgb(fillColor_);
    const qsizetype stride = rowStride(image_);
    QRgb* const bits = pixelAt(image_, 0, 0);
    auto open = [border](QRgb pixel) { return pixel >= kOpaque && pixel != border; };
    // Row by row: the open run through a seed, then a seed for each open run above and below
    // it. A seed knows the run of the row it came from (dy back), which is filled already,
    // and how far its own row was seen open from it (still open while the seed is).
    struct Seed {
        int x, y, dy, parentLeft, parentRight, openTo;
    };
    struct Run {
        QRgb* from;
        QRgb* to;   // one past the run
    };
    std::vector<Seed> todo{{x, y, 0, 0, -1, x}};
    std::vector<Run> reached;
    int left = 0, right = 0, row = 0;
    auto seedRuns = [&](int ny, int from, int to) {
        if (ny < 0 || ny >= height)
            return;
        const QRgb* const line = bits + ny * stride;
        // A seed for the first pixel of each open run.
        for (int nx = from; nx <= to; ++nx) {
            if (!open(line[nx]))
                continue;
            const int start = nx;
            while (nx < to && open(line[nx + 1]))
                ++nx;
            todo.push_back({start, ny, ny - row, left, right, nx});
        }
    };
    while (!todo.empty()) {
        const Seed seed = todo.back();
        todo.pop_back();
        QRgb* const line = bits + seed.y * stride;
        if (!open(line[seed.x]))
            continue;
        row = seed.y;
        left = seed.x;
        while (left > 0 && open(line[left - 1]))
            --left;
        right = seed.openTo;
        while (right + 1 < width && open(line[right + 1]))
            ++right;
        if (paint) {
            std::fill(line + left, line + right + 1, fill & ~kOpaque);
            recordFill(left, row, right, row, fill);
        } else {
            std::for_each(line + left, line + right + 1, [](QRgb& pixel) { pixel &= ~kOpaque; });
        }
        reached.push_back({line + left, line + right + 1});
        if (seed.dy == 0) {
            seedRuns(row - 1, left, right);
            seedRuns(row + 1, left, right);
            continue;
        }
        seedRuns(row + seed.dy, left, right);
        // Back towards the row the seed came from: only what lies beside that row's run.
        seedRuns(row - seed.dy, left, std::min(right, seed.parentLeft - 1));
        seedRuns(row - seed.dy, std::max(left, seed.parentRight + 1), right);
    }
    for (const Run& run : reached)
        std::for_each(run.from, run.to, [](QRgb& pixel) { pixel |= kOpaque; });
    return true;
}

bool PictureBox::FloodFill(int x, int y, long borderColor, QPoint offset, std::span<const QRect> rows)
{
    const auto fits = [&](const QRect& row) {
        return row.left() + offset.x() >= 0 && row.right() + offset.x() < image_.width() && row.top() + offset.y() >= 0
               && row.bottom() + offset.y() < image_.height();
    };
    if (!std::all_of(rows.begin(), rows.end(), fits))
        return FloodFill(x, y, borderColor);
    endPainting();
    const QRgb border = toQRgb(borderColor);
    if (!inside(x, y) || image_.pixel(x, y) == border)
        return false;
    if (fillStyle_ == vbFSTransparent)
        return true;
    const QRgb fill = toQRgb(fillColor_);
    const qsizetype stride = rowStride(image_);
    QRgb* const bits = pixelAt(image_, 0, 0);
    for (const QRect& row : rows) {
        const QRect moved = row.translated(offset);
        QRgb* const line = bits + moved.top() * stride;
        std::fill(line + moved.left(), line + moved.right() + 1, fill);
        recordFill(moved.left(), moved.top(), moved.right(), moved.top(), fill);
    }
    return true;
}

void PictureBox::Print(const QString& text, PrintEnd end)
{
    if (end == PrintEnd::EndLine) {   // a single character goes without a text layout
        const ColumnLine line{text, CurrentX()};
        PrintColumn({&line, 1});
        return;
    }
    QPainter& painter = textPainter();
    painter.setPen(toQRgb(foreColor_));
    if (record_)
        recordText(face().font, face().ascent, text);
    printText(painter, text, end);
}

std::optional<quint32> PictureBox::loneGlyph(const FontFace& f, const QString& text)
{
    const bool one = text.size() == 1 || (text.size() == 2 && text.at(0).isHighSurrogate());
    if (!one || !f.raw.isValid() || text.at(0).isSpace())
        return std::nullopt;
    const char32_t c = text.size() == 1 ? text.at(0).unicode() : QChar::surrogateToUcs4(text.at(0), text.at(1));
    auto found = f.glyphs.constFind(c);
    if (found == f.glyphs.constEnd()) {
        const QList<quint32> glyphs = f.raw.supportsCharacter(c) ? f.raw.glyphIndexesForString(text) : QList<quint32>();
        found = f.glyphs.insert(c, glyphs.size() == 1 ? glyphs.front() : 0);
    }
    if (found.value() == 0)
        return std::nullopt;
    return found.value();
}

void PictureBox::PrintColumn(std::span<const ColumnLine> lines)
{
    QPainter& painter = textPainter();
    painter.setPen(toQRgb(foreColor_));
    const FontFace& f = face();
    // The glyphs of single characters gather in one run, drawn before any other text so
    // that the order of drawing stays that of the lines.
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(lines.size());
    positions.reserve(lines.size());
    auto drawGathered = [&] {
        if (glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(f.raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        if (record_)
            record_->add(DrawingRecord::Glyphs{run, toQRgb(foreColor_)});
        painter.drawGlyphRun(QPointF(0, 0), run);
        glyphs.clear();
        positions.clear();
    };
    for (const ColumnLine& line : lines) {
        setCurrentX(line.x);
        setCurrentY(CurrentY() - line.raise);
        if (const auto glyph = loneGlyph(f, line.text)) {
            glyphs.push_back(*glyph);
            positions.push_back(QPointF(CurrentX(), CurrentY() + f.ascent));
            setCurrentX(0);
            setCurrentY(CurrentY() + f.lineHeight);
        } else {
            drawGathered();
            recordText(f.font, f.ascent, line.text);
            printText(painter, line.text, PrintEnd::EndLine);
        }
    }
    drawGathered();
}

void PictureBox::PrintColumnFit(std::span<const ColumnLine> lines, double bottom)
{
    const double top = CurrentY();
    double end = top;
    for (const ColumnLine& line : lines)
        end += face().lineHeight - line.raise;
    if (end <= bottom || bottom <= top) {
        PrintColumn(lines);
        return;
    }
    const double scale = (bottom - top) / (end - top);
    QPainter& painter = textPainter();
    painter.save();
    painter.translate(0, top);
    painter.scale(1, scale);
    painter.translate(0, -top);
    PrintColumn(lines);
    painter.restore();
    setCurrentY(top + (CurrentY() - top) * scale);
}

void PictureBox::PrintFit(const QString& text, double room, PrintEnd end)
{
    QPainter& painter = textPainter();
    painter.setPen(toQRgb(foreColor_));
    const QFont fitted = fittedFont(text, room);
    if (record_)
        recordText(fitted, QFontMetricsF(fitted).ascent(), text);
    printText(painter, text, end, fitted);
}

bool PictureBox::BitBlt(int x, int y, int width, int height, const PictureBox& source, int xSrc,
                        int ySrc, long rop)
{
    if (rop != SRCCOPY && rop != SRCAND)
        return false;
    endPainting();
    source.endPainting();
    // Read the block first, so that a copy within one picture may overlap.
    const QImage block = source.image_.copy(xSrc, ySrc, width, height);
    const int firstCol = std::max({0, -xSrc, -x});
    const int endCol = std::min({width, source.image_.width() - xSrc, image_.width() - x});
    if (record_) {
        const int firstRow = std::max({0, -ySrc, -y});
        const int endRow = std::min({height, source.image_.height() - ySrc, image_.height() - y});
        if (firstCol < endCol && firstRow < endRow) {
            const QRect part(firstCol, firstRow, endCol - firstCol, endRow - firstRow);
            recordPicture(block, part.translated(x, y), part, rop == SRCAND);
        }
    }
    if (firstCol >= endCol)
        return true;
    const qsizetype stride = rowStride(image_);
    QRgb* const bits = pixelAt(image_, 0, 0);
    for (int row = 0; row < height; ++row) {
        if (ySrc + row < 0 || ySrc + row >= source.image_.height() || y + row < 0 || y + row >= image_.height())
            continue;
        const QRgb* from = pixelAt(block, firstCol, row);
        QRgb* to = bits + (y + row) * stride + x + firstCol;
        for (int col = firstCol; col < endCol; ++col, ++from, ++to)
            *to = rop == SRCAND ? (*from & *to) : *from;
    }
    return true;
}
