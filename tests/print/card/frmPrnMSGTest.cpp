#include "access/SharedState.h"
#include "print/card/frmPrnMSG.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(PrintProgressBox, CancelSetsTheFlagAndClosesTheBox)
{
    PrnCancel = false;
    {
        PrnMsgWhile shown;
        frmPrnMSG* box = frmPrnMSG::Loaded();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->windowTitle(), "印刷");
        EXPECT_TRUE(box->windowFlags() & Qt::Tool);   // not in the task bar
        EXPECT_FALSE(box->windowFlags() & Qt::WindowMinMaxButtonsHint);
        EXPECT_TRUE(box->testAttribute(Qt::WA_ShowWithoutActivating));
        const QPoint offCentre = box->frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 1);
        EXPECT_EQ(box->Label2->text(), "印刷中です！");
        EXPECT_LE(box->Label2->sizeHint().width(), box->width());
        EXPECT_EQ(box->cmdCan->text(), "キャンセル");
        saveScreenshot(*box, "frmPrnMSG");

        box->cmdCan->click();
        QApplication::processEvents();
        EXPECT_TRUE(PrnCancel);
        EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);   // closed at once
    }   // the job's end hides a box that is already gone
    EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);
    EXPECT_TRUE(PrnCancel);   // the box never clears the flag
    PrnCancel = false;
}

TEST(PrintProgressBox, ShowingItAgainLeavesTheFlagToTheJob)
{
    PrnCancel = true;
    frmPrnMSG::ShowBox();
    frmPrnMSG::ShowBox();   // one box, whatever the number of shows
    EXPECT_TRUE(PrnCancel);
    frmPrnMSG::HideBox();
    EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);
    PrnCancel = false;
}

} // namespace
