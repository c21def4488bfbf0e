#include "HenkoFixture.h"

#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "changes/GojuGrid.h"
#include "import/change/clsImportAV.h"
#include "platform/text/jpTextCompare.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Settings.h"
#include "platform/ui/VbScrollBar.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "support/CardWeek.h"
#include "support/FukupFile.h"
#include "support/RecordBuilder.h"
#include "support/WidgetInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using cardweek::kJyoCD;
using cardweek::kMonthDay;
using cardweek::kYear;

const QString kRaceWhere = " WHERE Year = '2027' AND MonthDay = '0105' AND JyoCD = '06' AND RaceNum = '11'";

constexpr long kBlack = 0x000000;
constexpr long kRed = 0x0000FF;
constexpr long kYellow = 0x00FFFF;

// The 53 x 49 silks picture of a text as the renderer paints it.
QImage silksPicture(const QString& text)
{
    PictureBox scratch(53, 49);
    FukuStr = text;
    FukuX = 0;
    FukuY = 0;
    FukuDisp2(scratch);
    return scratch.image();
}

QImage region(const PictureBox& box, int x, int y, int w, int h)
{
    return box.image().copy(x, y, w, h);
}

void setCaret(QPlainTextEdit& box, int position)
{
    QTextCursor caret = box.textCursor();
    caret.setPosition(position);
    box.setTextCursor(caret);
}

// The user's scratch row of runner n as a data-service scratch would have it.
void insertScratch(int n, const QString& happyoTime)
{
    DataCn.Execute("INSERT INTO TORIKESI_JYOGAI (RecordSpec, DataKubun, MakeDate, Year, MonthDay, JyoCD, Kaiji,"
                   " Nichiji, RaceNum, HappyoTime, Umaban, Bamei, JiyuKubun)"
                   " VALUES ('AV', '1', '20270105', '2027', '0105', '06', '01', '02', '11', ?, ?, 'x', '001')",
                   {happyoTime, cardweek::twoDigits(n)});
}

int count(const QString& table, int n)
{
    return Recordset(DataCn, "SELECT * FROM " + table + kRaceWhere + " AND Umaban = ?", {cardweek::twoDigits(n)})
        .RecordCount();
}

class HenkoWindow : public HenkoTest {
protected:
    HenkoWindow()
    {
        prepare = [](Connection& cn) {
            // Readings for the picker, a runner without silks, a runner in plain white, and
            // a runner whose weight lies beyond the scroll bar.
            const struct {
                const char* code;
                const char* name;
                const char* kana;
            } jockeys[] = {
                {"02001", "加藤健", "ｶﾄｳ ｹﾝ"}, {"02002", "川田翔", "ｶﾜﾀﾞ ｼｮｳ"}, {"02003", "柿本拓", "ｶｷﾓﾄ ﾀｸ"},
                {"02004", "木村誠", "ｷﾑﾗ ﾏｺﾄ"}, {"02005", "Ｍ．ルイス", " ﾙｲｽ"}, {"02006", "勝田亮", "ｶｯﾀ ﾘｮｳ"},
                {"02007", "金子仁", "カネコ ジン"}, {"02008", "蒲生岳", "ｶﾞﾓｳ ｶﾞｸ"},
            };
            for (const auto& j : jockeys)
                cn.Execute("INSERT INTO KISYU (KisyuCode, KisyuName, KisyuNameKana) VALUES (?, ?, ?)",
                           {j.code, QString::fromUtf8(j.name) + "  ", QString::fromUtf8(j.kana)});
            cn.Execute("UPDATE UMA_RACE SET Fukusyoku = ' ' WHERE RaceNum = '11' AND Umaban = '09'");
            cn.Execute("UPDATE UMA_RACE SET Fukusyoku = '白' WHERE RaceNum = '11' AND Umaban = '10'");
            cn.Execute("UPDATE UMA_RACE SET Futan = '720' WHERE RaceNum = '11' AND Umaban = '11'");
        };
    }
};

TEST_F(HenkoWindow, LoadsTheRunnerAndItsOpeningValues)
{
    frmHenko& h = open(7);
    EXPECT_EQ(h.windowTitle(), "騎手・服色の一時変更");
    EXPECT_EQ(h.lblUNo->text(), "変更馬");
    EXPECT_EQ(h.lblTaisyoba->text(), "トウホクノヒカリ");
    EXPECT_FALSE(h.chkKesi->isChecked());
    EXPECT_EQ(TorikesiKubun, "0");
    EXPECT_EQ(h.txtKisi->text(), UmaKisyu[7]);
    EXPECT_EQ(h.cmbMina->currentIndex(), 3);   // ▲
    EXPECT_EQ(h.txtJyu->text(), "56");
    EXPECT_EQ(h.vsbJyu->Value(), 560);
    EXPECT_EQ(h.txtFukusyk->toPlainText(), "緑，袖白二本輪");
    EXPECT_FALSE(h.FukuPending);
    EXPECT_FALSE(h.cmdKisyuClr->isVisible());
    EXPECT_FALSE(h.cmdFukuClr->isVisible());
    EXPECT_TRUE(h.frameKasifuku->isVisible());
    EXPECT_FALSE(h.frameFuku->isVisible());
    EXPECT_FALSE(h.txtUNm->isVisible());
    EXPECT_FALSE(h.cmdWakOK->isVisible());
    EXPECT_EQ(h.picFukuBox.image(), silksPicture("緑，袖白二本輪"));
    EXPECT_EQ(h.pos(), QPoint(12, 24));   // 180, 360 twips
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join("; ").toStdString();

    // The scroll bar's arrows move the weight by half a kilogram, up to 70.0; typing does
    // not move the bar, and every change of the box checks the weight.
    clickScrollArrow(*h.vsbJyu, true);
    EXPECT_EQ(h.txtJyu->text(), "56.5");
    h.vsbJyu->setValue(700);
    clickScrollArrow(*h.vsbJyu, true);
    EXPECT_EQ(h.txtJyu->text(), "70");
    h.txtJyu->clear();
    h.txtJyu->setText("5");
    EXPECT_EQ(boxes.prompts(), QStringList{"重量を確認して下さい！"});
    h.txtJyu->setText("57");
    EXPECT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(h.vsbJyu->Value(), 700);

    // A runner in plain white opens with an empty box and a white preview; a weight beyond
    // the scroll bar is reported and puts the bar at its nearest end.
    h.move(30, 40);
    frmHenko& white = open(10);
    EXPECT_EQ(GetSetting("SubForm", "HenkoLeft"), "450");
    EXPECT_EQ(GetSetting("SubForm", "HenkoTop"), "600");
    EXPECT_EQ(white.pos(), QPoint(30, 40));
    EXPECT_TRUE(white.txtFukusyk->toPlainText().isEmpty());
    EXPECT_EQ(white.picFukuBox.image(), silksPicture("白"));
    frmHenko& heavy = open(11);
    EXPECT_EQ(boxes.prompts(), (QStringList{"重量を確認して下さい！", "重量を確認して下さい！"}));
    EXPECT_EQ(heavy.txtJyu->text(), "72");
    EXPECT_EQ(heavy.vsbJyu->Value(), 700);
}

TEST_F(HenkoWindow, StoresOnlyAWholeWeightInRange)
{
    struct Case {
        const char* typed;
        const char* stored;   // nullptr: refused
    };
    const Case cases[] = {
        {"39", nullptr}, {"71", nullptr}, {"", nullptr}, {"55abc", nullptr}, {"55.55", nullptr},
        {"39.1", "391"}, {"70.9", "709"}, {"55.5", "555"}, {"55", "550"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        frmHenko& h = open(5);
        h.txtJyu->setText(QString::fromUtf8(c.typed));
        const qsizetype before = boxes.prompts().size();
        h.cmdOK->click();
        const Recordset jockey = rows("SELECT * FROM KISYU_CHANGE" + kRaceWhere + " AND Umaban = '05'");
        if (!c.stored) {
            ASSERT_GT(boxes.prompts().size(), before);
            EXPECT_EQ(boxes.prompts().last(), "重量を確認して下さい！");
            EXPECT_EQ(jockey.RecordCount(), 0);
            EXPECT_EQ(h.lblTaisyoba->text(), "エアリアルステップ");   // not emptied
        } else {
            EXPECT_EQ(boxes.prompts().size(), before);
            ASSERT_EQ(jockey.RecordCount(), 1);
            EXPECT_EQ(jockey.Text("AtoFutan"), c.stored);
            EXPECT_EQ(jockey.Text("MaeFutan"), "575");
            EXPECT_TRUE(h.lblTaisyoba->text().isEmpty());
            // The emptied window refuses a second save for its weight.
            h.cmdOK->click();
            EXPECT_EQ(boxes.prompts().last(), "重量を確認して下さい！");
        }
    }
}

TEST_F(HenkoWindow, ScratchStepByItsRowBefore)
{
    // Ticked without a row: the user's row is added and its marks drawn.
    frmHenko& h = open(4);
    h.chkKesi->setChecked(true);
    h.cmdOK->click();
    Recordset scratch = rows("SELECT * FROM TORIKESI_JYOGAI" + kRaceWhere + " AND Umaban = '04'");
    ASSERT_EQ(scratch.RecordCount(), 1);
    EXPECT_EQ(scratch.Text("RecordSpec"), "AV");
    EXPECT_EQ(scratch.Text("DataKubun"), "1");
    EXPECT_EQ(scratch.Text("HappyoTime"), "00000000");
    EXPECT_EQ(scratch.Text("MakeDate"), "00000000");
    EXPECT_EQ(scratch.Text("JiyuKubun"), "000");
    EXPECT_EQ(scratch.Text("Kaiji"), "01");
    EXPECT_EQ(scratch.Text("Bamei"), "ゴールデンシャワー");
    EXPECT_EQ(TorikesiKubun, "1");
    const int x = CardDirection == 1 ? 960 - 55 * 3 : 25 + 55 * 3;
    EXPECT_EQ(main->Picture4Box.Point(x + 3, 37), kBlack);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join("; ").toStdString();

    // Ticked with a row that arrived meanwhile: refused, the jockey and silks still saved.
    frmHenko& h2 = open(6);
    insertScratch(6, "01051020");
    h2.chkKesi->setChecked(true);
    h2.txtKisi->setText("代打");
    h2.optFuku[1]->click();
    h2.cmdOK->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"出走取消済みです！"});
    EXPECT_EQ(count("KISYU_CHANGE", 6), 1);
    EXPECT_EQ(count("FUKU_CHANGE", 6), 1);
    EXPECT_EQ(TorikesiKubun, "0");

    // Cleared on the user's own row: deleted without a question.
    showRace();
    frmHenko& own = open(4);
    EXPECT_TRUE(own.chkKesi->isChecked());
    own.chkKesi->setChecked(false);
    own.cmdOK->click();
    EXPECT_EQ(count("TORIKESI_JYOGAI", 4), 0);
    EXPECT_EQ(boxes.prompts().size(), 1);

    // Cleared on a row of the data service: the question decides.
    for (int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer);
        DataCn.Execute("DELETE FROM TORIKESI_JYOGAI");
        insertScratch(4, "00000000");
        showRace();
        frmHenko& service = open(4);
        DataCn.Execute("UPDATE TORIKESI_JYOGAI SET HappyoTime = '01050930'");
        service.chkKesi->setChecked(false);
        boxes.answer(answer);
        service.cmdOK->click();
        EXPECT_EQ(boxes.prompts().last(), "開催変更情報の取消データです。取消を解除しますか？");
        EXPECT_EQ(boxes.flags().back(), vbYesNo | vbDefaultButton2);
        EXPECT_EQ(count("TORIKESI_JYOGAI", 4), answer == vbNo ? 1 : 0);
    }

    // Cleared without a row.
    insertScratch(4, "00000000");
    showRace();
    frmHenko& gone = open(4);
    DataCn.Execute("DELETE FROM TORIKESI_JYOGAI");
    gone.chkKesi->setChecked(false);
    gone.cmdOK->click();
    EXPECT_EQ(boxes.prompts().last(), "出走取消データがありません！");
}

TEST_F(HenkoWindow, TheUsersScratchGivesWayToAnAnnouncedOne)
{
    frmHenko& h = open(4);
    h.chkKesi->setChecked(true);
    h.cmdOK->click();
    RecordBuilder av(78);
    av.head("AV", "2", "20270104").raceKey(12, kYear + kMonthDay + kJyoCD + "010211").set(28, 8, "01041630");
    av.set(36, 2, "04").set(74, 3, "002");
    clsImportAV(DataCn).Add(av.bytes(), 30000);
    const Recordset scratch = rows("SELECT * FROM TORIKESI_JYOGAI" + kRaceWhere + " AND Umaban = '04'");
    ASSERT_EQ(scratch.RecordCount(), 1);
    EXPECT_EQ(scratch.Text("DataKubun"), "2");
    EXPECT_EQ(scratch.Text("HappyoTime"), "01041630");
}

TEST_F(HenkoWindow, JockeyRowsKeepTheirOpeningValues)
{
    const QString openingCode = UmaKisyuCode[5];
    const QString openingName = UmaKisyu[5];
    frmHenko& h = open(5);
    pointAt(h, 8, 0);   // か
    clickGrid(h, Qt::LeftButton);
    ASSERT_EQ(h.lstKisi->count(), 6);
    clickRow(*h.lstKisi, 2);
    EXPECT_EQ(h.txtKisi->text(), "加藤健");
    h.cmbMina->setCurrentIndex(1);
    h.cmdOK->click();
    Recordset row = rows("SELECT * FROM KISYU_CHANGE" + kRaceWhere + " AND Umaban = '05'");
    ASSERT_EQ(row.RecordCount(), 1);
    EXPECT_EQ(row.Text("RecordSpec"), "JC");
    EXPECT_EQ(row.Text("DataKubun"), "1");
    EXPECT_EQ(row.Text("HappyoTime"), "99999999");
    EXPECT_EQ(row.Text("AtoKisyuCode"), "02001");
    EXPECT_EQ(row.Text("AtoKisyuName"), "加藤健");
    EXPECT_EQ(row.Text("AtoMinaraiCD"), "1");
    EXPECT_EQ(row.Text("AtoFutan"), "575");
    EXPECT_EQ(row.Text("MaeKisyuCode"), openingCode);
    EXPECT_EQ(row.Text("MaeKisyuName"), openingName);
    EXPECT_EQ(row.Text("MaeMinaraiCD"), "0");
    EXPECT_EQ(row.Text("MaeFutan"), "575");

    // Reopened on the changed card: a weight-only change keeps the code, the Mae columns stay.
    showRace();
    frmHenko& again = open(5);
    EXPECT_EQ(again.txtKisi->text(), "加藤健");
    EXPECT_TRUE(again.cmdKisyuClr->isVisible());
    again.txtJyu->setText("54");
    again.cmdOK->click();
    row = rows("SELECT * FROM KISYU_CHANGE" + kRaceWhere + " AND Umaban = '05'");
    ASSERT_EQ(row.RecordCount(), 1);
    EXPECT_EQ(row.Text("AtoKisyuCode"), "02001");
    EXPECT_EQ(row.Text("AtoFutan"), "540");
    EXPECT_EQ(row.Text("MaeKisyuCode"), openingCode);
    EXPECT_EQ(row.Text("MaeFutan"), "575");

    // A picked jockey whose name is then typed over leaves no code.
    showRace();
    frmHenko& typed = open(5);
    pointAt(typed, 8, 0);
    clickGrid(typed, Qt::LeftButton);
    clickRow(*typed.lstKisi, 0);
    typed.txtKisi->setText("柿本拓也");
    typed.cmdOK->click();
    EXPECT_EQ(rows("SELECT * FROM KISYU_CHANGE" + kRaceWhere + " AND Umaban = '05'").Text("AtoKisyuCode"), "");

    // The clear button asks by the horse's name and reports with the information icon.
    boxes.answer(vbNo);
    typed.cmdKisyuClr->click();
    EXPECT_EQ(boxes.prompts().last(), "エアリアルステップの騎手変更をクリアします！");
    EXPECT_EQ(count("KISYU_CHANGE", 5), 1);
    typed.cmdKisyuClr->click();
    EXPECT_EQ(count("KISYU_CHANGE", 5), 0);
    EXPECT_EQ(boxes.prompts().last(), "騎手変更をクリアしました。「終了」ボタンをクリックして下さい。");
    EXPECT_EQ(boxes.flags().back(), vbOKOnly | vbInformation);
}

TEST_F(HenkoWindow, SilksEntry)
{
    frmHenko& h = open(5);   // frame 3
    h.optFuku[4]->click();
    EXPECT_EQ(h.txtFukusyk->toPlainText(), "薄紫，赤四ツ割，袖赤一本輪");
    EXPECT_EQ(h.picFukuBox.image(), silksPicture("薄紫，赤四ツ割，袖赤一本輪"));
    EXPECT_FALSE(h.FukuPending);

    // Building from the lists: an entry goes in at the caret, the caret goes to the end.
    h.optSelFuku[2]->click();
    EXPECT_TRUE(h.frameFuku->isVisible());
    EXPECT_FALSE(h.frameKasifuku->isVisible());
    QApplication::processEvents();
    MainWindowTest::saveScreenshot(h, "frmHenko_silks_lists");
    h.txtFukusyk->setPlainText("赤，白星散");
    setCaret(*h.txtFukusyk, 3);
    clickRow(*h.lstTen, 2);   // 袖
    EXPECT_EQ(h.txtFukusyk->toPlainText(), "赤，白袖星散");
    EXPECT_EQ(h.txtFukusyk->textCursor().position(), 6);
    EXPECT_TRUE(h.FukuPending);

    // B S deletes the character before the caret, nothing at the start.
    h.txtFukusyk->setPlainText("赤，白");
    setCaret(*h.txtFukusyk, 1);
    h.cmdBs->click();
    EXPECT_EQ(h.txtFukusyk->toPlainText(), "，白");
    EXPECT_EQ(h.txtFukusyk->textCursor().position(), 0);
    h.cmdBs->click();
    EXPECT_EQ(h.txtFukusyk->toPlainText(), "，白");

    // Cleared and shown: the validator speaks, the preview stays, saving is refused.
    const QImage shown = h.picFukuBox.image();
    h.cmdClr->click();
    h.cmdDisp->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"服色が入力されていません！"});
    EXPECT_EQ(h.picFukuBox.image(), shown);
    h.cmdOK->click();
    EXPECT_EQ(boxes.prompts().last(), "勝負服を表示して下さい！");
    EXPECT_EQ(count("FUKU_CHANGE", 5), 0);
}

TEST_F(HenkoWindow, SilksRowsByTheRunnersSilksBefore)
{
    // A runner without silks: added with a blank before, then updated.
    frmHenko& h = open(9);
    h.optFuku[1]->click();   // frame 5
    h.cmdOK->click();
    EXPECT_TRUE(h.txtFukusyk->toPlainText().isEmpty());
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(h.optFuku[k]->isChecked()) << k;   // cleared with its box
    Recordset row = rows("SELECT * FROM FUKU_CHANGE" + kRaceWhere + " AND Umaban = '09'");
    ASSERT_EQ(row.RecordCount(), 1);
    EXPECT_EQ(row.Text("Bamei"), "ハナミズキノカオリ");
    EXPECT_EQ(row.Text("AtoFukusyoku"), "黄，白斜縞");
    EXPECT_EQ(row.Text("MaeFukusyoku"), " ");
    showRace();
    frmHenko& again = open(9);
    EXPECT_TRUE(again.cmdFukuClr->isVisible());
    EXPECT_EQ(again.txtFukusyk->toPlainText(), "黄，白斜縞");
    again.optFuku[2]->click();
    again.cmdOK->click();
    row = rows("SELECT * FROM FUKU_CHANGE" + kRaceWhere + " AND Umaban = '09'");
    ASSERT_EQ(row.RecordCount(), 1);
    EXPECT_EQ(row.Text("AtoFukusyoku"), "黄，黒斜縞");
    EXPECT_EQ(row.Text("MaeFukusyoku"), " ");

    // The clear button deletes it, leaving the card until the end button.
    showRace();
    frmHenko& clear = open(9);
    const QImage card = main->Picture4Box.image();
    clear.cmdFukuClr->click();
    EXPECT_EQ(boxes.prompts().last(), "服色変更をクリアしました。「終了」ボタンをクリックして下さい。");
    EXPECT_EQ(count("FUKU_CHANGE", 9), 0);
    EXPECT_EQ(main->Picture4Box.image(), card);
    EXPECT_EQ(clear.txtFukusyk->toPlainText(), "黄，黒斜縞");

    // A runner in plain white that stays so gets no row.
    frmHenko& white = open(10);
    white.txtJyu->setText("55");
    white.cmdOK->click();
    EXPECT_EQ(count("FUKU_CHANGE", 10), 0);
    EXPECT_EQ(count("KISYU_CHANGE", 10), 1);
}

TEST_F(HenkoWindow, TheOwnerPanelFillsTheSilksBox)
{
    writeFukupFile(folder.dataPath("fukup.dat"), {{"アサヒ商事", "青，白星散"},
                                                  {"サクラ", "赤，白襷"},
                                                  {"サクラ牧場", "緑，袖黄"},
                                                  {"ミドリ", "黄"}});
    frmHenko& h = open(5);
    h.txtNusi->setText("アサヒ商事");
    h.cmdSerch->click();
    EXPECT_EQ(h.txtFukusyk->toPlainText(), "青，白星散");
    EXPECT_EQ(h.picFukuBox.image(), silksPicture("青，白星散"));
    EXPECT_FALSE(h.FukuPending);

    h.txtNusi->setText("サクラ");
    h.cmdSerch->click();
    h.txtNusi->setText("サク");
    h.cmdSerch->click();
    ASSERT_EQ(h.lstNusi->count(), 2);
    EXPECT_TRUE(h.txtFukusyk->toPlainText().isEmpty());
    clickRow(*h.lstNusi, 1);
    EXPECT_EQ(h.txtNusi->text(), "サクラ牧場");
    EXPECT_EQ(h.txtFukusyk->toPlainText(), "緑，袖黄");
    EXPECT_EQ(h.picFukuBox.image(), silksPicture("緑，袖黄"));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join("; ").toStdString();
}

TEST_F(HenkoWindow, KanaGridHighlightsAndLists)
{
    frmHenko& h = open(5);
    const QImage plain = h.PicGojuBox.image();
    auto cell = [&](const QImage& image, int column, int row) {
        return image.copy(column * kGojuCellWidth, row * kGojuCellHeight, kGojuFieldWidth, kGojuFieldHeight);
    };
    // The cell's own picture with its white ground yellow.
    auto yellowed = [&](int column, int row) {
        QImage c = cell(plain, column, row);
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (c.pixel(x, y) == toQRgb(0xFFFFFF))
                    c.setPixel(x, y, toQRgb(kYellow));
        return c;
    };
    pointAt(h, 9, 0);   // あ
    EXPECT_EQ(cell(h.PicGojuBox.image(), 9, 0), yellowed(9, 0));
    pointAt(h, 9, 1);   // い
    EXPECT_EQ(cell(h.PicGojuBox.image(), 9, 0), cell(plain, 9, 0));
    EXPECT_EQ(cell(h.PicGojuBox.image(), 9, 1), yellowed(9, 1));
    EXPECT_NE(yellowed(9, 1), cell(plain, 9, 1));
    pointAt(h, 2, 1);   // a blank cell keeps the highlight
    EXPECT_EQ(cell(h.PicGojuBox.image(), 9, 1), yellowed(9, 1));
    EXPECT_EQ(cell(h.PicGojuBox.image(), 2, 1), cell(plain, 2, 1));

    // か: the ｶ readings, voiced, small and full-width ones too, in Japanese reading order
    // (not in the order of their codes), each with its code.
    pointAt(h, 8, 0);
    clickGrid(h, Qt::LeftButton);
    const QStringList names{"柿本拓", "勝田亮", "加藤健", "金子仁", "川田翔", "蒲生岳"};
    const QStringList codes{"02003", "02006", "02001", "02007", "02002", "02008"};
    ASSERT_EQ(h.lstKisi->count(), names.size());
    ASSERT_EQ(h.lstKisyuCode->count(), codes.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(h.lstKisi->item(i)->text(), names[i]);
        EXPECT_EQ(h.lstKisyuCode->item(i)->text(), codes[i]);
    }
    EXPECT_TRUE(h.GojuLocked);

    // Locked: the pointer and left clicks change nothing until a right click.
    pointAt(h, 6, 0);
    EXPECT_EQ(cell(h.PicGojuBox.image(), 8, 0), yellowed(8, 0));
    clickGrid(h, Qt::LeftButton);
    EXPECT_EQ(h.lstKisi->count(), names.size());
    clickGrid(h, Qt::RightButton);
    EXPECT_FALSE(h.GojuLocked);
    EXPECT_EQ(h.lstKisi->count(), names.size());

    // 他: readings that begin with a blank; a kana without jockeys leaves the grid free.
    pointAt(h, 0, 4);
    clickGrid(h, Qt::LeftButton);
    ASSERT_EQ(h.lstKisi->count(), 1);
    EXPECT_EQ(h.lstKisi->item(0)->text(), "Ｍ．ルイス");
    clickRow(*h.lstKisi, 0);
    EXPECT_EQ(h.txtKisi->text(), "Ｍ．ルイス");
    EXPECT_EQ(h.txtKisyuCode->text(), "02005");
    EXPECT_FALSE(h.GojuLocked);
    pointAt(h, 1, 4);   // ろ
    clickGrid(h, Qt::LeftButton);
    EXPECT_EQ(h.lstKisi->count(), 0);
    EXPECT_FALSE(h.GojuLocked);

    // A blank cell lists every jockey: those of the card week without a reading first,
    // then the blank reading and the others in reading order.
    pointAt(h, 2, 1);
    clickGrid(h, Qt::LeftButton);
    const int all = rows("SELECT * FROM KISYU").RecordCount();
    ASSERT_EQ(h.lstKisi->count(), all);
    const int first = all - 8;
    EXPECT_EQ(h.lstKisi->item(first)->text(), "Ｍ．ルイス");
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(h.lstKisi->item(first + 1 + i)->text(), names[i]);
    EXPECT_EQ(h.lstKisi->item(all - 1)->text(), "木村誠");
}

TEST(GojuGrid, AReadingStandsUnderTheKanaOfItsFirstLetter)
{
    struct Case {
        const char* reading;
        const char* kana;
        bool under;
    };
    const Case cases[] = {
        {"ｶﾜﾀﾞ ｼｮｳ", "ｶ", true}, {"ｶﾞﾓｳ", "ｶ", true},  {"ガモウ", "ｶ", true},    {"かもう", "ｶ", true},
        {"ｷﾑﾗ", "ｶ", false},     {"ｯﾀ", "ﾂ", true},    {"ｬﾏ", "ﾔ", true},      {"ｳﾞｨｸﾄﾙ", "ｳ", true},
        {"ヴィクトル", "ｳ", true}, {"ﾊﾟｰｸ", "ﾊ", true},  {"ﾋﾞｰ", "ﾊ", false},    {" ﾙｲｽ", " ", true},
        {"ﾙｲｽ", " ", false},     {"ﾙｲｽ", "", true},    {"", "", true},         {"", "ｶ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reading);
        SCOPED_TRACE(c.kana);
        EXPECT_EQ(gojuReadingBegins(QString::fromUtf8(c.reading), QString::fromUtf8(c.kana)), c.under);
    }
}

// Runner 5 saved with a scratch and a silks change, then runner 3 with a weight of tenths
// and a silks change, in each direction of the card.
TEST_F(HenkoWindow, SavedItemsAreDrawnOnTheCardAtOnce)
{
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        DataCn.Execute("DELETE FROM TORIKESI_JYOGAI");
        DataCn.Execute("DELETE FROM FUKU_CHANGE");
        DataCn.Execute("DELETE FROM KISYU_CHANGE");
        CardDirection = direction;
        DspItem[2] = 0;
        DspItem[3] = 1;
        showRace();

        frmHenko& h = open(5);
        h.chkKesi->setChecked(true);
        h.optFuku[4]->click();
        h.cmdOK->click();
        const PictureBox& card = main->Picture4Box;
        const int x = direction == 1 ? 960 - 55 * 4 : 25 + 55 * 4;
        for (int dx : {3, 10}) {
            // Black, where the red characters do not lie over them.
            for (int y = 37; y <= 543; ++y) {
                const long p = card.Point(x + dx, y);
                ASSERT_TRUE(p == kBlack || (p == kRed && y >= 378 && y < 538)) << x + dx << "," << y;
            }
            EXPECT_NE(card.Point(x + dx, 544), kBlack);
        }
        for (int top : {378, 418, 458, 498}) {
            int red = 0;
            for (int y = top; y < top + 21; ++y)
                for (int px = x - 5; px < x + 17; ++px)
                    red += card.Point(px, y) == kRed;
            EXPECT_GT(red, 10) << top;
        }

        // A weight of four characters stands 8 pixels further left, in size 12; the silks
        // picture stands in its place.
        frmHenko& w = open(3);
        w.txtJyu->setText("55.5");
        w.cmbMina->setCurrentIndex(2);
        w.optFuku[4]->click();
        w.cmdOK->click();
        const int silksX = direction == 1 ? 941 - 55 * 2 : 6 + 55 * 2;
        EXPECT_EQ(region(card, silksX, 85, 53, 49), silksPicture("薄紫，黒四ツ割，袖黒一本輪"));
        const int wx = direction == 1 ? 948 - 55 * 2 : 13 + 55 * 2;
        PictureBox want(card.ScaleWidth(), card.ScaleHeight(), CardBackColor);
        want.setFontName(card.FontName());
        want.setFontSize(12);
        want.setCurrentX(wx - 8);
        want.setCurrentY(348);
        want.Print("△55.5");
        EXPECT_EQ(region(card, wx - 7, 348, 53, 16), region(want, wx - 7, 348, 53, 16));
    }
}

TEST_F(HenkoWindow, ButtonsActOnTheRunnerTheWindowWasOpenedOn)
{
    frmHenko& h = open(5);
    releaseAt(columnSpan(7, CardDirection).left + 10, Qt::LeftButton);
    EXPECT_EQ(SelUmaban, 7);
    h.txtJyu->setText("55");
    h.cmdOK->click();
    EXPECT_EQ(count("KISYU_CHANGE", 5), 1);
    EXPECT_EQ(count("KISYU_CHANGE", 7), 0);

    // Another race unloads the window.
    main->cmdRaceNum[1]->click();
    EXPECT_EQ(main->Henko(), nullptr);
}

TEST_F(HenkoWindow, AFailedWriteKeepsNothingAndDrawsNothing)
{
    frmHenko& h = open(5);
    h.chkKesi->setChecked(true);
    h.optFuku[4]->click();
    DataCn.Execute("DROP TABLE FUKU_CHANGE");
    const QImage card = main->Picture4Box.image();
    h.cmdOK->click();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts().first().startsWith("一時変更を保存出来ませんでした！"));
    EXPECT_EQ(boxes.flags().back(), vbOKOnly | vbCritical);
    EXPECT_EQ(count("TORIKESI_JYOGAI", 5), 0);
    EXPECT_EQ(main->Picture4Box.image(), card);
    EXPECT_EQ(TorikesiKubun, "0");
    EXPECT_EQ(h.lblTaisyoba->text(), "エアリアルステップ");
}

TEST_F(HenkoWindow, ChangeRowsThatCannotBeReadOpenNoWindow)
{
    DataCn.Execute("DROP TABLE KISYU_CHANGE");
    releaseAt(columnSpan(5, CardDirection).left + 10, Qt::RightButton);
    EXPECT_EQ(main->Henko(), nullptr);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts().first().startsWith("一時変更の情報を読めませんでした！"));
    EXPECT_EQ(boxes.flags().back(), vbOKOnly | vbCritical);
}

TEST_F(HenkoWindow, TheEndButtonRedrawsTheCardWithTheUsersRows)
{
    DspItem[2] = 1;
    showRace();
    frmHenko& h = open(5);
    h.chkKesi->setChecked(true);
    h.cmdOK->click();
    frmHenko& silks = open(3);
    silks.optFuku[4]->click();   // frame 2
    EXPECT_EQ((QStringList{silks.optFuku[1]->text(), silks.optFuku[2]->text(), silks.optFuku[3]->text(),
                           silks.optFuku[4]->text()}),
              (QStringList{"斜縞", "斜縞 第２色", "四ツ割", "四ツ割 第２色"}));
    QApplication::processEvents();
    MainWindowTest::saveScreenshot(silks, "frmHenko");
    silks.cmdOK->click();
    QApplication::processEvents();
    MainWindowTest::saveScreenshot(*main, "frmMain_card_after_henko");
    main->Picture4Box.image().save(QCoreApplication::applicationDirPath() + "/screenshots/card_after_henko.png");

    silks.cmdEnd->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->Henko(), nullptr);
    EXPECT_EQ(UmaTorikesi[5], "1");
    EXPECT_EQ(UmaHenkoFlag[5], "1");
    EXPECT_EQ(UmaFukuHenko[3], "1");
    EXPECT_EQ(UmaFuku[3], "薄紫，黒四ツ割，袖黒一本輪");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join("; ").toStdString();
}

} // namespace

namespace {

// The main window after its first start on the bundled sample week, on race 1 of the
// first venue of the day it opens.
class HenkoOnTheSample : public HenkoTest {
protected:
    void SetUp() override
    {
        folder.copyBuiltFolder("sample");
        DeleteSetting("JVData", "JVFromTime");   // a first start, which imports the sample
        start();
        main->cmdKai[1]->click();
        main->cmdRaceNum[1]->click();
    }

    // The jockeys of KISYU by name: their codes and readings.
    static QMap<QString, std::pair<QString, QString>> jockeys()
    {
        QMap<QString, std::pair<QString, QString>> byName;
        for (Recordset rs = rows("SELECT * FROM KISYU"); !rs.Eof(); rs.MoveNext())
            byName[rs.Text("KisyuName")] = {rs.Text("KisyuCode"), rs.Text("KisyuNameKana")};
        return byName;
    }
};

} // namespace

// The sample's readings are half-width katakana: か lists exactly the jockeys whose reading
// begins with "ｶ", in reading order, each with its code at the same index.
TEST_F(HenkoOnTheSample, ThePickerListsTheJockeysOfAKana)
{
    const auto all = jockeys();
    ASSERT_FALSE(all.isEmpty());
    frmHenko& h = open(1);
    struct Case {
        int column, row;
        const char* kana;
        const char* oneOfThem;
    };
    const Case cases[] = {{8, 0, "ｶ", "川上"}, {2, 0, "ﾔ", "山岸"}, {0, 4, " ", nullptr}, {2, 1, "", "川上"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kana);
        clickGrid(h, Qt::RightButton);
        pointAt(h, c.column, c.row);
        clickGrid(h, Qt::LeftButton);
        QStringList want;
        for (auto j = all.begin(); j != all.end(); ++j)
            if (j.value().second.startsWith(QString::fromUtf8(c.kana)))
                want << j.key();
        ASSERT_EQ(h.lstKisi->count(), want.size());
        ASSERT_EQ(h.lstKisyuCode->count(), want.size());
        QStringList listed;
        for (int i = 0; i < h.lstKisi->count(); ++i) {
            const QString name = h.lstKisi->item(i)->text();
            listed << name;
            EXPECT_EQ(h.lstKisyuCode->item(i)->text(), all.value(name).first) << qPrintable(name);
            if (i > 0)
                EXPECT_LE(jpTextCompare(all.value(listed[i - 1]).second, all.value(name).second), 0)
                    << qPrintable(listed[i - 1] + " / " + name);
        }
        std::sort(listed.begin(), listed.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(listed, want);
        if (c.oneOfThem)
            EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                                    [&](const QString& n) { return n.startsWith(QString::fromUtf8(c.oneOfThem)); }));
        EXPECT_EQ(h.GojuLocked, !want.isEmpty());
        if (QString::fromUtf8(c.kana) == "ｶ") {
            QApplication::processEvents();
            MainWindowTest::saveScreenshot(h, "frmHenko_picker_ka");
        }
    }
}
