/*
 * Describes record CC, 50 bytes, into COURSE_CHANGE; Guard::None lets every later record rewrite
 * the stored row of its key, whatever its MakeDate.
 */
#include "import/change/clsImportCC.h"

namespace {

using enum Rule;

constexpr Item kCcLayout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    columns(28, 1, kHappyoTime),
    field(36, 4, AsCut, "AtoKyori"),
    field(40, 2, AsCut, "AtoTruckCD"),
    field(42, 4, AsCut, "MaeKyori"),
    field(46, 2, AsCut, "MaeTruckCD"),
    field(48, 1, AsCut, "JiyuCD"),
    field(49, 2, Skip),
};
static_assert(recordLength(kCcLayout) == 50);

// HappyoTime in the key keeps each announcement of a race as a row of its own.
constexpr const char* kCcKey[] = {"Year", "MonthDay", "JyoCD", "Kaiji", "Nichiji", "RaceNum", "HappyoTime"};

constexpr ImportSpec kCcSpec{kCcLayout, "COURSE_CHANGE", kCcKey, {}, Guard::None};

} // namespace

clsImportCC::clsImportCC(Connection& cn) : ImportEngine(cn, kCcSpec) {}
