#pragma once
#include "platform/ui/TextCursor.h"

#include <QImage>

#include <memory>
#include <optional>
#include <span>

class DrawingRecord;
class QPainter;

// Colours are 24-bit values with red in the low byte (0x00BBGGRR), as the program
// holds and stores them. These two are the only conversions to and from Qt's colours.
inline QRgb toQRgb(long color)
{
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline long fromQRgb(QRgb rgb)
{
    return qRed(rgb) | (qGreen(rgb) << 8) | (static_cast<long>(qBlue(rgb)) << 16);
}

// Fill styles of a picture box.
enum VbFillStyle : int {
    vbFSSolid = 0,
    vbFSTransparent = 1,
};

// How Line draws: a line, a box in the line colour (its inside filled by the fill
// colour and style), or a box filled with the line colour.
enum class LineKind { Plain, Box, BoxFilled };

// One line of a column of text (see PictureBox::PrintColumn): its text, the x of its cell,
// and how many pixels it is raised above the line before it ends.
struct ColumnLine {
    QString text;
    double x;
    double raise = 0;
};

// GDI raster operations of BitBlt.
constexpr long SRCCOPY = 0xCC0020;
constexpr long SRCAND = 0x8800C6;

// A picture box that keeps its drawing: a fixed-size image in pixel scale on which
// every drawing lands at once, so that single pixels can be read back. It owns no
// window; a form shows its image. Drawing outside the picture is clipped.
// Text is measured and printed at 96 pixels an inch, in the fore colour, unsmoothed.
class PictureBox : public TextCursor {
public:
    explicit PictureBox(int width = 0, int height = 0, long backColor = 0xFFFFFF);
    ~PictureBox();
    // A copy shares the picture until either side draws, and takes no painter along.
    PictureBox(const PictureBox& other);
    PictureBox& operator=(const PictureBox& other);

    int ScaleWidth() const { return image_.width(); }
    int ScaleHeight() const { return image_.height(); }
    long BackColor() const { return backColor_; }
    // A new back colour clears the picture to it, as Cls does.
    void setBackColor(long color);
    long FillColor() const { return fillColor_; }
    void setFillColor(long color) { fillColor_ = color; }
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }
    long ForeColor() const { return foreColor_; }
    void setForeColor(long color) { foreColor_ = color; }

    // What the picture box holds, for showing or saving it.
    const QImage& image() const;

    // Clears the whole picture to the back colour; the position goes back to (0, 0).
    void Cls();
    void PSet(int x, int y, long color);
    // Sets pixels as PSet sets them, for a pass over many: the picture is looked up once,
    // when the writer is made. It writes to the box until the box is drawn on in any other
    // way; reading the box (Point) in between is fine.
    class PixelWriter {
    public:
        void PSet(int x, int y, long color) const
        {
            if (x < 0 || y < 0 || x >= width_ || y >= height_)
                return;
            const QRgb rgb = toQRgb(color);
            bits_[y * stride_ + x] = rgb;
            box_.recordFill(x, y, x, y, rgb);
        }

    private:
        friend class PictureBox;
        explicit PixelWriter(PictureBox& box);

        const PictureBox& box_;
        QRgb* bits_;
        qsizetype stride_;
        int width_, height_;
    };
    PixelWriter pixelWriter() { return PixelWriter(*this); }
    // The colour of one pixel; -1 outside the picture.
    long Point(int x, int y) const;
    // A plain line leaves out its last point, as GDI does; boxes include both corners.
    // The position moves to the second point.
    void Line(int x1, int y1, int x2, int y2, long color, LineKind kind = LineKind::Plain);
    // Paints the rectangle (x2, y2, width2, height2) of a picture into the rectangle
    // (x1, y1, width1, height1), stretched when the sizes differ; a negative source size
    // takes the whole picture.
    void PaintPicture(const QImage& picture, int x1, int y1, int width1, int height1,
                      int x2 = 0, int y2 = 0, int width2 = -1, int height2 = -1);

    // GDI FloodFill: every pixel connected to (x, y) through pixels that are not the
    // border colour, by the four direct neighbours, takes the fill colour (nothing is
    // painted under the transparent fill style). False when (x, y) lies outside the
    // picture or has the border colour.
    bool FloodFill(int x, int y, long borderColor);
    // FloodFill from (x, y) of a region whose rows were found before, on a picture whose
    // pixels there were the same: `rows` are the rows FloodFill painted there, in its order,
    // moved here by `offset`. The region must lie inside its border colour on every side; its
    // pixels may since have taken one fill colour. Rows that do not fit the picture take a
    // real FloodFill.
    bool FloodFill(int x, int y, long borderColor, QPoint offset, std::span<const QRect> rows);
    // Prints the text in the fore colour with the top-left of its cell at the current
    // position: on the line, the position moves behind the text; ending the line, it
    // moves to x 0, one line of the font lower.
    void Print(const QString& text = {}, PrintEnd end = PrintEnd::EndLine);
    // Prints the lines one below the other, as Print prints each ending its line, with the
    // current position first set to the line's x and raised by its pixels: a vertical name
    // a character a line, its characters drawn together. The pixels are those of the
    // Prints one by one.
    void PrintColumn(std::span<const ColumnLine> lines);
    // A column that must end above `bottom`: printed as PrintColumn prints it where its
    // last line ends there or higher, otherwise condensed down the column just enough to
    // end there; the position ends where the condensed column ends.
    void PrintColumnFit(std::span<const ColumnLine> lines, double bottom);
    // Text that must fit its cell: printed as Print prints it where it is no wider than
    // `room` pixels, otherwise horizontally condensed just enough to fit.
    void PrintFit(const QString& text, double room, PrintEnd end = PrintEnd::EndLine);

    // GDI BitBlt from another picture box (or this one): SRCCOPY copies, SRCAND keeps
    // the bits that both pictures have; any other raster operation copies nothing and
    // gives false.
    bool BitBlt(int x, int y, int width, int height, const PictureBox& source, int xSrc, int ySrc,
                long rop);

    // From now on every drawing on this box is also added to the record, until it is set
    // to none (the box starts with none). What is drawn stays the same; a copy of the box
    // records nothing.
    void setRecord(DrawingRecord* record) { record_ = record; }

private:
    // The glyph of the font that a text of one character is drawn with alone; none for a
    // space, a character the font lacks (drawn from another face) or a longer text.
    static std::optional<quint32> loneGlyph(const FontFace& f, const QString& text);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < image_.width() && y < image_.height(); }
    void fillRect(int x1, int y1, int x2, int y2, long color);
    // The painter of the text, kept from one Print to the next and ended before the
    // pixels are touched or read in any other way.
    QPainter& textPainter();
    void endPainting() const
    {
        if (painter_)
            endTextPainter();
    }
    void endTextPainter() const;
    // Adds what is about to be drawn to the record, if one is set.
    void recordText(const QFont& font, double ascent, const QString& text) const;
    void recordFill(int left, int top, int right, int bottom, QRgb rgb) const
    {
        if (record_)
            recordStep(QRect(QPoint(left, top), QPoint(right, bottom)), rgb);
    }
    void recordStep(const QRect& fill, QRgb rgb) const;
    void recordPicture(const QImage& picture, const QRect& target, const QRect& source, bool andBits) const;

    QImage image_;
    long backColor_;
    long fillColor_ = 0;
    int fillStyle_ = vbFSTransparent;
    long foreColor_ = 0;
    mutable std::unique_ptr<QPainter> painter_;
    DrawingRecord* record_ = nullptr;
};
