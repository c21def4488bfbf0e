#include "MainWindowFixture.h"

#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "changes/frmHenko.h"
#include "detail/frmMeisai.h"
#include "import/DownloadState.h"
#include "mainwin/frmKaisai.h"
#include "mainwin/frmTokubetu.h"
#include "odds/OddsWork.h"
#include "odds/frmOdds3.h"
#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "print/card/WakuState.h"
#include "print/card/frmWakPrint.h"
#include "print/odds/frmOddsPrint.h"
#include "results/frmHarai.h"
#include "support/CardWeek.h"
#include "support/TableRows.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace {

QString three(int n)
{
    return QString::number(n).rightJustified(3, QLatin1Char('0'));
}

// A special race of the following week with `registrants` horses, in the day's database.
void writeSpecialRace(Connection& cn, int registrants)
{
    const QMap<QString, QString> key{{"Year", "2027"}, {"MonthDay", "0111"}, {"JyoCD", "06"},
                                     {"Kaiji", "01"},  {"Nichiji", "04"},    {"RaceNum", "11"}};
    QMap<QString, QString> race = key;
    race.insert({{"RecordSpec", "TK"}, {"DataKubun", "1"}, {"YoubiCD", "2"}, {"Hondai", "星辰杯"}, {"Fukudai", " "},
                 {"Kakko", " "}, {"Nkai", "067"}, {"GradeCD", "C"}, {"SyubetuCD", "12"}, {"KigoCD", "A00"},
                 {"JyuryoCD", "3"}, {"JyokenCD5", "999"}, {"Kyori", "2000"}, {"TrackCD", "10"},
                 {"TorokuTosu", three(registrants)}});
    insertValues(cn, "TOKU_RACE", race);
    for (int k = 1; k <= registrants; ++k) {
        QMap<QString, QString> row = key;
        row.insert({{"Num", three(k)}, {"KettoNum", "2024" + QString::number(k).rightJustified(6, '0')},
                    {"Bamei", "トウロクバ" + QString::number(k)}, {"UmaKigoCD", "00"}, {"SexCD", "1"},
                    {"TozaiCD", "1"}, {"ChokyosiCode", "01001"}, {"ChokyosiRyakusyo", "田村"}, {"Futan", "560"},
                    {"Koryu", "0"}});
        insertValues(cn, "TOKU", row);
    }
}

// Race 11 (18 runners) and race 10 of Nakayama on the main window, a special race of 20
// registrants in the week's database, and the windows that follow what the main window
// shows: the runner detail, the odds, the temporary change and the payout window.
class FollowersTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        setSleepHandler([](int) {});
        Connection cn;
        cn.Open(folder.makeDataDb());
        cardweek::writeRace(cn, 18, "11");
        cardweek::writeRace(cn, 8, "10");
        cardweek::writeOddsHead(cn, "11");
        writeSpecialRace(cn, 20);
        cn.Close();
        writeIndex({sundayRow()});
        SaveSetting("File", "LastYMD", "20270105");
        SaveSetting("MainForm", "Width", "15400");
        SaveSetting("MainForm", "Height", "11100");
        start();
        TokuMode = false;
        CardDirection = 1;
    }
    void TearDown() override
    {
        unloadOddsForm();
        unloadMeisai();
        setSleepHandler({});
        TokuMode = false;
        CardKubun.clear();
    }

    void click(int runner, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint at(columnSpan(runner, CardDirection).left + 10, 300);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, main->Picture4->mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, modifiers);
            QApplication::sendEvent(main->Picture4, &e);
        }
    }

    frmHarai* harai() const { return main->findChild<frmHarai*>(); }

    // Race 11 on the card with all four windows open on it.
    void openAll()
    {
        main->cmdKai[1]->click();
        main->cmdRaceNum[2]->click();
        ASSERT_EQ(main->txtRno->text(), "11R");
        click(3, Qt::LeftButton);
        main->mnuOptItem[35]->trigger();
        click(4, Qt::RightButton);
        main->Harai_Show();
        ASSERT_NE(meisaiForm(), nullptr);
        ASSERT_NE(oddsForm(), nullptr);
        ASSERT_NE(main->Henko(), nullptr);
        ASSERT_NE(harai(), nullptr);
    }

    // The windows still there once pending deletions ran.
    struct Open {
        bool meisai, odds, henko, harai;
    };
    Open stillOpen()
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return {meisaiForm() != nullptr, oddsForm() != nullptr, main->Henko() != nullptr, harai() != nullptr};
    }

    // Runs a modal command of the main window, with `act` on its window while it is shown.
    void whileModal(const std::function<void()>& command, const std::function<void(QWidget&)>& act)
    {
        QTimer::singleShot(0, [act] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                act(*w);
                if (w->isVisible())
                    w->close();
            }
        });
        command();
    }

    // Picks the special race in the special races window (File 43).
    void pickSpecialRace()
    {
        whileModal([this] { main->mnuFileItem_Click(43); }, [](QWidget& w) {
            auto* window = qobject_cast<frmTokubetu*>(&w);
            ASSERT_NE(window, nullptr);
            QTableWidget& grid = *window->flexTokubetu;
            const QPoint at = grid.visualItemRect(grid.item(0, 3)).center();
            QMouseEvent e(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(grid.viewport(), &e);
        });
        ASSERT_TRUE(TokuMode);
    }

    MsgBoxScript boxes;
};

TEST_F(FollowersTest, TheWindowsOfTheRaceCloseWhenTheMainWindowShowsAnotherVenueRaceOrDay)
{
    const struct {
        const char* change;
        std::function<void(frmMain&)> act;
        bool haraiStays;
    } cases[] = {
        {"another venue", [](frmMain& m) { m.cmdKai[2]->click(); }, true},
        {"another race", [](frmMain& m) { m.cmdRaceNum[1]->click(); }, true},
        {"the same race again", [](frmMain& m) { m.cmdRaceNum[2]->click(); }, true},
        {"meeting selection, cancelled",
         [this](frmMain& m) { whileModal([&] { m.mnuFileItem_Click(0); }, [](QWidget&) {}); }, true},
        {"special races, cancelled",
         [this](frmMain& m) { whileModal([&] { m.mnuFileItem_Click(43); }, [](QWidget&) {}); }, true},
        {"another day",
         [](frmMain& m) {
             m.showMeetingDay("2027/ 1/ 5(日)", {QString(), "中山", "京都", QString()},
                              {QString(), "06", "08", QString()});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        openAll();
        c.act(*main);
        const Open open = stillOpen();
        EXPECT_FALSE(open.meisai);
        EXPECT_FALSE(open.odds);
        EXPECT_FALSE(open.henko);
        EXPECT_EQ(open.harai, c.haraiStays);
        if (frmHarai* w = harai())
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The payout window lists the venues of the day it was opened on: after a day change it
// goes, so that a venue button captioned 京都 never lists another venue's races.
TEST_F(FollowersTest, ThePayoutWindowOfAnotherDayIsNotKept)
{
    main->Harai_Show();
    ASSERT_NE(harai(), nullptr);
    EXPECT_EQ(harai()->cmdKai[2]->text(), "京都");
    main->showMeetingDay("2027/ 1/ 5(日)", {QString(), "中山", QString(), QString()}, {QString(), "06", QString(), QString()});
    EXPECT_FALSE(stillOpen().harai);
    main->Harai_Show();
    ASSERT_NE(harai(), nullptr);
    EXPECT_FALSE(harai()->cmdKai[2]->isVisibleTo(harai()));
}

TEST_F(FollowersTest, RegistrantModeAndItsPagesCloseTheWindowsOfTheRace)
{
    openAll();
    pickSpecialRace();
    Open open = stillOpen();
    EXPECT_FALSE(open.meisai);
    EXPECT_FALSE(open.odds);
    EXPECT_FALSE(open.henko);
    EXPECT_FALSE(open.harai);   // the payout window belongs to the day, not to the registrants

    // The detail of a registrant goes with its page: the next page shows other horses.
    click(2, Qt::LeftButton);
    ASSERT_NE(meisaiForm(), nullptr);
    EXPECT_EQ(TokuUmaNum, "002");
    main->cmdTKNext->click();
    EXPECT_EQ(TokuFrom, "019");
    EXPECT_FALSE(stillOpen().meisai);
    click(1, Qt::LeftButton);
    ASSERT_NE(meisaiForm(), nullptr);
    EXPECT_EQ(TokuUmaNum, "019");
    main->cmdTKPrev->click();
    EXPECT_FALSE(stillOpen().meisai);

    // A right click on a registrant opens no temporary change.
    click(3, Qt::RightButton);
    EXPECT_EQ(main->Henko(), nullptr);
}

// The compaction closes the databases: the windows that read them go first.
TEST_F(FollowersTest, CompactionClosesEveryWindowOfTheDayFirst)
{
    openAll();
    boxes.answer(vbYes);
    main->mnuOptItem_Click(41);
    const Open open = stillOpen();
    EXPECT_FALSE(open.meisai);
    EXPECT_FALSE(open.odds);
    EXPECT_FALSE(open.henko);
    EXPECT_FALSE(open.harai);
    EXPECT_TRUE(boxes.prompts().contains("データを最適化しました。開催日を選択して下さい！"));
}

// A detail window opened while the odds window is up is placed below it.
TEST_F(FollowersTest, ANewDetailWindowLeavesTheOddsWindowOnTop)
{
    main->cmdKai[1]->click();
    main->cmdRaceNum[2]->click();
    main->mnuOptItem[35]->trigger();
    frmOdds3* odds = oddsForm();
    ASSERT_NE(odds, nullptr);
    int raised = 0;
    struct ZOrder : QObject {
        int& count;
        explicit ZOrder(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::ZOrderChange)
                ++count;
            return false;
        }
    } watch{raised};
    odds->installEventFilter(&watch);
    click(3, Qt::LeftButton);
    ASSERT_NE(meisaiForm(), nullptr);
    EXPECT_EQ(raised, 1);
    click(5, Qt::LeftButton);   // the loaded window is refilled: the odds window stays where it is
    EXPECT_EQ(raised, 1);
    odds->removeEventFilter(&watch);
}

} // namespace

// Escape in a window that closes only by its buttons or its close box is that close box:
// the window is unloaded with what its closing stores and clears, not merely hidden.
TEST_F(FollowersTest, EscapeLeavesEveryWindowAsItsCloseBoxDoes)
{
    main->cmdKai[1]->click();
    main->cmdRaceNum[2]->click();
    ASSERT_EQ(main->txtRno->text(), "11R");
    using Way = std::function<void(QWidget&)>;
    const Way escape = [](QWidget& w) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &key);
    };
    const Way closeBox = [](QWidget& w) { w.close(); };
    const auto gone = [](const QWidget* w) { return w == nullptr ? "gone" : w->isVisible() ? "shown" : "hidden"; };
    const auto saved = [](const char* section, const char* key) { return GetSetting(section, key).isEmpty() ? "-" : "saved"; };
    const struct {
        const char* window;
        std::function<void(const Way&)> run;   // opens the window and leaves it the way given
        std::function<QString()> state;
    } cases[] = {
        {"runner detail",
         [&](const Way& way) {
             click(3, Qt::LeftButton);
             way(*meisaiForm());
         },
         [&] { return QString("%1 MeisaiOpen=%2 SelUmaban=%3 %4").arg(gone(meisaiForm())).arg(MeisaiOpen)
                   .arg(SelUmaban).arg(saved("SubForm", "MeisaiLeft")); }},
        {"odds",
         [&](const Way& way) {
             main->mnuOptItem[35]->trigger();
             way(*oddsForm());
         },
         [&] { return QString("%1 OddsOpen=%2 %3").arg(gone(oddsForm())).arg(OddsOpen).arg(saved("SubForm", "OzzLeft")); }},
        {"temporary change",
         [&](const Way& way) {
             click(4, Qt::RightButton);
             way(*main->Henko());
         },
         [&] { return QString("%1 HenkoOpen=%2 %3").arg(gone(main->Henko())).arg(HenkoOpen).arg(saved("SubForm", "HenkoLeft")); }},
        {"payouts",
         [&](const Way& way) {
             main->Harai_Show();
             NowRace.RaceNum = "01";   // as a result shown from the list leaves it
             way(*harai());
         },
         [&] { return QString("%1 NowRace=%2").arg(gone(harai())).arg(NowRace.RaceNum); }},
        {"odds print",
         [&](const Way& way) {
             main->mnuOptItem[35]->trigger();
             whileModal([&] { oddsForm()->cmdPrint->click(); }, way);
             unloadOddsForm();
         },
         [&] { return QString(gone(oddsPrintForm())); }},
        {"frame-only card",
         [&](const Way& way) { whileModal([&] { main->mnuFileItem[35]->trigger(); }, way); },
         [&] { return QString("%1 BusyFlag=%2 %3").arg(gone(main->WakPrint())).arg(BusyFlag).arg(saved("Print", "枠部数")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QStringList states;
        for (const Way& way : {escape, closeBox}) {
            DeleteSetting("SubForm");
            DeleteSetting("Print");
            c.run(way);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            states << c.state();
        }
        EXPECT_TRUE(states[1].startsWith("gone"));
        EXPECT_EQ(states[0], states[1]);
    }
}
