/*
 * Tests the settings window on its own through OptionTest: what it shows when opened, how it
 * refuses too many display items and bad print counts, what an apply stores in the settings and
 * globals, when it asks the host to redraw, and how the service dialog, the origin setup and the
 * folder picker behave. Each test opens the window with open(), clicks or types into it, and reads
 * the stored keys, the globals, the host fields and the prompts that boxes recorded.
 */
#include "OptionFixture.h"

#include "access/SharedState.h"
#include "recordfolder/RecordFolderDialog.h"
#include "platform/ui/Settings.h"
#include "platform/ui/VbScrollBar.h"
#include "settings/DisplayItems.h"
#include "support/QStringPrint.h"
#include "support/RecordBuilder.h"
#include "support/ScriptedJVLink.h"
#include "support/Screenshot.h"
#include "support/TextLines.h"
#include "support/WidgetInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeView>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Whole texts of the two count messages, compared exactly against the prompts.
const QString kMaiMessage = "１列の枚数は１～８枚です";
const QString kRetuMessage = "列は１～８列です";

// With OptTab 0 the window opens on the first of its five tabs, and no box shows; each tab is
// saved as its own screenshot.
TEST_F(OptionTest, OpensOnTheSavedDataTabAndShowsEveryTab)
{
    OptTab = 0;
    frmOption& w = open();
    EXPECT_EQ(w.windowTitle(), "設定");
    EXPECT_EQ(w.tabOption->count(), 5);
    EXPECT_EQ(w.tabOption->currentIndex(), 0);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    const char* const names[] = {"save", "items", "colours", "silks_print", "viewer"};
    for (int i = 0; i < 5; ++i) {
        w.tabOption->setCurrentIndex(i);
        saveScreenshot(w, QString("frmOption_%1_%2").arg(i).arg(names[i]));
    }
    // Picking the individual colour set changes the colour tab's layout, so that layout gets a
    // screenshot of its own.
    w.optSetColor[1]->click();
    w.tabOption->setCurrentIndex(2);
    saveScreenshot(w, "frmOption_2_colours_individual");
}

// Beside its button, the frame of the record folder's dialog says what that dialog sets
// here, each text within its label.
TEST_F(OptionTest, TheJVLinkFrameSaysItSetsTheRecordFolder)
{
    frmOption& w = open();
    QStringList said;
    // Each label in the frame of cmdJVSetting must fit its text within its width.
    for (const QLabel* label : w.cmdJVSetting->parentWidget()->findChildren<QLabel*>()) {
        said << label->text();
        EXPECT_LE(label->sizeHint().width(), label->width()) << qPrintable(label->text());
    }
    EXPECT_EQ(said, QStringList({"レコードフォルダの設定", "（データの読み込み元）"}));
}

TEST_F(OptionTest, CancelRightAfterOpeningChangesNothing)
{
    frmOption& w = open();
    w.cmdCancel->click();
    EXPECT_FALSE(w.isVisible());
    for (const char* key : {"SaveKubun", "Origin"})
        EXPECT_EQ(stored("File", key), "<none>") << key;
    EXPECT_EQ(stored("Disp", "馬主"), "<none>");
    EXPECT_EQ(stored("Color", "Set"), "<none>");
}

TEST_F(OptionTest, OpeningUnticksStoredItemsFromTheFourthOn)
{
    // Five items stored as on, though only three counted items may be ticked.
    for (int i : {1, 2, 3, 5, 7})
        DspItem[i] = 1;
    frmOption& w = open();
    // One prompt for each item past the third; 5 and 7 are unticked in the window.
    EXPECT_EQ(boxes.prompts(), QStringList(2, "項目は３つ迄です！"));
    EXPECT_EQ(boxes.flags().front(), vbExclamation);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(w.chkDsp[i]->isChecked(), i <= 3) << i;
    EXPECT_EQ(DspItem[5], 1) << "the shown card keeps its rows until an apply";
}

TEST_F(OptionTest, AFourthCountedItemIsRefusedWhileTheLastThreeAreFree)
{
    // Two items are ticked by default, so 6 makes three and 8 is refused and left unticked.
    frmOption& w = open();   // owner and jockey by default
    w.chkDsp[6]->click();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    w.chkDsp[8]->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"項目は３つ迄です！"});
    EXPECT_FALSE(w.chkDsp[8]->isChecked());
    // Items 11 to 13 are outside the limit of three, so ticking and unticking them shows no
    // prompt.
    for (int i : {11, 12, 13}) {
        w.chkDsp[i]->click();
        w.chkDsp[i]->click();
    }
    EXPECT_EQ(boxes.prompts().size(), 1);
}

TEST_F(OptionTest, AValidApplyStoresEveryOptionAndCloses)
{
    frmOption& w = open();
    w.chkDsp[2]->click();
    w.optKisiNm[1]->click();
    w.optSyosai[3]->click();
    w.vsbMai->setValue(7);
    w.vsbRetu->setValue(2);
    w.chkOrigin->click();
    w.cmdOK->click();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(" / ").toStdString();
    EXPECT_FALSE(w.isVisible());

    for (const DisplayItem& d : kDisplayItems)
        EXPECT_EQ(stored("Disp", d.key), d.item == 2 ? "1" : QString::number(d.standard)) << d.key;
    EXPECT_EQ(stored("Disp", "騎手名"), "1");
    EXPECT_EQ(stored("Disp", "調教師名"), "0");
    EXPECT_EQ(DspItem[2], 1);
    EXPECT_EQ(KisyuNmKubun, 1);
    EXPECT_EQ(stored("SubForm", "MeisaiTab"), "3");
    EXPECT_EQ(stored("Print", "MAISU"), "7");
    EXPECT_EQ(stored("Print", "RETU"), "2");
    EXPECT_EQ(maisu, 7);
    EXPECT_EQ(retu, 2);
    EXPECT_EQ(stored("File", "Origin"), "0");
    EXPECT_EQ(HoyuUpdate, "0");
    EXPECT_EQ(stored("JVData", "DialKill"), "0");
    EXPECT_EQ(stored("JVData", "Viewer"), "1");
    EXPECT_EQ(stored("JVData", "ViewCheck"), "1");
    EXPECT_EQ(stored("File", "SaveKubun"), "1");
    // SaveDir is stored as empty because the user never chose a folder, while the global keeps the
    // data folder.
    EXPECT_EQ(stored("File", "SaveDir"), "") << "the data folder, which the user did not choose, is no path";
    EXPECT_EQ(SaveDir, folder.path() + "/data");
    EXPECT_FALSE(DspChanged) << "no race is shown";
}

TEST_F(OptionTest, ABadCountIsToldWhileTypingAndStopsTheApplyAfterTheColours)
{
    struct Case {
        const char* typed;
        bool toldAtOnce;
    };
    // Out-of-range digits, a letter and a full-width digit are told while typing. An empty box is
    // told only at the apply.
    const Case cases[] = {{"9", true}, {"0", true}, {"a", true}, {"１", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Color and Print are cleared before each case, so the checks below see only what this
        // case's apply stored.
        DeleteSetting("Color");
        DeleteSetting("Print");
        frmOption& w = open();
        w.txtMai->clear();
        const qsizetype before = boxes.prompts().size();
        typeInto(*w.txtMai, QString::fromUtf8(c.typed));
        EXPECT_EQ(boxes.prompts().mid(before), c.toldAtOnce ? QStringList{kMaiMessage} : QStringList{});
        EXPECT_EQ(w.txtMai->text(), QString::fromUtf8(c.typed)) << "the text stays as typed";
        w.cmdOK->click();
        EXPECT_EQ(boxes.prompts().back(), kMaiMessage);
        EXPECT_TRUE(w.isVisible());
        // The colour set is stored before the count check stops the apply, while the print counts
        // are not stored.
        EXPECT_EQ(stored("Color", "Set"), "0") << "the colour step came before";
        EXPECT_EQ(stored("Print", "MAISU"), "<none>");
    }
}

TEST_F(OptionTest, AnEmptiedColumnCountPassesWhileTypingAndIsRefusedAtTheApply)
{
    frmOption& w = open();
    w.txtRetu->clear();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    w.cmdOK->click();
    EXPECT_EQ(boxes.prompts(), QStringList{kRetuMessage});
    // The empty column count is refused at the apply with a plain OK box.
    EXPECT_EQ(boxes.flags().back(), vbOKOnly);
    EXPECT_EQ(stored("Print", "RETU"), "<none>");
}

TEST_F(OptionTest, TheScrollBarsMoveTheCountsAndTypingDoesNotMoveThem)
{
    SaveSetting("Print", "MAISU", "3");
    // A stored count that is no number opens as the default of 1.
    SaveSetting("Print", "RETU", "x");   // no number: the default
    frmOption& w = open();
    EXPECT_EQ(w.txtMai->text(), "3");
    EXPECT_EQ(w.vsbMai->Value(), 3);
    EXPECT_EQ(w.txtRetu->text(), "1");
    clickScrollArrow(*w.vsbMai, true);
    EXPECT_EQ(w.txtMai->text(), "4");
    w.txtMai->clear();
    // Typing does not move the bar: the bar still holds 4, so the next arrow click gives 5 and not
    // 8.
    typeInto(*w.txtMai, "7");
    clickScrollArrow(*w.vsbMai, true);
    EXPECT_EQ(w.txtMai->text(), "5") << "the bar's own value plus one";
    for (int i = 0; i < 10; ++i)
        clickScrollArrow(*w.vsbMai, true);
    EXPECT_EQ(w.txtMai->text(), "8");
    for (int i = 0; i < 10; ++i)
        clickScrollArrow(*w.vsbMai, false);
    EXPECT_EQ(w.txtMai->text(), "1");
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(OptionTest, TheVideoCheckKeepsItsTickWhileTheViewerIsOff)
{
    frmOption& w = open();
    // Turning the viewer off greys out chkView but keeps its tick. The apply stores Viewer 0 while
    // ViewCheck stays 1.
    w.chkRaceView->click();
    EXPECT_FALSE(w.chkView->isEnabled());
    EXPECT_TRUE(w.chkView->isChecked());
    w.cmdOK->click();
    EXPECT_EQ(videoShown, std::optional<bool>(false));
    EXPECT_EQ(viewer, 0);
    EXPECT_EQ(stored("JVData", "Viewer"), "0");
    EXPECT_EQ(stored("JVData", "ViewCheck"), "1");
    EXPECT_EQ(viewCheck, 1);
}

TEST_F(OptionTest, ChangedRowsOrNameFormsRedrawOnlyAShownRace)
{
    struct Case {
        const char* name;
        bool race;
        // A case with box 0 picks the second jockey name form instead of ticking a display item.
        int box;          // 0: the jockey name form instead
        bool redraw;
    };
    const Case cases[] = {
        {"name form, race shown", true, 0, true},
        {"owner row, race shown", true, 1, true},
        {"silks picture only", true, 13, false},
        {"name form, no race", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DspChanged = false;
        raceShown = c.race;
        frmOption& w = open();
        if (c.box == 0)
            w.optKisiNm[1]->click();
        else
            w.chkDsp[c.box]->click();
        w.cmdOK->click();
        EXPECT_EQ(DspChanged, c.redraw);
        // The changed values go back after each case, so the next window opens with the same
        // defaults.
        KisyuNmKubun = 0;
        DspItem[1] = DspItem[13] = 1;
    }
}

TEST_F(OptionTest, TheServiceSettingsReportOnlyAFailure)
{
    // The service dialog's result of -1 gives a failure message; 0 and 1 give none. The window
    // stays open each time.
    for (int result : {-1, 0, 1}) {
        SCOPED_TRACE(result);
        ScriptedJVLink link;
        link.settingsDialog(result);
        ScriptedJVLinkInPlace inPlace(link);
        frmOption& w = open();
        const qsizetype before = boxes.prompts().size();
        w.cmdJVSetting->click();
        EXPECT_EQ(link.count(JVSettingsDialogId), 1);
        EXPECT_EQ(boxes.prompts().mid(before),
                  result == -1 ? QStringList{"エラーのためJV-Linkの設定に失敗しました"} : QStringList{});
        EXPECT_TRUE(w.isVisible());
    }
}

// A record folder that holds origins to set up from.
void holdOrigins()
{
    // A HOYU folder with one file, so the setup finds origins to read in the record folder.
    QDir().mkpath(RecordFolder() + "/HOYU");
    QFile(RecordFolder() + "/HOYU/20261218160200.txt").open(QIODevice::WriteOnly);
}

// The setup downloads once the window is hidden and puts what it reads in place of the
// year folders there were; files lying in the origin folder stay, a link goes as a link.
TEST_F(OptionTest, TheOriginSetupDownloadsOnceTheWindowIsHiddenInPlaceOfTheYearFolders)
{
    holdOrigins();
    const QString origin = folder.dataPath("origin");
    // Two year folders (one holding a file), a loose file, and a year-named link to a folder
    // outside the origin folder.
    QDir().mkpath(origin + "/2019");
    QDir().mkpath(origin + "/2020");
    QFile(origin + "/2019/HY20191.dat").open(QIODevice::WriteOnly);
    QFile(origin + "/readme.txt").open(QIODevice::WriteOnly);
    QDir().mkpath(folder.path() + "/elsewhere");
    QFile(folder.path() + "/elsewhere/keep.dat").open(QIODevice::WriteOnly);
    QFile::link(folder.path() + "/elsewhere", origin + "/2021");

    std::optional<bool> shownAtDownload;
    // The maker records whether the window is still visible at download time, and returns a link
    // that gives one HY record.
    const JVLinkMaker replaced = setJVLinkMaker([&] {
        shownAtDownload = window && window->isVisible();
        RecordBuilder hy(123);
        hy.head("HY", "1", "20261218").set(12, 10, "2003104567").set(22, 36, "A").set(58, 64, "a");
        auto link = std::make_unique<ScriptedJVLink>();
        link->open(0, 1, 1, "20261218120000").record(hy.bytes());
        return std::unique_ptr<JVLink>(std::move(link));
    });
    // The first click is answered No, so no folder is removed and no download is made.
    boxes.answer(vbNo);
    frmOption& w = open();
    w.cmdOrSetUP->click();
    EXPECT_TRUE(QFileInfo::exists(origin + "/2019")) << "No changes nothing";
    EXPECT_FALSE(shownAtDownload.has_value());
    boxes.answer(vbYes);
    w.cmdOrSetUP->click();
    // The earlier maker goes back, so later tests get the usual link.
    setJVLinkMaker(replaced);

    EXPECT_EQ(boxes.prompts().mid(0, 1),
              QStringList{"「馬名の意味由来」データを削除し、再セットアップします。\r再セットアップしますか？"});
    EXPECT_EQ(boxes.flags().front(), vbYesNo);
    EXPECT_TRUE(breaksAtPhrases(shownLines(boxes.prompts().front()))) << qPrintable(shownLines(boxes.prompts().front()).join('|'));
    EXPECT_TRUE(boxes.prompts().contains("馬名の意味由来を、次のレコードフォルダの HOYU から読み込みます。\r"
                                         + QDir::toNativeSeparators(RecordFolder())));
    // Only the year folder made from the downloaded record remains. The loose file stays, and the
    // link is removed without its target being touched.
    EXPECT_EQ(QDir(origin).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"2003"});
    EXPECT_TRUE(QFileInfo::exists(origin + "/readme.txt"));
    EXPECT_TRUE(QFileInfo::exists(folder.path() + "/elsewhere/keep.dat")) << "a link is not followed";
    EXPECT_EQ(shownAtDownload, std::optional<bool>(false));
    EXPECT_EQ(boxes.prompts().back(), "セットアップを終了しました\r馬名の意味由来を 1 件読み込みました。");
    // The host receives the origin folder that the setup used.
    EXPECT_EQ(originDir, origin);
}

TEST_F(OptionTest, AStoppedOriginSetupDownloadsAtTheNextCompletedApply)
{
    holdOrigins();
    int downloads = 0;
    const JVLinkMaker replaced = setJVLinkMaker([&] {
        ++downloads;
        auto link = std::make_unique<ScriptedJVLink>();
        // A link whose init returns -1, so the download fails; only the count of downloads matters
        // here.
        link->init(-1);
        return std::unique_ptr<JVLink>(std::move(link));
    });
    frmOption& w = open();
    // With the column count emptied, the apply that follows the setup is refused, and the setup's
    // download waits.
    w.txtRetu->clear();
    boxes.answer(vbYes);
    w.cmdOrSetUP->click();
    ASSERT_FALSE(boxes.prompts().isEmpty());
    EXPECT_EQ(boxes.prompts().front(), "「馬名の意味由来」をセットアップします。\rセットアップしますか？");
    EXPECT_TRUE(QFileInfo(folder.dataPath("origin")).isDir()) << "made before the apply";
    EXPECT_EQ(downloads, 0);
    // A valid count lets the next apply complete, and that apply makes the single waiting
    // download.
    w.txtRetu->setText("2");
    w.cmdOK->click();
    setJVLinkMaker(replaced);
    EXPECT_EQ(downloads, 1);
}

} // namespace

namespace {

TEST_F(OptionTest, StoredValuesThatAreNoneOfTheWindowsOpenAsDefaults)
{
    const struct {
        const char* tab;
        int opened;
    } cases[] = {{"3", 3}, {"9", 9}, {"7", 0}, {"x", 0}, {"-1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        SaveSetting("SubForm", "MeisaiTab", c.tab);
        frmOption& w = open();
        EXPECT_TRUE(w.optSyosai[c.opened]->isChecked());
    }
    // A stored origin flag other than the expected ones opens unticked, without a prompt.
    HoyuUpdate = "ja";
    EXPECT_FALSE(open().chkOrigin->isChecked());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(OptionTest, TheFolderPickerShowsItselfAndHandsItsFolderToTheBox)
{
    frmOption& w = open();
    w.txtSaveInDir->setText(folder.path() + "/nowhere");
    // A folder that does not exist is told once, and the drive and folder lists are shown anyway.
    w.cmdSaveRef->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"フォルダは存在しません！"});
    EXPECT_FALSE(w.dirList->isHidden());
    EXPECT_FALSE(w.drvList->isHidden());
    w.txtSaveInDir->setText(folder.path());
    // An existing folder is taken without a prompt, and the box keeps that folder.
    w.cmdSaveRef->click();
    EXPECT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(QDir(w.txtSaveInDir->text()), QDir(folder.path())) << "the box keeps the folder shown";
    saveScreenshot(w, "frmOption_0_save_picker");
}

} // namespace
