#include "sample/Programme.h"

#include <algorithm>
#include <cstdint>

namespace sample {

namespace {

// Race `raceNum` of a venue's day; `index` numbers the races, this week's 0 to 47, those
// of week w before from 48 w on.
Race makeRace(const QDate& day, const Meeting& meeting, int slot, int nichiji, int raceNum, int index)
{
    Race race;
    race.day = day;
    race.venue = venueOf(meeting.jyoCD);
    race.kaiji = meeting.kaiji;
    race.slot = slot;
    race.nichiji = nichiji;
    race.raceNum = raceNum;
    race.index = index;
    return race;
}

// The distance of a race from its course's table, the shorter ones more often: no more than
// 2000 m for two-year-olds, the longest ones (beyond 2600 m) for open races only, and one
// the dirt course has too for this week's race that may move to the dirt.
int distanceOf(const Race& race)
{
    const std::vector<int>& table = race.dirt ? race.venue->dirtDistances : race.venue->turfDistances;
    const std::vector<int>& other = race.dirt ? race.venue->turfDistances : race.venue->dirtDistances;
    std::vector<int> choices;
    for (int d : table) {
        if ((race.twoYearOld() && d > 2000) || (d > 2600 && race.klass != "999"))
            continue;
        if (race.thisWeek() && race.raceNum == 8 && std::find(other.begin(), other.end(), d) == other.end())
            continue;
        for (int n = d <= 2000 ? 4 : d <= 2400 ? 2 : 1; n > 0; --n)
            choices.push_back(d);
    }
    return choices[static_cast<std::size_t>(chance({12, key(race.index)}) * choices.size())];
}

// The field a race is written for: mostly 12 to 16, debut and two-year-old races fewer,
// the open specials more; a race runs with fewer when fewer horses fit it.
int fieldOf(const Race& race)
{
    const double f = chance({18, key(race.index)});
    const int most = race.klass == "701" ? 14 : race.klass == "999" ? 18 : 16;
    const int field = most - static_cast<int>(f * f * (most - 6));
    return std::min(18, field + (chance({19, key(race.index)}) < 0.3 ? 2 : 0));
}

// The weather and going of a venue's day at race r: mostly fine and good, the dirt going
// the heavier after rain; the weather of the day is not always the going's (a cloudy day on
// a going still wet, a shower on a good one). Now and then it changes during the day: rain
// sets in and the going grows heavier, or a wet track dries out under clearing skies.
QString goingOf(int w, int d, int slot, int r)
{
    const double g = chance({3, key(w), key(d), key(slot)}), sky = chance({24, key(w), key(d), key(slot)});
    int turf = g < 0.72 ? 1 : g < 0.88 ? 2 : g < 0.96 ? 3 : 4;
    int dirt = std::min(4, turf + (turf > 1 && sky < 0.5 ? 1 : 0));
    int weather = turf == 1 ? (sky < 0.6 ? 1 : sky < 0.93 ? 2 : 4) : sky < 0.3 ? 2 : sky < 0.8 ? 3 : 4;
    const double turn = chance({58, key(w), key(d), key(slot)});
    const int from = 4 + static_cast<int>(chance({59, key(w), key(d), key(slot)}) * 7);
    if (turn < 0.12 && r >= from) {
        weather = turn < 0.06 ? 3 : 4;
        turf = std::min(4, turf + 1);
        dirt = std::min(4, dirt + 1);
    } else if (turn < 0.2 && turf > 1 && r >= from) {
        weather = turn < 0.16 ? 2 : 1;
        turf -= 1;
        dirt = std::max(1, dirt - 1);
    }
    return QString::number(weather) + QString::number(turf) + QString::number(dirt);
}

} // namespace

// The races a race number may be, one drawn for each venue and day. In the summer the
// three-year-old maidens run their last races and the two-year-olds their first, their
// maiden races from the fifth week on and the races of their winners from the tenth;
// from September the two-year-olds' races open the day. Races 9 to 11 are the specials,
// the two-year-olds' on Saturdays.
std::vector<Entry> programmeOptions(int r, int w, bool saturday)
{
    const bool summer = w >= 15, debutsOnly = w >= 22;
    const Entry maiden2{2, "703"}, maiden3{3, "703"}, debut{2, "701"}, class1{4, "005"}, class2{4, "010"},
        class3{4, "016"}, open{4, "999"}, winners2{2, "005"};
    switch (r) {
    case 1:
        return {summer ? maiden3 : maiden2};
    case 2:
        return {debutsOnly ? maiden3 : maiden2};
    case 3:
        return {summer ? maiden3 : maiden2, class1};
    case 4:
        return {summer ? maiden3 : maiden2, debut, class1};
    case 5:
        return {debut};
    case 6:
        return {class1, debutsOnly ? debut : class1};
    case 7:
        return {class1, class2};
    case 8:
        return {class1, class2};
    case 9:
        return saturday && w <= 16 ? std::vector<Entry>{winners2} : std::vector<Entry>{class1, class2};
    case 10:
        return {class2, class3};
    case 11:
        return {class3, open, open};
    default:
        return {class1, class1, class2};
    }
}

// The conditions of a race: its entry of the day's programme, on the turf or the dirt (the
// specials mostly on the turf), the weight rule (two- and three-year-olds by age, the specials
// allowance or handicap races, now and then a handicap among the others, set weights
// else), a few races for fillies and mares. This week's open specials are graded, one a
// handicap, and Sunday's race 10 of the western venue is for fillies and mares.
void setConditions(Race& race, int w, bool saturday, int shift)
{
    const int r = race.raceNum;
    const std::uint64_t day = key(race.index / kRacesPerDay);
    std::vector<Entry> options = programmeOptions(r, w, saturday);
    const std::size_t drawn = static_cast<std::size_t>(chance({20, day, key(r)}) * options.size());
    const Entry e = options[(drawn + shift) % options.size()];
    race.ages = e.ages;
    race.klass = e.klass;
    const double rule = chance({21, day, key(r)});
    race.jyuryo = race.ages <= 3 || race.klass == "701" ? "3"
                  : r == 11                               ? (rule < 0.4 ? "1" : "2")
                  : race.special()                         ? (rule < 0.35 ? "1" : "4")
                  : r == 12 && rule < 0.2                  ? "1"
                                                           : "4";
    race.grade = race.special() ? "E" : " ";
    const bool thisWeek = w == 0;
    if (thisWeek && r == 11) {
        race.ages = 4;
        race.klass = "999";
        race.grade = saturday == (race.slot == 1) ? (saturday ? "B" : "C") : "E";
        if (race.grade == "C")
            race.jyuryo = "1";
    }
    race.fillies = thisWeek ? r == 10 && !saturday && race.slot == 1
                            : race.ages != 2 && chance({22, day, key(r)}) < 0.06;
    race.dirt = chance({23, day, key(r)}) < (race.special() ? 0.25 : race.twoYearOld() ? 0.45 : 0.6);
    if (thisWeek && r == 8)
        race.dirt = false;  // the race that may move to the dirt
    race.kyori = distanceOf(race);
    race.runners = race.grade == "B" || race.grade == "C" ? 18 : fieldOf(race);
}

// The 48 races of week w before this one (0 for this week), with their conditions and
// going; their horses are entered later. Each of the week's two meetings races on
// Saturday and Sunday; this week is the fifth and sixth days of the meetings of December.
std::vector<Race> racesOfWeek(int w)
{
    std::vector<Race> races;
    const std::vector<const Meeting*> meetings = meetingsOf(w);
    for (int d = 0; d < 2; ++d)
        for (int v = 0; v < 2; ++v)
            for (int r = 1; r <= kRacesPerDay; ++r) {
                const int i = static_cast<int>(races.size());
                const Meeting& m = *meetings[v];
                const int nichiji = 2 * (m.firstWeek - w) + d + 1;
                Race race = makeRace(kSaturday.addDays(d - 7 * w), m, v, nichiji, r, w == 0 ? i : 48 * w + i);
                setConditions(race, w, d == 0);
                race.going = w == 0 ? (d == 0 ? "223" : "434") : goingOf(w, d, v, r);
                races.push_back(race);
            }
    return races;
}

} // namespace sample
