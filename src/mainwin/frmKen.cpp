#include "mainwin/frmKen.h"

#include "access/SharedState.h"
#include "mainwin/TokuRaceTexts.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/Printer.h"
#include "platform/text/Text.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/Twips.h"
#include "print/card/frmPrnMSG.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

using namespace tokurace;

namespace {

constexpr int kColumns = 12;

// The horse of each registration stands first; the window is wider than the race columns
// by its column.
constexpr int kBameiWidth = 1800;
constexpr GridColumn kLayout[kColumns] = {
    {"", 300},          {" 馬名", kBameiWidth}, {"  年月日", 900, true}, {" 開催場", 800, true},
    {" レース名", 2400}, {" 頭数", 600},         {" 距離", 1000},        {" 競走条件", 4000},
    {"", 0},            {"", 0},                {"", 0},                {"", 0},
};

// The print: a landscape page in twips, a line of the list in ＭＳ Ｐゴシック 10.
constexpr double kPrintLeft = 500;
constexpr double kPrintTop = 300;
constexpr double kCellPad = 30;

// Every registration of each horse registered for two or more special races, in
// KettoNum order, with its race's columns from TOKU_RACE. A horse without a registration
// number ("0000000000") is no one horse and is left out.
const char* const kRebuild =
    "INSERT INTO TOKU_KEN (MakeDate, Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, Num, KettoNum, Bamei,"
    " UmaKigoCD, SexCD, TozaiCD, ChokyosiCode, ChokyosiRyakusyo, Futan, Koryu, DataKubun, YoubiCD, Ryakusyo10,"
    " GradeCD, TorokuTosu, SyubetuCD, JyokenCD5, KigoCD, JyuryoCD, TrackCD, Kyori)"
    " SELECT t.MakeDate, t.Year, t.MonthDay, t.JyoCD, t.Kaiji, t.Nichiji, t.RaceNum, t.Num, t.KettoNum, t.Bamei,"
    " t.UmaKigoCD, t.SexCD, t.TozaiCD, t.ChokyosiCode, t.ChokyosiRyakusyo, t.Futan, t.Koryu, r.DataKubun,"
    " r.YoubiCD, r.Ryakusyo10, r.GradeCD, r.TorokuTosu, r.SyubetuCD, r.JyokenCD5, r.KigoCD, r.JyuryoCD,"
    " r.TrackCD, r.Kyori"
    " FROM TOKU t LEFT JOIN TOKU_RACE r ON r.Year = t.Year AND r.MonthDay = t.MonthDay AND r.JyoCD = t.JyoCD"
    " AND r.Kaiji = t.Kaiji AND r.Nichiji = t.Nichiji AND r.RaceNum = t.RaceNum"
    " WHERE t.KettoNum <> '0000000000' AND t.KettoNum IN"
    " (SELECT KettoNum FROM TOKU GROUP BY KettoNum HAVING COUNT(*) > 1)"
    " ORDER BY t.KettoNum";

} // namespace

frmKen::frmKen(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("兼登録馬の表示");
    resize(twipsToPixels(10815 + kBameiWidth), twipsToPixels(6375));
    const int left[] = {0, 270, 1005, 1725};
    for (int i = 1; i <= 3; ++i) {
        cmdKai[i] = new QPushButton(this);
        cmdKai[i]->setGeometry(twipsRect(left[i], 255, 675, 375));
        cmdKai[i]->setFont(programFont("ＭＳ ゴシック", 12));
        cmdKai[i]->hide();
        connect(cmdKai[i], &QPushButton::clicked, this, [this, i] {
            if (!reportingDbErrors([&] { cmdKai_Click(i); }))
                fillGrid(QString());   // no venue's rows pass for another's
        });
    }
    cmdPrint = new QPushButton("印刷", this);
    cmdPrint->setGeometry(twipsRect(3870, 210, 765, 420));
    cmdPrint->setEnabled(false);   // until a list is shown
    connect(cmdPrint, &QPushButton::clicked, this, &frmKen::cmdPrint_Click);
    cmdEnd = new QPushButton("閉じる", this);
    cmdEnd->setGeometry(twipsRect(6255, 210, 1200, 420));
    connect(cmdEnd, &QPushButton::clicked, this, &frmKen::cmdEnd_Click);

    flexKen = new QTableWidget(this);
    flexKen->setGeometry(twipsRect(270, 900, 10095 + kBameiWidth, 5340));
    setUpGrid(*flexKen);
    fillGrid(QString());
    Form_Load();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The first three different venues of the special races, in the table's order.
void frmKen::Form_Load()
{
    Recordset races;
    if (!reportingDbErrors([&] { races.Open(DataCn, "SELECT JyoCD FROM TOKU_RACE"); }))
        return;   // no races, no buttons
    int assigned = 0;
    for (; !races.Eof() && assigned < 3; races.MoveNext()) {
        const QString jyoCD = races.Text("JyoCD");
        if (std::find(KenJyoCD.begin() + 1, KenJyoCD.begin() + 1 + assigned, jyoCD) != KenJyoCD.begin() + 1 + assigned)
            continue;
        ++assigned;
        KenJyoCD[assigned] = jyoCD;
        cmdKai[assigned]->setText(CodeConv.GetCodeName("2001", jyoCD, 3));
        cmdKai[assigned]->show();
    }
}

void frmKen::cmdKai_Click(int Index)
{
    const int button = Index == 1 || Index == 2 ? Index : 3;
    shownVenue_ = cmdKai[button]->text();
    rebuild();
    fillGrid(KenJyoCD[button]);
}

void frmKen::rebuild()
{
    DataCn.BeginTrans();
    try {
        DataCn.Execute("DELETE FROM TOKU_KEN");
        DataCn.Execute(kRebuild);
        DataCn.CommitTrans();
    } catch (const DbError&) {
        DataCn.RollbackTrans();
        throw;
    }
}

void frmKen::fillGrid(const QString& jyoCD)
{
    flexKen->setUpdatesEnabled(false);
    flexKen->clear();
    flexKen->setColumnCount(kColumns);
    Recordset rows;
    if (!jyoCD.isEmpty())
        rows.Open(DataCn, "SELECT * FROM TOKU_KEN WHERE JyoCD = ? ORDER BY rowid", {jyoCD});
    flexKen->setRowCount(rows.RecordCount());
    for (int r = 0; !rows.Eof(); rows.MoveNext(), ++r) {
        setGridRow(*flexKen, r,
                   {rows.Text("DataKubun") == "2" ? "確" : "", trimBlanks(rows.Text("Bamei")), dateText(rows),
                    venueText(rows),
                    trimBlanks(rows.Text("Ryakusyo10")) + " " + CodeConv.GetCodeName("2003", rows.Text("GradeCD"), 2),
                    countText(rows.Text("TorokuTosu")), distanceText(rows), conditionText(rows), rows.Text("Year"),
                    rows.Text("MonthDay"), rows.Text("JyoCD"), rows.Text("RaceNum")});
    }
    finishGrid(*flexKen, kLayout);
    flexKen->setUpdatesEnabled(true);
    cmdPrint->setEnabled(flexKen->rowCount() > 0);
}

// The list as shown: its title and venue, then the shown columns at their widths, the
// heads again on every page.
void frmKen::cmdPrint_Click()
{
    PointerWhile pointer(this, Qt::WaitCursor);
    Printer& p = systemPrinter();
    printReporting(p, [&] {
        PrnMsgWhile box;
        if (p.Orientation() != vbPRORLandscape)
            p.setOrientation(vbPRORLandscape);
        p.setFontName("ＭＳ 明朝");
        p.setFontSize(12);
        p.setFontBold(true);
        p.setCurrentX(kPrintLeft);
        p.setCurrentY(kPrintTop);
        p.Print("兼登録馬の一覧　" + shownVenue_);
        p.setFontBold(false);
        p.setFontName("ＭＳ Ｐゴシック");
        p.setFontSize(10);
        p.Print();
        printLine(p, -1);
        for (int r = 0; r < flexKen->rowCount(); ++r) {
            if (p.CurrentY() + p.TextHeight("あ") > p.ScaleHeight() - 20) {
                p.NewPage();
                p.setCurrentY(kPrintTop);
                printLine(p, -1);
            }
            printLine(p, r);
        }
        p.EndDoc();
        p.setFontSize(9);
    });
}

// One line of the list at the print position: the row's cells, or the heads (row -1)
// with a rule under them.
void frmKen::printLine(Printer& p, int row)
{
    const double y = p.CurrentY();
    double x = kPrintLeft;
    for (int c = 0; c < kColumns; ++c) {
        if (kLayout[c].width == 0)
            continue;
        const QString text = row < 0 ? flexKen->horizontalHeaderItem(c)->text() : flexKen->item(row, c)->text();
        const double room = kLayout[c].width - 2 * kCellPad;
        const bool centred = row < 0 || kLayout[c].centred;   // the heads as the grid shows them
        const double indent = centred ? std::max(0.0, (room - p.TextWidth(text)) / 2) : 0;
        p.setCurrentX(x + kCellPad + indent);
        p.setCurrentY(y);
        p.PrintFit(text, room, PrintEnd::StayOnLine);
        x += kLayout[c].width;
    }
    p.setCurrentY(y);
    p.Print();
    if (row < 0) {
        p.Line(kPrintLeft, p.CurrentY(), x, p.CurrentY());
        p.setCurrentY(p.CurrentY() + 40);
    }
}

void frmKen::cmdEnd_Click()
{
    reject();
}
