/*
 * Routes every wait through an installable handler, and sleeps the thread when none is set.
 */
#include "platform/ui/Sleep.h"

#include <QThread>

namespace {
SleepHandler& handler()
{
    static SleepHandler h;
    return h;
}
} // namespace

void Sleep(int milliseconds)
{
    // Zero or negative waits return here, so a handler never sees them.
    if (milliseconds <= 0)
        return;
    if (handler())
        handler()(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void setSleepHandler(SleepHandler h)
{
    handler() = std::move(h);
}
