#pragma once
#include "import/ImportLayout.h"

// The five combination-odds records (O2 to O6) share one layout and differ only in these
// numbers and names: after the head a sale flag, `count` repetitions of one combination's
// fields (rows of the detail table), the vote total and CR LF.
struct CombinationOdds {
    const char* headTable;
    const char* table;
    const char* flag;
    const char* total;
    int count;
    std::span<const Field> slot;
    int length;  // of the record, CR LF included
};

// The ImportSpec of a combination-odds record.
template <const CombinationOdds& C>
struct CombinationOddsSpec {
    static constexpr int totalPos = 41 + C.count * groupWidth(C.slot, true);
    static constexpr Item layout[] = {
        columns(1, 1, kRecordHead),
        columns(12, 1, kRaceKeyFields),
        columns(28, 1, kHappyoTime),
        field(36, 2, Rule::AsCut, "TorokuTosu"),
        field(38, 2, Rule::AsCut, "SyussoTosu"),
        field(40, 1, Rule::AsCut, C.flag),
        rows(41, C.count, C.slot, 0),
        field(totalPos, 11, Rule::AsCut, C.total),
        field(totalPos + 11, 2, Rule::Skip),
    };
    static_assert(recordLength(layout) == C.length);
    static constexpr DetailTable details[] = {{C.table, "Kumi", Slots::NonBlankKey, C.flag, OnUpdate::EachRow}};
    static constexpr ImportSpec spec{layout, C.headTable, kRaceKey, details};
};

namespace combination_odds {
using enum Rule;
inline constexpr Field kUmarenSlot[] = {{0, 4, AsCut, "Kumi"}, {4, 6, AsCut, "Odds"}, {10, 3, AsCut, "Ninki"}};
inline constexpr Field kWideSlot[] = {
    {0, 4, AsCut, "Kumi"}, {4, 5, AsCut, "OddsLow"}, {9, 5, AsCut, "OddsHigh"}, {14, 3, AsCut, "Ninki"}};
inline constexpr Field kUmatanSlot[] = {{0, 4, AsCut, "Kumi"}, {4, 6, AsCut, "Odds"}, {10, 3, AsCut, "Ninki"}};
inline constexpr Field kSanrenSlot[] = {{0, 6, AsCut, "Kumi"}, {6, 6, AsCut, "Odds"}, {12, 3, AsCut, "Ninki"}};
inline constexpr Field kSanrentanSlot[] = {{0, 6, AsCut, "Kumi"}, {6, 7, AsCut, "Odds"}, {13, 4, AsCut, "Ninki"}};
} // namespace combination_odds

inline constexpr CombinationOdds kO2Odds{"ODDS_UMAREN_HEAD", "ODDS_UMAREN", "UmarenFlag", "TotalHyosuUmaren",
                                         153, combination_odds::kUmarenSlot, 2042};
inline constexpr CombinationOdds kO3Odds{"ODDS_WIDE_HEAD", "ODDS_WIDE", "WideFlag", "TotalHyosuWide",
                                         153, combination_odds::kWideSlot, 2654};
inline constexpr CombinationOdds kO4Odds{"ODDS_UMATAN_HEAD", "ODDS_UMATAN", "UmatanFlag", "TotalHyosuUmatan",
                                         306, combination_odds::kUmatanSlot, 4031};
inline constexpr CombinationOdds kO5Odds{"ODDS_SANREN_HEAD", "ODDS_SANREN", "SanrenFlag", "TotalHyosuSanren",
                                         816, combination_odds::kSanrenSlot, 12293};
inline constexpr CombinationOdds kO6Odds{"ODDS_SANRENTAN_HEAD", "ODDS_SANRENTAN", "SanrentanFlag",
                                         "TotalHyosuSanrentan", 4896, combination_odds::kSanrentanSlot, 83285};
