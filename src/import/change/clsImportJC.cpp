/*
 * Describes record JC, 161 bytes, into KISYU_CHANGE: the Ato and Mae sets of Futan, KisyuCode,
 * KisyuName and MinaraiCD for one runner and announcement, stored under the MakeDate guard.
 */
#include "import/change/clsImportJC.h"

#include "import/DownloadState.h"

namespace {

using enum Rule;

constexpr Item kJcLayout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    columns(28, 1, kHappyoTime),
    field(36, 2, AsCut, "Umaban"),
    field(38, 36, AsCut, "Bamei"),
    field(74, 3, AsCut, "AtoFutan"),
    field(77, 5, AsCut, "AtoKisyuCode"),
    field(82, 34, AsCut, "AtoKisyuName"),
    field(116, 1, AsCut, "AtoMinaraiCD"),
    field(117, 3, AsCut, "MaeFutan"),
    field(120, 5, AsCut, "MaeKisyuCode"),
    field(125, 34, AsCut, "MaeKisyuName"),
    field(159, 1, AsCut, "MaeMinaraiCD"),
    field(160, 2, Skip),
};
static_assert(recordLength(kJcLayout) == 161);

// Adds Umaban to the race key and HappyoTime, so one announcement holds a row per runner.
constexpr const char* kJcKey[] = {"Year", "MonthDay", "JyoCD", "Kaiji", "Nichiji", "RaceNum", "HappyoTime", "Umaban"};

constexpr ImportSpec kJcSpec{kJcLayout, "KISYU_CHANGE", kJcKey, {}};

} // namespace

clsImportJC::clsImportJC(Connection& cn) : ImportEngine(cn, kJcSpec) {}

void clsImportJC::afterInsert()
{
    HenkoGot = true;
}
