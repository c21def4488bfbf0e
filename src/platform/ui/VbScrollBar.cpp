/*
 * Wraps QScrollBar so that a range whose Max lies below Min is stored negated, and reports each
 * new value once through Change.
 */
#include "platform/ui/VbScrollBar.h"

#include <QSignalBlocker>

VbScrollBar::VbScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    applyRange(0);
    connect(this, &QScrollBar::valueChanged, this, &VbScrollBar::valueMoved);
}

void VbScrollBar::setMin(int value)
{
    const int keep = Value();
    min_ = value;
    applyRange(keep);
}

void VbScrollBar::setMax(int value)
{
    const int keep = Value();
    max_ = value;
    applyRange(keep);
}

void VbScrollBar::applyRange(int keep)
{
    {
        // Blocking signals keeps setRange and setValue from reporting the values they pass
        // through; valueMoved then reports the final value at most once.
        const QSignalBlocker block(this);
        if (reversed())
            setRange(-min_, -max_);
        else
            setRange(min_, max_);
        // `keep` is in program terms and is negated again under the new range: with Min 0 and Max
        // -100, a Value of -30 is stored as 30.
        setValue(keep);
    }
    valueMoved();
}

void VbScrollBar::valueMoved()
{
    if (Value() == shown_)
        return;
    shown_ = Value();
    emit Change();
}
