/*
 * Drives the main window's special-races flow end to end against a data database that each test
 * fills first. The helpers write races to TOKU_RACE, registrants to TOKU, horses to UMA and owners
 * to BANUSI through `cn`; the test then closes `cn` and calls `start()`. Because the special-races
 * window is modal, `withSpecialRaces` posts a zero-delay timer and then opens the window through
 * menu item 43, so the timer's action runs inside the window's own event loop. Picking a row puts
 * the main window into registrant mode, and the tests check it through globals such as TokuFrom,
 * TokuTo, TokuLabel, TokuFuku and cardColumns. Every fixture resets those globals on construction
 * and destruction.
 */
#include "MainWindowFixture.h"

#include "access/MainState.h"
#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "card/CardPictures.h"
#include "card/CardState.h"
#include "card/TokuCard.h"
#include "download/frmTokuDown.h"
#include "import/DownloadState.h"
#include "mainwin/frmKen.h"
#include "mainwin/frmTokubetu.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"
#include "print/card/frmPrnMSG.h"
#include "support/Headlines.h"
#include "support/PdfPages.h"
#include "support/QStringPrint.h"
#include "support/ScriptedJVLink.h"
#include "support/TableRows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// Zero-pads to at least three digits, the width of the Num and TorokuTosu fields: 7 gives "007"
// and 117 gives "117". A longer number is not cut.
QString three(int n)
{
    return QString::number(n).rightJustified(3, QLatin1Char('0'));
}

// A special race of next week as the special-registration import stores it.
struct TokuRaceRow {
    // The defaults describe one race on 2026-12-27 at venue 06, race 11, with 18 registrants.
    // Tests override single fields or build a row from a full brace list in field order.
    QString year = "2026";
    QString monthDay = "1227";
    QString jyoCD = "06";
    QString raceNum = "11";
    // Stored only as the three-digit TorokuTosu. `writeRaceWith` also uses it as the number of
    // TOKU rows it writes, so 0 gives a race with no registrants.
    int registrants = 18;
    // The grid tests expect "確" in column 0 for "2" and a blank for "1".
    QString dataKubun = "1";
    QString kaiji = "05";
    QString nichiji = "08";
};

// These six columns identify a race. Race rows and registrant rows share them, which is how a
// registrant belongs to its race.
QMap<QString, QString> raceKey(const TokuRaceRow& r)
{
    return {{"Year", r.year}, {"MonthDay", r.monthDay}, {"JyoCD", r.jyoCD}, {"Kaiji", r.kaiji},
            {"Nichiji", r.nichiji}, {"RaceNum", r.raceNum}};
}

void writeTokuRace(Connection& cn, const TokuRaceRow& r, const QMap<QString, QString>& extra = {})
{
    QMap<QString, QString> row = raceKey(r);
    // The expected texts elsewhere come from these values. Nkai "071" shows as " 第71回", Kyori 2500
    // as "2500m", and a TorokuTosu of "007" as "  7頭".
    row.insert({{"RecordSpec", "TK"}, {"DataKubun", r.dataKubun}, {"YoubiCD", "2"}, {"Hondai", "冬凪記念"},
                {"Fukudai", " "}, {"Kakko", " "}, {"Ryakusyo10", "冬凪記念"}, {"Ryakusyo6", "冬凪記念"},
                {"Nkai", "071"}, {"GradeCD", "L"}, {"SyubetuCD", "13"}, {"KigoCD", "A00"}, {"JyuryoCD", "4"},
                {"JyokenCD5", "999"}, {"Kyori", "2500"}, {"TrackCD", "17"}, {"TorokuTosu", three(r.registrants)}});
    // Inserted after the defaults, so any key in `extra` replaces the default value for that
    // column.
    row.insert(extra);
    insertValues(cn, "TOKU_RACE", row);
}

// Registrant `num` of the race: horse kettoNum (its own owner and silks in the masters).
void writeRegistrant(Connection& cn, const TokuRaceRow& r, int num, const QString& kettoNum,
                     const QMap<QString, QString>& extra = {})
{
    QMap<QString, QString> row = raceKey(r);
    // Koryu defaults to "0". The exchange tests set "1" or "2" to get a mark in a box.
    row.insert({{"Num", three(num)}, {"KettoNum", kettoNum}, {"Bamei", "トウロクバ" + QString::number(num)},
                {"UmaKigoCD", "00"}, {"SexCD", "1"}, {"TozaiCD", "1"}, {"ChokyosiCode", "01001"},
                {"ChokyosiRyakusyo", "田村"}, {"Futan", "570"}, {"Koryu", "0"}});
    row.insert(extra);
    insertValues(cn, "TOKU", row);
}

void writeHorse(Connection& cn, const QString& kettoNum, const QString& silks)
{
    // The owner code is the KettoNum's last six digits: "2022000007" gets owner "000007". Each
    // distinct horse(n) therefore has its own owner and its own silks.
    const QString owner = kettoNum.right(6);
    // INSERT OR IGNORE keeps the first row written for a KettoNum or owner code. A horse written
    // again keeps its first silks.
    cn.Execute("INSERT OR IGNORE INTO UMA (KettoNum, DelKubun, BirthDate, KeiroCD, Ketto3InfoBamei1,"
               " Ketto3InfoBamei2, BanusiCode, BanusiName) VALUES (?, '0', '20220401', '03', 'ｷﾀﾉｵｰｼﾞｬ',"
               " 'ハルノソヨカゼ', ?, ?)",
               {kettoNum, owner, "（有）サンプル" + owner});
    cn.Execute("INSERT OR IGNORE INTO BANUSI (BanusiCode, BanusiName, Fukusyoku) VALUES (?, ?, ?)",
               {owner, "（有）サンプル" + owner, silks});
}

// Builds a ten-digit KettoNum: horse(21) is "2022000021". Tests add a base of 100 per race to keep
// the horses of different races apart.
QString horse(int n)
{
    return "2022" + QString::number(n).rightJustified(6, QLatin1Char('0'));
}

// A race with n registrants, horses horse(base + k).
void writeRaceWith(Connection& cn, const TokuRaceRow& r, int base = 0)
{
    writeTokuRace(cn, r);
    // Registrant k gets horse(base + k) and one of three silks by k % 3. Remainder 1 gives the "・"
    // text, remainder 2 no silks, and remainder 0 the "，" text. The paging test uses this to
    // expect TokuFuku[n] to be empty exactly when n % 3 == 2.
    for (int k = 1; k <= r.registrants; ++k) {
        writeRegistrant(cn, r, k, horse(base + k));
        writeHorse(cn, horse(base + k), k % 3 == 0 ? "赤，白星散，青袖" : k % 3 == 1 ? "青・白襷・袖赤一本輪" : "");
    }
}

// Puts the registrant-mode globals back to their starting values. Without this, a test would
// inherit paging, labels, silks and card direction from the one before.
void resetTokuState()
{
    TokuMode = false;
    TokuKubun = true;
    CardKubun.clear();
    TokuFrom.clear();
    TokuTo.clear();
    TokuLastNum = 0;
    TokuTorokuTosu.clear();
    TokuFuku.fill({});
    TokuLabel.fill({});
    cardColumns = 0;
    CardDirection = 1;
}

class TokubetuTest : public MainWindowTest {
protected:
    // Resets on both construction and destruction, so state is clean around SetUp, the test body
    // and TearDown alike.
    TokubetuTest() { resetTokuState(); }
    ~TokubetuTest() override { resetTokuState(); }

    // SetUp only opens the data database for writing. Each test closes `cn` again before `start()`
    // opens the main window.
    void SetUp() override { cn.Open(folder.makeDataDb()); }
    void TearDown() override { cn.Close(); }

    // Runs File 43 with `act` on the special races window while it is shown; false when
    // no window opened.
    bool withSpecialRaces(const std::function<void(frmTokubetu&)>& act)
    {
        // The timer is posted before the menu click. `mnuFileItem_Click(43)` then blocks in the
        // modal window's loop, where the timer runs `act`. The window is closed with cmdEnd
        // afterwards unless `act` already closed it. Any other modal that appears instead is
        // closed, so the call always returns.
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (auto* window = qobject_cast<frmTokubetu*>(QApplication::activeModalWidget())) {
                opened = true;
                act(*window);
                if (window->isVisible())
                    window->cmdEnd->click();
            } else if (QWidget* other = QApplication::activeModalWidget()) {
                other->close();
            }
        });
        main->mnuFileItem_Click(43);
        // Delivers events left over from closing the window before the caller checks results.
        QApplication::processEvents();
        return opened;
    }

    static void mouseOnGrid(QTableWidget& grid, QEvent::Type type, int row, int col)
    {
        // The point is the cell's centre in viewport coordinates. The event goes to the viewport
        // because that widget receives a table's mouse input; `mapToGlobal` supplies the matching
        // screen position.
        const QPoint at = grid.visualItemRect(grid.item(row, col)).center();
        QMouseEvent e(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &e);
    }

    // Picks grid row `row` (from 0) of the special races window.
    void pick(int row)
    {
        // Releases the mouse on column 3, the race name, of the given row; a release picks the
        // race. The test fails if the window did not open.
        EXPECT_TRUE(withSpecialRaces([row](frmTokubetu& w) { mouseOnGrid(*w.flexTokubetu, QEvent::MouseButtonRelease, row, 3); }));
    }

    // Picks a race of 2 January whose first registrant is also registered on 31 December.
    void pickRaceWithARegistrationAcrossNewYear()
    {
        // A race of 2027-01-02 with two registrants. The 2026-12-31 race is written with 0
        // registrants so it gets no horses of its own; only horse(1) is added to it, making horse
        // 1 registered in both years.
        TokuRaceRow kinpai{"2027", "0102", "06", "11", 2, "1", "01", "01"};
        writeRaceWith(cn, kinpai);
        TokuRaceRow lastYear{"2026", "1231", "09", "11", 0, "1", "05", "09"};
        writeTokuRace(cn, lastYear);
        writeRegistrant(cn, lastYear, 1, horse(1));
        cn.Close();
        start();
        pick(0);
    }

    Connection cn;
    MsgBoxScript boxes;
};

// Returns an empty text for a cell without an item, so missing cells compare as "".
QString cellText(const QTableWidget& grid, int row, int col)
{
    const QTableWidgetItem* item = grid.item(row, col);
    return item ? item->text() : QString();
}

// Requires an item in the cell; tests use it only on filled rows.
QColor cellColor(const QTableWidget& grid, int row, int col)
{
    return grid.item(row, col)->background().color();
}

TEST_F(TokubetuTest, TheGridListsEachSpecialRaceInItsColumnsAndLightsTheRowUnderThePointer)
{
    // DataKubun "2" marks this race "確", and seven registrants show as "  7頭".
    TokuRaceRow grandPrix;
    grandPrix.dataKubun = "2";
    grandPrix.registrants = 7;
    writeTokuRace(cn, grandPrix);
    // The second race has no edition ("000") and a blank grade, so its name shows without an
    // edition and without a grade. Its 0 registrants show as "   頭".
    TokuRaceRow other{"2026", "1205", "09", "10", 0, "1", "04", "01"};
    writeTokuRace(cn, other, {{"Nkai", "000"}, {"GradeCD", " "}, {"Ryakusyo10", "ベテルギウス"}});
    cn.Close();
    start();

    withSpecialRaces([this](frmTokubetu& w) {
        const QTableWidget& g = *w.flexTokubetu;
        EXPECT_EQ(w.windowTitle(), "次週の特別競走");
        EXPECT_TRUE(w.cmdKen->isEnabled());
        ASSERT_EQ(g.rowCount(), 2);
        const struct {
            int row, col;
            const char* text;
        } cells[] = {
            {0, 0, "確"},        {0, 1, "12/27(日)"},  {0, 2, "5中山8"}, {0, 3, "冬凪記念 (L)"},
            {0, 4, "  7頭"},     {0, 5, "芝・2500m"},  {0, 11, "11"},   {1, 0, ""},
            {1, 1, "12/ 5(日)"}, {1, 2, "4阪神1"},     {1, 4, "   頭"}, {1, 3, "ベテルギウス "},
            {1, 7, "2026"},      {1, 8, "1205"},       {1, 9, "09"},    {1, 10, "10"},
        };
        for (const auto& c : cells)
            EXPECT_EQ(cellText(g, c.row, c.col), QString::fromUtf8(c.text)) << c.row << "," << c.col;
        EXPECT_EQ(cellText(g, 0, 6).toStdString(), " ３歳以上オープン  (混合)定量");
        // Columns 7 to 10 keep the race key (Year, MonthDay, JyoCD, RaceNum) hidden, as row 1's
        // values above show.
        for (int c = 7; c <= 10; ++c)
            EXPECT_TRUE(g.isColumnHidden(c));

        // Hover: the row under the pointer, never the fixed column; within a row nothing changes.
        const QColor fixed = cellColor(g, 0, 0);
        // HoverRow counts from 1, so grid row 0 gives 1. Column 0 is the fixed column and keeps
        // its own colour.
        mouseOnGrid(*w.flexTokubetu, QEvent::MouseMove, 0, 3);
        EXPECT_EQ(cellColor(g, 0, 1), QColor(toQRgb(frmTokubetu::kHoverColor)));
        EXPECT_EQ(cellColor(g, 0, 11), QColor(toQRgb(frmTokubetu::kHoverColor)));
        EXPECT_EQ(cellColor(g, 0, 0), fixed);
        EXPECT_EQ(w.HoverRow, 1);
        // If a move inside the same row repainted the row, this green cell would turn back to the
        // hover colour; the next check proves no repaint happens.
        w.flexTokubetu->item(0, 5)->setBackground(Qt::green);   // a recolouring would undo this
        mouseOnGrid(*w.flexTokubetu, QEvent::MouseMove, 0, 6);
        EXPECT_EQ(cellColor(g, 0, 5), QColor(Qt::green));
        // Moving to row 1 whitens row 0 again and lights row 1.
        mouseOnGrid(*w.flexTokubetu, QEvent::MouseMove, 1, 2);
        EXPECT_EQ(cellColor(g, 0, 1), QColor(Qt::white));
        EXPECT_EQ(cellColor(g, 1, 1), QColor(toQRgb(frmTokubetu::kHoverColor)));
        EXPECT_EQ(cellColor(g, 1, 0), fixed);
        EXPECT_EQ(w.HoverRow, 2);
        QApplication::processEvents();
        saveScreenshot(w, "frmTokubetu");
    });
}

TEST_F(TokubetuTest, AnEmptyTableListsNoRaceAndAClickDoesNothing)
{
    // Nothing is written, so the window opens on an empty TOKU_RACE. It lists nothing, disables
    // cmdKen, and stays open after a release on the empty viewport. TokuMode stays false.
    cn.Close();
    start();
    EXPECT_TRUE(withSpecialRaces([](frmTokubetu& w) {
        EXPECT_EQ(w.flexTokubetu->rowCount(), 0);
        EXPECT_FALSE(w.cmdKen->isEnabled());
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(50, 5), QPointF(50, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w.flexTokubetu->viewport(), &e);
        EXPECT_TRUE(w.isVisible());
    }));
    EXPECT_FALSE(TokuMode);
}

TEST_F(TokubetuTest, WithNoDayShownTheWindowOpensOnlyBeforeTheFirstSpecialDownload)
{
    writeTokuRace(cn, TokuRaceRow{});
    cn.Close();
    start();
    // A non-zero TKFromTime setting makes the menu open nothing while no day is shown. An all-zero
    // value lets the window open.
    SaveSetting("JVData", "TKFromTime", "20261220120000");
    EXPECT_FALSE(withSpecialRaces([](frmTokubetu&) {}));

    SaveSetting("JVData", "TKFromTime", "00000000000000");
    int rows = -1;
    EXPECT_TRUE(withSpecialRaces([&](frmTokubetu& w) { rows = w.flexTokubetu->rowCount(); }));
    EXPECT_EQ(rows, 1);
    // Opening the window also selects Data.mdb as the data file that DataCn points at.
    EXPECT_EQ(DBFileName, "Data.mdb");
    EXPECT_EQ(DataCn.Path(), folder.dataPath("Data.mdb"));

    BusyFlag = true;   // a busy main window opens nothing
    EXPECT_FALSE(withSpecialRaces([](frmTokubetu&) {}));
    // The toolbar button is clicked while busy as well. Nothing here would close a modal window it
    // opened, so this test depends on it opening none.
    main->cmdTbToku->click();
    BusyFlag = false;
}

TEST_F(TokubetuTest, TheRacesAndTheirDownloadHandOverToEachOther)
{
    writeTokuRace(cn, TokuRaceRow{});
    cn.Close();
    start();
    // The download window runs against the scripted link installed for this scope.
    ScriptedJVLink link;
    ScriptedJVLinkInPlace inPlace(link);
    // Races, download (a run ends: the races again, read afresh), download closed.
    std::vector<QString> shown;
    QObject scope;   // drops the answer still pending when the test ends
    // Each step posts itself again before clicking, because the click enters the next modal
    // window's nested loop. On the first view of the races it adds a second race to DataCn, so the
    // reopened window showing 2 rows proves it reads the table afresh. Accepting the first
    // download returns to the races; closing the second with cmdEnd ends the chain.
    std::function<void()> next = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* races = qobject_cast<frmTokubetu*>(modal)) {
            shown.push_back("races " + QString::number(races->flexTokubetu->rowCount()));
            if (shown.size() == 1)
                insertValues(DataCn, "TOKU_RACE", {{"Year", "2026"}, {"MonthDay", "1226"}, {"JyoCD", "09"}, {"RaceNum", "11"}});
            QTimer::singleShot(0, &scope, next);
            races->cmdKosin->click();
        } else if (auto* download = qobject_cast<frmTokuDown*>(modal)) {
            shown.push_back("download");
            QTimer::singleShot(0, &scope, next);
            if (shown.size() == 2)
                download->accept();
            else
                download->cmdEnd->click();
        }
    };
    QTimer::singleShot(0, &scope, next);
    main->mnuFileItem_Click(43);
    // The expected order is races with one row, the download, races re-read with two rows, then
    // the download again. After that no modal window is left.
    EXPECT_EQ(shown, (std::vector<QString>{"races 1", "download", "races 2", "download"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A special race without an edition number, blank or "000", shows its name alone.
TEST_F(TokubetuTest, ARaceWithoutAnEditionShowsNone)
{
    TokuRaceRow blank;
    blank.registrants = 2;
    writeRaceWith(cn, blank);
    // Three spaces in Nkai behave like "000": the main window shows "冬凪記念(L)" with no " 第71回 "
    // prefix.
    cn.Execute("UPDATE TOKU_RACE SET Nkai = '   '");
    cn.Close();
    start();
    pick(0);
    EXPECT_EQ(main->txtRnm->text(), "冬凪記念(L)");
}

TEST_F(TokubetuTest, APickShowsTheRaceHeaderAndItsFirstPageInRegistrantMode)
{
    TokuRaceRow r;
    r.registrants = 7;
    writeRaceWith(cn, r);
    cn.Close();
    start();
    frmMain& w = *main;
    pick(0);

    // Picking sets registrant mode, CardKubun "T", and leaves BusyFlag and GridReady false once
    // drawing has finished.
    EXPECT_TRUE(TokuMode);
    EXPECT_EQ(CardKubun, "T");
    EXPECT_FALSE(BusyFlag);
    EXPECT_FALSE(GridReady);
    EXPECT_EQ(w.txtYMD->text(), "2026年12月27日(日)");
    EXPECT_EQ(w.txtKaisai->text(), " 5回中山8日  ");
    EXPECT_EQ(KaisaiJyoName, "中山");
    EXPECT_EQ(w.txtRno->text(), "11R");
    EXPECT_EQ(w.txtRnm->text(), " 第71回 冬凪記念(L)");
    EXPECT_EQ(w.txtRnm3->text().toStdString(), "３歳以上オープン (混合) 定量");
    EXPECT_EQ(w.txtRnm2->text().toStdString(), "芝右2500ｍ  ");
    EXPECT_TRUE(w.txtTokubetu->isVisible());
    // NowRace keeps the raw three-digit TorokuTosu; seven registrants on one page give seven card
    // columns.
    EXPECT_EQ(NowRace.TorokuTosu, "007");
    EXPECT_EQ(cardColumns, 7);
    // TokuKettoNum is indexed by registrant number from 1, so entry 7 is the seventh registrant's
    // horse.
    EXPECT_EQ(TokuKettoNum[7], horse(7));
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(w.cmdKai[i]->isVisible());
    EXPECT_FALSE(w.txtTenko->isVisible());
    for (QPushButton* b : {w.cmdTKNext, w.cmdTKPrev, w.cmdTKPrint})
        EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(w.cmdView->isEnabled());
    // Every command tied to a race card is disabled in registrant mode, while the special-races
    // button stays enabled.
    for (QObject* c : std::initializer_list<QObject*>{w.cmdTbHenko, w.mnuFileItem[41], w.cmdTbOddsGet,
                                                      w.mnuFileItem[45], w.cmdTbPrint1, w.mnuFileItem[31],
                                                      w.mnuFileItem[32], w.mnuOptItem[35], w.cmdTbSho,
                                                      w.mnuOptItem[31], w.cmdTbHarai, w.mnuOptItem[33],
                                                      w.cmdTbQuiz, w.mnuOptItem[21], w.cmdTbUnm, w.mnuOptItem[23]})
        EXPECT_FALSE(frmMain::CommandEnabled(c)) << c->objectName().toStdString();
    EXPECT_TRUE(frmMain::CommandEnabled(w.cmdTbToku));

    // The owners' silks: "・" kept in the text; a horse without silks has none.
    EXPECT_EQ(TokuFuku[1], "青・白襷・袖赤一本輪");
    EXPECT_EQ(TokuFuku[2], "");
    EXPECT_EQ(TokuFuku[3], "赤，白星散，青袖");
    QApplication::processEvents();
    saveScreenshot(w, "frmMain_registrants");
}

// One race per case. Each step is a press of '1' (the pick itself), 'n' (next) or 'p' (previous),
// followed by the expected TokuFrom, TokuTo and the two buttons' enabled states.
struct PagingCase {
    int registrants;
    // Pages after each press, from the first: (press, from, to, next enabled, prev enabled).
    std::vector<std::tuple<char, const char*, const char*, bool, bool>> steps;
    // The expected TokuLastNum after all steps: the highest registrant number shown so far.
    int lastNum;
};

TEST_F(TokubetuTest, RegistrantsArePagedEighteenAtATime)
{
    // Pages hold 18 registrants. For 40 registrants the pages are 001-018, 019-036 and 037-040,
    // and next stays enabled while TokuTo is below the count.
    const PagingCase cases[] = {
        {5, {{'1', "001", "005", false, false}}, 5},
        {18, {{'1', "001", "018", false, false}}, 18},
        {19, {{'1', "001", "018", true, false}, {'n', "019", "019", false, true}, {'p', "001", "018", true, false}}, 19},
        {36, {{'1', "001", "018", true, false}, {'n', "019", "036", false, true}, {'p', "001", "018", true, false}}, 36},
        {40,
         {{'1', "001", "018", true, false},
          {'n', "019", "036", true, true},
          {'p', "001", "018", true, false},
          {'n', "019", "036", true, true},
          {'n', "037", "040", false, true}},
         40},
    };
    int base = 0;
    for (const PagingCase& c : cases) {
        TokuRaceRow r;
        // The race number is the registrant count ("05", "18", "19", "36", "40"), so each case has
        // its own race. The case order is the order in which `pick(k)` expects the races on the
        // grid.
        r.raceNum = QString::number(c.registrants).rightJustified(2, QLatin1Char('0'));
        r.registrants = c.registrants;
        // A step of 100 in `base` gives each race its own horses. Silks follow k, not base, so the
        // emptiness check at the end of a case still holds.
        writeRaceWith(cn, r, base);
        base += 100;
    }
    cn.Close();
    start();
    frmMain& w = *main;
    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
        const PagingCase& c = cases[k];
        SCOPED_TRACE(c.registrants);
        pick(k);
        for (const auto& [press, from, to, next, prev] : c.steps) {
            if (press == 'n')
                w.cmdTKNext->click();
            else if (press == 'p')
                w.cmdTKPrev->click();
            EXPECT_EQ(TokuFrom, from);
            EXPECT_EQ(TokuTo, to);
            EXPECT_EQ(w.cmdTKNext->isEnabled(), next) << press;
            EXPECT_EQ(w.cmdTKPrev->isEnabled(), prev) << press;
            // One card column per registrant on the page: 037 to 040 gives 4.
            EXPECT_EQ(cardColumns, static_cast<int>(Val(to) - Val(from)) + 1);
            EXPECT_FALSE(BusyFlag);
            if (c.registrants == 40 && press == 'p') {
                EXPECT_EQ(TokuLastNum, 36);   // not lowered by going back
            }
        }
        // TokuLastNum is the highest number reached, so going back never lowers it.
        EXPECT_EQ(TokuLastNum, c.lastNum);
        EXPECT_EQ(TokuFuku[c.registrants].isEmpty(), c.registrants % 3 == 2);
    }
}

TEST_F(TokubetuTest, TheFirstPageCountsTheHorsesRegisteredElsewhereOnce)
{
    TokuRaceRow r;
    r.registrants = 25;
    // The race on 12/27 has 25 registrants; its first page shows 1 to 18.
    writeRaceWith(cn, r);
    // Horses 2 and 20 in one other race two days earlier, horse 21 in three others, horse 22
    // in one four days away (outside the window), horse 23 has no registration number.
    TokuRaceRow saturday{"2026", "1225", "09", "10", 0, "1", "05", "07"};
    TokuRaceRow monday{"2026", "1229", "06", "09", 0, "1", "05", "09"};
    TokuRaceRow sunday{"2026", "1227", "09", "11", 0, "1", "05", "08"};
    TokuRaceRow far{"2026", "1231", "06", "11", 0, "1", "05", "10"};
    // These races are 2 days before, 2 days after, the same day and 4 days after the picked race.
    // Only the last lies outside the window of other registrations.
    for (const TokuRaceRow* o : {&saturday, &monday, &sunday, &far})
        writeTokuRace(cn, *o);
    writeRegistrant(cn, saturday, 1, horse(2));
    writeRegistrant(cn, saturday, 2, horse(20));
    writeRegistrant(cn, saturday, 3, horse(21));
    writeRegistrant(cn, monday, 1, horse(21));
    writeRegistrant(cn, sunday, 1, horse(21));
    writeRegistrant(cn, far, 1, horse(22));
    // Horse 23's number becomes ten zeros, and another race also gets a zero-numbered registrant.
    // Zero numbers must not match each other, so registrant 23 keeps label "0".
    cn.Execute("UPDATE TOKU SET KettoNum = '0000000000' WHERE RaceNum = '11' AND JyoCD = '06' AND Num = '023'");
    writeRegistrant(cn, saturday, 4, "0000000000");
    // A long horse name, an exchange flag, a horse mark and a different weight give the page more
    // to draw.
    cn.Execute("UPDATE TOKU SET Koryu = '1', Bamei = 'ロングネームノウマデス' WHERE JyoCD = '06' AND RaceNum = '11' AND Num = '004'");
    cn.Execute("UPDATE TOKU SET UmaKigoCD = '03', Futan = '545' WHERE JyoCD = '06' AND RaceNum = '11' AND Num = '005'");
    cn.Close();
    start();
    frmMain& w = *main;
    pick(0);

    // Of 25 registrants, horses 2, 20 and 21 are registered elsewhere, giving "22頭 ＋ 兼3頭".
    // TokuLabel is "1" for one other registration and "2" for more than one.
    EXPECT_EQ(w.txtTokubetu->text().toStdString(), "登録馬  25頭   （22頭 ＋ 兼3頭）");
    QApplication::processEvents();
    saveScreenshot(w, "frmMain_registrants_page");
    EXPECT_EQ(TokuLabel[1], "0");
    EXPECT_EQ(TokuLabel[2], "1");
    EXPECT_EQ(TokuLabel[20], "1");   // classified after the page
    EXPECT_EQ(TokuLabel[21], "2");
    EXPECT_EQ(TokuLabel[22], "0");
    EXPECT_EQ(TokuLabel[23], "0");
    // Paging away and back and changing direction keep the count line, the first page and its 18
    // columns.
    w.cmdTKNext->click();
    w.cmdTKPrev->click();
    w.mnuOptItemHo2->trigger();
    EXPECT_EQ(w.txtTokubetu->text().toStdString(), "登録馬  25頭   （22頭 ＋ 兼3頭）");
    EXPECT_TRUE(w.cmdTKNext->isVisible());
    EXPECT_EQ(TokuFrom, "001");
    EXPECT_EQ(cardColumns, 18);
}

// A direction chosen while the first page is drawn waits for the drawing: the page is then
// drawn again the other way, with its count line and its registrants' classes kept.
TEST_F(TokubetuTest, ADirectionChosenWhileAPageIsDrawnIsAppliedAfterIt)
{
    TokuRaceRow r;
    r.registrants = 7;
    writeRaceWith(cn, r);
    TokuRaceRow saturday{"2026", "1225", "09", "10", 0, "1", "05", "07"};
    writeTokuRace(cn, saturday);
    writeRegistrant(cn, saturday, 1, horse(2));
    cn.Close();
    start();
    frmMain& w = *main;
    int drawnIn = 0;
    EXPECT_TRUE(withSpecialRaces([&](frmTokubetu& t) {
        // This timer runs while the picked page is being drawn. There the direction change is
        // refused for now: BusyFlag is set and CardDirection is still 1.
        QTimer::singleShot(0, [&] {
            drawnIn = CardDirection;
            w.mnuOptItemHo2->trigger();
            EXPECT_TRUE(BusyFlag);
            EXPECT_EQ(CardDirection, 1);
        });
        mouseOnGrid(*t.flexTokubetu, QEvent::MouseButtonRelease, 0, 3);
    }));
    // The page was first drawn in direction 1. The deferred change then applies direction 2 and
    // saves "2" under Disp/方向.
    EXPECT_EQ(drawnIn, 1);
    EXPECT_EQ(CardDirection, 2);
    EXPECT_EQ(GetSetting("Disp", "方向"), "2");
    EXPECT_FALSE(BusyFlag);
    EXPECT_EQ(w.txtTokubetu->text(), "登録馬  7頭   （6頭 ＋ 兼1頭）");
    EXPECT_EQ(TokuLabel[2], "1");
    EXPECT_EQ(cardColumns, 7);
    for (QPushButton* b : {w.cmdTKNext, w.cmdTKPrev, w.cmdTKPrint})
        EXPECT_TRUE(b->isVisible());
    // The page as a direction change drawn on its own draws it.
    const QImage kept = w.Picture4Box.image().copy();
    w.mnuOptItemHo1->trigger();
    EXPECT_NE(w.Picture4Box.image(), kept);
    w.mnuOptItemHo2->trigger();
    EXPECT_EQ(w.Picture4Box.image(), kept);
    EXPECT_EQ(w.txtTokubetu->text(), "登録馬  7頭   （6頭 ＋ 兼1頭）");
}

TEST_F(TokubetuTest, OtherRegistrationsAcrossNewYearAreFound)
{
    // The picked race is on 2027-01-05. The race on 2026-12-28 lies 8 days before it and the one
    // on 12-27 9 days before, so neither horse counts as registered elsewhere.
    TokuRaceRow kinpai{"2027", "0105", "06", "11", 2, "1", "01", "01"};
    writeRaceWith(cn, kinpai);
    TokuRaceRow lastYear{"2026", "1228", "09", "11", 0, "1", "05", "09"};
    TokuRaceRow tooEarly{"2026", "1227", "06", "11", 0, "1", "05", "08"};
    writeTokuRace(cn, lastYear);
    writeTokuRace(cn, tooEarly);
    writeRegistrant(cn, lastYear, 1, horse(1));
    writeRegistrant(cn, tooEarly, 1, horse(2));
    cn.Close();
    start();
    pick(0);
    // The window runs from three days before the race to three days after it: 0105 gives 20270102
    // to 20270108.
    EXPECT_EQ(TokuDayFrom, "20270102");
    EXPECT_EQ(TokuDayTo, "20270108");
    EXPECT_EQ(TokuLabel[1], "0");   // 2026-12-28 is 8 days before
    EXPECT_EQ(main->txtTokubetu->text(), "登録馬  2頭   （2頭 ＋ 兼0頭）");

    // Three days before 2027-01-02 falls in the previous year: 20261230. Three days after
    // 2026-12-31 gives 20270103.
    const DayWindow window = otherRegistrationWindow("2027", "0102");
    EXPECT_EQ(window.from, "20261230");
    EXPECT_EQ(window.to, "20270105");
    EXPECT_EQ(otherRegistrationWindow("2026", "1231").to, "20270103");
}

TEST_F(TokubetuTest, AHorseRegisteredAcrossTheTurnOfTheYearCountsAsRegisteredElsewhere)
{
    // The 2026-12-31 registration falls within 20261230 to 20270105, so horse 1 is counted with
    // label "1".
    pickRaceWithARegistrationAcrossNewYear();
    EXPECT_EQ(TokuLabel[1], "1");
    EXPECT_EQ(TokuLabel[2], "0");
    EXPECT_EQ(main->txtTokubetu->text(), "登録馬  2頭   （1頭 ＋ 兼1頭）");
}

TEST_F(TokubetuTest, PagesDrawNoMoreColumnsThanTheRegistrantRowsPresent)
{
    TokuRaceRow r;
    r.registrants = 12;
    writeRaceWith(cn, r);
    // TorokuTosu claims 450 registrants while only 12 TOKU rows exist.
    cn.Execute("UPDATE TOKU_RACE SET TorokuTosu = '450'");   // more than the rows and than 300
    cn.Close();
    start();
    frmMain& w = *main;
    pick(0);
    // The page range follows TorokuTosu (001 to 018), but only the 12 rows present become columns;
    // the second page has none.
    EXPECT_EQ(TokuTo, "018");
    EXPECT_EQ(cardColumns, 12);
    EXPECT_TRUE(w.cmdTKNext->isEnabled());
    w.cmdTKNext->click();
    EXPECT_EQ(TokuFrom, "019");
    EXPECT_EQ(cardColumns, 0);
    // 450 is exactly 25 pages of 18, and page 25 is 433 to 450. Thirty more presses go past it,
    // and any press beyond the last page changes nothing, with next disabled.
    for (int k = 0; k < 30; ++k)
        w.cmdTKNext->click();
    EXPECT_EQ(TokuTo, "450");
    EXPECT_LE(TokuLastNum, kTokuMaxNum);
    EXPECT_FALSE(w.cmdTKNext->isEnabled());
    EXPECT_FALSE(BusyFlag);
}

// The ink of the registration number cell (y 34 to 63) of the first column.
std::pair<int, int> numberInk(const PictureBox& canvas, int left, int right)
{
    // Starts with an inverted range so that an empty cell returns low > high. The scan keeps 2
    // pixels clear of each rule of the 34 to 63 cell, so the rules themselves are not counted as
    // ink.
    int low = right;
    int high = left;
    for (int x = left; x <= right; ++x)
        for (int y = 36; y <= 61; ++y)
            if (canvas.Point(x, y) != 0xFFFFFF) {
                low = std::min(low, x);
                high = std::max(high, x);
            }
    return {low, high};
}

TEST_F(TokubetuTest, TheRegistrationNumberIsCentredInItsColumn)
{
    TokuRaceRow r;
    r.registrants = 117;
    writeRaceWith(cn, r);
    cn.Close();
    start();
    // DispToku is called directly here, without a pick, so the data connection and TokuYear it
    // reads are set by hand.
    DataCn.Open(folder.dataPath("Data.mdb"));
    TokuYear = r.year;
    for (int direction : {1, 2}) {
        CardDirection = direction;
        // Numbers of one, two and three digits must all centre. The race has 117 registrants so
        // that number 117 exists.
        for (int num : {7, 17, 117}) {
            PictureBox canvas(twipsToPixels(15100), twipsToPixels(8400));
            canvas.setFontName("ＭＳ ゴシック");
            // The mark, cap and small cap pictures that DispToku draws from; only the marks
            // picture is loaded with an image.
            PictureBox marks(kUKigoWidth, kUKigoHeight), caps(kBosiWidth, kBosiHeight), cap(25, 15);
            marks.PaintPicture(picUKigoImage(), 0, 0, kUKigoWidth, kUKigoHeight);
            CardPictures pictures{canvas, marks, caps, cap};
            // From equals to, so exactly one column is drawn. In direction 1 it lies at x 940 to
            // 995, in direction 2 at x 5 to 60.
            DispToku(pictures, r.year, r.monthDay, r.jyoCD, r.raceNum, three(num), three(num));
            ASSERT_EQ(cardColumns, 1);
            const ColumnSpan span{direction == 1 ? 940 : 5, direction == 1 ? 995 : 60};
            const auto [low, high] = numberInk(canvas, span.left + 2, span.right - 2);
            const double centre = (low + high) / 2.0;
            // The ink's centre must lie within 3 pixels of the column's centre, which is 967.5 in
            // direction 1.
            EXPECT_NEAR(centre, (span.left + span.right) / 2.0, 3.0) << num << " direction " << direction;
            EXPECT_EQ(canvas.Point(span.left, 300), 0x000000u);   // the frame's left edge
            EXPECT_EQ(canvas.Point(span.right, 300), 0x000000u);
        }
    }
}

// Sixteen characters of a silks text (the most the column shows), 192 pixels from y 367,
// end above the column's bottom rule at 547: condensed down the column, nothing of them
// below the frame; a short text keeps its place.
TEST_F(TokubetuTest, ALongSilksTextEndsAboveTheBottomOfItsColumn)
{
    TokuRaceRow r;
    r.registrants = 3;
    writeRaceWith(cn, r);
    // Gives horse 1's owner an eighteen-character silks text, longer than the column shows.
    cn.Execute("UPDATE BANUSI SET Fukusyoku = ? WHERE BanusiCode = ?",
               {QStringLiteral("黄黒縦縞袖黒一本輪黒縦縞帽赤白一文字"), horse(1).right(6)});
    cn.Close();
    start();
    frmMain& w = *main;
    pick(0);
    QApplication::processEvents();
    saveScreenshot(w, "frmMain_registrants_long_silks");
    const PictureBox& canvas = w.Picture4Box;
    // The lowest ink of column n's silks text (direction 1), left of its owner's row.
    const auto lowestInk = [&](int n, int y0, int y1) {
        // Column n's silks text starts at x 945 - 55 (n - 1): 945 for column 1 and 835 for column
        // 3. Ten pixels from there are scanned.
        const int x0 = 945 - 55 * (n - 1);
        int lowest = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x0 + 10; ++x)
                if (qGray(QRgb(canvas.Point(x, y))) < 128)
                    lowest = y;
        return lowest;
    };
    // Ink lower than y 530 shows the long text was stretched down to just above the rule at 547,
    // with none of it below.
    EXPECT_GT(lowestInk(1, 367, 547), 530);
    EXPECT_EQ(lowestInk(1, 549, canvas.image().height()), -1);   // below the rule
    // "赤，白星散，青袖": eight lines, two commas raised 5 pixels each, as before.
    EXPECT_LT(lowestInk(3, 367, 547), 367 + 8 * 12 - 10);
    EXPECT_GT(lowestInk(3, 367, 547), 367 + 7 * 12 - 10);
}

TEST_F(TokubetuTest, ThePageReplacesTheRaceCardsSilksAndKeepsTheOwnersTexts)
{
    TokuRaceRow r;
    r.registrants = 3;
    writeRaceWith(cn, r);
    // Registrant 2 is an exchange entry, and horse 3 is marked deleted in the horse masters.
    cn.Execute("UPDATE TOKU SET Koryu = '1' WHERE Num = '002'");
    cn.Execute("UPDATE UMA SET DelKubun = '1' WHERE KettoNum = ?", {horse(3)});
    cn.Close();
    start();
    // Race-card silks left in UmaFuku must be cleared by the pick.
    UmaFuku[1] = "赤";
    pick(0);
    for (int i = 1; i <= 18; ++i)
        EXPECT_TRUE(UmaFuku[i].isEmpty());
    EXPECT_EQ(TokuFuku[1], "青・白襷・袖赤一本輪");
    EXPECT_EQ(TokuFuku[3], "");   // a deleted horse has no owner silks
}

// The list of horses entered in several special races.
class SeveralRacesTest : public TokubetuTest {
protected:
    void SetUp() override
    {
        TokubetuTest::SetUp();
        // Venues in the order 05, 08, 05, 09, 10.
        const TokuRaceRow races[] = {
            {"2026", "1226", "05", "11", 3, "2", "05", "07"}, {"2026", "1226", "08", "11", 2, "1", "05", "07"},
            {"2026", "1227", "05", "10", 2, "1", "05", "08"}, {"2026", "1227", "09", "11", 1, "1", "05", "08"},
            {"2026", "1227", "10", "11", 1, "1", "05", "08"},
        };
        for (const TokuRaceRow& race : races)
            writeTokuRace(cn, race, {{"Ryakusyo10", "特別" + race.jyoCD + race.raceNum}, {"GradeCD", "C"}});
        // Horse 1 in both races at 05, horse 2 at 05 and at 08, horse 3 only at 09, horse 4
        // (a name of nine characters) at 08 and 10, two horses without a number at 05.
        const auto entered = [&](const TokuRaceRow& race, int num, int n) {
            writeRegistrant(cn, race, num, horse(n), {{"Bamei", horseName(n)}});
        };
        entered(races[0], 1, 1);
        entered(races[2], 1, 1);
        entered(races[0], 2, 2);
        entered(races[1], 1, 2);
        entered(races[3], 1, 3);
        entered(races[1], 2, 4);
        entered(races[4], 1, 4);
        // Registrants without a number at venue 05 must not be taken for one horse entered twice.
        writeRegistrant(cn, races[0], 3, "0000000000");
        writeRegistrant(cn, races[2], 2, "0000000000");
        cn.Close();
        start();
    }

    static QString horseName(int n)
    {
        // Index 0 is never used; horse n's name is at index n.
        const char* const names[] = {"", "ハヤテノカゼ", "フタツボシ", "ヒトリタビ", "ヨツバノクローバー"};
        return QString::fromUtf8(names[n]);
    }

    // Runs the list window from the special races window.
    void withList(const std::function<void(frmKen&)>& act)
    {
        // A second nested modal: the timer is posted before cmdKen opens the list window, so `act`
        // runs inside it and the list is closed afterwards.
        withSpecialRaces([&](frmTokubetu& t) {
            QTimer::singleShot(0, [&] {
                if (auto* ken = qobject_cast<frmKen*>(QApplication::activeModalWidget())) {
                    act(*ken);
                    ken->cmdEnd->click();
                }
            });
            t.cmdKen->click();
        });
    }
};

QStringList column(const QTableWidget& grid, int col)
{
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        texts << cellText(grid, r, col);
    return texts;
}

TEST_F(SeveralRacesTest, VenueButtonsListTheRegistrationsOfHorsesInSeveralRaces)
{
    bool shown = false;
    withList([&](frmKen& k) {
        shown = true;
        EXPECT_EQ(k.windowTitle(), "兼登録馬の表示");
        EXPECT_EQ(k.cmdKai[1]->text(), "東京");
        EXPECT_EQ(k.cmdKai[2]->text(), "京都");
        EXPECT_EQ(k.cmdKai[3]->text(), "阪神");
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(k.cmdKai[i]->isHidden());
        EXPECT_EQ(k.flexKen->rowCount(), 0);

        EXPECT_FALSE(k.cmdPrint->isEnabled());

        // Venue 05 lists horse 1 in races 11 and 10, and horse 2 in race 11.
        k.cmdKai[1]->click();
        const QTableWidget& g = *k.flexKen;
        // Horse 1 twice, horse 2 once, in KettoNum order, each row with its horse; the race
        // columns filled.
        EXPECT_EQ(column(g, 1), (QStringList{horseName(1), horseName(1), horseName(2)}));
        EXPECT_EQ(column(g, 11), (QStringList{"11", "10", "11"}));
        EXPECT_EQ(column(g, 4).join("|").toStdString(), "特別0511 (GⅢ)|特別0510 (GⅢ)|特別0511 (GⅢ)");
        EXPECT_EQ(column(g, 0), (QStringList{"確", "", "確"}));
        EXPECT_EQ(column(g, 5), (QStringList{"  3頭", "  2頭", "  3頭"}));
        EXPECT_EQ(column(g, 2), (QStringList{"12/26(日)", "12/27(日)", "12/26(日)"}));
        EXPECT_EQ(cellText(g, 0, 6), "芝・2500m");
        EXPECT_TRUE(cellText(g, 0, 7).startsWith(" ３歳以上"));
        EXPECT_TRUE(k.cmdPrint->isEnabled());
        QApplication::processEvents();
        saveScreenshot(k, "frmKen");

        // Horse 2 is listed under each of its venues.
        k.cmdKai[2]->click();
        // Venue 08 lists horses 2 and 4, both from its own race 11. Horse 2's registration at 05
        // is not on this list.
        EXPECT_EQ(column(g, 10), (QStringList{"08", "08"}));
        EXPECT_EQ(column(g, 1), (QStringList{horseName(2), horseName(4)}));
        // Every shown text fits its column.
        const QFontMetrics metrics(g.font());
        // Every text in columns 1 to 7, including horse 4's nine-character name, must fit its
        // column width.
        for (int r = 0; r < g.rowCount(); ++r)
            for (int c = 1; c <= 7; ++c)
                EXPECT_LE(metrics.horizontalAdvance(cellText(g, r, c)), g.columnWidth(c)) << r << " " << c;
        QApplication::processEvents();
        saveScreenshot(k, "frmKen_kyoto");
        // Horse 3 has only one registration, so venue 09 lists nothing and printing is disabled.
        k.cmdKai[3]->click();   // horse 3 is registered once only
        EXPECT_EQ(g.rowCount(), 0);
        EXPECT_FALSE(k.cmdPrint->isEnabled());
        // Clicking the same venue twice still gives three rows, so the list is refilled, not
        // appended.
        k.cmdKai[1]->click();
        k.cmdKai[1]->click();
        EXPECT_EQ(g.rowCount(), 3);
    });
    EXPECT_TRUE(shown);
    // TOKU_KEN keeps every registration of the horses entered more than once: two each for horses
    // 1, 2 and 4. Horse 3 and the unnumbered rows are left out.
    Recordset kept(DataCn, "SELECT COUNT(*) AS n FROM TOKU_KEN");
    EXPECT_EQ(kept.Text("n").toStdString(), "6");   // every registration of horses 1, 2 and 4
}

// 印刷 prints the list shown, venue by venue, on the current printer.
TEST_F(SeveralRacesTest, PrintWritesTheListShown)
{
    // Printed documents go to this PDF; the guard restores normal printing when the test ends.
    const QString pdf = folder.path() + "/several.pdf";
    sendDocumentsToPdf(pdf);
    const auto guard = qScopeGuard([] { sendDocumentsToPdf({}); });
    struct Case {
        int venue;
        const char* title;
        QStringList horses;   // top to bottom
        const char* race;
    };
    const Case cases[] = {
        {1, "兼登録馬の一覧　東京", {horseName(1), horseName(1), horseName(2)}, "特別0510"},
        {2, "兼登録馬の一覧　京都", {horseName(2), horseName(4)}, "特別0811"},
    };
    bool shown = false;
    withList([&](frmKen& k) {
        shown = true;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.title);
            // Removed before each print, so a file left by the previous case is never read.
            QFile::remove(pdf);
            k.cmdKai[c.venue]->click();
            k.cmdPrint->click();
            EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
            const PdfText text = pdfText(pdf);
            ASSERT_EQ(text.pages.size(), 1);
            EXPECT_NEAR(text.pages[0].width(), 842, 1);   // A4 landscape
            QString title;   // the top line, its words joined
            // The title is the words on the first word's line, joined. The expected title drops
            // its full-width space to match.
            for (const PdfWord& w : text.words)
                if (std::abs(w.yMin - text.words.value(0).yMin) < 1)
                    title += w.text;
            EXPECT_EQ(title, QString::fromUtf8(c.title).remove("　"));
            QList<PdfWord> names;
            for (const PdfWord& w : text.words)
                if (c.horses.contains(w.text))
                    names << w;
            // Sorting the found names by height gives their top-to-bottom printed order.
            std::stable_sort(names.begin(), names.end(),
                             [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
            QStringList printed;
            for (const PdfWord& w : names)
                printed << w.text;
            EXPECT_EQ(printed, c.horses);
            EXPECT_FALSE(text.word(QString::fromUtf8(c.race)).text.isEmpty());
            EXPECT_FALSE(text.word("馬名").text.isEmpty());
            keepPdf(pdf, "printer", QString("several-races-%1").arg(c.venue));
        }
    });
    EXPECT_TRUE(shown);
}

TEST_F(TokubetuTest, WithoutSpecialRacesTheListHasNoVenue)
{
    cn.Close();
    start();
    // Built directly without showing; with no special races no venue button is shown and printing
    // is disabled.
    frmKen k;
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(k.cmdKai[i]->isHidden());
    EXPECT_FALSE(k.cmdPrint->isEnabled());
}

// The print of the registrant list shown: every registrant, 18 a page, into a PDF drawn at
// 360 dots an inch (a device pixel is a layout unit, 0.2 point).
class TokuPrintTest : public TokubetuTest {
protected:
    TokuPrintTest()
    {
        // At 360 dots an inch one device pixel is 72/360 = 0.2 point, the layout unit of the
        // expected positions.
        sendDocumentsToPdf(pdf());
        setTestResolution(360);
    }
    ~TokuPrintTest() override
    {
        // Restores normal printing and resolution, hides any progress box and clears PrnCancel, so
        // later tests start unaffected.
        sendDocumentsToPdf({});
        setTestResolution(kPrinterDpi);
        frmPrnMSG::HideBox();
        PrnCancel = false;
    }

    QString pdf() const { return folder.path() + "/registrants.pdf"; }

    // Layout units to PDF points: 3660 units give 732 points plus the page margin.
    static double pointsOf(double layout) { return kPdfMarginPoints + layout / 5; }

    // Keeps the PDF and its pages as pictures among the test outputs.
    void keep(const QString& name, int pages)
    {
        const QString kept = keepPdf(pdf(), "printer", name);
        // Saves the PDF's pages as 150-dpi pictures next to the kept PDF, the name without its
        // ".pdf".
        keepPdfPages(pdf(), kept.chopped(4), 150, pages);
    }
};

TEST_F(TokuPrintTest, FortyRegistrantsPrintOnPagesOfEighteenWithTheirOtherRegistrations)
{
    TokuRaceRow r;
    r.registrants = 40;
    writeRaceWith(cn, r);
    // Horse 2 in three other races of the window, horse 3 and horse 20 in one.
    TokuRaceRow saturday{"2026", "1225", "09", "10", 0, "1", "05", "07"};
    TokuRaceRow monday{"2026", "1229", "06", "09", 0, "1", "05", "09"};
    TokuRaceRow sunday{"2026", "1227", "09", "11", 0, "1", "05", "08"};
    for (const TokuRaceRow* o : {&saturday, &monday, &sunday})
        writeTokuRace(cn, *o);
    writeRegistrant(cn, saturday, 1, horse(2));
    writeRegistrant(cn, monday, 1, horse(2));
    writeRegistrant(cn, sunday, 1, horse(2));
    writeRegistrant(cn, saturday, 2, horse(3));
    writeRegistrant(cn, saturday, 3, horse(20));
    cn.Close();
    start();
    frmMain& w = *main;
    pick(0);
    ASSERT_TRUE(w.cmdTKPrint->isVisible());
    ASSERT_TRUE(w.cmdTKPrint->isEnabled());
    // Only the first page has been viewed, yet the print covers all 40 registrants.
    ASSERT_EQ(TokuLastNum, 18);

    w.cmdTKPrint->click();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_FALSE(BusyFlag);
    EXPECT_FALSE(PrintNow);
    EXPECT_TRUE(PrintDone);
    EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);
    EXPECT_EQ(TokuLastNum, 18);
    // Printing gathers the silks of registrants on pages never shown.
    EXPECT_EQ(TokuFuku[39], "赤，白星散，青袖");   // gathered for the print
    EXPECT_EQ(TokuFuku[40], "青・白襷・袖赤一本輪");

    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 3);
    EXPECT_NEAR(text.pages[0].width(), 842, 1);   // A4 landscape
    EXPECT_NEAR(text.pages[0].height(), 595, 1);
    EXPECT_EQ(pdfTitle(pdf()), "Morlinの印刷");
    keep("registrant-list", 3);
    const struct {
        int page;
        const char* pageNumber;
        int first, last;
    } pages[] = {{1, "１／３", 1, 18}, {2, "２／３", 19, 36}, {3, "３／３", 37, 40}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        EXPECT_EQ(wordOn(text, p.page, QString::fromUtf8(p.pageNumber)).page, p.page);
        // The numbers are the registrants' own, column by column from the right at y 495.
        for (int num = p.first; num <= p.last; ++num) {
            const int n = num - p.first + 1;
            const PdfWord number = wordOn(text, p.page, QString::number(num));
            ASSERT_EQ(number.page, p.page) << num;
            // Column n from the right starts at 3660 - 205 (n - 1) units, 25 less for two-digit
            // numbers. Registrant 20 on page 2 is column 2, at 3430.
            EXPECT_NEAR(number.xMin, pointsOf(3660 - 205 * (n - 1) - (num >= 10 ? 25 : 0)), 1) << num;
            EXPECT_NEAR(number.yMin, pointsOf(495) - 0.4, 1.5) << num;
        }
        // The next page's first number must not appear on this page.
        EXPECT_EQ(wordOn(text, p.page, QString::number(p.last + 1)).page, 0);
    }

    // Registrant 2: three lines at y 378, 411 and 444, the third ending in "*"; registrant
    // 3 one line; registrant 20 on page 2 its own.
    const struct {
        int page;
        const char* line;
        int slot;
        double y;
    } lines[] = {
        {1, "中9.9R", 2, 378}, {1, "阪7.10R", 2, 411}, {1, "阪8.11R*", 2, 444}, {1, "阪7.10R", 3, 378},
        {2, "阪7.10R", 2, 378},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        bool found = false;
        for (const PdfWord& word : text.wordsOn(l.page))
            found = found
                    || (word.text == QString::fromUtf8(l.line)
                        && std::abs(word.xMin - pointsOf(3660 - 205 * (l.slot - 1) - 50)) < 1
                        && std::abs(word.yMin - pointsOf(l.y)) < 1.5);
        EXPECT_TRUE(found);
    }
}

TEST_F(TokuPrintTest, AnotherRegistrationAcrossNewYearIsListed)
{
    // The 2026-12-31 registration of horse 1 is printed as another registration on the single
    // page.
    pickRaceWithARegistrationAcrossNewYear();
    main->cmdTKPrint->click();
    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_EQ(wordOn(text, 1, "阪9.11R").page, 1);
    EXPECT_EQ(wordOn(text, 1, "１／１").page, 1);
}

// A cancel before the first page leaves no document; a printer that cannot take the
// document says so and leaves the window free.
TEST_F(TokuPrintTest, ACancelBeforeTheFirstPageOrAFailingPrinterPrintsNothing)
{
    TokuRaceRow r;
    r.registrants = 3;
    writeRaceWith(cn, r);
    cn.Close();
    start();
    pick(0);

    // Presses cancel on the progress box as soon as it shows, before any page is printed, so no
    // PDF is written.
    QTimer::singleShot(0, [] {
        if (frmPrnMSG* box = frmPrnMSG::Loaded())
            box->cmdCan->click();
    });
    main->cmdTKPrint->click();
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_FALSE(BusyFlag);

    // A target in a folder that does not exist makes the document fail: an error prompt, no file,
    // and no busy state, progress box or wait cursor left behind.
    sendDocumentsToPdf(folder.path() + "/missing/registrants.pdf");
    main->cmdTKPrint->click();
    EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
    EXPECT_FALSE(QFile::exists(folder.path() + "/missing/registrants.pdf"));
    EXPECT_FALSE(BusyFlag);
    EXPECT_FALSE(PrintNow);
    EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A page that fails half-way: the document begun is discarded.
    sendDocumentsToPdf(pdf());
    // Replaces the page drawer with one that prints a page, starts another and then throws a
    // database error. The document already begun must be discarded.
    main->printPages.NewPrintSub1 = [](PrinterDC& hDC) {
        hDC.TextOut(100, 100, QStringLiteral("途中"));
        hDC.EndPage();
        hDC.StartPage();
        throw DbError(DbError::Kind::Other, "SELECT * FROM TOKU", "disk I/O error");
    };
    main->cmdTKPrint->click();
    EXPECT_EQ(headlines(boxes.prompts()), (QStringList{"プリンターエラーが発生しました！", "プリンターエラーが発生しました！"}));
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_FALSE(BusyFlag);
    EXPECT_FALSE(PrintNow);
}

// A direction chosen while the list prints is kept for the print and applied to the
// registrant page once the print has ended.
TEST_F(TokuPrintTest, ADirectionChosenWhileTheListPrintsIsAppliedAfterIt)
{
    TokuRaceRow r;
    r.registrants = 3;
    writeRaceWith(cn, r);
    cn.Close();
    start();
    pick(0);
    ASSERT_EQ(CardDirection, 1);
    const QImage before = main->Picture4Box.image().copy();
    int printedIn = 0;
    // The direction is changed from inside the print. The print still runs in direction 1, and the
    // registrant page is redrawn in direction 2 afterwards.
    main->printPages.NewPrintSub1 = [&](PrinterDC& hDC) {
        main->mnuOptItemHo2->trigger();
        printedIn = CardDirection;
        hDC.TextOut(100, 100, QStringLiteral("一覧"));
        hDC.EndPage();
    };
    main->cmdTKPrint->click();
    EXPECT_EQ(printedIn, 1);
    EXPECT_EQ(CardDirection, 2);
    EXPECT_NE(main->Picture4Box.image(), before);
    EXPECT_FALSE(BusyFlag);
}

// Registrants of exchange races carry their mark in a box, no sex and no trainer; one
// without a horse of the masters prints no coat, no owner and no age.
TEST_F(TokuPrintTest, ExchangeRegistrantsAndOnesWithoutHorse)
{
    TokuRaceRow r;
    r.registrants = 4;
    writeTokuRace(cn, r);
    // Koryu "1" is expected to print "地" and Koryu "2" "外" in the registrant's column.
    writeRegistrant(cn, r, 1, horse(1), {{"Koryu", "1"}});
    writeRegistrant(cn, r, 2, horse(2), {{"Koryu", "2"}});
    // Registrant 3 has no horse in the masters, so it prints no coat colour, owner or age.
    writeRegistrant(cn, r, 3, "0000000000");
    writeRegistrant(cn, r, 4, horse(4));
    for (int k : {1, 2, 4})
        writeHorse(cn, horse(k), "赤，白星散，青袖");
    cn.Close();
    start();
    pick(0);
    main->cmdTKPrint->click();
    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 1);
    keep("registrant-exchange", 1);
    // The column band of registrant n, from the right, and words in it between two y.
    auto inColumn = [&](const QString& word, int n, double y1, double y2) {
        // A word belongs to column n when it starts between 3575 and 3780 units shifted 205 per
        // column, and between the two heights.
        for (const PdfWord& w : text.wordsOn(1))
            if (w.text == word && w.xMin >= pointsOf(3575 - 205 * (n - 1)) - 1 && w.xMin < pointsOf(3780 - 205 * (n - 1))
                && w.yMin >= pointsOf(y1) && w.yMin < pointsOf(y2))
                return true;
        return false;
    };
    EXPECT_TRUE(inColumn("地", 1, 870, 900));
    EXPECT_TRUE(inColumn("外", 2, 870, 900));
    for (int n : {1, 2}) {
        // Exchange registrants print an owner row where others print the trainer row.
        EXPECT_FALSE(inColumn("美", n, 1800, 2500)) << n;   // no trainer row: 美浦・田村
        EXPECT_TRUE(inColumn("（", n, 1800, 2500)) << n;    // the owner row instead
        EXPECT_TRUE(inColumn("4", n, 1660, 1700)) << n;     // 2026 - 2022, no sex
        EXPECT_FALSE(inColumn("牡4", n, 1660, 1700)) << n;
    }
    // A regular registrant shows sex with age and its coat colour.
    EXPECT_TRUE(inColumn("牡4", 4, 1660, 1700));
    EXPECT_TRUE(inColumn("鹿毛", 4, 1660, 1700));
    EXPECT_TRUE(inColumn("牡", 3, 1660, 1700));   // age "  "
    EXPECT_FALSE(inColumn("鹿毛", 3, 1660, 1700));
    EXPECT_FALSE(inColumn("（", 3, 1800, 2500));
    EXPECT_TRUE(inColumn("美", 3, 1800, 2500));
}

} // namespace
