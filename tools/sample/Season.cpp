#include "sample/Season.h"

#include "sample/Changes.h"
#include "sample/Horses.h"
#include "sample/People.h"
#include "sample/Programme.h"
#include "sample/Running.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <utility>

namespace sample {

namespace {

// The horses of the stable the season enters its races from; those never entered are left
// out of the sample.
constexpr int kStable = 12000;

// Where the draw of the owners put three or more runners of one owner in a race, the
// extra ones go to owners of one or two horses, whose own horses take their place; a pass
// or two leaves two of one owner in a race at most.
void spreadOwners(World& world)
{
    constexpr int kClubsAndLarge = 26;
    int cursor = 0;
    for (int pass = 0; pass < 6; ++pass) {
        bool moved = false;
        for (const std::vector<Race>* list : {&world.past, &world.races})
            for (const Race& race : *list) {
                std::map<int, int> runners;
                for (int h : race.horses)
                    if (++runners[gHorses[h].owner] > 2) {
                        while (gHorses[cursor].owner < kClubsAndLarge)
                            cursor = (cursor + 1) % world.horses;
                        std::swap(gHorses[h].owner, gHorses[cursor].owner);
                        cursor = (cursor + 1) % world.horses;
                        moved = true;
                    }
            }
        if (!moved)
            return;
    }
}

// Keeps the horses of the stable that were entered, in the order of their numbers, and
// gives them their owners and breeders; the races refer to them by their new numbers.
void keepEntered(World& world, const std::vector<Form>& form)
{
    std::vector<int> number(gHorses.size(), -1);
    std::vector<Horse> kept;
    for (std::size_t h = 0; h < gHorses.size(); ++h)
        if (form[h].lastRun >= 0) {
            number[h] = static_cast<int>(kept.size());
            kept.push_back(gHorses[h]);
            world.form.push_back(form[h]);
        }
    for (std::vector<Race>* list : {&world.past, &world.races})
        for (Race& race : *list)
            for (int& h : race.horses)
                h = number[h];
    gHorses = std::move(kept);
    world.horses = static_cast<int>(gHorses.size());
    const std::vector<int> owners = ownersOf(world.horses), breeders = breedersOf(world.horses);
    for (int h = 0; h < world.horses; ++h) {
        gHorses[h].owner = owners[h];
        gHorses[h].breeder = breeders[h];
    }
    spreadOwners(world);
    world.owners = *std::max_element(owners.begin(), owners.end()) + 1;
    world.breeders = *std::max_element(breeders.begin(), breeders.end()) + 1;
}

// The row of the master's counts that a sample run counts in.
samplecareer::CareerRun careerRun(const Race& race, int umaban)
{
    // The rows of the turf's straight, right-handed and left-handed courses, then the dirt's;
    // a jump run counts in the jumps' rows.
    static const std::map<QString, int> kRows = {{"10", 1}, {"17", 2}, {"18", 2}, {"11", 3},
                                                 {"12", 3}, {"24", 5}, {"23", 6}};
    const int d = race.distance();
    const int band = d <= 1600 ? 1 : d <= 2200 ? 2 : 3;
    const bool dirt = race.onDirt();
    const int going = race.going[dirt ? 2 : 1].digitValue();
    const int place = race.place(umaban);
    const int style = place > 0 ? race.style(umaban) : 0;
    if (race.jump)
        return {7, 0, samplecareer::jumpGoingRow(going), place, style, race.prize(place)};
    return {kRows.at(race.track()), (dirt ? 3 : 0) + band, (dirt ? 4 : 0) + going, place, style, race.prize(place)};
}

} // namespace

// The season, week by week from the first: each week's races entered and their jockeys
// booked, then run and counted in their horses' records; this week's with its day-of
// changes, Sunday's entered before Saturday is run.
World makeWorld()
{
    gHorses.clear();
    clearWins();
    std::vector<Form> form;
    std::vector<int> lastJockey(kStable, -1);
    for (int h = 0; h < kStable; ++h) {
        gHorses.push_back(makeHorse(h));
        form.push_back(earlierForm(h));
    }
    World world;
    for (int w = kPastWeeks; w >= 0; --w) {
        std::vector<Race> races = racesOfWeek(w);
        std::vector<bool> busy(gHorses.size());
        for (Race& race : races)
            enter(race, w, form, busy);
        bookJockeys(races, lastJockey);
        if (w == 0)
            announce(races);
        for (Race& race : races) {
            settle(race);
            if (race.run())
                tally(race, w, form);
        }
        std::vector<Race>& list = w == 0 ? world.races : world.past;
        list.insert(list.end(), races.begin(), races.end());
    }
    std::sort(world.past.begin(), world.past.end(), [](const Race& a, const Race& b) { return a.index < b.index; });
    keepEntered(world, form);
    breedDams(gHorses);
    nameHorses(gHorses);
    std::vector<Race*> runs;
    for (std::vector<Race>* list : {&world.past, &world.races})
        for (Race& race : *list)
            runs.push_back(&race);
    weighIn(runs);
    return world;
}

// Each horse's career: its earlier one and every result the sample holds for it.
std::vector<samplecareer::Career> careers(const World& w)
{
    std::vector<samplecareer::Career> all(w.horses);
    for (int h = 0; h < w.horses; ++h)
        for (const samplecareer::CareerRun& run : samplecareer::earlierCareer(horse(h).kettoNum))
            all[h].add(run);
    for (const std::vector<Race>* list : {&w.past, &w.races})
        for (const Race& race : *list)
            if (race.run())
                for (int u = 1; u <= race.runners; ++u)
                    if (race.starts(u))
                        all[race.horseAt(u)].add(careerRun(race, u));
    return all;
}

} // namespace sample
