#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the window of type T once it shows while `open` runs; false when none showed (a
// modal window that stays is then closed, so that the test goes on).
template <class T>
bool answered(const std::function<void(T&)>& answer, const std::function<void()>& open)
{
    bool shown = false;
    int tries = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* w = qobject_cast<T*>(window); w && w->isVisible()) {
                shown = true;
                poll.stop();
                answer(*w);
                if (w->isVisible())   // a window that refused the answer
                    w->close();
                return;
            }
        }
        if (++tries > 200) {
            poll.stop();
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    poll.start(20);
    open();
    poll.stop();
    return shown;
}
