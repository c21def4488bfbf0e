#include "mainwin/frmKen.h"

#include "access/SharedState.h"
#include "mainwin/TokuRaceTexts.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

using namespace tokurace;

namespace {

constexpr int kColumns = 11;

constexpr GridColumn kLayout[kColumns] = {
    {"", 300},   {"  年月日", 900}, {" 開催場", 800}, {" レース名", 2400}, {" 頭数", 600}, {" 距離", 1000},
    {" 競走条件", 4000}, {"", 0},  {"", 0},          {"", 0},            {"", 0},
};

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
    resize(twipsToPixels(10815), twipsToPixels(6375));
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
    // The list has no print of its own.
    cmdPrint = new QPushButton("印刷", this);
    cmdPrint->setGeometry(twipsRect(3870, 210, 765, 420));
    cmdPrint->setEnabled(false);
    cmdEnd = new QPushButton("閉じる", this);
    cmdEnd->setGeometry(twipsRect(6255, 210, 1200, 420));
    connect(cmdEnd, &QPushButton::clicked, this, &frmKen::cmdEnd_Click);

    flexKen = new QTableWidget(this);
    flexKen->setGeometry(twipsRect(270, 900, 10095, 5340));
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
    const QString jyoCD = KenJyoCD[Index == 1 || Index == 2 ? Index : 3];
    rebuild();
    fillGrid(jyoCD);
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
                   {rows.Text("DataKubun") == "2" ? "確" : "", dateText(rows), venueText(rows),
                    trimBlanks(rows.Text("Ryakusyo10")) + " " + CodeConv.GetCodeName("2003", rows.Text("GradeCD"), 2),
                    countText(rows.Text("TorokuTosu")), distanceText(rows), conditionText(rows), rows.Text("Year"),
                    rows.Text("MonthDay"), rows.Text("JyoCD"), rows.Text("RaceNum")});
    }
    finishGrid(*flexKen, kLayout);
    flexKen->setUpdatesEnabled(true);
}

void frmKen::cmdEnd_Click()
{
    reject();
}
