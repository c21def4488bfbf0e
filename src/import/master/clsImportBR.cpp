/*
 * Maps the breeder record onto SEISAN, keyed by BreederCode alone. One layout table serves both
 * record lengths, and newerLayout decides whether the NewerOnly pieces count. Four 2-byte
 * NewerOnly pieces, one before each name, make up the 8 bytes between 545 and 537.
 */
#include "import/master/clsImportBR.h"

#include "access/SharedState.h"

namespace {

using enum Rule;

constexpr Field kHCount[] = {{0, 6, AsCut, "H_ChakuKaisu#"}};
constexpr Field kRCount[] = {{0, 6, AsCut, "R_ChakuKaisu#"}};

// Positions of the newer layout; the older one lacks the NewerOnly pieces.
constexpr Item kBrLayout[] = {
    columns(1, 1, kRecordHead),
    field(12, 6, AsCut, "BreederCode"),
    field(18, 2, NewerOnly),
    field(20, 70, TrimOrBlank, "BreederName_Co"),
    field(90, 2, NewerOnly),
    field(92, 70, TrimOrBlank, "BreederName"),
    field(162, 2, NewerOnly),
    field(164, 70, TrimOrBlank, "BreederNameKana"),
    field(234, 2, NewerOnly),
    field(236, 168, Blank, "BreederNameEng"),
    field(404, 20, Trim, "Address"),
    field(424, 4, AsCut, "H_SetYear"),
    field(428, 10, AsCut, "H_HonSyokinTotal"),
    field(438, 10, AsCut, "H_FukaSyokin"),
    columns(448, 6, kHCount),
    field(484, 4, AsCut, "R_SetYear"),
    field(488, 10, AsCut, "R_HonSyokinTotal"),
    field(498, 10, AsCut, "R_FukaSyokin"),
    columns(508, 6, kRCount),
    field(544, 2, Skip),
};
static_assert(recordLength(kBrLayout) == 545);
static_assert(recordLength(kBrLayout, false) == 537);

constexpr const char* kBrKey[] = {"BreederCode"};

constexpr ImportSpec kBrSpec{kBrLayout, "SEISAN", kBrKey, {}};

} // namespace

clsImportBR::clsImportBR(Connection& cn) : ImportEngine(cn, kBrSpec) {}

// NewSpec is read anew on each call, so whatever value it holds when a record is cut picks the
// 545- or 537-byte layout.
bool clsImportBR::newerLayout() const
{
    return NewSpec;
}
