/*
 * Maps the 4173-byte jockey record onto KISYU, keyed by KisyuCode. Dates are cut in the same three
 * Joined pieces as in the trainer record, each ending in one column. After the trainer code come
 * two HatuKiJyo groups, two HatuSyori groups and three SaikinJyusyo groups; the 3156 bytes that
 * follow are skipped.
 */
#include "import/master/clsImportKS.h"

#include "import/master/SaikinJyusyo.h"

namespace {

using enum Rule;

// 67 bytes: a 16-character id joined from six pieces, then SyussoTosu, horse, KakuteiJyuni and
// IJyoCD. Two of these groups fill 265 to 398.
constexpr Field kHatuKiJyo[] = {
    {0, 4, AsCut, "HatuKiJyo#Hatukijyoid"},
    {4, 4, Joined, "HatuKiJyo#Hatukijyoid"},
    {8, 2, Joined, "HatuKiJyo#Hatukijyoid"},
    {10, 2, Joined, "HatuKiJyo#Hatukijyoid"},
    {12, 2, Joined, "HatuKiJyo#Hatukijyoid"},
    {14, 2, Joined, "HatuKiJyo#Hatukijyoid"},
    {16, 2, AsCut, "HatuKiJyo#SyussoTosu"},
    {18, 10, AsCut, "HatuKiJyo#KettoNum"},
    {28, 36, TrimOrBlank, "HatuKiJyo#Bamei"},
    {64, 2, AsCut, "HatuKiJyo#KakuteiJyuni"},
    {66, 1, AsCut, "HatuKiJyo#IJyoCD"},
};
// The first 64 bytes of the HatuKiJyo shape, without KakuteiJyuni and IJyoCD. Two of these groups
// fill 399 to 526, so SaikinJyusyo starts at 527.
constexpr Field kHatuSyori[] = {
    {0, 4, AsCut, "HatuSyori#Hatusyoriid"},
    {4, 4, Joined, "HatuSyori#Hatusyoriid"},
    {8, 2, Joined, "HatuSyori#Hatusyoriid"},
    {10, 2, Joined, "HatuSyori#Hatusyoriid"},
    {12, 2, Joined, "HatuSyori#Hatusyoriid"},
    {14, 2, Joined, "HatuSyori#Hatusyoriid"},
    {16, 2, AsCut, "HatuSyori#SyussoTosu"},
    {18, 10, AsCut, "HatuSyori#KettoNum"},
    {28, 36, TrimOrBlank, "HatuSyori#Bamei"},
};

// The reserved field at 76 is trimmed and stored like the names around it rather than skipped, so
// the KISYU table needs a reserved column.
constexpr Item kKsLayout[] = {
    columns(1, 1, kRecordHead),
    field(12, 5, AsCut, "KisyuCode"),
    field(17, 1, AsCut, "DelKubun"),
    field(18, 4, AsCut, "IssueDate"),
    field(22, 2, Joined, "IssueDate"),
    field(24, 2, Joined, "IssueDate"),
    field(26, 4, AsCut, "DelDate"),
    field(30, 2, Joined, "DelDate"),
    field(32, 2, Joined, "DelDate"),
    field(34, 4, AsCut, "BirthDate"),
    field(38, 2, Joined, "BirthDate"),
    field(40, 2, Joined, "BirthDate"),
    field(42, 34, TrimOrBlank, "KisyuName"),
    field(76, 34, TrimOrBlank, "reserved"),
    field(110, 30, TrimOrBlank, "KisyuNameKana"),
    field(140, 8, AsCut, "KisyuRyakusyo"),
    field(148, 80, Blank, "KisyuNameEng"),
    field(228, 1, AsCut, "SexCD"),
    field(229, 1, AsCut, "SikakuCD"),
    field(230, 1, AsCut, "MinaraiCD"),
    field(231, 1, AsCut, "TozaiCD"),
    field(232, 20, TrimOrBlank, "Syotai"),
    field(252, 5, AsCut, "ChokyosiCode"),
    field(257, 8, AsCut, "ChokyosiRyakusyo"),
    columns(265, 2, kHatuKiJyo),
    columns(399, 2, kHatuSyori),
    columns(527, 3, kSaikinJyusyo),
    field(1016, 3156, Skip),  // the three yearly result groups
    field(4172, 2, Skip),
};
static_assert(recordLength(kKsLayout) == 4173);

constexpr const char* kKsKey[] = {"KisyuCode"};

constexpr ImportSpec kKsSpec{kKsLayout, "KISYU", kKsKey, {}};

} // namespace

clsImportKS::clsImportKS(Connection& cn) : ImportEngine(cn, kKsSpec) {}
