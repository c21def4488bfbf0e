#pragma once
#include <QScrollBar>

// A scroll bar with the program's range rules: Min stands at the top (left) end and Max
// at the bottom (right) end, and Max may lie below Min (a bar that runs from 0 down to a
// negative number). Value moves between them; Change is emitted for every new value.
// Arrows, trough, keys and wheel move the thumb the way they point, also when Max lies
// below Min: such a bar holds the negated values inside.
class VbScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit VbScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    void setMin(int value);
    void setMax(int value);
    int Value() const { return reversed() ? -value() : value(); }
    void setValue(int value) { QScrollBar::setValue(reversed() ? -value : value); }
    int SmallChange() const { return singleStep(); }
    int LargeChange() const { return pageStep(); }
    void setSmallChange(int value) { setSingleStep(value); }
    void setLargeChange(int value) { setPageStep(value); }

signals:
    void Change();

private:
    bool reversed() const { return min_ > max_; }
    // Sets the range from Min and Max and keeps the value (clamped into the range).
    void applyRange(int keep);
    void valueMoved();

    int min_ = 0;
    int max_ = 32767;
    int shown_ = 0;   // the value Change last reported
};
