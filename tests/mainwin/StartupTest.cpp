#include "MainWindowFixture.h"

#include <csignal>
#include <sys/stat.h>

#include "access/Connections.h"
#include "access/SharedState.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "mainwin/MainSettings.h"
#include "detail/frmMeisai.h"
#include "download/frmDataImport.h"
#include "mainwin/frmKaisai.h"
#include "results/ResultState.h"
#include "results/frmHarai.h"
#include "results/frmSeiseki.h"
#include "platform/ui/Sleep.h"
#include "access/MainState.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "recordfolder/RecordFolderLink.h"
#include "platform/text/Text.h"
#include "platform/ui/VbScrollBar.h"
#include "settings/SavedData.h"
#include "silks/SilksPalette.h"
#include "support/DatabaseFaults.h"
#include "support/FreshHome.h"
#include "support/FreshPrinters.h"
#include "support/PdfPages.h"
#include "support/QStringPrint.h"
#include "support/ScriptedJVLink.h"
#include "support/UnwritableFile.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QTest>
#include <QApplication>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The column of a grid headed `caption`.
int columnOf(const FlexGrid& g, const QString& caption)
{
    for (int c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c).trimmed() == caption)
            return c;
    return -1;
}

// The totals (column 5) of a results grid's rows added up.
int totalOf(const FlexGrid& g)
{
    int sum = 0;
    for (int r = 1; r < g.Rows(); ++r)
        sum += g.TextMatrix(r, 5).toInt();
    return sum;
}

int rowCount(const QString& database, const char* table)
{
    Connection cn;
    cn.Open(database);
    Recordset rs(cn, QString("SELECT count(*) FROM ") + table);
    return rs.Text(0).toInt();
}

// The keys of an INI file, sorted.
QStringList iniKeys(const QString& path)
{
    QStringList keys = QSettings(path, QSettings::IniFormat).allKeys();
    keys.sort();
    return keys;
}

// The message of a record folder that is not there.
QString noRecordFolder(const QString& folder)
{
    return "レコードフォルダがありません。\r" + folder + "\r\rレコードフォルダは「ｵﾌﾟｼｮﾝ」→「設定」→「JVLink設定」で選べます。";
}

// A first start without the record folder (no sample beside the program) names it, says
// where it is chosen and opens no day; with no origins to read it asks nothing of them.
TEST_F(MainWindowTest, FirstStartWritesItsKeysMakesTheDatabasesAndOpensNoDay)
{
    DeleteSetting("JVData", "JVFromTime");
    MsgBoxScript boxes;
    frmMain& w = start();

    EXPECT_EQ(boxes.prompts(), QStringList{noRecordFolder(folder.path() + "/sample")});
    EXPECT_EQ(iniKeys(folder.path() + "/settings/Tarvik3/Tarvik3.ini"), QStringList({"JVData/ViewCheck", "JVData/Viewer"}));
    EXPECT_EQ(iniKeys(folder.dataPath("Settings.ini")), QStringList({"File/SaveDir", "File/SaveKubun"}));
    EXPECT_EQ(GetSetting("File", "SaveKubun"), "1");
    EXPECT_EQ(GetSetting("File", "SaveDir", "<none>"), "") << "no folder was chosen";
    EXPECT_EQ(SaveDir, folder.path() + "/data");
    EXPECT_TRUE(QFile::exists(folder.dataPath("Data.mdb")));
    EXPECT_TRUE(QFile::exists(folder.dataPath("Link.mdb")));

    EXPECT_EQ(w.windowTitle(), "MorlinPRO３");
    EXPECT_EQ(w.Left(), 0);
    EXPECT_EQ(w.Top(), 0);
    EXPECT_EQ(w.Width(), 12000);
    EXPECT_EQ(w.Height(), 8625);
    EXPECT_TRUE(w.scrVPic4->isVisible());
    EXPECT_TRUE(w.scrHPic4->isVisible());

    EXPECT_FALSE(KaisaiFound);
    EXPECT_TRUE(w.txtYMD->text().isEmpty());
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(w.cmdKai[i]->isVisible());
    for (int n = 1; n <= 12; ++n) {
        EXPECT_FALSE(w.cmdRaceNum[n]->isVisible());
        EXPECT_EQ(w.cmdRaceNum[n]->text(), toFullWidth(QString::number(n)));
    }
    EXPECT_EQ(SaveMode, 1);
    EXPECT_EQ(CardDirection, 1);
    EXPECT_TRUE(w.mnuOptItemHo1->isChecked());
    EXPECT_FALSE(w.mnuOptItemHo2->isChecked());
    EXPECT_EQ(PrnFontName, "ＭＳ ゴシック");
    EXPECT_EQ((std::vector<int>{PrnMuki, PrnFontSize, PrnMaisu, PrnRetu}), (std::vector<int>{0, 7, 5, 1}));
    EXPECT_EQ((std::vector<int>(DspItem.begin() + 1, DspItem.end())),
              (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(FKColor, standardPalette());
    EXPECT_EQ(HoyuUpdate, "1");
    EXPECT_EQ(OriginDir, folder.path() + "/data/origin");
}

// Without data/origin, and with origins in the record folder, start-up offers the
// horse-name-origin setup: No turns the texts off for good, Yes makes the folder and
// downloads them all.
TEST_F(MainWindowTest, StartUpOffersTheOriginSetupWhenItsFolderIsMissing)
{
    const QString question = "「馬名の意味由来」がセットアップされていません。セットアップしますか？";
    QDir(folder.dataPath("origin")).removeRecursively();
    QDir().mkpath(folder.path() + "/sample/HOYU");
    QFile(folder.path() + "/sample/HOYU/20261218160200-origins.txt").open(QIODevice::WriteOnly);
    {
        MsgBoxScript boxes({vbNo});
        start();
        EXPECT_EQ(boxes.prompts(), QStringList{question});
        EXPECT_EQ(GetSetting("File", "Origin"), "0");
        EXPECT_EQ(HoyuUpdate, "0");
        main.reset();
        releaseInstanceLock();
    }
    SaveSetting("File", "Origin", "1");
    ScriptedJVLink link;
    ScriptedJVLinkInPlace inPlace(link);
    MsgBoxScript boxes({vbYes, vbOK});
    start();
    ASSERT_EQ(boxes.prompts().size(), 3);
    EXPECT_EQ(boxes.prompts()[0], question);
    EXPECT_EQ(boxes.prompts()[2], "セットアップする馬名の意味由来のデータはありませんでした。\r「馬名の意味由来」データは変わっていません。")
        << "the service had no texts";
    // The notice names what is read here, and no screen of another program.
    EXPECT_EQ(boxes.prompts()[1], "馬名の意味由来を、次のレコードフォルダの HOYU から読み込みます。\r"
                                      + QDir::toNativeSeparators(RecordFolder())
                                      + "\r\rセットアップは、後で「ｵﾌﾟｼｮﾝ」→「設定」の\r「セットアップ開始」からも実行できます。");
    EXPECT_TRUE(QDir(folder.dataPath("origin")).exists());
    EXPECT_EQ(GetSetting("File", "Origin"), "1");
    ASSERT_EQ(link.count(JVOpenId), 1);
    EXPECT_EQ(link.calls()[1].args, (QStringList{"HOYU", "00000000000000", "4"}));
}

// A new user's first start reads the bundled sample week and opens its newest day; both
// days are listed for choice, Saturday with its results. The next start downloads nothing
// by itself.
TEST_F(MainWindowTest, TheFirstStartBringsTheSampleWeek)
{
    folder.copyBuiltFolder("sample");   // where a first start looks for the sample week
    DeleteSetting("JVData", "JVFromTime");
    MsgBoxScript boxes;
    frmMain& w = start();
    EXPECT_EQ(boxes.prompts(), QStringList{"データの更新を終了しました"});
    EXPECT_EQ(GetSetting("File", "LastYMD"), "20261220");
    EXPECT_TRUE(KaisaiFound);
    EXPECT_EQ(w.txtYMD->text(), "2026年12月20日(日)");
    EXPECT_NE(GetSetting("JVData", "JVFromTime", "00000000000000"), "00000000000000");

    // Sunday's graded race of the first venue: its edition heads the race name.
    w.cmdKai_Click(1);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_TRUE(w.cmdRaceNum[n]->isVisible());
        EXPECT_EQ(w.cmdRaceNum[n]->text(), toFullWidth(QString::number(n)));
    }
    w.cmdRaceNum_Click(11);
    EXPECT_TRUE(w.txtRnm->text().startsWith(" 第12回 ")) << qPrintable(w.txtRnm->text());
    EXPECT_EQ(CardKubun, "2");
    saveScreenshot(w, "first-start");

    // The first runner's detail: its pedigree and its runs of the weeks before.
    w.cmdTbSho->click();
    frmMeisai* meisai = meisaiForm();
    ASSERT_NE(meisai, nullptr);
    saveScreenshot(*meisai, "first-start-meisai");
    meisai->tabMeisai->setCurrentIndex(1);
    EXPECT_GE(meisai->flexKako->Rows(), 2) << "the header and the past runs";
    saveScreenshot(*meisai, "first-start-meisai-kako");
    unloadMeisai();

    // The meeting selection lists both days, newest first, both with post positions fixed
    // and Saturday with its results; a click on Saturday's main race of the second venue
    // opens that day and race.
    {
        frmKaisai kaisai(w.kaisaiHost());
        ASSERT_TRUE(kaisai.Form_Load());
        kaisai.show();
        QTableWidget& grid = *kaisai.flexKaisai;
        ASSERT_EQ(grid.rowCount(), 2);
        QStringList rows;
        for (int r = 0; r < 2; ++r)
            rows << QStringList{grid.item(r, 0)->text(), grid.item(r, 8)->text(), grid.item(r, 15)->text()}.join(' ');
        EXPECT_EQ(rows, QStringList({"確 2026/12/20(日) ", "確 2026/12/19(土) 済"}));
        saveScreenshot(kaisai, "first-start-kaisai");
        const QPoint at = grid.visualRect(grid.model()->index(1, 13)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid.viewport(), &event);
        }
        ASSERT_EQ(kaisai.result(), QDialog::Accepted);
        EXPECT_EQ(KaisaiYear + KaisaiMonthDay, "20261219");
        EXPECT_EQ(KaisaiSelJyo, 2);
        EXPECT_EQ(KaisaiSelRace, 11);
    }
    w.cmdKai_Click(KaisaiSelJyo);
    w.cmdRaceNum_Click(KaisaiSelRace);
    EXPECT_EQ(CardKubun, "7") << "Saturday opens with its results";
    EXPECT_TRUE(w.txtRnm->text().startsWith(" 第58回 ")) << qPrintable(w.txtRnm->text());

    // The day's payouts come in real time, from the payout window; then the result window
    // of that race shows the finishing order and the payouts.
    w.cmdTbHarai->click();
    auto* harai = w.findChild<frmHarai*>();
    ASSERT_NE(harai, nullptr);
    setSleepHandler([](int) {});
    {
        MsgBoxScript fetch;
        harai->cmdKosin_Click();
        EXPECT_EQ(fetch.prompts(), QStringList{"払戻金が更新されました。"});
    }
    setSleepHandler({});
    SeisekiJyoCD = "09";
    SeisekiRaceNum = "11";
    {
        frmSeiseki seiseki(harai);
        seiseki.Form_Load();
        seiseki.show();
        ASSERT_TRUE(seiseki.SeisekiRaceFound);
        EXPECT_TRUE(seiseki.lblRnm->text().contains("第58回")) << qPrintable(seiseki.lblRnm->text());
        const std::vector<QStringList> order = gridCells(*seiseki.flexSeiseki, 1);
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order[0][0].trimmed(), "1") << qPrintable(order[0].join('|'));
        EXPECT_FALSE(gridCells(*seiseki.flexHarai).empty());
        saveScreenshot(seiseki, "first-start-seiseki");
    }

    main.reset();
    releaseInstanceLock();
    MsgBoxScript again;
    start();
    EXPECT_TRUE(again.prompts().isEmpty()) << qPrintable(again.prompts().join("|"));
}

// A runner of the sample's eighteen-runner race on Sunday, as a new user opens its detail
// after the first start: its record, the counts by course, distance and going, its running
// styles and its past runs tell one career.
TEST_F(MainWindowTest, ASampleRunnersDetailTellsOneCareer)
{
    folder.copyBuiltFolder("sample");   // where a first start looks for the sample week
    DeleteSetting("JVData", "JVFromTime");
    MsgBoxScript boxes;
    frmMain& w = start();
    ASSERT_EQ(boxes.prompts(), QStringList{"データの更新を終了しました"});
    w.cmdKai_Click(1);
    w.cmdRaceNum_Click(11);
    ASSERT_EQ(NowRace.TorokuTosu, "18");
    MeisaiUmaban = 4;
    w.cmdTbSho->click();
    frmMeisai* meisai = meisaiForm();
    ASSERT_NE(meisai, nullptr);

    const char* const names[] = {"kihon", "kako", "joken", "zenba", "jyusyo"};
    for (int t = 0; t < 5; ++t) {
        meisai->tabMeisai->setCurrentIndex(t);
        if (t == 3)
            meisai->cmdKensaku->click();
        saveScreenshot(*meisai, QString("sample-meisai-tab%1-%2").arg(t).arg(names[t]));
    }
    EXPECT_GE(meisai->lblBarei->text().trimmed().left(1).toInt(), 3) << "a race for three-year-olds and up";

    // The record: every breakdown adds up to the career, the running styles too.
    const FlexGrid& sogo = *meisai->flexSogo;
    const int career = sogo.TextMatrix(1, 5).toInt();
    EXPECT_GT(career, 5);
    EXPECT_EQ(totalOf(*meisai->flexBaba), career);
    EXPECT_EQ(totalOf(*meisai->flexKyori), career);
    EXPECT_EQ(totalOf(*meisai->flexJyotai), career);
    int styles = 0;
    for (QLabel* l : meisai->lblKyakusitu)
        styles += l->text().remove("回").trimmed().toInt();
    EXPECT_EQ(styles, career);

    // The past runs listed are part of the career: no more wins, seconds or thirds than it
    // holds, each with its race and time.
    const FlexGrid& kako = *meisai->flexKako;
    const int place = columnOf(kako, "着順"), name = columnOf(kako, "レース名"), time = columnOf(kako, "タイム");
    ASSERT_GE(place, 0);
    ASSERT_GE(name, 0);
    ASSERT_GE(time, 0);
    int listed[4] = {};
    int runs = 0;
    for (int r = 1; r < kako.Rows(); ++r) {
        const int p = kako.TextMatrix(r, place).trimmed().toInt();
        if (p == 0)
            continue;  // a row of a rest between runs
        ++runs;
        if (p <= 3)
            ++listed[p];
        EXPECT_FALSE(kako.TextMatrix(r, name).trimmed().isEmpty()) << "run " << r;
        EXPECT_FALSE(kako.TextMatrix(r, time).trimmed().isEmpty()) << "run " << r;
    }
    EXPECT_GE(runs, 5) << "its last five runs at least, of the half season before";
    for (int k = 1; k <= 3; ++k)
        EXPECT_LE(listed[k], sogo.TextMatrix(1, k).toInt()) << "place " << k;
    EXPECT_TRUE(boxes.prompts().size() == 1) << qPrintable(boxes.prompts().join('\n'));
    unloadMeisai();
}

TEST_F(MainWindowTest, TheDesignStateOfCommandsAndToolTips)
{
    frmMain& w = start();
    struct Case {
        QToolButton* button;
        const char* tip;
        bool enabled;
    };
    const Case toolbar[] = {
        {w.cmdTbKaito, "出馬表の選択・更新", true}, {w.cmdTbHenko, "変更情報", true},
        {w.cmdTbPrint1, "出馬表（勝負服）の印刷", true}, {w.cmdTbSho, "詳細表示", false},
        {w.cmdTbToku, "特別登録走馬", true}, {w.cmdTbOddsGet, "オッズ取得", false},
        {w.cmdTbHarai, "払戻金情報", true}, {w.cmdTbQuiz, "三択クイズ", true},
        {w.cmdTbUnm, "馬名確認", false},
    };
    for (const auto& c : toolbar) {
        SCOPED_TRACE(c.tip);
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.tip));
        EXPECT_EQ(frmMain::CommandEnabled(c.button), c.enabled);
    }
    // The commands whose windows are in the program are enabled.
    EXPECT_TRUE(w.cmdTbKaito->isEnabled());
    EXPECT_TRUE(w.cmdTbHenko->isEnabled());
    EXPECT_TRUE(w.mnuFileItem[41]->isEnabled());
    EXPECT_TRUE(w.mnuFileItem[0]->isEnabled());
    EXPECT_TRUE(w.mnuFileItem[51]->isEnabled());
    EXPECT_TRUE(w.mnuFileItem[31]->isEnabled());
    EXPECT_TRUE(w.cmdTbPrint1->isEnabled());
    EXPECT_TRUE(w.mnuFileItem[32]->isEnabled());
    EXPECT_TRUE(w.mnuFileItem[35]->isEnabled());
    EXPECT_TRUE(w.mnuFileItem[36]->isEnabled());

    EXPECT_EQ(w.mnuFile->title(), "ファイル(&F)");
    EXPECT_EQ(w.mnuOption->title(), "ｵﾌﾟｼｮﾝ(&O)");
    EXPECT_EQ(w.mnuHelp->title(), "ヘルプ(&H)");
    EXPECT_EQ(w.mnuFileItem[45]->text(), "オッズ取得(&O)");
    EXPECT_TRUE(w.mnuFileItem[50]->isSeparator());
    for (int index : {23, 31, 35})
        EXPECT_FALSE(frmMain::CommandEnabled(w.mnuOptItem[index])) << index;
    EXPECT_FALSE(frmMain::CommandEnabled(w.mnuFileItem[45]));
    EXPECT_EQ(w.mnuOptItem[19]->menu(), w.mnuOptDirection);
    EXPECT_FALSE(w.cmdView->isEnabled());
    EXPECT_FALSE(w.txtTokubetu->isVisible());
    EXPECT_TRUE(w.chkNew->isChecked());
    EXPECT_FALSE(w.chkNew->isVisible());
    EXPECT_TRUE(NewSpec);
    w.chkNew->click();
    EXPECT_FALSE(NewSpec);
    w.chkNew->click();
    EXPECT_TRUE(NewSpec);
    EXPECT_FALSE(w.picTitle->isVisible());
}

TEST_F(MainWindowTest, StoredPlacementIsBoundedAtStartUp)
{
    struct Case {
        double width, height;
        double wantWidth, wantHeight;
        bool vScroll, hScroll;
    };
    const Case cases[] = {
        {12000, 6000, 12000, 6795, true, true},
        {12000, 11000, 12000, 11000, false, true},
        {9000, 8625, 9585, 8625, true, true},
        {16000, 8625, 16000, 8625, true, false},
        {15000, 10900, 15000, 10900, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.width).arg(c.height).toStdString());
        SaveSetting("MainForm", "Left", "300");
        SaveSetting("MainForm", "Top", "150");
        SaveSetting("MainForm", "Width", QString::number(c.width));
        SaveSetting("MainForm", "Height", QString::number(c.height));
        frmMain& w = start();
        EXPECT_EQ(w.Left(), 300);
        EXPECT_EQ(w.Top(), 150);
        EXPECT_EQ(w.Width(), c.wantWidth);
        EXPECT_EQ(w.Height(), c.wantHeight);
        EXPECT_EQ(w.scrVPic4->isVisible(), c.vScroll);
        EXPECT_EQ(w.scrHPic4->isVisible(), c.hScroll);
        main.reset();
        releaseInstanceLock();
    }
}

// Under a window manager that frames the window only some time after it is shown (the
// test holds the manager back while the window starts), the outer frame gets the stored
// place and size: what a closing stores is what the start read, start after start. Runs
// under tests/mainwin/under_window_manager.sh; skipped on other platforms.
TEST_F(MainWindowTest, UnderAWindowManagerARestartKeepsTheOuterPlaceAndSize)
{
    const pid_t manager = static_cast<pid_t>(qEnvironmentVariableIntValue("TARVIK_WINDOW_MANAGER_PID"));
    if (QGuiApplication::platformName() != QLatin1String("xcb") || manager <= 0)
        GTEST_SKIP() << "needs an X display with a window manager";
    const auto resume = qScopeGuard([manager] { ::kill(manager, SIGCONT); });
    SaveSetting("MainForm", "Left", "3000");
    SaveSetting("MainForm", "Top", "1500");
    SaveSetting("MainForm", "Width", "13500");
    SaveSetting("MainForm", "Height", "9000");
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        ::kill(manager, SIGSTOP);
        frmMain& w = start();
        ::kill(manager, SIGCONT);
        QDeadlineTimer framed(5000);
        while (w.frameGeometry().size() == w.geometry().size() && !framed.hasExpired())
            QTest::qWait(20);
        QTest::qWait(500);   // what the window manager still moves
        const QRect frame = w.frameGeometry();
        EXPECT_EQ(QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()),
                  "200,100 900x600");
        w.close();
        EXPECT_EQ(GetSetting("MainForm", "Left"), "3000");
        EXPECT_EQ(GetSetting("MainForm", "Top"), "1500");
        EXPECT_EQ(GetSetting("MainForm", "Width"), "13500");
        EXPECT_EQ(GetSetting("MainForm", "Height"), "9000");
        main.reset();
        releaseInstanceLock();
    }
}

TEST_F(MainWindowTest, StoredValuesThatAreNoNumbersOrOutOfRangeReadAsDefaults)
{
    SaveSetting("MainForm", "Width", "wide");
    SaveSetting("MainForm", "Height", "1e400");
    SaveSetting("File", "SaveKubun", "7");
    SaveSetting("Disp", "騎手", "x");
    SaveSetting("Disp", "方向", "2");
    SaveSetting("Print", "MAISU", "9");
    SaveSetting("Print", "FSIZE", "-3");
    SaveSetting("JVData", "Viewer", "0");
    SaveSetting("Color", "Set", "1");
    SaveSetting("Color1", "Red", "blue");
    SaveSetting("Color1", "Blue", "255");
    frmMain& w = start();
    EXPECT_EQ(w.Width(), 12000);
    EXPECT_EQ(w.Height(), 8625);
    EXPECT_EQ(SaveMode, 1);
    EXPECT_EQ(GetSetting("File", "SaveKubun"), "1");
    EXPECT_EQ(DspItem[3], 1);
    EXPECT_EQ(CardDirection, 2);
    EXPECT_FALSE(w.mnuOptItemHo1->isChecked());
    EXPECT_TRUE(w.mnuOptItemHo2->isChecked());
    EXPECT_EQ(PrnMaisu, 5);
    EXPECT_EQ(PrnFontSize, 7);
    EXPECT_EQ(RaceViewOpt, 0);
    EXPECT_FALSE(w.cmdView->isVisible());
    EXPECT_EQ(FKColor[1], 0xFF);
    EXPECT_EQ(FKColor[2], 255);
}

TEST_F(MainWindowTest, AMissingSaveFolderIsReportedAndStartUpGoesOn)
{
    SaveSetting("File", "SaveDir", folder.path() + "/gone");
    MsgBoxScript boxes;
    start();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0], "保存先フォルダ " + folder.path() + "/gone は存在しません！");
    EXPECT_EQ(boxes.flags()[0], vbExclamation);
}

// A relative folder in the settings file would be looked up from the folder the program was
// started in: it is taken from the program folder, once, and stored whole.
TEST_F(MainWindowTest, ARelativeSaveFolderIsTakenFromTheProgramFolder)
{
    QDir().mkpath(folder.path() + "/saved");
    SaveSetting("File", "SaveDir", "saved");
    const QString launch = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    MsgBoxScript boxes;
    start();
    QDir::setCurrent(launch);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(' ').toStdString();
    EXPECT_EQ(SaveDir, folder.path() + "/saved");
    EXPECT_EQ(GetSetting("File", "SaveDir"), folder.path() + "/saved");
}

// A week change cut short after the index named the saved copy, before the fresh week took
// the old one's place: the start puts the fresh week in place, without a word, and the
// last day opens from its saved copy.
TEST_F(MainWindowTest, AnUnfinishedWeekChangeGetsItsFreshWeekBeforeTheLastDayOpens)
{
    const QString saved = folder.path() + "/saved";
    QDir().mkpath(saved);
    for (const QString& week : {saved + "/Data20261227.mdb", folder.dataPath("Data.mdb")}) {
        QFile::remove(week);
        QFile::copy(folder.dataPath("DataClr.mdb"), week);
        QFile(week).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Connection cn;
        cn.Open(week);
        cn.Execute("INSERT INTO RACE (Year, MonthDay, JyoCD, RaceNum) VALUES ('2026', '1227', '06', '11')");
    }
    KaisaiRow row = savedSundayRow();
    writeIndex({row});
    SaveSetting("File", "SaveKubun", "1");
    SaveSetting("File", "SaveDir", saved);
    SaveSetting("File", "LastYMD", "20261227");
    {
        QFile note(folder.dataPath("WeekChange.json"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(QJsonDocument(QJsonObject{{"dir", saved}, {"week", "Data20261227"}}).toJson());
    }
    MsgBoxScript boxes;
    start();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join(" | "));
    EXPECT_FALSE(QFileInfo::exists(folder.dataPath("WeekChange.json")));
    EXPECT_EQ(rowCount(folder.dataPath("Data.mdb"), "RACE"), 0) << "the fresh week";
    EXPECT_TRUE(KaisaiFound);
    EXPECT_EQ(DataCn.Path(), saved + "/Data20261227.mdb");
}

// A move of the saved weeks that a previous run left half done: finished before the last
// day opens, so that the day's week opens from the folder stored; the user is told once.
TEST_F(MainWindowTest, AnUnfinishedMoveOfTheSavedWeeksIsFinishedBeforeTheLastDayOpens)
{
    const QString old = folder.path() + "/saved", fresh = folder.path() + "/fresh";
    QDir().mkpath(old);
    QDir().mkpath(fresh);
    QFile::copy(folder.dataPath("DataClr.mdb"), fresh + "/Data20261227.mdb");   // moved already
    QFile::copy(folder.dataPath("DataClr.mdb"), old + "/Data20261220.mdb");     // not yet
    QFile::copy(folder.dataPath("DataClr.mdb"), fresh + "/Data20261220.mdb.part");
    KaisaiRow saved = savedSundayRow();
    writeIndex({saved});
    SaveSetting("File", "SaveKubun", "1");
    SaveSetting("File", "SaveDir", old);
    SaveSetting("File", "LastYMD", "20261227");
    {
        QFile journal(folder.dataPath("SavedDataChange.json"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(QJsonDocument(QJsonObject{{"oldMode", 1}, {"oldDir", old}, {"newMode", 1}, {"newDir", fresh},
                                                {"step", 0}})
                          .toJson());
    }
    MsgBoxScript boxes;
    start();
    EXPECT_EQ(boxes.prompts(), QStringList{"前回中断された保存データの変換を完了しました。"});
    EXPECT_EQ(GetSetting("File", "SaveDir"), fresh);
    EXPECT_EQ(QDir(fresh).entryList({"*.mdb"}, QDir::Files, QDir::Name),
              (QStringList{"Data20261220.mdb", "Data20261227.mdb"}));
    EXPECT_TRUE(QDir(fresh).entryList({"*.part"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(old).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.dataPath("SavedDataChange.json")));
    EXPECT_TRUE(KaisaiFound);
    EXPECT_EQ(DataCn.Path(), fresh + "/Data20261227.mdb");
}

// The same half-done move with a settings file that cannot be written: the start tells so
// once, naming the file, moves nothing and keeps the journal; the start after the file is
// writable again finishes the move.
TEST_F(MainWindowTest, AnUnfinishedMoveWaitsForASettingsFileThatCanBeWritten)
{
    const QString old = folder.path() + "/saved", fresh = folder.path() + "/fresh";
    const QString file = folder.dataPath("Settings.ini");
    for (const UnwritableFile::Kind kind : {UnwritableFile::FolderInTheWay, UnwritableFile::ReadOnly}) {
        SCOPED_TRACE(UnwritableFile::name(kind));
        QDir(old).removeRecursively();
        QDir(fresh).removeRecursively();
        QDir().mkpath(old);
        QDir().mkpath(fresh);
        QFile::copy(folder.dataPath("DataClr.mdb"), fresh + "/Data20261227.mdb");   // moved already
        QFile::copy(folder.dataPath("DataClr.mdb"), old + "/Data20261220.mdb");     // not yet
        SaveSettings("File", {{"SaveKubun", "1"}, {"SaveDir", old}});
        {
            QFile journal(folder.dataPath("SavedDataChange.json"));
            ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
            journal.write(QJsonDocument(QJsonObject{{"oldMode", 1}, {"oldDir", old}, {"newMode", 1},
                                                    {"newDir", fresh}, {"step", 0}})
                              .toJson());
        }
        {
            const UnwritableFile locked(file, kind);
            if (!locked.holds())
                GTEST_SKIP() << "this process writes " << UnwritableFile::name(kind);
            MsgBoxScript boxes;
            start();
            EXPECT_EQ(boxes.prompts().value(0),
                      "前回中断された保存データの変換を完了できません。設定を保存できません。\r" + file);
            EXPECT_EQ(boxes.prompts().count(boxes.prompts().value(0)), 1);
            EXPECT_EQ(QDir(old).entryList(QDir::Files), QStringList{"Data20261220.mdb"});
            EXPECT_EQ(QDir(fresh).entryList(QDir::Files), QStringList{"Data20261227.mdb"});
            EXPECT_TRUE(QFileInfo::exists(folder.dataPath("SavedDataChange.json")));
            main.reset();
            releaseInstanceLock();
        }
        MsgBoxScript boxes;
        start();
        EXPECT_EQ(boxes.prompts(), QStringList{"前回中断された保存データの変換を完了しました。"});
        EXPECT_EQ(GetSetting("File", "SaveDir"), fresh);
        EXPECT_EQ(QDir(fresh).entryList(QDir::Files), (QStringList{"Data20261220.mdb", "Data20261227.mdb"}));
        EXPECT_FALSE(QFileInfo::exists(folder.dataPath("SavedDataChange.json")));
        main.reset();
        releaseInstanceLock();
    }
}

// A deletion of every saved week cut short after its journal: finished at the start, it
// stores no folder, which is the data folder again; the start tells the finish only.
TEST_F(MainWindowTest, AnUnfinishedDeletionOfTheSavedWeeksIsToldOnce)
{
    const QString old = folder.path() + "/saved";
    QDir().mkpath(old);
    QFile::copy(folder.dataPath("DataClr.mdb"), old + "/Data20261227.mdb");
    KaisaiRow saved = savedSundayRow();   // the week is this folder's: its index lists it
    writeIndex({saved});
    SaveSetting("File", "SaveKubun", "2");
    SaveSetting("File", "SaveDir", old);
    {
        QFile journal(folder.dataPath("SavedDataChange.json"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(QJsonDocument(QJsonObject{{"oldMode", 2}, {"oldDir", old}, {"newMode", 0}, {"newDir", ""},
                                                {"step", 1}})
                          .toJson());
    }
    MsgBoxScript boxes;
    start();
    EXPECT_EQ(boxes.prompts(), QStringList{"前回中断された保存データの変換を完了しました。"});
    EXPECT_EQ(GetSetting("File", "SaveKubun"), "0");
    EXPECT_EQ(GetSetting("File", "SaveDir", "<none>"), "");
    EXPECT_EQ(SaveDir, folder.path() + "/data");
    EXPECT_TRUE(QDir(old).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.dataPath("SavedDataChange.json")));
}

// A second program folder (a copy installed beside the build) shares the settings file:
// without a week of its own it starts as a first start and brings the sample week, its
// saved data stay in its own data folder, and the first folder still opens its own week.
TEST_F(MainWindowTest, ASecondProgramFolderStartsAsAFirstStartAndTheFirstKeepsItsWeek)
{
    const QString settings = folder.path() + "/settings";
    folder.copyBuiltFolder("sample");
    QFile::remove(folder.dataPath("Data.mdb"));
    DeleteSetting("JVData", "JVFromTime");
    {
        MsgBoxScript boxes;
        start();
        ASSERT_EQ(boxes.prompts(), QStringList{"データの更新を終了しました"});
        main->close();
        main.reset();
        releaseInstanceLock();
    }
    EXPECT_EQ(GetSetting("File", "SaveDir", "<none>"), "");
    {
        TestProgramFolder second;
        setSettingsFolder(settings);
        second.copyBuiltFolder("sample");
        QDir().mkpath(second.dataPath("origin"));
        MsgBoxScript boxes;
        frmMain& w = start();
        EXPECT_EQ(boxes.prompts(), QStringList{"データの更新を終了しました"});
        EXPECT_TRUE(KaisaiFound);
        EXPECT_EQ(DataCn.Path(), second.dataPath("Data.mdb"));
        EXPECT_EQ(w.txtYMD->text(), "2026年12月20日(日)");
        EXPECT_EQ(SaveDir, second.path() + "/data");
        EXPECT_EQ(GetSetting("File", "SaveDir", "<none>"), "");
        w.close();
        main.reset();
        releaseInstanceLock();
    }
    setProgramFolder(folder.path());
    MsgBoxScript boxes;
    frmMain& w = start();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join(" | "));
    EXPECT_TRUE(KaisaiFound);
    EXPECT_EQ(DataCn.Path(), folder.dataPath("Data.mdb"));
    EXPECT_EQ(w.txtYMD->text(), "2026年12月20日(日)");
    EXPECT_EQ(SaveDir, folder.path() + "/data");
}

// Two program folders of one user with one settings file: what one folder does with its
// week, its saved weeks and its day leaves the other's as they were.
TEST_F(MainWindowTest, TwoProgramFoldersNeverMoveEachOthersData)
{
    const QString question = "「馬名の意味由来」がセットアップされていません。セットアップしますか？";
    // A start of the main window in a program folder and its exit: what it said.
    const auto startIn = [this](const TestProgramFolder& f, std::deque<int> answers = {}) {
        setProgramFolder(f.path());
        HoyuUpdate.clear();   // as a new process has them
        OriginDir.clear();
        KaisaiYear.clear();
        KaisaiMonthDay.clear();
        MsgBoxScript boxes(answers);
        start();
        main->close();
        main.reset();
        releaseInstanceLock();
        return boxes.prompts();
    };
    // The data update of a program folder, as 更新開始 runs it: its closing message.
    const auto updateIn = [](const TestProgramFolder& f) {
        setProgramFolder(f.path());
        MsgBoxScript boxes;
        {
            frmDataImport update;
            update.today = [] { return QDate(2026, 12, 21); };   // a Monday
            update.Form_Load();
            update.cmdRead_Click();
        }
        return boxes.prompts().value(0);
    };
    // A saved week of a program folder: its file in the shared saved-data folder, its day
    // in the folder's own meeting index.
    const auto saveWeek = [](const TestProgramFolder& f, const QString& saved, const QString& week) {
        QFile::copy(f.dataPath("DataClr.mdb"), saved + "/" + week + ".mdb");
        QFile(saved + "/" + week + ".mdb").setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (!QFileInfo::exists(f.dataPath("Link.mdb")))
            f.makeLinkDb();
        Connection cn;
        cn.Open(f.dataPath("Link.mdb"));
        cn.Execute("INSERT INTO KAISAI (Year, MonthDay, DataKubun, LinkDB) VALUES (?, ?, '9', ?)",
                   {week.mid(4, 4), week.mid(8, 4), week + ".mdb"});
    };
    const auto weekOpensIn = [](const TestProgramFolder& f, const QString& week) {
        setProgramFolder(f.path());
        readSaveSettings();
        DBFileName = week + ".mdb";
        KaisaiDataKubun = "9";
        try {
            openDayDatabase();
            Recordset check(DataCn, "PRAGMA integrity_check");
            const bool whole = check.Text(0) == "ok";
            DB_Close();
            return whole;
        } catch (const DbError&) {
            return false;
        }
    };

    struct Case {
        const char* name;
        std::function<void(const TestProgramFolder& a, const TestProgramFolder& b)> run;
    };
    const Case cases[] = {
        {"A imports the week, then B's update gets it too",
         [&](const TestProgramFolder& a, const TestProgramFolder& b) {
             startIn(b);   // no record files yet: B starts empty
             a.copyBuiltFolder("sample");
             EXPECT_EQ(startIn(a), QStringList{"データの更新を終了しました"});
             b.copyBuiltFolder("sample");
             EXPECT_EQ(updateIn(b), "データの更新を終了しました");
             EXPECT_EQ(rowCount(b.dataPath("Data.mdb"), "UMA"), rowCount(a.dataPath("Data.mdb"), "UMA"));
         }},
        {"B's first start leaves A's next update its new records",
         [&](const TestProgramFolder& a, const TestProgramFolder& b) {
             a.makeDataDb();
             a.makeLinkDb();
             setProgramFolder(a.path());
             SaveSetting("JVData", "JVFromTime", "20261212160000");   // A's last update, before the week
             b.copyBuiltFolder("sample");
             EXPECT_EQ(startIn(b), QStringList{"データの更新を終了しました"});
             a.copyBuiltFolder("sample");
             EXPECT_EQ(updateIn(a), "データの更新を終了しました");
             EXPECT_GT(rowCount(a.dataPath("Data.mdb"), "UMA"), 0);
         }},
        {"B's deletion of saved weeks leaves A's files",
         [&](const TestProgramFolder& a, const TestProgramFolder& b) {
             const QString saved = a.path() + "/saved";
             QDir().mkpath(saved);
             saveWeek(a, saved, "Data20241201");
             saveWeek(b, saved, "Data20241208");
             for (const TestProgramFolder* f : {&a, &b}) {
                 setProgramFolder(f->path());
                 SaveSettings("File", {{"SaveKubun", "1"}, {"SaveDir", saved}});
             }
             readSaveSettings();   // B's
             MsgBoxScript boxes;
             applySavedDataChange({1, saved, 0, QString(), SaveKill});
             EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join(" | "));
             EXPECT_EQ(QDir(saved).entryList(QDir::Files), QStringList{"Data20241201.mdb"});
             EXPECT_TRUE(weekOpensIn(a, "Data20241201"));
         }},
        {"a folder without sample/ leaves A's day and asks no origin question: it has none to read",
         [&](const TestProgramFolder& a, const TestProgramFolder& b) {
             for (const TestProgramFolder* f : {&a, &b})
                 QDir(f->dataPath("origin")).removeRecursively();
             a.copyBuiltFolder("sample");
             EXPECT_EQ(startIn(a, {vbOK, vbNo}), (QStringList{"データの更新を終了しました", question}));
             EXPECT_EQ(startIn(b, {vbOK, vbNo}), QStringList{noRecordFolder(b.path() + "/sample")});
             setProgramFolder(a.path());
             MsgBoxScript boxes;
             frmMain& w = start();
             EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join(" | "));
             EXPECT_EQ(w.txtYMD->text(), "2026年12月20日(日)");
             main.reset();
             releaseInstanceLock();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgramFolder a, b;
        setSettingsFolder(a.path() + "/settings");   // one settings file for both
        for (const TestProgramFolder* f : {&a, &b}) {   // two new program folders, origin texts set up
            QFile::remove(f->dataPath("Data.mdb"));
            QDir().mkpath(f->dataPath("origin"));
        }
        c.run(a, b);
        DB_Close();
        LinkDB_Close();
        releaseInstanceLock();
    }
}

// A settings file of an earlier build holds the data keys among the user's: the program
// folder that holds a week database takes them as its own, its record folder with them; a
// new one starts afresh on its own sample.
TEST_F(MainWindowTest, AnEarlierSettingsFileGivesItsDataKeysToTheFolderThatHoldsAWeek)
{
    const QString saved = folder.path() + "/saved";
    const QString records = folder.path() + "/records";
    QDir().mkpath(saved);
    writeIndex({sundayRow()});
    QFile::remove(folder.dataPath("Settings.ini"));
    {
        QSettings earlier(folder.path() + "/settings/Tarvik3/Tarvik3.ini", QSettings::IniFormat);
        earlier.setValue("File/LastYMD", "20270105");
        earlier.setValue("File/SaveKubun", "2");
        earlier.setValue("File/SaveDir", saved);
        earlier.setValue("File/Origin", "0");
        earlier.setValue("JVData/JVFromTime", "20261218160000");
        earlier.setValue("JVData/RecordFolder", records);
    }
    const struct {
        const char* name;
        bool holdsWeek;
    } cases[] = {{"the folder that holds a week", true}, {"a new folder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgramFolder other;
        const TestProgramFolder& f = c.holdsWeek ? folder : other;
        setProgramFolder(f.path());
        setSettingsFolder(folder.path() + "/settings");
        MsgBoxScript boxes({vbOK, vbNo});
        frmMain& w = start();
        if (c.holdsWeek) {
            EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join(" | "));
            EXPECT_EQ(w.txtYMD->text(), "2027年 1月 5日(日)");
            EXPECT_EQ(SaveMode, 2);
            EXPECT_EQ(SaveDir, saved);
            EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "20261218160000");
            EXPECT_EQ(RecordFolder(), records);
            EXPECT_EQ(fromTime("JVFromTime"), "20261218160000");
        } else {
            EXPECT_EQ(boxes.prompts(), QStringList{noRecordFolder(f.path() + "/sample")});
            EXPECT_FALSE(KaisaiFound);
            EXPECT_EQ(SaveMode, 1);
            EXPECT_EQ(SaveDir, f.path() + "/data");
        }
        main.reset();
        releaseInstanceLock();
    }
}

TEST_F(MainWindowTest, ASecondCopyIsRefused)
{
    QLockFile other(folder.path() + "/Tarvik3.lock");
    ASSERT_TRUE(other.tryLock());
    MsgBoxScript boxes;
    main = std::make_unique<frmMain>();
    EXPECT_FALSE(main->Form_Load());
    EXPECT_EQ(boxes.prompts(), QStringList{"このプログラムは、既に起動されています！"});
    EXPECT_EQ(boxes.flags()[0], vbCritical);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(QFile::exists(folder.dataPath("Link.mdb")));
}

// A print to the current printer (into the file chosen for it, where one is given) in a
// child process that is killed while it draws; whether the child ended so.
bool printKilledInItsMiddle(const QString& chosenFile = {})
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (chosenFile.isEmpty()) {
            Printer printer;
            printer.Line(0, 0, 1000, 1000);
            ::raise(SIGKILL);
        }
        PrinterDC hDC(vbPRORLandscape, chosenFile);
        hDC.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
        hDC.TextOut(100, 100, QStringLiteral("出馬表"));
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A print to the PDF printer killed while it drew its document leaves the hidden file it
// drew into beside the new file; the next start removes it, and keeps the file that a print
// still running draws into and a hidden file of another name.
TEST_F(MainWindowTest, TheStartRemovesTheHiddenDocumentOfAKilledPrint)
{
    const FreshHome home;
    const FreshPrinters printers;
    ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    const QDir documents(home.documents());
    const auto hidden = [&] { return documents.entryList({".print-*.pdf"}, QDir::Files | QDir::Hidden); };
    ASSERT_TRUE(printKilledInItsMiddle());
    const QStringList killed = hidden();
    ASSERT_EQ(killed.size(), 1);

    QFile other(documents.filePath(".print-notes.pdf"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    Printer running;
    running.Line(0, 0, 1000, 1000);
    QStringList before = hidden();
    ASSERT_EQ(before.size(), 3);
    before.removeOne(killed[0]);

    MsgBoxScript boxes;
    start();
    EXPECT_EQ(hidden(), before);
    running.EndDoc();
    EXPECT_EQ(documents.entryList({".print-*.pdf"}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral(".print-notes.pdf")});
}

// A print into a PDF file chosen in a folder that the start does not look at otherwise,
// killed while it drew, leaves the hidden file beside that file: the next start removes it,
// and keeps the one that a print still running draws there. Nothing of either print is left
// once the running one ends.
TEST_F(MainWindowTest, TheStartRemovesTheHiddenDocumentOfAKilledPrintBesideAChosenFile)
{
    const FreshHome home;
    const FreshPrinters printers;
    ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    const QTemporaryDir elsewhere;
    const QDir chosen(elsewhere.path());
    const auto hidden = [](const QDir& folder) { return folder.entryList({".print-*"}, QDir::Files | QDir::Hidden); };
    ASSERT_TRUE(printKilledInItsMiddle(chosen.filePath("card.pdf")));
    const QStringList killed = hidden(chosen);
    ASSERT_EQ(killed.size(), 1);

    PrinterDC running(vbPRORLandscape, chosen.filePath("news.pdf"));
    running.StartDoc(QStringLiteral("MorlinPRO 新聞印刷"));
    running.TextOut(100, 100, QStringLiteral("新聞"));
    QStringList before = hidden(chosen);
    ASSERT_EQ(before.size(), 2);
    before.removeOne(killed[0]);

    MsgBoxScript boxes;
    start();
    EXPECT_EQ(hidden(chosen), before);
    running.EndDoc();
    EXPECT_EQ(pdfText(chosen.filePath("news.pdf")).words.value(0).text, QStringLiteral("新聞"));
    EXPECT_EQ(hidden(chosen), QStringList{});
    for (const QDir& lookedAt : {QDir(home.path()), QDir(home.documents())})
        EXPECT_EQ(lookedAt.entryList({".print-*"}, QDir::Files | QDir::Hidden), QStringList{}) << lookedAt.path().toStdString();
    // The temporary folder is every process's: what other programs print draws there meanwhile,
    // but no note of a document beside the chosen files stays.
    const QDir temp(QDir::tempPath());
    for (const QString& note : temp.entryList({".print-*.where"}, QDir::Files | QDir::Hidden)) {
        QFile file(temp.filePath(note));
        EXPECT_FALSE(file.open(QIODevice::ReadOnly) && file.readAll().contains(QFile::encodeName(chosen.path())))
            << note.toStdString();
    }
}

// The empty file whose name a running print took is kept by the start also when that print
// (of another program folder) ends between the start's opening the file and its locking it:
// the print's finished file has the name then, and stays.
TEST_F(MainWindowTest, TheStartKeepsTheFinishedFileThatTookTheNameOfAnEmptyOne)
{
    const FreshHome home;
    const FreshPrinters printers;
    ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    Printer running;
    running.Print(QStringLiteral("払戻"));
    const QStringList reserved = QDir(home.documents()).entryList({"Tarvik3_*.pdf"}, QDir::Files);
    ASSERT_EQ(reserved.size(), 1);
    const QString file = QDir(home.documents()).filePath(reserved[0]);
    setBeforeLockingLeftovers([&](const QString& path) {
        if (path == file && running.hasDocument())
            running.EndDoc();
    });
    const auto noLook = qScopeGuard([] { setBeforeLockingLeftovers({}); });

    MsgBoxScript boxes;
    start();
    EXPECT_FALSE(running.hasDocument()) << "the start never found the empty file";
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(pdfText(file).words.value(0).text, QStringLiteral("払戻"));
}

// A print to the PDF printer takes its file's name at once with an empty file; killed in its
// middle, it leaves that empty file in the documents folder, which the next start removes.
// It keeps the empty file whose name a running print holds, a written file of such a name
// and an empty file of another name.
TEST_F(MainWindowTest, TheStartRemovesTheEmptyFileWhoseNameAKilledPrintTook)
{
    const FreshHome home;
    const FreshPrinters printers;
    ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    const QDir documents(home.documents());
    const auto files = [&] { return documents.entryList({"*.pdf"}, QDir::Files); };
    ASSERT_TRUE(QDir().mkpath(documents.path()));
    for (const auto& [name, text] : {std::pair{"Tarvik3_20240101_090000.pdf", "%PDF-1.4 written"},
                                     std::pair{"Tarvik3_20240101_090000_2.pdf", "%PDF-1.4 written"},
                                     std::pair{"notes.pdf", ""}}) {
        QFile file(documents.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const QStringList kept = files();

    ASSERT_TRUE(printKilledInItsMiddle());
    QStringList reserved = files();
    for (const QString& name : kept)
        reserved.removeOne(name);
    ASSERT_EQ(reserved.size(), 1);
    ASSERT_EQ(QFileInfo(documents.filePath(reserved[0])).size(), 0);

    Printer running;
    running.Line(0, 0, 1000, 1000);
    QStringList before = files();
    ASSERT_EQ(before.size(), kept.size() + 2);
    before.removeOne(reserved[0]);

    MsgBoxScript boxes;
    start();
    EXPECT_EQ(files(), before);
    running.EndDoc();
    EXPECT_EQ(files(), before);
}

// Only a plain file is taken for a document left half-written: a pipe of that name is not
// waited on (the start goes on) and a link of that name is kept, as the file it points to.
TEST_F(MainWindowTest, TheStartKeepsAPipeAndALinkNamedAsAHiddenDocument)
{
    const FreshHome home;
    const QDir documents(home.documents());
    ASSERT_TRUE(documents.mkpath("."));
    const QString pipe = documents.filePath(".print-pipe01.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QFile target(documents.filePath("kept.pdf"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.close();
    const QString link = documents.filePath(".print-link01.pdf");
    ASSERT_TRUE(QFile::link(target.fileName(), link));

    MsgBoxScript boxes;
    start();
    EXPECT_TRUE(QFileInfo(pipe).exists());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(target.exists());
}

TEST_F(MainWindowTest, AMissingTemplateEndsTheStartWithItsName)
{
    QFile::remove(folder.dataPath("LinkClr.mdb"));
    MsgBoxScript boxes;
    main = std::make_unique<frmMain>();
    EXPECT_FALSE(main->Form_Load());
    EXPECT_EQ(boxes.prompts(), QStringList{folder.dataPath("LinkClr.mdb") + " が見つかりません。プログラムを終了します。"});
    EXPECT_TRUE(QFile::exists(folder.dataPath("Data.mdb")));
    EXPECT_FALSE(QFile::exists(folder.dataPath("Link.mdb")));
}

TEST_F(MainWindowTest, ExistingDatabasesAreNeverReplaced)
{
    writeIndex({sundayRow()});
    const QByteArray before = [&] {
        QFile f(folder.dataPath("Link.mdb"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    start();
    QFile f(folder.dataPath("Link.mdb"));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST(MeetingDate, MonthAndDayAreRightAlignedInTwoCharacters)
{
    struct Case {
        const char* monthDay;
        const char* want;
    };
    const Case cases[] = {
        {"0105", "2027年 1月 5日(日)"},
        {"1231", "2027年12月31日(日)"},
        {"0501", "2027年 5月 1日(日)"},
        {"1009", "2027年10月 9日(日)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.monthDay);
        EXPECT_EQ(meetingDateText("2027", c.monthDay, "2027/ x/ y(日)"), QString::fromUtf8(c.want));
    }
}

TEST_F(MainWindowTest, TheLastMeetingDayIsReopened)
{
    folder.makeDataDb();
    writeIndex({sundayRow()});
    SaveSetting("File", "LastYMD", "20270105");
    frmMain& w = start();

    EXPECT_TRUE(KaisaiFound);
    EXPECT_TRUE(DataCn.IsOpen());
    EXPECT_FALSE(LinkCn.IsOpen());
    EXPECT_EQ(KaisaiYear + KaisaiMonthDay, "20270105");
    EXPECT_EQ(DBFileName, "Data.mdb");
    EXPECT_EQ(w.txtYMD->text(), "2027年 1月 5日(日)");
    EXPECT_EQ(w.cmdKai[1]->text(), "中山");
    EXPECT_EQ(w.cmdKai[2]->text(), "京都");
    EXPECT_TRUE(w.cmdKai[1]->isVisible());
    EXPECT_TRUE(w.cmdKai[2]->isVisible());
    EXPECT_FALSE(w.cmdKai[3]->isVisible());
    EXPECT_EQ(KaisaiJyoCD[1], "06");
    EXPECT_EQ(KaisaiJyoCD[2], "08");
    EXPECT_TRUE(frmMain::CommandEnabled(w.cmdTbHenko));
    EXPECT_TRUE(frmMain::CommandEnabled(w.mnuFileItem[41]));
    saveScreenshot(w, "frmMain");
    w.mnuFile->popup(w.mapToGlobal(QPoint(0, 0)));
    saveScreenshot(*w.mnuFile, "frmMain_mnuFile");
    w.mnuFile->hide();
}

TEST_F(MainWindowTest, ADayNoLongerInTheIndexOpensNothingQuietly)
{
    writeIndex({sundayRow()});
    SaveSetting("File", "LastYMD", "20261227");
    MsgBoxScript boxes;
    frmMain& w = start();
    EXPECT_FALSE(KaisaiFound);
    EXPECT_FALSE(DataCn.IsOpen());
    EXPECT_TRUE(w.txtYMD->text().isEmpty());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(MainWindowTest, ADayWhoseDatabaseCannotOpenLeavesNoDayAndSaysSo)
{
    KaisaiRow saved = sundayRow();
    saved.DataKubun = "9";
    saved.LinkDB = "Data20270105.mdb";
    writeIndex({saved});
    SaveSetting("File", "LastYMD", "20270105");
    SaveSetting("File", "SaveKubun", "2");
    MsgBoxScript boxes;
    frmMain& w = start();
    EXPECT_FALSE(KaisaiFound);
    EXPECT_FALSE(DataCn.IsOpen());
    EXPECT_TRUE(KaisaiYear.isEmpty());
    EXPECT_TRUE(w.txtYMD->text().isEmpty());
    EXPECT_FALSE(w.cmdKai[1]->isVisible());
    EXPECT_EQ(boxes.prompts(),
              QStringList{"開催日のデータベース " + folder.path() + "/data/Data20270105.mdb を開けません。"});
    EXPECT_FALSE(QFile::exists(folder.dataPath("Data20270105.mdb")));
}

TEST_F(MainWindowTest, AMeetingIndexThatDoesNotOpenIsNamed)
{
    QFile link(folder.dataPath("Link.mdb"));
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("no database");
    link.close();
    SaveSetting("File", "LastYMD", "20270105");
    MsgBoxScript boxes;
    start();
    EXPECT_FALSE(KaisaiFound);
    EXPECT_EQ(boxes.prompts(), QStringList{"開催日の一覧 " + folder.dataPath("Link.mdb") + " を開けません。"});
}

} // namespace

namespace {

TEST_F(MainWindowTest, ADataFolderThatCannotBeMadeEndsTheStartWithItsName)
{
    QDir(folder.path() + "/data").removeRecursively();
    QFile blocker(folder.path() + "/data");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MsgBoxScript boxes;
    main = std::make_unique<frmMain>();
    EXPECT_FALSE(main->Form_Load());
    EXPECT_EQ(boxes.prompts(), QStringList({"保存先フォルダ " + folder.path() + "/data は存在しません！",
                                            folder.path() + "/data を作成できません。プログラムを終了します。"}));
}

} // namespace

// A day whose announced start-time and course changes cannot be read opens with one
// message that says so, with the database's text, so that no card of it passes for
// complete; a saved week of an older layout without those tables opens without a word.
TEST_F(MainWindowTest, ADayWhoseChangesCannotBeReadOpensWithOneMessage)
{
    const struct {
        const char* what;
        std::function<void(Connection&)> damage;
        bool told;
    } cases[] = {
        {"start times of another layout", [](Connection& cn) { injectFault(cn, DbFault::WrongLayout, "HASSOU_JIKOKU_CHANGE"); },
         true},
        {"damaged course changes", [](Connection& cn) { injectFault(cn, DbFault::Corrupted, "COURSE_CHANGE"); }, true},
        {"older layout without the tables",
         [](Connection& cn) {
             cn.Execute("DROP TABLE HASSOU_JIKOKU_CHANGE");
             cn.Execute("DROP TABLE COURSE_CHANGE");
         },
         false},
    };
    writeIndex({sundayRow()});
    SaveSetting("File", "LastYMD", "20270105");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        main.reset();
        DB_Close();
        releaseInstanceLock();
        QFile::remove(folder.dataPath("Data.mdb"));
        folder.makeDataDb();
        {
            Connection cn;
            cn.Open(folder.dataPath("Data.mdb"));
            c.damage(cn);
            cn.Close();
        }
        MsgBoxScript boxes;
        frmMain& w = start();
        EXPECT_TRUE(KaisaiFound);
        EXPECT_EQ(w.txtYMD->text(), "2027年 1月 5日(日)");
        if (!c.told) {
            EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join("; "));
            continue;
        }
        ASSERT_EQ(boxes.prompts().size(), 1);
        EXPECT_TRUE(boxes.prompts()[0].startsWith("この開催日の変更情報（発走時刻・コース）を読み込めませんでした。\n"))
            << qPrintable(boxes.prompts()[0]);
        EXPECT_GT(boxes.prompts()[0].count('\n'), 1);   // the database's own text follows
    }
}
