#pragma once
#include <QWidget>

// A window's mouse pointer for the length of a piece of work, restored on every way out.
struct PointerWhile {
    PointerWhile(QWidget* w, Qt::CursorShape shape) : window(w) { window->setCursor(shape); }
    ~PointerWhile() { window->unsetCursor(); }
    PointerWhile(const PointerWhile&) = delete;
    PointerWhile& operator=(const PointerWhile&) = delete;
    QWidget* window;
};
