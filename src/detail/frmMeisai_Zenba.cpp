// The all-runner page of the detail window: every runner's best time on a surface and
// distance, and every runner's running styles.
#include "access/HorseReader.h"
#include "access/MainState.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "detail/basMeisai.h"
#include "detail/frmMeisai.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/frmSplash.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

namespace {

// Column widths indexed by grid column in cmdKensaku_Click, so the grid bound to TIMEALL must have
// no more columns than these thirteen entries; the last width is 0.
constexpr int kTimeWidths[] = {280, 450, 1650, 550, 400, 450, 450, 450, 500, 1000, 500, 300, 0};
// Grid columns that cmdKensaku_Click tints: the rank column gets the button-face color, the time
// cell of the top row and any venue cell equal to KaisaiJyoName get pink.
enum TimeCol { tRank = 0, tTime = 3, tVenue = 10 };

float seconds(const QString& t)
{
    // The time text holds minutes in one digit, seconds in two and tenths in one: "1345" gives
    // 1*60 + 34 + 0.5 = 94.5 seconds.
    return static_cast<float>(Val(t.left(1)) * 60 + Val(t.mid(1, 2)) + Val(t.mid(3, 1)) / 10.0);
}

// The row of TIMEALL of a runner's kept run and its race (KakoRace).
QVariantList timeRow(int slot, const Recordset& run)
{
    // A turf track code of "0" means the race was not on turf, so the dirt track code is shown
    // instead.
    const QString babaCD = KakoRace.SibaBabaCD == "0" ? KakoRace.DirtBabaCD : KakoRace.SibaBabaCD;
    const QString l3 = run.Text("HaronTimeL3");
    const QString time = run.Text("Time");
    // The last value is the raw four-digit time, kept so rows sort by it; "1345" is shown as
    // "1:34.5", and a last-three-furlong time of "999" is left blank.
    return {CardKubun == "1" ? QString("  ") : QString::number(slot),
            shortName(run.Text("Bamei")),
            time.left(1) + ":" + time.mid(1, 2) + "." + time.mid(3, 1),
            CodeConv.GetCodeName("2010", babaCD, 4),
            plainNumber(run.Text("KakuteiJyuni")),
            threeDigitTenths(run.Text("Futan")),
            l3 == "999" ? QString() : threeDigitTenths(l3),
            slashDate(run.Text("Year"), run.Text("MonthDay")),
            CodeConv.GetCodeName("2001", run.Text("JyoCD"), 3),
            rightNumber(run.Text("RaceNum"), 2),
            time};
}

// The best run of each runner of the chosen kind into TIMEALL.
void searchBestTimes(const QString& kyori, int surface)
{
    // Cleared first so that rows of an earlier search with another distance or surface do not
    // stay.
    DataCn.Execute("DELETE FROM TIMEALL");
    // At most 18 runners; the loop sets the global UmaIdx, which the runner arrays are indexed by.
    const int n = std::min(static_cast<int>(Val(NowRace.TorokuTosu)), 18);
    for (UmaIdx = 1; UmaIdx <= n; ++UmaIdx) {
        // Runs come newest first, and a run replaces the kept one only when strictly faster, so of
        // equal times the newest run is kept.
        Recordset runs(DataCn, pastRunsSql(" ORDER BY Year DESC, MonthDay DESC"), {UmaKettoNum[UmaIdx]});
        // "9999" sorts above every four-digit time in string order, and "0000" (no time) is
        // skipped, so only a real time can replace it.
        QString best = "9999";
        QVariantList kept;
        for (; !runs.Eof(); runs.MoveNext()) {
            // Fills the global KakoRace that both the condition and timeRow read, so timeRow must
            // follow this read directly.
            KakoRace_Read(runs.Text("Year"), runs.Text("MonthDay"), runs.Text("JyoCD"), runs.Text("RaceNum"));
            const QString time = runs.Text("Time");
            if (KakoRaceFound && KakoRace.Kyori == kyori
                && Val(CodeConv.GetCodeName("2009", KakoRace.TrackCD, 5)) == surface && time != "0000" && time < best) {
                best = time;
                kept = timeRow(UmaIdx, runs);
            }
        }
        // A runner with no run of this distance and surface gets no row.
        if (best != "9999")
            DataCn.Execute("INSERT INTO TIMEALL (馬番, 馬名, タイム, 馬場, 着順, 負担, 上3F, 年月日, 場, R, Time)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           kept);
        QApplication::processEvents();
    }
}

// Same order as rankBestTimes uses, so the stored ranks run 1, 2, 3 down the displayed rows.
const QString kRanked = "SELECT * FROM TIMEALL ORDER BY Time, 年月日 DESC, 馬名";

// Rank and margin of every row in the sorted order; false when there is none.
bool rankBestTimes()
{
    const Recordset rs(DataCn, "SELECT rowid AS id, Time FROM TIMEALL ORDER BY Time, 年月日 DESC, 馬名");
    if (rs.RecordCount() == 0)
        return false;
    Recordset rows = rs;
    // The first row is the fastest; a row of 95.2 seconds against 94.5 gets the margin " 0.7".
    const float first = seconds(rows.Text("Time"));
    int j = 1;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext(), ++j) {
        // j counts every row, so equal times still get consecutive ranks.
        const QString margin = j == 1 ? QString(" ")
                                      : QString::number(seconds(rows.Text("Time")) - first, 'f', 1).rightJustified(4);
        DataCn.Execute("UPDATE TIMEALL SET 順位 = ?, 差 = ? WHERE rowid = ?", {QString::number(j), margin, rows.Text("id")});
    }
    return true;
}

} // namespace

void frmMeisai::cmdKensaku_Click()
{
    PointerWhile pointer(this, Qt::WaitCursor);
    WaitBoxWhile waitBox;
    bool found = false;
    DataCn.BeginTrans();
    try {
        // The surface combo's index is compared with the numeric code name of each past race's
        // track code.
        searchBestTimes(cmbKyori->currentText(), cmbTrack->currentIndex());
        found = rankBestTimes();
        DataCn.CommitTrans();
    } catch (const DbError&) {
        DataCn.RollbackTrans();
        throw;   // a failure is not an empty ranking: the handler's guard reports it
    }
    // With no ranked row the grid is hidden and only the message label shows.
    if (!found) {
        flexTime->hide();
        lblTimeMsg->show();
        return;
    }
    FlexGrid& g = *flexTime;
    g.setRedraw(false);
    g.setDataSource(Recordset(DataCn, kRanked));
    for (int c = 0; c < g.Cols(); ++c)
        g.setColWidth(c, kTimeWidths[c]);
    for (int c : {0, 1, 4, 6, 7, 8, 11})
        g.setColAlignment(c, flexAlignRightCenter);
    if (g.Rows() > 1)
        g.setCellBackColor(1, tTime, kTintPink);
    for (int r = 1; r < g.Rows(); ++r) {
        g.setCellBackColor(r, tRank, kButtonFaceColor);
        if (g.TextMatrix(r, tVenue) == KaisaiJyoName)
            g.setCellBackColor(r, tVenue, kTintPink);
    }
    g.setRow(0);
    g.setCol(0);
    g.setRedraw(true);
    g.show();
    lblTimeMsg->hide();
}

void frmMeisai::Kyakusitu_Edit()
{
    PointerWhile pointer(this, Qt::WaitCursor);
    WaitBoxWhile waitBox;
    FlexGrid& g = *flexALLKyaku;
    try {
        RsUma.Open(DataCn);
        // Capped by the grid's data rows as well, so setTextMatrix never writes past the last row.
        const int n = std::min(static_cast<int>(Val(NowRace.TorokuTosu)), g.Rows() - 1);
        for (int r = 1; r <= n; ++r) {
            Uma_Read(UmaKettoNum[r]);
            if (!UmaFound)
                break;   // the table ends at the first runner without a horse master
            g.setRedraw(false);
            if (CardKubun != "1")
                g.setTextMatrix(r, 0, QString::number(r));
            g.setTextMatrix(r, 1, shortName(UmaBameiSel[r]));
            // The four style counts sit at Kyakusitu[1] to [4] and fill columns 2 to 5; the styles
            // that largestStyles marks are tinted pink.
            const std::array<bool, 4> marked = largestStyles(UmaInfo.Kyakusitu);
            for (int k = 0; k < 4; ++k)
                g.setTextMatrix(r, k + 2, plainNumber(UmaInfo.Kyakusitu[k + 1]));
            for (int k = 0; k < 4; ++k)
                if (marked[k])
                    g.setCellBackColor(r, k + 2, kTintPink);
        }
    } catch (const DbError&) {
        // the rows read so far stay
    }
    // Set after the try block, so headings and widths are in place even when reading stopped
    // early.
    const char* const heads[] = {"馬番", "　　馬　　名", "逃げ", "先行", "差し", "追込"};
    const int widths[] = {450, 1650, 450, 450, 450, 450};
    for (int c = 0; c < 6; ++c) {
        g.setTextMatrix(0, c, QString::fromUtf8(heads[c]));
        g.setColWidth(c, widths[c]);
    }
    g.setColAlignment(0, flexAlignCenterCenter);
    g.setRow(0);
    g.setCol(0);
    g.setRedraw(true);
    RsUma.Close();
    KyakuEdited = true;
}
