#pragma once
#include "platform/db/Recordset.h"

#include <QString>

#include <iterator>

// The eight bet types of a payout row of HARAI, in the order the payout texts list them.

// How a bet type's number field reads: one horse, a frame pair, or two or three horses.
enum class Combination { Horse, Frame, Pair, Triple };

struct BetType {
    const char* title;      // "単勝" ... "３連単"
    const char* group;      // columns <group><number> n, <group>Pay n, <group>Ninki n
    const char* number;     // "Umaban" or "Kumi"
    int stored;             // entries the row holds
    Combination combination;
    const char* separator;  // between the horses
};

constexpr BetType kBetTypes[] = {
    {"単勝", "PayTansyo", "Umaban", 3, Combination::Horse, ""},
    {"複勝", "PayFukusyo", "Umaban", 5, Combination::Horse, ""},
    {"枠連", "PayWakuren", "Kumi", 3, Combination::Frame, "-"},
    {"馬連", "PayUmaren", "Kumi", 3, Combination::Pair, "-"},
    {"ワイド", "PayWide", "Kumi", 7, Combination::Pair, "-"},
    {"馬単", "PayUmatan", "Kumi", 6, Combination::Pair, "→"},
    {"３連複", "PaySanrenpuku", "Kumi", 3, Combination::Triple, "-"},
    {"３連単", "PayReserved2", "Kumi", 6, Combination::Triple, "→"},
};
constexpr int kBetTypeCount = static_cast<int>(std::size(kBetTypes));

// The number field, amount and popularity of entry n of the current row.
QString numberField(const Recordset& rs, const BetType& type, int n);
QString payField(const Recordset& rs, const BetType& type, int n);
QString ninkiField(const Recordset& rs, const BetType& type, int n);
// An entry is absent when its number field is the zero code or blanks.
bool entryPresent(const Recordset& rs, const BetType& type, int n);
// The combination: a horse right-aligned in two places, a frame pair "3-6", horses of
// two places joined by the separator (" 3-12", "12→ 3→ 7").
QString combinationText(const QString& field, const BetType& type);
