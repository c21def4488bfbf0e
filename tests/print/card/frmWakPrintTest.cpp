/*
 * Drives the race-card print dialog through its widgets against a temporary program folder,
 * checking the race lines it keeps in a CP932 data file, the print settings it stores and the
 * range messages of its boxes. Each test builds the folder first so that settings and the data
 * file land there, then constructs the dialog on a picture host and calls Form_Load before
 * touching any control. A race line holds the race number, a second field, head count, race name,
 * track index and distance index, and cp932FileText shows each line end as a bar.
 */
#include "print/card/frmWakPrint.h"

#include "card/CardState.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/VbScrollBar.h"
#include "print/card/WakuFile.h"
#include "print/card/WakPictures.h"
#include "support/Cp932File.h"
#include "support/Screenshot.h"
#include "support/TestProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(frmWakPrint, ARaceChangeSavesTheEditedRaceLineAndLoadsTheNext)
{
    TestProgramFolder folder;
    // Race 12 has a stored line, but race 1, the default, has none, so loading shows the
    // head-count default of 10.
    writeCp932File(WakuDatPath(), "12,0,14,前の名,2,5\r\n");
    WakPictures pictures;
    frmWakPrint dialog(pictures.host());
    dialog.Form_Load();
    EXPECT_EQ(dialog.txtRNo->text(), "1");
    EXPECT_EQ(dialog.txtTosu->text(), "10");

    // Leaving a race writes its line only when a field was edited, even though race 1 has no line
    // yet.
    dialog.vsbRNo->setValue(11);  // race 1 unchanged: nothing written
    EXPECT_EQ(cp932FileText(WakuDatPath()), "12,0,14,前の名,2,5|");

    dialog.vsbTosu->setValue(16);
    // The newline in the race name is dropped on saving, and the new line is appended after the
    // existing one.
    dialog.txtRName->setPlainText("冬凪\n記念");
    dialog.cmbTrk->setCurrentIndex(1);
    dialog.cmbKyori->setCurrentIndex(13);
    dialog.vsbRNo->setValue(12);
    EXPECT_EQ(cp932FileText(WakuDatPath()), "12,0,14,前の名,2,5|11,0,16,冬凪記念,1,13|");
    EXPECT_EQ(dialog.txtTosu->text(), "14");
    EXPECT_EQ(dialog.txtRName->toPlainText(), "前の名");
    // Loading race 12 also sets the heading globals from its track index 2 and distance index 5.
    EXPECT_EQ(HeadTrack, "ダート");
    EXPECT_EQ(HeadKyori, "1200m");
    EXPECT_EQ(HeadRaceName, "前の名");

    dialog.vsbRNo->setValue(0);  // a race without a race line: the reset values
    EXPECT_EQ(dialog.txtTosu->text(), "10");
    EXPECT_EQ(dialog.txtRName->toPlainText(), "");
    EXPECT_EQ(dialog.cmbKyori->currentIndex(), 0);
    EXPECT_EQ(HeadTrack, "");
    EXPECT_EQ(HeadKyori, "");

    dialog.vsbRNo->setValue(11);
    EXPECT_EQ(dialog.txtTosu->text(), "16");
    EXPECT_EQ(dialog.txtRName->toPlainText(), "冬凪記念");
    EXPECT_EQ(dialog.cmbTrk->currentIndex(), 1);
    EXPECT_EQ(HeadKyori, "2000m");
    // Loading race 11 back only reads its saved line and writes nothing.
    EXPECT_EQ(cp932FileText(WakuDatPath()), "12,0,14,前の名,2,5|11,0,16,冬凪記念,1,13|");
    saveScreenshot(dialog, "frmWakPrint");
}

TEST(frmWakPrint, ReopeningRestoresTheSettingsAndStartsTheReductionAt100)
{
    TestProgramFolder folder;
    {
        WakPictures pictures;
    frmWakPrint dialog(pictures.host());
        dialog.Form_Load();
        EXPECT_TRUE(dialog.chkWaku->isChecked());
        EXPECT_TRUE(dialog.chkBosi->isChecked());
        EXPECT_FALSE(dialog.chkDoei->isChecked());
        EXPECT_TRUE(dialog.chkEnt->isChecked());
        EXPECT_TRUE(dialog.optSinki[0]->isChecked());
        dialog.vsbRNo->setValue(7);
        dialog.chkWaku->setChecked(false);
        // The local caps box depends on the caps box: once chkBosi is cleared it clears chkDoei
        // too, and later clicks leave it off.
        dialog.chkDoei->click();
        dialog.chkEnt->setChecked(false);
        dialog.optSinki[1]->setChecked(true);
        dialog.vsbBusu->setValue(3);
        dialog.vsbRitu->setValue(60);
        EXPECT_TRUE(dialog.chkDoei->isChecked());
        dialog.chkBosi->click();  // unchecking the caps unchecks the local caps
        EXPECT_FALSE(dialog.chkDoei->isChecked());
        dialog.chkDoei->click();
        EXPECT_FALSE(dialog.chkDoei->isChecked());
        // Although the dialog is cancelled, reopening shows the race number, checks, option and
        // copies set here; only the reduction starts again at 100.
        dialog.cmdCancel->click();
    }
    WakPictures pictures;
    frmWakPrint dialog(pictures.host());
    dialog.Form_Load();
    EXPECT_EQ(dialog.txtRNo->text(), "7");
    EXPECT_FALSE(dialog.chkWaku->isChecked());
    EXPECT_FALSE(dialog.chkBosi->isChecked());
    EXPECT_FALSE(dialog.chkEnt->isChecked());
    EXPECT_TRUE(dialog.framZenkai->isHidden());
    EXPECT_TRUE(dialog.optSinki[1]->isChecked());
    EXPECT_EQ(dialog.txtBusu->text(), "3");
    EXPECT_EQ(dialog.txtRitu->text(), "100");
    EXPECT_EQ(GetSetting("Print", "枠破棄"), "False");
}

TEST(frmWakPrint, StoredCountsOutOfRangeLoadAsDefaults)
{
    TestProgramFolder folder;
    SaveSetting("Print", "枠部数", "99");
    SaveSetting("Print", "枠RNO", "5");
    // The race line's head count of 30 lies outside 5 to 18 and the stored copies of 99 lies
    // outside 1 to 50; both fall back to defaults without a message, while the race name still
    // loads.
    writeCp932File(WakuDatPath(), "5,0,30,名,1,2\r\n");
    MsgBoxScript script;
    WakPictures pictures;
    frmWakPrint dialog(pictures.host());
    dialog.Form_Load();
    EXPECT_EQ(dialog.txtBusu->text(), "1");
    EXPECT_EQ(dialog.txtTosu->text(), "10");
    EXPECT_EQ(dialog.txtRName->toPlainText(), "名");
    EXPECT_TRUE(script.prompts().isEmpty());
}

// A stored race number the scroll bar cannot take loads as the default race 1, box and bar
// alike, so that Start takes it as it stands.
TEST(frmWakPrint, AStoredRaceNumberOutOfRangeLoadsAsRace1)
{
    TestProgramFolder folder;
    writeCp932File(WakuDatPath(), "1,0,12,一,0,0\r\n");
    for (const char* stored : {"13", "-1", "abc", "", "1.5"}) {
        SCOPED_TRACE(stored);
        SaveSetting("Print", "枠RNO", stored);
        MsgBoxScript script;
        WakPictures pictures;
        frmWakPrint dialog(pictures.host());
        dialog.Form_Load();
        EXPECT_EQ(dialog.txtRNo->text(), "1");
        EXPECT_EQ(dialog.vsbRNo->Value(), 1);
        EXPECT_EQ(dialog.txtTosu->text(), "12");   // race 1's own line
        EXPECT_TRUE(script.prompts().isEmpty());
    }
    // 0 lies inside the bar's range, unlike 13, so it is kept rather than replaced.
    SaveSetting("Print", "枠RNO", "0");
    WakPictures pictures;
    frmWakPrint dialog(pictures.host());
    dialog.Form_Load();
    EXPECT_EQ(dialog.txtRNo->text(), "0");   // race 0 is a race number of its own
}

TEST(frmWakPrint, BoxesOutsideTheirRangeSayTheirRange)
{
    TestProgramFolder folder;
    WakPictures pictures;
    frmWakPrint dialog(pictures.host());
    dialog.Form_Load();
    // The script is made after Form_Load, so only the box edits below are counted; copies of 50 is
    // inside 1 to 50 and adds no message, while an empty head count is reported the same way as 4.
    MsgBoxScript script;
    dialog.txtTosu->setText("4");
    dialog.txtTosu->setText("");
    dialog.txtRitu->setText("101");
    dialog.txtBusu->setText("0");
    dialog.txtBusu->setText("50");
    EXPECT_EQ(script.prompts(), QStringList({"頭数は５～１８に設定して下さい！", "頭数は５～１８に設定して下さい！",
                                             "縮小印刷倍率は５０～１００に設定して下さい！",
                                             "印刷部数は１～５０に設定して下さい！"}));
    EXPECT_EQ(script.flags()[0] & vbExclamation, vbExclamation);
}
