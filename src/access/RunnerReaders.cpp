/*
 * Copies UMA_RACE and TOKU rows from DataCn into RaceUmaRec values. runnerRows picks the shown
 * race's row from the shared race keys, by KettoNum on an entries list or by Umaban otherwise.
 * raceUmaOf maps that row through the column table, plus the make date and the numbered
 * finishing-horse pairs. RaceUma_Read stores the result in NowUma, while TokuUma_Read overlays a
 * registration's columns onto a copy of NowUma. pastRunsOf returns an open recordset of a horse's
 * results for the caller to walk.
 */
#include "access/RunnerReaders.h"

#include "access/ColumnCopy.h"
#include "access/SharedState.h"

namespace {

// Name-to-member pairs for every single-valued UMA_RACE column; MakeDate and ChakuUma are filled
// separately in raceUmaOf.
constexpr Column<RaceUmaRec> kRunnerColumns[] = {
    {"RecordSpec", &RaceUmaRec::RecordSpec},
    {"DataKubun", &RaceUmaRec::DataKubun},
    {"Year", &RaceUmaRec::Year},
    {"MonthDay", &RaceUmaRec::MonthDay},
    {"JyoCD", &RaceUmaRec::JyoCD},
    {"Kaiji", &RaceUmaRec::Kaiji},
    {"Nichiji", &RaceUmaRec::Nichiji},
    {"RaceNum", &RaceUmaRec::RaceNum},
    {"Wakuban", &RaceUmaRec::Wakuban},
    {"Umaban", &RaceUmaRec::Umaban},
    {"KettoNum", &RaceUmaRec::KettoNum},
    {"Bamei", &RaceUmaRec::Bamei},
    {"UmaKigoCD", &RaceUmaRec::UmaKigoCD},
    {"SexCD", &RaceUmaRec::SexCD},
    {"HinsyuCD", &RaceUmaRec::HinsyuCD},
    {"KeiroCD", &RaceUmaRec::KeiroCD},
    {"Barei", &RaceUmaRec::Barei},
    {"TozaiCD", &RaceUmaRec::TozaiCD},
    {"ChokyosiCode", &RaceUmaRec::ChokyosiCode},
    {"ChokyosiRyakusyo", &RaceUmaRec::ChokyosiRyakusyo},
    {"BanusiCode", &RaceUmaRec::BanusiCode},
    {"BanusiName", &RaceUmaRec::BanusiName},
    {"Fukusyoku", &RaceUmaRec::Fukusyoku},
    {"reserved1", &RaceUmaRec::reserved1},
    {"Futan", &RaceUmaRec::Futan},
    {"FutanBefore", &RaceUmaRec::FutanBefore},
    {"Blinker", &RaceUmaRec::Blinker},
    {"reserved2", &RaceUmaRec::reserved2},
    {"KisyuCode", &RaceUmaRec::KisyuCode},
    {"KisyuCodeBefore", &RaceUmaRec::KisyuCodeBefore},
    {"KisyuRyakusyo", &RaceUmaRec::KisyuRyakusyo},
    {"KisyuRyakusyoBefore", &RaceUmaRec::KisyuRyakusyoBefore},
    {"MinaraiCD", &RaceUmaRec::MinaraiCD},
    {"MinaraiCDBefore", &RaceUmaRec::MinaraiCDBefore},
    {"BaTaijyu", &RaceUmaRec::BaTaijyu},
    {"ZogenFugo", &RaceUmaRec::ZogenFugo},
    {"ZogenSa", &RaceUmaRec::ZogenSa},
    {"IJyoCD", &RaceUmaRec::IJyoCD},
    {"NyusenJyuni", &RaceUmaRec::NyusenJyuni},
    {"KakuteiJyuni", &RaceUmaRec::KakuteiJyuni},
    {"DochakuKubun", &RaceUmaRec::DochakuKubun},
    {"DochakuTosu", &RaceUmaRec::DochakuTosu},
    {"Time", &RaceUmaRec::Time},
    {"ChakusaCD", &RaceUmaRec::ChakusaCD},
    {"ChakusaCDP", &RaceUmaRec::ChakusaCDP},
    {"ChakusaCDPP", &RaceUmaRec::ChakusaCDPP},
    {"Jyuni1c", &RaceUmaRec::Jyuni1c},
    {"Jyuni2c", &RaceUmaRec::Jyuni2c},
    {"Jyuni3c", &RaceUmaRec::Jyuni3c},
    {"Jyuni4c", &RaceUmaRec::Jyuni4c},
    {"Odds", &RaceUmaRec::Odds},
    {"Ninki", &RaceUmaRec::Ninki},
    {"Honsyokin", &RaceUmaRec::Honsyokin},
    {"Fukasyokin", &RaceUmaRec::Fukasyokin},
    {"reserved3", &RaceUmaRec::reserved3},
    {"reserved4", &RaceUmaRec::reserved4},
    {"HaronTimeL4", &RaceUmaRec::HaronTimeL4},
    {"HaronTimeL3", &RaceUmaRec::HaronTimeL3},
    {"TimeDiff", &RaceUmaRec::TimeDiff},
    {"RecordUpKubun", &RaceUmaRec::RecordUpKubun},
    {"DMKubun", &RaceUmaRec::DMKubun},
    {"DMTime", &RaceUmaRec::DMTime},
    {"DMGosaP", &RaceUmaRec::DMGosaP},
    {"DMGosaM", &RaceUmaRec::DMGosaM},
    {"DMJyuni", &RaceUmaRec::DMJyuni},
    {"KyakusituKubun", &RaceUmaRec::KyakusituKubun},
};

// The columns of a registration; Koryu goes into KyakusituKubun.
constexpr Column<RaceUmaRec> kRegistrationColumns[] = {
    {"Year", &RaceUmaRec::Year},
    {"MonthDay", &RaceUmaRec::MonthDay},
    {"JyoCD", &RaceUmaRec::JyoCD},
    {"Kaiji", &RaceUmaRec::Kaiji},
    {"Nichiji", &RaceUmaRec::Nichiji},
    {"RaceNum", &RaceUmaRec::RaceNum},
    {"KettoNum", &RaceUmaRec::KettoNum},
    {"Bamei", &RaceUmaRec::Bamei},
    {"UmaKigoCD", &RaceUmaRec::UmaKigoCD},
    {"SexCD", &RaceUmaRec::SexCD},
    {"TozaiCD", &RaceUmaRec::TozaiCD},
    {"ChokyosiCode", &RaceUmaRec::ChokyosiCode},
    {"ChokyosiRyakusyo", &RaceUmaRec::ChokyosiRyakusyo},
    {"Futan", &RaceUmaRec::Futan},
    {"Koryu", &RaceUmaRec::KyakusituKubun},
};

Recordset runnerRows(const QString& key)
{
    // The four race keys come from KaisaiYear, KaisaiMonthDay, CurJyoCD and CurRaceNum, so those
    // must name the shown race before any read.
    const QString raceRows = "SELECT * FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?";
    // CardKubun "1" selects entry rows (DataKubun '1') keyed by KettoNum; any other value keys by
    // post position in Umaban.
    if (CardKubun.compare("1", Qt::CaseInsensitive) == 0)
        return Recordset(DataCn, raceRows + " AND DataKubun = '1' AND KettoNum = ?",
                         {KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum, key});
    return Recordset(DataCn, raceRows + " AND Umaban = ?", {KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum, key});
}

} // namespace

RaceUmaRec raceUmaOf(const Recordset& rs)
{
    RaceUmaRec runner;
    copyColumns(rs, runner, kRunnerColumns);
    runner.MakeDate = splitDate(rs.Text("MakeDate"));
    // ChakuUma has 4 slots, so k runs 1 to 3 and reads KettoNum1/Bamei1 through KettoNum3/Bamei3;
    // slot 0 stays empty.
    for (std::size_t k = 1; k < runner.ChakuUma.size(); ++k) {
        const QString n = QString::number(k);
        runner.ChakuUma[k] = {rs.Text("KettoNum" + n), rs.Text("Bamei" + n)};
    }
    return runner;
}

Recordset pastRunsOf(const QString& KettoNum)
{
    // Only DataKubun 7, A or B rows; the sort is by the Year and MonthDay texts, and runs on the
    // same day keep no set order.
    return Recordset(DataCn,
                     "SELECT * FROM UMA_RACE WHERE DataKubun IN ('7', 'A', 'B') AND KettoNum = ?"
                     " ORDER BY Year DESC, MonthDay DESC",
                     {KettoNum});
}

void RaceUma_Read(const QString& key)
{
    const Recordset rs = runnerRows(key);
    // With no row, NowUma keeps the runner it held.
    if (rs.RecordCount() == 0)
        return;
    NowUma = raceUmaOf(rs);
}

void TokuUma_Read(const QString& Num)
{
    Recordset rs(DataCn,
                 "SELECT * FROM TOKU WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ? AND Num = ?",
                 {TokuYear, TokuMonthDay, TokuJyoCD, TokuRaceNum, Num});
    if (rs.RecordCount() == 0)
        return;
    // Starting from NowUma keeps every member a registration lacks, such as Wakuban and Umaban,
    // from the runner read before.
    RaceUmaRec runner = NowUma;
    copyColumns(rs, runner, kRegistrationColumns);
    // MakeDate is outside the table and is split separately, as in raceUmaOf.
    runner.MakeDate = splitDate(rs.Text("MakeDate"));
    // Assigned in one step after the copy, so a failure part-way leaves NowUma untouched.
    NowUma = runner;
}
