/*
 * Maps the 477-byte owner record onto BANUSI, keyed by BanusiCode alone; the H_ and R_ blocks each
 * hold a set year, two prize sums and six counts.
 */
#include "import/master/clsImportBN.h"

namespace {

using enum Rule;

// Six 6-byte counts fill 380 to 415, each in its own numbered column; kRCount does the same from
// 440 to 475.
constexpr Field kHCount[] = {{0, 6, AsCut, "H_Chakukaisu#"}};
constexpr Field kRCount[] = {{0, 6, AsCut, "R_Chakukaisu#"}};

constexpr Item kBnLayout[] = {
    columns(1, 1, kRecordHead),
    field(12, 6, AsCut, "BanusiCode"),
    field(18, 64, TrimOrBlank, "BanusiName_Co"),
    field(82, 64, TrimOrBlank, "BanusiName"),
    field(146, 50, TrimOrBlank, "BanusiNameKana"),
    field(196, 100, Blank, "BanusiNameEng"),
    field(296, 60, TrimOrBlank, "Fukusyoku"),
    field(356, 4, AsCut, "H_SetYear"),
    field(360, 10, AsCut, "H_HonSyokinTotal"),
    field(370, 10, AsCut, "H_FukaSyokin"),
    columns(380, 6, kHCount),
    field(416, 4, AsCut, "R_SetYear"),
    field(420, 10, AsCut, "R_HonSyokinTotal"),
    field(430, 10, AsCut, "R_FukaSyokin"),
    columns(440, 6, kRCount),
    field(476, 2, Skip),
};
static_assert(recordLength(kBnLayout) == 477);

constexpr const char* kBnKey[] = {"BanusiCode"};

constexpr ImportSpec kBnSpec{kBnLayout, "BANUSI", kBnKey, {}};

} // namespace

clsImportBN::clsImportBN(Connection& cn) : ImportEngine(cn, kBnSpec) {}
