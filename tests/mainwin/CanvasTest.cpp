/*
 * These tests cover the main window's silks pictures, extraction of an archived week at start-up,
 * the meeting-day dialog from the toolbar, and the origin-text setting. Each test sets shared
 * globals and saved settings before start() builds the window. It then compares what the window
 * drew against a reference drawn by the free silks routines, or checks the dialog it opened and
 * the files and connection state left behind.
 */
#include "MainWindowFixture.h"

#include "access/MainState.h"
#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "mainwin/frmKaisai.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Settings.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Cuts one silks-sized region at (x, y), so two canvases can be compared at the same spot.
QImage silksAt(const PictureBox& canvas, int x, int y)
{
    return canvas.image().copy(x, y, kFukuWidth, kFukuHeight);
}

TEST_F(MainWindowTest, SilksArePaintedOnTheCardCanvasAndShownThere)
{
    frmMain& w = start();
    CardDirection = 1;
    FukuX = 941;
    FukuY = 85;
    FukuStr = "水色，赤山形一本輪，水色袖";
    w.FukuDisp();
    // FukuDisp leaves FukuX at 886, so it is set back to 941 before the reference is drawn at the
    // same place.
    EXPECT_EQ(FukuX, 886);

    PictureBox reference(w.Picture4Box.ScaleWidth(), w.Picture4Box.ScaleHeight(), w.Picture4Box.BackColor());
    FukuX = 941;
    FukuStr = "水色，赤山形一本輪，水色袖";
    FukuDisp(reference);
    EXPECT_EQ(silksAt(w.Picture4Box, 941, 85), silksAt(reference, 941, 85));
    // A fresh blank canvas of the same colour differs there, which shows the match above is not
    // two empty regions.
    EXPECT_NE(silksAt(w.Picture4Box, 941, 85), silksAt(PictureBox(1007, 560, w.Picture4Box.BackColor()), 941, 85));

    w.Picture4->Refresh();
    const QImage shown = w.Picture4->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grabbed widget must show the same pixels as its backing canvas. Both sides are converted
    // to RGB32 so their formats match.
    EXPECT_EQ(shown.copy(941, 85, kFukuWidth, kFukuHeight), silksAt(w.Picture4Box, 941, 85).convertToFormat(QImage::Format_RGB32));
}

TEST_F(MainWindowTest, TheScratchPicturesTakeTheSingleAndTheQuizSilks)
{
    frmMain& w = start();
    FukuStr = "赤，白星散，青袖";
    w.FukuDisp2();
    PictureBox reference(kFukuWidth, kFukuHeight);
    FukuStr = "赤，白星散，青袖";
    FukuDisp2(reference);
    EXPECT_EQ(w.Picture5.image(), reference.image());

    // With a single part, FukuDisp3 clears QuizFukuOK and leaves Picture5 as FukuDisp2 drew it.
    FukuStr = "黄";   // one part: no quiz picture
    QuizFukuOK = true;
    w.FukuDisp3();
    EXPECT_FALSE(QuizFukuOK);
    EXPECT_EQ(w.Picture5.image(), reference.image());
}

TEST_F(MainWindowTest, AnArchivedWeekIsExtractedWhenTheLastDayIsReopened)
{
    const QString saved = folder.path() + "/saved";
    QDir().mkpath(saved);
    const QString week = folder.makeDataDb("Data20261228.mdb");
    SaveDir = saved;
    SaveMode = 2;
    // When the window starts, the week exists only as the compressed archive in the save folder.
    ASSERT_TRUE(Lzh_Assyuku("Data20261228.lzh", week));
    QFile::remove(week);
    KaisaiRow row = sundayRow();
    row.Year = "2026";
    row.MonthDay = "1228";
    row.DataKubun = "9";
    row.LinkDB = "Data20261228.mdb";
    writeIndex({row});
    SaveSetting("File", "SaveKubun", "2");
    SaveSetting("File", "SaveDir", saved);
    SaveSetting("File", "LastYMD", "20261228");

    frmMain& w = start();
    EXPECT_TRUE(KaisaiFound);
    EXPECT_EQ(DataCn.Path(), saved + "/Data20261228.mdb");
    EXPECT_EQ(w.txtYMD->text(), "2026年12月28日(日)");
    w.close();
    // Closing the window removes the extracted database and keeps the archive.
    EXPECT_FALSE(QFile::exists(saved + "/Data20261228.mdb"));
    EXPECT_TRUE(QFile::exists(saved + "/Data20261228.lzh"));
}

TEST_F(MainWindowTest, TheToolbarOpensTheMeetingDaySelection)
{
    writeIndex({sundayRow()});
    frmMain& w = start();
    KaisaiSelJyo = 2;
    QString title;
    int rows = -1;
    // The zero timer fires inside the modal dialog's event loop. It reads the dialog and clicks
    // cmdEnd, so click() below can return.
    QTimer::singleShot(0, [&] {
        if (auto* window = qobject_cast<frmKaisai*>(QApplication::activeModalWidget())) {
            title = window->windowTitle();
            rows = window->flexKaisai->rowCount();
            window->cmdEnd->click();
        }
    });
    w.cmdTbKaito->click();
    EXPECT_EQ(title, "開催日選択");
    EXPECT_EQ(rows, 1);
    // Closing the dialog resets KaisaiSelJyo and leaves LinkCn closed.
    EXPECT_EQ(KaisaiSelJyo, 0);
    EXPECT_FALSE(LinkCn.IsOpen());

    BusyFlag = true;   // a busy main window opens nothing
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    w.cmdTbKaito->click();
    // Runs the queued timer. With no modal open, it finds nothing to close.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
}

TEST_F(MainWindowTest, WithTheOriginTextsNotWantedNoFolderIsNamed)
{
    SaveSetting("File", "Origin", "0");
    OriginDir.clear();
    start();
    EXPECT_EQ(HoyuUpdate, "0");
    EXPECT_TRUE(OriginDir.isEmpty());
}

} // namespace
