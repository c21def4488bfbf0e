/*
 * These tests cover Qt widgets the program draws and reads through. A PictureView shows what is
 * drawn on a PictureBox once events are processed. It also turns mouse events into twip positions
 * and the program's button and shift codes. A VbScrollBar accepts a maximum below its minimum, and
 * a lock file in the program folder tells whether another copy holds it. waitFor lets queued
 * repaints run before pixels are grabbed.
 */
#include "platform/ui/PictureView.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/VbScrollBar.h"
#include "support/TestProgramFolder.h"
#include "support/WidgetInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLockFile>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Runs the event loop until the condition holds or a second has passed.
bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    // Each pass processes events for at most 20 ms, so the condition is rechecked many times
    // within the second.
    while (!condition() && clock.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The condition is checked once more so that a change made on the last pass still counts;
    // false means the second ran out.
    return condition();
}

TEST(PictureView, ShowsWhatIsDrawnOnceTheEventLoopRuns)
{
    PictureBox picture(40, 30, 0xFFFFFF);
    PictureView view(picture);
    view.show();
    // Waiting for the first white paint keeps the red check below from reading a widget that was
    // never painted.
    ASSERT_TRUE(waitFor([&] { return view.grab().toImage().pixel(10, 10) == qRgb(255, 255, 255); }));

    // The filled box covers 5..20, so (10,10) turns red while (30,25) stays white: only the drawn
    // area changed.
    picture.Line(5, 5, 20, 20, 0x0000FF, LineKind::BoxFilled);   // red
    EXPECT_TRUE(waitFor([&] {
        QImage shown = view.grab().toImage();
        return shown.pixel(10, 10) == qRgb(255, 0, 0) && shown.pixel(30, 25) == qRgb(255, 255, 255);
    }));
    // The view takes the picture's size.
    EXPECT_EQ(view.size(), QSize(40, 30));
}

TEST(PictureView, MouseEventsCarryTwipsAndTheProgramsButtonValues)
{
    PictureBox picture(100, 100);
    PictureView view(picture);
    struct Got {
        int button = 0, shift = 0;
        double x = 0, y = 0;
    } down, up;
    int clicks = 0;
    QObject::connect(&view, &PictureView::MouseDown, [&](int b, int s, double x, double y) { down = {b, s, x, y}; });
    QObject::connect(&view, &PictureView::MouseUp, [&](int b, int s, double x, double y) { up = {b, s, x, y}; });
    QObject::connect(&view, &PictureView::Click, [&] { ++clicks; });

    // Positions are in widget pixels; at 15 twips a pixel, (10,4) arrives as 150,60 and (12,6) as
    // 180,90.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 4), view.mapToGlobal(QPointF(10, 4)), Qt::RightButton,
                      Qt::RightButton, Qt::ShiftModifier);
    QApplication::sendEvent(&view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(12, 6), view.mapToGlobal(QPointF(12, 6)),
                        Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(&view, &release);

    // The right button maps to 2 and Shift to 1; on release, left maps to 1 and Control to 2. One
    // press and one release give one Click, though the buttons differ.
    EXPECT_EQ(down.button, 2);
    EXPECT_EQ(down.shift, 1);
    EXPECT_EQ(down.x, 150);
    EXPECT_EQ(down.y, 60);
    EXPECT_EQ(up.button, 1);
    EXPECT_EQ(up.shift, 2);
    EXPECT_EQ(up.x, 180);
    EXPECT_EQ(up.y, 90);
    EXPECT_EQ(clicks, 1);
}

TEST(VbScrollBar, MaxBelowMinRunsFromMinAtTheTopEnd)
{
    VbScrollBar bar(Qt::Vertical);
    // Setting only the maximum to -320 leaves Min at 0, so the range runs downward.
    bar.setMax(-320);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), -320);
    bar.setValue(-100);
    EXPECT_EQ(bar.Value(), -100);
    // Values are clamped between the two ends, whichever is larger: -500 becomes -320 and 20
    // becomes 0.
    bar.setValue(-500);
    EXPECT_EQ(bar.Value(), -320);
    bar.setValue(20);
    EXPECT_EQ(bar.Value(), 0);
    bar.setMax(300);
    // After Max rises to 300, the value 0 is still inside the range and is kept.
    EXPECT_EQ(bar.Value(), 0);
    bar.setValue(300);
    EXPECT_EQ(bar.Value(), 300);
}

TEST(VbScrollBar, ArrowsMoveTowardTheEndTheyPointAt)
{
    struct Case {
        const char* name;
        int min, max, start;
    };
    for (const Case& c : {Case{"rising", 1, 9, 3}, Case{"falling", 9, 1, 3}}) {
        SCOPED_TRACE(c.name);
        VbScrollBar bar(Qt::Vertical);
        bar.resize(19, 60);
        bar.setMin(c.min);
        bar.setMax(c.max);
        bar.setValue(c.start);
        int changes = 0;
        QObject::connect(&bar, &VbScrollBar::Change, [&] { ++changes; });
        // This is the step of the top arrow: -1 when Min is below Max, +1 when the range falls. So
        // start 3 goes to 2 when rising and 4 when falling.
        const int towardMin = c.min < c.max ? -1 : 1;
        clickScrollArrow(bar, true);
        EXPECT_EQ(bar.Value(), c.start + towardMin);
        clickScrollArrow(bar, false);
        clickScrollArrow(bar, false);
        EXPECT_EQ(bar.Value(), c.start - towardMin);
        // Each of the three clicks moved the value, so Change fired once for each.
        EXPECT_EQ(changes, 3);
        // Twelve clicks toward Min exceed the 8 steps of either range, and the value stops at Min.
        for (int i = 0; i < 12; ++i)
            clickScrollArrow(bar, true);
        EXPECT_EQ(bar.Value(), c.min);
    }
}

TEST(SingleInstance, ASecondCopyFindsTheLockHeld)
{
    TestProgramFolder folder;
    // Any lock this process already holds is dropped, so the test starts with the lock free.
    releaseInstanceLock();
    {
        // While this second QLockFile holds the lock, App_PrevInstance reports another copy.
        QLockFile other(folder.path() + "/Tarvik3.lock");
        ASSERT_TRUE(other.tryLock());
        EXPECT_TRUE(App_PrevInstance());
    }
    // Once the other lock is gone, the first call takes the lock for this copy, so repeated calls
    // still find no other copy.
    EXPECT_FALSE(App_PrevInstance());
    EXPECT_FALSE(App_PrevInstance());   // this copy holds it
    QLockFile another(folder.path() + "/Tarvik3.lock");
    // A separate QLockFile cannot take the lock while this copy holds it, and can once
    // releaseInstanceLock frees it.
    EXPECT_FALSE(another.tryLock());
    releaseInstanceLock();
    EXPECT_TRUE(another.tryLock());
}

} // namespace
