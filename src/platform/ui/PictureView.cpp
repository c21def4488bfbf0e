/*
 * Puts a PictureBox on screen and turns mouse events into the program's signals. A 40 ms timer
 * compares the image's cache key with the one last painted and asks for a repaint only when they
 * differ. paintEvent stores that key after drawing. Refresh repaints at once instead of waiting
 * for the timer.
 */
#include "platform/ui/PictureView.h"

#include "platform/ui/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int kWatchMilliseconds = 40;

} // namespace

int vbButton(Qt::MouseButtons buttons)
{
    int button = 0;
    if (buttons & Qt::LeftButton)
        button |= 1;
    if (buttons & Qt::RightButton)
        button |= 2;
    if (buttons & Qt::MiddleButton)
        button |= 4;
    return button;
}

int vbShift(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

PictureView::PictureView(PictureBox& picture, QWidget* parent)
    : QWidget(parent), picture_(picture), watch_(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(picture_.image().size());
    connect(watch_, &QTimer::timeout, this, &PictureView::checkForChange);
    watch_->start(kWatchMilliseconds);
}

void PictureView::Refresh()
{
    repaint();
}

void PictureView::checkForChange()
{
    // QImage's cache key changes once its pixels are written, so an unchanged picture costs no
    // repaint; update() also merges with any pending paint.
    if (isVisible() && picture_.image().cacheKey() != shownKey_)
        update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The widget paints opaquely, so the back colour covers any area the image does not reach.
    painter.fillRect(rect(), QColor(toQRgb(picture_.BackColor())));
    painter.drawImage(0, 0, picture_.image());
    shownKey_ = picture_.image().cacheKey();
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position() * kTwipsPerPixel;
    // button() is only the button that changed; MouseMove below passes buttons(), every button
    // held.
    emit MouseDown(vbButton(event->button()), vbShift(event->modifiers()), p.x(), p.y());
}

void PictureView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position() * kTwipsPerPixel;
    emit MouseMove(vbButton(event->buttons()), vbShift(event->modifiers()), p.x(), p.y());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position() * kTwipsPerPixel;
    emit MouseUp(vbButton(event->button()), vbShift(event->modifiers()), p.x(), p.y());
    // The release must land inside the widget: a drag out and release there gives MouseUp but no
    // Click.
    if (rect().contains(event->position().toPoint()))
        emit Click();
}
