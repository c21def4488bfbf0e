/*
 * Maps the 1272-byte race record onto RACE, keyed by kRaceKey. afterCut copies DataKubun,
 * MonthDay, JyoCD and RaceNum into file-scope globals. afterAdd must follow it for the same
 * record, because it reads those globals to keep one marker row per race in HARAI during the HARAI
 * fetch. In every other fetch afterAdd writes nothing and returns true.
 */
#include "import/race/clsImportRA.h"

#include "import/DownloadState.h"
#include "platform/db/Recordset.h"

// These are plain globals with external linkage, and in this file only afterCut writes them; each
// cut overwrites the previous record's values.
QString RaDataKubun;
QString RaMonthDay;
QString RaJyoCD;
QString RaRaceNum;

namespace {

using enum Rule;

constexpr Field kJyoken[] = {{0, 3, AsCut, "JyokenCD#"}};
constexpr Field kHonsyokin[] = {{0, 8, AsCut, "Honsyokin#"}};
constexpr Field kHonsyokinBefore[] = {{0, 8, AsCut, "HonsyokinBefore#"}};
constexpr Field kFukasyokin[] = {{0, 8, AsCut, "Fukasyokin#"}};
constexpr Field kFukasyokinBefore[] = {{0, 8, AsCut, "FukasyokinBefore#"}};
constexpr Field kLapTime[] = {{0, 3, AsCut, "LapTime#"}};
constexpr Field kCorner[] = {
    {0, 1, AsCut, "Corner#"},
    {1, 1, AsCut, "Syukaisu#"},
    {2, 70, TrimOrBlank, "Jyuni#"},
};

// Prize columns: 7 Honsyokin of 8 bytes from 714, 5 HonsyokinBefore from 770, 5 Fukasyokin from
// 810 and 3 FukasyokinBefore from 850. Then 25 3-byte laps fill 891 to 965, and four 72-byte
// corner groups fill 982 to 1269.
constexpr Item kRaLayout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    field(28, 1, AsCut, "YoubiCD"),
    field(29, 4, AsCut, "TokuNum"),
    field(33, 60, TrimOrBlank, "Hondai"),
    field(93, 60, TrimOrBlank, "Fukudai"),
    field(153, 60, TrimOrBlank, "Kakko"),
    field(213, 120, Blank, "HondaiEng"),
    field(333, 120, Blank, "FukudaiEng"),
    field(453, 120, Blank, "KakkoEng"),
    field(573, 20, TrimOrBlank, "Ryakusyo10"),
    field(593, 12, TrimOrBlank, "Ryakusyo6"),
    field(605, 6, TrimOrBlank, "Ryakusyo3"),
    field(611, 1, AsCut, "Kubun"),
    field(612, 3, AsCut, "Nkai"),
    field(615, 1, AsCut, "GradeCD"),
    field(616, 1, AsCut, "GradeCDBefore"),
    field(617, 2, AsCut, "SyubetuCD"),
    field(619, 3, AsCut, "KigoCD"),
    field(622, 1, AsCut, "JyuryoCD"),
    columns(623, 5, kJyoken),
    field(638, 60, TrimOrBlank, "JyokenName"),
    field(698, 4, AsCut, "Kyori"),
    field(702, 4, AsCut, "KyoriBefore"),
    field(706, 2, AsCut, "TrackCD"),
    field(708, 2, AsCut, "TrackCDBefore"),
    field(710, 2, AsCut, "CourseKubunCD"),
    field(712, 2, AsCut, "CourseKubunCDBefore"),
    columns(714, 7, kHonsyokin),
    columns(770, 5, kHonsyokinBefore),
    columns(810, 5, kFukasyokin),
    columns(850, 3, kFukasyokinBefore),
    field(874, 4, AsCut, "HassoTime"),
    field(878, 4, AsCut, "HassoTimeBefore"),
    field(882, 2, AsCut, "TorokuTosu"),
    field(884, 2, AsCut, "SyussoTosu"),
    field(886, 2, AsCut, "NyusenTosu"),
    field(888, 1, AsCut, "TenkoCD"),
    field(889, 1, AsCut, "SibaBabaCD"),
    field(890, 1, AsCut, "DirtBabaCD"),
    columns(891, 25, kLapTime),
    field(966, 4, AsCut, "SyogaiMileTime"),
    field(970, 3, AsCut, "HaronTimeS3"),
    field(973, 3, AsCut, "HaronTimeS4"),
    field(976, 3, AsCut, "HaronTimeL3"),
    field(979, 3, AsCut, "HaronTimeL4"),
    columns(982, 4, kCorner),
    field(1270, 1, AsCut, "RecordUpKubun"),
    field(1271, 2, Skip),
};
static_assert(recordLength(kRaLayout) == 1272);

constexpr ImportSpec kRaSpec{kRaLayout, "RACE", kRaceKey, {}};

} // namespace

clsImportRA::clsImportRA(Connection& cn) : ImportEngine(cn, kRaSpec) {}

void clsImportRA::afterCut()
{
    RaDataKubun = Value("DataKubun");
    RaMonthDay = Value("MonthDay");
    RaJyoCD = Value("JyoCD");
    RaRaceNum = Value("RaceNum");
}

// The payout marker step: runs in the payout fetch whether or not the race row was stored. A
// marker the statement refuses refuses the record; a failure of the storage goes on.
bool clsImportRA::afterAdd()
{
    if (DownKind != QLatin1String("HARAI"))
        return true;
    // Only these three values locate the marker, while Year, Kaiji and Nichiji are fixed, so races
    // of different years with equal MonthDay, JyoCD and RaceNum share one row.
    const QVariantList race{RaMonthDay, RaJyoCD, RaRaceNum};
    try {
        Recordset rs(Cn(), "SELECT DataKubun FROM HARAI WHERE Year = '0000' AND MonthDay = ? AND JyoCD = ?"
                           " AND RaceNum = ?", race);
        if (rs.Eof()) {
            // The parameter list puts DataKubun first and the three race values after it, matching
            // the placeholder order of both the INSERT and the UPDATE; reordering either one
            // breaks the binding.
            Cn().Execute("INSERT INTO HARAI (RecordSpec, DataKubun, Year, MonthDay, JyoCD, RaceNum, Kaiji, Nichiji)"
                         " VALUES ('HR', ?, '0000', ?, ?, ?, '00', '00')",
                         QVariantList{RaDataKubun} + race);
        } else if (rs.Text("DataKubun") != RaDataKubun) {
            // A stored marker is rewritten only when its DataKubun differs: a stored '1' meeting a
            // new '2' is updated, while an equal value writes nothing.
            Cn().Execute("UPDATE HARAI SET DataKubun = ? WHERE Year = '0000' AND MonthDay = ? AND JyoCD = ?"
                         " AND RaceNum = ?",
                         QVariantList{RaDataKubun} + race);
        }
        return true;
    } catch (const DbError& e) {
        if (e.isStorageFailure())
            throw;   // a full disk or a locked database stops the fetch as every write does
        // Any other DbError returns false, with no further write for this record.
        return false;
    }
}
