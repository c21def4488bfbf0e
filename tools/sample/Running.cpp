#include "sample/Running.h"

#include "sample/Entries.h"
#include "sample/Horses.h"
#include "sample/People.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <numeric>

namespace sample {

namespace {

constexpr double kSpread = 3.8, kSkill = 1.9;
// The form of the runners on the day evens the field a little beyond what the odds expect:
// each runner's chance of beating the rest is its win probability to this power, so that an
// outsider now and then beats the favourites.
constexpr double kDayForm = 0.8;

// Whether a race gives the apprentices their allowance: not a handicap nor a special race,
// nor a jump race.
bool allowsApprentices(const Race& race)
{
    return race.jyuryo != "1" && !race.special() && !race.jump;
}

// A runner's strength in the race: its ability, its form on the day and how well its jockey
// rides, the most sought-after jockeys the best.
double strengthOf(const Race& race, int umaban)
{
    const double form = chance({5, key(race.index), key(umaban)}) - 0.5;
    return std::exp(kSpread * (horse(race.horseAt(umaban)).ability + 0.3 * form))
           * std::pow(0.5 + demandOf(race.jockey[umaban]), kSkill);
}

// The lap of each venue's turf and dirt course, in metres.
struct Oval {
    const char* jyoCD;
    int turfLap, dirtLap;
};
constexpr Oval kOvals[] = {{"01", 1641, 1487}, {"02", 1627, 1476}, {"03", 1600, 1445}, {"04", 1623, 1472},
                           {"05", 2083, 1899}, {"06", 1667, 1493}, {"07", 1706, 1530}, {"08", 1783, 1608},
                           {"09", 1689, 1518}, {"10", 1615, 1445}};

// The courses that start on the back straight and run one turn, round the third and fourth
// corners only, beyond the sprints: the miles and nine furlongs of the wide outer turf
// courses and 東京's dirt mile.
struct OneTurn {
    const char* jyoCD;
    bool dirt;
    int kyori;
};
constexpr OneTurn kOneTurns[] = {{"04", false, 1600}, {"04", false, 1800}, {"05", false, 1600}, {"05", false, 1800},
                                 {"05", true, 1600},  {"08", false, 1600}, {"08", false, 1800}, {"09", false, 1600},
                                 {"09", false, 1800}};

bool oneTurn(const Race& race)
{
    if (race.distance() <= 1400)
        return true;
    for (const OneTurn& o : kOneTurns)
        if (QLatin1String(race.venue->jyoCD) == QLatin1String(o.jyoCD) && o.dirt == race.onDirt()
            && o.kyori == race.distance())
            return true;
    return false;
}

// The corners a race passes, by corner number 1 to 4: the lap on which it last passes each
// (0 for a corner it does not pass). Each corner lies a share of the lap before the finish;
// a race passes those that lie nearer the finish than its start. The sprints and the
// one-turn courses start off the back straight and turn into the straight round the third
// and fourth corners only; the straight course has none.
std::array<int, 5> cornersOf(const Race& race)
{
    if (race.track() == "10")
        return {};
    static constexpr double kBefore[] = {0, 0.93, 0.8, 0.4, 0.3};
    int lap = race.onDirt() ? 1530 : 1700;
    for (const Oval& o : kOvals)
        if (QLatin1String(race.venue->jyoCD) == QLatin1String(o.jyoCD))
            lap = race.onDirt() ? o.dirtLap : o.turfLap;
    const int d = race.distance();
    std::array<int, 5> laps{};
    for (int c = oneTurn(race) ? 3 : 1; c <= 4; ++c)
        if (d >= kBefore[c] * lap)
            laps[c] = 1 + static_cast<int>((d - kBefore[c] * lap) / lap);
    return laps;
}

// The winner's time of a race in tenths.
int winningTime(const Race& race)
{
    const bool dirt = race.onDirt();
    const double pace = paceOf(race.klass, race.grade, race.twoYearOld(), dirt, race.going[dirt ? 2 : 1].digitValue());
    const double day = 1 + 0.012 * (chance({26, key(race.index)}) - 0.5);
    return static_cast<int>(std::lround(standardTime(*race.venue, dirt, race.distance(), race.jump) * pace * day));
}

// The winner's laps, a furlong each (the first a half furlong on distances of an odd hundred
// metres), in tenths, adding up to its time: slow from the stand, fastest in the second
// furlong, an early pace that the finish pays for: on the dirt a slower finish, on the turf a
// quicker one, the more so over a distance.
std::vector<int> lapTimes(const Race& race, int total)
{
    const int d = race.distance(), sections = (d + 199) / 200;
    const double fast = chance({28, key(race.index)}) - 0.5;
    const double finish = race.onDirt() ? 1.025 : 0.965 - 0.02 * std::clamp((d - 1600) / 1000.0, 0.0, 1.0);
    std::vector<double> weight(sections);
    for (int f = 0; f < sections; ++f) {
        double w = (f == 0 ? 1.05 : f == 1 ? 0.93 : 1.0) * (1 + 0.03 * (chance({6, key(race.index), key(f)}) - 0.5));
        w *= f < sections / 2 ? 1 - 0.03 * fast : 1 + 0.03 * fast;
        if (f >= sections - 3)
            w *= finish * (f == sections - 1 ? 1.015 : 1.0);
        if (f == 0 && d % 200 == 100)
            w *= 0.55;
        weight[f] = w;
    }
    const double sum = std::accumulate(weight.begin(), weight.end(), 0.0);
    std::vector<int> laps;
    double run = 0;
    int given = 0;
    for (double w : weight) {
        run += w * total / sum;
        laps.push_back(static_cast<int>(std::lround(run)) - given);
        given += laps.back();
    }
    return laps;
}

// The margins as the time between two finishers gives them: the codes of each tenth of a
// second, from a nose to nine lengths; beyond that a distance.
constexpr const char* kMargins[][3] = {
    {"H  ", "A  ", "K  "}, {"Z12", "Z34", "K  "}, {"1  ", "114", "1  "}, {"112", "134", "2  "},
    {"2  ", "212", "212"}, {"3  ", "234", "3  "}, {"312", "312", "4  "}, {"4  ", "4  ", "5  "},
    {"5  ", "5  ", "5  "}, {"5  ", "6  ", "5  "}, {"6  ", "6  ", "6  "}, {"7  ", "7  ", "6  "},
    {"7  ", "7  ", "7  "}, {"8  ", "8  ", "7  "}, {"8  ", "9  ", "8  "}, {"9  ", "9  ", "9  "},
    {"9  ", "9  ", "9  "}};
constexpr const char* kDistance = "T  ";
constexpr const char* kDeadHeat = "D  ";

// The time in tenths by which the i-th finisher (from 0) trails the one before: mostly a
// few tenths, now and then more, most at the back of the field; the sprints' fields finish
// closer together than those of the longer races. A jump field strings out, the more so
// towards its back: its last finisher mostly ten to thirty seconds behind the winner, with
// a distance (大差) between some of them.
int gapBehind(const Race& race, int i, int finishers)
{
    const double c = chance({8, key(race.index), key(i)});
    int gap = c < 0.27 ? 0 : c < 0.55 ? 1 : c < 0.72 ? 2 : c < 0.83 ? 3 : c < 0.9 ? 4 : c < 0.94 ? 5
            : c < 0.97 ? 6 + static_cast<int>((c - 0.94) * 100) : 9 + static_cast<int>((c - 0.97) * 300);
    if (i >= finishers - 2 && chance({30, key(race.index), key(i)}) < 0.4)
        gap += 2 + static_cast<int>(chance({31, key(race.index), key(i)}) * 8);
    if (race.jump) {
        const double strung = -std::log(1 - chance({41, key(race.index), key(i)})) * (4 + 20.0 * i / finishers);
        return static_cast<int>(2 * gap + strung + chance({29, key(race.index), key(i)}));
    }
    const double spread = 0.65 + 0.5 * std::clamp((race.distance() - 1200) / 1200.0, 0.0, 1.0);
    return static_cast<int>(gap * spread + chance({29, key(race.index), key(i)}));
}

// A runner does not finish about one flat race in a hundred; over the jumps about one starter
// in twenty falls or is pulled up, and now and then one that fell is remounted and finishes
// last, far behind. A runner that does not finish leaves the finishing order, from which the
// payouts follow; three finish at least.
void strikeOut(Race& race)
{
    std::vector<int>& finishers = race.order;
    if (!race.jump) {
        if (chance({32, key(race.index)}) < 0.012 && finishers.size() > 3) {
            const auto at = finishers.begin() + static_cast<long>(chance({33, key(race.index)}) * finishers.size());
            race.stopped.insert(*at);
            finishers.erase(at);
        }
        return;
    }
    for (int u : std::vector<int>(finishers)) {
        const double c = chance({32, key(race.index), key(u)});
        if (c < 0.05 && finishers.size() > 3) {
            race.stopped.insert(u);
            std::erase(finishers, u);
        } else if (c >= 0.05 && c < 0.054) {
            race.remounted.insert(u);
            std::erase(finishers, u);
            finishers.push_back(u);
        }
    }
}

// In about one race of the weeks before in eighteen a runner is scratched before the
// start, unwell or lame: it is not weighed and does not start.
void scratchBeforeTheStart(Race& race)
{
    if (!race.thisWeek() && chance({38, key(race.index)}) < 0.056)
        race.scratched.insert(1 + static_cast<int>(chance({39, key(race.index)}) * race.runners));
}

// As often as a runner does not finish, a runner of a race of the weeks before, which have
// no payouts to refund, is excluded at the gate: it does not start.
void excludeAtTheGate(Race& race)
{
    const int u = 1 + static_cast<int>(chance({35, key(race.index)}) * race.runners);
    if (!race.thisWeek() && chance({34, key(race.index)}) < 0.012 && !race.scratched.contains(u))
        race.excluded.insert(u);
}

// The finishers' times, places and margins from the winner's time: a dead heat now and then
// among the unplaced, each of the two in the same place.
void timeTheFinish(Race& race)
{
    const int n = race.runners, finishers = static_cast<int>(race.order.size());
    race.margin.assign(n + 1, "   ");
    race.jyuni.assign(n + 1, 0);
    race.deadHeat.assign(n + 1, false);
    race.laps = lapTimes(race, winningTime(race));
    int t = std::accumulate(race.laps.begin(), race.laps.end(), 0);
    for (int i = 0; i < finishers; ++i) {
        const int u = race.order[i];
        race.jyuni[u] = i + 1;
        if (i > 0) {
            const int before = race.order[i - 1];
            // A remounted runner comes home half a minute to a minute and a half behind.
            const int gap = gapBehind(race, i, finishers)
                            + (race.remounted.contains(u) ? 300 + static_cast<int>(chance({40, key(race.index)}) * 600) : 0);
            t += gap;
            const double pick = chance({36, key(race.index), key(i)});
            if (gap == 0 && i >= 6 && !race.deadHeat[before] && pick < 0.015) {
                // The pair is listed by horse number: the first of them keeps the margin to
                // the horse ahead, the second is the dead heat.
                race.margin[u] = kDeadHeat;
                if (u < before)
                    std::swap(race.margin[u], race.margin[before]);
                race.jyuni[u] = race.jyuni[before];
                race.deadHeat[u] = race.deadHeat[before] = true;
            } else {
                race.margin[u] = gap < static_cast<int>(std::size(kMargins)) ? kMargins[gap][static_cast<int>(pick * 3)]
                                                                             : kDistance;
            }
        }
        race.time[u] = t;
    }
}

// The runners' positions at the corners the race passes: each horse runs to its style, a
// front-runner near the lead, a closer at the back, and moves towards its finishing place as
// the race goes on; a runner that does not finish drops out at a corner. The running style
// of each run follows from its positions, and each corner's order is written as the passing
// order: horses abreast in brackets, a gap marked "-", a wide one "=".
void runTheCorners(Race& race)
{
    const int n = race.runners;
    race.corner.assign(n + 1, {});
    race.runStyle.assign(n + 1, 0);
    race.passing = {};
    race.lapOfCorner = cornersOf(race);
    std::vector<int> field = race.order;
    field.insert(field.end(), race.stopped.begin(), race.stopped.end());
    const int size = static_cast<int>(field.size());
    std::vector<double> early(n + 1), finish(n + 1);
    for (int i = 0; i < size; ++i) {
        const int u = field[i];
        const int style = samplecareer::styleOf(horse(race.horseAt(u)).kettoNum.mid(4).toInt());
        early[u] = style + 1.8 * (chance({24, key(race.index), key(u)}) - 0.5);
        finish[u] = i;
    }
    std::vector<int> byEarly = field;
    std::sort(byEarly.begin(), byEarly.end(), [&](int a, int b) { return early[a] < early[b]; });
    std::vector<double> earlyRank(n + 1);
    for (int i = 0; i < size; ++i)
        earlyRank[byEarly[i]] = i;
    std::vector<int> passed;
    for (int c = 1; c <= 4; ++c)
        if (race.lapOfCorner[c] > 0)
            passed.push_back(c);
    // The corner from which each runner that does not finish is no longer passed.
    const auto stopsAt = [&](int u) { return static_cast<int>(chance({37, key(race.index), key(u)}) * (passed.size() + 1)); };
    for (std::size_t k = 0; k < passed.size(); ++k) {
        const int c = passed[k];
        const double towards = passed.size() == 1 ? 0.45 : 0.05 + 0.4 * k / (passed.size() - 1);
        std::vector<std::pair<double, int>> at;
        for (int u : field)
            if (!race.stopped.contains(u) || static_cast<int>(k) < stopsAt(u))
                at.push_back({(1 - towards) * earlyRank[u] + towards * finish[u]
                                  + 2.0 * (chance({25, key(race.index), key(u), key(c)}) - 0.5),
                              u});
        std::sort(at.begin(), at.end());
        QString text;
        for (std::size_t i = 0; i < at.size(); ++i) {
            const int u = at[i].second;
            race.corner[u][c] = static_cast<int>(i) + 1;
            const double gap = i == 0 ? 1 : at[i].first - at[i - 1].first;
            const bool abreast = gap < 0.3, nextAbreast = i + 1 < at.size() && at[i + 1].first - at[i].first < 0.3;
            if (i > 0)
                text += abreast ? "," : gap > 3 ? "=" : gap > 1.6 ? "-" : ",";
            if (!abreast && nextAbreast)
                text += "(";
            text += QString::number(u);
            if (abreast && !nextAbreast)
                text += ")";
        }
        race.passing[c] = text.replace(",(", "(").replace("),", ")");
    }
    for (int u : race.order) {
        int first = 0, last = 0;
        for (int c : passed) {
            first = first ? first : race.corner[u][c];
            last = race.corner[u][c];
        }
        if (passed.empty())
            first = last = static_cast<int>(earlyRank[u]) + 1;
        const double mean = (first + last) / 2.0;
        race.runStyle[u] = first == 1 ? 1 : mean <= size / 3.0 ? 2 : mean <= size * 2 / 3.0 ? 3 : 4;
    }
}

} // namespace

// The apprentice code of a jockey's ride in a race, "0" where he has none or the race gives
// none.
QString minaraiOf(const Race& race, int j)
{
    return QString::number(allowsApprentices(race) ? minaraiCodeOf(j, race.day) : 0);
}

// The weight a runner carries, in tenths of a kilogram: the one the race's rule gives it,
// less an apprentice's allowance where the race gives it.
int futanOf(const Race& race, int umaban, int jockey)
{
    return race.assigned[umaban] - (allowsApprentices(race) ? allowanceOf(jockey, race.day) : 0);
}

// The win probabilities of a race, by post position from 1: the runners' strengths shared
// out among the runners that start (or all of them, for odds sold before a scratch); none
// below a thousandth, as the win odds stop at 999.9.
std::vector<double> winProbabilities(const Race& race, bool withScratched)
{
    constexpr double kLeast = 0.001;
    std::vector<double> p(race.runners + 1, 0.0);
    double sum = 0;
    for (int u = 1; u <= race.runners; ++u)
        if (withScratched || race.starts(u))
            sum += p[u] = race.strength[u];
    double floored = 0;
    for (double& x : p)
        floored += x = x > 0 ? std::max(x / sum, kLeast) : 0;
    for (double& x : p)
        x /= floored;
    return p;
}

// How much slower than an open race on good going a race is run: the lower classes and the
// two-year-olds slower, the graded races faster; wet turf slower, wet dirt faster.
double paceOf(const QString& klass, const QString& grade, bool twoYearOld, bool dirt, int going)
{
    static const std::map<QString, double> kClassPace = {{"701", 1.025}, {"703", 1.013}, {"005", 1.008},
                                                         {"010", 1.005}, {"016", 1.003}, {"999", 1.0}};
    static constexpr double kTurfGoing[] = {1, 1, 1.008, 1.018, 1.03};
    static constexpr double kDirtGoing[] = {1, 1, 0.994, 0.989, 0.986};
    double pace = kClassPace.at(klass);
    if (grade == "A" || grade == "B" || grade == "C")
        pace -= 0.003;
    if (twoYearOld && klass != "701" && klass != "703")
        pace += 0.006;
    const int g = going < 1 ? 1 : going > 4 ? 4 : going;
    return pace * (dirt ? kDirtGoing : kTurfGoing)[g];
}

// The time of an open race on good going over a course, in tenths: the seconds a furlong
// rise with the distance, more on the dirt, a tenth more over the jumps; each venue's
// courses a little faster or slower.
double standardTime(const Venue& venue, bool dirt, int distance, bool jump)
{
    const double d = distance / 1200.0;
    const double t = dirt ? 705 * std::pow(d, 1.108) : 683 * std::pow(d, 1.081) * (jump ? 1.1 : 1.0);
    return t * (1 + 0.012 * (chance({27, key(std::atoi(venue.jyoCD)), key(dirt)}) - 0.5));
}

// Draws what the race holds: weights, win chances, the finishing order (each runner's
// chance of beating the rest is its win probability, evened by the form on the day), the
// times, margins and the positions at the corners.
void settle(Race& race)
{
    const int n = race.runners;
    race.strength.assign(n + 1, 0.0);
    race.futan.assign(n + 1, 0);
    race.time.assign(n + 1, 0);
    for (int u = 1; u <= n; ++u) {
        race.futan[u] = futanOf(race, u, race.jockey[u]);
        race.strength[u] = strengthOf(race, u);
    }
    race.order.clear();
    if (!race.run())
        return;
    scratchBeforeTheStart(race);
    excludeAtTheGate(race);
    const std::vector<double> p = winProbabilities(race);
    std::vector<std::pair<double, int>> keys;
    for (int u = 1; u <= n; ++u)
        if (race.starts(u)) {
            const double e = chance({7, key(race.index), key(u)});
            keys.push_back({kDayForm * std::log(p[u]) - std::log(-std::log(std::max(e, 1e-12))), u});
        }
    std::sort(keys.begin(), keys.end(), std::greater<>());
    for (const auto& k : keys)
        race.order.push_back(k.second);
    strikeOut(race);
    timeTheFinish(race);
    runTheCorners(race);
}

namespace {

// The body weight change of a run, in kilograms, as the scales weigh in steps of two: mostly
// a few kilograms either way, back towards the horse's usual weight, and more, mostly up,
// after a rest of eight weeks or more, the more so after a layoff of fourteen weeks or more;
// a two-year-old grows.
int weightChangeOf(int h, int run, int weight, bool rested, bool laidOff)
{
    static constexpr double kSteps[] = {0.02, 0.06, 0.14, 0.28, 0.48, 0.66, 0.8, 0.9, 0.96, 0.99, 1};
    const double c = chance({9, key(h), key(run)});
    int step = 0;
    while (c >= kSteps[step])
        ++step;
    int change = 2 * (step - 5) - (weight - gHorses[h].weight) / 12 / 2 * 2;
    if (rested)
        change += 2 * static_cast<int>(chance({56, key(h), key(run)}) * 8) - (laidOff ? 0 : 2);
    if (gHorses[h].age == 2 && chance({57, key(h), key(run)}) < 0.3)
        change += 2;
    return change;
}

} // namespace

// The body weights of every run of the sample, in the order the horses ran: each run moves
// a horse's weight from the one before, more after a rest of eight weeks or more (the first
// run of the season counts as one); a first start has no change.
void weighIn(std::vector<Race*>& runs)
{
    std::sort(runs.begin(), runs.end(), [](const Race* a, const Race* b) { return a->day < b->day; });
    std::vector<int> weight(gHorses.size());
    std::vector<int> count(gHorses.size());
    std::vector<bool> started(gHorses.size());
    std::vector<QDate> last(gHorses.size());
    for (std::size_t h = 0; h < gHorses.size(); ++h)
        weight[h] = gHorses[h].weight;
    for (Race* race : runs) {
        race->bodyWeight.assign(race->runners + 1, 0);
        race->weightChange.assign(race->runners + 1, 0);
        for (int u = 1; u <= race->runners; ++u) {
            if (!race->starts(u) && !race->excluded.contains(u))
                continue;  // scratched before the weigh-in
            const int h = race->horseAt(u);
            const bool rested = last[h].isNull() || last[h].daysTo(race->day) >= 56;
            const bool laidOff = !last[h].isNull() && last[h].daysTo(race->day) >= 98;
            const int change = weightChangeOf(h, count[h]++, weight[h], rested, laidOff);
            const int w = std::clamp(weight[h] + change, 340, 620);
            // A horse excluded at the gate has not started: its first start is still to come.
            const bool first = !started[h] && samplecareer::earlierCareer(gHorses[h].kettoNum).empty();
            started[h] = started[h] || race->starts(u);
            race->weightChange[u] = first ? kFirstStart : w - weight[h];
            race->bodyWeight[u] = weight[h] = w;
            last[h] = race->day;
        }
    }
}

} // namespace sample
