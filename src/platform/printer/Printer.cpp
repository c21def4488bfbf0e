#include "platform/printer/Printer.h"

#include "platform/printer/PrinterError.h"

#include <QPrinter>

namespace {

constexpr double kDotsPerTwip = kPrinterDpi / 1440.0;

QPageLayout::Orientation pageOrientation(int orientation)
{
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
    KillDoc();
}

QPainter& Printer::page()
{
    if (painter_) {
        if (pagePending_)
            startPendingPage();
        return *painter_;
    }
    if (image_) {
        image_->fill(Qt::white);   // a document starts on a white sheet
        painter_ = std::make_unique<QPainter>(image_);
        painter_->scale(kDotsPerTwip, kDotsPerTwip);
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
        return *painter_;
    }
    auto device = std::make_unique<DocumentDevice>(orientation_);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&device->printer()))
        throw PrinterError(device->name(), QStringLiteral("the document cannot be started"));
    painter->scale(kDotsPerTwip, kDotsPerTwip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setRenderHint(QPainter::LosslessImageRendering, true);
    device_ = std::move(device);
    painter_ = std::move(painter);
    return *painter_;
}

void Printer::Print(const QString& text, PrintEnd end)
{
    QPainter& painter = page();
    painter.setPen(Qt::black);
    printText(painter, text, end);
}

void Printer::Line(double x1, double y1, double x2, double y2, LineKind kind)
{
    QPainter& painter = page();
    QPen pen(Qt::black, drawWidth_ / kDotsPerTwip);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(kind == LineKind::Plain ? Qt::RoundCap : Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(kind == LineKind::BoxFilled ? QBrush(Qt::black)
                     : kind == LineKind::Box     ? fillBrush()
                                                 : QBrush(Qt::NoBrush));
    if (kind == LineKind::Plain)
        painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    else
        painter.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    setCurrentX(x2);
    setCurrentY(y2);
}

void Printer::Circle(double x, double y, double radius)
{
    QPainter& painter = page();
    painter.setPen(QPen(Qt::black, drawWidth_ / kDotsPerTwip));
    painter.setBrush(fillBrush());
    painter.drawEllipse(QPointF(x, y), radius, radius);
    setCurrentX(x);
    setCurrentY(y);
}

QBrush Printer::fillBrush() const
{
    if (fillStyle_ != 0)
        return Qt::NoBrush;
    return QColor(fillColor_ & 0xFF, (fillColor_ >> 8) & 0xFF, (fillColor_ >> 16) & 0xFF);
}

void Printer::PaintPicture(const QImage& picture, double x1, double y1, double width1, double height1,
                           int x2, int y2, int width2, int height2)
{
    QPainter& painter = page();
    const QImage source = picture.copy(x2, y2, width2 < 0 ? picture.width() : width2,
                                       height2 < 0 ? picture.height() : height2);
    // Scaled here to whole printer dots, so that no viewer or driver smooths it.
    const int left = qRound(x1 * kDotsPerTwip), top = qRound(y1 * kDotsPerTwip);
    const int width = qRound((x1 + width1) * kDotsPerTwip) - left;
    const int height = qRound((y1 + height1) * kDotsPerTwip) - top;
    if (source.isNull() || width <= 0 || height <= 0)
        return;
    const QImage dots = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPoint(left, top), dots);
    painter.restore();
}

double Printer::ScaleHeight()
{
    page();
    if (image_)
        return image_->height() / kDotsPerTwip;
    return device_->printer().pageLayout().paintRectPixels(kPrinterDpi).height() / kDotsPerTwip;
}

void Printer::NewPage()
{
    page();   // a page still pending is printed empty
    pagePending_ = true;
    setCurrentX(0);
    setCurrentY(0);
}

void Printer::startPendingPage()
{
    pagePending_ = false;
    QPainter& painter = *painter_;
    if (image_) {   // drawing on a picture: the next page starts on a white sheet
        image_->fill(Qt::white);
        return;
    }
    QPrinter& printer = device_->printer();
    if (printer.pageLayout().orientation() != pageOrientation(orientation_))
        printer.setPageOrientation(pageOrientation(orientation_));
    if (!printer.newPage())
        throw PrinterError(device_->name(), QStringLiteral("a new page cannot be started"));
    painter.resetTransform();
    painter.scale(kDotsPerTwip, kDotsPerTwip);
}

void Printer::EndDoc()
{
    if (!painter_)
        return;
    const bool written = painter_->end();
    const std::unique_ptr<DocumentDevice> device = std::move(device_);
    closeDocument();
    if (!device)
        return;
    if (!written)
        throw PrinterError(device->name(), QStringLiteral("the document cannot be written"));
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
