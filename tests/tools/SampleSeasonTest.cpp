// The season behind the sample week, read from the race model itself (no import): graded
// races on most weekends with fields of open and graded horses, fields within each
// course's gate, careers that keep their surface and distance, stables racing on their
// side and jockeys riding at one venue a weekend.
#include "SampleRaces.h"
#include "sample/Horses.h"
#include "sample/People.h"
#include "sample/Season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace {

using sample::Race;

class SampleSeason : public GeneratedSeason {
protected:
    // The week of a race, counted back from this week (0).
    static int weekOf(const Race& race) { return static_cast<int>(race.day.daysTo(sample::kSaturday) + 6) / 7; }
    static bool graded(const Race& race) { return race.grade == "A" || race.grade == "B" || race.grade == "C"; }
    static bool startsIn(const Race& race, int u) { return race.run() && race.starts(u); }
    // The horses' runs in the order of their days.
    static std::map<int, std::vector<const Race*>> careers()
    {
        std::map<int, std::vector<const Race*>> runs;
        for (const Race* race : all)
            for (int u = 1; u <= race->runners; ++u)
                if (startsIn(*race, u))
                    runs[race->horseAt(u)].push_back(race);
        return runs;
    }
};

// One to three graded races a weekend (GI, GII and GIII), on nearly every weekend of the
// half season, the most at the main venues in the autumn.
TEST_F(SampleSeason, GradedRacesOnMostWeekends)
{
    std::map<int, int> perWeek;
    std::map<QString, int> grades;
    for (const Race* race : all)
        if (graded(*race)) {
            ++perWeek[weekOf(*race)];
            ++grades[race->grade];
        }
    for (const auto& [week, n] : perWeek)
        EXPECT_LE(n, 3) << week << " weeks before";
    EXPECT_GE(perWeek.size(), 22u) << "weekends with graded races, of 26";
    int autumn = 0;
    for (int w = 0; w <= 15; ++w)
        autumn += perWeek[w];
    EXPECT_GE(autumn, 28) << "graded races of the autumn's sixteen weeks";
    for (const char* grade : {"A", "B", "C"})
        EXPECT_GE(grades[grade], 4) << grade;
}

// A graded race's field is of open horses, those that ran in graded races ranked first:
// this week's graded runners have run in open races, most of them in graded ones too.
TEST_F(SampleSeason, GradedRunnersShowGradedOrOpenForm)
{
    const auto runs = careers();
    int runners = 0, openForm = 0, gradedForm = 0;
    for (const Race& race : world.races) {
        if (!graded(race))
            continue;
        for (int h : race.horses) {
            bool open = false, wasGraded = false;
            for (const Race* run : runs.count(h) ? runs.at(h) : std::vector<const Race*>{})
                if (run->day < race.day) {
                    open = open || run->klass == "999";
                    wasGraded = wasGraded || graded(*run);
                }
            ++runners;
            openForm += open;
            gradedForm += wasGraded;
        }
    }
    ASSERT_GE(runners, 20);
    EXPECT_GE(openForm * 10, runners * 9) << openForm << " of " << runners << " with open form";
    EXPECT_GE(gradedForm * 2, runners) << gradedForm << " of " << runners << " with graded form";
}

// Each course's field stays within its gate: 16 on every dirt course (15 at 福島 and 新潟)
// and on the tighter turf courses, 18 on the wide ones.
TEST_F(SampleSeason, FieldsStayWithinEachCoursesMaximum)
{
    const std::map<std::pair<QString, int>, int> kTurf = {
        {{"03", 1200}, 16}, {{"03", 1800}, 16}, {{"03", 2000}, 16}, {{"03", 2600}, 16},
        {{"05", 2300}, 16}, {{"05", 3400}, 16},
        {{"06", 1200}, 16}, {{"06", 1600}, 16}, {{"06", 1800}, 16}, {{"06", 2500}, 16}, {{"06", 3600}, 16},
        {{"07", 1600}, 16}, {{"07", 3000}, 16},
        {{"08", 2000}, 17},
        {{"09", 1200}, 16}, {{"09", 2000}, 16}, {{"09", 2600}, 16}, {{"09", 3000}, 16},
        {{"10", 1700}, 16}, {{"10", 1800}, 16}, {{"10", 2600}, 14}};
    std::map<int, int> sizes;
    for (const Race* race : all) {
        const QString jyo = QString::fromLatin1(race->venue->jyoCD);
        const auto turf = kTurf.find({jyo, race->kyori});
        const int most = race->dirt ? (jyo == "03" || jyo == "04" ? 15 : 16) : turf != kTurf.end() ? turf->second : 18;
        EXPECT_LE(race->runners, most) << qPrintable(race->key()) << (race->dirt ? " dirt " : " turf ") << race->kyori;
        ++sizes[race->runners];
    }
    EXPECT_GT(sizes[18], 20) << "full fields on the wide courses";
    EXPECT_GT(sizes[16], 60);
}

// A horse mostly keeps its surface and its distance, moving a step or two from run to run;
// now and then it tries the other surface or a distance further away.
TEST_F(SampleSeason, CareersKeepTheirSurfaceAndDistance)
{
    int pairs = 0, switched = 0, far = 0, steps = 0;
    for (const auto& [h, runs] : careers())
        for (std::size_t i = 1; i < runs.size(); ++i) {
            ++pairs;
            switched += runs[i]->dirt != runs[i - 1]->dirt;
            const int change = std::abs(runs[i]->kyori - runs[i - 1]->kyori);
            far += change >= 600;
            steps += change <= 400;
        }
    ASSERT_GT(pairs, 5000);
    EXPECT_LT(switched * 100, pairs * 12) << switched << " of " << pairs << " switch the surface";
    EXPECT_GT(switched * 100, pairs * 2) << "but some do";
    EXPECT_LT(far * 100, pairs * 8) << far << " of " << pairs << " change by 600 m or more";
    EXPECT_GT(far, 0);
    EXPECT_GT(steps * 100, pairs * 80) << steps << " of " << pairs << " within two steps";
}

// The stables race mostly at the venue of their side (美浦 the east, 栗東 the west), except
// in the summer and in the graded races.
TEST_F(SampleSeason, StablesRaceOnTheirSide)
{
    int runners = 0, home = 0, westAtEast = 0, west = 0;
    for (const Race* race : all) {
        if (weekOf(*race) > 15 || graded(*race))
            continue;
        for (int h : race->horses) {
            const bool eastern = sample::trainerTozai(sample::horse(h).trainer) == "1";
            ++runners;
            home += eastern == race->venue->east;
            if (weekOf(*race) == 0 && !eastern) {
                ++west;
                westAtEast += race->venue->east;
            }
        }
    }
    EXPECT_GT(home * 100, runners * 85) << home << " of " << runners << " at home";
    EXPECT_LT(westAtEast * 100, west * 15) << westAtEast << " of " << west << " 栗東 runners in the east this week";
}

// A jockey rides at one venue for the weekend, Saturday and Sunday.
TEST_F(SampleSeason, AJockeyRidesAtOneVenueAWeekend)
{
    std::map<std::pair<int, int>, std::set<int>> venues;  // week and jockey: slots
    for (const Race* race : all)
        for (int u = 1; u <= race->runners; ++u)
            venues[{weekOf(*race), race->jockey[u]}].insert(race->slot);
    int moved = 0;
    for (const auto& [who, at] : venues)
        moved += at.size() > 1;
    EXPECT_EQ(moved, 0) << "jockeys changing venue within a weekend";
    EXPECT_GT(venues.size(), 26u * 70);
}

} // namespace
