/*
 * Maps the 21657-byte TK record onto TOKU_RACE, keyed by kRaceKey, and sends its horse slots to
 * the TOKU detail table. The head fields run up to TorokuTosu at 653, and HandiDate is joined from
 * three pieces. 300 slots of 70 bytes fill 656 to 21655.
 */
#include "import/master/clsImportTK.h"

namespace {

using enum Rule;

constexpr Field kJyoken[] = {{0, 3, AsCut, "JyokenCD#"}};
// These names have no '#': each slot becomes its own TOKU row, told apart by Num, rather than
// numbered columns of the race row.
constexpr Field kHorse[] = {
    {0, 3, AsCut, "Num"},
    {3, 10, AsCut, "KettoNum"},
    {13, 36, TrimOrBlank, "Bamei"},
    {49, 2, AsCut, "UmaKigoCD"},
    {51, 1, AsCut, "SexCD"},
    {52, 1, AsCut, "TozaiCD"},
    {53, 5, AsCut, "ChokyosiCode"},
    {58, 8, AsCut, "ChokyosiRyakusyo"},
    {66, 3, AsCut, "Futan"},
    {69, 1, AsCut, "Koryu"},
};

constexpr Item kTkLayout[] = {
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
    field(616, 2, AsCut, "SyubetuCD"),
    field(618, 3, AsCut, "KigoCD"),
    field(621, 1, AsCut, "JyuryoCD"),
    columns(622, 5, kJyoken),
    field(637, 4, AsCut, "Kyori"),
    field(641, 2, AsCut, "TrackCD"),
    field(643, 2, AsCut, "CourseKubunCD"),
    field(645, 4, AsCut, "HandiDate"),
    field(649, 2, Joined, "HandiDate"),
    field(651, 2, Joined, "HandiDate"),
    field(653, 3, AsCut, "TorokuTosu"),
    rows(656, 300, kHorse, 0),
    field(21656, 2, Skip),
};
static_assert(recordLength(kTkLayout) == 21657);

// Num is the detail key, and TorokuTosu, cut at 653, is the field that Slots::Counted reads to
// decide how many slots are kept.
constexpr DetailTable kTkDetails[] = {
    {"TOKU", "Num", Slots::Counted, "TorokuTosu", OnUpdate::ReplaceAll},
};

constexpr ImportSpec kTkSpec{kTkLayout, "TOKU_RACE", kRaceKey, kTkDetails};

} // namespace

clsImportTK::clsImportTK(Connection& cn) : ImportEngine(cn, kTkSpec) {}
