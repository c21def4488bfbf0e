#pragma once
// The odds of a race's bets, all but the bracket quinella and the place bets from one set
// of win probabilities, those two from pools of their own, and the pay of the winning
// tickets.
#include "sample/Race.h"

#include <vector>

namespace sample {

// One bet of a race's odds: its horses (or frames), its odds in tenths (a low and a high
// value for place and wide bets), the pay of a winning ticket for 100 yen in tens of yen,
// its popularity; `off` for a bet not sold (a scratched runner, a frame of one).
struct Priced {
    std::vector<int> kumi;
    long odds = 0;
    long high = 0;
    long pay = 0;
    int ninki = 0;
    bool off = false;
};

struct OddsTable {
    std::vector<Priced> win, place, bracket, quinella, wide, exacta, trio, trifecta;
};

OddsTable priceRace(const Race& race, const std::vector<double>& p);
const Priced& bet(const std::vector<Priced>& bets, const std::vector<int>& kumi);

} // namespace sample
