/*
 * Maps the 719-byte payout record onto HARAI, keyed by kRaceKey with no announcement time. The
 * Fuseiritu, Tokubarai and Henkan flags fill 32 to 102, and numbered payout groups follow from
 * 103. updateAllowed stops rewrites during the HARAI fetch, and afterInsert raises HaraiUpdated.
 * During that same fetch clsImportRA also writes Year '0000' marker rows into HARAI.
 */
#include "import/race/clsImportHR.h"

#include "import/DownloadState.h"

namespace {

using enum Rule;

constexpr Field kFuseiritu[] = {{0, 1, AsCut, "FuseirituFlag#"}};
constexpr Field kTokubarai[] = {{0, 1, AsCut, "TokubaraiFlag#"}};
constexpr Field kHenkanFlag[] = {{0, 1, AsCut, "HenkanFlag#"}};
constexpr Field kHenkanUma[] = {{0, 1, AsCut, "HenkanUma#"}};
constexpr Field kHenkanWaku[] = {{0, 1, AsCut, "HenkanWaku#"}};
constexpr Field kHenkanDoWaku[] = {{0, 1, AsCut, "HenkanDoWaku#"}};
// kTansyo, kFukusyo and kWakuren groups are 13 bytes each: 3 at 103, 5 at 142 and 3 at 207, ending
// at 245.
constexpr Field kTansyo[] = {
    {0, 2, AsCut, "PayTansyoUmaban#"}, {2, 9, AsCut, "PayTansyoPay#"}, {11, 2, AsCut, "PayTansyoNinki#"}};
constexpr Field kFukusyo[] = {
    {0, 2, AsCut, "PayFukusyoUmaban#"}, {2, 9, AsCut, "PayFukusyoPay#"}, {11, 2, AsCut, "PayFukusyoNinki#"}};
constexpr Field kWakuren[] = {
    {0, 2, AsCut, "PayWakurenKumi#"}, {2, 9, AsCut, "PayWakurenPay#"}, {11, 2, AsCut, "PayWakurenNinki#"}};
// From here the groups widen to 16 bytes, with a 4-byte Kumi and a 3-byte Ninki; kWide repeats 7
// times, from 294 to 405.
constexpr Field kUmaren[] = {
    {0, 4, AsCut, "PayUmarenKumi#"}, {4, 9, AsCut, "PayUmarenPay#"}, {13, 3, AsCut, "PayUmarenNinki#"}};
constexpr Field kWide[] = {
    {0, 4, AsCut, "PayWideKumi#"}, {4, 9, AsCut, "PayWidePay#"}, {13, 3, AsCut, "PayWideNinki#"}};
constexpr Field kReserved1[] = {
    {0, 4, AsCut, "PayReserved1Kumi#"}, {4, 9, AsCut, "PayReserved1Pay#"}, {13, 3, AsCut, "PayReserved1Ninki#"}};
constexpr Field kUmatan[] = {
    {0, 4, AsCut, "PayUmatanKumi#"}, {4, 9, AsCut, "PayUmatanPay#"}, {13, 3, AsCut, "PayUmatanNinki#"}};
// kSanrenpuku groups are 18 bytes. The 4-byte Ninki of kSanrentan makes its groups 19 bytes, six
// of them from 604 to 717.
constexpr Field kSanrenpuku[] = {
    {0, 6, AsCut, "PaySanrenpukuKumi#"}, {6, 9, AsCut, "PaySanrenpukuPay#"}, {15, 3, AsCut, "PaySanrenpukuNinki#"}};
// The trifecta payouts are stored under the PayReserved2 columns.
constexpr Field kSanrentan[] = {
    {0, 6, AsCut, "PayReserved2Kumi#"}, {6, 9, AsCut, "PayReserved2Pay#"}, {15, 4, AsCut, "PayReserved2Ninki#"}};

constexpr Item kHrLayout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    field(28, 2, AsCut, "TorokuTosu"),
    field(30, 2, AsCut, "SyussoTosu"),
    columns(32, 9, kFuseiritu),
    columns(41, 9, kTokubarai),
    columns(50, 9, kHenkanFlag),
    columns(59, 28, kHenkanUma),
    columns(87, 8, kHenkanWaku),
    columns(95, 8, kHenkanDoWaku),
    columns(103, 3, kTansyo),
    columns(142, 5, kFukusyo),
    columns(207, 3, kWakuren),
    columns(246, 3, kUmaren),
    columns(294, 7, kWide),
    columns(406, 3, kReserved1),
    columns(454, 6, kUmatan),
    columns(550, 3, kSanrenpuku),
    columns(604, 6, kSanrentan),
    field(718, 2, Skip),
};
static_assert(recordLength(kHrLayout) == 719);

constexpr ImportSpec kHrSpec{kHrLayout, "HARAI", kRaceKey, {}};

} // namespace

clsImportHR::clsImportHR(Connection& cn) : ImportEngine(cn, kHrSpec) {}

// Returns false only when DownKind is exactly HARAI; in every other fetch a stored race row can be
// rewritten.
bool clsImportHR::updateAllowed() const
{
    return DownKind != QLatin1String("HARAI");
}

void clsImportHR::afterInsert()
{
    HaraiUpdated = true;
}
