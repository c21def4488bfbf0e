/*
 * Clicks a scroll bar arrow by sending a synthetic left press and release straight to the bar,
 * bypassing the event queue. The click lands at a point just inside one end of the bar, across its
 * middle.
 */
#include "support/WidgetInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

void clickScrollArrow(QScrollBar& bar, bool top)
{
    const bool vertical = bar.orientation() == Qt::Vertical;
    const int length = vertical ? bar.height() : bar.width();
    // Two pixels in from the start or three from the end: a 100-pixel bar gives 2 or 97, inside
    // the arrow at either end.
    const int along = top ? 2 : length - 3;
    const int across = (vertical ? bar.width() : bar.height()) / 2;
    const QPoint at = vertical ? QPoint(across, along) : QPoint(along, across);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, bar.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
    }
}
