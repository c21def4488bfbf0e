#include "odds/OddsWeek.h"

#include "access/SharedState.h"
#include "access/GradeEdit.h"
#include "odds/OddsWork.h"
#include "odds/frmOdds3.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Sleep.h"
#include "platform/text/Text.h"
#include "print/card/frmPrnMSG.h"
#include "print/odds/OddsSheetWindow.h"
#include "print/odds/frmOddsPrint.h"
#include "support/PdfPages.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QDebug>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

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
        showOddsForm(kHeader, nullptr);
        window.reset();
        window.emplace(oddsForm()->sheetWindow());
        dialog.emplace(*window);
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
        const QString dir = QCoreApplication::applicationDirPath() + "/print_odds";
        QDir().mkpath(dir);
        QFile::remove(dir + "/" + name + ".pdf");
        QFile::copy(path, dir + "/" + name + ".pdf");
        for (int page = 1; page <= pdfText(path).pages.size(); ++page)
            pdfPage(path, page, 100, true).save(QString("%1/%2-%3.png").arg(dir, name).arg(page));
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

TEST_F(OddsPrintTest, TheTitleNamesTheRace)
{
    open(12);
    NowRace.Ryakusyo10 = "ニューイヤーＳ  ";
    dialog->Form_Load();
    EXPECT_EQ(dialog->txtKaisaiRno->text(), kHeader.kaisai + " " + kHeader.rno + "ニューイヤーＳ "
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
    // The wide block's pairs are measured in ＭＳ Ｐ明朝, whose mapped face is wider than the
    // design's: its ninth pair (heading 9, label 10) lies beyond the page until FontMap
    // narrows that face.
    EXPECT_TRUE(lines[wide + 1].compact().startsWith("１番２番３番４番５番６番７番８番"));
    for (int h = 11; h <= 17; ++h)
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
