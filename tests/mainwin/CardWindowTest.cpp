/*
 * These card tests run on a main window started over one meeting day, holding an 18-runner race 11
 * and an 8-runner race 10 with DataKubun 9. A venue button fills the race buttons, and a race
 * button draws its card into Picture4Box. Mouse releases on the card, the print routine and the
 * race video button then work from that drawn race and from globals such as CardDirection,
 * BusyFlag and SelUmaban. MsgBoxScript records the prompts each path raises, and the tests compare
 * them in order.
 */
#include "MainWindowFixture.h"

#include "access/MainState.h"
#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "import/DownloadState.h"
#include "platform/db/Connection.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Settings.h"
#include "platform/ui/frmSplash.h"
#include "silks/SilksPalette.h"
#include "support/CardWeek.h"
#include "support/PdfPages.h"
#include "support/ScriptedJVLink.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

class CardWindowTest : public MainWindowTest {
protected:
    // The races, index and LastYMD setting are written before start(), so the window that start()
    // builds finds this day.
    void SetUp() override
    {
        Connection cn;
        cn.Open(folder.makeDataDb());
        cardweek::writeRace(cn, 18, "11");
        cardweek::writeRace(cn, 8, "10");
        // Race 10 gets DataKubun 9, and the tests treat it as the cancelled race.
        cn.Execute("UPDATE RACE SET DataKubun = '9' WHERE RaceNum = '10'");
        cn.Close();
        writeIndex({sundayRow()});
        SaveSetting("File", "LastYMD", "20270105");
        SaveSetting("MainForm", "Width", "15400");
        SaveSetting("MainForm", "Height", "11100");
        start();
    }

    // A release of the mouse on the card at x (pixels of the canvas).
    void releaseAt(int x, Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // y is fixed at 300, so callers choose the runner column by x alone.
        const QPoint at(x, 300);
        // Press and release both go through sendEvent, so the release handler has run before
        // releaseAt returns.
        QMouseEvent press(QEvent::MouseButtonPress, at, main->Picture4->mapToGlobal(at), button, button, keys);
        QApplication::sendEvent(main->Picture4, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, main->Picture4->mapToGlobal(at), button, Qt::NoButton, keys);
        QApplication::sendEvent(main->Picture4, &release);
    }

    MsgBoxScript boxes;
};

TEST_F(CardWindowTest, AVenueListsItsRacesAndARaceDrawsItsCardInBothDirections)
{
    frmMain& w = *main;
    w.cmdKai[1]->click();
    // With two races, exactly two race buttons are visible, labelled with full-width numbers. The
    // chosen venue takes FKColor[3] and the cancelled race FKColor[1].
    EXPECT_EQ(w.txtKaisai->text(), " 1回中山2日  ");
    ASSERT_TRUE(w.cmdRaceNum[2]->isVisible());
    EXPECT_FALSE(w.cmdRaceNum[3]->isVisible());
    EXPECT_EQ(w.cmdRaceNum[1]->text(), "１０");
    EXPECT_EQ(w.cmdRaceNum[2]->text(), "１１");
    EXPECT_EQ(frmMain::ButtonColor(w.cmdKai[1]), FKColor[3]);
    EXPECT_EQ(frmMain::ButtonColor(w.cmdRaceNum[1]), FKColor[1]);   // cancelled

    for (int direction : {1, 2}) {
        CardDirection = direction;
        w.cmdRaceNum[2]->click();
        EXPECT_FALSE(BusyFlag);
        EXPECT_FALSE(frmSplash::Loaded());
        EXPECT_EQ(w.txtRno->text(), "11R");
        // cardColumns follows the runner count: 18 for race 11 in either direction.
        EXPECT_EQ(cardColumns, 18);
        EXPECT_EQ(frmMain::ButtonColor(w.cmdRaceNum[2]), FKColor[3]);
        EXPECT_FALSE(w.cmdView->isEnabled());
        QApplication::processEvents();
        const QString name = "card_direction" + QString::number(direction);
        saveScreenshot(w, "frmMain_" + name);
        const QString folderPath = QCoreApplication::applicationDirPath() + "/screenshots";
        QDir().mkpath(folderPath);
        w.Picture4Box.image().save(folderPath + "/" + name + ".png");
    }
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join("; ").toStdString();
}

// The race card printed by the main window's page routine, in both directions, beside the
// card on screen; the header boxes show the printed race.
TEST_F(CardWindowTest, TheShownRacePrintsAsTheScreenShowsIt)
{
    frmMain& w = *main;
    w.cmdKai[1]->click();
    const QString folderPath = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folderPath);
    const QString pdf = folder.path() + "/card.pdf";
    // Printed documents go to this PDF until the call with an empty path after the loop.
    sendDocumentsToPdf(pdf);
    for (int direction : {1, 2}) {
        CardDirection = direction;
        w.cmdRaceNum[2]->click();
        QApplication::processEvents();
        const QString name = "card_direction" + QString::number(direction);
        saveScreenshot(w, "frmMain_" + name);
        // Both boxes are cleared, so the values checked after printing come from the print
        // routine. The printed venue text has no leading space, unlike the text shown on screen.
        w.txtKaisai->clear();
        w.txtRno->clear();
        {
            PrinterDC dc(vbPRORLandscape);
            dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
            w.printPages.NewPrintSub1(dc);
            dc.EndDoc();
        }
        EXPECT_EQ(w.txtKaisai->text(), "1回中山2日  ");
        EXPECT_EQ(w.txtRno->text(), "11R");
        EXPECT_EQ(KaisaiJyoName, "中山");
        const PdfText text = pdfText(pdf);
        ASSERT_EQ(text.pages.size(), 1);
        EXPECT_NE(text.word("18").page, 0);
        pdfPage(pdf, 1, 150, true).save(folderPath + "/" + name + "_printed.png");
        keepPdf(pdf, "screenshots", name + "_printed");
    }
    sendDocumentsToPdf({});
    CardDirection = 1;
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join("; ").toStdString();
}

TEST_F(CardWindowTest, ACancelledRaceIsKnownByItsButtonNotItsColour)
{
    frmMain& w = *main;
    // With the highlight equal to the cancelled colour, the colour cannot tell the races apart.
    // The cancelled prompt still appears, and the card is still drawn with 8 columns.
    FKColor[3] = FKColor[1];   // a palette whose highlight is the cancelled colour
    w.cmdKai[1]->click();
    w.cmdRaceNum[2]->click();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    w.cmdRaceNum[1]->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"当レースは中止です！　"});
    EXPECT_EQ(cardColumns, 8);   // drawn all the same
}

TEST_F(CardWindowTest, ARaceNeedsAVenueFirst)
{
    main->cmdRaceNum_Click(1);
    EXPECT_EQ(boxes.prompts(), QStringList{"競馬場を指定して下さい"});
}

TEST_F(CardWindowTest, AClickSelectsTheRunnerUnderItAndRightClicksAreRefusedInOrder)
{
    frmMain& w = *main;
    w.cmdKai[1]->click();
    w.cmdRaceNum[2]->click();
    // x 960 falls in runner 1's column, and columnSpan(18, 1).left + 10 is 10 pixels inside runner
    // 18's. A release at 1000 leaves no runner selected.
    releaseAt(960, Qt::LeftButton);
    EXPECT_EQ(SelUmaban, 1);
    releaseAt(columnSpan(18, 1).left + 10, Qt::LeftButton);
    EXPECT_EQ(SelUmaban, 18);
    releaseAt(1000, Qt::LeftButton);
    EXPECT_EQ(SelUmaban, 0);

    UmaTorikesi[3] = "1";
    UmaHenkoFlag[3] = "0";
    // Runner 3 is scratched: the right click selects it and is refused with the scratched-runner
    // prompt.
    releaseAt(columnSpan(3, 1).left + 10, Qt::RightButton);
    EXPECT_EQ(SelUmaban, 3);
    KaisaiDataKubun = "9";
    NowRace.DataKubun = "9";
    // The runner is still scratched, yet the second refusal is the saved-data one. So the
    // saved-data check comes before the scratched check.
    releaseAt(columnSpan(3, 1).left + 10, Qt::RightButton);
    EXPECT_EQ(boxes.prompts(), (QStringList{"取消馬の一時変更は出来ません", "保存データでの一時変更は出来ません"}));

    CardKubun = "1";
    // Shift with CardKubun 1 asks for odds. With none stored, a prompt appears and nothing is
    // selected.
    releaseAt(columnSpan(2, 1).left + 10, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(boxes.prompts().last(), "オッズデータはありません");
    EXPECT_EQ(SelUmaban, 0);

    // While BusyFlag is set, a click selects nothing.
    BusyFlag = true;
    releaseAt(960, Qt::LeftButton);
    EXPECT_EQ(SelUmaban, 0);
    BusyFlag = false;
}

// The race video: asked for after a race is drawn, and played from its button.
TEST_F(CardWindowTest, TheRaceVideoButtonAsksTheServiceAndSaysWhyNot)
{
    // This is the key the service is asked to play: year, month-day, venue code and race number
    // 11.
    const QString key = cardweek::kYear + cardweek::kMonthDay + cardweek::kJyoCD + "11";
    const QString expired = QString("JVLink - Data Lab.利用権の有効期限が切れています。") + "\r"
                            + "利用権の再購入が必要です。" + "\r" + "https://jra-van.jp/dlb/で確認して下さい。";
    // Each case scripts the service's answers in call order: init and availability when the race
    // is drawn, init and availability again at the click, then the play result.
    struct Case {
        const char* name;
        int init;
        int check;      // availability when the race is drawn
        int clickCheck; // availability at the click
        int play;
        bool enabled;
        QStringList prompts;
    };
    const Case cases[] = {
        {"plays", 0, 1, 1, 0, true, {}},
        {"not published", 0, 0, 0, 0, false, {"このレースは公開されていません"}},
        {"no such race", 0, 1, -1, 0, true, {"該当レースはサーバーに存在しません"}},
        {"maintenance", 0, 1, -504, 0, true, {"JVLink - サーバーメンテナンス中です。ホームページで確認して下さい"}},
        {"expired at play", 0, 1, 1, -302, true, {expired}},
        {"other error", 0, 1, -411, 0, true, {"JVLink - サーバーに接続できません（エラー-411）"}},
        {"init fails", -101, 0, 0, 0, false, {"JVLink - JVInitエラー", "JVLink - JVInitエラー"}},
    };
    frmMain& w = *main;
    w.cmdKai[1]->click();
    // Play happens only when init succeeds and the click-time check returns 1. In "no such race"
    // and "maintenance", the draw-time check enables the button but the click-time check refuses.
    // In "init fails", both inits fail, so the JVInit error appears twice and the button stays
    // off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MsgBoxScript said;
        auto link = std::make_unique<ScriptedJVLink>();
        ScriptedJVLink& service = *link;
        service.init(c.init).videoCheck(c.check).init(c.init).videoCheck(c.clickCheck).videoPlay(c.play);
        w.JVLink1 = std::move(link);
        w.cmdRaceNum[2]->click();
        EXPECT_EQ(w.cmdView->isEnabled(), c.enabled);
        EXPECT_FALSE(BusyFlag);
        w.cmdView_Click();
        EXPECT_EQ(said.prompts(), c.prompts);
        EXPECT_FALSE(frmSplash::Loaded());
        const bool played = c.init == 0 && c.clickCheck == 1;
        EXPECT_EQ(service.count(JVVideoPlayId), played ? 1 : 0);
        if (played) {
            EXPECT_EQ(service.calls().back().args.value(0), key);
        }
    }

    // Not checked when the user does not want it: enabled without asking the service.
    ViewCheckOpt = 0;
    // ViewCheckOpt stays 0 only for this draw and is set back to 1 afterwards.
    auto quiet = std::make_unique<ScriptedJVLink>();
    ScriptedJVLink& service = *quiet;
    w.JVLink1 = std::move(quiet);
    w.cmdRaceNum[2]->click();
    EXPECT_TRUE(w.cmdView->isEnabled());
    EXPECT_TRUE(service.calls().empty());
    ViewCheckOpt = 1;

    MsgBoxScript said;
    // In TokuMode the click is refused first. With txtRnm empty, the second click asks for a race.
    // Neither reaches the service.
    TokuMode = true;
    w.cmdView_Click();
    TokuMode = false;
    w.txtRnm->clear();
    w.cmdView_Click();
    EXPECT_EQ(said.prompts(), (QStringList{"特別登録は表示できません", "レースを表示して下さい"}));
    EXPECT_TRUE(service.calls().empty());
}


} // namespace
