#pragma once
// The careers of the sample week's horses: what the sample's horse masters count. A
// horse's career is the runs the sample lists (the results of its weeks) and an earlier
// career before them that the sample counts but does not list; both are folded into the
// same counts here, so the writer of the sample and its checks agree on what a master
// holds.
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace samplecareer {

// The sample's one source of chance: a fixed hash of a few numbers, in [0, 1). The same
// numbers give the same value on every run and every machine.
inline double chance(std::initializer_list<std::uint64_t> keys)
{
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t k : keys) {
        x ^= k + 0x9E3779B97F4A7C15ull + (x << 6) + (x >> 2);
        x += 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
    }
    return static_cast<double>(x >> 11) * 0x1.0p-53;
}

// A horse's ability in [0, 1) from the serial of its registration number: the better
// horses win more often, in the weeks of the sample and before them.
inline double ability(int serial)
{
    return chance({77, static_cast<std::uint64_t>(serial)});
}

// A horse's bent, from the serial of its registration number: the surface it races on
// (about half the horses on the dirt) and its best distance, mostly a sprint or a mile,
// fewer over middle distances and a few stayers; on the dirt the distances are shorter.
struct Aptitude {
    bool dirt;
    int distance;  // metres
};

inline Aptitude aptitudeOf(int serial)
{
    const auto at = [serial](std::uint64_t what) { return chance({78, static_cast<std::uint64_t>(serial), what}); };
    const bool dirt = at(1) < 0.48;
    const double u = at(2);
    const int distance = at(3) < (dirt ? 0.04 : 0.08) ? 2400 + static_cast<int>(u * 800)
                         : dirt                       ? 1100 + static_cast<int>(900 * std::pow(u, 1.2))
                                                      : 1100 + static_cast<int>(1300 * std::pow(u, 1.5));
    return {dirt, distance};
}

// The distance band of the master's counts a distance lies in: 1 up to 1600 m, 2 up to
// 2200 m, 3 longer.
inline int bandOf(int distance)
{
    return distance <= 1600 ? 1 : distance <= 2200 ? 2 : 3;
}

// One run as the master counts it: the row of the surface and direction (1 turf straight,
// 2 turf right, 3 turf left, 4 to 6 the same on dirt, 7 jumps), of the distance band (1 to
// 3 turf up to 1600 m, up to 2200 m and longer, 4 to 6 the same on dirt; 0 for a jump run,
// which the distances do not count) and of the going (1 to 4 turf good to heavy, 5 to 8 dirt, 9 to 12 jumps);
// the place (0 when the horse did not finish), the running style (1 front-runner to 4
// closer, 0 none), the prize money in hundreds of yen.
struct CareerRun {
    int baRow;
    int kyoriRow;
    int jyotaiRow;
    int place;
    int style;
    long prize;
};

// The column of a place among the six finishing counts: 1st to 5th, then unplaced.
inline int placeColumn(int place)
{
    return place >= 6 ? 6 : place;
}

// The counts of a horse master, each count row indexed 1 to 6 (0 unused).
struct Career {
    using Counts = std::array<int, 7>;
    Counts sogo{};
    std::array<Counts, 8> ba{};
    std::array<Counts, 13> jyotai{};
    std::array<Counts, 7> kyori{};
    std::array<int, 5> style{};
    long honsyo = 0;
    long syutoku = 0;
    int races = 0;
    int lastPlace = 0;

    void add(const CareerRun& run)
    {
        ++races;
        // A run that did not finish counts among the unplaced.
        const int c = run.place < 1 ? 6 : placeColumn(run.place);
        ++sogo[c];
        ++ba[run.baRow][c];
        ++jyotai[run.jyotaiRow][c];
        ++kyori[run.kyoriRow][c];
        if (run.style >= 1 && run.style <= 4)
            ++style[run.style];
        honsyo += run.prize;
        // The earnings that count for the class: half of each win's first prize.
        if (run.place == 1)
            syutoku += run.prize / 2;
    }
};

// The first prize, in hundreds of yen, of a race of each class: the maiden races, the 1勝 to
// 3勝 classes, the open races.
constexpr long kClassFirstPrize[] = {56000, 83000, 111000, 182000, 240000};
constexpr double kPrizeShares[] = {0, 1.0, 0.4, 0.25, 0.15, 0.1};

// The class a horse's wins put it in: 0 a maiden, a class up with each win to the open
// class (4), which a two-year-old reaches with its second win.
inline int classOfWins(int age, int wins)
{
    return age <= 2 && wins >= 2 ? 4 : std::min(wins, 4);
}

// The prize of a place from a race's first prize: the shares of 1st to 5th, rounded down
// to thousands of yen.
inline long placePrize(long firstPrize, int place)
{
    if (place < 1 || place > 5)
        return 0;
    return static_cast<long>(firstPrize * kPrizeShares[place]) / 10 * 10;
}

// A horse's running style, from the serial of its registration number: 1 a front-runner, 2
// one that races near the front, 3 one from midfield, 4 a closer.
inline int styleOf(int serial)
{
    return 1 + serial % 4;
}

// Whether a horse of an age races over the jumps from before the sample's weeks, from the
// serial of its registration number: a few of the three-year-olds, more of the older horses,
// each after a flat career, all of them of the lesser half on the flat (the better ones stay
// on it for the open races).
inline bool jumper(int serial, int age)
{
    const double share = age <= 2 ? 0 : age == 3 ? 0.004 : age == 4 ? 0.02 : age == 5 ? 0.03 : 0.04;
    return chance({79, static_cast<std::uint64_t>(serial)}) < share * (ability(serial) < 0.5 ? 2.0 : 0.0);
}

// Whether a horse of an age, on the flat before the sample's weeks, turns to the jumps in
// them: as many again of the lesser half as race over the jumps already.
inline bool turnsToJumps(int serial, int age)
{
    const double share = age <= 2 ? 0 : age == 3 ? 0.012 : age == 4 ? 0.02 : 0.03;
    return !jumper(serial, age)
           && chance({129, static_cast<std::uint64_t>(serial)}) < share * (ability(serial) < 0.5 ? 2.0 : 0.0);
}

// The row of the master's going counts of a jump run on a going: the jumps' own, after the
// turf's and the dirt's.
inline int jumpGoingRow(int going)
{
    return 8 + std::clamp(going, 1, 4);
}

// The runs a horse made before the sample's weeks, from its registration number (the birth
// year, then a serial). The sample is of December 2026 and holds the results of the half
// season since the end of June, when the two-year-olds' races begin: a two-year-old ran
// no earlier race; older horses ran about four times a year of age beyond two. A horse wins
// about one race in eleven, the better ones more often, each win moving it up a class (a
// two-year-old's second win to the open class), whose races pay more. It races mostly on
// its surface and in the band of its distance. A jump horse of four or more ran its last few
// over the jumps (a three-year-old starts over them in the season).
inline std::vector<CareerRun> earlierCareer(const QString& kettoNum)
{
    const int age = 2026 - kettoNum.left(4).toInt();
    const int serial = kettoNum.mid(4).toInt();
    std::vector<CareerRun> runs;
    const auto at = [serial](int run, int what) {
        return chance({static_cast<std::uint64_t>(serial), static_cast<std::uint64_t>(run),
                       static_cast<std::uint64_t>(what)});
    };
    const int count = age <= 2 ? 0 : (age - 2) * 4 + static_cast<int>(at(0, 0) * 5);
    const double a = ability(serial);
    const int baseStyle = styleOf(serial);
    const Aptitude bent = aptitudeOf(serial);
    const int jumps = jumper(serial, age) && age >= 4 ? std::min(count, 2 + static_cast<int>(at(0, 7) * 6)) : 0;
    int wins = 0;
    for (int k = 1; k <= count; ++k) {
        // Mostly on its surface and over its distance, now and then the other surface or a
        // distance a band away.
        const bool turf = (at(k, 1) < 0.9) != bent.dirt;
        const bool right = at(k, 2) < 0.6;
        const double d = at(k, 3);
        const int band = std::clamp(bandOf(bent.distance) + (d < 0.08 ? -1 : d > 0.92 ? 1 : 0), 1, 3);
        const double g = at(k, 4);
        const int going = g < 0.7 ? 1 : g < 0.85 ? 2 : g < 0.95 ? 3 : 4;
        const double u = at(k, 5);
        const int place = 1 + static_cast<int>(u * (18 - 15 * a));
        const double s = at(k, 6);
        const int style = std::clamp(baseStyle + (s < 0.15 ? -1 : s > 0.85 ? 1 : 0), 1, 4);
        const long prize = placePrize(kClassFirstPrize[classOfWins(age, wins)], place);
        if (k > count - jumps)
            runs.push_back({7, 0, jumpGoingRow(going), place, style, prize});
        else
            runs.push_back({turf ? (right ? 2 : 3) : (right ? 5 : 6), (turf ? 0 : 3) + band, (turf ? 0 : 4) + going,
                            place, style, prize});
        wins += place == 1;
    }
    return runs;
}

} // namespace samplecareer
