#include "platform/ui/VbScrollBar.h"

#include <algorithm>

VbScrollBar::VbScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    applyRange();
    connect(this, &QScrollBar::valueChanged, this, &VbScrollBar::Change);
}

void VbScrollBar::setMin(int value)
{
    min_ = value;
    applyRange();
}

void VbScrollBar::setMax(int value)
{
    max_ = value;
    applyRange();
}

void VbScrollBar::applyRange()
{
    setRange(std::min(min_, max_), std::max(min_, max_));
    const bool reversed = min_ > max_;
    setInvertedAppearance(reversed);
    setInvertedControls(reversed);
}
