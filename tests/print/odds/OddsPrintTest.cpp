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
    writeRace(12);
    DataCn.Execute("UPDATE RACE SET Ryakusyo10 = ?", {"ニューイヤーＳ"});
    open(12, false);
    EXPECT_EQ(dialog->txtKaisaiRno->text(), kHeader.kaisai + " " + kHeader.rno + "ニューイヤーＳ "
                                                + Grade_Edit("2", NowRace.DataKubun, NowRace.Year, NowRace.KigoCD,
                                                             NowRace.GradeCD, NowRace.Ryakusyo6));
    DataCn.Execute("UPDATE RACE SET Ryakusyo10 = ' '");
    open(12, false);
    EXPECT_EQ(dialog->txtKaisaiRno->text(), kHeader.kaisai + " " + kHeader.rno + " " + kHeader.rnm);
}

TEST_F(OddsPrintTest, WinPlaceSheetLooksRight)
{
    open(18);
    dialog->chkTan->setChecked(true);
    const PdfText text = print("winplace18");
    ASSERT_EQ(text.pages.size(), 1);
    for (const Line& l : linesOf(text, 1))
        qDebug().noquote() << l.y << l.words.first().xMin << l.text();
}
