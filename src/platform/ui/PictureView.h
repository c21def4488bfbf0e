#pragma once
#include "platform/ui/PictureBox.h"

#include <QWidget>

class QTimer;

// Shows a PictureBox on a form, the way a picture box control that keeps its drawing
// shows it: the widget repaints by itself once the picture has changed (checked when
// the event loop runs), or at once on Refresh. Mouse positions go out in twips
// (15 a pixel); buttons and shift state use the program's values (1 left, 2 right,
// 4 middle; shift 1, ctrl 2, alt 4).
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(PictureBox& picture, QWidget* parent = nullptr);

    PictureBox& picture() { return picture_; }
    // Repaints now.
    void Refresh();

signals:
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void checkForChange();

    PictureBox& picture_;
    qint64 shownKey_ = 0;
    QTimer* watch_;
};

// Program button and shift values of a mouse event.
int vbButton(Qt::MouseButtons buttons);
int vbShift(Qt::KeyboardModifiers modifiers);
