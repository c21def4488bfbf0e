/*
 * Draws text, lines, circles and pictures given in twips onto a QPainter that paints either a
 * caller's image or a DocumentDevice's QPdfWriter. Nothing opens until the first output: page()
 * begins the document, and later it begins a page that NewPage left pending. Each drawing is
 * wrapped as an operation and handed to draw, which runs it on the image or passes it to
 * PageCopies so the page can be produced again for further copies. Operations store the cursor and
 * font they need, and KeptCursor gives the caller's cursor back after PageCopies has drawn. EndDoc
 * hands the finished document to its device; KillDoc throws it away.
 */
#include "platform/printer/Printer.h"

#include "platform/printer/PrinterError.h"

#include <QPdfWriter>

namespace {

// A twip is 1/1440 inch, so multiplying a twip coordinate by this gives printer dots.
constexpr double kDotsPerTwip = kPrinterDpi / 1440.0;

QPageLayout::Orientation pageOrientation(int orientation)
{
    // Any value other than landscape, including an invalid one, gives portrait.
    return orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

Printer::Printer() : TextCursor(20, Edges::Smooth)
{
}

Printer::Printer(QImage& page) : TextCursor(20, Edges::Smooth), image_(&page)
{
}

Printer::~Printer()
{
    // Once EndDoc or KillDoc has run there is no painter, so this does nothing.
    KillDoc();
}

QPainter& Printer::page()
{
    if (painter_) {
        // The painter exists, so the document is open: only a pending page needs starting.
        if (pagePending_)
            startPendingPage();
        return *painter_;
    }
    if (image_) {
        // The image is cleared only here, on the first output of a document; later pages are
        // cleared in startPendingPage.
        image_->fill(Qt::white);   // a document starts on a white sheet
        painter_ = std::make_unique<QPainter>(image_);
        painter_->scale(kDotsPerTwip, kDotsPerTwip);
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
        return *painter_;
    }
    // The device and painter stay local until begin succeeds, so a throw leaves no half-open
    // document and hasDocument stays false.
    auto device = std::make_unique<DocumentDevice>(orientation_);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&device->printer()))
        throw PrinterError(device->name(), QStringLiteral("印刷を始められません"));
    scalePage(*painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setRenderHint(QPainter::LosslessImageRendering, true);
    // A queue is given the copy count itself and PageCopies draws once; a PDF file gets copies_
    // passes drawn by PageCopies.
    if (device->toQueue())
        device->setCopies(copies_);
    pageCopies_.begin(device->printer(), *painter, device->toQueue() ? 1 : copies_, true,
                      [this](QPainter& p) { scalePage(p); }, device->name());
    device_ = std::move(device);
    painter_ = std::move(painter);
    return *painter_;
}

void Printer::scalePage(QPainter& painter) const
{
    // The transform is reset first so that scaling twice never compounds.
    painter.resetTransform();
    painter.scale(kDotsPerTwip, kDotsPerTwip);
}

void Printer::draw(const PageCopies::PageOp& op)
{
    // page() runs first so the document or a pending page exists before the operation is recorded
    // or run.
    QPainter& painter = page();
    if (device_)
        pageCopies_.draw(op);
    else
        op(painter);
}

void Printer::Print(const QString& text, PrintEnd end)
{
    printIn(text, end, std::nullopt);
}

void Printer::PrintFit(const QString& text, double room, PrintEnd end)
{
    const QFont fitted = fittedFont(text, room);
    // The condensed font is passed only when fitting actually changed the font.
    printIn(text, end, fitted == font() ? std::nullopt : std::optional(fitted));
}

void Printer::printIn(const QString& text, PrintEnd end, const std::optional<QFont>& condensed)
{
    // The position and font are captured now and set again inside the operation, so each copy of
    // the page prints the text where this call put it.
    const double x = CurrentX(), y = CurrentY();
    const QString name = FontName();
    const double size = FontSize();
    const bool bold = FontBold();
    draw([=, this](QPainter& painter) {
        setCurrentX(x);
        setCurrentY(y);
        setFontName(name);
        setFontSize(size);
        setFontBold(bold);
        painter.setPen(Qt::black);
        if (condensed)
            printText(painter, text, end, *condensed);
        else
            printText(painter, text, end);
    });
}

void Printer::Line(double x1, double y1, double x2, double y2, LineKind kind)
{
    // drawWidth_ is in dots while the painter works in twips, so the width is divided by the
    // scale.
    QPen pen(Qt::black, drawWidth_ / kDotsPerTwip);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(kind == LineKind::Plain ? Qt::RoundCap : Qt::SquareCap);
    // Only a Box uses the fill settings; BoxFilled is always black, a plain line has no brush.
    const QBrush brush = kind == LineKind::BoxFilled ? QBrush(Qt::black)
                         : kind == LineKind::Box     ? fillBrush()
                                                     : QBrush(Qt::NoBrush);
    draw([=](QPainter& painter) {
        painter.setPen(pen);
        painter.setBrush(brush);
        if (kind == LineKind::Plain)
            painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        else
            painter.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    });
    // The cursor moves outside the operation, so replays of the page do not move it.
    setCurrentX(x2);
    setCurrentY(y2);
}

void Printer::Circle(double x, double y, double radius)
{
    const QPen pen(Qt::black, drawWidth_ / kDotsPerTwip);
    const QBrush brush = fillBrush();
    draw([=](QPainter& painter) {
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.drawEllipse(QPointF(x, y), radius, radius);
    });
    setCurrentX(x);
    setCurrentY(y);
}

QBrush Printer::fillBrush() const
{
    // Any style other than 0 paints no fill.
    if (fillStyle_ != 0)
        return Qt::NoBrush;
    // Red is in the low byte: 0x0000FF gives pure red.
    return QColor(fillColor_ & 0xFF, (fillColor_ >> 8) & 0xFF, (fillColor_ >> 16) & 0xFF);
}

void Printer::PaintPicture(const QImage& picture, double x1, double y1, double width1, double height1,
                           int x2, int y2, int width2, int height2)
{
    // A negative width or height takes the picture's whole size along that axis.
    const QRect asked(x2, y2, width2 < 0 ? picture.width() : width2, height2 < 0 ? picture.height() : height2);
    const QRect inside = asked.intersected(picture.rect());
    // The document begins even when nothing is painted.
    page();
    if (asked.isEmpty() || inside.isEmpty())
        return;
    // Only the part inside the picture is painted, at its share of the destination.
    const double xScale = width1 / asked.width(), yScale = height1 / asked.height();
    // For example 100 pixels asked into 1000 twips gives xScale 10; a visible part starting 20
    // pixels in starts at x1 + 200.
    const double left1 = x1 + (inside.x() - asked.x()) * xScale;
    const double top1 = y1 + (inside.y() - asked.y()) * yScale;
    const double right1 = left1 + inside.width() * xScale;
    const double bottom1 = top1 + inside.height() * yScale;
    // Each edge is rounded to dots separately, so two pictures sharing an edge meet on the same
    // dot.
    const int left = qRound(left1 * kDotsPerTwip), top = qRound(top1 * kDotsPerTwip);
    const QRect place(left, top, qRound(right1 * kDotsPerTwip) - left, qRound(bottom1 * kDotsPerTwip) - top);
    const QSize size(qRound((right1 - left1) * kDotsPerTwip), qRound((bottom1 - top1) * kDotsPerTwip));
    if (place.isEmpty() || size.isEmpty())
        return;
    const PictureDots::Layers layers = pictures_.inDots(picture.copy(inside), size, image_ == nullptr);
    draw([layers, place](QPainter& painter) {
        painter.save();
        // place is in dots, so the twip scale is dropped; save and restore give it back to the
        // operations that follow.
        painter.resetTransform();
        if (!layers.under.isNull())
            painter.drawImage(place, layers.under);
        painter.drawImage(place, layers.dots);
        painter.restore();
    });
}

double Printer::ScaleHeight()
{
    page();
    if (image_)
        return image_->height() / kDotsPerTwip;
    // The printable height in dots, turned back into twips.
    return device_->printer().pageLayout().paintRectPixels(kPrinterDpi).height() / kDotsPerTwip;
}

void Printer::NewPage()
{
    // page() starts a page still pending, so two NewPage calls in a row leave an empty page.
    page();   // a page still pending is printed empty
    pagePending_ = true;
    setCurrentX(0);
    setCurrentY(0);
}

void Printer::startPendingPage()
{
    pagePending_ = false;
    if (image_) {   // drawing on a picture: the next page starts on a white sheet
        image_->fill(Qt::white);
        return;
    }
    QPdfWriter& printer = device_->printer();
    // Orientation is applied only here, so a change during a document takes effect from the next
    // page.
    if (printer.pageLayout().orientation() != pageOrientation(orientation_))
        printer.setPageOrientation(pageOrientation(orientation_));
    // PageCopies may replay earlier pages here, which moves the cursor; KeptCursor puts it back.
    const KeptCursor kept(*this);
    pageCopies_.newPage();
}

Printer::KeptCursor::KeptCursor(Printer& printer)
    : printer_(printer), x_(printer.CurrentX()), y_(printer.CurrentY()), name_(printer.FontName()),
      size_(printer.FontSize()), bold_(printer.FontBold())
{
}

Printer::KeptCursor::~KeptCursor()
{
    printer_.setCurrentX(x_);
    printer_.setCurrentY(y_);
    printer_.setFontName(name_);
    printer_.setFontSize(size_);
    printer_.setFontBold(bold_);
}

void Printer::EndDoc()
{
    if (!painter_)
        return;
    // If PageCopies fails to finish, the document is discarded before the error goes on.
    try {
        const KeptCursor kept(*this);
        pageCopies_.end();
    } catch (const PrinterError&) {
        KillDoc();
        throw;
    }
    const bool written = painter_->end();
    // The device is taken out before closeDocument resets device_, so it can still be finished or
    // named in an error.
    const std::unique_ptr<DocumentDevice> device = std::move(device_);
    closeDocument();
    // A printer drawing on an image has no device; its image keeps the drawing.
    if (!device)
        return;
    if (!written)
        throw PrinterError(device->name(), QStringLiteral("文書を書き出せません"));
    device->finish();
}

void Printer::KillDoc()
{
    if (!painter_)
        return;
    painter_->end();
    if (device_)
        device_->discard();
    else
        image_->fill(Qt::white);
    closeDocument();
}

void Printer::closeDocument()
{
    pagePending_ = false;
    pageCopies_.clear();
    pictures_.clear();
    painter_.reset();
    device_.reset();
    setCurrentX(0);
    setCurrentY(0);
}

Printer& systemPrinter()
{
    // Never destroyed: it may hold a document until the program's last moment.
    static Printer* const printer = new Printer;
    return *printer;
}
