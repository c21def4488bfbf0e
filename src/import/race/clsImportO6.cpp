#include "import/race/clsImportO6.h"

#include "import/race/OddsHead.h"

namespace {

using enum Rule;

constexpr Field kSlot[] = {{0, 6, AsCut, "Kumi"}, {6, 7, AsCut, "Odds"}, {13, 4, AsCut, "Ninki"}};

constexpr Item kO6Layout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    columns(28, 1, kOddsHead),
    field(40, 1, AsCut, "SanrentanFlag"),
    rows(41, 4896, kSlot, 0),
    field(83273, 11, AsCut, "TotalHyosuSanrentan"),
    field(83284, 2, Skip),
};
static_assert(recordLength(kO6Layout) == 83285);

constexpr DetailTable kO6Details[] = {
    {"ODDS_SANRENTAN", "Kumi", Slots::NonBlankKey, "SanrentanFlag", OnUpdate::EachRow},
};

constexpr ImportSpec kO6Spec{kO6Layout, "ODDS_SANRENTAN_HEAD", kRaceKey, kO6Details};

} // namespace

clsImportO6::clsImportO6(Connection& cn) : ImportEngine(cn, kO6Spec) {}
