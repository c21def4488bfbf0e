// The payout window's real-time update: the refusals, the per-race markers the fetch
// compares against, the wait for the fetch's completion marker and the closing message.
#include "results/frmHarai.h"

#include "access/SharedState.h"
#include "download/basDudirIZ.h"
#include "import/DownloadState.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/frmSplash.h"
#include "results/HaraiList.h"

#include <QLabel>

#include <optional>

namespace {

constexpr int kCompletionPolls = 20;
const char* const kNotStored = "取得した払戻情報を保存できませんでした。再度データ更新をして下さい。";

// The DataKubun of every race marker of the day, by venue and race; a marker outside
// venues 1 to 10 or races 1 to 12 has no place and is passed over.
void readRaceMarkers()
{
    for (auto& venue : HaraiDataKubun)
        venue.fill(QString());
    Recordset rs(DataCn, "SELECT JyoCD, RaceNum, DataKubun FROM HARAI WHERE DataKubun <> '8' AND Year = '0000'"
                         " AND MonthDay = ? ORDER BY JyoCD, RaceNum",
                 {KaisaiMonthDay});
    for (; !rs.Eof(); rs.MoveNext()) {
        const int jyo = static_cast<int>(Val(rs.Text("JyoCD")));
        const int race = static_cast<int>(Val(rs.Text("RaceNum")));
        if (jyo >= 1 && jyo <= 10 && race >= 1 && race <= 12)
            HaraiDataKubun[jyo][race] = rs.Text("DataKubun");
    }
}

bool completionMarkerStored()
{
    return Recordset(DataCn, "SELECT * FROM HARAI WHERE RecordSpec = 'HR' AND DataKubun = '8'").RecordCount() > 0;
}

} // namespace

void frmHarai::cmdKosin_Click()
{
    if (KaisaiDataKubun == QLatin1String("9")) {
        MsgBox("保存データは、払戻金の更新は出来ません");
        return;
    }
    if (KaisaiDataKubun == QLatin1String("1")) {
        MsgBox("枠順未確定で、払戻金の更新は出来ません");
        return;
    }
    Harai_Download();
}

void frmHarai::Harai_Download()
{
    std::optional<PointerWhile> pointer(std::in_place, this, Qt::WaitCursor);
    frmSplash::Instance().lblMsg->setText("取得中！");
    std::optional<WaitBoxWhile> wait(std::in_place);
    // The wait box and the pointer go before any message.
    auto done = [&] {
        wait.reset();
        pointer.reset();
    };
    try {
        const Recordset shown = venuePayouts(KaisaiJyoCD[HaraiSelKaisai]);
        if (shown.RecordCount() > 0 && shown.Text("DataKubun") == QLatin1String("2")) {
            done();
            MsgBox("確定払戻金が取得済みです。");
            return;
        }
        readRaceMarkers();
        const bool got = JVHarai_Get(KaisaiYear, KaisaiMonthDay, done);
        if (const QString fault = LastFetchFault(); !fault.isEmpty()) {
            // Not all stored: no completion marker to wait for; what was stored is shown.
            done();
            MsgBox(kNotStored + QString("\r") + fault, vbExclamation);
            if (HaraiUpdated)
                Harai_Disp(HaraiSelKaisai);
            return;
        }
        if (!got) {
            done();
            return;
        }
        for (int misses = 0; !completionMarkerStored();) {
            Sleep(1000);
            if (++misses == kCompletionPolls) {
                done();
                MsgBox("払戻金が表示できません！　再度データ更新をして下さい。");
                return;
            }
        }
    } catch (const DbError& e) {
        done();
        MsgBox(databaseErrorText(e));
        return;
    }
    done();
    if (HaraiUpdated) {
        Sleep(1000);
        MsgBox("払戻金が更新されました。");
        Harai_Disp(HaraiSelKaisai);
    } else if (SeisekiUpdated) {
        MsgBox("速報成績が更新されました。");
    } else {
        MsgBox("更新された払戻情報はありません。");
    }
}
