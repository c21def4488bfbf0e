#include "import/race/clsImportO3.h"

#include "import/race/OddsHead.h"

namespace {

using enum Rule;

constexpr Field kSlot[] = {{0, 4, AsCut, "Kumi"}, {4, 5, AsCut, "OddsLow"}, {9, 5, AsCut, "OddsHigh"}, {14, 3, AsCut, "Ninki"}};

constexpr Item kO3Layout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    columns(28, 1, kOddsHead),
    field(40, 1, AsCut, "WideFlag"),
    rows(41, 153, kSlot, 0),
    field(2642, 11, AsCut, "TotalHyosuWide"),
    field(2653, 2, Skip),
};
static_assert(recordLength(kO3Layout) == 2654);

constexpr DetailTable kO3Details[] = {
    {"ODDS_WIDE", "Kumi", Slots::NonBlankKey, "WideFlag", OnUpdate::EachRow},
};

constexpr ImportSpec kO3Spec{kO3Layout, "ODDS_WIDE_HEAD", kRaceKey, kO3Details};

} // namespace

clsImportO3::clsImportO3(Connection& cn) : ImportEngine(cn, kO3Spec) {}
