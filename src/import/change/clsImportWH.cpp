/*
 * Maps the 847-byte body-weight record onto BATAIJYU: 18 runner groups of 45 bytes fill 36 to 845,
 * and the key is kRaceKey alone, without HappyoTime.
 */
#include "import/change/clsImportWH.h"

namespace {

using enum Rule;

// Runner group n: columns Umaban<n> to ZogenSa<n>.
constexpr Field kRunner[] = {
    {0, 2, AsCut, "Umaban#"},
    {2, 36, AsCut, "Bamei#"},
    {38, 3, AsCut, "Bataijyu#"},
    {41, 1, AsCut, "ZogenFugo#"},
    {42, 3, AsCut, "ZogenSa#"},
};

constexpr Item kWhLayout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    columns(28, 1, kHappyoTime),
    columns(36, 18, kRunner),
    field(846, 2, Skip),
};
static_assert(recordLength(kWhLayout) == 847);

constexpr ImportSpec kWhSpec{kWhLayout, "BATAIJYU", kRaceKey, {}};

} // namespace

clsImportWH::clsImportWH(Connection& cn) : ImportEngine(cn, kWhSpec) {}
