#include "MainWindowFixture.h"

#include "access/MainState.h"
#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "mainwin/MainSettings.h"
#include "platform/db/Connection.h"
#include "platform/ui/PictureView.h"
#include "platform/lha/Unlha.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/VbScrollBar.h"
#include "platform/ui/frmSplash.h"
#include "platform/printer/PrintDialog.h"
#include "platform/ui/MsgBox.h"
#include "support/CardWeek.h"
#include "support/FreshPrinters.h"
#include "support/PrintServerProxy.h"
#include "support/TestPrintServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

TEST(ShutdownPlacement, EdgesAndSizesAreStoredWithinTheirRanges)
{
    struct Case {
        const char* name;
        Placement window;
        Placement want;
    };
    const Case cases[] = {
        {"inside", {300, 150, 12000, 8625}, {300, 150, 12000, 8625}},
        {"left -200", {-200, 0, 12000, 8625}, {0, 0, 12000, 8625}},
        {"left 12000", {12000, 0, 12000, 8625}, {0, 0, 12000, 8625}},
        {"top 6000", {0, 6000, 12000, 8625}, {0, 0, 12000, 8625}},
        {"maximized on a large screen", {0, 0, 28800, 16200}, {0, 0, 15400, 11100}},
        {"width 2000, height 4000", {0, 0, 2000, 4000}, {0, 0, 9585, 6795}},
        {"width 3000, height 5000", {0, 0, 3000, 5000}, {0, 0, 3000, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Placement got = storedPlacement(c.window);
        EXPECT_EQ(got.Left, c.want.Left);
        EXPECT_EQ(got.Top, c.want.Top);
        EXPECT_EQ(got.Width, c.want.Width);
        EXPECT_EQ(got.Height, c.want.Height);
    }
}

TEST_F(MainWindowTest, ClosingStoresTheDayAndThePlacementAndClosesTheDatabase)
{
    folder.makeDataDb();
    writeIndex({sundayRow()});
    SaveSetting("File", "LastYMD", "20270105");
    frmMain& w = start();
    frmSplash::ShowNow();
    w.setPlacement(-200, 600, 13500, 9000);
    w.close();

    EXPECT_EQ(GetSetting("File", "LastYMD"), "20270105");
    EXPECT_EQ(GetSetting("MainForm", "Left"), "0");
    EXPECT_EQ(GetSetting("MainForm", "Top"), "600");
    EXPECT_EQ(GetSetting("MainForm", "Width"), "13500");
    EXPECT_EQ(GetSetting("MainForm", "Height"), "9000");
    EXPECT_FALSE(DataCn.IsOpen());
    EXPECT_FALSE(frmSplash::Loaded());
}

// A print server of the tests' own with the queue "Office", reached through a relay that can
// hold its answers, and a race of the shown day to print on it.
class CloseWhilePrinting : public MainWindowTest {
protected:
    void SetUp() override
    {
        if (!server.running())
            GTEST_SKIP() << "no print server of our own can run here: " << server.whyNot().toStdString();
        ASSERT_TRUE(proxy.listening());
        ASSERT_TRUE(server.addQueue("Office", TestPrintServer::pdfDriver())) << server.lastError().toStdString();
        Connection cn;
        cn.Open(folder.makeDataDb());
        cardweek::writeRace(cn, 18, "11");
        cn.Close();
        writeIndex({sundayRow()});
    }
    void TearDown() override { proxy.letGo(); }

    // Waits (up to half a minute) for the queue's first job to be done with; its state.
    QString firstJobState()
    {
        QDeadlineTimer deadline(30000);
        while (server.lastJob("Office") == 0 && !deadline.hasExpired())
            QTest::qWait(100);
        return server.finishedJob(server.lastJob("Office")).value("job-state");
    }

    FreshPrinters printers;
    TestPrintServer server;
    PrintServerProxy proxy{server.socket()};
};

// The window manager's close of the main window while a race card print waits on a server
// that took the document and then hangs: the window stays, answering, while the print waits
// its few seconds and tells what became of it (sent, it may still print); only then does the
// window close, with its closing steps. The server, going on, prints the job.
TEST_F(CloseWhilePrinting, TheWindowClosesOnceThePrintIsTold)
{
    SaveSetting("File", "LastYMD", "20270105");
    start();
    main->show();
    MsgBoxScript boxes;
    QStringList closedAtPrompts;
    boxes.onPrompt([&](const QString& prompt) {
        if (!main->isVisible() || !DataCn.IsOpen())
            closedAtPrompts << prompt;
    });
    // Once the document has begun (the job's kind is set then) the server hangs; a second
    // later, while the print waits on it, the user closes the window.
    PrnKind = 0;
    QTimer hang;
    QObject::connect(&hang, &QTimer::timeout, [&] {
        if (PrnKind != 5)
            return;
        hang.stop();
        proxy.hold();
        QTimer::singleShot(1000, main.get(), [this] { main->close(); });
    });
    hang.start(5);
    PrintDialogScript dialog({"Office"});
    ASSERT_NO_FATAL_FAILURE(printCardOfTheFirstRace());
    EXPECT_EQ(boxes.prompts(),
              (QStringList{QStringLiteral("プリントサーバー（%1）が応答しません！\n応答するまでは PDF プリンターだけが使えます。")
                               .arg(qEnvironmentVariable("CUPS_SERVER")),
                           QStringLiteral("印刷を Office に送りましたが、プリントサーバーが応答しないため、印刷されたかどうかわかりません！\n"
                                          "あとで印刷されることがあります。もう一度印刷すると、二重に印刷されることがあります。")}));
    EXPECT_EQ(closedAtPrompts, QStringList{}) << "the window closed before the print was told";
    QDeadlineTimer deadline(5000);
    while (main->isVisible() && !deadline.hasExpired())
        QTest::qWait(20);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(DataCn.IsOpen());
    proxy.letGo();
    EXPECT_EQ(firstJobState(), "completed");
}

TEST_F(MainWindowTest, ClosingWithNoDayEmptiesTheLastDay)
{
    SaveSetting("File", "LastYMD", "20261227");
    frmMain& w = start();
    w.close();
    EXPECT_EQ(GetSetting("File", "LastYMD", "unset"), "");
}

TEST_F(MainWindowTest, ClosingWhileMinimizedKeepsTheLastPlacement)
{
    SaveSetting("MainForm", "Width", "11000");
    frmMain& w = start();
    w.showMinimized();
    MainMinimized = true;   // the offscreen platform does not minimize
    w.setPlacement(0, 0, 14000, 9000);
    w.close();
    EXPECT_EQ(GetSetting("MainForm", "Width"), "11000");
}

// A copy goes when the archive beside it holds it whole, or when the program extracted it
// from that archive and the archive is still the one it came from: the work rows that
// reading the week wrote into it do not keep it. A damaged archive, one that holds another
// week or another state of the week, leaves the copy as the week's only form.
TEST_F(MainWindowTest, ArchiveModeRemovesOnlyTheCopiesThatItsArchivesHold)
{
    const QString saved = folder.path() + "/saved";
    const QString other = folder.path() + "/other";
    QDir().mkpath(saved);
    QDir().mkpath(other);
    SaveSetting("File", "SaveKubun", "2");
    SaveSetting("File", "SaveDir", saved);
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(saved + "/Data20050105.mdb", "extracted from its archive");
    ASSERT_EQ(UnlhaAdd(saved + "/Data20050105.lzh", {saved + "/Data20050105.mdb"}), UnlhaOk);
    write(saved + "/Data20050112.mdb", "a week beside a damaged archive");
    write(saved + "/Data20050112.lzh", "no archive");
    write(other + "/Data20050119.mdb", "the week the archive holds");
    write(saved + "/Data20050119.mdb", "a week under the same name");
    ASSERT_EQ(UnlhaAdd(saved + "/Data20050119.lzh", {other + "/Data20050119.mdb"}), UnlhaOk);
    write(other + "/Data20050126.mdb", "another week");
    write(saved + "/Data20050126.mdb", "a week whose archive holds another one");
    ASSERT_EQ(UnlhaAdd(saved + "/Data20050126.lzh", {other + "/Data20050119.mdb"}), UnlhaOk);
    touch(saved + "/Data20041229.mdb");   // a week saved as a plain copy
    touch(saved + "/Data2005.mdb");       // no saved week's name

    // Weeks opened in an earlier run and written to as the detail window writes its work
    // rows; that run did not reach its exit. Then the archive of the second is replaced
    // and that of the third damaged.
    SaveDir = saved;
    const QStringList opened{"Data20050202", "Data20050209", "Data20050216"};
    for (const QString& week : opened) {
        QFile::copy(folder.dataPath("DataClr.mdb"), other + "/" + week + ".mdb");
        QFile(other + "/" + week + ".mdb").setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(UnlhaAdd(saved + "/" + week + ".lzh", {other + "/" + week + ".mdb"}), UnlhaOk);
        DBFileName = week + ".mdb";
        ASSERT_TRUE(Lzh_Kaito(week + ".lzh"));
        Connection cn;
        cn.Open(saved + "/" + week + ".mdb");
        cn.Execute("INSERT INTO RACE (Year, MonthDay, JyoCD, RaceNum) VALUES ('2005', '0101', '06', '01')");
    }
    ASSERT_EQ(UnlhaAdd(saved + "/Data20050209.lzh", {other + "/Data20050119.mdb"}), UnlhaOk);
    write(saved + "/Data20050216.lzh", "damaged");

    for (int exit = 1; exit <= 2; ++exit) {
        SCOPED_TRACE(testing::Message() << "exit " << exit);
        frmMain& w = start();
        w.close();
        EXPECT_EQ(QDir(saved).entryList({"*.mdb"}, QDir::Files, QDir::Name),
                  QStringList({"Data20041229.mdb", "Data2005.mdb", "Data20050112.mdb", "Data20050119.mdb",
                               "Data20050126.mdb", "Data20050209.mdb", "Data20050216.mdb"}));
        EXPECT_EQ(QDir(saved).entryList({"*.lzh"}, QDir::Files).size(), 7);
        EXPECT_FALSE(QFileInfo::exists(extractionMark(saved + "/Data20050202.mdb")));
        main.reset();
        releaseInstanceLock();
    }
}

// Copy mode removes no saved week; the mark of a week extracted for reading while archives
// were read goes, since the copy is a plain week now.
TEST_F(MainWindowTest, CopyModeRemovesNothingOfTheSavedWeeks)
{
    const QString saved = folder.path() + "/saved";
    QDir().mkpath(saved);
    SaveSetting("File", "SaveDir", saved);
    touch(saved + "/Data20050105.mdb");
    touch(saved + "/Data20050105.lzh");
    touch(saved + "/Data20050105.mdb.extracted");
    frmMain& w = start();
    w.close();
    EXPECT_EQ(QDir(saved).entryList(QDir::Files), (QStringList{"Data20050105.lzh", "Data20050105.mdb"}));
}

TEST_F(MainWindowTest, TheLayoutFitsTheCardToTheWindow)
{
    struct Case {
        double width, height;
        int picture4Left;   // pixels: the horizontal bar at its Max end moves the canvas there
        bool vScroll;
        int vMax;
        bool hScroll;
        int hMax;
        bool title;
    };
    const Case cases[] = {
        {12000, 8625, -227, true, -2595, true, -3400, false},
        {13000, 10900, -160, true, -320, true, -2400, true},
        {15300, 11000, -4, false, 0, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.width).arg(c.height).toStdString());
        SaveSetting("MainForm", "Width", QString::number(c.width));
        SaveSetting("MainForm", "Height", QString::number(c.height));
        frmMain& w = start();
        EXPECT_EQ(w.Picture4->x(), c.picture4Left);
        EXPECT_EQ(w.Picture4->y(), 0);
        EXPECT_EQ(w.Picture3->width(), w.ScaleWidth() - 17);
        EXPECT_EQ(w.Picture3->height(), w.ScaleHeight() - 17);
        EXPECT_EQ(w.scrVPic4->isVisible(), c.vScroll);
        EXPECT_EQ(w.scrHPic4->isVisible(), c.hScroll);
        if (c.vScroll) {
            EXPECT_EQ(w.scrVPic4->Max(), c.vMax);
            EXPECT_EQ(w.scrVPic4->Value(), 0);
            EXPECT_EQ(w.scrVPic4->LargeChange(), -c.vMax);
            EXPECT_EQ(w.scrVPic4->geometry(), QRect(w.ScaleWidth() - 16, 112, 17, w.ScaleHeight() - 129));
        }
        if (c.hScroll) {
            EXPECT_EQ(w.scrHPic4->Max(), c.hMax);
            EXPECT_EQ(w.scrHPic4->Value(), c.hMax);
            EXPECT_EQ(w.scrHPic4->y(), w.ScaleHeight() - 16);
        }
        EXPECT_EQ(w.picTitle->isVisible(), c.title);
        main.reset();
        releaseInstanceLock();
    }
}

TEST_F(MainWindowTest, AWindowLowerThan4000TwipsMovesNothing)
{
    frmMain& w = start();
    const QRect viewport = w.Picture3->geometry();
    const int vMax = w.scrVPic4->Max();
    w.setPlacement(0, 0, 12000, 3900);
    EXPECT_EQ(w.Picture3->geometry(), viewport);
    EXPECT_EQ(w.scrVPic4->Max(), vMax);
}

TEST_F(MainWindowTest, TheTitleBackgroundTakesTheButtonFaceOnAWideWindow)
{
    SaveSetting("MainForm", "Width", "14000");
    frmMain& w = start();
    ASSERT_TRUE(w.picTitle->isVisible());
    EXPECT_EQ(w.picTitleBox.Point(1, 1), fromQRgb(w.palette().color(QPalette::Button).rgb()));
    EXPECT_EQ(w.picTitleBox.Point(w.picTitleBox.ScaleWidth() / 2, 5), 0xFFFFFF);   // inside the grey border
}

} // namespace
