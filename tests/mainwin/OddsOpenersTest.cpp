/*
 * Tests the three ways the odds window opens or stays closed from the main window: option menu
 * item 35, a Shift-click on a runner's column of the card, and a menu request when there are no
 * odds. SetUp writes race 11 with 18 runners, its odds head and a quinella row for every pair
 * containing horse 2. It then indexes the Sunday, starts the window and selects the first venue
 * and first race. A MsgBoxScript with no answers records every prompt, and TearDown unloads the
 * odds window.
 */
#include "MainWindowFixture.h"

#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "odds/OddsWork.h"
#include "odds/frmOdds3.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "support/CardWeek.h"
#include "support/TableRows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The card of race 11 (18 runners) with its win and place odds and the quinella pairs of
// horse 2.
class OddsOpenersTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // Sleeps become no-ops so that waits cost nothing; TearDown restores the default.
        setSleepHandler([](int) {});
        Connection cn;
        cn.Open(folder.makeDataDb());
        cardweek::writeRace(cn, 18, "11");
        const QMap<QString, QString> key{{"Year", cardweek::kYear}, {"MonthDay", cardweek::kMonthDay},
                                         {"JyoCD", cardweek::kJyoCD}, {"Kaiji", "01"}, {"Nichiji", "02"},
                                         {"RaceNum", "11"}};
        cardweek::writeOddsHead(cn, "11");
        for (int j = 1; j <= 18; ++j) {
            // Horse 2 cannot pair with itself. Kumi puts the lower number first, so j=1 gives
            // "0102" and j=7 gives "0207", the row one test deletes.
            if (j == 2)
                continue;
            QMap<QString, QString> pair = key;
            pair.insert({{"Kumi", cardweek::twoDigits(std::min(2, j)) + cardweek::twoDigits(std::max(2, j))},
                         {"Odds", "000123"}, {"Ninki", "001"}});
            insertValues(cn, "ODDS_UMAREN", pair);
        }
        cn.Close();
        writeIndex({sundayRow()});
        // The same day as the index row.
        SaveSetting("File", "LastYMD", "20270105");
        SaveSetting("MainForm", "Width", "15400");
        SaveSetting("MainForm", "Height", "11100");
        start();
        main->cmdKai[1]->click();
        main->cmdRaceNum[1]->click();
    }
    void TearDown() override
    {
        unloadOddsForm();
        setSleepHandler({});
    }

    void shiftClick(int runner)
    {
        // The point is 10 pixels inside the runner's column at height 300. The press holds the
        // left button, the release holds none, and both carry Shift.
        const QPoint at(columnSpan(runner, CardDirection).left + 10, 300);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, main->Picture4->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::ShiftModifier);
            QApplication::sendEvent(main->Picture4, &e);
        }
    }

    MsgBoxScript boxes;
};

TEST_F(OddsOpenersTest, TheMenuOpensTheWindowAndAnotherRaceClosesIt)
{
    ASSERT_FALSE(main->txtRno->text().isEmpty());
    main->mnuOptItem[35]->trigger();
    frmOdds3* odds = oddsForm();
    ASSERT_NE(odds, nullptr);
    EXPECT_EQ(odds->lblRnm->text(), main->txtRno->text() + " " + main->txtRnm->text());
    EXPECT_EQ(odds->lblDatakubun->text(), "最終");
    EXPECT_TRUE(boxes.prompts().isEmpty());
    main->mnuOptItem[35]->trigger();
    EXPECT_EQ(oddsForm(), odds);   // brought forward, not loaded again
    // Selecting a race closes the odds window and clears OddsOpen.
    main->cmdRaceNum[1]->click();
    EXPECT_EQ(oddsForm(), nullptr);
    EXPECT_FALSE(OddsOpen);
}

TEST_F(OddsOpenersTest, AShiftClickOpensTheRunnersAxisTable)
{
    shiftClick(2);
    frmOdds3* odds = oddsForm();
    ASSERT_NE(odds, nullptr);
    EXPECT_EQ(SelUmaban, 2);
    EXPECT_EQ(OddsSelUma[2], 1);
    EXPECT_TRUE(odds->flexJiku->isVisibleTo(odds));
    MainWindowTest::saveScreenshot(*odds, "odds_from_card");

    // "----" as horse 5's win odds marks it withdrawn, so the Shift-click only shows a prompt and
    // clears the selection.
    UmaTanOdds[5] = "----";
    shiftClick(5);
    EXPECT_EQ(boxes.prompts(), QStringList{"該当馬は取消です！"});
    EXPECT_EQ(SelUmaban, 0);

    DataCn.Execute("DELETE FROM ODDS_UMAREN WHERE Kumi = '0207'");
    shiftClick(7);   // no quinella of horse 7: nothing opens anew
    EXPECT_EQ(oddsForm(), odds);
    // The count is still 1 because horse 7 added no prompt.
    EXPECT_EQ(boxes.prompts().size(), 1);
}

TEST_F(OddsOpenersTest, WithoutOddsTheWindowStaysClosed)
{
    // With the win and place odds table empty, the menu item refuses to open the window.
    DataCn.Execute("DELETE FROM ODDS_TANPUKU");
    main->mnuOptItem[35]->trigger();
    EXPECT_EQ(boxes.prompts(), QStringList{"オッズを取得して下さい！"});
    EXPECT_EQ(oddsForm(), nullptr);
}

} // namespace
