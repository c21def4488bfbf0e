/*
 * Describes record TC, 45 bytes, into HASSOU_JIKOKU_CHANGE: AtoJi, AtoFun, MaeJi and MaeFun per
 * race and HappyoTime. Guard::None lets each later record rewrite the stored row, and no hook is
 * overridden.
 */
#include "import/change/clsImportTC.h"

namespace {

using enum Rule;

constexpr Item kTcLayout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    columns(28, 1, kHappyoTime),
    field(36, 2, AsCut, "AtoJi"),
    field(38, 2, AsCut, "AtoFun"),
    field(40, 2, AsCut, "MaeJi"),
    field(42, 2, AsCut, "MaeFun"),
    field(44, 2, Skip),
};
static_assert(recordLength(kTcLayout) == 45);

constexpr const char* kTcKey[] = {"Year", "MonthDay", "JyoCD", "Kaiji", "Nichiji", "RaceNum", "HappyoTime"};

constexpr ImportSpec kTcSpec{kTcLayout, "HASSOU_JIKOKU_CHANGE", kTcKey, {}, Guard::None};

} // namespace

clsImportTC::clsImportTC(Connection& cn) : ImportEngine(cn, kTcSpec) {}
