/*
 * Maps the 42-byte weather and going record onto TENKO_BABA, keyed by the venue-day fields plus
 * HappyoTime and HenkoID, and raises HenkoGot from afterInsert.
 */
#include "import/change/clsImportWE.h"

#include "import/DownloadState.h"

namespace {

using enum Rule;

// A whole meeting day at a venue: no race number.
constexpr Item kWeLayout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kDayKeyFields),
    columns(26, 1, kHappyoTime),
    field(34, 1, AsCut, "HenkoID"),
    field(35, 1, AsCut, "AtoTenkoCD"),
    field(36, 1, AsCut, "AtoSibaBabaCD"),
    field(37, 1, AsCut, "AtoDirtBabaCD"),
    field(38, 1, AsCut, "MaeTenkoCD"),
    field(39, 1, AsCut, "MaeSibaBabaCD"),
    field(40, 1, AsCut, "MaeDirtBabaCD"),
    field(41, 2, Skip),
};
static_assert(recordLength(kWeLayout) == 42);

// HappyoTime and HenkoID in the key give each announcement for a venue-day its own row, instead of
// overwriting the previous one.
constexpr const char* kWeKey[] = {"Year", "MonthDay", "JyoCD", "Kaiji", "Nichiji", "HappyoTime", "HenkoID"};

constexpr ImportSpec kWeSpec{kWeLayout, "TENKO_BABA", kWeKey, {}};

} // namespace

clsImportWE::clsImportWE(Connection& cn) : ImportEngine(cn, kWeSpec) {}

void clsImportWE::afterInsert()
{
    HenkoGot = true;
}
