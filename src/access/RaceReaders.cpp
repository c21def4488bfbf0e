/*
 * Copies race rows from DataCn into RaceRec values. fillShared copies what RACE and TOKU_RACE have
 * in common: the name-to-member table, the make date and the numbered JyokenCD columns. raceOf
 * adds the RACE-only columns, the numbered prize and lap arrays and the corner groups.
 * RaceRec_Read finds the race and converts its first row, and Race_Read and KakoRace_Read wrap it
 * to set NowRace or KakoRace along with their found flags.
 */
#include "access/RaceReaders.h"

#include "access/ColumnCopy.h"
#include "access/SharedState.h"

namespace {

// The single columns that RACE and TOKU_RACE share.
constexpr Column<RaceRec> kSharedColumns[] = {
    {"RecordSpec", &RaceRec::RecordSpec},
    {"DataKubun", &RaceRec::DataKubun},
    {"Year", &RaceRec::Year},
    {"MonthDay", &RaceRec::MonthDay},
    {"JyoCD", &RaceRec::JyoCD},
    {"Kaiji", &RaceRec::Kaiji},
    {"Nichiji", &RaceRec::Nichiji},
    {"RaceNum", &RaceRec::RaceNum},
    {"YoubiCD", &RaceRec::YoubiCD},
    {"TokuNum", &RaceRec::TokuNum},
    {"Hondai", &RaceRec::Hondai},
    {"Fukudai", &RaceRec::Fukudai},
    {"Kakko", &RaceRec::Kakko},
    {"HondaiEng", &RaceRec::HondaiEng},
    {"FukudaiEng", &RaceRec::FukudaiEng},
    {"KakkoEng", &RaceRec::KakkoEng},
    {"Ryakusyo10", &RaceRec::Ryakusyo10},
    {"Ryakusyo6", &RaceRec::Ryakusyo6},
    {"Ryakusyo3", &RaceRec::Ryakusyo3},
    {"Kubun", &RaceRec::Kubun},
    {"Nkai", &RaceRec::Nkai},
    {"GradeCD", &RaceRec::GradeCD},
    {"SyubetuCD", &RaceRec::SyubetuCD},
    {"KigoCD", &RaceRec::KigoCD},
    {"JyuryoCD", &RaceRec::JyuryoCD},
    {"Kyori", &RaceRec::Kyori},
    {"TrackCD", &RaceRec::TrackCD},
    {"CourseKubunCD", &RaceRec::CourseKubunCD},
    {"TorokuTosu", &RaceRec::TorokuTosu},
};

// The single columns only RACE has.
constexpr Column<RaceRec> kRaceOnlyColumns[] = {
    {"GradeCDBefore", &RaceRec::GradeCDBefore},
    {"JyokenName", &RaceRec::JyokenName},
    {"KyoriBefore", &RaceRec::KyoriBefore},
    {"TrackCDBefore", &RaceRec::TrackCDBefore},
    {"CourseKubunCDBefore", &RaceRec::CourseKubunCDBefore},
    {"HassoTime", &RaceRec::HassoTime},
    {"HassoTimeBefore", &RaceRec::HassoTimeBefore},
    {"SyussoTosu", &RaceRec::SyussoTosu},
    {"NyusenTosu", &RaceRec::NyusenTosu},
    {"TenkoCD", &RaceRec::TenkoCD},
    {"SibaBabaCD", &RaceRec::SibaBabaCD},
    {"DirtBabaCD", &RaceRec::DirtBabaCD},
    {"SyogaiMileTime", &RaceRec::SyogaiMileTime},
    {"HaronTimeS3", &RaceRec::HaronTimeS3},
    {"HaronTimeS4", &RaceRec::HaronTimeS4},
    {"HaronTimeL3", &RaceRec::HaronTimeL3},
    {"HaronTimeL4", &RaceRec::HaronTimeL4},
    {"RecordUpKubun", &RaceRec::RecordUpKubun},
};

// What RACE and TOKU_RACE both carry.
void fillShared(const Recordset& rs, RaceRec& race)
{
    copyColumns(rs, race, kSharedColumns);
    race.MakeDate = splitDate(rs.Text("MakeDate"));
    copyNumbered(rs, race.JyokenCD, "JyokenCD");
}

} // namespace

RaceRec raceOf(const Recordset& rs)
{
    RaceRec race;
    fillShared(rs, race);
    copyColumns(rs, race, kRaceOnlyColumns);
    copyNumbered(rs, race.Honsyokin, "Honsyokin");
    copyNumbered(rs, race.HonsyokinBefore, "HonsyokinBefore");
    copyNumbered(rs, race.Fukasyokin, "Fukasyokin");
    copyNumbered(rs, race.FukasyokinBefore, "FukasyokinBefore");
    copyNumbered(rs, race.LapTime, "LapTime");
    // CornerInfo holds 5 slots, so k runs 1 to 4 and reads Corner1, Syukaisu1, Jyuni1 through
    // Corner4, Syukaisu4, Jyuni4; slot 0 stays empty.
    for (std::size_t k = 1; k < race.CornerInfo.size(); ++k) {
        const QString n = QString::number(k);
        race.CornerInfo[k] = {rs.Text("Corner" + n), rs.Text("Syukaisu" + n), rs.Text("Jyuni" + n)};
    }
    return race;
}

bool RaceRec_Read(RaceRec& target, const QString& Year, const QString& MonthDay, const QString& JyoCD,
                  const QString& RaceNum)
{
    // Descending DataKubun puts, for example, a "9" row before a "7" before a "2", and raceOf
    // reads the row the recordset stands on, this first one.
    Recordset rs(DataCn,
                 "SELECT * FROM RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?"
                 " ORDER BY DataKubun DESC",
                 {Year, MonthDay, JyoCD, RaceNum});
    if (rs.RecordCount() == 0)
        return false;
    // The target is only assigned when a row exists, so a missing race leaves the caller's record
    // as it was.
    target = raceOf(rs);
    return true;
}

void Race_Read(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum)
{
    RaceFound = false;   // also when the read fails
    // RaceRec_Read writes NowRace only when it returns true.
    RaceFound = RaceRec_Read(NowRace, Year, MonthDay, JyoCD, RaceNum);
}

void KakoRace_Read(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum)
{
    // Cleared first, unlike NowRace in Race_Read, so a missing past race leaves KakoRace empty.
    KakoRace = {};
    KakoRaceFound = false;   // also when the read fails
    KakoRaceFound = RaceRec_Read(KakoRace, Year, MonthDay, JyoCD, RaceNum);
}

void TokuRace_Read(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum)
{
    // Without ORDER BY, the row taken among several is whichever the query returns first.
    Recordset rs(DataCn, "SELECT * FROM TOKU_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?",
                 {Year, MonthDay, JyoCD, RaceNum});
    if (rs.RecordCount() == 0)
        return;
    // A fresh record, so the RACE-only members come out empty rather than kept from the previous
    // NowRace.
    RaceRec race;
    fillShared(rs, race);
    NowRace = race;
}
