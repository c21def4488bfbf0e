/*
 * Maps the 501-byte course-record record onto RECORD. Every stored field is AsCut, names included,
 * and three 130-byte holder groups fill 110 to 499.
 */
#include "import/master/clsImportRC.h"

namespace {

using enum Rule;

// 130 bytes per holder. The 34- and 36-byte names keep their padding, unlike the TrimOrBlank names
// of the other master records.
constexpr Field kHolder[] = {
    {0, 10, AsCut, "RecUmaKettoNum#"},
    {10, 36, AsCut, "RecUmaBamei#"},
    {46, 2, AsCut, "RecUmaUmaKigoCD#"},
    {48, 1, AsCut, "RecUmaSexCD#"},
    {49, 5, AsCut, "RecUmaChokyosiCode#"},
    {54, 34, AsCut, "RecUmaChokyosiName#"},
    {88, 3, AsCut, "RecUmaFutan#"},
    {91, 5, AsCut, "RecUmaKisyuCode#"},
    {96, 34, AsCut, "RecUmaKisyuName#"},
};

// The race key starts at 13, one byte later than in the race record.
constexpr Item kRcLayout[] = {
    columns(1, 1, kRecordHead),
    field(12, 1, AsCut, "RecInfoKubun"),
    field(13, 4, AsCut, "Year"),
    field(17, 4, AsCut, "MonthDay"),
    field(21, 2, AsCut, "JyoCD"),
    field(23, 2, AsCut, "Kaiji"),
    field(25, 2, AsCut, "Nichiji"),
    field(27, 2, AsCut, "RaceNum"),
    field(29, 4, AsCut, "TokuNum"),
    field(33, 60, AsCut, "Hondai"),
    field(93, 1, AsCut, "GradeCD"),
    field(94, 2, AsCut, "SyubetuCD"),
    field(96, 4, AsCut, "Kyori"),
    field(100, 2, AsCut, "TrackCD"),
    field(102, 1, AsCut, "RecKubun"),
    field(103, 4, AsCut, "RecTime"),
    field(107, 1, AsCut, "TenkoCD"),
    field(108, 1, AsCut, "SibaBabaCD"),
    field(109, 1, AsCut, "DirtBabaCD"),
    columns(110, 3, kHolder),
    field(500, 2, Skip),
};
static_assert(recordLength(kRcLayout) == 501);

// TokuNum, SyubetuCD, TrackCD and Kyori are key parts alongside the race key, so one race can hold
// a row for each combination of them; RecInfoKubun is not in the key.
constexpr const char* kRcKey[] = {"Year", "MonthDay", "JyoCD", "Kaiji", "Nichiji",
                                  "RaceNum", "TokuNum", "SyubetuCD", "TrackCD", "Kyori"};

constexpr ImportSpec kRcSpec{kRcLayout, "RECORD", kRcKey, {}};

} // namespace

clsImportRC::clsImportRC(Connection& cn) : ImportEngine(cn, kRcSpec) {}
