#include "sample/Programme.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

namespace sample {

namespace {

// Race `raceNum` of a venue's day; `index` numbers the races, this week's 0 to 47, those
// of week w before from kRacesPerWeek * w on.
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

// The distance of a race from its course's table, the sprints and miles most often (新潟's
// straight 1000 m less), the longer races the fewer (on the dirt fewer still): no more than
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
        const int weight = d < 1200 && !race.dirt ? 3 : d <= 1800 ? 8 : d <= 2000 ? 5 : d <= 2400 && !race.dirt ? 3 : 1;
        choices.insert(choices.end(), weight, d);
    }
    return choices[static_cast<std::size_t>(chance({12, key(race.index)}) * choices.size())];
}

// The most runners each course takes (its full gate): the distances of a venue's turf or
// dirt course that take other than the rest of it, then the rest (distance 0). The wide
// turf courses take 18, the tighter ones 16 (福島, most of 中山, 阪神's inner course);
// the dirt courses 16, those of 福島 and 新潟 15, of 札幌 and 函館 14.
struct Gate {
    const char* jyoCD;
    bool dirt;
    int kyori;
    int most;
};
constexpr Gate kGates[] = {
    {"01", false, 0, 16},    {"01", true, 0, 14},     {"02", false, 0, 16},    {"02", true, 0, 14},
    {"03", false, 0, 16},    {"03", true, 0, 15},     {"04", false, 0, 18},    {"04", true, 0, 15},
    {"05", false, 2300, 16}, {"05", false, 3400, 16}, {"05", false, 0, 18},    {"05", true, 0, 16},
    {"06", false, 2000, 18}, {"06", false, 2200, 18}, {"06", false, 0, 16},    {"06", true, 0, 16},
    {"07", false, 1600, 16}, {"07", false, 3000, 16}, {"07", false, 0, 18},    {"07", true, 0, 16},
    {"08", false, 2000, 17}, {"08", false, 0, 18},    {"08", true, 0, 16},     {"09", false, 1200, 16},
    {"09", false, 2000, 16}, {"09", false, 2600, 16}, {"09", false, 3000, 16}, {"09", false, 0, 18},
    {"09", true, 0, 16},     {"10", false, 1700, 16}, {"10", false, 1800, 16}, {"10", false, 2600, 14},
    {"10", false, 0, 18},    {"10", true, 0, 16}};

int gateOf(const Venue& venue, bool dirt, int kyori)
{
    for (const Gate& g : kGates)
        if (QLatin1String(g.jyoCD) == QLatin1String(venue.jyoCD) && g.dirt == dirt && (g.kyori == 0 || g.kyori == kyori))
            return g.most;
    throw std::runtime_error(std::string("no gate for the courses of ") + venue.jyoCD);
}

// The most runners a jump race takes.
constexpr int kJumpGate = 14;

// The most runners a race may take: a jump race's 14, else its course's gate, and for this week's race that may
// move to the dirt the dirt course's too.
int gateOf(const Race& race)
{
    if (race.jump)
        return kJumpGate;
    const int most = gateOf(*race.venue, race.dirt, race.kyori);
    return race.thisWeek() && race.raceNum == 8 ? std::min(most, gateOf(*race.venue, true, race.kyori)) : most;
}

// The field a race is written for: a jump race 9 to 14, the others mostly 12 to 16, debut and two-year-old races fewer,
// the open specials and graded races more, within its course's gate; a race runs with
// fewer when fewer horses fit it.
int fieldOf(const Race& race)
{
    if (race.jump)
        return 9 + static_cast<int>(chance({18, key(race.index)}) * (kJumpGate - 8));
    if (race.graded())
        return gateOf(race);
    const double f = chance({18, key(race.index)});
    const int most = race.klass == "701" ? 14 : race.klass == "999" ? 18 : 16;
    const int field = most - static_cast<int>(f * f * (most - 6));
    return std::min(gateOf(race), field + (chance({19, key(race.index)}) < 0.3 ? 2 : 0));
}

// A graded race of the season: its week (counted back from this one), day (0 Saturday)
// and venue, grade, the ages it is for (2 two-year-olds, 3 three-year-olds, 4 three-year-olds
// and up), whether for fillies and mares, its course, weight rule, name (none for this
// week's, which carry the name of their special), edition and first prize by its standing.
// Each is the main race of its day; the summer has one a weekend at its local venues, the
// autumn one to three at the main ones, the trials before its big races. The GIs are run at
// 東京, 中山, 京都, 阪神 and 中京 only: one at the summer's start, the sprint at the end of
// September, then one nearly every weekend from October.
struct GradedRace {
    int week;
    int day;
    const char* jyoCD;
    const char* grade;
    int ages;
    bool fillies;
    bool dirt;
    int kyori;
    const char* jyuryo;
    const char* name;
    int edition;
    int prize;  // its first prize by its standing, in ten thousands of yen
};
constexpr GradedRace kGradedRaces[] = {
    {25, 1, "03", "C", 4, false, false, 2000, "1", "ソウリンカップ", 41, 4100},
    {25, 1, "07", "A", 4, false, false, 2200, "4", "シウン賞", 67, 22000},
    {24, 1, "07", "C", 4, false, false, 1200, "2", "ヒノデステークス", 18, 4000},
    {23, 1, "03", "C", 4, false, false, 1800, "1", "アマグモ記念", 33, 4100},
    {22, 1, "07", "C", 4, false, false, 2000, "1", "ムラクモカップ", 26, 4200},
    {21, 1, "04", "C", 4, false, true, 1800, "2", "クロガネステークス", 15, 4050},
    {20, 1, "10", "C", 4, false, false, 2000, "1", "ユウヒ記念", 47, 4300},
    {19, 1, "04", "C", 4, false, false, 1600, "1", "ミネカゼ賞", 39, 4000},
    {18, 1, "10", "C", 4, false, false, 1200, "1", "ナミノハナカップ", 21, 4100},
    {17, 0, "10", "C", 4, true, false, 1800, "2", "ルリイロステークス", 12, 4000},
    {17, 1, "04", "C", 4, false, false, 2000, "1", "シオカゼ記念", 44, 4300},
    {16, 1, "04", "C", 4, false, false, 1400, "2", "アオナミステークス", 20, 4000},
    {15, 1, "06", "C", 4, false, false, 1600, "1", "イワナミカップ", 36, 4100},
    {15, 1, "09", "C", 4, false, false, 2000, "2", "ヤマビコステークス", 29, 4000},
    {14, 0, "06", "C", 4, false, true, 1800, "2", "ハガネステークス", 11, 4050},
    {14, 1, "09", "B", 4, false, false, 1200, "2", "センコウ記念", 53, 5900},
    {13, 0, "09", "C", 4, true, false, 1800, "2", "ヒスイステークス", 24, 4000},
    {13, 1, "06", "B", 4, false, false, 2200, "2", "コクウ記念", 61, 6700},
    {12, 0, "09", "C", 4, false, true, 2000, "2", "コダマステークス", 17, 4050},
    {12, 1, "06", "A", 4, false, false, 1200, "4", "イナズマ賞", 60, 17000},
    {11, 0, "05", "B", 4, false, false, 2400, "2", "ハクロウ記念", 57, 6200},
    {11, 1, "04", "B", 4, false, false, 1800, "2", "ホシカゲステークス", 70, 6000},
    {11, 1, "08", "C", 4, false, true, 1200, "2", "イワオロシステークス", 16, 4000},
    {10, 0, "04", "C", 4, false, false, 1400, "2", "カザミドリステークス", 31, 4050},
    {10, 1, "05", "C", 4, false, false, 1600, "1", "ギンリンカップ", 42, 4100},
    {10, 1, "08", "A", 3, true, false, 2000, "4", "ヒメカガミ賞", 31, 11000},
    {9, 0, "05", "B", 4, false, false, 1400, "2", "ツキカゲステークス", 68, 5900},
    {9, 1, "04", "C", 4, false, false, 1600, "1", "ウミナリカップ", 19, 4100},
    {9, 1, "08", "A", 3, false, false, 3000, "4", "タイガ賞", 87, 15000},
    {8, 0, "05", "C", 4, false, true, 1600, "2", "アサヒカゼステークス", 27, 4000},
    {8, 1, "05", "A", 4, false, false, 2000, "4", "ソウテン賞", 74, 30000},
    {8, 1, "08", "B", 4, false, false, 3000, "2", "シンカイ記念", 65, 6500},
    {7, 0, "05", "B", 4, false, false, 2500, "2", "ミカヅチ記念", 62, 6700},
    {7, 1, "08", "A", 4, false, false, 1600, "4", "ライメイカップ", 43, 18000},
    {6, 0, "08", "C", 2, false, false, 1600, "3", "ヨアケステークス", 19, 3300},
    {6, 1, "05", "B", 4, true, false, 1800, "2", "コハクステークス", 49, 5500},
    {5, 0, "05", "C", 2, false, false, 1800, "3", "トキノコエステークス", 30, 3500},
    {5, 1, "08", "A", 4, true, false, 2200, "4", "ゲッコウ賞", 51, 13000},
    {4, 0, "08", "C", 4, false, false, 1200, "1", "ハヤセステークス", 55, 4000},
    {4, 1, "05", "A", 4, false, false, 2400, "4", "テンクウ賞", 46, 50000},
    {3, 0, "05", "C", 4, false, true, 1400, "2", "キンセイステークス", 22, 4000},
    {3, 1, "08", "A", 4, false, true, 1800, "4", "ホウショウカップ", 27, 12000},
    {2, 0, "06", "B", 4, false, false, 3600, "2", "オオゾラステークス", 60, 6200},
    {2, 1, "09", "A", 2, true, false, 1600, "3", "ワカヒメ賞", 78, 6800},
    {2, 1, "07", "C", 2, false, false, 2000, "3", "ヤマノベステークス", 12, 3400},
    {1, 0, "06", "C", 4, false, false, 1600, "1", "アカガネカップ", 38, 4200},
    {1, 1, "09", "A", 2, false, false, 1600, "3", "ハクトウ賞", 78, 7000},
    {0, 0, "09", "B", 4, false, false, 1600, "2", nullptr, 58, 6100},
    {0, 1, "06", "C", 4, false, false, 2000, "1", nullptr, 12, 4200}};

const GradedRace* gradedRaceOf(int w, bool saturday, const Venue& venue)
{
    for (const GradedRace& g : kGradedRaces)
        if (g.week == w && g.day == (saturday ? 0 : 1) && QLatin1String(g.jyoCD) == QLatin1String(venue.jyoCD))
            return &g;
    return nullptr;
}

// The conditions of a graded race, the main race of its day.
void setGraded(Race& race, const GradedRace& g)
{
    race.grade = g.grade;
    race.ages = g.ages;
    race.klass = "999";
    race.fillies = g.fillies;
    race.dirt = g.dirt;
    race.kyori = g.kyori;
    race.jyuryo = g.jyuryo;
    race.title = g.name ? u(g.name) : QString();
    race.edition = g.edition;
    race.gradedPrize = g.prize * 100L;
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
// from September the two-year-olds' races open the day. The debut races are run from the
// fourth to the sixth race, races 9 to 11 are the specials, the two-year-olds' on Saturdays.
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
        return {debut, summer ? maiden3 : maiden2};
    case 6:
        return {class1, summer ? maiden3 : maiden2, debut};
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

namespace {

// The debut races of a venue's day `day` of week w, by race number: one or two in the
// summer's first weeks, when the two-year-olds have no other races, mostly one and often
// two in the summer and autumn, fewer in December, some days none; the first most often
// the fifth race, else the sixth or the fourth, a second after it.
std::set<int> debutRaces(int w, std::uint64_t day)
{
    const double n = chance({183, day}), at = chance({184, day});
    const int count = w >= 22 ? (n < 0.5 ? 1 : 2)
                      : w >= 15 ? (n < 0.1 ? 0 : n < 0.7 ? 1 : 2)
                      : w >= 4  ? (n < 0.05 ? 0 : n < 0.5 ? 1 : 2)
                                : (n < 0.25 ? 0 : n < 0.85 ? 1 : 2);
    if (count == 2)
        return at < 0.65 ? std::set<int>{5, 6} : std::set<int>{4, 5};
    if (count == 1)
        return {at < 0.55 ? 5 : at < 0.85 ? 6 : 4};
    return {};
}

bool isDebut(const Entry& e)
{
    return QLatin1String(e.klass) == QLatin1String("701");
}

// The graded and named jump races of the season: their week (counted back from this one),
// venue, grade (J・GI to J・GIII, or a named open race), distance, weight rule, name,
// edition and first prize, in ten thousands of yen. One a month or so is graded, the biggest
// over 中山's grand course in December; each is run on a Saturday as race 8.
struct JumpStakes {
    int week;
    const char* jyoCD;
    const char* grade;
    int kyori;
    const char* jyuryo;
    const char* name;
    int edition;
    int prize;
};
constexpr JumpStakes kJumpStakes[] = {
    {23, "03", "E", 3380, "2", "イソシギジャンプステークス", 0, 1900},
    {21, "10", "H", 3390, "2", "ウズシオジャンプステークス", 27, 3300},
    {19, "04", "E", 3290, "2", "ヤマセミジャンプステークス", 0, 1900},
    {17, "04", "H", 3250, "2", "ナミノリジャンプステークス", 25, 3300},
    {14, "09", "H", 3140, "2", "ミネワタリジャンプステークス", 31, 3300},
    {12, "06", "E", 3350, "2", "タカノハジャンプステークス", 0, 2000},
    {10, "05", "G", 3110, "2", "ハヤブサジャンプステークス", 24, 4500},
    {8, "08", "E", 3170, "2", "キジバトジャンプステークス", 0, 2000},
    {5, "08", "G", 3930, "2", "クレナイジャンプステークス", 27, 4300},
    {4, "05", "E", 3110, "2", "コノハズクジャンプステークス", 0, 2000},
    {2, "09", "E", 3900, "2", "ホオジロジャンプステークス", 0, 2000},
    {1, "06", "F", 4100, "4", "ヒリュウ記念", 149, 6600}};

// A jump race of a week: its day (0 Saturday), its venue's slot, race number and class, and
// the graded or named race it is, if any.
struct JumpRace {
    int day;
    int slot;
    int raceNum;
    const char* klass;
    const JumpStakes* stakes = nullptr;
};

// The jump races of week w before this one: two or three a weekend at the week's venues
// that have jump courses, one a venue and day, two where too few venues have them; a maiden
// jump early in the day (race 4, race 3 where the day's debut race is the fourth), an open
// one as race 8, of a day's two one of each; the week's graded or named jump race as race 8
// of its venue's Saturday.
std::vector<JumpRace> jumpRacesOf(int w)
{
    std::vector<JumpRace> jumps;
    if (w == 0)
        return jumps;
    const std::vector<const Meeting*> meetings = meetingsOf(w);
    const int venues = static_cast<int>(meetings.size());
    for (const JumpStakes& s : kJumpStakes)
        for (int v = 0; v < venues && s.week == w; ++v)
            if (QLatin1String(meetings[v]->jyoCD) == QLatin1String(s.jyoCD))
                jumps.push_back({0, v, 8, "999", &s});
    // The venue days with jump courses, in an order of chance.
    std::vector<std::pair<double, std::pair<int, int>>> days;
    for (int d = 0; d < 2; ++d)
        for (int v = 0; v < venues; ++v)
            if (!venueOf(meetings[v]->jyoCD)->jumps.empty())
                days.push_back({chance({201, key(w), key(d), key(v)}), {d, v}});
    std::sort(days.begin(), days.end());
    const std::size_t count = chance({200, key(w)}) < 0.5 ? 2 : 3;
    const auto on = [&](int d, int v) {
        return std::count_if(jumps.begin(), jumps.end(), [&](const JumpRace& j) { return j.day == d && j.slot == v; });
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& [draw, day] : days) {
            const auto [d, v] = day;
            if (jumps.size() >= count || on(d, v) > round)
                continue;
            const auto other = std::find_if(jumps.begin(), jumps.end(), [&](const JumpRace& j) { return j.day == d && j.slot == v; });
            const bool open = other != jumps.end() ? other->raceNum != 8 : chance({202, key(w), key(d), key(v)}) < 0.4;
            const std::uint64_t venueDay = key(kRacesPerWeek / kRacesPerDay * w + d * venues + v);
            const int raceNum = open ? 8 : debutRaces(w, venueDay).contains(4) ? 3 : 4;
            jumps.push_back({d, v, raceNum, open ? "999" : "703"});
        }
    return jumps;
}

// The distances of a jump race: its venue's jump courses, the grand ones for its big races
// only.
std::vector<int> jumpDistances(const Venue& venue)
{
    std::vector<int> distances;
    for (const JumpCourse& c : venue.jumps)
        if (!c.grand)
            distances.push_back(c.kyori);
    return distances;
}

// The conditions of a jump race: for three-year-olds and up over one of its venue's jump
// courses, set weights as a maiden race and with allowances as an open one; a graded or named
// jump race as its table gives them.
void setJump(Race& race, const JumpRace& j)
{
    race.jump = true;
    race.ages = 4;
    race.klass = j.klass;
    race.fillies = false;
    race.dirt = false;
    race.grade = " ";
    race.jyuryo = race.klass == "703" ? "4" : "2";
    const std::vector<int> distances = jumpDistances(*race.venue);
    race.kyori = distances[static_cast<std::size_t>(chance({12, key(race.index)}) * distances.size())];
    if (const JumpStakes* s = j.stakes) {
        race.grade = s->grade;
        race.kyori = s->kyori;
        race.jyuryo = s->jyuryo;
        race.title = u(s->name);
        race.edition = s->edition;
        race.gradedPrize = s->prize * 100L;
    }
    race.runners = fieldOf(race);
}

} // namespace

// The conditions of a race: its entry of the day's programme, on the turf or the dirt (the
// specials mostly on the turf), the weight rule (two- and three-year-olds by age, the specials
// allowance or handicap races, now and then a handicap among the others, set weights
// else), a few races for fillies and mares; the main race of a day of the graded races'
// calendar is its graded race, about a third of the other open main races of the weeks
// before are listed races. This week's main races are open, and Sunday's race 10 of the
// western venue is for fillies and mares.
void setConditions(Race& race, int w, bool saturday, int shift)
{
    const int r = race.raceNum;
    const std::uint64_t day = key(race.index / kRacesPerDay);
    const std::vector<Entry> options = programmeOptions(r, w, saturday);
    // The race drawn of those of its number that are debut races where the day has one
    // there, of the others where not; a shift takes the next of them.
    const bool debut = debutRaces(w, day).contains(r);
    std::vector<std::size_t> fitting;
    for (std::size_t i = 0; i < options.size(); ++i)
        if (isDebut(options[i]) == debut)
            fitting.push_back(i);
    const std::size_t drawn = static_cast<std::size_t>(chance({20, day, key(r)}) * fitting.size());
    const Entry e = options[fitting[(drawn + shift) % fitting.size()]];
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
    }
    race.fillies = thisWeek ? r == 10 && !saturday && race.slot == 1
                            : race.ages != 2 && chance({22, day, key(r)}) < 0.06;
    race.dirt = chance({23, day, key(r)}) < (race.special() ? 0.25 : race.twoYearOld() ? 0.45 : 0.6);
    if (thisWeek && r == 8)
        race.dirt = false;  // the race that may move to the dirt
    race.kyori = distanceOf(race);
    if (const GradedRace* g = r == 11 ? gradedRaceOf(w, saturday, *race.venue) : nullptr)
        setGraded(race, *g);
    else if (r == 11 && race.klass == "999" && !thisWeek && chance({204, day}) < 0.35)
        race.grade = "L";  // a listed race
    race.runners = fieldOf(race);
}

// This week's weather and going by day and venue: rain at the eastern venue, the western
// the drier.
constexpr const char* kThisWeeksGoing[2][2] = {{"223", "112"}, {"434", "323"}};

// The races of week w before this one (0 for this week), with their conditions and going;
// their horses are entered later. Each of the week's meetings races on Saturday and
// Sunday; this week is the fifth and sixth days of the meetings of December.
std::vector<Race> racesOfWeek(int w)
{
    std::vector<Race> races;
    const std::vector<const Meeting*> meetings = meetingsOf(w);
    for (int d = 0; d < 2; ++d)
        for (int v = 0; v < static_cast<int>(meetings.size()); ++v)
            for (int r = 1; r <= kRacesPerDay; ++r) {
                const int i = static_cast<int>(races.size());
                const Meeting& m = *meetings[v];
                const int nichiji = 2 * (m.firstWeek - w) + d + 1;
                Race race = makeRace(kSaturday.addDays(d - 7 * w), m, v, nichiji, r, w == 0 ? i : kRacesPerWeek * w + i);
                setConditions(race, w, d == 0);
                for (const JumpRace& j : jumpRacesOf(w))
                    if (j.day == d && j.slot == v && j.raceNum == r)
                        setJump(race, j);
                race.going = w == 0 ? kThisWeeksGoing[d][v] : goingOf(w, d, v, r);
                races.push_back(race);
            }
    return races;
}

} // namespace sample
