/*
 * Maps the horse record onto UMA, keyed by KettoNum alone. One table serves both record lengths,
 * and newerLayout decides through NewSpec whether the NewerOnly pieces count. Dates are joined
 * from three pieces into one column each. After the breeder, owner and prize sums come the count
 * blocks, ending with RaceCount at 1605.
 */
#include "import/master/clsImportUM.h"

#include "access/SharedState.h"

namespace {

using enum Rule;

// 46 bytes in the newer layout and 44 in the older; the 2-byte piece has no column. Fourteen of
// these groups fill 205 to 848.
constexpr Field kAncestor[] = {
    {0, 8, AsCut, "Ketto3InfoHansyokuNum#"},
    {8, 2, NewerOnly, nullptr},
    {10, 36, TrimOrBlank, "Ketto3InfoBamei#"},
};
// Six 3-byte counts each: kSogo fills 1107 to 1124 and kChuo fills 1125 to 1142.
constexpr Field kSogo[] = {{0, 3, AsCut, "SogoChakukaisu#"}};
constexpr Field kChuo[] = {{0, 3, AsCut, "ChuoChakukaisu#"}};
// Finishing-count matrices, row by row: repetition i is row i, six counts of 3 bytes.
constexpr Field kBa[] = {
    {0, 3, AsCut, "Ba#Chakukaisu1"}, {3, 3, AsCut, "Ba#Chakukaisu2"}, {6, 3, AsCut, "Ba#Chakukaisu3"},
    {9, 3, AsCut, "Ba#Chakukaisu4"}, {12, 3, AsCut, "Ba#Chakukaisu5"}, {15, 3, AsCut, "Ba#Chakukaisu6"},
};
// Twelve 18-byte rows fill 1269 to 1484; kBa before them takes seven rows, 1143 to 1268.
constexpr Field kJyotai[] = {
    {0, 3, AsCut, "Jyotai#Chakukaisu1"}, {3, 3, AsCut, "Jyotai#Chakukaisu2"}, {6, 3, AsCut, "Jyotai#Chakukaisu3"},
    {9, 3, AsCut, "Jyotai#Chakukaisu4"}, {12, 3, AsCut, "Jyotai#Chakukaisu5"}, {15, 3, AsCut, "Jyotai#Chakukaisu6"},
};
// Six 18-byte rows fill 1485 to 1592.
constexpr Field kKyori[] = {
    {0, 3, AsCut, "Kyori#Chakukaisu1"}, {3, 3, AsCut, "Kyori#Chakukaisu2"}, {6, 3, AsCut, "Kyori#Chakukaisu3"},
    {9, 3, AsCut, "Kyori#Chakukaisu4"}, {12, 3, AsCut, "Kyori#Chakukaisu5"}, {15, 3, AsCut, "Kyori#Chakukaisu6"},
};
// Four 3-byte counts fill 1593 to 1604.
constexpr Field kKyakusitu[] = {{0, 3, AsCut, "Kyakusitu#"}};

// Positions of the newer layout; the older one lacks the NewerOnly pieces.
constexpr Item kUmLayout[] = {
    columns(1, 1, kRecordHead),
    field(12, 10, AsCut, "KettoNum"),
    field(22, 1, AsCut, "DelKubun"),
    field(23, 4, AsCut, "RegDate"),
    field(27, 2, Joined, "RegDate"),
    field(29, 2, Joined, "RegDate"),
    field(31, 4, AsCut, "DelDate"),
    field(35, 2, Joined, "DelDate"),
    field(37, 2, Joined, "DelDate"),
    field(39, 4, AsCut, "BirthDate"),
    field(43, 2, Joined, "BirthDate"),
    field(45, 2, Joined, "BirthDate"),
    field(47, 36, TrimOrBlank, "Bamei"),
    field(83, 36, TrimOrBlank, "BameiKana"),
    field(119, 80, TrimOrBlank, "BameiEng"),
    field(199, 2, AsCut, "UmaKigoCD"),
    field(201, 1, AsCut, "SexCD"),
    field(202, 1, AsCut, "HinsyuCD"),
    field(203, 2, AsCut, "KeiroCD"),
    columns(205, 14, kAncestor),
    field(849, 1, AsCut, "TozaiCD"),
    field(850, 5, AsCut, "ChokyosiCode"),
    field(855, 8, AsCut, "ChokyosiRyakusyo"),
    field(863, 20, TrimOrBlank, "Syotai"),
    field(883, 6, AsCut, "BreederCode"),
    field(889, 2, NewerOnly),
    field(891, 70, TrimOrBlank, "BreederName"),
    field(961, 2, NewerOnly),
    field(963, 20, TrimOrBlank, "SanchiName"),
    field(983, 6, AsCut, "BanusiCode"),
    field(989, 64, TrimOrBlank, "BanusiName"),
    field(1053, 9, AsCut, "RuikeiHonsyoHeiti"),
    field(1062, 9, AsCut, "RuikeiHonsyoSyogai"),
    field(1071, 9, AsCut, "RuikeiFukaHeichi"),
    field(1080, 9, AsCut, "RuikeiFukaSyogai"),
    field(1089, 9, AsCut, "RuikeiSyutokuHeichi"),
    field(1098, 9, AsCut, "RuikeiSyutokuSyogai"),
    columns(1107, 6, kSogo),
    columns(1125, 6, kChuo),
    columns(1143, 7, kBa),
    columns(1269, 12, kJyotai),
    columns(1485, 6, kKyori),
    columns(1593, 4, kKyakusitu),
    field(1605, 3, AsCut, "RaceCount"),
    field(1608, 2, Skip),
};
static_assert(recordLength(kUmLayout) == 1609);
// Fourteen 2-byte ancestor pieces plus the two at 889 and 961 make up the 32 bytes between 1609
// and 1577.
static_assert(recordLength(kUmLayout, false) == 1577);

constexpr const char* kUmKey[] = {"KettoNum"};

constexpr ImportSpec kUmSpec{kUmLayout, "UMA", kUmKey, {}};

} // namespace

clsImportUM::clsImportUM(Connection& cn) : ImportEngine(cn, kUmSpec) {}

// Works as in the breeder record: NewSpec, read at call time, picks the 1609- or 1577-byte layout.
bool clsImportUM::newerLayout() const
{
    return NewSpec;
}
