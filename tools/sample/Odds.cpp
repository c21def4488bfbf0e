#include "sample/Odds.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace sample {

namespace {

// The chances of each bet of a race from its win probabilities, each runner's chance of a
// place after the ones before it being its share of what the rest hold.
struct Chances {
    std::vector<double> p;

    double exacta(int i, int j) const { return p[i] * p[j] / (1 - p[i]); }
    double trifecta(int i, int j, int k) const { return exacta(i, j) * p[k] / (1 - p[i] - p[j]); }
    double quinella(int i, int j) const { return exacta(i, j) + exacta(j, i); }
    double trio(int i, int j, int k) const
    {
        return trifecta(i, j, k) + trifecta(i, k, j) + trifecta(j, i, k) + trifecta(j, k, i) + trifecta(k, i, j)
               + trifecta(k, j, i);
    }
    int runners() const { return static_cast<int>(p.size()) - 1; }
    double wide(int i, int j) const
    {
        double sum = 0;
        for (int k = 1; k <= runners(); ++k)
            if (k != i && k != j)
                sum += trio(i, j, k);
        return sum;
    }
    double place(int i) const
    {
        double sum = 0;
        for (int j = 1; j <= runners(); ++j)
            for (int k = j + 1; k <= runners(); ++k)
                if (j != i && k != i)
                    sum += trio(i, j, k);
        return sum;
    }
};

// The share of the stakes that each kind of bet pays back.
constexpr double kWinRate = 0.80, kBracketRate = 0.775, kQuinellaRate = 0.775, kExactaRate = 0.75,
                 kTrioRate = 0.75, kTrifectaRate = 0.725;

// Odds in tenths from a pay-back rate and a chance: rounded down, at least 1.0.
long tenths(double rate, double chance, long most)
{
    return std::clamp(static_cast<long>(std::floor(rate / chance * 10 + 1e-9)), 10L, most);
}

// Popularity: 1 for the lowest odds, the same for equal odds.
void rank(std::vector<Priced>& bets)
{
    std::vector<long> sold;
    for (const Priced& b : bets)
        if (!b.off)
            sold.push_back(b.odds);
    std::sort(sold.begin(), sold.end());
    for (Priced& b : bets)
        b.ninki = b.off ? 0 : 1 + static_cast<int>(std::lower_bound(sold.begin(), sold.end(), b.odds) - sold.begin());
}

// The combinations of `size` runners of n, in the order of the odds records: each in
// ascending order, or in every order for the bets on an order.
std::vector<std::vector<int>> combinations(int n, int size, bool ordered)
{
    std::vector<std::vector<int>> all;
    for (int x = 1; x <= n; ++x)
        for (int y = ordered ? 1 : x + 1; y <= n; ++y) {
            if (y == x)
                continue;
            if (size == 2) {
                all.push_back({x, y});
                continue;
            }
            for (int z = ordered ? 1 : y + 1; z <= n; ++z)
                if (z != x && z != y)
                    all.push_back({x, y, z});
        }
    return all;
}

// The place pool: its bettors stake on each runner about its chance of a place, more or
// less, the outsiders a little more than their chance. The pool less the takeout and the stakes on the three placed is their profit, shared
// in three, each third among the stakes on one of them; a share below ten yen a ticket pays
// the stake back. A runner's odds range from its pay beside the two others most staked on to
// its pay beside the two least.
constexpr double kPlaceRate = 0.80;

struct PlacePool {
    std::vector<double> stakes;  // by post position from 1, none on a runner not sold
    double total = 0;

    // The pay in tens of yen of runner u placed beside runners a and b.
    long pay(int u, int a, int b) const
    {
        const double profit = std::max(0.0, total * kPlaceRate - stakes[u] - stakes[a] - stakes[b]) / 3;
        return 10 + std::min(static_cast<long>(std::floor(profit / stakes[u] * 10 + 1e-9)), 9989L);
    }
    // The pay of runner u beside the two others of the most or the least stakes.
    long payBeside(int u, bool most) const
    {
        std::vector<std::pair<double, int>> others;
        for (int v = 1; v < static_cast<int>(stakes.size()); ++v)
            if (v != u && stakes[v] > 0)
                others.push_back({stakes[v], v});
        std::sort(others.begin(), others.end());
        if (most)
            std::reverse(others.begin(), others.end());
        return pay(u, others[0].second, others[1].second);
    }
};

PlacePool placePool(const Race& race, const Chances& c)
{
    PlacePool pool;
    pool.stakes.assign(c.p.size(), 0.0);
    for (int u = 1; u <= c.runners(); ++u)
        if (c.p[u] > 0)
            pool.total += pool.stakes[u] = std::pow(c.place(u), 0.75) * std::exp(0.6 * (chance({190, key(race.index), key(u)}) - 0.5));
    return pool;
}

// The place bets of a race from its pool, the pay of the placed three once it is run; their
// popularity by the stakes on them, so that no two share a rank.
std::vector<Priced> placeBets(const Race& race, const Chances& c)
{
    const PlacePool pool = placePool(race, c);
    const bool run = race.order.size() >= 3;
    std::vector<Priced> bets;
    for (int u = 1; u <= c.runners(); ++u) {
        Priced b{{u}};
        b.off = pool.stakes[u] <= 0;
        if (!b.off) {
            b.odds = pool.payBeside(u, true);
            b.high = pool.payBeside(u, false);
            const auto placed = std::find(race.order.begin(), race.order.begin() + (run ? 3 : 0), u);
            if (run && placed != race.order.begin() + 3) {
                std::vector<int> others(race.order.begin(), race.order.begin() + 3);
                others.erase(std::find(others.begin(), others.end(), u));
                b.pay = pool.pay(u, others[0], others[1]);
            }
            b.ninki = 1;
            for (int v = 1; v <= c.runners(); ++v)
                b.ninki += pool.stakes[v] > pool.stakes[u] || (pool.stakes[v] == pool.stakes[u] && v < u);
        }
        bets.push_back(b);
    }
    return bets;
}

// The odds of a wide bet from its expected odds in tenths: a range from 15% below
// to 30% above them, no higher than `most`; the pay of a winning ticket the expected odds.
Priced rangeOf(double expected, long most)
{
    Priced b;
    b.pay = std::clamp(static_cast<long>(std::floor(expected)), 10L, most);
    b.odds = std::clamp(static_cast<long>(std::floor(expected * 0.85)), 10L, b.pay);
    b.high = std::clamp(static_cast<long>(std::floor(expected * 1.3)), b.pay, std::max(b.pay, most));
    return b;
}

} // namespace

// A race's odds of every bet from one set of win probabilities.
OddsTable priceRace(const Race& race, const std::vector<double>& p)
{
    const int n = race.runners;
    const Chances c{p};
    const auto sold = [&](const std::vector<int>& kumi) {
        return std::all_of(kumi.begin(), kumi.end(), [&](int u) { return p[u] > 0; });
    };
    OddsTable t;
    for (int u = 1; u <= n; ++u) {
        Priced win{{u}};
        win.off = p[u] <= 0;
        if (!win.off)
            win.odds = win.pay = tenths(kWinRate, p[u], 9999);
        t.win.push_back(win);
    }
    t.place = placeBets(race, c);
    // The bracket quinella has a pool of its own: its bettors stake on each pair of frames
    // about its chance, more or less, and the pool pays back its share by their stakes.
    std::vector<double> stakes;
    double pool = 0;
    for (int x = 1; x <= 8; ++x)
        for (int y = x; y <= 8; ++y) {
            double pair = 0;
            for (int i = 1; i <= n; ++i)
                for (int j = i + 1; j <= n; ++j) {
                    const int a = race.wakuban(i), b = race.wakuban(j);
                    if (p[i] > 0 && p[j] > 0 && std::min(a, b) == x && std::max(a, b) == y)
                        pair += c.quinella(i, j);
                }
            stakes.push_back(pair * std::exp(0.5 * (chance({13, key(race.index), key(x), key(y)}) - 0.5)));
            pool += stakes.back();
        }
    for (int x = 1, k = 0; x <= 8; ++x)
        for (int y = x; y <= 8; ++y, ++k) {
            Priced b{{x, y}};
            b.off = stakes[k] <= 0;
            if (!b.off)
                b.odds = b.pay = tenths(kBracketRate, stakes[k] / pool, 99999);
            t.bracket.push_back(b);
        }
    const auto price = [&](std::vector<Priced>& bets, int size, bool ordered, double rate, long most,
                           const auto& chanceOf) {
        for (const std::vector<int>& kumi : combinations(n, size, ordered)) {
            Priced b{kumi};
            b.off = !sold(kumi);
            if (!b.off)
                b.odds = b.pay = tenths(rate, chanceOf(kumi), most);
            bets.push_back(b);
        }
    };
    price(t.quinella, 2, false, kQuinellaRate, 999999, [&](const auto& k) { return c.quinella(k[0], k[1]); });
    price(t.exacta, 2, true, kExactaRate, 999999, [&](const auto& k) { return c.exacta(k[0], k[1]); });
    price(t.trio, 3, false, kTrioRate, 999999, [&](const auto& k) { return c.trio(k[0], k[1], k[2]); });
    price(t.trifecta, 3, true, kTrifectaRate, 9999999,
          [&](const auto& k) { return c.trifecta(k[0], k[1], k[2]); });
    // A wide bet pays less than the quinella of its pair: its range lies below it.
    for (std::size_t i = 0; i < t.quinella.size(); ++i) {
        Priced b{t.quinella[i].kumi};
        b.off = t.quinella[i].off;
        if (!b.off) {
            const Priced range = rangeOf(kQuinellaRate / c.wide(b.kumi[0], b.kumi[1]) * 10,
                                         std::min(t.quinella[i].odds, 99999L));
            b.odds = range.odds;
            b.high = range.high;
            b.pay = range.pay;
        }
        t.wide.push_back(b);
    }
    for (std::vector<Priced>* bets : {&t.win, &t.bracket, &t.quinella, &t.wide, &t.exacta, &t.trio,
                                      &t.trifecta})
        rank(*bets);
    return t;
}

const Priced& bet(const std::vector<Priced>& bets, const std::vector<int>& kumi)
{
    for (const Priced& b : bets)
        if (b.kumi == kumi)
            return b;
    throw std::runtime_error("no such bet");
}

} // namespace sample
