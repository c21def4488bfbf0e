#include "import/race/clsImportO2.h"

#include "import/race/OddsHead.h"

namespace {

using enum Rule;

constexpr Field kSlot[] = {{0, 4, AsCut, "Kumi"}, {4, 6, AsCut, "Odds"}, {10, 3, AsCut, "Ninki"}};

constexpr Item kO2Layout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    columns(28, 1, kOddsHead),
    field(40, 1, AsCut, "UmarenFlag"),
    rows(41, 153, kSlot, 0),
    field(2030, 11, AsCut, "TotalHyosuUmaren"),
    field(2041, 2, Skip),
};
static_assert(recordLength(kO2Layout) == 2042);

constexpr DetailTable kO2Details[] = {
    {"ODDS_UMAREN", "Kumi", Slots::NonBlankKey, "UmarenFlag", OnUpdate::EachRow},
};

constexpr ImportSpec kO2Spec{kO2Layout, "ODDS_UMAREN_HEAD", kRaceKey, kO2Details};

} // namespace

clsImportO2::clsImportO2(Connection& cn) : ImportEngine(cn, kO2Spec) {}
