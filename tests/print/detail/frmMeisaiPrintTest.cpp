#include "../../detail/DetailFixture.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/printer/Printers.h"
#include "print/card/frmPrnMSG.h"
#include "print/detail/frmMeisaiPrint.h"
#include "support/PdfPages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr double kOrigin = kPdfMarginPoints;

double points(double twips)
{
    return kOrigin + twips / 20;
}

// The detail window of the card fixture's race, and its sheets printed to a PDF that is
// kept as print_detail/<name>.pdf with pictures of its pages.
class DetailSheetTest : public DetailTest {
protected:
    QString pdf() const { return folder.path() + "/sheets.pdf"; }

    // Opens the dialog over the shown runner, ticks the chosen (all of them with 0), and
    // starts the print.
    PdfText print(const QList<int>& chosen, const QString& name = {})
    {
        sendDocumentsToPdf(pdf());
        {
            frmMeisaiPrint dialog;
            dialog.Form_Load();
            for (int i : chosen)
                if (i == 0)
                    dialog.chkAll->click();
                else
                    dialog.chkJiku[i]->setChecked(true);
            dialog.cmdStart->click();
        }
        sendDocumentsToPdf({});
        if (!name.isEmpty())
            keep(name);
        return pdfText(pdf());
    }

    void keep(const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + "/print_detail";
        QDir().mkpath(folder);
        const QString base = folder + "/" + name;
        QFile::remove(base + ".pdf");
        QFile::copy(pdf(), base + ".pdf");
        for (int p = 1; p <= pdfText(pdf()).pages.size(); ++p)
            pdfPage(pdf(), p, 100, true).save(base + "-" + QString::number(p) + ".png");
    }

    // The words that begin with the text.
    static QList<PdfWord> all(const PdfText& t, const QString& text, int page = 0)
    {
        QList<PdfWord> found;
        for (const PdfWord& w : t.words)
            if (w.text.startsWith(text) && (page == 0 || w.page == page))
                found << w;
        return found;
    }
};

} // namespace

TEST_F(DetailSheetTest, TheDialogOffersTheRunnersOfTheCard)
{
    open(3);
    UmaTorikesi[5] = "1";
    frmMeisaiPrint dialog;
    dialog.Form_Load();
    const ShownRace shown = mainView()->shownRace();
    EXPECT_TRUE(dialog.txtKaisaiRno->text().startsWith(shown.txtKaisai + " " + shown.txtRno));
    EXPECT_EQ(dialog.chkJiku[3]->text(), " 3 " + UmaBamei[3]);
    EXPECT_EQ(dialog.chkJiku[12]->text(), "12 " + UmaBamei[12]);
    EXPECT_TRUE(dialog.chkJiku[3]->isChecked());
    EXPECT_FALSE(dialog.chkJiku[5]->isEnabled());
    EXPECT_FALSE(dialog.chkJiku[4]->isChecked());

    dialog.chkAll->click();
    for (int i = 1; i <= 18; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.chkJiku[i]->isChecked(), i != 5);
    }
    dialog.show();
    shoot(dialog, "frmMeisaiPrint");
    dialog.chkAll->click();
    for (int i = 1; i <= 18; ++i)
        EXPECT_FALSE(dialog.chkJiku[i]->isChecked());
}

TEST_F(DetailSheetTest, TheRaceLineWithAndWithoutAShortName)
{
    open(1);
    const ShownRace shown = mainView()->shownRace();
    NowRace.Ryakusyo10 = " ";
    {
        frmMeisaiPrint dialog;
        dialog.Form_Load();
        EXPECT_EQ(dialog.txtKaisaiRno->text(), shown.txtKaisai + " " + shown.txtRno + " " + shown.txtRnm);
    }
    NowRace.Ryakusyo10 = "テストＣ ";
    frmMeisaiPrint dialog;
    dialog.Form_Load();
    EXPECT_TRUE(dialog.txtKaisaiRno->text().startsWith(shown.txtKaisai + " " + shown.txtRno + "テストＣ "));
}

TEST_F(DetailSheetTest, AScratchedRunnerAloneIsNoChoice)
{
    open(5);
    UmaTorikesi[5] = "2";
    print({});
    EXPECT_EQ(boxes.prompts(), QStringList{"印刷対象馬を１頭以上指定してください"});
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(DetailSheetTest, TheDetailWindowsButtonOpensTheDialog)
{
    frmMeisai& w = open(2);
    ASSERT_TRUE(w.cmdPrint->isEnabled());
    QString caption;
    QTimer::singleShot(0, [&caption] {
        if (auto* d = qobject_cast<frmMeisaiPrint*>(QApplication::activeModalWidget())) {
            caption = d->windowTitle();
            d->cmdCancel->click();
        }
    });
    w.cmdPrint->click();
    EXPECT_EQ(caption, "詳細印刷");
}

TEST_F(DetailSheetTest, ThreeRunnersThreeSheetsInSlotOrder)
{
    open(9);
    const PdfText t = print({2, 14}, "three-runners");
    ASSERT_EQ(t.pages.size(), 3);   // no empty last page
    const int pageOf[] = {t.word(UmaBamei[2]).page, t.word(UmaBamei[9]).page, t.word(UmaBamei[14]).page};
    EXPECT_EQ(pageOf[0], 1);
    EXPECT_EQ(pageOf[1], 2);
    EXPECT_EQ(pageOf[2], 3);
    // Without "全馬" the last printed runner stays in NowUma.
    EXPECT_EQ(NowUma.Umaban, "14");
}

TEST_F(DetailSheetTest, TheFirstPageOfASheet)
{
    update("UMA", "BameiEng = ?, SogoChakukaisu1 = '1', SogoChakukaisu2 = '1', SogoChakukaisu3 = '0',"
                  " SogoChakukaisu4 = '1', SogoChakukaisu5 = '0', SogoChakukaisu6 = '1', RuikeiSyutokuHeichi = '12345'",
           "KettoNum = ?", {"NAME (JPN)", horse(7)});
    update("UMA_RACE", "UmaKigoCD = '19'", "KettoNum = ? AND DataKubun = '2'", {horse(7)});
    open(7);
    const PdfText t = print({}, "sheet-first-page");
    // The number, right-aligned in two characters of the 16-point face.
    const PdfWord number = t.word("7");
    EXPECT_NEAR(number.xMin, points(1700 + 160), 1.5);
    EXPECT_NEAR(number.yMin, points(1000), 1.5);
    EXPECT_FALSE(t.word("NAME").text.isEmpty());
    EXPECT_TRUE(t.word("(JPN)").text.isEmpty());
    // The profile rows, a 9-point line apart.
    const char* labels[] = {"調教師", "馬主", "服色", "生産者", "毛色", "生年月日", "産地", "収得賞金", "本賞金", "付加賞金"};
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(labels[k]);
        const PdfWord w = t.word(QString::fromUtf8(labels[k]));
        EXPECT_NEAR(w.xMin, points(520), 1);
        EXPECT_NEAR(w.yMin, points(1900 + 180 * k), 1);
    }
    EXPECT_FALSE(t.word("1,234,500円").text.isEmpty());
    // The mark 招父市 in three circles, one under the other.
    EXPECT_NEAR(t.word("招").yMin, points(790), 1.5);
    EXPECT_NEAR(t.word("市").yMin, points(1310), 1.5);
    // Career: 着外 2, total 4, rate .500.
    EXPECT_FALSE(t.word(".500").text.isEmpty());
    const PdfWord sogo = t.word("総合");
    QStringList row;
    for (const PdfWord& w : t.words)
        if (w.page == 1 && std::abs(w.yMin - sogo.yMin) < 1 && w.xMin > sogo.xMax && w.xMin < points(3800))
            row << w.text;
    EXPECT_EQ(row, (QStringList{"1", "1", "0", "2", "4", ".500"}));
    // The circles of the mark are drawn: the ink left of 招 at its centre row.
    const int dpi = 200;
    const QImage page = pdfPage(pdf(), 1, dpi);
    const double s = dpi / 72.0;
    int darkest = 255;
    for (double x = 2150; x <= 2190; x += 5)
        darkest = std::min(darkest, QColor(page.pixel(qRound(points(x) * s), qRound(points(890) * s))).lightness());
    EXPECT_LT(darkest, 160);
}

TEST_F(DetailSheetTest, ALongListRunsOverThreePages)
{
    dropPastRuns();
    QDate d(2026, 12, 22);   // two weeks before: no back-to-back line
    for (int k = 0; k < 200; ++k, d = d.addDays(-7))
        pastRun(horse(1), d.toString("yyyy"), d.toString("MMdd"), {{"RaceNum", "01"}});
    open(1);
    const PdfText t = print({}, "two-hundred-runs");
    ASSERT_EQ(t.pages.size(), 3);
    for (int p = 2; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const QList<PdfWord> heads = all(t, "走", p);
        ASSERT_EQ(heads.size(), 1);
        EXPECT_NEAR(heads[0].yMin, points(1500), 1);
    }
    // 50 rows on the first page, 69 on the second, the rest on the third.
    EXPECT_EQ(all(t, "テストＳ", 1).size(), 50);
    EXPECT_EQ(all(t, "テストＳ", 2).size(), 69);
    // No fourth page: the last lines run on below the third page's printable area.
    EXPECT_GT(all(t, "テストＳ", 3).size(), 69);
}

TEST_F(DetailSheetTest, RestLinesAndRunNumbers)
{
    dropPastRuns();
    update("UMA", "SogoChakukaisu1 = '10'", "KettoNum = ?", {horse(4)});
    pastRun(horse(4), "2026", "1226", {{"RaceNum", "01"}});                          // 10 days before
    pastRun(horse(4), "2026", "1220", {{"RaceNum", "02"}, {"IJyoCD", "1"}});
    pastRun(horse(4), "2026", "0901", {{"RaceNum", "03"}});                          // 3 months before
    open(4);
    const PdfText t = print({}, "rest-lines");
    EXPECT_FALSE(t.word("連").text.isEmpty());
    EXPECT_FALSE(t.word("3ヶ月休養").text.isEmpty());
    // Run numbers count down from the career total; the run that did not start has none.
    QStringList numbers;
    for (const PdfWord& w : t.words)
        if (w.yMin > points(5290) && w.xMax < points(810))
            numbers << w.text;
    EXPECT_EQ(numbers, (QStringList{"10", "9"}));
}

TEST_F(DetailSheetTest, AHorseWithoutPastRuns)
{
    dropPastRuns();
    open(6);
    const PdfText t = print({}, "no-past-runs");
    ASSERT_EQ(t.pages.size(), 1);
    const PdfWord none = t.word("過去成績データなし");
    EXPECT_NEAR(none.xMin, points(520), 1);
    EXPECT_NEAR(none.yMin, points(5100), 1);
    EXPECT_FALSE(t.word("距離").text.isEmpty());   // the same-distance table of a known horse
}

TEST_F(DetailSheetTest, AHorseWithoutMasterRow)
{
    DataCn.Execute("DELETE FROM UMA WHERE KettoNum = ?", {horse(8)});
    open(8);
    const PdfText t = print({}, "no-master-row");
    EXPECT_FALSE(t.word("生年月日").text.isEmpty());
    EXPECT_TRUE(t.word("産地").text.isEmpty());
    EXPECT_TRUE(t.word("総合").text.isEmpty());
    // The same-distance table stands in its place on the first page.
    const PdfWord kyori = t.word("距離");
    EXPECT_EQ(kyori.page, 1);
    EXPECT_NEAR(kyori.yMin, points(4000), 1);
    // The two listed runs, numbered 2 and 1.
    EXPECT_FALSE(t.word("2").text.isEmpty());
}

TEST_F(DetailSheetTest, ADatabaseFailureEndsThePrintWithItsMessage)
{
    open(3);
    DataCn.Execute("DROP TABLE UMA");
    print({});
    EXPECT_EQ(boxes.prompts(), QStringList{"プリンターエラーが発生しました！"});
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);
}

TEST_F(DetailSheetTest, AllRunnersThenNoneLeavesOneEmptyPage)
{
    open(4);
    sendDocumentsToPdf(pdf());
    {
        frmMeisaiPrint dialog;
        dialog.Form_Load();
        dialog.chkAll->click();
        for (int i = 1; i <= 18; ++i)
            dialog.chkJiku[i]->setChecked(false);
        dialog.cmdStart->click();
    }
    sendDocumentsToPdf({});
    EXPECT_TRUE(boxes.prompts().isEmpty());
    const PdfText t = pdfText(pdf());
    EXPECT_EQ(t.pages.size(), 1);
    EXPECT_TRUE(t.words.isEmpty());
    // With "全馬" the detail window's runner is read back.
    EXPECT_EQ(NowUma.Umaban, "04");
}
