/*
 * Maps the 962-byte O1 record onto a head row in ODDS_TANPUKUWAKU_HEAD and detail rows in
 * ODDS_TANPUKU and ODDS_WAKU, keyed by kRaceKey. Both detail tables write row by row under
 * OnUpdate::EachRow. afterCut copies HappyoTime into OddsFileName after every cut.
 */
#include "import/race/clsImportO1.h"

#include "import/DownloadState.h"

namespace {

using enum Rule;

// 8 bytes per horse: 28 slots fill 44 to 267, and Umaban is the ODDS_TANPUKU detail key. The
// 12-byte kPlace slots then fill 268 to 603.
constexpr Field kWin[] = {{0, 2, AsCut, "Umaban"}, {2, 4, AsCut, "TanOdds"}, {6, 2, AsCut, "TanNinki"}};
// The place group's own horse number is neither stored nor compared: slot n completes row n.
constexpr Field kPlace[] = {
    {0, 2, Skip, nullptr}, {2, 4, AsCut, "FukuOddsLow"}, {6, 4, AsCut, "FukuOddsHigh"}, {10, 2, AsCut, "FukuNinki"}};
// 9 bytes per bracket pair: 36 slots fill 604 to 927, before the three 11-byte totals.
constexpr Field kWaku[] = {{0, 2, AsCut, "Kumi"}, {2, 5, AsCut, "Odds"}, {7, 2, AsCut, "Ninki"}};

constexpr Item kO1Layout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    columns(28, 1, kHappyoTime),
    field(36, 2, AsCut, "TorokuTosu"),
    field(38, 2, AsCut, "SyussoTosu"),
    field(40, 1, AsCut, "TansyoFlag"),
    field(41, 1, AsCut, "FukusyoFlag"),
    field(42, 1, AsCut, "WakurenFlag"),
    field(43, 1, AsCut, "FukuChakuBaraiKey"),
    rows(44, 28, kWin, 0),
    rows(268, 28, kPlace, 0),
    rows(604, 36, kWaku, 1),
    field(928, 11, AsCut, "TotalHyosuTansyo"),
    field(939, 11, AsCut, "TotalHyosuFukusyo"),
    field(950, 11, AsCut, "TotalHyosuWakuren"),
    field(961, 2, Skip),
};
static_assert(recordLength(kO1Layout) == 962);

// The win sale flag governs the bracket rows too.
constexpr DetailTable kO1Details[] = {
    {"ODDS_TANPUKU", "Umaban", Slots::NonBlankKey, "TansyoFlag", OnUpdate::EachRow},
    {"ODDS_WAKU", "Kumi", Slots::NonBlankKey, "TansyoFlag", OnUpdate::EachRow},
};

constexpr ImportSpec kO1Spec{kO1Layout, "ODDS_TANPUKUWAKU_HEAD", kRaceKey, kO1Details};

} // namespace

clsImportO1::clsImportO1(Connection& cn) : ImportEngine(cn, kO1Spec) {}

void clsImportO1::afterCut()
{
    OddsFileName = Value("HappyoTime");
}
