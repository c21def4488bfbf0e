/*
 * Drives the odds window through its widgets: opening it over a written race, clicking the runner
 * list and the trifecta buttons, switching tabs, and printing to a PDF whose words are read back.
 * The fixture's open writes the race when given a field size, builds the odds selection with
 * OddsSel_Make and shows the form; trifecta then picks tab 5 and one method. Clicks are mouse
 * events sent straight to a grid's viewport. MsgBoxScript collects the prompts shown. Shared state
 * such as OddsSelUma, OddsWindow and SelUmaban is checked after each step.
 */
#include "odds/OddsWeek.h"

#include "access/SharedState.h"
#include "odds/OddsWork.h"
#include "odds/frmOdds3.h"
#include "platform/db/DbError.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "support/Headlines.h"
#include "support/PdfPages.h"

#include "silks/SilksPalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Scrolls first so the cell has an on-screen rectangle, then sends a left press and release at its
// centre directly to the viewport, so the grid handles the click before the call returns.
void clickCell(FlexGrid& g, int row, int col)
{
    const QModelIndex index = g.model()->index(row, col);
    g.scrollTo(index);
    const QPoint at = g.visualRect(index).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, g.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, g.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &press);
    QApplication::sendEvent(g.viewport(), &release);
}

// A click at a point of the grid's viewport.
void clickAt(FlexGrid& g, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, g.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, g.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &press);
    QApplication::sendEvent(g.viewport(), &release);
}

void saveScreenshot(QWidget& window, const QString& name)
{
    // Pictures go to a screenshots folder beside the executable, made if absent, one PNG per name.
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    window.grab().save(folder + "/" + name + ".png");
}

const OddsHeader kHeader{"2027年 1月 5日(日)", " 1回中山 2日  ", "１１Ｒ", "ニューイヤーステークス"};

} // namespace

class OddsWindowTest : public OddsWeekTest {
protected:
    OddsWindowTest()
    {
        // Sleeps become no-ops for the window, so tests don't wait; the destructor restores the
        // default handler.
        setSleepHandler([](int) {});
    }
    ~OddsWindowTest() override
    {
        // Unloading here keeps one test's form from surviving into the next, even when a test ends
        // early on a failed ASSERT.
        unloadOddsForm();
        setSleepHandler({});
        sendDocumentsToPdf({});
    }

    frmOdds3& open(int n = 18)
    {
        // With n = 0 the test has already written and edited its own race, and open only builds
        // the selection and shows the form.
        if (n > 0)
            writeRace(n);
        EXPECT_TRUE(OddsSel_Make(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum));
        showOddsForm(kHeader, nullptr);
        return *oddsForm();
    }

    // The trifecta tab with a method chosen.
    frmOdds3& trifecta(QRadioButton* frmOdds3::*option)
    {
        // Tab 5 is the trifecta tab; option is a member pointer such as &frmOdds3::Opt1N, so one
        // helper serves every method.
        frmOdds3& f = open();
        f.tabOdds->setCurrentIndex(5);
        (f.*option)->setChecked(true);
        return f;
    }

    QString pdf() const { return folder.path() + "/odds.pdf"; }
};

TEST_F(OddsWindowTest, OpensOnTheListAndTheBracketGrid)
{
    frmOdds3& f = open();
    EXPECT_TRUE(OddsOpen);
    EXPECT_EQ(f.windowTitle(), "オッズ表示");
    EXPECT_EQ(f.lblYMD->text(), kHeader.ymd + " " + kHeader.kaisai);
    EXPECT_EQ(f.lblRnm->text(), "１１Ｒ ニューイヤーステークス");
    // The time comes from the head rows, whose HappyoTime ends in 1405.
    EXPECT_EQ(f.lblTime->text(), "14時 5分発表");
    EXPECT_EQ(f.lblDatakubun->text(), "中間");
    EXPECT_EQ(f.flexOddsSel->Rows(), 19);
    EXPECT_EQ(f.flexOddsSel->TextMatrix(0, 2), "      馬  名");
    EXPECT_EQ(f.flexOddsSel->cellBackColor(3, 0), kBlack);   // horse 3 in frame 2
    EXPECT_EQ(f.flexOddsSel->cellBackColor(5, 0), FKColor[1]);
    EXPECT_TRUE(f.flexOddsWaku->isVisibleTo(&f));
    EXPECT_TRUE(WakuShown && WakuGridFilled);
    for (int tab = 0; tab < 6; ++tab)
        EXPECT_TRUE(f.tabOdds->isTabEnabled(tab)) << tab;
    // Tab 0 is showing here.
    EXPECT_TRUE(f.cmdPrint->isEnabled());   // tabs 0 to 4 open the odds print dialog
    EXPECT_FALSE(f.cmdUma1[18]->isHidden());
    saveScreenshot(f, "odds_tab0_bracket");
}

TEST_F(OddsWindowTest, TabsWithoutSaleCannotBeChosen)
{
    writeRace(10);
    // Tab 1 loses its sale through the flag, while tabs 3 and 5 lose their head rows entirely; all
    // three end up disabled.
    DataCn.Execute("UPDATE ODDS_UMAREN_HEAD SET UmarenFlag = '0'");
    DataCn.Execute("DELETE FROM ODDS_WIDE_HEAD");
    DataCn.Execute("DELETE FROM ODDS_SANRENTAN_HEAD");
    // A runner whose win odds read "----" keeps its buttons but has them disabled; with ten
    // runners, button 11 is hidden.
    UmaTanOdds[4] = "----";
    frmOdds3& f = open(0);
    const bool want[] = {true, false, true, false, true, false};
    for (int tab = 0; tab < 6; ++tab)
        EXPECT_EQ(f.tabOdds->isTabEnabled(tab), want[tab]) << tab;
    EXPECT_TRUE(f.cmdUma1[11]->isHidden());
    EXPECT_FALSE(f.cmdUmaban[4]->isEnabled());
    EXPECT_FALSE(f.cmdUma2[4]->isEnabled());
}

TEST_F(OddsWindowTest, ARunnerSelectedOnTheCardOpensAsTheAxisWhenItsTableIsBuilt)
{
    writeRace(18);
    SelUmaban = 5;
    frmOdds3& f = open(0);
    // The runner chosen on the card becomes the first axis horse, and the axis table replaces the
    // bracket grid.
    EXPECT_EQ(OddsSelUma[5], 1);
    EXPECT_TRUE(f.flexJiku->isVisibleTo(&f));
    EXPECT_FALSE(f.flexOddsWaku->isVisibleTo(&f));
    EXPECT_EQ(f.flexJiku->TextMatrix(1, 0), "1");
    EXPECT_EQ(f.flexJiku->TextMatrix(1, 1), "5");
    EXPECT_EQ(f.flexJiku->cellBackColor(5, 0), 0xFFFFE0);   // the axis row keeps the group colours
    saveScreenshot(f, "odds_tab0_axis");
    unloadOddsForm();
    // Unloading the form also clears the card's selection.
    EXPECT_EQ(SelUmaban, 0);

    // A runner whose odds read "****" is not taken as an axis, so the bracket grid stays.
    UmaTanOdds[7] = "****";
    SelUmaban = 7;
    frmOdds3& g = open(0);
    EXPECT_EQ(OddsSelUma[7], 0);
    EXPECT_TRUE(g.flexOddsWaku->isVisibleTo(&g));
}

TEST_F(OddsWindowTest, ListClicksChooseUpToFiveAxisHorses)
{
    frmOdds3& f = open();
    MsgBoxScript boxes;
    clickCell(*f.flexOddsSel, 3, 2);
    EXPECT_EQ(OddsSelUma[3], 1);
    EXPECT_EQ(f.flexOddsSel->cellBackColor(3, 1), 0xE0E0FF);
    EXPECT_TRUE(f.flexJiku->isVisibleTo(&f));
    EXPECT_FALSE(f.flexOddsWaku->isVisibleTo(&f));
    for (int row : {5, 7, 9, 11})
        clickCell(*f.flexOddsSel, row, 1);
    // Five horses make 5 * 4 / 2 = 10 pairs in rows 1 to 10.
    EXPECT_EQ(f.flexJiku->TextMatrix(10, 0), "9");   // ten pairs of five horses; the last is 9-11
    clickCell(*f.flexOddsSel, 13, 1);
    EXPECT_EQ(boxes.prompts(), QStringList{"軸馬は５頭までです"});
    EXPECT_EQ(OddsSelUma[13], 0);
    clickCell(*f.flexOddsSel, 0, 1);   // the header row is no horse
    // Clicking the five again deselects them all, which brings the bracket grid back without
    // another prompt.
    for (int row : {3, 5, 7, 9, 11})
        clickCell(*f.flexOddsSel, row, 1);
    EXPECT_TRUE(f.flexOddsWaku->isVisibleTo(&f));
    EXPECT_EQ(boxes.prompts().size(), 1);
}

TEST_F(OddsWindowTest, AClickOnASharedFrameCellTakesTheRowUnderThePointer)
{
    frmOdds3& f = open();
    // The form must be shown and laid out before row positions in the viewport mean anything.
    f.show();
    QApplication::processEvents();
    FlexGrid& g = *f.flexOddsSel;
    ASSERT_EQ(g.TextMatrix(3, 0), g.TextMatrix(4, 0));   // horses 3 and 4 share frame 2's cell
    for (int row : {4, 3}) {
        SCOPED_TRACE(row);
        // The point lies four pixels into column 0, halfway down the row, so the merged frame cell
        // is hit at that row.
        clickAt(g, {g.columnViewportPosition(0) + 4, g.rowViewportPosition(row) + g.rowHeight(row) / 2});
        EXPECT_EQ(OddsSelUma[row], 1);
        EXPECT_EQ(g.cellBackColor(row, 1), 0xE0E0FF);
    }
    EXPECT_TRUE(f.flexJiku->isVisibleTo(&f));   // the box of 3 and 4
}

TEST_F(OddsWindowTest, WithoutBracketSaleTheLabelGivesWayToTheAxisTable)
{
    writeRace(18);
    DataCn.Execute("DELETE FROM ODDS_WAKU");
    frmOdds3& f = open(0);
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(WakuShown);
    EXPECT_TRUE(f.lblWakuren->isVisibleTo(&f));
    EXPECT_EQ(f.lblWakuren->text(), "枠連発売なし");
    clickCell(*f.flexOddsSel, 6, 1);
    EXPECT_TRUE(f.flexJiku->isVisibleTo(&f));
    EXPECT_FALSE(f.lblWakuren->isVisibleTo(&f));
    // Shown again, it lies under the grids at its place.
    const QWidgetList order = f.lblWakuren->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_LT(order.indexOf(f.lblWakuren), order.indexOf(f.flexJiku));
    EXPECT_LT(order.indexOf(f.lblWakuren), order.indexOf(f.flexOddsWaku));
    saveScreenshot(f, "odds_tab0_axis_without_bracket");
}

TEST_F(OddsWindowTest, ClearForgetsTheSelectedRunnerAndShowsTheBracketGrid)
{
    writeRace(18);
    SelUmaban = 4;
    frmOdds3& f = open(0);
    ASSERT_TRUE(f.flexJiku->isVisibleTo(&f));
    f.cmdClear->click();
    EXPECT_EQ(SelUmaban, 0);
    EXPECT_EQ(OddsSelUma[4], 0);
    EXPECT_EQ(f.flexOddsSel->cellBackColor(4, 1), 0xFFFFFF);
    EXPECT_TRUE(f.flexOddsWaku->isVisibleTo(&f));
}

TEST_F(OddsWindowTest, ThePlaceIsKeptUnlessClosedMinimized)
{
    frmOdds3& f = open();
    f.move(40, 60);
    f.cmdEnd->click();
    EXPECT_FALSE(OddsOpen);
    EXPECT_EQ(oddsForm(), nullptr);
    // The saved values are 15 times the pixel position: 40 gives 600 and 60 gives 900.
    EXPECT_EQ(GetSetting("SubForm", "OzzLeft"), "600");
    EXPECT_EQ(GetSetting("SubForm", "OzzTop"), "900");

    frmOdds3& g = open(0);
    // The next window opens at the saved place.
    EXPECT_EQ(g.pos(), QPoint(40, 60));
    g.move(80, 80);
    g.showMinimized();
    unloadOddsForm();
    // Closing while minimized leaves the saved place as it was, rather than storing the new 80,
    // 80.
    EXPECT_EQ(GetSetting("SubForm", "OzzLeft"), "600");
}

TEST_F(OddsWindowTest, TabsFillOnceAndTheBoxesSwitchToPopularity)
{
    frmOdds3& f = open();
    f.tabOdds->setCurrentIndex(1);
    EXPECT_TRUE(UmarenShown[0]);
    EXPECT_EQ(f.flexOddsUmaren->TextMatrix(1, 1), "2");
    EXPECT_FALSE(f.cmdClear->isEnabled());
    saveScreenshot(f, "odds_tab1_quinella");
    // Writing into a cell marks the grid, so a refill would show up as "2" again.
    f.flexOddsUmaren->setTextMatrix(1, 1, "x");
    f.tabOdds->setCurrentIndex(0);
    f.tabOdds->setCurrentIndex(1);
    EXPECT_EQ(f.flexOddsUmaren->TextMatrix(1, 1), "x");   // not refilled
    f.chkURNinki->setChecked(true);
    EXPECT_EQ(UmarenShown, (std::array<bool, 2>{false, true}));
    // 153 quinella pairs fill 8 blocks of twenty, giving 1 + 3 * 8 = 25 columns in the popularity
    // list.
    EXPECT_EQ(f.flexOddsUmaren->Cols(), 25);
    f.chkURNinki->setChecked(false);
    EXPECT_EQ(f.flexOddsUmaren->TextMatrix(1, 1), "2");

    f.tabOdds->setCurrentIndex(2);
    // The exacta grid of eighteen runners has 1 + 2 * 18 = 37 columns.
    EXPECT_EQ(f.flexOddsUmatan->Cols(), 37);
    saveScreenshot(f, "odds_tab2_exacta");
    f.tabOdds->setCurrentIndex(3);
    EXPECT_TRUE(WideShown);
    saveScreenshot(f, "odds_tab3_wide");
}

// The widest wide odds of the design, three digits on both sides, fit their cell.
TEST_F(OddsWindowTest, TheWideOddsCellShowsBothValues)
{
    writeRace(18);
    // In tenths, these are the odds 188.1 and 376.3.
    DataCn.Execute("UPDATE ODDS_WIDE SET OddsLow = '01881', OddsHigh = '03763' WHERE Kumi = '0102'");
    frmOdds3& f = open(0);
    f.show();
    f.tabOdds->setCurrentIndex(3);
    QApplication::processEvents();
    const FlexGrid& g = *f.flexOddsWide;
    int row = -1, col = -1;
    // The cell is searched for rather than named, so the test holds for wherever the wide fold
    // puts pair 1-2.
    for (int r = 0; r < g.Rows() && row < 0; ++r)
        for (int c = 0; c < g.Cols(); ++c)
            if (g.TextMatrix(r, c).contains("188.1")) {
                row = r;
                col = c;
                break;
            }
    ASSERT_GE(row, 0);
    const QString text = g.TextMatrix(row, col);
    EXPECT_TRUE(text.contains("376.3")) << text.toStdString();
    const QVariant own = g.item(row, col) ? g.item(row, col)->data(Qt::FontRole) : QVariant();
    const QFont font = own.isValid() ? own.value<QFont>() : g.font();
    // The width is measured in the cell's own font when it has one, else in the grid's, and four
    // pixels are added as margin.
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(text.trimmed()) + 4, g.columnWidth(col)) << text.toStdString();
    saveScreenshot(f, "odds_tab3_wide_widest");
}

// A database failure while a tab is filled is reported with the engine's text; the
// window stays and its other tabs still work.
TEST_F(OddsWindowTest, ADatabaseFailureInATabIsReportedAndTheWindowStays)
{
    frmOdds3& f = open();
    MsgBoxScript boxes;
    // Renaming the table makes every query of it fail until it is renamed back at the end.
    DataCn.Execute("ALTER TABLE ODDS_UMATAN RENAME TO ODDS_UMATAN_GONE");
    f.tabOdds->setCurrentIndex(2);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("データベースの読み書きでエラーが発生しました。\n"));
    EXPECT_TRUE(boxes.prompts()[0].contains("ODDS_UMATAN")) << boxes.prompts()[0].toStdString();
    EXPECT_EQ(boxes.flags()[0], vbCritical);
    EXPECT_EQ(oddsForm(), &f);
    // Tab 1 still fills, and it raises no further box.
    f.tabOdds->setCurrentIndex(1);
    EXPECT_EQ(f.flexOddsUmaren->TextMatrix(1, 1), "2");
    EXPECT_EQ(boxes.prompts().size(), 1);
    DataCn.Execute("ALTER TABLE ODDS_UMATAN_GONE RENAME TO ODDS_UMATAN");
}

// A failure of the sale checks while the window loads leaves no window behind.
TEST_F(OddsWindowTest, ADatabaseFailureWhileLoadingLeavesNoWindow)
{
    writeRace(18);
    ASSERT_TRUE(OddsSel_Make(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum));
    DataCn.Execute("ALTER TABLE ODDS_UMAREN_HEAD RENAME TO ODDS_UMAREN_HEAD_GONE");
    // The renamed head table makes the sale checks throw during showOddsForm; the form is gone and
    // OddsOpen stays false afterwards.
    EXPECT_THROW(showOddsForm(kHeader, nullptr), DbError);
    EXPECT_EQ(oddsForm(), nullptr);
    EXPECT_FALSE(OddsOpen);
    DataCn.Execute("ALTER TABLE ODDS_UMAREN_HEAD_GONE RENAME TO ODDS_UMAREN_HEAD");
}

TEST_F(OddsWindowTest, TheTrioTabTakesTheOneAxisOfTheList)
{
    frmOdds3& f = open();
    clickCell(*f.flexOddsSel, 6, 1);
    f.tabOdds->setCurrentIndex(4);
    // The one axis picked in the list becomes the trio axis, and its button takes a frame colour.
    EXPECT_EQ(OddsWindow.SanrenJiku, 6);
    EXPECT_EQ(frmOdds3::ButtonColor(f.cmdUmaban[6]), FKColor[3]);
    EXPECT_EQ(f.flexOddsSanren->TextMatrix(0, 1), "        １");
    saveScreenshot(f, "odds_tab4_trio");
    f.cmdUmaban[2]->click();
    EXPECT_EQ(frmOdds3::ButtonColor(f.cmdUmaban[6]), kDefaultColor);
    f.chkSANinki->setChecked(true);
    // 816 trios fill 41 blocks, giving 124 columns.
    EXPECT_EQ(f.flexOddsSanren->Cols(), 124);
    f.cmdUma1[1]->click();   // the trifecta panel is no business of this tab
    f.tabOdds->setCurrentIndex(0);
    f.cmdClear->click();
    // Clear on tab 0 also removes the axis tint that the trio grid's popularity list gave 1-2-3.
    EXPECT_EQ(f.flexOddsSanren->cellBackColor(0, 2), 0xFFFFFF);
}

// The 方式 frame's top line runs through its title, above its first choice, so that
// 「１着ながし」 is seen whole inside the frame.
TEST_F(OddsWindowTest, TheMethodFrameLineRunsAboveItsFirstChoice)
{
    frmOdds3& f = trifecta(&frmOdds3::Opt1N);
    const QImage shot = f.Frame2->grab().toImage();
    // The background is sampled at the top of the frame's middle column.
    const QRgb background = shot.pixel(shot.width() / 2, 0);
    int line = -1;   // the first row one colour other than the background's crosses
    for (int y = 0; y < shot.height() && line < 0; ++y) {
        const QRgb colour = shot.pixel(shot.width() / 2, y);
        bool across = colour != background;
        // A row counts as the line only when one non-background colour runs unbroken from the
        // middle to four pixels short of the right edge.
        for (int x = shot.width() / 2; x < shot.width() - 4 && across; ++x)
            across = shot.pixel(x, y) == colour;
        if (across)
            line = y;
    }
    ASSERT_GE(line, 0) << "no frame line";
    EXPECT_LT(line, f.Opt1N->y()) << "the line runs through the first choice";
    EXPECT_GE(f.Opt1N->y(), 0);
    saveScreenshot(f, "odds_tab5_method_frame");
}

TEST_F(OddsWindowTest, TrifectaNagashiFollowsTheClicks)
{
    frmOdds3& f = trifecta(&frmOdds3::Opt1N);
    saveScreenshot(f, "odds_tab5_before_a_choice");
    f.cmdUma1[3]->click();
    f.cmdUma2[5]->click();
    f.cmdUma2[7]->click();
    // One fixed horse and two partners make two trifectas.
    EXPECT_EQ(f.txtKumi->text(), "2");
    EXPECT_EQ(f.flexOddsSanrenTan->TextMatrix(1, 2), " 3- 7- 5");
    EXPECT_TRUE(f.cmdPrint->isEnabled());
    f.cmdUma2[3]->click();   // the fixed horse is no partner
    EXPECT_EQ(OddsWindow.SelUma2[3], 0);
    saveScreenshot(f, "odds_tab5_nagashi");

    f.cmdUma1[3]->click();   // the fixed horse clicked off: nothing listed
    EXPECT_EQ(OddsWindow.NagasiUma, 0);
    // With no fixed horse the count drops to 0, the list keeps only column 0 and printing is
    // disabled.
    EXPECT_EQ(f.txtKumi->text(), "0");
    EXPECT_EQ(f.flexOddsSanrenTan->Cols(), 1);
    EXPECT_FALSE(f.cmdPrint->isEnabled());

    f.chkSTNinki->setChecked(false);
    f.cmdClear->click();
    // With nothing chosen, popularity lists the 4896 trifectas only up to 800.
    f.chkSTNinki->setChecked(true);   // nothing chosen: the whole list by popularity
    EXPECT_TRUE(OddsWindow.SanTanNinkiShown);
    EXPECT_EQ(f.txtKumi->text(), "800");
    f.cmdUma2[4]->click();            // a partner without fixed horse empties it
    EXPECT_FALSE(OddsWindow.SanTanNinkiShown);
    EXPECT_EQ(f.txtKumi->text(), "0");
    EXPECT_FALSE(f.cmdPrint->isEnabled());
}

TEST_F(OddsWindowTest, TrifectaBoxAndFormationKeepTheirLimits)
{
    frmOdds3& f = trifecta(&frmOdds3::OptBox);
    MsgBoxScript boxes;
    for (int i = 1; i <= 11; ++i)
        f.cmdUma1[i]->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"ＢＯＸは１０頭まで選択可能です"});
    // The eleventh click is refused, so the box of ten keeps 10 * 9 * 8 = 720.
    EXPECT_EQ(f.txtKumi->text(), "720");
    EXPECT_EQ(frmOdds3::ButtonColor(f.cmdUma1[11]), kDefaultColor);
    EXPECT_TRUE(f.chkA1->isHidden());

    f.OptFor->setChecked(true);
    EXPECT_EQ(f.txtKumi->text(), "");
    EXPECT_FALSE(f.cmdPrint->isEnabled());
    // Ticking 全 for the first place disables the 全 of the second.
    f.chkA1->setChecked(true);
    EXPECT_FALSE(f.chkA2->isEnabled());
    f.cmdUma2[1]->click();
    f.cmdUma3[2]->click();
    // Any first horse except 1 and 2, then 1 second and 2 third: 16 trifectas.
    EXPECT_EQ(f.txtKumi->text(), "16");
    f.cmdUma1[5]->click();   // one horse off unticks 全 and frees the others
    EXPECT_FALSE(f.chkA1->isChecked());
    EXPECT_TRUE(f.chkA2->isEnabled());
    EXPECT_EQ(f.txtKumi->text(), "15");
    saveScreenshot(f, "odds_tab5_formation");
    f.cmdClear->click();
    for (QCheckBox* box : {f.chkA1, f.chkA2, f.chkA3}) {
        box->setChecked(true);
        // Each box is enabled again after ticking, since ticking one disables the others. All
        // three together make 4896 combinations, which is refused with a prompt, and 800 are
        // shown.
        box->setEnabled(true);
    }
    EXPECT_EQ(boxes.prompts().last(), "これ以上表示出来ません！");
    EXPECT_EQ(f.txtKumi->text(), "800");
}

TEST_F(OddsWindowTest, ItIsMadeAnewAtEachOpening)
{
    frmOdds3& f = trifecta(&frmOdds3::OptBox);
    f.cmdUma1[2]->click();
    unloadOddsForm();
    frmOdds3& g = open(0);
    // A new window starts on Opt1N with no horse chosen, whatever the last one held.
    EXPECT_TRUE(g.Opt1N->isChecked());
    EXPECT_EQ(OddsWindow.SelUma1[2], 0);
    EXPECT_FALSE(g.cmdUma2[2]->isHidden());
}

class OddsPrintTest : public OddsWindowTest {
protected:
    // The printed words of each page, full-width blanks read as blanks.
    QStringList print(frmOdds3& f)
    {
        // Documents go to the fixture's PDF, and the confirmation prompt is answered yes.
        sendDocumentsToPdf(pdf());
        MsgBoxScript boxes({vbYes});
        f.cmdPrint->click();
        EXPECT_EQ(boxes.prompts(), QStringList{"画面に表示されているオッズを印刷します"});
        const PdfText text = pdfText(pdf());
        QStringList pages;
        for (int page = 1; page <= text.pages.size(); ++page) {
            // The words line by line, top to bottom, each line left to right.
            QList<PdfWord> words = text.wordsOn(page);
            std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
                // Words whose tops lie within two points of each other share a line and are
                // ordered by x; otherwise they are ordered by y.
                return std::abs(a.yMin - b.yMin) > 2 ? a.yMin < b.yMin : a.xMin < b.xMin;
            });
            QStringList lines;
            double lineY = -100;
            for (const PdfWord& w : words) {
                // A new line starts whenever a word's top is more than two points from the current
                // line's; lineY starts at -100 so the first word always opens one.
                if (std::abs(w.yMin - lineY) > 2) {
                    lines << QString();
                    lineY = w.yMin;
                }
                lines.last() += " " + w.text;
            }
            pages << normal(lines.join("\n"));
        }
        return pages;
    }
    // The text without any blank, for lines whose words the PDF reader splits.
    static QString compact(QString text) { return text.remove(' ').remove("　"); }
    static QString normal(QString text)
    {
        // Full-width blanks become plain ones, and each line is trimmed with inner runs of blanks
        // squeezed to one.
        QStringList lines = text.replace("　", " ").split('\n');
        for (QString& line : lines)
            line = line.simplified();
        return lines.join('\n');
    }
};

TEST_F(OddsPrintTest, ANagashiPrintsItsEntriesUnderItsTitle)
{
    frmOdds3& f = trifecta(&frmOdds3::Opt1N);
    f.chkMulti->setChecked(true);
    f.cmdUma1[3]->click();
    f.cmdUma2[5]->click();
    f.cmdUma2[7]->click();
    const QStringList pages = print(f);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(compact(pages[0]).contains(compact("［３連単］　１着ながし　マルチ　１着： 3 　相手：5,7")));
    EXPECT_TRUE(pages[0].contains(normal(kHeader.ymd + "  " + kHeader.kaisai + "  14時 5分発表  中間")));
    EXPECT_TRUE(pages[0].contains("１１Ｒ ニューイヤーステークス"));
    EXPECT_EQ(pages[0].count("3- 5- 7"), 1);
    EXPECT_EQ(pages[0].count("7- 5- 3"), 1);
    // Entry 6 of the multi list is 7-5-3. Its odds come from k = 1698 in writeOdds: 12 + 7 * 1698
    // = 11898 tenths.
    EXPECT_TRUE(pages[0].contains("6 7- 5- 3 1189.8"));
}

TEST_F(OddsPrintTest, BandsOfFiveBlocksThreeToAPage)
{
    struct Case {
        const char* name;
        std::function<void(frmOdds3&)> choose;
        int pages;
        int entries;
    };
    const Case cases[] = {
        {"16 blocks",
         [](frmOdds3& f) {
             f.OptFor->setChecked(true);
             f.chkA1->setChecked(true);
             f.cmdUma2[1]->click();
             f.cmdUma2[2]->click();
             // Any first, then 1 or 2 second, then 3 to 12 third: 2 * 10 * 16 = 320 entries, or 16
             // blocks of twenty, which take two pages.
             for (int i = 3; i <= 12; ++i)
                 f.cmdUma3[i]->click();
         },
         2, 320},
        {"816 entries",
         [](frmOdds3& f) {
             f.chkMulti->setChecked(true);
             f.cmdUma1[1]->click();
             // Horse 1 fixed with every other runner as partner, in every order: 17 * 16 / 2 * 6 =
             // 816 entries in 41 blocks, which take three pages.
             f.chkA2->setChecked(true);
         },
         3, 816},
        {"the popularity list", [](frmOdds3& f) { f.chkSTNinki->setChecked(true); }, 1, 300},
    };
    writeRace(18);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unloadOddsForm();
        frmOdds3& f = open(0);
        f.tabOdds->setCurrentIndex(5);
        c.choose(f);
        const QStringList pages = print(f);
        ASSERT_EQ(pages.size(), c.pages);
        int entries = 0;
        for (const QString& page : pages) {
            EXPECT_EQ(compact(page).count("［３連単］"), 1);
            // Counting hyphens relies on each entry, such as " 3- 5- 7", holding exactly two.
            entries += static_cast<int>(page.count('-')) / 2;   // two hyphens an entry, none in the titles
        }
        EXPECT_EQ(entries, c.entries);
        if (c.pages == 1) {
            EXPECT_TRUE(compact(pages[0]).contains(compact("［３連単］　人気順　上位300")));
        }
    }
}

TEST_F(OddsPrintTest, AFormationNamesEveryRunnerAsAllTheWay)
{
    frmOdds3& f = trifecta(&frmOdds3::OptFor);
    f.cmdUma1[4]->click();
    f.cmdUma2[6]->click();
    f.chkA3->setChecked(true);
    const QStringList pages = print(f);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(compact(pages[0]).contains(compact("［３連単］　フォーメーション　１着：4　２着：6　３着：全通り")));
}

// The trifecta list is laid out for portrait paper: it prints portrait also after a print
// that left the printer object landscape, and leaves it so.
TEST_F(OddsPrintTest, TheTrifectaListIsPortraitWhateverThePrintBeforeLeft)
{
    frmOdds3& f = trifecta(&frmOdds3::OptFor);
    f.cmdUma1[4]->click();
    f.cmdUma2[6]->click();
    f.chkA3->setChecked(true);
    systemPrinter().setOrientation(vbPRORLandscape);
    ASSERT_EQ(print(f).size(), 1);
    const PdfText text = pdfText(pdf());
    // The page is portrait even though the printer object was set to landscape just before.
    EXPECT_LT(text.pages[0].width(), text.pages[0].height());
    EXPECT_EQ(systemPrinter().Orientation(), vbPRORLandscape);
    // Portrait is set back so later tests start from it.
    systemPrinter().setOrientation(vbPRORPortrait);
}

TEST_F(OddsPrintTest, NothingShownAsksForAChoice)
{
    frmOdds3& f = trifecta(&frmOdds3::Opt1N);
    MsgBoxScript boxes;
    // The button is enabled by hand, because with nothing chosen the window leaves it disabled.
    f.cmdPrint->setEnabled(true);
    f.cmdPrint->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"馬番または人気順を選択して下さい"});
}

TEST_F(OddsPrintTest, APrinterFailureIsReportedLikeEveryPrint)
{
    frmOdds3& f = trifecta(&frmOdds3::Opt1N);
    f.cmdUma1[3]->click();
    f.cmdUma2[5]->click();
    f.cmdUma2[7]->click();
    // The PDF is to be written into a folder that does not exist, so the print fails.
    sendDocumentsToPdf(folder.path() + "/missing/odds.pdf");
    MsgBoxScript boxes({vbYes});
    f.cmdPrint->click();
    EXPECT_EQ(headlines(boxes.prompts()), (QStringList{"画面に表示されているオッズを印刷します", "プリンターエラーが発生しました！"}));
    ASSERT_EQ(boxes.flags().size(), 2u);
    EXPECT_EQ(boxes.flags()[1], vbOKOnly | vbExclamation);
}
