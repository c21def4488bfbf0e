#include "import/race/clsImportO5.h"

#include "import/race/OddsHead.h"

namespace {

using enum Rule;

constexpr Field kSlot[] = {{0, 6, AsCut, "Kumi"}, {6, 6, AsCut, "Odds"}, {12, 3, AsCut, "Ninki"}};

constexpr Item kO5Layout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    columns(28, 1, kOddsHead),
    field(40, 1, AsCut, "SanrenFlag"),
    rows(41, 816, kSlot, 0),
    field(12281, 11, AsCut, "TotalHyosuSanren"),
    field(12292, 2, Skip),
};
static_assert(recordLength(kO5Layout) == 12293);

constexpr DetailTable kO5Details[] = {
    {"ODDS_SANREN", "Kumi", Slots::NonBlankKey, "SanrenFlag", OnUpdate::EachRow},
};

constexpr ImportSpec kO5Spec{kO5Layout, "ODDS_SANREN_HEAD", kRaceKey, kO5Details};

} // namespace

clsImportO5::clsImportO5(Connection& cn) : ImportEngine(cn, kO5Spec) {}
