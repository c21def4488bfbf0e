/*
 * Maps the 3862-byte trainer record onto CHOKYO, keyed by ChokyosiCode. Each date is cut as a
 * 4-byte piece followed by two 2-byte Joined pieces under the same name, so IssueDate, DelDate and
 * BirthDate each fill one column. Three 163-byte SaikinJyusyo groups fill 216 to 704, and the 3156
 * bytes after them are skipped.
 */
#include "import/master/clsImportCH.h"

#include "import/master/SaikinJyusyo.h"

namespace {

using enum Rule;

constexpr Item kChLayout[] = {
    columns(1, 1, kRecordHead),
    field(12, 5, AsCut, "ChokyosiCode"),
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
    field(42, 34, TrimOrBlank, "ChokyosiName"),
    field(76, 30, TrimOrBlank, "ChokyosiNameKana"),
    field(106, 8, AsCut, "ChokyosiRyakusyo"),
    field(114, 80, Blank, "ChokyosiNameEng"),
    field(194, 1, AsCut, "SexCD"),
    field(195, 1, AsCut, "TozaiCD"),
    field(196, 20, TrimOrBlank, "Syotai"),
    columns(216, 3, kSaikinJyusyo),
    field(705, 3156, Skip),  // the three yearly result groups
    field(3861, 2, Skip),
};
static_assert(recordLength(kChLayout) == 3862);

constexpr const char* kChKey[] = {"ChokyosiCode"};

constexpr ImportSpec kChSpec{kChLayout, "CHOKYO", kChKey, {}};

} // namespace

clsImportCH::clsImportCH(Connection& cn) : ImportEngine(cn, kChSpec) {}
