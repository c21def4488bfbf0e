/*
 * Tests the main window's commands by driving its click handlers and menu actions and then
 * checking the process-wide globals, widgets, message boxes and opened addresses they leave
 * behind. The fixture writes a data database with races 11 and 10, stores the last day, starts the
 * window and records every pause the program asks for. A scripted link feeds the odds fetch with
 * win/place odds and body-weight records made by the two builders below. Message boxes are
 * answered and recorded by a script, and an address catcher stands in for the desktop, so that no
 * test opens a real dialog or browser.
 */
#include "MainWindowFixture.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "import/DownloadState.h"
#include "mainwin/frmKaisai.h"
#include "odds/OddsWork.h"
#include "platform/db/Connection.h"
#include "mainwin/PdfNotice.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/frmSplash.h"
#include "support/CardWeek.h"
#include "support/FreshHome.h"
#include "support/QStringPrint.h"
#include "support/RecordBuilder.h"
#include "support/ScriptedJVLink.h"
#include "support/TableRows.h"

#include <QMenu>
#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <functional>

namespace {

// The three literals join into one 16-character key, which both record builders write at offset 12
// so that every record names the race that showRace() selects.
const QString kRaceKey = "2027010506" "0102" "11";   // Year MonthDay JyoCD Kaiji Nichiji RaceNum

// A win/place odds record of race 11: runner numbers with their win odds, in record order.
QByteArray winOdds(const std::vector<std::pair<int, QString>>& runners, const QString& happyo = "01051432",
                   const QString& dataKubun = "1")
{
    // The builder gets the record length and the fields at fixed offsets; happyo goes into the 8
    // characters at offset 28, and dataKubun goes into the head.
    RecordBuilder r(962);
    r.head("O1", dataKubun, "20270105").raceKey(12, kRaceKey).set(28, 8, happyo).set(40, 1, "7");
    // Runners are written in the caller's order, 8 bytes each from offset 44, so the list {4, 1}
    // puts runner 4 at 44 and runner 1 at 52; the fetch must therefore match odds by runner
    // number, not by position.
    int pos = 44;
    for (const auto& [umaban, odds] : runners) {
        r.set(pos, 2, cardweek::twoDigits(umaban)).set(pos + 2, 4, odds).set(pos + 6, 2, "01");
        pos += 8;
    }
    return r.bytes();
}

// A body-weight record of race 11: (weight, sign, change) of runners 1, 2, ...
QByteArray bodyWeights(const std::vector<std::tuple<QString, QString, QString>>& runners)
{
    // Runner numbers are given in list order from 1, so an entry cannot be skipped; a runner that
    // has no record can only be left off the end.
    RecordBuilder r(847);
    r.head("WH", "1", "20270105").raceKey(12, kRaceKey).set(28, 8, "01051400");
    // Each runner takes 45 bytes from offset 36: its number, then the weight 38 bytes in, the sign
    // after it and the change 3 bytes long, so the first weight sits at 74, its sign at 77 and its
    // change at 78 to 80.
    int pos = 36;
    int umaban = 1;
    for (const auto& [weight, sign, change] : runners) {
        r.set(pos, 2, cardweek::twoDigits(umaban++)).set(pos + 38, 3, weight).set(pos + 41, 1, sign).set(pos + 42, 3, change);
        pos += 45;
    }
    return r.bytes();
}

// Catches what the program opens through the desktop.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // The schemes include ones the program must refuse, so a test can tell that a refused address
    // never reached the desktop at all; the handler is called through its slot name "open", which
    // must stay a slot.
    OpenedUrls()
    {
        for (const char* scheme : {"https", "http", "file", "mailto", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Unsets the handlers so that none of them outlives this object and points to a destroyed
    // receiver.
    ~OpenedUrls() override
    {
        for (const char* scheme : {"https", "http", "file", "mailto", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Every address handed to the desktop, in the order it was handed over.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

class CommandsTest : public MainWindowTest {
protected:
    // The races are written and the connection closed before start(), so that the window opens the
    // data file itself.
    void SetUp() override
    {
        Connection cn;
        cn.Open(folder.makeDataDb());
        cardweek::writeRace(cn, 18, "11");
        cardweek::writeRace(cn, 8, "10");
        cn.Close();
        writeIndex({sundayRow()});
        // The last day matches the day inside kRaceKey, so the window opens on the meeting that
        // holds race 11.
        SaveSetting("File", "LastYMD", "20270105");
        start();
        // Installed after start(), so sleeps holds only the pauses of the test body; the handler
        // records the length and does not wait.
        setSleepHandler([this](int ms) { sleeps.push_back(ms); });
        // Both are process-wide globals that tests change; they are reset here and again in
        // TearDown so that no test inherits another test's mode or direction.
        TokuMode = false;
        CardDirection = 1;
    }
    void TearDown() override
    {
        // Clears the handler before the fixture goes away, because the lambda captures this.
        setSleepHandler({});
        CardDirection = 1;
        TokuMode = false;
    }

    void showRace()
    {
        // The first meeting button and the second race button bring up race 11; the assertion
        // fails the helper early, but because the helper returns void the calling test goes on.
        main->cmdKai[1]->click();
        main->cmdRaceNum[2]->click();
        ASSERT_EQ(main->txtRno->text(), "11R");
    }

    // inPlace is declared after link, so it is built from an already constructed link and
    // destroyed before it.
    ScriptedJVLink link;
    ScriptedJVLinkInPlace inPlace{link};
    MsgBoxScript boxes;
    std::vector<int> sleeps;
};

TEST_F(CommandsTest, WhileBusyNoCommandDoesAnything)
{
    showRace();
    frmMain& w = *main;
    OpenedUrls opened;
    // Each command is one a user could start while a job runs: menu entries by index, and one
    // toolbar button.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"special races", [&] { w.mnuFileItem_Click(43); }},   {"toolbar 特", [&] { w.cmdTbToku->click(); }},
        {"odds fetch", [&] { w.mnuFileItem_Click(45); }},      {"compaction", [&] { w.mnuOptItem_Click(41); }},
        {"help", [&] { w.mnuHelpItem_Click(0); }},             {"web page", [&] { w.mnuHelpItem_Click(13); }},
    };
    for (const auto& [name, run] : commands) {
        bool modal = false;
        // The timer is queued before the command runs, so if the command enters a modal loop the
        // timer fires inside it, notes the window and closes it instead of hanging the test.
        QTimer::singleShot(0, [&] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                modal = true;
                window->close();
            }
        });
        // BusyFlag is raised only around the command, so the guard is the one thing under test and
        // later iterations start idle.
        BusyFlag = true;
        run();
        // When no modal window opened, this lets the pending timer fire here rather than in the
        // next iteration, where it would see that command's window.
        QApplication::processEvents();
        BusyFlag = false;
        EXPECT_FALSE(modal) << name;
    }
    // No command may have raised a box, opened an address or asked the link for real-time data,
    // and the race shown must be unchanged.
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join("|").toStdString();
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_EQ(link.count(JVRealTimeOpenId), 0);
    EXPECT_EQ(w.txtRno->text(), "11R");
}

TEST_F(CommandsTest, TheOddsFetchRefusesAnEntriesCardASavedWeekAndFinalOdds)
{
    showRace();
    frmMain& w = *main;
    // The command is enabled beforehand, so each refusal below comes from its checks and not from
    // a disabled button.
    EXPECT_TRUE(frmMain::CommandEnabled(w.cmdTbOddsGet));
    EXPECT_TRUE(w.cmdTbOddsGet->isEnabled());
    const struct {
        std::function<void()> setUp;
        const char* prompt;
    } cases[] = {
        {[] { CardKubun = "1"; }, "オッズデータはありません"},
        {[] { KaisaiDataKubun = "9"; }, "保存データはオッズ取得出来ません"},
        {[] {
             // A stored odds head row for race 11 at course 06 with data kubun 5, which the fetch
             // must take as final odds already held.
             insertValues(DataCn, "ODDS_TANPUKUWAKU_HEAD", {{"Year", "2027"}, {"MonthDay", "0105"}, {"JyoCD", "06"},
                                                            {"RaceNum", "11"}, {"DataKubun", "5"}});
         },
         "確定オッズ取得済みです。"},
    };
    for (const auto& c : cases) {
        // The globals are saved before each case and restored after the click, so every case
        // starts from the fixture's state and changes just one thing.
        const QString kubun = CardKubun;
        const QString dataKubun = KaisaiDataKubun;
        c.setUp();
        w.cmdTbOddsGet->click();
        CardKubun = kubun;
        KaisaiDataKubun = dataKubun;
        ASSERT_FALSE(boxes.prompts().isEmpty());
        EXPECT_EQ(boxes.prompts().back(), QString::fromUtf8(c.prompt));
        EXPECT_EQ(boxes.flags().back(), vbOKOnly);
    }
    // One box per case and no others, with no real-time open and no wait box left, shows that each
    // refusal comes before any fetching.
    EXPECT_EQ(boxes.prompts().size(), 3);
    EXPECT_EQ(link.count(JVRealTimeOpenId), 0);
    EXPECT_FALSE(frmSplash::Loaded());
}

TEST_F(CommandsTest, TheOddsFetchTakesEachRunnersOddsByItsNumberAndTheBodyWeights)
{
    showRace();
    frmMain& w = *main;
    // Emptying the stored odds means every value checked below can only come from the scripted
    // records.
    DataCn.Execute("DELETE FROM ODDS_TANPUKU");
    // Runner 3 has no row; runner 2 is scratched; the rows come out of number order.
    link.realTimeOpen(0).record(winOdds({{4, "0123"}, {1, "0035"}, {2, "****"}, {18, "1999"}})).read(0);
    link.realTimeOpen(0).record(bodyWeights({{"486", "+", "004"}, {"470", " ", "000"}, {"502", " ", "999"}})).read(0);
    w.mnuFileItem_Click(45);

    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join("|").toStdString();
    EXPECT_EQ(sleeps, std::vector<int>{1000});   // the odds window's own pause as it opens
    EXPECT_TRUE(OddsOpen);
    EXPECT_FALSE(frmSplash::Loaded());
    const struct {
        int slot;
        const char* tanOdds;
        const char* oddsStr;
    } odds[] = {{1, "0035", "  3.5"}, {2, "****", "0"}, {3, "", ""}, {4, "0123", " 12.3"}, {18, "1999", "199.9"}};
    for (const auto& o : odds) {
        EXPECT_EQ(UmaTanOdds[o.slot], QString::fromUtf8(o.tanOdds)) << o.slot;
        EXPECT_EQ(UmaOddsStr[o.slot], QString::fromUtf8(o.oddsStr)) << o.slot;
    }
    // Weight 486 with sign "+" and change "004" reads "486 +4"; a blank sign with "000" reads
    // "±0"; change "999" leaves the weight and a trailing space.
    EXPECT_EQ(UmaTaijyu[1], "486 +4");
    EXPECT_EQ(UmaTaijyu[2], "470 ±0");
    EXPECT_EQ(UmaTaijyu[3], "502 ");
    // The odds command stays enabled after a full fetch, in contrast with the given-up fetch
    // below.
    EXPECT_TRUE(frmMain::CommandEnabled(w.mnuOptItem[35]));
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    // Two real-time opens: one for the odds and one for the body weights.
    EXPECT_EQ(link.count(JVRealTimeOpenId), 2);
}

TEST_F(CommandsTest, WithoutBodyWeightsOfTheRaceTheWeightsOfAnotherRaceAreNotTaken)
{
    showRace();
    // Stale weights standing in the shared table, as another race would leave them.
    TaijuInfo.BataijyuInfo[1].Bataijyu = "999";   // left by another race
    TaijuInfo.BataijyuInfo[1].ZogenSa = "002";
    UmaTaijyu[1] = "kept";
    link.realTimeOpen(0).record(winOdds({{1, "0035"}})).read(0);
    // A return of -1 on the second open means no weight records, so the stale table must not be
    // copied into runner 1's weight.
    link.realTimeOpen(-1);   // no body weights published
    main->mnuFileItem_Click(45);
    EXPECT_EQ(UmaTanOdds[1], "0035");
    EXPECT_EQ(UmaTaijyu[1], "kept");
}

TEST_F(CommandsTest, OddsThatDoNotBecomeVisibleAreGivenUpAtTheTenthMiss)
{
    showRace();
    UmaTanOdds[1] = "kept";
    DataCn.Execute("DELETE FROM ODDS_TANPUKU");
    // Only runner 2 has odds, so the odds for runner 1 never appear and the fetch keeps retrying.
    link.realTimeOpen(0).record(winOdds({{2, "0035"}})).read(0);   // no row of runner 1
    main->mnuFileItem_Click(45);
    // One 1000 ms pause per miss, ten in all, and then a single message box.
    EXPECT_EQ(sleeps, std::vector<int>(10, 1000));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0], "オッズが表示できません！　再度レースを選択して下さい。");
    EXPECT_EQ(UmaTanOdds[1], "kept");
    // Partly fetched odds must not end up both shown and offered as usable.
    EXPECT_FALSE(frmMain::CommandEnabled(main->mnuOptItem[35]) && UmaOddsStr[2] == "  3.5");
}

TEST_F(CommandsTest, AFetchThatReadsNothingEndsAfterItsOwnMessage)
{
    showRace();
    // The first open already fails, so the fetch ends after its message without asking for weights
    // and without pausing.
    link.realTimeOpen(-1);
    main->mnuFileItem_Click(45);
    EXPECT_EQ(boxes.prompts(), QStringList{"オッズデータはありません"});
    EXPECT_EQ(link.count(JVRealTimeOpenId), 1);   // no body weights asked for
    EXPECT_FALSE(frmSplash::Loaded());
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(CommandsTest, CompactionAnsweredYesLeavesNoMeetingDayAndDisablesItsCommands)
{
    showRace();
    frmMain& w = *main;
    // Answered No first: the day stays filled in and the connection open, so refusing changes
    // nothing.
    boxes.answer(vbNo);
    w.mnuOptItem_Click(41);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0], "データの最適化を行います。\rパソコンの性能によっては時間がかかる場合があります。");
    EXPECT_EQ(boxes.flags()[0], vbYesNo | vbQuestion | vbDefaultButton2);
    EXPECT_FALSE(w.txtYMD->text().isEmpty());
    EXPECT_TRUE(DataCn.IsOpen());

    // Commands whose enabled state compaction must leave as it found them, recorded before the Yes
    // run.
    std::map<QObject*, bool> kept;
    for (QObject* c : std::initializer_list<QObject*>{w.mnuFileItem[0], w.mnuFileItem[11], w.mnuFileItem[35],
                                                      w.mnuFileItem[36], w.mnuFileItem[51], w.mnuOptItem[11],
                                                      w.mnuOptItem[19], w.mnuOptItem[41], w.cmdTbKaito})
        kept[c] = frmMain::CommandEnabled(c);
    boxes.answer(vbYes);
    w.mnuOptItem_Click(41);
    // Three prompts: the first question, the repeated question answered Yes, and the closing
    // message.
    ASSERT_EQ(boxes.prompts().size(), 3);
    EXPECT_EQ(boxes.prompts()[2], "データを最適化しました。開催日を選択して下さい！");
    EXPECT_FALSE(KaisaiFound);
    EXPECT_FALSE(frmSplash::Loaded());
    for (QLineEdit* box : {w.txtKaisai, w.txtYMD, w.txtRno, w.txtRnm, w.txtRnm2, w.txtRnm3, w.txtTokubetu})
        EXPECT_TRUE(box->text().isEmpty());
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(w.cmdKai[i]->isHidden() && w.cmdKai[i]->text().isEmpty());
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(w.cmdRaceNum[n]->isHidden());
    // Every command here needs a chosen day or race, so each must be disabled once no meeting day
    // is left.
    for (QObject* c : std::initializer_list<QObject*>{
             w.cmdTbHenko, w.mnuFileItem[41], w.cmdTbOddsGet, w.mnuFileItem[45], w.cmdTbPrint1, w.mnuFileItem[31],
             w.mnuFileItem[32], w.mnuOptItem[35], w.cmdTbSho, w.mnuOptItem[31], w.cmdTbHarai, w.mnuOptItem[33],
             w.cmdTbQuiz, w.mnuOptItem[21], w.cmdTbUnm, w.mnuOptItem[23], w.cmdTbToku, w.mnuFileItem[43]})
        EXPECT_FALSE(frmMain::CommandEnabled(c));
    for (const auto& [c, state] : kept)
        EXPECT_EQ(frmMain::CommandEnabled(c), state);
    EXPECT_FALSE(w.cmdTKNext->isVisible());
    // The connection is left closed after compaction.
    EXPECT_FALSE(DataCn.IsOpen());
}

// The messages that end a job with a wait box: the box is gone when each comes up, so
// that the message is the top window.
TEST_F(CommandsTest, TheWaitBoxIsGoneWhenItsJobsMessageComesUp)
{
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* message;
    };
    // The cases run in order on one window, so the failing compaction follows the completed one.
    const Case cases[] = {
        {"odds fetch without data",
         [this] {
             showRace();
             link.realTimeOpen(-1);
             main->mnuFileItem_Click(45);
         },
         "オッズデータはありません"},
        {"compaction done",
         [this] {
             boxes.answer(vbYes);
             main->mnuOptItem_Click(41);
         },
         "データを最適化しました。開催日を選択して下さい！"},
        {"compaction failed",
         [this] {
             QDir().mkpath(folder.dataPath("Compact.mdb"));   // stands in the way of the copy
             boxes.answer(vbYes);
             main->mnuOptItem_Click(41);
         },
         "データの最適化中にエラーが発生しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList coveredBy;
        // Called as each box comes up; a wait box that is still loaded and visible at that moment
        // means the message would appear under it.
        boxes.onPrompt([&](const QString& prompt) {
            if (frmSplash::Loaded() && frmSplash::Instance().isVisible())
                coveredBy << prompt;
        });
        // Only the prompts of this case are searched, not those of earlier cases.
        const qsizetype before = boxes.prompts().size();
        c.run();
        EXPECT_TRUE(boxes.prompts().mid(before).contains(QString::fromUtf8(c.message)))
            << boxes.prompts().join('|').toStdString();
        EXPECT_TRUE(coveredBy.isEmpty()) << coveredBy.join('|').toStdString();
        EXPECT_FALSE(frmSplash::Loaded());
    }
}

TEST_F(CommandsTest, AnArchivedSavedWeekIsNotCompacted)
{
    // In archive mode, and with saving stopped where the week was kept as an archive.
    for (const int mode : {2, 0}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        MsgBoxScript asked;
        KaisaiDataKubun = "9";
        DBFileName = "Data20261228.mdb";
        SaveMode = mode;
        // An empty archive file named after the week's database is enough for the command to treat
        // the week as archived.
        QFile archive(SaveDir + "/Data20261228.lzh");
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        archive.close();
        main->mnuOptItem_Click(41);
        EXPECT_EQ(asked.prompts(), QStringList{"圧縮された保存データの最適化は出来ません"});
        // KaisaiFound stays true: the refusal keeps the meeting day.
        EXPECT_TRUE(KaisaiFound);
    }
}

TEST_F(CommandsTest, TheCardDirectionIsStoredAndTheShownCardRedrawn)
{
    frmMain& w = *main;
    // With no card shown, the choice only sets the menu checks and stores the setting; cardColumns
    // stays 0 because nothing is drawn.
    w.mnuOptItemHo2->trigger();   // no card: the marks and the key only
    EXPECT_TRUE(w.mnuOptItemHo2->isChecked());
    EXPECT_FALSE(w.mnuOptItemHo1->isChecked());
    EXPECT_EQ(GetSetting("Disp", "方向"), "2");
    EXPECT_EQ(CardDirection, 2);
    EXPECT_EQ(cardColumns, 0);

    showRace();
    // Copied so that the image drawn in direction 2 survives the redraws that follow.
    const QImage left = w.Picture4Box.image().copy();
    w.mnuOptItemHo1->trigger();
    EXPECT_EQ(CardDirection, 1);
    // The redraw in direction 1 lays out 18 columns, one per runner of race 11.
    EXPECT_EQ(cardColumns, 18);
    const QImage right = w.Picture4Box.image().copy();
    // Runner 1's frame now stands at the right: nothing of its silks at x 6.
    EXPECT_NE(left.pixel(30, 110), right.pixel(30, 110));
    w.mnuOptItemHo2->trigger();
    // Turning back to direction 2 reproduces exactly the first image.
    EXPECT_EQ(w.Picture4Box.image(), left);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

// The Help menu's groups stand between separators.
TEST_F(CommandsTest, TheHelpMenuSeparatesItsGroups)
{
    QStringList entries;
    // Separators are listed as "-" so that the group boundaries can be compared as text.
    for (const QAction* a : main->mnuHelp->actions())
        entries << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(entries, QStringList({"目次(&C)", "-", "「Morlin」  Web ページ", "「Velka」  Web ページ", "-",
                                    "JRA-VAN  Web ページ", "JRA  Web ページ", "-", "最新版JV-Linkのインストール",
                                    "JRAレーシングビュアー"}));
}

// A direction chosen while the card is drawn (the drawing lets window messages through)
// is stored at once and drawn when the drawing has ended, never inside it.
TEST_F(CommandsTest, ADirectionChosenWhileTheCardIsDrawnIsAppliedAfterTheDrawing)
{
    frmMain& w = *main;
    // Direction 2 is set before the race is shown, so left is drawn in 2 and right in 1, leaving
    // the drawing in direction 1 at the click below.
    w.mnuOptItemHo2->trigger();
    showRace();
    const QImage left = w.Picture4Box.image().copy();
    w.mnuOptItemHo1->trigger();
    const QImage right = w.Picture4Box.image().copy();
    const QString header = w.txtRnm->text();

    std::vector<int> seen;   // the direction the drawing runs in when each choice arrives
    // The timer fires while the click's drawing lets events through; the choice is stored and
    // checked there, but CardDirection keeps the running drawing's value.
    QTimer::singleShot(0, [&] {
        seen.push_back(CardDirection);
        w.mnuOptItemHo2->trigger();
        EXPECT_TRUE(BusyFlag);
        EXPECT_EQ(CardDirection, 1);   // the running drawing keeps its direction
        EXPECT_EQ(GetSetting("Disp", "方向"), "2");
        EXPECT_TRUE(w.mnuOptItemHo2->isChecked());
    });
    w.cmdRaceNum[2]->click();
    ASSERT_EQ(seen, std::vector<int>{1});
    EXPECT_FALSE(BusyFlag);
    // After the drawing ends, the stored choice is applied and the card redrawn, matching the
    // first direction-2 image with the header unchanged.
    EXPECT_EQ(CardDirection, 2);
    EXPECT_EQ(cardColumns, 18);
    EXPECT_EQ(w.Picture4Box.image(), left);
    EXPECT_EQ(w.txtRnm->text(), header);

    // Chosen back and forth during one drawing: the last choice holds, nothing is redrawn
    // when it is the direction drawn.
    QTimer::singleShot(0, [&] {
        w.mnuOptItemHo1->trigger();
        w.mnuOptItemHo2->trigger();
    });
    w.cmdRaceNum[2]->click();
    EXPECT_EQ(CardDirection, 2);
    EXPECT_EQ(GetSetting("Disp", "方向"), "2");
    EXPECT_EQ(w.Picture4Box.image(), left);
    EXPECT_NE(left, right);
}

namespace {

HelpWindow* helpWindow(frmMain& w)
{
    // Only a direct child of the main window counts, and once the help window is deleted this
    // returns null.
    return w.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// The help opens inside the screen, wherever the main window stands on it.
TEST_F(CommandsTest, HelpOpensInsideTheScreen)
{
    // Copies the built help pages next to the program, so the help window has its pages to show.
    folder.copyBuiltFolder("davozor");
    frmMain& w = *main;
    w.show();
    const QRect screen = w.screen()->availableGeometry();
    const struct {
        const char* where;
        QPoint at;
    } places[] = {{"top left", screen.topLeft()},
                  {"low on the right", screen.bottomRight() - QPoint(w.frameGeometry().width(), 200)}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.where);
        w.move(p.at);
        QApplication::processEvents();
        w.mnuHelpItem_Click(0);
        HelpWindow* help = helpWindow(w);
        ASSERT_NE(help, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(screen.contains(help->frameGeometry()))
            << help->frameGeometry().x() << "," << help->frameGeometry().y() << " " << help->frameGeometry().width()
            << "x" << help->frameGeometry().height();
        help->close();
        // Runs the deferred deletion at once, so the null check proves that closing deletes the
        // window and the next Help opening builds a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(helpWindow(w), nullptr);   // the next opening makes it anew
    }
}

TEST_F(CommandsTest, HelpAndF1OpenTheHelpWindowOnItsDefaultTopic)
{
    folder.copyBuiltFolder("davozor");   // the help shipped beside the program
    frmMain& w = *main;
    w.show();
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_F1);
    HelpWindow* help = helpWindow(w);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // F1 opens the index page of the copied help folder, and Back is disabled because no earlier
    // page exists yet.
    EXPECT_EQ(help->page->source(), QUrl::fromLocalFile(folder.path() + "/davozor/index.html"));
    EXPECT_FALSE(help->page->documentTitle().isEmpty());
    EXPECT_TRUE(help->contents->toPlainText().contains("出馬表の見方")) << qPrintable(help->contents->toPlainText());
    EXPECT_FALSE(help->actBack->isEnabled());
    saveScreenshot(*help, "help-index");

    // A link of the contents opens its page; back and forward walk the pages seen.
    emit help->contents->anchorClicked(QUrl("card.html"));
    EXPECT_EQ(help->page->source().fileName(), "card.html");
    saveScreenshot(*help, "help-card");
    ASSERT_TRUE(help->actBack->isEnabled());
    help->actBack->trigger();
    EXPECT_EQ(help->page->source().fileName(), "index.html");
    help->actForward->trigger();
    EXPECT_EQ(help->page->source().fileName(), "card.html");

    // Help 0 again shows the same window on the default topic.
    w.mnuHelpItem_Click(0);
    EXPECT_EQ(helpWindow(w), help);
    EXPECT_EQ(help->page->source().fileName(), "index.html");
    EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).absolutePath());
    help->close();
}

// A minimised help window comes back on F1 and on Help 0, shown as it was (normal or
// maximised), in front and active.
TEST_F(CommandsTest, HelpComesBackFromMinimisedShownAndActive)
{
    folder.copyBuiltFolder("davozor");
    frmMain& w = *main;
    w.show();
    w.mnuHelpItem_Click(0);
    HelpWindow* help = helpWindow(w);
    ASSERT_NE(help, nullptr);
    const struct {
        const char* name;
        bool maximised;
        std::function<void()> open;
    } cases[] = {
        {"F1", false, [&] { QTest::keyClick(&w, Qt::Key_F1); }},
        {"ヘルプ → 目次", false, [&] { w.mnuHelpItem[0]->trigger(); }},
        {"F1 on a maximised window", true, [&] { QTest::keyClick(&w, Qt::Key_F1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is set normal or maximised before minimising, so that restoring has a state
        // to return to.
        c.maximised ? help->showMaximized() : help->showNormal();
        help->showMinimized();
        // The main window is made active, so the help window must be brought back and activated by
        // the command itself.
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        ASSERT_TRUE(help->isMinimized());
        ASSERT_NE(QApplication::activeWindow(), help);

        c.open();
        QApplication::processEvents();
        EXPECT_EQ(helpWindow(w), help);
        EXPECT_TRUE(help->isVisible());
        EXPECT_FALSE(help->isMinimized());
        EXPECT_EQ(help->isMaximized(), c.maximised);
        EXPECT_TRUE(QTest::qWaitForWindowActive(help, 1000));
        EXPECT_EQ(QApplication::activeWindow(), help);
    }
    help->showNormal();
    saveScreenshot(*help, "help-restored");
    help->close();
}

TEST_F(CommandsTest, HelpWithoutItsPagesSaysSoInItsWindow)
{
    // No help folder is copied in this test, so the window shows its not-found text inside the
    // page.
    main->mnuHelpItem_Click(0);
    HelpWindow* help = helpWindow(*main);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->page->toPlainText().contains("ヘルプが見つかりません")) << qPrintable(help->page->toPlainText());
    help->close();
}

TEST_F(CommandsTest, TheWebPagesOfTheSettingsOpenOnlyWebAddresses)
{
    OpenedUrls opened;
    SaveSetting("Help", "JRAPage", "https://example.org/jra");
    // Entry 11 has no address by default and opens nothing, so the three addresses caught come
    // from entries 13, 14 and 15, the middle one from the JRAPage setting.
    for (int index : {11, 13, 14, 15})
        main->mnuHelpItem_Click(index);
    ASSERT_EQ(opened.urls.size(), 3);
    EXPECT_EQ(opened.urls[0], QUrl("https://jra-van.jp/"));
    EXPECT_EQ(opened.urls[1], QUrl("https://example.org/jra"));
    EXPECT_EQ(opened.urls[2], QUrl("https://jra-van.jp/dlb/sdv/"));
    EXPECT_TRUE(main->mnuHelpItem[16]->isEnabled());
    // A page without an address cannot be chosen, until the settings give it one.
    EXPECT_FALSE(main->mnuHelpItem[11]->isEnabled());
    EXPECT_FALSE(main->mnuHelpItem[12]->isEnabled());
    SaveSetting("Help", "VelkaPage", "https://example.org/velka");
    SaveSetting("Help", "JRAVANPage", "");
    // aboutToShow makes the menu read the settings again: an address given enables entry 12, and
    // an empty one disables entry 13.
    emit main->mnuHelp->aboutToShow();
    EXPECT_FALSE(main->mnuHelpItem[11]->isEnabled());
    EXPECT_TRUE(main->mnuHelpItem[12]->isEnabled());
    EXPECT_FALSE(main->mnuHelpItem[13]->isEnabled());
    main->mnuHelpItem[12]->trigger();
    EXPECT_EQ(opened.urls.value(3), QUrl("https://example.org/velka"));

    // An address of another kind is neither opened nor offered.
    struct Case { const char* address; bool opens; };
    // Only http or https addresses with a host are enabled and opened, whatever the case of the
    // scheme.
    const Case cases[] = {
        {"http://example.org/plain", true},
        {"HTTPS://example.org/upper", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"https://", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        SaveSetting("Help", "JRAPage", c.address);
        emit main->mnuHelp->aboutToShow();
        EXPECT_EQ(main->mnuHelpItem[14]->isEnabled(), c.opens);
        const qsizetype before = opened.urls.size();
        main->mnuHelpItem_Click(14);
        EXPECT_EQ(opened.urls.size(), before + (c.opens ? 1 : 0));
    }
}

// A web page that no browser opens is not dropped in silence: the entry says so and names
// the address, for every page with an address.
TEST_F(CommandsTest, AWebPageThatCannotOpenSaysSoAndNamesItsAddress)
{
    // The object has no such slot, so the desktop hands the address on and nothing opens it.
    QObject noBrowser;   // takes the addresses, opens none
    QDesktopServices::setUrlHandler("https", &noBrowser, "openInBrowser");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("https"); });
    SaveSetting("Help", "JRAPage", "https://example.org/jra");
    MsgBoxScript boxes;
    // Entry 16 opens the same address as entry 13, so both messages name it.
    for (int index : {13, 14, 15, 16})
        main->mnuHelpItem[index]->trigger();
    const QString cannot = "Webページを開けませんでした。ブラウザで次のアドレスを開いて下さい。\r";
    EXPECT_EQ(boxes.prompts(), QStringList({cannot + "https://jra-van.jp/", cannot + "https://example.org/jra",
                                            cannot + "https://jra-van.jp/dlb/sdv/", cannot + "https://jra-van.jp/"}));
}

// The PDF printer writes into the user's documents folder: a notice at the foot of the main
// window names the files of the last print, without a box, and opens them on a click.
TEST_F(CommandsTest, APrintToThePdfPrinterIsNamedInOneNotice)
{
    // A new home directory, so the documents folder starts empty and every matching file is one
    // written by this test.
    FreshHome home;
    ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    frmMain& w = *main;
    w.show();
    PdfNotice& notice = *w.pdfNotice;
    EXPECT_FALSE(notice.isVisible());

    // A press on the card picture marks a new user command, and the next print from it replaces
    // the files named in the notice.
    auto userClicks = [&] {
        const QPoint at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.Picture3, &press);
    };
    auto printDocument = [](const char* text) {
        systemPrinter().Print(QString::fromUtf8(text));
        systemPrinter().EndDoc();
    };
    const QDir documents(home.documents());
    auto written = [&] {
        QStringList files;
        // Sorted by time and reversed, so the oldest file comes first.
        for (const QString& name : documents.entryList({"Tarvik3_*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed))
            files << documents.filePath(name);
        return files;
    };

    // One command that writes two documents: one notice names both.
    userClicks();
    printDocument("一");
    printDocument("二");
    const QStringList first = written();
    ASSERT_EQ(first.size(), 2);
    EXPECT_TRUE(notice.isVisible());
    // Compared as sets, since the notice need not list the files in write order.
    EXPECT_EQ(QSet<QString>(notice.files().begin(), notice.files().end()), QSet<QString>(first.begin(), first.end()));
    for (const QString& file : first)
        EXPECT_TRUE(notice.lblFiles->text().contains(QFileInfo(file).fileName())) << qPrintable(notice.lblFiles->text());
    EXPECT_EQ(w.findChildren<PdfNotice*>().size(), 1);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join("|"));
    EXPECT_EQ(notice.host(), &w);
    EXPECT_TRUE(w.geometry().contains(notice.geometry()));
    saveScreenshotWithNotice(w, notice, "pdf-notice");

    // The next command's print replaces them.
    userClicks();
    printDocument("三");
    ASSERT_EQ(written().size(), 3);
    // Removing the files of the first command leaves the one this command wrote.
    QStringList added = written();
    for (const QString& file : first)
        added.removeAll(file);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(notice.files(), added);

    // A click on the file opens it, on the folder the folder; the close button hides it.
    OpenedUrls opened;
    // Emitting linkActivated acts like a click on a link in the label, which hands that local
    // address to the desktop.
    emit notice.lblFiles->linkActivated(QUrl::fromLocalFile(added[0]).toString());
    emit notice.lblFiles->linkActivated(QUrl::fromLocalFile(documents.absolutePath()).toString());
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls[0].toLocalFile(), added[0]);
    EXPECT_EQ(opened.urls[1].toLocalFile(), documents.absolutePath());
    EXPECT_TRUE(notice.lblFiles->text().contains(QUrl::fromLocalFile(documents.absolutePath()).toString()));

    // Three files and the folder are longer than the window is wide: the text wraps inside
    // the window, every line of it seen.
    userClicks();
    for (const char* text : {"四", "五", "六"})
        printDocument(text);
    ASSERT_EQ(notice.files().size(), 3);
    QApplication::processEvents();
    EXPECT_TRUE(notice.lblFiles->text().contains(QDir::toNativeSeparators(documents.absolutePath())));
    EXPECT_TRUE(w.geometry().contains(notice.geometry()));
    // A label at least as tall as its height for its width shows every wrapped line, and one more
    // than one and a half line heights has wrapped.
    EXPECT_GE(notice.lblFiles->height(), notice.lblFiles->heightForWidth(notice.lblFiles->width()));
    EXPECT_GT(notice.lblFiles->height(), notice.lblFiles->fontMetrics().height() * 3 / 2);   // more than one line
    saveScreenshotWithNotice(w, notice, "pdf-notice-three-files");

    notice.cmdClose->click();
    EXPECT_FALSE(notice.isVisible());
}

TEST_F(CommandsTest, ChoosingAMeetingDayFirstEmptiesTheCard)
{
    showRace();
    frmMain& w = *main;
    w.txtTenko->setText("天候：晴");
    for (QPushButton* b : {w.cmdTKNext, w.cmdTKPrev, w.cmdTKPrint})
        b->show();
    // Inside the meeting dialog's modal loop the card must already be empty; cmdEnd then closes
    // the dialog without choosing a day.
    QTimer::singleShot(0, [&] {
        if (auto* window = qobject_cast<frmKaisai*>(QApplication::activeModalWidget())) {
            EXPECT_TRUE(w.txtRno->text().isEmpty());
            window->cmdEnd->click();
        }
    });
    w.mnuFileItem_Click(0);
    for (QLineEdit* box : {w.txtKaisai, w.txtRno, w.txtRnm, w.txtRnm2, w.txtRnm3, w.txtTokubetu})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(w.txtTenko->text(), "天候：晴");   // weather and going stay for this command
    EXPECT_FALSE(w.txtTokubetu->isVisible());
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(w.cmdRaceNum[n]->isHidden());
    // Both the meeting button and the race button report -1 once the selection is cleared.
    EXPECT_EQ(frmMain::ButtonColor(w.cmdKai[1]), -1);
    EXPECT_EQ(frmMain::ButtonColor(w.cmdRaceNum[2]), -1);
    for (QObject* c : std::initializer_list<QObject*>{w.cmdTbOddsGet, w.mnuFileItem[45], w.mnuOptItem[35], w.cmdTbSho,
                                                      w.mnuOptItem[31], w.cmdTbUnm, w.mnuOptItem[23]})
        EXPECT_FALSE(frmMain::CommandEnabled(c));
    for (QPushButton* b : {w.cmdTKNext, w.cmdTKPrev, w.cmdTKPrint})
        EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(w.cmdView->isEnabled());
    // No card remains drawn, so no columns are laid out.
    EXPECT_EQ(cardColumns, 0);
}

} // namespace

#include "CommandsTest.moc"
