#include "odds/OddsWeek.h"

#include "access/GradeEdit.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "odds/OddsWork.h"
#include "odds/frmOdds3.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Sleep.h"
#include "print/card/frmPrnMSG.h"
#include "print/odds/OddsSheetWindow.h"
#include "print/odds/frmOddsPrint.h"
#include "support/CardWeek.h"
#include "support/Headlines.h"
#include "support/PdfPages.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QDir>
#include <QGroupBox>
#include <QDebug>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const OddsHeader kHeader{"2027年 1月 5日(日)", " 1回中山 2日  ", "１１Ｒ", "ニューイヤーステークス"};

// Where a printer position in twips lands on the PDF page, in points.
double pointsOf(double twips)
{
    return kPdfMarginPoints + twips / 20;
}

// One printed line: its words left to right.
struct Line {
    double y;
    QList<PdfWord> words;
    QString text() const
    {
        QStringList t;
        for (const PdfWord& w : words)
            t << w.text;
        return t.join(' ');
    }
    QString compact() const { return text().remove(' ').remove(QStringLiteral("　")); }
    // The word that begins at this printer x (twips), or an empty word.
    PdfWord at(double twips) const
    {
        for (const PdfWord& w : words)
            if (std::abs(w.xMin - pointsOf(twips)) < 0.6)
                return w;
        return {};
    }
};

// The lines of a page top to bottom.
QList<Line> linesOf(const PdfText& text, int page)
{
    QList<PdfWord> words = text.wordsOn(page);
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::abs(a.yMax - b.yMax) > 1.5 ? a.yMax < b.yMax : a.xMin < b.xMin;
    });
    QList<Line> lines;
    for (const PdfWord& w : words) {
        if (lines.isEmpty() || std::abs(w.yMax - lines.last().words.first().yMax) > 1.5)
            lines.append(Line{w.yMin, {}});
        lines.last().words << w;
    }
    return lines;
}

// The first line whose text without blanks holds `part`, or null.
const Line* lineWith(const QList<Line>& lines, const QString& part, int from = 0)
{
    QString wanted = part;
    wanted.remove(' ').remove(QStringLiteral("　"));
    for (int i = from; i < lines.size(); ++i)
        if (lines[i].compact().contains(wanted))
            return &lines[i];
    return nullptr;
}

void dump(const QList<Line>& lines)
{
    if (qEnvironmentVariableIsSet("ODDS_DUMP"))
        for (const Line& l : lines)
            qDebug().noquote() << l.y << l.words.first().xMin << l.text();
}

int indexOf(const QList<Line>& lines, const QString& part)
{
    const Line* line = lineWith(lines, part);
    return line ? static_cast<int>(line - lines.data()) : -1;
}

void tickTrioOf(frmOddsPrint& d)
{
    d.chkSanren->setChecked(true);
    d.optJiku[1]->setChecked(true);
    d.chkJiku[2]->setChecked(true);
}

} // namespace

// The odds window open on the card week's race, its print dialog made on it, and every
// document written into the test's folder.
class OddsPrintTest : public OddsWeekTest {
protected:
    OddsPrintTest() { setSleepHandler([](int) {}); }
    ~OddsPrintTest() override
    {
        dialog.reset();
        unloadOddsForm();
        setSleepHandler({});
        sendDocumentsToPdf({});
        systemPrinter().setOrientation(vbPRORPortrait);
        for (int i = 1; i <= 18; ++i)
            UmaBamei[i].clear(), UmaOddsStr[i].clear();
    }

    // The race of n runners with the card's names and win odds texts.
    frmOdds3& open(int n, bool write = true)
    {
        if (write)
            writeRace(n);
        for (int i = 1; i <= 18; ++i) {
            UmaBamei[i] = UmaBameiSel[i];
            const double odds = Val(UmaTanOdds[i]) / 10;
            UmaOddsStr[i] = i > n ? QString() : odds > 0 ? QString::number(odds, 'f', 1).rightJustified(5) : "0";
        }
        EXPECT_TRUE(OddsSel_Make(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum));
        unloadOddsForm();
        showOddsForm(kHeader, &mainWindow);
        window.reset();
        window.emplace(oddsForm()->sheetWindow());
        dialog.emplace(*window, nullptr);
        dialog->Form_Load();
        return *oddsForm();
    }

    // Prints the ticked kinds into one file and reads it back.
    PdfText print(const QString& name = "sheet")
    {
        const QString path = folder.path() + "/" + name + ".pdf";
        QFile::remove(path);
        sendDocumentsToPdf(path);
        dialog->cmdStart->click();
        sendDocumentsToPdf({});
        keep(path, name);
        return pdfText(path);
    }

    // The sheet kept under build/tests/print_odds for a look, with its first page as a picture.
    static void keep(const QString& path, const QString& name)
    {
        if (!QFileInfo::exists(path))
            return;
        const QString kept = keepPdf(path, "print_odds", name);
        keepPdfPages(path, kept.chopped(4), 100);
    }

    void tickTrio(std::initializer_list<int> axes)
    {
        dialog->chkSanren->setChecked(true);
        if (axes.size() == 0) {
            dialog->optJiku[0]->setChecked(true);
            return;
        }
        dialog->optJiku[1]->setChecked(true);
        for (int i : axes)
            dialog->chkJiku[i]->setChecked(true);
    }

    QWidget mainWindow;   // owns the odds window and the dialog it opens
    std::optional<OddsSheetWindow> window;
    std::optional<frmOddsPrint> dialog;
};

TEST_F(OddsPrintTest, TheStartAsksForWhatIsMissing)
{
    open(12);
    MsgBoxScript boxes;
    sendDocumentsToPdf(folder.path() + "/none.pdf");
    dialog->cmdStart->click();
    dialog->chkSanren->setChecked(true);
    dialog->cmdStart->click();
    dialog->optJiku[1]->setChecked(true);
    dialog->cmdStart->click();
    sendDocumentsToPdf({});
    EXPECT_EQ(boxes.prompts(), (QStringList{"印刷区分を指定してください", "軸馬の区分を指定してください",
                                            "軸馬を１頭以上指定してください"}));
    EXPECT_EQ(boxes.flags(), (std::deque<int>{vbExclamation, vbExclamation, vbExclamation}));
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/none.pdf"));
    EXPECT_TRUE(dialog->chkSanren->isChecked() && dialog->optJiku[1]->isChecked());
}

TEST_F(OddsPrintTest, AxisBoxesFollowTheTrioTickAndTheOption)
{
    writeRace(12);
    UmaTanOdds[5] = "----";
    open(12, false);
    frmOddsPrint& d = *dialog;
    EXPECT_EQ(d.windowTitle(), "オッズの印刷");
    EXPECT_FALSE(d.frameSanren->isEnabled());
    const auto enabled = [&d] {
        QList<int> on;
        for (int i = 1; i <= 18; ++i)
            if (d.chkJiku[i]->isEnabled())
                on << i;
        return on;
    };
    const QList<int> allButFive{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};
    d.chkSanren->setChecked(true);
    EXPECT_TRUE(d.optJiku[0]->isEnabled() && d.optJiku[1]->isEnabled());
    EXPECT_TRUE(enabled().isEmpty());   // no option chosen yet
    d.optJiku[1]->setChecked(true);
    EXPECT_EQ(enabled(), allButFive);
    d.chkJiku[3]->setChecked(true);
    d.optJiku[0]->setChecked(true);
    EXPECT_TRUE(enabled().isEmpty());
    EXPECT_TRUE(d.chkJiku[3]->isChecked());
    d.optJiku[1]->setChecked(true);
    EXPECT_EQ(enabled(), allButFive);
    EXPECT_TRUE(d.chkJiku[3]->isChecked());
    d.chkSanren->setChecked(false);
    EXPECT_TRUE(enabled().isEmpty());
    EXPECT_FALSE(d.frameSanren->isEnabled() || d.optJiku[1]->isEnabled());
    EXPECT_TRUE(d.optJiku[1]->isChecked() && d.chkJiku[3]->isChecked());
    d.chkSanren->setChecked(true);
    EXPECT_EQ(enabled(), allButFive);
    d.show();
    saveScreenshot(d, "odds_print_dialog");
}

// The axis boxes stand in their six columns without touching: each caption is seen whole
// inside its own box, and a gap lies between a box and the next in its row.
TEST_F(OddsPrintTest, TheAxisBoxesLeaveAGapBetweenThem)
{
    writeRace(18);
    open(18, false);
    frmOddsPrint& d = *dialog;
    d.chkSanren->setChecked(true);
    d.optJiku[1]->setChecked(true);
    d.show();
    for (int i = 1; i <= 18; ++i) {
        SCOPED_TRACE(i);
        const QCheckBox& box = *d.chkJiku[i];
        QStyleOptionButton look;
        look.initFrom(&box);
        look.text = box.text();
        const QRect caption = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &look, &box);
        EXPECT_LE(box.fontMetrics().horizontalAdvance(box.text()), caption.width()) << "the caption is cut";
        EXPECT_LE(box.geometry().right(), d.frameSanren->contentsRect().right());
        if (i % 6 != 0)
            EXPECT_GE(d.chkJiku[i + 1]->x() - box.geometry().right() - 1, 3) << "no gap before the next box";
    }
    saveScreenshot(d, "odds_print_axis_boxes");
}

// The axis boxes of a row stand at even steps, each as tall as the others, so that every
// square is seen whole and no caption stands closer to the next box than another.
TEST_F(OddsPrintTest, TheAxisBoxesStandEvenlyInTheirRows)
{
    writeRace(18);
    open(18, false);
    frmOddsPrint& d = *dialog;
    d.show();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const QCheckBox& first = *d.chkJiku[row * 6 + 1];
        for (int column = 1; column < 6; ++column) {
            const QCheckBox& box = *d.chkJiku[row * 6 + column + 1];
            const QCheckBox& before = *d.chkJiku[row * 6 + column];
            EXPECT_NEAR(box.x() - before.x(), (d.chkJiku[row * 6 + 6]->x() - first.x()) / 5.0, 1) << column;
            EXPECT_EQ(box.y(), first.y()) << column;
            EXPECT_EQ(box.height(), first.height()) << column;
        }
    }
}

TEST_F(OddsPrintTest, TheTitleNamesTheRace)
{
    open(12);
    NowRace.Ryakusyo10 = "ニューイヤーＳ  ";
    dialog->Form_Load();
    EXPECT_EQ(dialog->txtKaisaiRno->text(), kHeader.kaisai + " " + kHeader.rno + " ニューイヤーＳ "
                                                + Grade_Edit("2", NowRace.DataKubun, NowRace.Year, NowRace.KigoCD,
                                                             NowRace.GradeCD, NowRace.Ryakusyo6));
    NowRace.Ryakusyo10 = " ";
    dialog->Form_Load();
    EXPECT_EQ(dialog->txtKaisaiRno->text(), kHeader.kaisai + " " + kHeader.rno + " " + kHeader.rnm);
}

TEST_F(OddsPrintTest, TheWinPlaceSheetPutsItsColumnsWhereTheProbesSay)
{
    open(18);
    dialog->chkTan->setChecked(true);
    const PdfText text = print("winplace18");
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_LT(text.pages[0].width(), text.pages[0].height());
    const QList<Line> lines = linesOf(text, 1);
    dump(lines);

    // The title block at x 3000: the day, meeting, time and stage; then the race.
    ASSERT_GE(lines.size(), 3);
    QString title = kHeader.ymd + kHeader.kaisai + "14時5分発表中間";
    EXPECT_EQ(lines[0].compact(), title.remove(' '));
    EXPECT_NEAR(lines[0].words[0].xMin, pointsOf(3000), 0.6);
    EXPECT_NEAR(lines[0].words[0].yMin, pointsOf(0), 1.5);
    EXPECT_NEAR(lines[0].words[0].yMax - lines[0].words[0].yMin, 9, 1.5);
    EXPECT_EQ(lines[1].text(), "１１Ｒ ニューイヤーステークス");
    EXPECT_NEAR(lines[1].words[0].xMin, pointsOf(3000), 0.6);
    EXPECT_NEAR(lines[1].words[0].yMax - lines[1].words[0].yMin, 12, 1.5);

    const Line* nine = lineWith(lines, "ハナミズキノカオリ");
    const Line* ten = lineWith(lines, "フェアリーテイルズ");
    ASSERT_TRUE(nine && ten);
    EXPECT_TRUE(lineWith(lines, "ヤマトナデシコノマ*"));   // ten characters: nine and "*"
    EXPECT_FALSE(lineWith(lines, "ヤマトナデシコノマイ"));
    // frame, number, name, win and place odds of horses 9 and 10
    EXPECT_EQ(nine->at(590).text, "5");
    EXPECT_EQ(nine->at(770 + 90).text, "9");
    EXPECT_EQ(ten->at(770).text, "10");
    EXPECT_EQ(ten->at(1040).text, "フェアリーテイルズ");
    EXPECT_EQ(ten->at(2750 + 90).text, "36.2");
    EXPECT_EQ(ten->at(3290 + 180).text, "1.1-");   // the cell "  1.1- 2.5" unchanged
    // bracket pairs from 6000, 900 apart, beside the win and place rows
    const Line* first = lineWith(lines, "アオゾラノキセキ");
    ASSERT_TRUE(first);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(first->at(6000 + 900 * (k - 1)).text, QString::number(k)) << k;
    EXPECT_TRUE(lineWith(lines, "１枠２枠３枠４枠"));
    EXPECT_TRUE(lineWith(lines, "８枠"));

    // quinella and wide: headings 1 to 9, the labels of 10 to 17
    const int umaren = indexOf(lines, "［馬 連］");
    const int wide = indexOf(lines, "［ワイド］");
    ASSERT_GT(umaren, 0);
    ASSERT_GT(wide, umaren);
    EXPECT_NEAR(lines[umaren].y - lineWith(lines, "ホシノカガヤキ")->y, 10 + 3 * 9, 1);
    EXPECT_EQ(lines[umaren + 1].compact(), "１番２番３番４番５番６番７番８番９番");
    for (int h = 10; h <= 17; ++h)
        EXPECT_TRUE(lineWith(lines, QString::number(h) + "番", umaren)) << h;
    // The wide block's pairs, measured in the narrowed ＭＳ Ｐ明朝, all lie on the page.
    EXPECT_EQ(lines[wide + 1].compact(), "１番２番３番４番５番６番７番８番９番");
    for (int h = 10; h <= 17; ++h)
        EXPECT_TRUE(lineWith(lines, QString::number(h) + "番", wide)) << h;
}

TEST_F(OddsPrintTest, TheWinPlaceSheetFollowsTheRunnersAndTheOddsSold)
{
    struct Case {
        const char* name;
        int n;
        std::function<void()> change;
        QStringList printed, absent;
    };
    const Case cases[] = {
        {"9 runners", 9, [] {}, {"１番２番３番４番５番６番７番８番"}, {"９番"}},
        {"16 runners", 16, [] {}, {"10番", "15番"}, {"16番", "17番"}},
        {"5-5 without 5-6", 18, [] { oddsweek::dropOdds(DataCn, "ODDS_WAKU", "56"); }, {"８枠", "６枠"}, {"５枠"}},
        {"no 8-8", 18, [] { oddsweek::dropOdds(DataCn, "ODDS_WAKU", "88"); }, {"５枠"}, {"８枠"}},
        {"no wide odds", 12, [] { DataCn.Execute("DELETE FROM ODDS_WIDE"); }, {"［馬 連］"}, {"［ワイド］"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDatabase();
        writeRace(c.n);
        c.change();
        open(c.n, false);
        dialog->chkTan->setChecked(true);
        const QList<Line> lines = linesOf(print(), 1);
        dump(lines);
        // the bracket labels beside the win rows, the others below the upper blocks
        const auto from = [&lines](const QString& t) { return t.contains("枠") ? 0 : std::max(0, indexOf(lines, "［馬 連］")); };
        for (const QString& t : c.printed)
            EXPECT_TRUE(lineWith(lines, t, from(t))) << t.toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(lineWith(lines, t, from(t))) << t.toStdString();
    }
}

// From the top of the two upper blocks: the win and place heading (10 pt), its column
// headings (9 pt) and a 10-point line a runner; the bracket heading, its column headings
// and eleven lines, or nothing that counts when it is not sold.
double upperBlocks(int rows, bool bracket)
{
    return std::max(10 + 9 + 10.0 * rows, bracket ? 10 + 9 + 110.0 : 0);
}

TEST_F(OddsPrintTest, MissingBlocksMoveTheNextBelowTheLowerUpperBlock)
{
    struct Case {
        const char* name;
        int n;
        const char* dropped;   // tables without odds
        const char* below;     // the block that starts three 9-point lines below the upper blocks
    };
    const Case cases[] = {
        {"no bracket odds", 18, "ODDS_WAKU", "［馬 連］"},
        {"bracket longer than win and place", 5, "", "［馬 連］"},
        {"no bracket and no quinella odds", 18, "ODDS_WAKU ODDS_UMAREN", "［ワイド］"},
        {"no quinella, bracket longer", 6, "ODDS_UMAREN", "［ワイド］"},
        {"no quinella, win and place longer", 15, "ODDS_UMAREN", "［ワイド］"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDatabase();
        writeRace(c.n);
        const bool bracket = !QString(c.dropped).contains("ODDS_WAKU");
        for (const QString& table : QString(c.dropped).split(' ', Qt::SkipEmptyParts))
            DataCn.Execute("DELETE FROM " + table);
        open(c.n, false);
        dialog->chkTan->setChecked(true);
        const QList<Line> lines = linesOf(print(), 1);
        dump(lines);
        const int top = indexOf(lines, "［単勝・複勝］");
        const int below = indexOf(lines, c.below);
        ASSERT_GT(below, top);
        if (!bracket)
            EXPECT_TRUE(lineWith(lines, "発売なし"));
        EXPECT_NEAR(lines[below].y - lines[top].y, upperBlocks(c.n, bracket) + 3 * 9, 1);
    }
}

TEST_F(OddsPrintTest, TheSheetPrintsTheNumberOrderAndTheRowsTheGridHolds)
{
    writeRace(10);
    DataCn.Execute("DELETE FROM ODDS_TANPUKU WHERE Umaban IN ('09', '10')");
    frmOdds3& f = open(10, false);
    ASSERT_EQ(f.flexOddsSel->Rows(), 9);
    f.tabOdds->setCurrentIndex(1);
    f.chkURNinki->setChecked(true);
    ASSERT_FALSE(UmarenShown[0]);
    dialog->chkTan->setChecked(true);
    const QList<Line> lines = linesOf(print(), 1);
    dump(lines);
    EXPECT_TRUE(lineWith(lines, "シルバーティアラ"));
    const int quinella = indexOf(lines, "［馬 連］");
    ASSERT_GT(quinella, 0);
    EXPECT_FALSE(lineWith(lines, "ハナミズキノカオリ"));
    EXPECT_EQ(lines[quinella + 1].compact(), "１番２番３番４番５番６番７番８番９番");
    EXPECT_EQ(lines[quinella + 2].words.value(0).text, "2");   // 1-2 first, as by number
    EXPECT_FALSE(f.chkURNinki->isChecked());
    EXPECT_TRUE(UmarenShown[0]);
}

TEST_F(OddsPrintTest, TheExactaSheetPrintsOneOrTwoBands)
{
    struct Case {
        int n;
        QString headings;
        int lines;           // lines of the upper band that carry text
        bool lowerBand;
    };
    const Case cases[] = {
        {8, "１番２番３番４番５番６番７番８番", 8, false},
        {9, "１番２番３番４番５番６番７番８番９番", 9, false},
        {10, "１番２番３番４番５番６番７番８番９番", 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        freshDatabase();
        open(c.n);
        dialog->chkUmatan->setChecked(true);
        const PdfText text = print("exacta" + QString::number(c.n));
        ASSERT_EQ(text.pages.size(), 1);
        const QList<Line> lines = linesOf(text, 1);
        dump(lines);
        const int heading = indexOf(lines, "［馬 単］");
        ASSERT_GT(heading, 0);
        EXPECT_EQ(lines[heading + 1].compact(), c.headings);
        // horse 1 first and second: two blanks, so line 1 begins with pair 2's "1"
        EXPECT_EQ(lines[heading + 2].words.first().text, "1");
        EXPECT_NEAR(lines[heading + 2].words.first().xMin, pointsOf(500 + 1080 + 90), 0.6);
        const int lower = indexOf(lines, "10番");
        EXPECT_EQ(lower > 0, c.lowerBand);
        const int upperEnd = lower > 0 ? lower : lines.size();
        EXPECT_EQ(upperEnd - heading - 2, c.lines);
        if (lower > 0) {
            EXPECT_EQ(lines[lower].compact(), "10番");
            // eighteen 10-point lines and two empty ones below the upper headings
            EXPECT_NEAR(lines[lower].y - lines[heading + 1].y, 10 + 18 * 10 + 2 * 10, 1);
            EXPECT_EQ(lines.size() - lower - 1, 9);   // 1-10 to 9-10 as second horses
        }
    }
}

TEST_F(OddsPrintTest, TheExactaSheetClearsThePopularityOrderAndShowsScratches)
{
    writeRace(10);
    oddsweek::setOdds(DataCn, "ODDS_UMATAN", "0102", {{"Odds", "------"}});
    frmOdds3& f = open(10, false);
    f.tabOdds->setCurrentIndex(2);
    f.chkUTNinki->setChecked(true);
    ASSERT_FALSE(UmatanShown[0]);
    dialog->chkUmatan->setChecked(true);
    const QList<Line> lines = linesOf(print(), 1);
    const int heading = indexOf(lines, "［馬 単］");
    ASSERT_GT(heading, 0);
    EXPECT_TRUE(lines[heading + 3].text().startsWith("2 ﾄﾘｹｼ"));   // 1 then 2
    EXPECT_FALSE(f.chkUTNinki->isChecked());
    EXPECT_TRUE(UmatanShown[0]);
}

TEST_F(OddsPrintTest, KindsWithoutOddsMakeNoDocument)
{
    struct Case {
        const char* name;
        const char* table;
        std::function<void(frmOddsPrint&)> tick;
        int pages;   // 0: no document
    };
    const Case cases[] = {
        {"exacta", "ODDS_UMATAN", [](frmOddsPrint& d) { d.chkUmatan->setChecked(true); }, 0},
        {"trio", "ODDS_SANREN",
         [](frmOddsPrint& d) {
             d.chkSanren->setChecked(true);
             d.optJiku[0]->setChecked(true);
         },
         0},
        {"every runner, none with win odds", "",
         [](frmOddsPrint& d) {
             for (int i = 1; i <= 18; ++i)
                 UmaOddsStr[i] = "0";
             d.chkSanren->setChecked(true);
             d.optJiku[0]->setChecked(true);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDatabase();
        writeRace(8);
        if (*c.table)
            DataCn.Execute(QString("DELETE FROM ") + c.table);
        open(8, false);
        c.tick(*dialog);
        MsgBoxScript boxes;
        const QString path = folder.path() + "/none.pdf";
        QFile::remove(path);
        const PdfText text = print("none");
        (void)path;
        EXPECT_TRUE(boxes.prompts().isEmpty());
        EXPECT_EQ(QFileInfo::exists(path), c.pages > 0);
        EXPECT_EQ(text.pages.size(), c.pages);
        EXPECT_TRUE(text.words.isEmpty());
    }
}

// The trio block of an axis horse: the line of its title and the lines below it.
struct TrioBlock {
    int title = -1;   // index of the block title's line
    double headingY = 0;
};

TrioBlock trioBlock(const QList<Line>& lines, int axis)
{
    TrioBlock b;
    b.title = indexOf(lines, QString::number(axis) + "番" + UmaBamei[axis]);
    if (b.title >= 0 && b.title + 1 < lines.size())
        b.headingY = lines[b.title + 1].y;
    return b;
}

// The words of block line r (1 to 19): 10 points a line below the column headings.
QList<PdfWord> trioLine(const QList<Line>& lines, const TrioBlock& b, int r)
{
    for (const Line& l : lines)
        if (std::abs(l.y - (b.headingY + 10 * r)) < 1.5)
            return l.words;
    return {};
}

// The word beginning at a printer x, or an empty text.
QString wordAt(const QList<PdfWord>& words, double twips)
{
    for (const PdfWord& w : words)
        if (std::abs(w.xMin - pointsOf(twips)) < 0.6)
            return w.text;
    return {};
}

TEST_F(OddsPrintTest, TrioBlocksFoldTheLargerPartnersIntoEightPairs)
{
    // pair k starts at 500 + 1080 (k - 1); its odds column 180 further
    const auto pair = [](int k) { return 500 + 1080 * (k - 1); };
    {
        SCOPED_TRACE("10 runners, axis 1");
        open(10);
        tickTrio({1});
        const QList<Line> lines = linesOf(print("trio10"), 1);
        dump(lines);
        const TrioBlock b = trioBlock(lines, 1);
        ASSERT_GE(b.title, 0);
        EXPECT_EQ(lines[b.title + 1].compact(), "２番３番４番５番６番７番８番９番");
        for (int r = 1; r <= 9; ++r)
            EXPECT_EQ(trioLine(lines, b, r).size(), 2 * (9 - r)) << r;   // pair k has 9 - k lines
    }
    {
        SCOPED_TRACE("18 runners, axis 18");
        freshDatabase();
        open(18);
        tickTrio({18});
        const QList<Line> lines = linesOf(print("trio18"), 1);
        const TrioBlock b = trioBlock(lines, 18);
        ASSERT_GE(b.title, 0);
        EXPECT_EQ(lines[b.title + 1].compact(), "１番２番３番４番５番６番７番８番");
        EXPECT_EQ(wordAt(trioLine(lines, b, 9), pair(8)), "17");   // P 8: Q 9 to 17
        EXPECT_EQ(wordAt(trioLine(lines, b, 10), pair(8)), "");
        EXPECT_EQ(wordAt(trioLine(lines, b, 11), pair(8) + 180), "９番");
        EXPECT_EQ(wordAt(trioLine(lines, b, 12), pair(8)), "10");
        EXPECT_EQ(wordAt(trioLine(lines, b, 19), pair(8)), "17");
        EXPECT_EQ(wordAt(trioLine(lines, b, 16), pair(1)), "17");   // P 1: Q 2 to 17
        EXPECT_EQ(wordAt(trioLine(lines, b, 17), pair(1)), "");
        EXPECT_EQ(wordAt(trioLine(lines, b, 18), pair(1) + 180), "１６番");
        EXPECT_EQ(wordAt(trioLine(lines, b, 19), pair(1)), "17");
    }
    {
        SCOPED_TRACE("17 runners, axis 17");
        freshDatabase();
        open(17);
        tickTrio({17});
        const QList<Line> lines = linesOf(print(), 1);
        const TrioBlock b = trioBlock(lines, 17);
        ASSERT_GE(b.title, 0);
        EXPECT_EQ(wordAt(trioLine(lines, b, 18), pair(1) + 180), "");
        EXPECT_EQ(wordAt(trioLine(lines, b, 18), pair(1)), "");
    }
}

TEST_F(OddsPrintTest, TrioSheetsPutThreeAxisHorsesOnAPageUnderTheTitleBlock)
{
    writeRace(12);
    UmaTanOdds[4] = "----";
    oddsweek::setOdds(DataCn, "ODDS_SANREN", "010305", {{"Odds", "******"}});
    DataCn.Execute("DELETE FROM ODDS_SANREN WHERE Kumi LIKE '%07%'");
    frmOdds3& f = open(12, false);
    UmaOddsStr[4] = "0";
    {
        SCOPED_TRACE("four axis horses, one without trio odds");
        tickTrio({1, 3, 7, 9, 11});
        const PdfText text = print("trio_pages");
        ASSERT_EQ(text.pages.size(), 2);
        EXPECT_LT(text.pages[0].width(), text.pages[0].height());
        const QList<Line> first = linesOf(text, 1);
        const QList<Line> second = linesOf(text, 2);
        for (const QList<Line>* page : {&first, &second}) {
            ASSERT_FALSE(page->isEmpty());
            EXPECT_TRUE(page->first().compact().contains("14時5分発表"));
            EXPECT_TRUE(lineWith(*page, "１１Ｒ ニューイヤーステークス"));
            EXPECT_TRUE(lineWith(*page, "［３連複］"));
        }
        EXPECT_GE(trioBlock(first, 1).title, 0);
        EXPECT_GE(trioBlock(first, 3).title, 0);
        EXPECT_GE(trioBlock(first, 9).title, 0);
        EXPECT_GE(trioBlock(second, 11).title, 0);
        EXPECT_LT(trioBlock(first, 7).title + trioBlock(second, 7).title, -1);   // no block of its own
        EXPECT_TRUE(lineWith(first, "5ﾄﾘｹｼ"));   // 1-3-5 under axis 1 and 3
        // the window shows the last horse printed
        EXPECT_EQ(f.flexOddsSanren->TextMatrix(1, 1), "2");
        EXPECT_EQ(trimBlanks(f.flexOddsSanren->TextMatrix(0, 1)), "１");
    }
    {
        SCOPED_TRACE("every runner with win odds");
        for (int i = 1; i <= 18; ++i)
            dialog->chkJiku[i]->setChecked(false);
        dialog->optJiku[0]->setChecked(true);
        const PdfText text = print();
        ASSERT_EQ(text.pages.size(), 4);   // 10 blocks: no 4 (scratched), no 7 (no odds)
        int blocks = 0;
        for (int page = 1; page <= 4; ++page)
            for (int axis = 1; axis <= 12; ++axis)
                blocks += trioBlock(linesOf(text, page), axis).title >= 0;
        EXPECT_EQ(blocks, 10);
        EXPECT_LT(trioBlock(linesOf(text, 2), 4).title, 0);
    }
}

// The widest odds each record can hold, in the first pair of a line: the odds stand apart
// from the number before them and end before the next pair. In the fixed-pitch blocks a
// pair starts where its number does, its odds end where a full cell ends, and the pixels
// from there to the next pair are white.
TEST_F(OddsPrintTest, TheWidestOddsStandBetweenTheirNumberAndTheNextPair)
{
    struct Case {
        const char* name;
        const char* table;
        const char* kumi;
        QMap<QString, QString> odds;
        std::function<void(frmOddsPrint&)> tick;
        const char* printed;
        double cellEnd, nextPair;   // twips from the pair's start; 0: a proportional font
    };
    const auto win = [](frmOddsPrint& d) { d.chkTan->setChecked(true); };
    const Case cases[] = {
        {"bracket quinella", "ODDS_WAKU", "18", {{"Odds", "99999"}}, win, "9999.9", 630, 900},
        {"quinella", "ODDS_UMAREN", "0115", {{"Odds", "999999"}}, win, "99999.9", 810, 1080},
        {"wide", "ODDS_WIDE", "0115", {{"OddsLow", "99999"}, {"OddsHigh", "99999"}}, win, "9999.9-9999.9", 0, 0},
        {"exacta", "ODDS_UMATAN", "0115", {{"Odds", "999999"}},
         [](frmOddsPrint& d) { d.chkUmatan->setChecked(true); }, "99999.9", 810, 1080},
        {"trio", "ODDS_SANREN", "010215", {{"Odds", "999999"}},
         [](frmOddsPrint& d) {
             d.chkSanren->setChecked(true);
             d.optJiku[1]->setChecked(true);
             d.chkJiku[1]->setChecked(true);
         },
         "99999.9", 810, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDatabase();
        writeRace(18);
        oddsweek::setOdds(DataCn, c.table, c.kumi, c.odds);
        open(18, false);
        c.tick(*dialog);
        const QString name = QString("widest-") + c.table;
        const PdfText text = print(name);
        ASSERT_EQ(text.pages.size(), 1);
        int found = 0;
        for (const Line& line : linesOf(text, 1)) {
            for (int i = 1; i < line.words.size(); ++i) {
                const PdfWord& odds = line.words[i];
                if (odds.text != c.printed)
                    continue;
                ++found;
                const PdfWord& number = line.words[i - 1];
                EXPECT_TRUE(number.text == "8" || number.text == "14" || number.text == "15") << number.text.toStdString();
                EXPECT_GE(odds.xMin - number.xMax, 1.5);
                if (i + 1 < line.words.size())
                    EXPECT_GE(line.words[i + 1].xMin - odds.xMax, 2) << line.words[i + 1].text.toStdString();
                if (c.cellEnd == 0)
                    continue;
                const double pairStart = number.xMin;
                EXPECT_LE(odds.xMax, pairStart + c.cellEnd / 20 + 0.3);
                const QImage page = pdfPage(folder.path() + "/" + name + ".pdf", 1, 288);
                for (double x = pairStart + c.cellEnd / 20 + 1; x < pairStart + c.nextPair / 20 - 1; x += 0.5)
                    for (double y = odds.yMin; y < odds.yMax; y += 0.5)
                        ASSERT_EQ(qGray(page.pixel(qRound(x * 4), qRound(y * 4))), 255) << x << " " << y;
            }
        }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(OddsPrintTest, ThreeKindsMakeThreeDocumentsEachInTheOrientationItsLayoutNeeds)
{
    open(18);
    dialog->chkTan->setChecked(true);
    dialog->chkUmatan->setChecked(true);
    tickTrio({1, 2, 3});
    // A landscape left by another print; the PDF printer names every document anew.
    systemPrinter().setOrientation(vbPRORLandscape);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QString printer = currentPrinterName();
    qputenv("HOME", QFile::encodeName(home.path()));
    ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    dialog->cmdStart->click();
    qputenv("HOME", oldHome);
    setCurrentPrinter(printer);

    const QDir documents(home.filePath("Documents"));
    const QStringList files = documents.entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3);
    const struct {
        const char* heading;
        bool portrait;
        const char* kept;
    } want[] = {{"［単勝・複勝］", true, "sheet18_winplace"}, {"［馬 単］", false, "sheet18_exacta"},
                {"［３連複］", true, "sheet18_trio"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(want[i].heading);
        const PdfText text = pdfText(documents.filePath(files[i]));
        ASSERT_EQ(text.pages.size(), 1);
        EXPECT_EQ(text.pages[0].width() < text.pages[0].height(), want[i].portrait);
        const QList<Line> lines = linesOf(text, 1);
        EXPECT_TRUE(lineWith(lines, want[i].heading));
        EXPECT_TRUE(lineWith(lines, "１１Ｒ ニューイヤーステークス"));
        keep(documents.filePath(files[i]), want[i].kept);
    }
    // The exacta fits the landscape page whole; the trio page holds its three blocks.
    const QList<Line> exacta = linesOf(pdfText(documents.filePath(files[1])), 1);
    EXPECT_TRUE(lineWith(exacta, "10番11番12番13番14番15番16番17番18番"));
    EXPECT_EQ(exacta.last().words.first().text, "18");   // second horse 18 of the lower band
    const QList<Line> trio = linesOf(pdfText(documents.filePath(files[2])), 1);
    EXPECT_GE(trioBlock(trio, 3).title, 0);
    EXPECT_FALSE(trioLine(trio, trioBlock(trio, 3), 19).isEmpty());
    EXPECT_EQ(systemPrinter().Orientation(), vbPRORLandscape);   // left as it was found
}

TEST_F(OddsPrintTest, APrinterFailureIsToldOnceAfterTheProgressBoxHasGone)
{
    open(10);
    dialog->chkTan->setChecked(true);
    dialog->chkUmatan->setChecked(true);
    MsgBoxScript boxes;
    bool boxGone = false;
    bool pointerBack = false;
    sendDocumentsToPdf(folder.path() + "/missing/sheet.pdf");
    dialog->cmdStart->click();
    boxGone = frmPrnMSG::Loaded() == nullptr;
    pointerBack = QApplication::overrideCursor() == nullptr;
    sendDocumentsToPdf({});
    EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
    EXPECT_TRUE(boxGone && pointerBack);
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/missing/sheet.pdf"));
    EXPECT_FALSE(systemPrinter().hasDocument());
}

TEST_F(OddsPrintTest, TheOddsWindowShowsTheKeptDialogAgainForTheRaceNowShown)
{
    frmOdds3& f = open(12);
    dialog.reset();
    ASSERT_TRUE(f.cmdPrint->isEnabled());
    const QString path = folder.path() + "/again.pdf";
    sendDocumentsToPdf(path);
    // Each opening is answered while the dialog runs modally.
    const auto whileShown = [](std::function<void(frmOddsPrint&)> act) {
        QTimer::singleShot(0, [act] {
            ASSERT_TRUE(oddsPrintForm());
            act(*oddsPrintForm());
        });
    };
    frmOddsPrint* first = nullptr;
    QWidget* owner = nullptr;
    whileShown([&first, &owner](frmOddsPrint& d) {
        first = &d;
        owner = d.parentWidget();
        d.chkUmatan->setChecked(true);
        d.cmdStart->click();
    });
    f.cmdPrint->click();
    EXPECT_EQ(owner, &mainWindow) << "a dialog of its own would stand in the task bar";
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(oddsPrintForm(), first);   // hidden, not released

    whileShown([first](frmOddsPrint& d) {
        EXPECT_EQ(&d, first);
        EXPECT_TRUE(d.chkUmatan->isChecked());
        d.cmdCancel->click();
    });
    f.cmdPrint->click();
    EXPECT_EQ(oddsPrintForm(), nullptr);   // closed: the next opening makes a new one

    // Printed for the 12 runners of race 11, then shown again once the 8 runners of race
    // 10 are shown: the kinds and the axis choice as they were, the axis boxes race 10's.
    whileShown([](frmOddsPrint& d) {
        d.chkTan->setChecked(true);
        tickTrioOf(d);
        d.chkJiku[11]->setChecked(true);
        d.cmdStart->click();
    });
    f.cmdPrint->click();
    cardweek::writeRace(DataCn, 8, "10");
    cardweek::chooseRace("10");
    Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
    UmaTanOdds[3] = "****";   // race 10's runner 3 is scratched
    unloadOddsForm();
    const OddsHeader other{kHeader.ymd, kHeader.kaisai, "１０Ｒ", "ハツハルトクベツ"};
    showOddsForm(other, &mainWindow);
    whileShown([](frmOddsPrint& d) {
        EXPECT_EQ(d.txtKaisaiRno->text(), kHeader.kaisai + " １０Ｒ ハツハルトクベツ");
        EXPECT_TRUE(d.chkTan->isChecked() && d.chkSanren->isChecked() && d.optJiku[1]->isChecked());
        EXPECT_FALSE(d.chkUmatan->isChecked() || d.optJiku[0]->isChecked());
        EXPECT_TRUE(d.frameSanren->isEnabled());
        QList<int> enabled, ticked;
        for (int i = 1; i <= 18; ++i) {
            if (d.chkJiku[i]->isEnabled())
                enabled << i;
            if (d.chkJiku[i]->isChecked())
                ticked << i;
        }
        EXPECT_EQ(enabled, (QList<int>{1, 2, 4, 5, 6, 7, 8}));
        EXPECT_TRUE(ticked.isEmpty()) << "the ticks named race 11's horses";
        saveScreenshot(d, "odds_print_dialog_another_race");
        d.cmdCancel->click();
    });
    oddsForm()->cmdPrint->click();
    sendDocumentsToPdf({});
}
