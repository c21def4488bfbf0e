/*
 * Prints detail sheets through frmMeisaiPrint end to end. Each test opens a runner's detail window
 * from the DetailTest fixture, changes globals or database rows, and clicks the dialog's buttons
 * while printer output is redirected to a PDF with sendDocumentsToPdf. It then reads back the
 * words, pages and pixels of that PDF. Positions are given in sheet twips and turned into PDF
 * points by points; pixels come from pages rendered at a chosen dpi. RegistrantList swaps the card
 * for a special-race registrant list and puts the globals it changed back when it goes out of
 * scope.
 */
#include "../../detail/DetailFixture.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "print/card/frmPrnMSG.h"
#include "print/detail/frmMeisaiPrint.h"
#include "support/DatabaseFaults.h"
#include "support/Headlines.h"
#include "support/PdfPages.h"
#include "support/TableRows.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The PDF margin in points, where twip 0 of the sheet lands.
constexpr double kOrigin = kPdfMarginPoints;

double points(double twips)
{
    // Twenty twips make one point: twip 1900 lands at kOrigin + 95.
    return kOrigin + twips / 20;
}

// The detail window of the card fixture's race, and its sheets printed to a PDF that is
// kept as print_detail/<name>.pdf with pictures of its pages.
class DetailSheetTest : public DetailTest {
protected:
    // The same file is rewritten by every print of a test, so a file left over is the last
    // print's.
    QString pdf() const { return folder.path() + "/sheets.pdf"; }

    // Opens the dialog over the shown runner, ticks the chosen (all of them with 0), and
    // starts the print.
    PdfText print(const QList<int>& chosen, const QString& name = {})
    {
        // Output goes to pdf() from here until sendDocumentsToPdf({}) switches it back.
        sendDocumentsToPdf(pdf());
        {
            // The dialog lives in this block, so it is destroyed before output is switched back
            // and the file is read.
            frmMeisaiPrint dialog(main.get());
            dialog.Form_Load();
            // 0 clicks chkAll instead of ticking a box. An empty list keeps only what Form_Load
            // ticked, which is the shown runner.
            for (int i : chosen)
                if (i == 0)
                    dialog.chkAll->click();
                else
                    dialog.chkJiku[i]->setChecked(true);
            dialog.cmdStart->click();
        }
        sendDocumentsToPdf({});
        // Only named prints are kept. Unnamed ones are read and then overwritten by the next
        // print.
        if (!name.isEmpty())
            keep(name);
        return pdfText(pdf());
    }

    void keep(const QString& name)
    {
        const QString kept = keepPdf(pdf(), "print_detail", name);
        // keepPdf returns the kept path. Dropping its four-character ".pdf" gives the base name
        // for the page pictures at 100 dpi.
        keepPdfPages(pdf(), kept.chopped(4), 100);
    }

    // The picture on page 1 at the point (in twips) of the sheet, at 100 dpi.
    QColor colourAt(const QImage& page, double x, double y) const
    {
        // 100/72 pixels per point: twip 940 is kOrigin + 47 points, times about 1.39.
        const double s = 100 / 72.0;
        return QColor(page.pixel(qRound(points(x) * s), qRound(points(y) * s)));
    }

    // The run numbers of the first page's list, top to bottom.
    static QStringList runNumbers(const PdfText& t)
    {
        QStringList numbers;
        for (const PdfWord& w : t.wordsOn(1))
            if (w.yMin > points(5290) && w.xMax < points(810))
                numbers << w.text;
        return numbers;
    }

    // The words that begin with the text.
    static QList<PdfWord> all(const PdfText& t, const QString& text, int page = 0)
    {
        QList<PdfWord> found;
        // Page 0 matches every page.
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
    // "1" in UmaTorikesi makes runner 5 a box that is shown but disabled, and chkAll passes it
    // over.
    UmaTorikesi[5] = "1";
    frmMeisaiPrint dialog(main.get());
    dialog.Form_Load();
    const ShownRace shown = mainView()->shownRace();
    EXPECT_TRUE(dialog.txtKaisaiRno->text().startsWith(shown.txtKaisai + " " + shown.txtRno));
    // The number is right-aligned in two characters before the name: " 3 " and "12 ".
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
    // The dialog is shown only for the picture; the checks above work on the unshown dialog.
    dialog.show();
    shoot(dialog, "frmMeisaiPrint");
    // A second click of chkAll clears every box, the shown runner's too.
    dialog.chkAll->click();
    for (int i = 1; i <= 18; ++i)
        EXPECT_FALSE(dialog.chkJiku[i]->isChecked());
}

TEST_F(DetailSheetTest, TheRaceLineWithAndWithoutAShortName)
{
    open(1);
    const ShownRace shown = mainView()->shownRace();
    // A Ryakusyo10 of a single space counts as no short name, and the line then ends with txtRnm.
    NowRace.Ryakusyo10 = " ";
    {
        frmMeisaiPrint dialog(main.get());
        dialog.Form_Load();
        EXPECT_EQ(dialog.txtKaisaiRno->text(), shown.txtKaisai + " " + shown.txtRno + " " + shown.txtRnm);
    }
    NowRace.Ryakusyo10 = "テストＣ ";
    frmMeisaiPrint dialog(main.get());
    dialog.Form_Load();
    // A short name follows txtRno with no space between.
    EXPECT_TRUE(dialog.txtKaisaiRno->text().startsWith(shown.txtKaisai + " " + shown.txtRno + "テストＣ "));
}

TEST_F(DetailSheetTest, AScratchedRunnerAloneIsNoChoice)
{
    open(5);
    // Torikesi "2" on the runner the dialog ticks by itself leaves nothing chosen, so only the
    // prompt comes and no file is written.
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
    QWidget* owner = nullptr;
    // The zero timer fires inside the modal dialog's event loop. It records the caption and owner
    // and then cancels, so the click below returns.
    QTimer::singleShot(0, [&caption, &owner] {
        if (auto* d = qobject_cast<frmMeisaiPrint*>(QApplication::activeModalWidget())) {
            caption = d->windowTitle();
            owner = d->parentWidget();
            d->cmdCancel->click();
        }
    });
    w.cmdPrint->click();
    EXPECT_EQ(caption, "詳細印刷");
    EXPECT_EQ(owner, &w) << "a dialog of its own would stand in the task bar";
}

TEST_F(DetailSheetTest, ThreeRunnersThreeSheetsInSlotOrder)
{
    open(9);
    // open(9) already ticks 9. The sheets still come in slot order 2, 9, 14, one page each.
    const PdfText t = print({2, 14}, "three-runners");
    ASSERT_EQ(t.pages.size(), 3);   // no empty last page
    const int pageOf[] = {t.word(UmaBamei[2]).page, t.word(UmaBamei[9]).page, t.word(UmaBamei[14]).page};
    EXPECT_EQ(pageOf[0], 1);
    EXPECT_EQ(pageOf[1], 2);
    EXPECT_EQ(pageOf[2], 3);
    // Without "全馬" the last printed runner stays in NowUma.
    EXPECT_EQ(NowUma.Umaban, "14");
}

// The sheet is laid out for portrait paper: it prints portrait also after a print that
// left the printer object landscape (the card print's dialog does), and leaves it so.
TEST_F(DetailSheetTest, TheSheetIsPortraitWhateverThePrintBeforeLeft)
{
    open(9);
    // Each orientation is set before the print and read back after it. The final line leaves
    // portrait for the later tests.
    for (const int before : {vbPRORPortrait, vbPRORLandscape}) {
        SCOPED_TRACE(before);
        systemPrinter().setOrientation(before);
        const PdfText t = print({9});
        ASSERT_EQ(t.pages.size(), 1);
        EXPECT_LT(t.pages[0].width(), t.pages[0].height());
        EXPECT_EQ(systemPrinter().Orientation(), before);
    }
    systemPrinter().setOrientation(vbPRORPortrait);
}

TEST_F(DetailSheetTest, TheFirstPageOfASheet)
{
    // Counts 1,1,0,1,0,1 give the row 1 1 0 2 4 .500. 着外 is 1+0+1 = 2, the total is 4, and the
    // rate is (1+1)/4.
    update("UMA", "BameiEng = ?, SogoChakukaisu1 = '1', SogoChakukaisu2 = '1', SogoChakukaisu3 = '0',"
                  " SogoChakukaisu4 = '1', SogoChakukaisu5 = '0', SogoChakukaisu6 = '1', RuikeiSyutokuHeichi = '12345'",
           "KettoNum = ?", {"NAME (JPN)", horse(7)});
    update("UMA_RACE", "UmaKigoCD = '19'", "KettoNum = ? AND DataKubun = '2'", {horse(7)});
    open(7);
    const PdfText t = print({}, "sheet-first-page");
    // The number, right-aligned in two characters of the 16-point face.
    const PdfWord number = t.word("7");
    // Two characters of 16 points are 320 twips, so a one-digit number starts 160 twips in.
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
        // 180 twips is one 9-point line, so label k sits at 1900 + 180k.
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
    // Any pixel darker than lightness 160 in x 2150–2190 at y 890 counts as the circle's ink.
    for (double x = 2150; x <= 2190; x += 5)
        darkest = std::min(darkest, QColor(page.pixel(qRound(points(x) * s), qRound(points(890) * s))).lightness());
    EXPECT_LT(darkest, 160);
}

// The labels of the amount rows, set in the fixed face with their amounts, are condensed to
// the width the rows above give a label of as many characters, and at 600 dots an inch
// white pixels stand between each of them and the rules of the frame.
TEST_F(DetailSheetTest, TheAmountLabelsAreAsWideAsTheLabelsAboveAndClearOfTheFrame)
{
    open(7);
    const PdfText t = print({}, "amount-labels");
    // A four-character label of the rows above sets the width; the three-character 本賞金 must take
    // three quarters of it.
    const double fourCharacters = t.word("生年月日").xMax - t.word("生年月日").xMin;
    ASSERT_GT(fourCharacters, 20);
    const struct {
        const char* label;
        double width;
    } labels[] = {{"収得賞金", fourCharacters}, {"本賞金", fourCharacters * 3 / 4}, {"付加賞金", fourCharacters}};
    for (const auto& l : labels) {
        SCOPED_TRACE(l.label);
        const PdfWord w = t.word(QString::fromUtf8(l.label));
        EXPECT_NEAR(w.xMin, points(520), 1);
        EXPECT_NEAR(w.xMax - w.xMin, l.width, 0.5);
    }
    // The label column from x 500 to 1270 and its last row down to the frame's bottom at 3700.
    const int dpi = 600;
    const double s = dpi / 72.0;
    auto px = [&](double twips) { return qRound(points(twips) * s); };
    // Only the top-left 4600 by 3800 twips is rendered, which keeps the 600-dpi picture small.
    const QImage page = pdfPage(pdf(), 1, dpi, false, QRect(0, 0, px(4600), px(3800)));
    auto ink = [&](int x, int y) { return QColor(page.pixel(x, y)).lightness() < 128; };
    int bottomRule = px(3680);
    // The first ink going down from 3680 at x 4000 is the frame's bottom rule, and the first going
    // right from 1250 at y 3000 is the separator.
    while (bottomRule < px(3720) && !ink(px(4000), bottomRule))
        ++bottomRule;
    int separator = px(1250);
    while (separator < px(1290) && !ink(separator, px(3000)))
        ++separator;
    int lastRow = 0, lastColumn = 0;
    // These are the lowest and rightmost ink pixels of the label column, from just above 付加賞金's
    // row down to the bottom rule.
    for (int y = px(2980); y < bottomRule; ++y)
        for (int x = px(510); x < separator; ++x)
            if (ink(x, y)) {
                lastRow = std::max(lastRow, y);
                lastColumn = std::max(lastColumn, x);
            }
    EXPECT_GT(lastRow, px(3600)) << "付加賞金 stands in the last row";
    EXPECT_LT(lastRow, bottomRule - 1) << "no white row above the frame's bottom";
    EXPECT_LT(lastColumn, separator - 1) << "no white column left of the separator";
}

TEST_F(DetailSheetTest, ALongListRunsOverThreePages)
{
    dropPastRuns();
    QDate d(2026, 12, 22);   // two weeks before: no back-to-back line
    // Runs go back a week at a time from 22 Dec 2026: 200 runs with no rest or back-to-back lines
    // among them.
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

// Run numbers count down from the career total of the horse's master row; the run that
// did not start has none. A master row that counts fewer starts than the list holds would
// number the oldest runs 0 and below: those are left out.
TEST_F(DetailSheetTest, RestLinesAndRunNumbers)
{
    struct Case {
        const char* career;
        QStringList numbers;
    } const cases[] = {{"10", {"10", "9"}}, {"1", {"1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.career);
        dropPastRuns();
        update("UMA", "SogoChakukaisu1 = ?", "KettoNum = ?", {c.career, horse(4)});
        pastRun(horse(4), "2026", "1226", {{"RaceNum", "01"}});                          // 10 days before
        // IJyoCD "1" marks the run that gets no number.
        pastRun(horse(4), "2026", "1220", {{"RaceNum", "02"}, {"IJyoCD", "1"}});
        pastRun(horse(4), "2026", "0901", {{"RaceNum", "03"}});                          // 3 months before
        open(4);
        const PdfText t = print({}, QString("rest-lines-career-") + c.career);
        EXPECT_FALSE(t.word("連").text.isEmpty());
        EXPECT_FALSE(t.word("3ヶ月休養").text.isEmpty());
        EXPECT_EQ(runNumbers(t), c.numbers);
    }
}

TEST_F(DetailSheetTest, AHorseWithoutPastRuns)
{
    dropPastRuns();
    open(6);
    const PdfText t = print({}, "no-past-runs");
    ASSERT_EQ(t.pages.size(), 1);
    const PdfWord none = t.word("過去成績データなし");
    // The empty-list text takes the place of the list at x 520, y 5100.
    EXPECT_NEAR(none.xMin, points(520), 1);
    EXPECT_NEAR(none.yMin, points(5100), 1);
    EXPECT_FALSE(t.word("距離").text.isEmpty());   // the same-distance table of a known horse
}

TEST_F(DetailSheetTest, AHorseWithoutMasterRow)
{
    // Only the master row is deleted; the card's runner rows stay, so the sheet still prints.
    DataCn.Execute("DELETE FROM UMA WHERE KettoNum = ?", {horse(8)});
    open(8);
    const PdfText t = print({}, "no-master-row");
    EXPECT_FALSE(t.word("生年月日").text.isEmpty());
    EXPECT_TRUE(t.word("産地").text.isEmpty());
    EXPECT_TRUE(t.word("総合").text.isEmpty());
    // The same-distance table stands in its place on the first page.
    const PdfWord kyori = t.word("距離");
    EXPECT_EQ(kyori.page, 1);
    // With the career block gone, the distance table moves up to y 4000.
    EXPECT_NEAR(kyori.yMin, points(4000), 1);
    // Without a career total the listed runs that started are counted: numbered 2 and 1.
    EXPECT_EQ(runNumbers(t), (QStringList{"2", "1"}));
}

TEST_F(DetailSheetTest, ADatabaseFailureEndsThePrintWithItsMessage)
{
    open(3);
    // UMA is dropped before the print, so the database read fails during the print.
    DataCn.Execute("DROP TABLE UMA");
    print({});
    EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
    EXPECT_FALSE(QFile::exists(pdf()));
    // The progress box is gone after the message.
    EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);
}

// A sheet that cannot be read to its end is discarded on the printer the dialog was given,
// and the message comes once the progress box and the hourglass are gone.
TEST_F(DetailSheetTest, AFailureMidDocumentIsToldAfterTheBoxAndDiscardedOnItsPrinter)
{
    const struct {
        DbFault fault;
        const char* table;
    } cases[] = {
        {DbFault::WrongLayout, "UMA"},
        {DbFault::Corrupted, "UMA"},
        {DbFault::WrongLayout, "UMA_RACE"},
    };
    // Every case starts again from the saved database, because the injected fault would otherwise
    // carry into the next one.
    SavedDatabase saved(DataCn);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(faultName(c.fault)) + " " + c.table);
        saved.restore();
        open(3);
        QFile::remove(pdf());
        sendDocumentsToPdf(pdf());
        const qsizetype told = boxes.prompts().size();
        // The dialog gets its own Printer, so hasDocument shows whether the failed sheet was
        // discarded there.
        Printer own;
        bool clearAtMessage = false;
        boxes.onPrompt([&](const QString&) {
            // The state is taken at the moment the message appears: no document on the printer, no
            // progress box and no override cursor.
            clearAtMessage = !own.hasDocument() && frmPrnMSG::Loaded() == nullptr
                             && QApplication::overrideCursor() == nullptr;
        });
        {
            frmMeisaiPrint dialog(main.get(), &own);
            dialog.Form_Load();
            dialog.chkJiku[2]->setChecked(true);
            // The fault is injected after Form_Load, so the dialog loads normally and only the
            // print meets it.
            injectFault(DataCn, c.fault, c.table);
            dialog.cmdStart->click();
            EXPECT_FALSE(dialog.isVisible());
        }
        sendDocumentsToPdf({});
        EXPECT_EQ(headlines(boxes.prompts().mid(told)), QStringList{"プリンターエラーが発生しました！"});
        EXPECT_TRUE(clearAtMessage);
        EXPECT_FALSE(QFile::exists(pdf()));
    }
}

TEST_F(DetailSheetTest, AllRunnersThenNoneLeavesOneEmptyPage)
{
    open(4);
    sendDocumentsToPdf(pdf());
    {
        frmMeisaiPrint dialog(main.get());
        dialog.Form_Load();
        // chkAll followed by clearing every box leaves none chosen, but unlike the empty choice of
        // the shown runner this prints one blank page with no prompt.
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

namespace {

// A registrant list of `count` special-race registrants in place of the card: registrant k
// is horse registrant(k), named "トウロクバk"; those of `unknown` have no master row.
// Silks of the first `lastNum` are the card's (TokuFuku), the others' are their owners'.
struct RegistrantList {
    // The number pads to six digits after "2024": registrant 7 is "2024000007".
    static QString registrant(int k) { return "2024" + QString::number(k).rightJustified(6, QLatin1Char('0')); }

    // Member initialisers run before the constructor body, so this holds the CardKubun from before
    // it was set to "T".
    const QString kept = CardKubun;

    RegistrantList(int count, int lastNum, const QList<int>& unknown)
    {
        CardKubun = "T";
        // Rows from an earlier list are deleted first, so lists of different sizes in one test do
        // not mix.
        DataCn.Execute("DELETE FROM TOKU");
        DataCn.Execute("DELETE FROM UMA WHERE KettoNum LIKE '2024%'");
        DataCn.Execute("DELETE FROM BANUSI WHERE BanusiCode LIKE '9%'");
        TokuYear = "2027";
        TokuMonthDay = "0117";
        TokuJyoCD = "06";
        TokuRaceNum = "11";
        // Three digits: 25 registrants is "025".
        TokuTorokuTosu = QString::number(count).rightJustified(3, QLatin1Char('0'));
        TokuLastNum = lastNum;
        TokuFuku.fill({});
        for (int k = 1; k <= count; ++k) {
            insertValues(DataCn, "TOKU",
                         {{"Year", TokuYear}, {"MonthDay", TokuMonthDay}, {"JyoCD", TokuJyoCD}, {"Kaiji", "01"},
                          {"Nichiji", "06"}, {"RaceNum", TokuRaceNum}, {"Num", QString::number(k).rightJustified(3, '0')},
                          {"KettoNum", registrant(k)}, {"Bamei", "トウロクバ" + QString::number(k)},
                          {"UmaKigoCD", "00"}, {"SexCD", "1"}, {"TozaiCD", "1"}, {"ChokyosiCode", "01001"},
                          {"ChokyosiRyakusyo", "田村"}, {"Futan", k == 3 ? "000" : "550"}, {"Koryu", "0"}});
            if (k <= lastNum)
                TokuFuku[k] = k % 2 ? "赤" : "";
            if (unknown.contains(k))
                continue;
            // Five digits after "9": registrant 300's owner is "900300".
            const QString owner = "9" + QString::number(k).rightJustified(5, QLatin1Char('0'));
            DataCn.Execute("INSERT INTO UMA (KettoNum, DelKubun, BirthDate, KeiroCD, BanusiCode, BanusiName)"
                           " VALUES (?, '0', '20230401', '03', ?, ?)",
                           {registrant(k), owner, "（有）オーナー" + QString::number(k)});
            DataCn.Execute("INSERT INTO BANUSI (BanusiCode, BanusiName, Fukusyoku) VALUES (?, ?, ?)",
                           {owner, "（有）オーナー" + QString::number(k), k % 2 ? "青・白袖" : " "});
        }
        // Registrant 4 becomes the shown one.
        TokuUmaNum = "004";
        MeisaiBamei = "トウロクバ4";
        SelUmaban = 4;
    }
    ~RegistrantList()
    {
        CardKubun = kept;
        TokuTorokuTosu.clear();
        TokuLastNum = 0;
        TokuFuku.fill({});
        TokuUmaNum.clear();
    }
};

QString registrantName(int k)
{
    return "トウロクバ" + QString::number(k);
}

} // namespace

// Only the boxes that offer a runner are seen: a field of 16 leaves 17 and 18 out, a
// registrant list shows its one box.
TEST_F(DetailSheetTest, OnlyTheBoxesThatOfferARunnerAreSeen)
{
    open(2);
    const QString field = NowRace.TorokuTosu;
    struct Case {
        const char* what;
        const char* fieldSize;
        bool registrants;
        int seen;
    };
    // A registrant list shows one box even though its field size is 18.
    const Case cases[] = {{"a field of 16", "16", false, 16}, {"a full field", "18", false, 18},
                          {"a registrant list of 25", "18", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NowRace.TorokuTosu = QString::fromUtf8(c.fieldSize);
        // The list is built inside the iteration and destroyed at its end, which puts CardKubun
        // and the Toku globals back.
        std::optional<RegistrantList> list;
        if (c.registrants)
            list.emplace(25, 18, QList<int>{});
        frmMeisaiPrint dialog(main.get());
        dialog.Form_Load();
        // isVisible is true only for a shown dialog, so the check needs show() first.
        dialog.show();
        for (int i = 1; i <= 18; ++i)
            EXPECT_EQ(dialog.chkJiku[i]->isVisible(), i <= c.seen) << i;
        if (c.seen == 16)
            shoot(dialog, "frmMeisaiPrint-16");
    }
    NowRace.TorokuTosu = field;
}

TEST_F(DetailSheetTest, ARegistrantListOffersTheShownRegistrantAlone)
{
    open(2);
    RegistrantList list(25, 18, {});
    frmMeisaiPrint dialog(main.get());
    dialog.Form_Load();
    // Box 1 carries the shown registrant's name with no number.
    EXPECT_EQ(dialog.chkJiku[1]->text(), registrantName(4));
    EXPECT_TRUE(dialog.chkJiku[1]->isEnabled());
    EXPECT_TRUE(dialog.chkJiku[1]->isChecked());
    dialog.chkJiku[1]->click();   // the one box cannot be cleared by 全馬
    dialog.chkAll->click();
    dialog.chkAll->click();
    EXPECT_TRUE(dialog.chkJiku[1]->isChecked());
    for (int i = 2; i <= 18; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(dialog.chkJiku[i]->isEnabled());
        EXPECT_FALSE(dialog.chkJiku[i]->isChecked());
    }

    // Without 全馬 the shown registrant's sheet, its silks as the card shows them.
    const PdfText t = print({}, "registrant-shown");
    ASSERT_EQ(t.pages.size(), 1);
    EXPECT_FALSE(t.word(registrantName(4)).text.isEmpty());
    EXPECT_TRUE(t.word(registrantName(1)).text.isEmpty());
    // The print leaves the shown registrant in NowUma.
    EXPECT_EQ(NowUma.KettoNum, RegistrantList::registrant(4));
}

TEST_F(DetailSheetTest, AllRegistrantsASheetEachThatHasAMasterRow)
{
    struct Case {
        const char* name;
        QList<int> unknown;
    };
    const Case cases[] = {
        {"registrant 12 unknown", {12}},
        {"every even registrant unknown", {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(2);
        RegistrantList list(25, 18, c.unknown);
        const PdfText t = print({0}, c.unknown.size() == 1 ? "registrants-all" : QString());
        // One page per registrant that has a master row: 24 pages, then 13.
        EXPECT_EQ(t.pages.size(), 25 - c.unknown.size());
        // Page by page the known registrants in order, each alone on its sheet.
        int page = 0;
        for (int k = 1; k <= 25; ++k) {
            SCOPED_TRACE(k);
            QList<PdfWord> names;
            for (const PdfWord& w : t.words)
                if (w.text == registrantName(k))
                    names << w;
            if (c.unknown.contains(k)) {
                EXPECT_TRUE(names.isEmpty());
                continue;
            }
            ++page;
            ASSERT_EQ(names.size(), 1);
            EXPECT_EQ(names[0].page, page);
            EXPECT_EQ(all(t, "トウロクバ", page).size(), 1);
        }
        // The silks row: the card's silks up to TokuLastNum, the owners' after it.
        for (int k : {1, 2, 19, 21}) {
            SCOPED_TRACE(k);
            // The silks text sits in the third profile row, 1900 + 2·180, right of the label
            // column. Registrant 1 has the card's 赤, 2 an empty entry, and 19 and 21 their owners'
            // 青・白袖.
            const PdfWord name = t.word(registrantName(k));
            QStringList silks;
            for (const PdfWord& w : t.wordsOn(name.page))
                if (std::abs(w.yMin - points(1900 + 2 * 180)) < 1 && w.xMin > points(1270))
                    silks << w.text;
            EXPECT_EQ(silks.join(' '), k == 1 ? "赤" : k == 19 || k == 21 ? "青・白袖" : "");
        }
    }
}

TEST_F(DetailSheetTest, RegistrantsSheetsAgeWeightAndSilksPicture)
{
    open(2);
    RegistrantList list(25, 18, {});
    print({0}, "registrants-silks");
    // Age from the registration year, weight 55, and none for 000.
    const PdfText t = pdfText(pdf());
    for (int k : {1, 3}) {
        SCOPED_TRACE(k);
        const int page = t.word(registrantName(k)).page;
        QStringList line;
        // Words on the first profile row right of x 4800. The match allows 3 points because the
        // age and weight text is not set exactly on the label line.
        for (const PdfWord& w : t.wordsOn(page))
            if (std::abs(w.yMin - points(1900)) < 3 && w.xMin > points(4800))
                line << w.text;
        EXPECT_TRUE(line.join(' ').contains("4歳"));
        EXPECT_EQ(line.join(' ').contains("55"), k == 1);
    }
    // Silks as TokuFuku holds them, "・" read as "，", white for none, and no cap: red
    // for registrant 1, blue for 19, white for 2; above the jacket white in each.
    auto red = [](const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    auto blue = [](const QColor& c) { return c.blue() > 150 && c.red() < 80 && c.green() < c.blue() - 50; };
    auto white = [](const QColor& c) { return c.red() > 245 && c.green() > 245 && c.blue() > 245; };
    struct Case {
        int k;
        std::function<bool(const QColor&)> body;
    };
    // The body is sampled at (940, 1350) and the area above the jacket at (940, 850).
    const Case cases[] = {{1, red}, {19, blue}, {2, white}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        const QImage page = pdfPage(pdf(), t.word(registrantName(c.k)).page, 100);
        EXPECT_TRUE(c.body(colourAt(page, 940, 1350)));
        EXPECT_TRUE(white(colourAt(page, 940, 850)));
    }
}

namespace {

QDate dateOf(const char* yyyymmdd)
{
    return QDate::fromString(QString::fromLatin1(yyyymmdd), "yyyyMMdd");
}

// The words of a page on the line of `at`, between the x positions (twips), joined.
QString lineText(const PdfText& t, const PdfWord& at, double fromX, double toX, const QString& glue = {})
{
    QList<PdfWord> found;
    // Words count as on the line within 1.5 points of `at`, starting from one point before fromX
    // up to toX. They are sorted by x, because the text tool may read them out of order.
    for (const PdfWord& w : t.wordsOn(at.page))
        if (std::abs(w.yMin - at.yMin) < 1.5 && w.xMin >= points(fromX) - 1 && w.xMin < points(toX))
            found << w;
    std::sort(found.begin(), found.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    QStringList texts;
    for (const PdfWord& w : found)
        texts << w.text;
    return texts.join(glue);
}

} // namespace

TEST_F(DetailSheetTest, RestLinesByTheDaysAndMonthsBetweenRuns)
{
    // Today's race is on 5 January 2027.
    struct Case {
        const char* name;
        QList<const char*> runs;   // newest first
        QStringList rests;
    };
    // Ten days before gives 連, and eleven days or the same day give nothing. The month cases show
    // that calendar months count and not days: 31 Jan to 1 Apr gives 3ヶ月休養, while 1 Jan to 31 Mar
    // gives no line.
    const Case cases[] = {
        {"newest 10 days before", {"20261226"}, {"連"}},
        {"newest 11 days before", {"20261225"}, {}},
        {"newest on the day", {"20270105"}, {}},
        {"1 Apr after 31 Jan", {"20261220", "20260401", "20260131"}, {"8ヶ月休養", "3ヶ月休養"}},
        {"31 Mar after 1 Jan", {"20261220", "20260331", "20260101"}, {"9ヶ月休養"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dropPastRuns();
        // A fresh list per case: the runs are written newest first, one per date.
        for (const char* d : c.runs)
            pastRun(horse(4), dateOf(d).toString("yyyy"), dateOf(d).toString("MMdd"), {{"RaceNum", "01"}});
        open(4);
        const PdfText t = print({});
        QStringList rests;
        for (const PdfWord& w : t.words)
            if (w.text == "連" || w.text.endsWith("ヶ月休養"))
                rests << w.text;
        EXPECT_EQ(rests, c.rests);
    }
}

TEST_F(DetailSheetTest, FiftyLinesFillTheFirstPage)
{
    struct Case {
        const char* name;
        int runs;
        bool restBeforeLast;   // a rest line as the 50th line
        int pages;
    };
    const Case cases[] = {
        {"exactly fifty runs", 50, false, 1},
        {"a rest line as the fiftieth", 50, true, 2},
        {"fifty-one runs", 51, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dropPastRuns();
        QDate d(2026, 12, 22);
        for (int k = 1; k <= c.runs; ++k, d = d.addDays(-7)) {
            // The last run moves four months further back, so a 4ヶ月休養 line becomes the fiftieth
            // and pushes that run to page 2.
            if (k == c.runs && c.restBeforeLast)
                d = d.addMonths(-4);
            pastRun(horse(1), d.toString("yyyy"), d.toString("MMdd"), {{"RaceNum", "01"}});
        }
        open(1);
        const PdfText t = print({}, c.restBeforeLast ? "fifty-lines-rest" : QString());
        ASSERT_EQ(t.pages.size(), c.pages);
        // Fifty lines on the first page, rest lines among them.
        EXPECT_EQ(all(t, "テストＳ", 1).size(), c.restBeforeLast ? 49 : 50);
        EXPECT_EQ(all(t, "4ヶ月休養", 1).size(), c.restBeforeLast ? 1 : 0);
        if (c.pages == 2) {
            EXPECT_EQ(all(t, "テストＳ", 2).size(), 1);
            EXPECT_NEAR(all(t, "走", 2).value(0).yMin, points(1500), 1);
        }
    }
}

TEST_F(DetailSheetTest, PastRunCells)
{
    dropPastRuns();
    struct Case {
        const char* date;
        QMap<QString, QString> run;
        const char* time;
        const char* corners;
        const char* margin;
        bool pink;
    };
    // The first run, with default fields, expects the pink band. Time "0000" blanks the time and
    // corners, TimeDiff "+000" shows 0.0, and "9999" blanks the margin.
    const Case cases[] = {
        {"20261220", {}, "1.34.5", "5-3", "-0.2", true},
        {"20261213", {{"Time", "0000"}, {"KakuteiJyuni", "05"}}, "", "", "-0.2", false},
        {"20261129", {{"TimeDiff", "+000"}, {"KakuteiJyuni", "02"}}, "1.34.5", "5-3", "0.0", false},
        {"20261122", {{"TimeDiff", "9999"}, {"KakuteiJyuni", "03"}}, "1.34.5", "5-3", "", false},
    };
    for (const Case& c : cases) {
        QMap<QString, QString> run = c.run;
        run.insert("RaceNum", "01");
        pastRun(horse(3), dateOf(c.date).toString("yyyy"), dateOf(c.date).toString("MMdd"), run);
    }
    open(3);
    const PdfText t = print({}, "past-run-cells");
    const QImage page = pdfPage(pdf(), 1, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const PdfWord date = t.word(dateOf(c.date).toString("yyyy/MM/dd"));
        ASSERT_FALSE(date.text.isEmpty());
        // The column bounds match the past-run heads: タイム 7830–8480, ｺｰﾅｰ通過 8900–9900 and 秒差
        // 10710–11200.
        EXPECT_EQ(lineText(t, date, 7830, 8480), QString::fromUtf8(c.time));
        EXPECT_EQ(lineText(t, date, 8900, 9900), QString::fromUtf8(c.corners));
        EXPECT_EQ(lineText(t, date, 10710, 11200), QString::fromUtf8(c.margin));
        // The pink band of a won run, under the whole row.
        int pink = 0;
        const double s = 100 / 72.0;
        // The band is sampled every 100 twips from 520 to 11200, 107 samples, at 8.4 points below
        // the date's top. More than 80 pink samples are wanted.
        for (double x = 520; x < 11200; x += 100) {
            // Pink here means red above 240, green between 200 and 235, and blue within 8 of
            // green.
            const QColor p(page.pixel(qRound(points(x) * s), qRound((date.yMin + 8.4) * s)));
            pink += p.red() > 240 && p.green() < 235 && p.green() > 200 && std::abs(p.green() - p.blue()) < 8;
        }
        if (c.pink) {
            EXPECT_GT(pink, 80);
        } else {
            EXPECT_EQ(pink, 0);
        }
    }
}

TEST_F(DetailSheetTest, SurfaceAndSameDistanceTables)
{
    struct Case {
        const char* name;
        const char* track;
        QStringList labels;
    };
    const Case cases[] = {
        {"turf today", "18", {"芝直", "芝右", "芝左"}},
        {"dirt today", "23", {"ダ右", "ダ左"}},
        {"jump today", "51", {"障害"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Today's race takes the case's track at 3000 m, and the past runs keep theirs.
        update("RACE", "TrackCD = ?, Kyori = '3000'", "Year = '2027'", {c.track});
        dropPastRuns();
        struct Run {
            const char* date;
            const char* place;
            const char* track;
            const char* kyori;
        };
        // Turf 3000 m in places 1 and 2, dirt 3000 m in 3rd, jump 3000 m in 5th, and turf 2400 m,
        // which does not count at today's distance.
        const Run runs[] = {{"20261220", "01", "11", "3000"}, {"20261213", "02", "11", "3000"},
                            {"20261206", "03", "23", "3000"}, {"20261129", "05", "51", "3000"},
                            {"20261122", "01", "11", "2400"}};
        for (const Run& r : runs)
            pastRun(horse(6), dateOf(r.date).toString("yyyy"), dateOf(r.date).toString("MMdd"),
                    {{"RaceNum", "01"}, {"KakuteiJyuni", r.place}}, {{"TrackCD", r.track}, {"Kyori", r.kyori}});
        // The card is drawn again, so the changed RACE rows are read before the window opens.
        redrawCard();
        open(6);
        const PdfText t = print({}, QString("tables-") + c.track);
        QStringList labels;
        for (const PdfWord& w : t.wordsOn(1))
            if (std::abs(w.xMin - points(3820)) < 1 && w.yMin > points(4100) && w.yMin < points(4800))
                labels << w.text;
        EXPECT_EQ(labels, c.labels);
        // The same-distance rows: turf, and dirt with jump, of 3000 m.
        QStringList rows;
        for (const PdfWord& w : t.wordsOn(1))
            if (std::abs(w.xMin - points(7120)) < 1 && w.yMin > points(4100) && w.yMin < points(4800))
                rows << w.text + " " + lineText(t, w, 7290, 10000, " ");
        // Turf gives 1 1 0 0, 2 runs, rate 1.000. The dirt row holds the dirt 3rd and the jump
        // 5th: 0 0 1 1, 2 runs, rate 0.
        EXPECT_EQ(rows, (QStringList{"芝 30 1 1 0 0 2 1.000", "ダ 30 0 0 1 1 2 0"}));
    }
}

// A run whose race row is missing is listed but not counted at today's distance: the race
// read for the run before it does not stand in.
TEST_F(DetailSheetTest, ARunWithoutItsRaceRowIsNotCounted)
{
    update("RACE", "TrackCD = '11', Kyori = '3000'", "Year = '2027'");
    dropPastRuns();
    pastRun(horse(6), "2026", "1220", {{"RaceNum", "01"}, {"KakuteiJyuni", "01"}}, {{"TrackCD", "11"}, {"Kyori", "3000"}});
    // This run's RACE row is deleted next, so it is listed with no track or distance of its own.
    pastRun(horse(6), "2026", "1213", {{"RaceNum", "09"}, {"KakuteiJyuni", "02"}}, {{"none", ""}});
    DataCn.Execute("DELETE FROM RACE WHERE Year = '2026' AND MonthDay = '1213' AND RaceNum = '09'");
    redrawCard();
    open(6);
    const PdfText t = print({}, "run-without-race-row");
    EXPECT_FALSE(t.word("2026/12/13").text.isEmpty()) << "the run is listed";
    QStringList rows;
    for (const PdfWord& w : t.wordsOn(1))
        if (std::abs(w.xMin - points(7120)) < 1 && w.yMin > points(4100) && w.yMin < points(4800))
            rows << w.text + " " + lineText(t, w, 7290, 10000, " ");
    ASSERT_FALSE(rows.isEmpty());
    // Only the run of 20 Dec counts: 1 0 0 0, 1 run.
    EXPECT_EQ(rows.first(), "芝 30 1 0 0 0 1 1.000");
}

// A chosen slot whose runner row is gone prints no sheet, and not the runner before it again.
TEST_F(DetailSheetTest, ASlotWithoutItsRunnerRowGetsNoSheet)
{
    open(2);
    // Only runner 3's rows outside DataKubun 7, A and B go, so its past runs stay and its slot has
    // no runner row.
    DataCn.Execute("DELETE FROM UMA_RACE WHERE KettoNum = ? AND DataKubun NOT IN ('7', 'A', 'B')", {horse(3)});
    const PdfText t = print({3, 5}, "slot-without-runner-row");   // with the shown runner 2
    ASSERT_EQ(t.pages.size(), 2);
    EXPECT_EQ(t.word(UmaBamei[3]).page, 0);
    EXPECT_EQ(t.word(UmaBamei[2]).page, 1);
    EXPECT_TRUE(all(t, UmaBamei[2], 2).isEmpty()) << "runner 2 is not printed again";
    EXPECT_EQ(t.word(UmaBamei[5]).page, 2);
}

TEST_F(DetailSheetTest, PedigreeNamesShrinkWhenLong)
{
    struct Case {
        const char* name;
        int entry;
        const char* bamei;
        const char* printed;
        double size;
    };
    const Case cases[] = {
        {"sire of 12", 1, "アイウエオカキクケコサシ", "アイウエオカキクケコサ", 8},
        {"dam of 10", 2, "サシスセソタチツテト", "サシスセソタチツテト", 9},
        {"great-grandparent of 12", 7, "タチツテトナニヌネノハヒ", "タチツテトナニヌネノハヒ", 8},
        {"grandsire of 8", 3, "マミムメモヤユヨ", "マミムメモヤユヨ", 9},
    };
    for (const Case& c : cases)
        update("UMA", QString("Ketto3InfoBamei%1 = ?").arg(c.entry), "KettoNum = ?",
               {QString::fromUtf8(c.bamei), horse(2)});
    open(2);
    const PdfText t = print({}, "pedigree");
    // The height of a 9-point P Mincho word.
    const PdfWord label = t.word("調教師");
    // Points per unit of word height, from a label known to be 9 points.
    const double perPoint = (label.yMax - label.yMin) / 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PdfWord w = t.word(QString::fromUtf8(c.printed));
        ASSERT_FALSE(w.text.isEmpty());
        // The 12-character sire is cut to 11 characters at 8 points. The 12-character
        // great-grandparent keeps all 12 at 8, and names of 10 and 8 stay at 9.
        EXPECT_NEAR((w.yMax - w.yMin) / perPoint, c.size, 0.4);
    }
}

TEST_F(DetailSheetTest, NamesWeightsAndMarksOnTheSheet)
{
    struct Case {
        const char* name;
        const char* english;
        const char* futan;
        const char* kigo;
        const char* englishShown;
        const char* weight;
        const char* mark;
    };
    // A half-width country suffix in brackets is dropped and a full-width one kept. Futan 545
    // shows 54.5. Kigo 26 gives 外 with no class after ｸﾗｽ:.
    const Case cases[] = {
        {"half-width country", "NAME (JPN)", "550", "21", "NAME", "55", "地"},
        {"full-width name", "ＮＡＭＥ（ＪＰＮ）", "545", "13", "ＮＡＭＥ（ＪＰＮ）", "54.5", ""},
        {"boxed 外: no class", "NAME", "550", "26", "NAME", "55", "外"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        update("UMA", "BameiEng = ?", "KettoNum = ?", {QString::fromUtf8(c.english), horse(8)});
        update("UMA_RACE", "UmaKigoCD = ?, Futan = ?", "KettoNum = ? AND DataKubun = '2'",
               {c.kigo, c.futan, horse(8)});
        // The card is drawn again, so the changed runner row is read before the window opens.
        redrawCard();
        open(8);
        const PdfText t = print({});
        EXPECT_EQ(lineText(t, t.word(QString::fromUtf8(c.englishShown)), 2700, 11000, " "),
                  QString::fromUtf8(c.englishShown));
        const QString line = lineText(t, t.word("調教師"), 4800, 11000, " ");
        EXPECT_TRUE(line.contains(QString::fromUtf8(c.weight) + " ")) << line.toStdString();
        QStringList marks;
        for (const PdfWord& w : t.wordsOn(1))
            if (std::abs(w.xMin - points(2200)) < 1.5 && w.yMin < points(1600))
                marks << w.text;
        EXPECT_EQ(marks.join(""), QString::fromUtf8(c.mark));
        if (!marks.isEmpty()) {
            EXPECT_NEAR(t.word(QString::fromUtf8(c.mark)).yMin, points(1050), 1.5);
        }
        // The class follows "ｸﾗｽ:", none for a boxed 外.
        const QString money = lineText(t, t.word("収得賞金"), 1300, 4500, " ");
        EXPECT_EQ(money.endsWith("ｸﾗｽ:"), QString(c.kigo) == "26") << money.toStdString();
    }
}

TEST_F(DetailSheetTest, TheSilksBlockIsTheCardsOwnByDirection)
{
    struct Case {
        int direction;
        int slot;
        int x;   // of the block on the card
    };
    // The block's x on the card swaps between 6 and 941 with the direction, for slots 1 and 18.
    const Case cases[] = {{1, 1, 941}, {1, 18, 6}, {2, 1, 6}, {2, 18, 941}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("direction %1, slot %2").arg(c.direction).arg(c.slot).toStdString());
        CardDirection = c.direction;
        redrawCard();
        open(c.slot);
        // The card canvas is grabbed before the print, as the reference picture of the silks
        // block.
        const QImage card = mainView()->cardCanvas().image();
        print({}, QString("silks-%1-%2").arg(c.direction).arg(c.slot));
        const int dpi = 200;
        const double s = dpi / 72.0;
        const QImage page = pdfPage(pdf(), 1, dpi);
        // Every block pixel whose neighbours share its colour, at its place in 684 x 876.
        int compared = 0, differing = 0;
        // The block is 53 by 69 card pixels at (c.x, 65). Its outer ring is skipped, because each
        // pixel is compared along with its eight neighbours.
        for (int py = 1; py < 68; ++py)
            for (int px = 1; px < 52; ++px) {
                const QRgb want = card.pixel(c.x + px, 65 + py);
                bool even = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        even = even && card.pixel(c.x + px + dx, 65 + py + dy) == want;
                // Pixels on a colour edge are skipped, so the scaling and smoothing of the PDF
                // cannot make them differ.
                if (!even)
                    continue;
                // A card pixel's centre maps into the sheet's 684 by 876 twips at (600, 750).
                // Pixel 0 covers twips 600 to about 613.
                const QColor got(page.pixel(qRound(points(600 + (px + 0.5) * 684 / 53) * s),
                                            qRound(points(750 + (py + 0.5) * 876 / 69) * s)));
                const QColor w(want);
                ++compared;
                // A pixel differs when its red, green and blue differ by more than 60 in all.
                differing += std::abs(got.red() - w.red()) + std::abs(got.green() - w.green())
                                 + std::abs(got.blue() - w.blue())
                             > 60;
            }
        EXPECT_GT(compared, 1000);
        EXPECT_EQ(differing, 0);
    }
    CardDirection = 1;
}

TEST_F(DetailSheetTest, TheNumberOnACardAndNoneOnAnEntriesList)
{
    open(7);
    const QString kept = CardKubun;
    struct Case {
        QString card;
        bool number;
    };
    const Case cases[] = {{kept, true}, {"1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card.toStdString());
        CardKubun = c.card;
        // An entries list finds its runners by horse, so the runner row is moved to DataKubun '1'.
        if (c.card == "1")   // an entries list reads its runners by horse
            update("UMA_RACE", "DataKubun = '1'", "KettoNum = ? AND DataKubun = '2'", {horse(7)});
        const PdfText t = print({});
        ASSERT_FALSE(t.word(UmaBamei[7]).text.isEmpty());
        QStringList left;
        for (const PdfWord& w : t.wordsOn(1))
            if (std::abs(w.yMin - points(1000)) < 2 && w.xMin > points(1600) && w.xMax < points(2150))
                left << w.text;
        EXPECT_EQ(left, c.number ? QStringList{"7"} : QStringList{});
    }
    CardKubun = kept;
}

TEST_F(DetailSheetTest, ARegistrantBeyondTheListsSilksHasNoneOfAnother)
{
    open(2);
    QList<int> unknown;
    // Registrants 1–299 are unknown, so only 300 and 301 get sheets, both beyond TokuLastNum 18.
    for (int k = 1; k <= 299; ++k)
        unknown << k;
    RegistrantList list(301, 18, unknown);
    // Registrant 300's owner, "900300", gets 赤 in place of its single space.
    DataCn.Execute("UPDATE BANUSI SET Fukusyoku = '赤' WHERE BanusiCode = '900300'");
    const PdfText t = print({0}, "registrant-beyond-list");
    ASSERT_EQ(t.pages.size(), 2);
    struct Case {
        int k;
        const char* silks;
        bool red;
    };
    // Registrant 300 shows its owner's 赤 in text and colour; 301 is expected to show no silks text
    // and no red body.
    const Case cases[] = {{300, "赤", true}, {301, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        const PdfWord name = t.word(registrantName(c.k));
        ASSERT_FALSE(name.text.isEmpty());
        QStringList silks;
        for (const PdfWord& w : t.wordsOn(name.page))
            if (std::abs(w.yMin - points(1900 + 2 * 180)) < 1 && w.xMin > points(1270) && w.xMin < points(4500))
                silks << w.text;
        EXPECT_EQ(silks.join(' '), QString::fromUtf8(c.silks));
        const QColor body = colourAt(pdfPage(pdf(), name.page, 100), 940, 1350);
        EXPECT_EQ(body.red() > 200 && body.green() < 80, c.red);
    }
}

TEST_F(DetailSheetTest, APrinterFailureEndsThePrintWithItsMessage)
{
    open(3);
    // The folders in this path are never created, so the PDF cannot be written.
    const QString unwritable = folder.path() + "/missing/folder/sheets.pdf";
    sendDocumentsToPdf(unwritable);
    frmMeisaiPrint dialog(main.get());
    dialog.Form_Load();
    dialog.show();
    dialog.cmdStart->click();
    sendDocumentsToPdf({});
    // The print ends with the printer message and no file, box, cursor or dialog left over.
    EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
    EXPECT_FALSE(QFile::exists(unwritable));
    EXPECT_EQ(frmPrnMSG::Loaded(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DetailSheetTest, TheProfileRuleAndTheBoxOfAMark)
{
    // Kigo 21 gives the single mark 地, whose frame is "2": a box, not a circle.
    update("UMA_RACE", "UmaKigoCD = '21'", "KettoNum = ? AND DataKubun = '2'", {horse(5)});
    open(5);
    print({}, "boxed-mark");
    const int dpi = 200;
    const double s = dpi / 72.0;
    const QImage page = pdfPage(pdf(), 1, dpi);
    // The darkest pixel across a short run of twips, along x (at y) or along y (at x).
    auto darkest = [&](double x0, double y0, double x1, double y1) {
        // The segment is sampled 51 times, from f = 0 to 1 in steps of 0.02.
        int least = 255;
        for (double f = 0; f <= 1; f += 0.02)
            least = std::min(least, QColor(page.pixel(qRound(points(x0 + (x1 - x0) * f) * s),
                                                     qRound(points(y0 + (y1 - y0) * f) * s)))
                                        .lightness());
        return least;
    };
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        bool ink;
    };
    // The rule at 2620 lies between 生産者 at 2440 and 毛色 at 2620. The box's four sides surround the
    // mark around (2300, 1150).
    const Case cases[] = {
        {"the rule at 2620 under 生産者", 3000, 2600, 3000, 2640, true},
        {"no rule above it", 3000, 2540, 3000, 2590, false},
        {"the box's left side", 2150, 1150, 2210, 1150, true},
        {"the box's right side", 2390, 1150, 2450, 1150, true},
        {"the box's top", 2300, 1010, 2300, 1070, true},
        {"the box's bottom", 2300, 1220, 2300, 1280, true},
        {"no circle where a circle would be", 2300, 1020, 2300, 1030, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(darkest(c.x0, c.y0, c.x1, c.y1) < 160, c.ink);
    }
}

// Every head of the three tables and of the past performances stands in its own column,
// clear of the rules on either side, in the proportional face that is narrower than the
// one the heads were spaced for.
TEST_F(DetailSheetTest, TheHeadsStandInTheirColumns)
{
    open(7);
    const PdfText t = print({}, "sheet-heads");
    const QImage page = pdfPage(pdf(), 1, 300);
    ASSERT_FALSE(page.isNull());
    // The crop of the head rows is saved beside the application as detail_heads.png.
    const QString shown = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shown);
    const double px = 300 / 72.0;
    page.copy(QRectF(points(480) * px, points(3940) * px, points(11220 - 480 + 20 * kOrigin) * px - kOrigin * px,
                     points(1400 + 20 * kOrigin) * px - kOrigin * px)
                  .toRect())
        .save(shown + "/detail_heads.png");
    // Dark means gray below 100 at a point position, scaled to 300 dpi.
    auto dark = [&](double x, double y) { return qGray(page.pixel(qRound(x * px), qRound(y * px))) < 100; };

    struct Table {
        double left;
        QStringList heads;
        QList<double> lines;   // the left edge, the rules and the right edge, twips
    };
    const QStringList common = {"１着", "２着", "３着", "着外", "合計", "連対率"};
    QList<Table> tables;
    // Each of the three tables has its own first head and the six common ones, with column lines
    // at the same offsets from its left edge.
    for (const auto& [left, first] : {std::pair{500.0, "合計"}, {3800.0, "馬場"}, {7100.0, "距離"}}) {
        Table table{left, QStringList{QString::fromUtf8(first)} + common, {}};
        for (double dx : {0, 400, 750, 1100, 1450, 1850, 2270, 2900})
            table.lines << left + dx;
        tables << table;
    }
    // The past-run heads each have a pair of neighbouring entries in the lines list, one more line
    // than there are heads.
    tables << Table{500,
                    {"走", "年月日", "開催馬場", "レース名", "コース", "頭", "馬", "着", "人", "騎手", "負担", "タイム",
                     "上3F", "ｺｰﾅｰ通過", "馬体重", "B", "秒差"},
                    {500, 810, 1770, 2700, 4780, 5400, 5690, 5980, 6270, 6600, 7400, 7830, 8480, 8900, 9900, 10550,
                     10710, 11200}};
    for (const Table& table : tables) {
        for (int k = 0; k < table.heads.size(); ++k) {
            SCOPED_TRACE(table.heads[k].toStdString());
            // The head, or the pieces the text tool reads it in, inside the head rows.
            PdfWord head{0, {}, 0, 0, 0, 0};
            for (const PdfWord& w : t.wordsOn(1)) {
                // A word counts when it is part of the head, starts inside the column and lies
                // between y 3900 and 5400. Pieces are joined in reading order, and the head ends
                // at the rightmost piece.
                if (!table.heads[k].contains(w.text) || w.xMin < points(table.lines[k])
                    || w.xMin >= points(table.lines[k + 1]) || w.yMin < points(3900) || w.yMin > points(5400))
                    continue;
                if (head.text.isEmpty())
                    head = w;
                else
                    head.text += w.text, head.xMax = std::max(head.xMax, w.xMax);
            }
            EXPECT_EQ(head.text, table.heads[k]);
            // The head must end at or before the column's right line.
            EXPECT_LE(head.xMax, points(table.lines[k + 1]));
            // No ink 10 twips either side of the column's lines along the head's height.
            for (double y = head.yMin + 1; y < head.yMax - 1; y += 0.5)
                for (double x : {points(table.lines[k] + 10), points(table.lines[k + 1] - 10)})
                    ASSERT_FALSE(dark(x, y)) << x << " " << y;
        }
    }
}
