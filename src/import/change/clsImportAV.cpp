/*
 * Describes record AV, keyed by race and Umaban, into TORIKESI_JYOGAI under the default MakeDate
 * guard; the engine cuts and stores it.
 */
#include "import/change/clsImportAV.h"

#include "import/DownloadState.h"

namespace {

using enum Rule;

// The last two skipped bytes are the closing CR LF, so they reach no column.
constexpr Item kAvLayout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    columns(28, 1, kHappyoTime),
    field(36, 2, AsCut, "Umaban"),
    field(38, 36, AsCut, "Bamei"),
    field(74, 3, AsCut, "JiyuKubun"),
    field(77, 2, Skip),
};
static_assert(recordLength(kAvLayout) == 78);

constexpr const char* kAvKey[] = {"Year", "MonthDay", "JyoCD", "Kaiji", "Nichiji", "RaceNum", "Umaban"};

constexpr ImportSpec kAvSpec{kAvLayout, "TORIKESI_JYOGAI", kAvKey, {}};

} // namespace

clsImportAV::clsImportAV(Connection& cn) : ImportEngine(cn, kAvSpec) {}

void clsImportAV::afterInsert()
{
    HenkoGot = true;
}
