#include "import/race/clsImportO4.h"

#include "import/race/OddsHead.h"

namespace {

using enum Rule;

constexpr Field kSlot[] = {{0, 4, AsCut, "Kumi"}, {4, 6, AsCut, "Odds"}, {10, 3, AsCut, "Ninki"}};

constexpr Item kO4Layout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    columns(28, 1, kOddsHead),
    field(40, 1, AsCut, "UmatanFlag"),
    rows(41, 306, kSlot, 0),
    field(4019, 11, AsCut, "TotalHyosuUmatan"),
    field(4030, 2, Skip),
};
static_assert(recordLength(kO4Layout) == 4031);

constexpr DetailTable kO4Details[] = {
    {"ODDS_UMATAN", "Kumi", Slots::NonBlankKey, "UmatanFlag", OnUpdate::EachRow},
};

constexpr ImportSpec kO4Spec{kO4Layout, "ODDS_UMATAN_HEAD", kRaceKey, kO4Details};

} // namespace

clsImportO4::clsImportO4(Connection& cn) : ImportEngine(cn, kO4Spec) {}
