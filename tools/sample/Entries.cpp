#include "sample/Entries.h"

#include "sample/People.h"
#include "sample/Programme.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace sample {

namespace {

// The venue (its slot in the week) a jockey without mounts of his own rides at for a
// weekend: mostly the main venue of his side of the country or the week's third venue, which
// draws the jockeys of both sides; now and then the main venue of the other side.
int homeVenueOf(int j, const QDate& saturday, const std::vector<const Venue*>& venues)
{
    const bool east = jockeyTozai(j) == "1";
    std::vector<double> weight;
    double total = 0;
    for (std::size_t slot = 0; slot < venues.size(); ++slot)
        total += weight.emplace_back(slot == 2 ? 0.6 : venues[slot]->east != east ? 0.14 : 1.0);
    double pick = chance({31, key(j), static_cast<std::uint64_t>(saturday.toJulianDay())}) * total;
    std::size_t slot = 0;
    while (slot + 1 < weight.size() && (pick -= weight[slot]) >= 0)
        ++slot;
    return static_cast<int>(slot);
}

// Whether a jockey without mounts of his own rides on a day.
bool ridesOn(int j, const QDate& day)
{
    return chance({30, key(j), static_cast<std::uint64_t>(day.toJulianDay())}) >= 0.08;
}

// The venue each jockey rides at on each day of a week's races, the same for the weekend:
// where most of the horses he rode last run race that week, else his own, a jump jockey's
// where one of the week's jump races is, the more of them the likelier (on most weekends,
// the leading ones on nearly every one); -1 on a day he does not ride. A venue short of riders
// takes them from the venue of the most, those with the fewest mounts there and the least
// sought-after first, until they are as many as they can be (a jump jockey counts among
// them, but stays).
std::map<QDate, std::vector<int>> venuesOfJockeys(const std::vector<Race>& races, const std::vector<int>& lastJockey)
{
    constexpr int kFewestRiders = 36;
    std::vector<std::array<int, 3>> mounts(kJockeys);
    std::vector<const Venue*> venueOfSlot;
    std::set<QDate> days;
    for (const Race& race : races) {
        days.insert(race.day);
        if (race.slot >= static_cast<int>(venueOfSlot.size()))
            venueOfSlot.resize(race.slot + 1);
        venueOfSlot[race.slot] = race.venue;
        for (int h : race.horses)
            if (lastJockey[h] >= 0)
                ++mounts[lastJockey[h]][race.slot];
    }
    // The venue of each of the week's jump races.
    std::vector<int> jumpSlots;
    for (const Race& race : races)
        if (race.jump)
            jumpSlots.push_back(race.slot);
    std::vector<int> slot(kJockeys);
    std::vector<bool> booked(kJockeys), overTheJumps(kJockeys);
    for (int j = 0; j < kJockeys; ++j) {
        const auto& m = mounts[j];
        const auto most = std::max_element(m.begin(), m.end());
        booked[j] = *most > 0 && std::count(m.begin(), m.end(), *most) == 1;
        slot[j] = booked[j] ? static_cast<int>(most - m.begin()) : homeVenueOf(j, *days.begin(), venueOfSlot);
        const std::uint64_t week = static_cast<std::uint64_t>(days.begin()->toJulianDay());
        if (jumpJockey(j) && !jumpSlots.empty() && chance({38, key(j), week}) < 0.1 + 0.9 * jumpStanding(j)) {
            booked[j] = overTheJumps[j] = true;
            slot[j] = jumpSlots[static_cast<std::size_t>(chance({37, key(j), week}) * jumpSlots.size())];
        }
    }
    for (;;) {
        std::vector<int> riders(venueOfSlot.size());
        for (int s : slot)
            ++riders[s];
        const int fewest = static_cast<int>(std::min_element(riders.begin(), riders.end()) - riders.begin());
        const int most = static_cast<int>(std::max_element(riders.begin(), riders.end()) - riders.begin());
        if (riders[fewest] >= kFewestRiders || riders[most] - riders[fewest] < 2)
            break;
        int moved = -1;
        for (int j = 0; j < kJockeys; ++j)
            if (slot[j] == most && !overTheJumps[j]
                && (moved < 0 || std::pair(mounts[j][most], demandOf(j)) < std::pair(mounts[moved][most], demandOf(moved))))
                moved = j;
        slot[moved] = fewest;
        booked[moved] = false;
    }
    std::map<QDate, std::vector<int>> venues;
    for (const QDate& day : days)
        for (int j = 0; j < kJockeys; ++j)
            venues[day].push_back(booked[j] || ridesOn(j, day) ? slot[j] : -1);
    return venues;
}

// Whether a horse may be entered in a race of the given class: a race of its class, or a
// graded race of the two- or three-year-olds alone, which takes any winner; a jump race of
// week w takes the horses that are jump horses by then, of its class over the jumps, the
// other races none of them. A GI winner runs in graded races only.
bool fits(const Race& race, int w, int klass, const Horse& h, const Form& f)
{
    if (race.jump != h.jumperIn(w) || (f.gradeWon == 3 && !race.graded()))
        return false;
    const int own = race.jump ? jumpClass(f) : horseClass(h, f);
    const bool classFits = own == klass || (race.graded() && race.ages != 4 && own >= 1);
    return (race.ages == 4 ? h.age >= 3 : h.age == race.ages) && classFits && (!race.fillies || h.sexCD == "2");
}

// The weeks a horse rests after its run in week w: mostly two to four, a few up to eight
// (a jump horse three to seven);
// now and then a layoff of three to five months, most often a two-year-old's after its first
// runs (whose whole career the season holds).
int restAfter(int h, int w)
{
    if (horse(h).jumperIn(w)) {
        const double r = chance({14, key(h), key(w)});
        return r < 0.3 ? 3 : r < 0.6 ? 4 : r < 0.85 ? 5 : 7;
    }
    if (chance({125, key(h), key(w)}) < (horse(h).age == 2 ? 0.12 : 0.05))
        return 15 + static_cast<int>(chance({128, key(h), key(w)}) * 4);
    const double r = chance({14, key(h), key(w)});
    return r < 0.32 ? 2 : r < 0.64 ? 3 : r < 0.84 ? 4 : r < 0.94 ? 5 : r < 0.98 ? 6 : 8;
}

// Whether a horse retires after its run in week w, the older the likelier: it is struck off
// the register a few days later and runs no more. None retires in the sample's own week.
bool retiresAfter(int h, int w)
{
    const int age = horse(h).age;
    const double likely = age <= 2 ? 0.003 : age == 3 ? 0.012 : age <= 5 ? 0.02 : age == 6 ? 0.05 : 0.1;
    return w > 0 && chance({126, key(h), key(w)}) < likely;
}

// The weight a horse carries by its age and sex, in tenths of a kilogram: two-year-olds
// 56 kg, three-year-olds 57 kg among themselves; among three-year-olds and up the older
// horses 58 kg and the three-year-olds 3 kg less in July and August, 2 kg in September and
// 1 kg from October; fillies and mares 2 kg less (two-year-olds 1 kg). Over the jumps the
// older horses carry 60 kg, in a J・GI 63 kg, the three-year-olds and the mares 2 kg less.
int weightByAge(const Race& race, const Horse& h)
{
    if (race.jump)
        return (race.grade == "F" ? 630 : 600) - (h.age == 3 ? 20 : 0) - (h.sexCD == "2" ? 20 : 0);
    const int mare = h.sexCD == "2" ? (h.age == 2 ? 10 : 20) : 0;
    if (race.ages != 4)
        return (h.age == 2 ? 560 : 570) - mare;
    const int month = race.day.month();
    const int younger = h.age > 3 ? 0 : month <= 8 ? 30 : month == 9 ? 20 : 10;
    return 580 - younger - mare;
}

// The weights of a race's runners by its rule, in tenths of a kilogram: by age and sex, the
// same with a kilogram more for some in an allowance race (over the jumps a kilogram for each
// jump win after the first, three at most), or the handicapper's: the runners ranked by
// the best grade they won, their wins, then their prize money, the lowest 51 kg and a
// kilogram more for each class of the race, the highest 4 kg above it, half a kilogram more
// for each grade of the best graded race won (1.5 kg a GI winner), fillies and mares 1 kg
// less.
void assignWeights(Race& race, const std::vector<Form>& form)
{
    const int n = race.runners;
    const auto standing = [&](int u) {
        const Form& f = form[race.horseAt(u)];
        return std::tuple(f.gradeWon, f.wins, f.prize);
    };
    race.assigned.assign(n + 1, 0);
    for (int u = 1; u <= n; ++u) {
        const Horse& h = horse(race.horseAt(u));
        int futan = weightByAge(race, h);
        if (race.jump && race.jyuryo == "2") {
            futan += 10 * std::clamp(form[race.horseAt(u)].jumpWins - 1, 0, 3);
        } else if (race.jyuryo == "2") {
            futan += chance({4, key(race.index), key(h.kettoNum.right(6).toInt())}) < 0.4 ? 10 : 0;
        } else if (race.jyuryo == "1") {
            int below = 0;
            for (int v = 1; v <= n; ++v)
                below += standing(v) < standing(u);
            futan = 500 + 10 * std::max(raceClass(race), 1) + 5 * (below * 8 / std::max(n - 1, 1))
                    + 5 * form[race.horseAt(u)].gradeWon - (h.sexCD == "2" ? 10 : 0);
        }
        race.assigned[u] = futan;
    }
}

// The last week in which a horse of three or more that has not run in the sample yet comes
// back to race: after it, the older horses' races are run by those in training, so that
// each of them has its recent runs in the sample.
constexpr int kLastReturn = 22;

// The keys of the candidates from which on they are late returns, and up to which they
// suit the race.
constexpr double kLateReturn = 100;
constexpr double kSuitable = 2.5;

// How far a race in week w lies from what a horse's trainer looks for: the other surface,
// a distance away from its best or more than a step from its last, a venue of the other
// side (less so in the summer, not at all for a graded race); a jump race only by its side.
// The longer the horse has
// waited, the less it counts.
double mismatchOf(const Race& race, int w, const Form& f)
{
    if (race.jump)
        return f.east != race.venue->east ? 0.5 : 0;
    double m = race.dirt != f.bent.dirt ? 3 : 0;
    m += 0.8 * std::max(0, std::abs(race.kyori - f.bent.distance) - 300) / 200.0;
    if (f.lastKyori > 0)
        m += 0.8 * std::max(0, std::abs(race.kyori - f.lastKyori) - 200) / 200.0;
    if (!race.graded() && f.east != race.venue->east)
        m += w > 15 ? 0.5 : 2.5;
    return m / (1 + 0.5 * (f.ready - w));
}

// How far a horse of seven or more, past its best, stands behind the younger ones of its
// earnings for a graded race.
double pastItsBest(const Horse& h)
{
    return h.age >= 7 ? 0.4 * (h.age - 6) : 0;
}

// How far back a graded race's entries put a horse that has not yet run in open company
// in the sample's weeks (one just up from the class below): after most of those that have.
constexpr double kUnproven = 0.6;

// The horses that fit a race in week w, have rested and run in no other race of the week,
// in the order they are entered: those in training (that ran in the sample's weeks
// before), the longest idle first (for a graded race those of the most prize money, the
// old ones after the younger, those new to open races after those that ran in them), then
// horses new to the season (two-year-olds and jump horses any week, older horses in its
// first weeks),
// each the later the less the race suits it; last the older horses that come back late.
// Each in an order of chance.
std::vector<std::pair<double, int>> candidates(const Race& race, int w, const std::vector<Form>& form,
                                               const std::vector<bool>& busy)
{
    std::vector<std::pair<double, int>> fit;
    const int klass = raceClass(race);
    for (int h = 0; h < static_cast<int>(gHorses.size()); ++h) {
        const Form& f = form[h];
        if (busy[h] || f.ready < w || !fits(race, w, klass, horse(h), f))
            continue;
        const double c = chance({10, key(race.index), key(h)});
        const double first = race.graded() ? 0.3 * c + std::exp(-f.prize / 300000.0) + pastItsBest(horse(h))
                                                 + (f.openRuns == 0 ? kUnproven : 0)
                                           : c / (1 + f.ready - w);
        const bool fresh = horse(h).age == 2 || horse(h).jumperIn(w) || w >= kLastReturn;
        const double order = f.lastRun >= 0 ? first : fresh ? 1 + c : kLateReturn + c;
        fit.push_back({order + mismatchOf(race, w, f), h});
    }
    std::sort(fit.begin(), fit.end());
    // A trainer enters four runners in a race at most.
    std::map<int, int> ofTrainer;
    std::erase_if(fit, [&](const std::pair<double, int>& f) { return ++ofTrainer[horse(f.second).trainer] > 4; });
    return fit;
}

// The horses of a race's candidates below a key.
int countBelow(const std::vector<std::pair<double, int>>& fit, double below)
{
    return static_cast<int>(std::count_if(fit.begin(), fit.end(), [below](const auto& f) { return f.first < below; }));
}

} // namespace

// Whether a jockey rides over the jumps: most of those five years past their licence that
// are not among the most sought-after on the flat, no two of one surname. The jump races take
// them first; on the flat they get a few rides.
bool jumpJockey(int j)
{
    static const std::vector<bool> jumps = [] {
        std::vector<bool> of(kJockeys);
        QSet<QString> surnames;
        for (int x = 0; x < kJockeys; ++x) {
            const QString surname = jockeyName(x).section(u'\u3000', 0, 0);
            of[x] = licensedOn(x).year() < kSaturday.year() - 5 && demandOf(x) < 0.6 && chance({36, key(x)}) < 0.5
                    && !surnames.contains(surname);
            if (of[x])
                surnames.insert(surname);
        }
        return of;
    }();
    return jumps.at(j);
}

// How much the trainers of the jump horses seek a jump jockey, from 0 to 1: the leading few
// the most.
double jumpStanding(int j)
{
    return chance({39, key(j)});
}

// How much the trainers seek a jockey, as well as he rides: the leading few get many rides,
// most a few a day; a jockey in his first year is not among the leading ones yet.
double demandOf(int j)
{
    const double s = chance({32, key(j)});
    const double demand = 0.15 + 3 * s * s * s;
    return licensedOn(j).year() == kSaturday.year() ? std::min(demand, 0.8) : demand;
}

// The jockeys of the runners of a week's races, venue by venue and race by race: each
// jockey rides at one venue a weekend, at most one runner a race and ten races a day. A
// runner keeps the jockey of its last run when he rides there that day, mostly; the others are
// booked among the day's riders of the venue, the sought-after ones more often, the
// better runners first, so that the best jockeys get the better horses.
void bookJockeys(std::vector<Race>& races, std::vector<int>& lastJockey)
{
    constexpr int kMostRides = 10;
    constexpr double kSeek = 2.0;
    const std::map<QDate, std::vector<int>> venues = venuesOfJockeys(races, lastJockey);
    std::map<std::pair<QDate, int>, std::vector<int>> ridesOfDay;
    for (Race& race : races) {
        std::vector<int>& rides = ridesOfDay[{race.day, race.slot}];
        rides.resize(kJockeys);
        const std::vector<int>& venue = venues.at(race.day);
        race.riders.clear();
        for (int j = 0; j < kJockeys; ++j)
            if (venue[j] == race.slot)
                race.riders.push_back(j);
        const std::vector<int>& roster = race.riders;
        race.jockey.assign(race.runners + 1, -1);
        const auto free = [&](int j) {
            return j >= 0 && rides[j] < kMostRides && venue[j] == race.slot
                   && std::find(race.jockey.begin(), race.jockey.end(), j) == race.jockey.end();
        };
        std::vector<std::pair<double, int>> order;
        for (int u = 1; u <= race.runners; ++u)
            order.push_back({chance({33, key(race.index), key(u)}) - 2 * horse(race.horseAt(u)).ability, u});
        std::sort(order.begin(), order.end());
        // A jump race is ridden by the jump jockeys of the venue while one is free, then by
        // the least sought-after of the others, hardly ever by a leading one; a flat race by
        // the jump jockeys the least.
        bool jumpsFree = false;
        const auto weightOf = [&](int x, double seek) {
            if (!free(x) || (jumpsFree && !jumpJockey(x)))
                return 0.0;
            if (race.jump)
                return jumpJockey(x) ? std::pow(0.3 + jumpStanding(x), 2.0)
                                     : demandOf(x) < 0.6 ? std::pow(demandOf(x), -3.0) : 1e-6;
            return std::pow(demandOf(x), seek) * (!race.jump && jumpJockey(x) ? 0.4 : 1.0);
        };
        for (const auto& [draw, u] : order) {
            const int h = race.horseAt(u);
            jumpsFree = race.jump && std::any_of(roster.begin(), roster.end(), [&](int x) { return jumpJockey(x) && free(x); });
            int j = lastJockey[h];
            if (!free(j) || chance({34, key(race.index), key(u)}) > 0.75
                || (race.jump && jumpsFree && !jumpJockey(j))) {
                // The better the horse, the more its trainer seeks the leading jockeys.
                const double seek = kSeek * horse(h).ability;
                double total = 0;
                for (int x : roster)
                    total += weightOf(x, seek);
                double pick = chance({35, key(race.index), key(u)}) * total;
                j = -1;
                for (int x : roster)
                    if (weightOf(x, seek) > 0) {
                        j = x;
                        if ((pick -= weightOf(x, seek)) < 0)
                            break;
                    }
                if (j < 0)
                    throw std::runtime_error("no jockey for race " + race.key().toStdString());
            }
            race.jockey[u] = j;
            ++rides[j];
            lastJockey[h] = j;
        }
    }
}

// A horse's record before the sample's weeks: its earlier career, then ready to run from a
// week of chance, the older horses in the first weeks of the season, the two-year-olds
// from any week (some only after the sample's weeks).
Form earlierForm(int h)
{
    Form f;
    for (const samplecareer::CareerRun& run : samplecareer::earlierCareer(horse(h).kettoNum)) {
        ++f.starts;
        f.wins += run.place == 1;
        f.prize += run.prize;
    }
    f.ready = kPastWeeks + 2 - static_cast<int>(chance({15, key(h)}) * 9);
    if (horse(h).age == 2)
        f.ready = kPastWeeks - static_cast<int>(chance({15, key(h)}) * (kPastWeeks + 6));
    for (const samplecareer::CareerRun& run : samplecareer::earlierCareer(horse(h).kettoNum))
        f.jumpWins += run.baRow == 7 && run.place == 1;
    f.bent = samplecareer::aptitudeOf(horse(h).kettoNum.mid(4).toInt());
    f.east = trainerTozai(horse(h).trainer) == "1";
    return f;
}

// The class a race is for: -1 the debut race, 0 the maiden races, 1 to 3 the 1勝 to 3勝
// classes, 4 the open races.
int raceClass(const Race& race)
{
    static const std::map<QString, int> kClasses = {{"701", -1}, {"703", 0}, {"005", 1},
                                                    {"010", 2},  {"016", 3}, {"999", 4}};
    return kClasses.at(race.klass);
}

// A horse's class from its record: -1 unraced, else the class its wins put it in.
int horseClass(const Horse& h, const Form& f)
{
    return f.starts == 0 ? -1 : samplecareer::classOfWins(h.age, f.wins);
}

// A jump horse's class over the jumps: 0 a maiden there, 4 the open class from its first
// jump win.
int jumpClass(const Form& f)
{
    return f.jumpWins > 0 ? 4 : 0;
}

// Enters a race's field in week w from its candidates; when too few suit the race its
// number's programme drew, it becomes the one of its other races that more suit (a graded
// race stays what it is). A race runs with fewer than it was written for when fewer suit
// it: at least ten where as many are not late returns, and at least seven, with late
// returns if need be; then the post positions are drawn.
void enter(Race& race, int w, std::vector<Form>& form, std::vector<bool>& busy)
{
    const bool saturday = race.day.dayOfWeek() == Qt::Saturday;
    std::vector<std::pair<double, int>> fit = candidates(race, w, form, busy);
    const int choices = race.graded() || race.jump ? 1 : static_cast<int>(programmeOptions(race.raceNum, w, saturday).size());
    for (int shift = 1; shift < choices && countBelow(fit, kSuitable) < std::min(race.runners, 10); ++shift) {
        Race other = race;
        setConditions(other, w, saturday, shift);
        std::vector<std::pair<double, int>> otherFit = candidates(other, w, form, busy);
        if (countBelow(otherFit, kSuitable) > countBelow(fit, kSuitable)) {
            race = other;
            fit = std::move(otherFit);
        }
    }
    // A jump race that too few jump horses of its class fit is run for those of the other;
    // a graded or named one stays what it is.
    if (race.jump && race.title.isEmpty() && static_cast<int>(fit.size()) < std::min(race.runners, 10)) {
        Race other = race;
        other.klass = race.klass == "703" ? "999" : "703";
        other.jyuryo = other.klass == "703" ? "4" : "2";
        std::vector<std::pair<double, int>> otherFit = candidates(other, w, form, busy);
        if (otherFit.size() > fit.size()) {
            race = other;
            fit = std::move(otherFit);
        }
    }
    constexpr int kFewest = 7;
    const int firstChoices = countBelow(fit, kLateReturn);
    race.runners = std::min({race.runners, std::max({countBelow(fit, kSuitable), std::min(10, firstChoices),
                                                     std::min(kFewest, static_cast<int>(fit.size()))})});
    if (race.runners < kFewest)
        throw std::runtime_error("too few horses for race " + race.key().toStdString());
    std::vector<std::pair<double, int>> field;
    for (int i = 0; i < race.runners; ++i) {
        const int h = fit[i].second;
        busy[h] = true;
        form[h].lastRun = w;
        field.push_back({chance({11, key(race.index), key(h)}), h});
    }
    std::sort(field.begin(), field.end());
    race.horses.clear();
    for (const auto& [draw, h] : field)
        race.horses.push_back(h);
    assignWeights(race, form);
}

// Counts a run race's results in its starters' records and its winner's jockey's, and rests
// its runners, those scratched or excluded at the gate as well; a starter that retires is
// struck off within the week.
void tally(const Race& race, int w, std::vector<Form>& form)
{
    const int winner = race.order.front();
    const JockeyChange* change = race.changeOf(winner);
    countWin(change ? change->jockey : race.jockey[winner], race.day);
    for (int u = 1; u <= race.runners; ++u) {
        const int h = race.horseAt(u);
        Form& f = form[h];
        f.ready = w - restAfter(h, w);
        if (!race.starts(u))
            continue;
        if (retiresAfter(h, w)) {
            gHorses[h].retired = race.day.addDays(2 + static_cast<int>(chance({127, key(h)}) * 4));
            f.ready = kNever;
        }
        const int place = race.place(u);
        ++f.starts;
        f.wins += place == 1;
        f.jumpWins += race.jump && place == 1;
        f.openRuns += !race.jump && raceClass(race) == 4;
        if (place == 1 && race.graded())
            f.gradeWon = std::max(f.gradeWon, race.grade == "A" ? 3 : race.grade == "B" ? 2 : 1);
        f.prize += race.prize(place);
        f.lastKyori = race.kyori;
    }
}

} // namespace sample
