// The temporary change window as the frame-only card's entry window, opened by File 35:
// a runner confirmed after the other, drawn into its column of the card and kept in the
// input arrays and the jockeys' file; the end button's lines and its question.
#include "access/SharedState.h"
#include "changes/GojuGrid.h"
#include "changes/frmHenko.h"
#include "mainwin/MainWindowFixture.h"
#include "platform/printer/Printers.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbScrollBar.h"
#include "print/card/WakuFile.h"
#include "print/card/WakuState.h"
#include "print/card/frmWakPrint.h"
#include "silks/SilksPalette.h"
#include "support/Cp932File.h"
#include "support/FileSizeLimit.h"
#include "support/FukupFile.h"
#include "support/HelpPages.h"
#include "support/PdfPages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

int countOf(const PictureBox& canvas, long color, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            n += canvas.Point(x, y) == color;
    return n;
}

class WakuEntry : public MainWindowTest {
protected:
    void SetUp() override
    {
        start();
        CardDirection = 1;
        sendDocumentsToPdf(pdf());
    }
    void TearDown() override
    {
        sendDocumentsToPdf({});
        if (frmHenko* h = main->Henko()) {
            WakPrintMode = false;
            h->close();
        }
        BusyFlag = false;
        WakPrintMode = false;
        HenkoOpen = false;
        SelUmaban = 0;
        CardDirection = 1;
    }

    QString pdf() const { return folder.path() + "/card.pdf"; }

    // File 35, race `raceNo` of `tosu` runners started for entry on screen; the entry window.
    frmHenko& openEntry(int tosu, const QString& raceNo = "11", bool edit = false)
    {
        QTimer::singleShot(0, [this, tosu, raceNo, edit] {
            frmWakPrint* d = main->WakPrint();
            d->chkEnt->setChecked(true);
            d->optSinki[edit ? 1 : 0]->setChecked(true);
            d->vsbRNo->setValue(raceNo.toInt());
            d->vsbTosu->setValue(tosu);
            d->cmdStart->click();
        });
        {
            MsgBoxScript discard({vbYes});   // the race's earlier entries go
            main->mnuFileItem[35]->trigger();
        }
        frmHenko* h = main->Henko();
        if (!h)
            throw std::runtime_error("the entry window did not open");
        return *h;
    }

    // The entries of the shown runner, confirmed.
    static void confirm(frmHenko& h, const QString& horse, const QString& jockey, const QString& reading,
                        const QString& silks)
    {
        h.txtUNm->setText(horse);
        h.txtKisi->setText(jockey);
        h.txtYomi->setText(reading);
        if (h.txtFukusyk->toPlainText() != silks || !silks.isEmpty()) {
            h.txtFukusyk->setPlainText(silks);
            h.cmdDisp->click();
        }
        h.cmdWakOK->click();
    }

    void clickCard(int x)
    {
        const QPoint at(x, 300);
        QMouseEvent press(QEvent::MouseButtonPress, at, main->Picture4->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(main->Picture4, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, main->Picture4->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(main->Picture4, &release);
    }

    PictureBox& card() { return main->Picture4Box; }
};

} // namespace

TEST_F(WakuEntry, TheWindowOpensOnTheFirstRunnerInFrameInputMode)
{
    frmHenko& h = openEntry(10);
    EXPECT_EQ(h.windowTitle(), "枠印刷入力");
    EXPECT_EQ(h.lblUNo->text(), " 1 番馬　名");
    EXPECT_TRUE(h.txtUNm->isVisible() && h.chkChuou->isVisible() && h.cmdWakOK->isVisible() && h.txtYomi->isVisible());
    EXPECT_FALSE(h.cmdOK->isVisible() || h.chkKesi->isVisible() || h.txtJyu->isVisible());
    EXPECT_TRUE(BusyFlag && WakPrintMode && HenkoOpen);
    EXPECT_EQ(main->txtRno->text(), "11R");
    EXPECT_EQ(card().Point(60, 300), 0xFFFFFF);
    EXPECT_EQ(card().Point(5, 300), 0xFFFFFF);
    EXPECT_FALSE(main->WakPrint()->isVisible());

    // Closing by the close box is refused while the job runs.
    MsgBoxScript boxes;
    h.close();
    EXPECT_EQ(boxes.prompts(), QStringList{"「枠印刷入力」画面で終了ボタンを押して下さい"});
    EXPECT_EQ(main->Henko(), &h);
    MainWindowTest::saveScreenshot(*main, "WakuEntryCard");
    MainWindowTest::saveScreenshot(h, "WakuEntryWindow");
    // The entry window over the card, at the left where the card leaves room.
    QImage over = main->grab().toImage();
    QPainter painter(&over);
    painter.drawPixmap(QPoint(0, 60), h.grab().scaled(h.width() * 2 / 3, h.height() * 2 / 3));
    painter.end();
    over.save(QCoreApplication::applicationDirPath() + "/screenshots/WakuEntryOverCard.png");
}

TEST_F(WakuEntry, ConfirmationsAreCheckedThenDrawnInTheRunnersColumns)
{
    frmHenko& h = openEntry(10);
    {
        MsgBoxScript boxes;
        h.txtKisi->setText("騎手");
        h.cmdWakOK->click();
        h.txtYomi->setText("ｷ");
        h.txtFukusyk->setPlainText("赤");
        h.cmdWakOK->click();
        EXPECT_EQ(boxes.prompts(), QStringList({"読みを入力して下さい！", "勝負服を表示して下さい！"}));
        EXPECT_EQ(WakuKisyu[1], "");
    }
    h.txtFukusyk->setPlainText({});
    main->mnuOptItemHo2->trigger();   // kept while the job runs
    CardDirection = 2;
    {
        MsgBoxScript boxes;
        confirm(h, "アイウエオ", "騎手", "ｷ", "赤");
        EXPECT_TRUE(boxes.prompts().isEmpty());
    }
    EXPECT_EQ(WakuBamei[1], "アイウエオ");
    EXPECT_EQ(WakuKisyu[1], "騎手");
    EXPECT_EQ(WakuFuku[1], "赤");
    EXPECT_EQ(WakuChuou[1], "0");
    EXPECT_GT(countOf(card(), 0x000000, 22, 155, 42, 250), 20);    // name at x 22
    EXPECT_GT(countOf(card(), 0x000000, 40, 367, 55, 400), 10);    // jockey at x 40
    EXPECT_GT(countOf(card(), 0x000000, 25, 367, 39, 385), 5);     // silks text at x 25
    EXPECT_GT(countOf(card(), FKColor[1], 6, 85, 58, 133), 200);   // the red silks at x 6
    EXPECT_EQ(h.lblUNo->text(), " 2 番馬　名");                     // on to the next runner
    EXPECT_EQ(SelUmaban, 2);
    EXPECT_EQ(h.txtUNm->text(), "");
    EXPECT_EQ(cp932FileText(WakuKisiPath()), "ｷ,騎手,赤|");
}

TEST_F(WakuEntry, ACentralHorseKeepsItsOwnerAndLeavesTheJockeysFileAlone)
{
    frmHenko& h = openEntry(10);
    const int nameX = 957;
    h.chkChuou->click();
    EXPECT_EQ(h.width(), twipsToPixels(10000));
    h.txtNusi->setText("馬主,株式会社");
    confirm(h, "中央馬", "騎手", "ｷ", "青");
    EXPECT_EQ(WakuChuou[1], "1");
    EXPECT_EQ(WakuBanusi[1], "馬主,株式会社");
    EXPECT_FALSE(QFile::exists(WakuKisiPath()));
    EXPECT_GT(countOf(card(), 0x000000, nameX + 3, 140, nameX + 17, 154), 10);   // circled 中

    SelUmaban = 1;   // back to runner 1: the tick cleared
    h.Form_Load();
    EXPECT_TRUE(h.chkChuou->isChecked());
    h.chkChuou->click();
    h.txtNusi->clear();
    h.cmdWakOK->click();
    EXPECT_EQ(WakuChuou[1], "0");
    EXPECT_EQ(WakuBanusi[1], "");
    EXPECT_EQ(countOf(card(), 0x000000, nameX + 3, 140, nameX + 17, 154), 0);
}

// The owner search is where the help sends the user: in the frame-only card's entry, under
// the names the help gives, it comes into view when 中央登録馬 is ticked, and a found
// owner's silks fill the silks box.
TEST_F(WakuEntry, TheOwnerSearchComesIntoViewWithACentralHorse)
{
    const std::vector<FukupEntry> owners = fictionalOwners(8);
    writeFukupFile(folder.dataPath("fukup.dat"), owners);
    frmHenko& h = openEntry(10);
    const QStringList quoted = helppages::quotedNames(helppages::page("henko.html"));
    for (const QString& caption : {h.windowTitle(), h.chkChuou->text(), h.lblNusi->text(), h.cmdSerch->text()})
        EXPECT_TRUE(quoted.contains(caption)) << qPrintable(caption);
    auto inView = [&h](const QWidget* part) { return part->isVisible() && part->geometry().right() < h.width(); };
    EXPECT_TRUE(inView(h.chkChuou));
    EXPECT_FALSE(inView(h.cmdSerch));
    h.chkChuou->click();
    EXPECT_TRUE(inView(h.lblNusi) && inView(h.txtNusi) && inView(h.cmdSerch));
    h.txtNusi->setText(owners[3].owner);
    h.cmdSerch->click();
    EXPECT_EQ(h.txtFukusyk->toPlainText(), owners[3].silks);
    saveScreenshot(h, "frmHenko_entry_owner_search");
}

TEST_F(WakuEntry, TheJockeysFileKeepsTheLastSilksOfEachJockeySorted)
{
    writeCp932File(WakuKisiPath(), "ｻ,佐藤,黄\r\nｶ,加藤,赤\r\n");
    frmHenko& h = openEntry(10);
    confirm(h, "馬一", "加藤", "ｶ", "緑");
    confirm(h, "馬二", "安藤", "ｱ", "紫");
    EXPECT_EQ(cp932FileText(WakuKisiPath()), "ｱ,安藤,紫|ｶ,加藤,緑|ｻ,佐藤,黄|");

    // The picker lists the jockeys filed under the kana clicked and brings a picked one's
    // reading and silks.
    const QPoint ka(8 * kGojuCellWidth + 8, 9);   // か
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, ka, h.PicGoju->mapToGlobal(ka), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(h.PicGoju, &e);
    }
    ASSERT_EQ(h.lstKisi->count(), 1);
    EXPECT_EQ(h.lstKisi->item(0)->text(), "加藤");
    h.lstKisi->setCurrentRow(0);
    h.lstKisi_Click();
    EXPECT_EQ(h.txtKisi->text(), "加藤");
    EXPECT_EQ(h.txtYomi->text(), "ｶ");
    EXPECT_EQ(h.txtFukusyk->toPlainText(), "緑");
    EXPECT_FALSE(h.FukuPending);
}

TEST_F(WakuEntry, AClickBesideEveryColumnLeavesTheShownRunner)
{
    frmHenko& h = openEntry(10);
    clickCard(960 - 55 * 4 + 10);   // runner 5
    EXPECT_EQ(SelUmaban, 5);
    clickCard(200);                 // beside every column of ten runners
    EXPECT_EQ(SelUmaban, 0);
    confirm(h, "表示馬", "", "", "");
    EXPECT_EQ(WakuBamei[1], "表示馬");   // the runner of the caption
}

TEST_F(WakuEntry, TheEndButtonWritesTheRaceAndAsksToPrint)
{
    writeCp932File(WakuDatPath(), "11,0,10,レース,1,13\r\n11,9,古い馬,古い騎手,ﾌ,白,0,\r\n5,1,他のレース,,,,0,\r\n");
    frmHenko& h = openEntry(10);
    const long entryBack = card().BackColor();
    confirm(h, "馬,一", "騎手一", "ｷ", "赤");
    confirm(h, "馬二", "騎手二", "ｷ", "青");
    SelUmaban = 4;
    h.Form_Load();
    confirm(h, "馬四", "", "", "");

    MsgBoxScript boxes({vbNo, vbCancel});
    h.cmdEnd->click();
    const QString written = "11,0,10,レース,1,13|5,1,他のレース,,,,0,|11,1,馬，一,騎手一,ｷ,赤,0,|"
                            "11,2,馬二,騎手二,ｷ,青,0,|11,4,馬四,,,,0,|";
    EXPECT_EQ(cp932FileText(WakuDatPath()), written);
    EXPECT_EQ(boxes.prompts(), QStringList{"印刷を開始します！"});
    EXPECT_EQ(boxes.titles(), QStringList{"枠の印刷"});
    EXPECT_TRUE(h.isVisible());   // No: the input goes on
    EXPECT_EQ(entryBack, 0xFFFFFF);

    h.cmdEnd->click();            // Cancel: no print, the main window back
    EXPECT_EQ(cp932FileText(WakuDatPath()), written);
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_FALSE(BusyFlag || WakPrintMode);
    EXPECT_EQ(card().BackColor(), SaveBackColor);
    EXPECT_EQ(main->txtRno->text(), "");
    QApplication::processEvents();
    EXPECT_EQ(main->Henko(), nullptr);
    ASSERT_NE(main->WakPrint(), nullptr);   // loaded, hidden, with its contents
    EXPECT_EQ(main->WakPrint()->txtRNo->text(), "11");
}

TEST_F(WakuEntry, YesPrintsTheEnteredCardAndShowsTheDialogAgain)
{
    frmHenko& h = openEntry(16, "11");
    const char* const horses[] = {"ミナモノツバサ", "ユキマチクリスタル", "ソヨカゼライナー", "ホシミノロマン"};
    const char* const silks[] = {"赤，白斜縞", "黄，黒一本輪", "緑，白縦縞", "青，白星散"};
    for (int i = 0; i < 4; ++i)
        confirm(h, horses[i], QString("騎手%1").arg(i + 1), "ｷ", silks[i]);
    bool shownAgain = false;
    MsgBoxScript boxes({vbYes});
    QTimer look;   // the dialog, once it shows again after the print
    QObject::connect(&look, &QTimer::timeout, [this, &shownAgain, &look] {
        if (!main->WakPrint() || !main->WakPrint()->isVisible())
            return;
        look.stop();
        shownAgain = true;
        main->WakPrint()->close();
    });
    look.start(20);
    h.cmdEnd->click();
    look.stop();
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(pdfText(pdf()).pages.size(), 1);
    EXPECT_FALSE(BusyFlag || WakPrintMode);
    EXPECT_EQ(main->txtRno->text(), "");
    const QString kept = keepPdf(pdf(), "screenshots", "WakuCardEntered");
    pdfPage(pdf(), 1, 100).save(kept.chopped(4) + ".png");
}

TEST_F(WakuEntry, EditingTheRaceLoadsItsEntriesOntoTheCard)
{
    writeCp932File(WakuDatPath(), "11,0,10,,0,0\r\n11,2,載った馬,騎手,ｷ,赤,0,\r\n");
    frmHenko& h = openEntry(10, "11", true);
    EXPECT_EQ(WakuBamei[2], "載った馬");
    EXPECT_GT(countOf(card(), FKColor[1], 941 - 55, 85, 941 - 55 + 52, 133), 200);
    SelUmaban = 2;
    h.Form_Load();
    EXPECT_EQ(h.txtUNm->text(), "載った馬");
    EXPECT_EQ(h.txtFukusyk->toPlainText(), "赤");
}

TEST_F(WakuEntry, File35And36OpenTheirWindowsModally)
{
    QString shown;
    QTimer::singleShot(0, [&shown] {
        QWidget* w = QApplication::activeModalWidget();
        shown = w ? w->windowTitle() : QString();
        if (w)
            w->close();
    });
    main->mnuFileItem[36]->trigger();
    EXPECT_EQ(shown, "貸服の印刷");

    QTimer::singleShot(0, [&shown] {
        QWidget* w = QApplication::activeModalWidget();
        shown = w ? w->windowTitle() : QString();
        if (w)
            w->close();
    });
    main->mnuFileItem[35]->trigger();
    EXPECT_EQ(shown, "出馬表（枠のみ）の印刷");
    EXPECT_EQ(main->WakPrint(), nullptr);   // closed: unloaded
}

// Escape in the entry window is its close box: while the job runs both are refused with
// the same message, and the job, its flags and the window stay as they were.
TEST_F(WakuEntry, EscapeIsRefusedAsTheCloseBoxIsWhileTheJobRuns)
{
    const struct {
        const char* when;
        std::function<void(frmHenko&)> before;
    } cases[] = {
        {"at runner 1", [](frmHenko&) {}},
        {"at the last runner",
         [](frmHenko& h) {
             SelUmaban = 5;
             h.Form_Load();
             confirm(h, "最後の馬", "", "", "赤");
         }},
        {"after the print question",
         [](frmHenko& h) {
             MsgBoxScript no({vbNo});
             h.cmdEnd->click();
         }},
    };
    using Way = std::function<void(frmHenko&)>;
    const Way escape = [](frmHenko& h) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&h, &key);
    };
    const Way closeBox = [](frmHenko& h) { h.close(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        frmHenko& h = openEntry(5);
        c.before(h);
        QStringList states;
        for (const Way& way : {escape, closeBox}) {
            MsgBoxScript boxes;
            way(h);
            QApplication::processEvents();
            states << QString("%1 shown=%2 BusyFlag=%3 WakPrintMode=%4 HenkoOpen=%5")
                          .arg(boxes.prompts().join('/'))
                          .arg(main->Henko() == &h && h.isVisible())
                          .arg(BusyFlag)
                          .arg(WakPrintMode)
                          .arg(HenkoOpen);
        }
        EXPECT_EQ(states[0], states[1]);
        EXPECT_EQ(states[1], "「枠印刷入力」画面で終了ボタンを押して下さい shown=1 BusyFlag=1 WakPrintMode=1 HenkoOpen=1");
        MsgBoxScript cancel({vbCancel});   // the job ends for the next case
        h.cmdEnd->click();
        QApplication::processEvents();
    }
}

// Emptying the silks box after a confirmation is an edit only when the box held silks.
TEST_F(WakuEntry, AnEmptiedSilksBoxIsAnEditOnlyWhenItHeldSilks)
{
    const struct {
        const char* silks;
        QStringList prompts;
    } cases[] = {
        {"", {}},
        {"赤", {"勝負服を表示して下さい！"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.silks);
        frmHenko& h = openEntry(5);
        SelUmaban = 5;
        h.Form_Load();
        confirm(h, "最後の馬", "", "", c.silks);
        MsgBoxScript boxes;
        h.txtUNm->setText("最後の馬改");
        h.cmdWakOK->click();
        EXPECT_EQ(boxes.prompts(), c.prompts);
        EXPECT_EQ(WakuBamei[5], c.prompts.isEmpty() ? "最後の馬改" : "最後の馬");
        MsgBoxScript cancel({vbCancel});
        h.cmdEnd->click();
        QApplication::processEvents();
    }
}

// A click on the border pixel two columns share chooses the higher runner; in direction 1
// the columns share none.
TEST_F(WakuEntry, TheBorderPixelOfTwoColumnsChoosesTheHigherRunner)
{
    openEntry(10);
    const struct {
        int direction;
        int x;
        int runner;
    } cases[] = {
        {2, 5, 1}, {2, 59, 1}, {2, 60, 2}, {2, 115, 3}, {2, 555, 10}, {2, 556, 0}, {2, 4, 0},
        {1, 994, 1}, {1, 940, 1}, {1, 939, 2}, {1, 445, 10}, {1, 444, 0}, {1, 995, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("direction %1, x %2").arg(c.direction).arg(c.x).toStdString());
        CardDirection = c.direction;
        clickCard(c.x);
        EXPECT_EQ(SelUmaban, c.runner);
    }
}

// A full data folder at the end button: the file's message, no print question; the job
// ends as a Cancel ends it, and the file keeps what it held.
TEST_F(WakuEntry, AnInputFileThatCannotBeWrittenEndsTheJobWithoutThePrintQuestion)
{
    writeCp932File(WakuDatPath(), "11,0,10,レース,1,13\r\n5,1,他のレース,,,,0,\r\n");
    frmHenko& h = openEntry(10);
    confirm(h, "馬一", "騎手一", "ｷ", "赤");
    const QByteArray before = fileBytes(WakuDatPath());
    MsgBoxScript boxes({vbYes});
    {
        FileSizeLimit full(before.size());
        h.cmdEnd->click();
    }
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].endsWith("Waku.dat を書き込めませんでした。"));
    EXPECT_EQ(boxes.flags()[0] & vbCritical, vbCritical);
    EXPECT_EQ(fileBytes(WakuDatPath()), before);
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_FALSE(BusyFlag || WakPrintMode);
    EXPECT_EQ(SelUmaban, 0);
    EXPECT_EQ(card().BackColor(), SaveBackColor);
    EXPECT_EQ(main->txtRno->text(), "");
    QApplication::processEvents();
    EXPECT_EQ(main->Henko(), nullptr);
    ASSERT_NE(main->WakPrint(), nullptr);   // loaded and hidden, as after a Cancel
    EXPECT_FALSE(main->WakPrint()->isVisible());
}
