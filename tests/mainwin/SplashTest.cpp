/*
 * Checks the wait box: once shown it has no frame, stays off the task bar, sits centred on the
 * primary screen and shows its default captions; after Unload, a new instance starts again from
 * those captions.
 */
#include "MainWindowFixture.h"

#include "platform/ui/frmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

namespace {

TEST(WaitBox, ShowsCentredWithoutFrameAndStartsAgainFromItsCaptions)
{
    // The message is changed before showing, so the check after Unload proves the change was not
    // kept.
    frmSplash::Instance().lblMsg->setText("取得中！");
    EXPECT_FALSE(frmSplash::Instance().isVisible());
    frmSplash::ShowNow();
    frmSplash& box = frmSplash::Instance();
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(box.windowFlags() & Qt::Tool);   // not in the task bar
    EXPECT_EQ(box.size(), QSize(240, 138));
    EXPECT_EQ(box.geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    EXPECT_EQ(box.lblSyori->text(), "しばらくお待ち下さい");
    EXPECT_TRUE(box.lblReadCount->text().isEmpty());
    MainWindowTest::saveScreenshot(box, "frmSplash");
    frmSplash::Unload();
    EXPECT_FALSE(frmSplash::Loaded());

    // Instance() after Unload builds a fresh box, which is unloaded again so that none outlives
    // the test.
    EXPECT_EQ(frmSplash::Instance().lblMsg->text(), "検索中！");
    frmSplash::Unload();
}

} // namespace
