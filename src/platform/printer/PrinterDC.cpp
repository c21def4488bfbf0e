/*
 * Imitates a GDI device context for printing: fonts, pens and brushes are plain values selected
 * into the DC, and text, lines, rectangles, ellipses and bitmaps are drawn in device pixels
 * through a QPainter. The painter is either one on a caller's image, active from construction, or
 * one on a DocumentDevice opened by StartDoc and closed by EndDoc or AbortDoc. Drawing with no
 * active painter does nothing. Drawing goes through draw, which hands each operation to PageCopies
 * when a document device is open so it can make copies of the pages. Fonts whose escapement is
 * 2700 and whose face is vertical are laid out as columns, one character at a time.
 */
#include "platform/printer/PrinterDC.h"

#include "platform/printer/PrinterError.h"
#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/PictureBox.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <utility>

namespace {

// The resolution used wherever the DC reports a dpi of 0.
constexpr double kLayoutDpi = 360;
constexpr int kDefaultFontPoints = 12;

// How a character of a vertical face stands in its column.
enum class Upright { Plain, Turned, UpperRight, SmallKana };

// Characters whose vertical form is the horizontal one turned 90° clockwise.
const QString kTurned = QStringLiteral("ー－―‐—～〜…‥（）「」『』【】［］｛｝〈〉《》〔〕＝｜：；");
// Characters whose vertical form sits in the upper right of the cell.
const QString kUpperRight = QStringLiteral("、。，．");
const QString kSmallKana = QStringLiteral("ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ");
// Shift of those forms towards the upper right, in ems.
constexpr double kUpperRightShift = 0.55;
constexpr double kSmallKanaShift = 0.125;

// The sets are checked in this order; a character in none of them stands upright.
Upright uprightOf(QChar c)
{
    if (kTurned.contains(c))
        return Upright::Turned;
    if (kUpperRight.contains(c))
        return Upright::UpperRight;
    if (kSmallKana.contains(c))
        return Upright::SmallKana;
    return Upright::Plain;
}

bool isHalfWidth(QChar c)
{
    // A character that takes one CP932 byte counts as half-width.
    return lenB(QString(c)) == 1;
}

// The whole characters of the text that fit in `count` CP932 bytes (-1 or more than the
// text: all of it).
QString cutToBytes(const QString& text, int count)
{
    if (count < 0)
        return text;
    QString cut;
    int bytes = 0;
    // A character that would pass the limit is dropped whole: "あa" with count 2 keeps "あ", its two
    // bytes, and stops at "a", the third.
    for (QChar c : text) {
        bytes += lenB(QString(c));
        if (bytes > count)
            break;
        cut += c;
    }
    return cut;
}

bool isVerticalLine(const GdiFont& f)
{
    // Escapement is in tenths of a degree (drawText divides it by 10), so 2700 is a line running
    // straight down.
    return f.escapement == 2700 && isVerticalFontName(f.face);
}

QFont qtFontOf(const GdiFont& f, int dpi)
{
    QFont font = programFont(f.face, kDefaultFontPoints, f.weight >= 600);
    // A negative height is the em size itself, a positive one a cell height, zero the 12-point
    // default.
    int pixels = std::abs(f.height);
    if (f.height > 0) {
        // A cell height: the em is what remains without the leading.
        font.setPixelSize(std::max(1, f.height));
        const QFontMetricsF metrics(font);
        // The em is scaled by height over cell: a height of 100 whose 100-pixel font has a cell of
        // 120 gives an em of 83.
        pixels = qRound(f.height * f.height / std::max(1.0, metrics.ascent() + metrics.descent()));
    } else if (f.height == 0) {
        pixels = qRound(kDefaultFontPoints * (dpi > 0 ? dpi : kLayoutDpi) / 72.0);
    }
    font.setPixelSize(std::max(1, pixels));
    if (f.weight > 0)
        font.setWeight(QFont::Weight(std::clamp(f.weight, 100, 900)));
    // A vertical line is condensed by the painter along its column, a horizontal one here.
    if (f.condense < 100 && !isVerticalLine(f)) {
        const int own = font.stretch() > 0 ? font.stretch() : 100;
        // condense is a percentage of the face's own stretch: 100 and 80 give 80.
        font.setStretch(std::max(1, qRound(own * f.condense / 100.0)));
    }
    return font;
}

// The ascent and cell height of the selected font as the device lays text out: the
// program's Gothic and Mincho faces are one em high.
struct Cell {
    double ascent;
    double height;
};

Cell cellOf(const QFont& font, const QString& face)
{
    const QFontMetricsF metrics(font);
    if (isOneEmHigh(face)) {
        const double em = font.pixelSize();
        // The ascent keeps its share of the em: em 100 with ascent 90 and descent 30 gives an
        // ascent of 75.
        return {em * metrics.ascent() / (metrics.ascent() + metrics.descent()), em};
    }
    return {metrics.ascent(), metrics.ascent() + metrics.descent()};
}

// Length along a vertical line: upright characters take one em each, half-width ones
// their advance.
double verticalLength(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    double length = 0;
    for (QChar c : text)
        length += isHalfWidth(c) ? metrics.horizontalAdvance(c) : font.pixelSize();
    return length;
}

// Length along the line of the text in the font, as the device lays it out.
double lineLength(const GdiFont& f, const QString& text, int dpi)
{
    const QFont font = qtFontOf(f, dpi);
    if (isVerticalLine(f))
        return verticalLength(text, font) * f.condense / 100.0;
    return QFontMetricsF(font).horizontalAdvance(text);
}

QColor colorOf(long color)
{
    return QColor::fromRgb(toQRgb(color));
}

} // namespace

GdiFont CreateFont(int height, int escapement, int weight, const QString& face)
{
    return GdiFont{height, escapement, weight, face};
}

GdiPen CreatePen(int style, int width, long color)
{
    return GdiPen{style, width, color};
}

GdiBrush CreateSolidBrush(long color)
{
    return GdiBrush{color};
}

PrinterDC::PrinterDC(int orientation, const QString& chosenFile)
    : orientation_(orientation), chosenFile_(chosenFile), reportedDpi_(reportedDeviceResolution())
{
    // A negative height is an em size: 12 points at the device resolution.
    font_ = CreateFont(-qRound(kDefaultFontPoints * deviceResolution() / 72.0), 0, 0, QStringLiteral("ＭＳ ゴシック"));
}

PrinterDC::PrinterDC(QImage& image, int dpi) : reportedDpi_(dpi), image_(&image)
{
    font_ = CreateFont(-qRound(kDefaultFontPoints * (dpi > 0 ? dpi : kLayoutDpi) / 72.0), 0, 0,
                       QStringLiteral("ＭＳ ゴシック"));
    // A DC on an image draws at once; StartDoc does nothing for it.
    painter_ = std::make_unique<QPainter>(image_);
}

PrinterDC::~PrinterDC()
{
    // A document still open when the DC is destroyed is discarded, never printed.
    if (device_)
        AbortDoc();
}

QPainter* PrinterDC::painter() const
{
    // Null before StartDoc and after EndDoc or AbortDoc, so drawing calls are ignored then.
    return painter_ && painter_->isActive() ? painter_.get() : nullptr;
}

int PrinterDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return reportedDpi_;
    case HORZRES:
    case VERTRES: {
        QSize size;
        if (image_)
            size = image_->size();
        else if (device_)
            size = device_->printer().pageLayout().paintRectPixels(device_->printer().resolution()).size();
        return index == HORZRES ? size.width() : size.height();
    }
    default:
        // Any other index answers 0.
        return 0;
    }
}

void PrinterDC::StartDoc(const QString& docName)
{
    if (image_)
        return;
    if (device_)
        throw PrinterError(device_->name(), QStringLiteral("前の印刷がまだ終わっていません"));
    auto device = std::make_unique<DocumentDevice>(orientation_, docName, deviceResolution(),
                                                   std::exchange(chosenFile_, QString()));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&device->printer()))
        throw PrinterError(device->name(), QStringLiteral("印刷を始められません"));
    // Pictures go into the file as they are, never compressed with losses.
    painter->setRenderHint(QPainter::LosslessImageRendering, true);
    // No rescale callback: the DC draws in device pixels with no transform to set again.
    pageCopies_.begin(device->printer(), *painter, device->fileCopies(), device->collated(), {}, device->name());
    device_ = std::move(device);
    painter_ = std::move(painter);
    // The painter's begin already opened the first page, so the first StartPage must not add one.
    firstPage_ = true;
}

void PrinterDC::StartPage()
{
    if (!image_ && !device_)
        throw PrinterError(currentPrinterName(), QStringLiteral("印刷が始まっていません"));
    if (firstPage_) {
        firstPage_ = false;
        return;
    }
    if (image_) {
        image_->fill(Qt::white);
        return;
    }
    // Later pages start a new page through PageCopies; on an image they clear it instead.
    pageCopies_.newPage();
}

void PrinterDC::EndPage()
{
    // EndPage adds nothing; the page ends when the next StartPage or EndDoc comes.
    if (!image_ && !device_)
        throw PrinterError(currentPrinterName(), QStringLiteral("印刷が始まっていません"));
}

void PrinterDC::EndDoc()
{
    if (!device_)
        return;
    try {
        // If the copies cannot be finished, the document is aborted before the error goes on.
        pageCopies_.end();
    } catch (const PrinterError&) {
        AbortDoc();
        throw;
    }
    const bool written = painter_->end();
    // The device is moved out first so it can still be named in an error or finished after the
    // painter is gone.
    const std::unique_ptr<DocumentDevice> device = std::move(device_);
    pageCopies_.clear();
    painter_.reset();
    if (!written)
        throw PrinterError(device->name(), QStringLiteral("文書を書き出せません"));
    device->finish();
}

void PrinterDC::AbortDoc()
{
    if (!device_)
        return;
    painter_->end();
    pageCopies_.clear();
    painter_.reset();
    device_->discard();
    device_.reset();
}

bool PrinterDC::hasDocument() const
{
    return device_ != nullptr;
}

GdiObject PrinterDC::SelectObject(const GdiObject& object)
{
    // Selecting an object swaps only the slot of its own kind and returns what that slot held.
    return std::visit(
        [this](const auto& o) -> GdiObject {
            using T = std::decay_t<decltype(o)>;
            T* slot;
            if constexpr (std::is_same_v<T, GdiFont>)
                slot = &font_;
            else if constexpr (std::is_same_v<T, GdiPen>)
                slot = &pen_;
            else
                slot = &brush_;
            const T displaced = *slot;
            *slot = o;
            return displaced;
        },
        object);
}

long PrinterDC::SetTextColor(long color)
{
    // Each setter returns the previous value, as GDI does.
    return std::exchange(textColor_, color);
}

long PrinterDC::SetBkColor(long color)
{
    return std::exchange(bkColor_, color);
}

int PrinterDC::SetBkMode(int mode)
{
    return std::exchange(bkMode_, mode);
}

int PrinterDC::SetTextAlign(int align)
{
    return std::exchange(textAlign_, align);
}

QFont PrinterDC::selectedFont() const
{
    return qtFontOf(font_, reportedDpi_);
}

void PrinterDC::TextOut(int x, int y, const QString& text, int count)
{
    // count is in CP932 bytes; -1 prints the whole text.
    drawText(x, y, cutToBytes(text, count));
}

void PrinterDC::ExtTextOut(int x, int y, int options, const RECT& rect, const QString& text, int count)
{
    if (options & ETO_OPAQUE)
        fillDevice(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), bkColor_);
    drawText(x, y, cutToBytes(text, count));
}

QSize PrinterDC::GetTextExtentPoint32(const QString& text, int count) const
{
    const QString cut = cutToBytes(text, count);
    const QFont font = selectedFont();
    const Cell cell = cellOf(font, font_.face);
    // The width is the length along the line, down the column for a vertical font; the height is
    // the cell height.
    return QSize(qRound(lineLength(font_, cut, reportedDpi_)), qRound(cell.height));
}

GdiFont PrinterDC::fittedFont(const QString& text, int room) const
{
    GdiFont fitted = font_;
    const double length = lineLength(fitted, text, reportedDpi_);
    // A font that already fits, or a room of zero or less, is returned unchanged.
    if (length <= room || room <= 0)
        return fitted;
    // From the proportion down to the first that fits, then up while the next one still fits.
    fitted.condense = std::clamp(static_cast<int>(std::floor(font_.condense * room / length)), 1, font_.condense);
    while (fitted.condense > 1 && lineLength(fitted, text, reportedDpi_) > room)
        --fitted.condense;
    // fitted takes wider's value only when the loop goes round again, so it ends at the widest
    // condense that fits.
    for (GdiFont wider = fitted; wider.condense < font_.condense; fitted = wider) {
        ++wider.condense;
        if (lineLength(wider, text, reportedDpi_) > room)
            break;
    }
    return fitted;
}

void PrinterDC::TextOutFit(int x, int y, const QString& text, int room)
{
    const GdiFont fitted = fittedFont(text, room);
    if (fitted.condense == font_.condense) {
        TextOut(x, y, text);
        return;
    }
    // The fitted font is selected only for this call; the caller's font is put back afterwards.
    const GdiFont own = std::exchange(font_, fitted);
    TextOut(x, y, text);
    font_ = own;
}

void PrinterDC::draw(const PageCopies::PageOp& op)
{
    QPainter* p = painter();
    if (!p)
        return;
    if (device_)
        pageCopies_.draw(op);
    else
        op(*p);
}

void PrinterDC::drawText(int x, int y, const QString& text)
{
    // Empty text draws nothing, and there is no background fill either.
    if (!painter() || text.isEmpty())
        return;
    const QFont font = selectedFont();
    if (isVerticalLine(font_)) {
        drawVerticalText(x, y, text, font);
        return;
    }
    const Cell cell = cellOf(font, font_.face);
    const double width = lineLength(font_, text, reportedDpi_);
    double dx = 0, dy = 0;
    // The whole-value tests come first, so centre and baseline take precedence over the right and
    // bottom bits they may contain.
    if ((textAlign_ & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if (textAlign_ & TA_RIGHT)
        dx = -width;
    if ((textAlign_ & TA_BASELINE) == TA_BASELINE)
        dy = -cell.ascent;
    else if (textAlign_ & TA_BOTTOM)
        dy = -cell.height;
    // GDI escapement turns counter-clockwise and Qt's rotate clockwise, so it is negated: 900
    // becomes -90 and the text runs upwards.
    const double angle = -font_.escapement / 10.0;
    const bool opaque = bkMode_ == OPAQUE;
    const QColor back = colorOf(bkColor_), ink = colorOf(textColor_);
    draw([=](QPainter& p) {
        p.save();
        // Translating before rotating makes the alignment offsets and the background follow the
        // turned line.
        p.translate(x, y);
        p.rotate(angle);
        if (opaque)
            p.fillRect(QRectF(dx, dy, width, cell.height), back);
        p.setFont(font);
        p.setPen(ink);
        // Qt draws from the baseline, so the ascent is added to the cell's top.
        p.drawText(QPointF(dx, dy + cell.ascent), text);
        p.restore();
    });
}

// A line of a vertical face: the column hangs from (x, y), its top-right corner, one em wide.
void PrinterDC::drawVerticalText(int x, int y, const QString& text, const QFont& font)
{
    // The background is one cell height wide, to the left of x, and as long as the unsqueezed
    // column.
    const Cell cell = cellOf(font, font_.face);
    const int condense = font_.condense;
    const bool opaque = bkMode_ == OPAQUE;
    const QColor back = colorOf(bkColor_), ink = colorOf(textColor_);
    draw([=](QPainter& p) {
        const QFontMetricsF metrics(font);
        const double em = font.pixelSize();
        // A condensed line is drawn at full length and squeezed along its column.
        const bool condensed = condense < 100;
        double left = x, top = y;
        // Under the squeeze, coordinates are measured from (x, y), so the column shrinks towards
        // its top.
        if (condensed) {
            p.save();
            p.translate(x, y);
            p.scale(1, condense / 100.0);
            left = 0;
            top = 0;
        }
        if (opaque)
            p.fillRect(QRectF(left - cell.height, top, cell.height, verticalLength(text, font)), back);
        p.setFont(font);
        p.setPen(ink);
        double along = 0;
        for (QChar c : text) {
            const QString glyph(c);
            const double advance = metrics.horizontalAdvance(glyph);
            // After rotate(90) the x axis points down the column and the y axis left, so a
            // baseline at the ascent keeps the glyph left of x; full-width turned characters are
            // centred in one em.
            if (isHalfWidth(c) || uprightOf(c) == Upright::Turned) {
                // Lying on its side: the line's own direction, turned downwards.
                p.save();
                p.translate(left, top);
                p.rotate(90);
                p.drawText(QPointF(along + (isHalfWidth(c) ? 0 : (em - advance) / 2), cell.ascent), glyph);
                p.restore();
                along += isHalfWidth(c) ? advance : em;
                continue;
            }
            double shift = 0;
            if (uprightOf(c) == Upright::UpperRight)
                shift = kUpperRightShift * em;
            else if (uprightOf(c) == Upright::SmallKana)
                shift = kSmallKanaShift * em;
            // An upright glyph is centred in the em left of x, then moved right and up by its
            // shift: em 40, advance 40 and shift 22 put it 18 pixels left of x.
            p.drawText(QPointF(left - em + (em - advance) / 2 + shift, top + along + cell.ascent - shift), glyph);
            along += em;
        }
        if (condensed)
            p.restore();
    });
}

void PrinterDC::fillDevice(const QRect& rect, long color)
{
    // A rectangle with no width or height draws nothing.
    if (rect.width() > 0 && rect.height() > 0)
        draw([rect, fill = colorOf(color)](QPainter& p) { p.fillRect(rect, fill); });
}

QPoint PrinterDC::MoveToEx(int x, int y)
{
    // Returns the previous position.
    return std::exchange(position_, QPoint(x, y));
}

// A line of the selected pen from (x1, y1) to (x2, y2), the end point left out: along an
// axis a band of whole pixels, the pen's width across it.
void PrinterDC::drawPenBand(int x1, int y1, int x2, int y2)
{
    const int width = std::max(1, pen_.width);
    const int half = width / 2;
    if (y1 == y2 || x1 == x2) {
        const bool across = y1 == y2;
        const int from = across ? x1 : y1, to = across ? x2 : y2;
        // From 10 to 5 gives [5, 10), shifted to [6, 11) so 10 is drawn and 5 left out; a width of
        // 3 widens it by 1 before and 2 after.
        int low = std::min(from, to), high = std::max(from, to);   // [low, high): the end left out
        if (from > to)
            ++low, ++high;
        if (width > 1)
            low -= half, high += width - half;
        const QRect band = across ? QRect(low, y1 - half, high - low, width) : QRect(x1 - half, low, width, high - low);
        fillDevice(band, pen_.color);
        return;
    }
    QPen pen(colorOf(pen_.color), width);
    // A diagonal is drawn through pixel centres; a one-pixel pen has flat ends.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    draw([=](QPainter& p) {
        p.setPen(pen);
        p.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    });
}

void PrinterDC::LineTo(int x, int y)
{
    drawPenBand(position_.x(), position_.y(), x, y);
    position_ = QPoint(x, y);
}

void PrinterDC::Rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    // The interior is filled with the brush colour first, then the pen draws the edges over it.
    fillDevice(QRect(left, top, right - left, bottom - top), brush_.color);
    const int r = right - 1, b = bottom - 1;
    // Each band ends one past its last pixel, so the four edges cover every corner.
    drawPenBand(left, top, r + 1, top);
    drawPenBand(left, b, r + 1, b);
    drawPenBand(left, top, left, b + 1);
    drawPenBand(r, top, r, b + 1);
}

void PrinterDC::Ellipse(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    const QPen pen(colorOf(pen_.color), std::max(1, pen_.width));
    const QColor fill = colorOf(brush_.color);
    draw([=](QPainter& p) {
        p.save();
        p.setPen(pen);
        p.setBrush(fill);
        // The outline runs through the centres of pixels left to right - 1, as the edges of
        // Rectangle do.
        p.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
        p.restore();
    });
}

void PrinterDC::FillRect(const RECT& rect, const GdiBrush& brush)
{
    fillDevice(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), brush.color);
}

int PrinterDC::StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                             int srcWidth, int srcHeight, const std::vector<quint32>& bits,
                             const BITMAPINFOHEADER& info, int usage, long rop)
{
    const int width = info.biWidth, height = std::abs(info.biHeight);
    // Only a plain copy of RGB pixels is drawn; anything else, or too few bits, draws nothing and
    // returns 0.
    if (rop != SRCCOPY || usage != DIB_RGB_COLORS || width <= 0 || height <= 0
        || bits.size() < size_t(width) * size_t(height) || srcWidth <= 0 || srcHeight <= 0 || destWidth <= 0
        || destHeight <= 0)
        return 0;
    QImage dib(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        // A positive biHeight stores the rows bottom-up.
        const int stored = info.biHeight > 0 ? height - 1 - row : row;
        auto* line = reinterpret_cast<QRgb*>(dib.scanLine(row));
        for (int x = 0; x < width; ++x)
            line[x] = 0xFF000000u | (bits[size_t(stored) * width + x] & 0xFFFFFFu);
    }
    // A bottom-up bitmap counts its source rows from the bottom.
    const int top = info.biHeight > 0 ? height - ySrc - srcHeight : ySrc;
    const QImage source = dib.copy(xSrc, top, srcWidth, srcHeight);
    // Fast transformation takes the nearest pixel, with no smoothing.
    const QImage scaled = source.scaled(destWidth, destHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    draw([=](QPainter& p) { p.drawImage(QPoint(xDest, yDest), scaled); });
    // The count of source rows is returned, as the success value.
    return srcHeight;
}

int GetDIBits(const PictureBox& picture, int startScan, int scanLines, std::vector<quint32>& bits,
              const BITMAPINFOHEADER& info)
{
    const QImage& image = picture.image();
    const int width = info.biWidth, height = std::abs(info.biHeight);
    // The picture must match the header's size exactly; otherwise nothing is read and 0 is
    // returned.
    if (image.isNull() || width != image.width() || height != image.height()
        || bits.size() < size_t(width) * size_t(height) || startScan < 0)
        return 0;
    int read = 0;
    // startScan counts stored rows, so for a bottom-up header it counts from the picture's bottom
    // row; reading stops at the last row.
    for (int stored = startScan; stored < std::min(height, startScan + scanLines); ++stored, ++read) {
        const int row = info.biHeight > 0 ? height - 1 - stored : stored;
        for (int x = 0; x < width; ++x)
            bits[size_t(stored) * width + x] = image.pixel(x, row) & 0xFFFFFFu;
    }
    return read;
}

double layoutScale(const PrinterDC& dc)
{
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    // A DC reporting a dpi of 0 keeps the layout unscaled.
    return dpi == 0 ? 1.0 : dpi / kLayoutDpi;
}

int roundHalfEven(double value)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

int fontHeight(const PrinterDC& dc, double points)
{
    const double dpi = dc.GetDeviceCaps(LOGPIXELSX) == 0 ? kLayoutDpi : dc.GetDeviceCaps(LOGPIXELSX);
    // The size in twips over the printer's twips per pixel.
    return -roundHalfEven(points * 20 / (1440.0 / dpi));
}
