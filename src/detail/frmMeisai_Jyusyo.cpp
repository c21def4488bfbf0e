// The graded-wins page of the detail window: the list of the field's graded wins and its
// print.
#include "access/GradeEdit.h"
#include "access/HorseReader.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "card/MainView.h"
#include "detail/basMeisai.h"
#include "detail/frmMeisai.h"
#include "platform/db/Recordset.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/PrinterError.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/frmSplash.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

// One column of the graded-wins grid: its heading text and its width in the grid's width units.
struct JyusyoColumn {
    const char* caption;
    int width;
};

// The six columns in the order listGradedWins fills them and printRow prints them (name, date,
// venue, race name, grade, jockey), so reordering here misplaces both the screen and the print.
constexpr JyusyoColumn kJyusyoColumns[] = {
    {"　馬　名", 1800}, {"年月日", 1000}, {"場", 450}, {"レース名", 2000}, {"グレード", 800}, {"騎　手", 1000},
};

// Jyusyo_Edit calls this after g.Clear() and after the rows are set, so the heading row is written
// again once the grid has been filled.
void setUpJyusyo(FlexGrid& g)
{
    for (int c = 0; c < 6; ++c) {
        g.setTextMatrix(0, c, QString::fromUtf8(kJyusyoColumns[c].caption));
        g.setColWidth(c, kJyusyoColumns[c].width);
    }
    // Only the date column is left-aligned; the others keep the grid's default alignment.
    g.setColAlignment(1, flexAlignLeftCenter);
    g.setRow(0);
    g.setCol(0);
}

// The rows of the field: UMA_RACE of the race on a card, TOKU of the special race.
std::vector<QString> fieldHorses()
{
    // A special-race card ("T") reads TOKU ordered by Num; any other card reads UMA_RACE of the
    // current race ordered by Bamei.
    const Recordset rs = CardKubun == "T"
                             ? Recordset(DataCn,
                                         "SELECT KettoNum FROM TOKU WHERE Year = ? AND MonthDay = ? AND JyoCD = ?"
                                         " AND RaceNum = ? ORDER BY Num",
                                         {TokuYear, TokuMonthDay, TokuJyoCD, TokuRaceNum})
                             : Recordset(DataCn,
                                         "SELECT KettoNum FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ?"
                                         " AND RaceNum = ? ORDER BY Bamei",
                                         {KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum});
    // Index 0 holds an empty entry, so horse k sits at index k to match UmaIdx counting from 1. A
    // size of 1 therefore means no runners, which Jyusyo_Edit tests.
    std::vector<QString> horses{QString()};
    // A non-const copy, because moving the cursor is not possible on the const rs.
    Recordset rows = rs;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        horses.push_back(rows.Text("KettoNum"));
    return horses;
}

// ---- print ----

constexpr const char* kMincho = "ＭＳ 明朝";
// The table frame's box in printer units: the top at 1780 sits just above the heads printed at Y
// 1800.
constexpr int kTableLeft = 1500;
constexpr int kTableRight = 8550;
constexpr int kTableTop = 1780;
// After each 60th row a page is closed and a new one begun, unless that row is the last.
constexpr int kRowsPerPage = 60;

// Bold defaults to false, so each call also clears any bold left over from the cell before.
void font(Printer& p, const char* name, double size, bool bold = false)
{
    p.setFontName(QString::fromUtf8(name));
    p.setFontSize(size);
    p.setFontBold(bold);
}

void pageHeader(Printer& p)
{
    // With no main view, a default ShownRace prints an empty header, but the column heads still
    // print.
    const ShownRace shown = mainView() ? mainView()->shownRace() : ShownRace{};
    p.setCurrentX(2500);
    p.setCurrentY(500);
    font(p, "ＭＳ Ｐゴシック", 10);
    p.Print(shown.txtYMD + "  " + shown.txtKaisai);
    p.setFontSize(7);
    // A Print with no text after a size change works as a vertical spacer whose height follows the
    // font size.
    p.Print();
    p.setCurrentX(2500);
    font(p, kMincho, 12, true);
    p.Print(shown.txtRno + "  " + shown.txtRnm);
    p.setFontSize(2);
    p.Print();
    p.setCurrentX(3250);
    font(p, kMincho, 8);
    p.Print(shown.txtRnm3 + " " + CodeConv.GetCodeName("2009", NowRace.TrackCD, 2) + NowRace.Kyori + "ｍ",
            PrintEnd::StayOnLine);
    p.setFontSize(7);
    p.Print();
    p.setCurrentX(1500);
    font(p, kMincho, 10);
    p.Print("重賞勝利一覧");
    p.setCurrentX(1550);
    p.setCurrentY(1600);
    font(p, kMincho, 8);
    p.Print("馬名末尾の＊は１０文字以上");
    p.setCurrentX(1550);
    p.setCurrentY(1800);
    font(p, kMincho, 9);
    for (const char* head : {"馬　名              ", " 年月日     ", " 場   ", "レース名            "})
        p.Print(QString::fromUtf8(head), PrintEnd::StayOnLine);
    // The grade head is placed at a fixed X just right of the column line at 7000 instead of
    // following the padded heads.
    p.setCurrentX(7050);
    p.Print("ｸﾞﾚｰﾄﾞ  ", PrintEnd::StayOnLine);
    p.Print("騎　手 ");
    p.setFontSize(4);
    p.Print();
    p.setFontSize(9);
}

// The frame down to the last row's rule, the column lines and the rule under the heads.
void closePage(Printer& p)
{
    // 20 units above the cursor, the same offset printRow uses for its rule, so the frame's bottom
    // meets the last row's rule.
    const double bottom = p.CurrentY() - 20;
    p.setDrawWidth(2);
    p.Line(kTableLeft, kTableTop, kTableRight, bottom, LineKind::Box);
    p.setDrawWidth(1);
    // Each column line sits just left of a cell's X in printRow (3420, 4500, 5000, 7100, 7700).
    for (int x : {3380, 4450, 4950, 7000, 7650})
        p.Line(x, kTableTop, x, bottom);
    p.setDrawWidth(2);
    // The thick rule under the heading row.
    p.Line(kTableLeft, 2030, kTableRight, 2030);
    p.setDrawWidth(1);
}

void printRow(Printer& p, const FlexGrid& g, int row)
{
    // Grade-one rows are found by the pink tint listGradedWins gives column 3. A row that was
    // later tinted green for DataKubun A or B is not pink, so its race name and grade print in
    // Mincho.
    const bool gradeOne = g.cellBackColor(row, 3) == kTintPink;
    const char* raceFont = gradeOne ? "ＭＳ ゴシック" : kMincho;
    struct Cell {
        int x;
        const char* font;
        bool bold;
    };
    const Cell cells[] = {{1540, kMincho, true}, {3420, kMincho, false}, {4500, kMincho, false},
                          {5000, raceFont, false}, {7100, raceFont, false}, {7700, kMincho, false}};
    for (int c = 0; c < 6; ++c) {
        p.setCurrentX(cells[c].x);
        font(p, cells[c].font, 9, cells[c].bold);
        p.Print(g.TextMatrix(row, c), PrintEnd::StayOnLine);
    }
    p.setFontSize(11);
    // The blank Print at size 11 ends the row and moves down one row's height; the rule is drawn
    // 20 units above the new Y.
    p.Print();
    const int y = static_cast<int>(p.CurrentY());
    p.Line(kTableLeft, y - 20, kTableRight, y - 20);
    p.setCurrentY(y);
}

// Lists the graded wins of the field (KettoNums from position 1) from row 1 on; returns the next free row (1 when
// nothing is listed) and counts the horses without past data.
int listGradedWins(FlexGrid& g, const std::vector<QString>& horses, int& noPastData)
{
    int j = 1;
    // Writing past the last row grows the grid, so a grid set to 2 rows can take any number of
    // wins.
    auto cell = [&g](int row, int col, const QString& text) {
        if (row >= g.Rows())
            g.setRows(row + 1);
        g.setTextMatrix(row, col, text);
    };
    // The count comes from the registered runners, not from horses.size(); indexes past the list
    // get an empty KettoNum.
    const int n = static_cast<int>(Val(CardKubun == "T" ? TokuTorokuTosu : NowRace.TorokuTosu));
    // UmaIdx is shared state and is left at n + 1 after the loop.
    for (UmaIdx = 1; UmaIdx <= n; ++UmaIdx) {
        const QString kettoNum = UmaIdx < static_cast<int>(horses.size()) ? horses[UmaIdx] : QString();
        Recordset runs(DataCn, pastRunsSql(" ORDER BY Year, MonthDay"), {kettoNum});
        if (runs.RecordCount() == 0) {
            ++noPastData;
            continue;
        }
        RsUma.Open(DataCn);
        Uma_Read(kettoNum);
        // A mark code at or above "21" as text and at most 59 as a number: for example, "35" is
        // skipped and "20" or "60" is not. This only matters on a special-race card.
        const bool skippedMark = UmaInfo.UmaKigoCD.compare("21", Qt::CaseInsensitive) >= 0 && Val(UmaInfo.UmaKigoCD) <= 59;
        if (CardKubun == "T" && (!UmaFound || skippedMark)) {
            ++noPastData;
            continue;
        }
        QString written;
        QString plainName;
        bool won = false;
        bool ranGraded = false;
        // Runs come oldest first. Non-graded runs keep the latest name, graded losses set
        // ranGraded, and each graded win takes a row.
        for (; !runs.Eof(); runs.MoveNext()) {
            KakoRace_Read(runs.Text("Year"), runs.Text("MonthDay"), runs.Text("JyoCD"), runs.Text("RaceNum"));
            const QString bamei = runs.Text("Bamei");
            if (!isGradedCode(KakoRace.GradeCD)) {
                plainName = bamei;
                continue;
            }
            if (Val(runs.Text("KakuteiJyuni")) != 1) {
                ranGraded = true;
                continue;
            }
            // The name is written only on the first win under that name, so later wins leave
            // column 0 blank until the name changes.
            if (bamei != written) {
                cell(j, 0, shortName(bamei));
                written = bamei;
                won = true;
            }
            cell(j, 1, slashDate(runs.Text("Year"), runs.Text("MonthDay")));
            cell(j, 2, CodeConv.GetCodeName("2001", runs.Text("JyoCD"), 3));
            cell(j, 3, KakoRace.Ryakusyo10);
            if (KakoRace.GradeCD == "A")
                g.setCellBackColor(j, 3, kTintPink);
            const QString kubun = runs.Text("DataKubun");
            // The green tint is set after the pink one and replaces it for DataKubun A or B.
            if (kubun == "A" || kubun == "B")
                g.setCellBackColor(j, 3, kTintGreen);
            cell(j, 4, Grade_Edit("3", KakoRace.DataKubun, KakoRace.Year, KakoRace.KigoCD, KakoRace.GradeCD,
                                  KakoRace.Ryakusyo6));
            cell(j, 5, runs.Text("KisyuRyakusyo"));
            ++j;
        }
        // A winner gets one blank separator row. A horse with no graded starts before a graded
        // race today gets a "重賞初出走" row under its latest name plus a blank row. A horse that ran
        // in graded races but never won gets nothing.
        if (won) {
            ++j;
        } else if (!ranGraded && isGradedCode(NowRace.GradeCD)) {
            cell(j, 0, plainName);
            cell(j, 3, "重賞初出走");
            j += 2;
        }
    }
    return j;
}

} // namespace

void frmMeisai::Jyusyo_Init()
{
    // A heading row plus one empty row, the same shape Jyusyo_Edit leaves when nothing is listed.
    flexJyusyo->setRows(2);
    setUpJyusyo(*flexJyusyo);
    flexJyusyo->setRedraw(true);
}

void frmMeisai::Jyusyo_Edit()
{
    PointerWhile pointer(this, Qt::WaitCursor);
    int j = 1;
    int noPastData = 0;
    {
        WaitBoxWhile waitBox;
        FlexGrid& g = *flexJyusyo;
        const std::vector<QString> horses = fieldHorses();
        if (horses.size() > 1) {
            g.setRedraw(false);
            g.Clear();
            j = listGradedWins(g, horses, noPastData);
            // Trace: one winner with one win writes row 1, and j goes 2 then 3, so there are 3
            // rows with row 2 blank. When nothing is listed, j is 1 and the grid keeps 2 rows but
            // is hidden behind the message.
            g.setRows(std::max(j, 2));
            setUpJyusyo(g);
            g.setRedraw(true);
            g.setVisible(j != 1);
            cmdPrintJyu->setVisible(j != 1);
            lblJyusyoMsg->setVisible(j == 1);
        }
        // Set even when the field is empty, so the page is built only once.
        JyusyoEdited = true;
    }
    // The wait box's scope has already closed, so this message appears without it. It shows only
    // for a special race, with runners lacking data, and when something was listed.
    if (CardKubun == "T" && noPastData > 0 && j != 1)
        MsgBox(QString::number(noPastData) + "頭の、過去成績データがありません！");
}

void frmMeisai::cmdPrintJyu_Click()
{
    // A document of its own: nothing another print keeps open lands on it.
    Printer prn;
    try {
        const double x = prn.CurrentX();
        const double y = prn.CurrentY();
        prn.Print();
        prn.setCurrentX(x);
        prn.setCurrentY(y);
        pageHeader(prn);
        const int last = flexJyusyo->Rows() - 1;
        for (int i = 1; i <= last; ++i) {
            printRow(prn, *flexJyusyo, i);
            // Trace: 130 rows make last 130, so pages break after rows 60 and 120, and the third
            // page holds rows 121–130.
            if (i % kRowsPerPage == 0 && i < last) {
                closePage(prn);
                prn.NewPage();
                pageHeader(prn);
            }
        }
        closePage(prn);
        prn.EndDoc();
        prn.setFontSize(9);
    } catch (const PrinterError& e) {
        // The document is discarded and the printer's failure text is shown.
        prn.KillDoc();
        MsgBox(printFailureText(e), vbOKOnly | vbExclamation);
    }
}
