// The jump races of the sample's season as a jump fan counts them, read from the race model
// and its record writers (no import): falls and pull-ups, the graded and named jumps, how
// far the fields string out, the jump jockeys and horses, the jumps of each weekend.
#include "SampleRaces.h"
#include "sample/Horses.h"
#include "sample/Odds.h"
#include "sample/Records.h"
#include "sample/Running.h"
#include "sample/Season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

using sample::Race;

class SampleJumps : public GeneratedSeason {
protected:
    static std::vector<const Race*> jumpRaces()
    {
        std::vector<const Race*> jumps;
        for (const Race* race : all)
            if (race->jump)
                jumps.push_back(race);
        return jumps;
    }
};

// About one jump starter in twenty falls or is pulled up: its result row reads 競走中止,
// without a place, time or prize; now and then one is remounted (落馬再騎乗) and finishes
// last, a distance behind. The flat has few that do not finish.
TEST_F(SampleJumps, FallsAndPullUpsAsARealSeasonHasThem)
{
    int starters = 0, stopped = 0, remounted = 0, flatStarters = 0, flatStopped = 0;
    for (const Race* race : all) {
        if (!race->run())
            continue;
        const sample::OddsTable odds = sample::priceRace(*race, sample::winProbabilities(*race));
        for (int u = 1; u <= race->runners; ++u) {
            if (!race->starts(u))
                continue;
            const QByteArray se = sample::seRecord(*race, u, "7", sample::kResultsStamp, odds);
            const QString ijyo = recordField(se, 332, 1);
            if (!race->jump) {
                ++flatStarters;
                flatStopped += ijyo == "4";
                continue;
            }
            SCOPED_TRACE(qPrintable(race->key() + " " + QString::number(u)));
            ++starters;
            if (ijyo == "4") {
                ++stopped;
                EXPECT_EQ(recordField(se, 335, 2) + recordField(se, 339, 4) + recordField(se, 366, 8), "00000000000000");
            } else if (ijyo == "6") {
                ++remounted;
                EXPECT_EQ(recordField(se, 335, 2).toInt(), static_cast<int>(race->order.size())) << "last";
                EXPECT_EQ(recordField(se, 343, 3), "T") << "a distance behind";
            } else {
                EXPECT_EQ(ijyo, "0");
            }
        }
    }
    ASSERT_GT(starters, 300);
    EXPECT_GT(stopped * 100, starters * 3) << stopped << " of " << starters << " jump starters did not finish";
    EXPECT_LT(stopped * 100, starters * 8) << stopped << " of " << starters << " jump starters did not finish";
    EXPECT_GT(remounted, 0);
    EXPECT_LT(remounted * 3, stopped) << remounted << " remounted";
    EXPECT_LT(flatStopped * 200, flatStarters) << flatStopped << " of " << flatStarters << " on the flat";
}

// Graded jumps across the half season, about one a month from July (J・GI to J・GIII, the
// J・GI over 中山's grand course), and a few named open jumps, each with its name, grade and
// edition on its record; 中山's grand course distances are run by its big race only.
TEST_F(SampleJumps, GradedAndNamedJumpsTheGrandCourseForTheBigOneOnly)
{
    std::map<QString, int> grades;
    std::set<int> months;
    int named = 0, grand = 0;
    for (const Race* race : jumpRaces()) {
        const QByteArray ra = sample::raRecord(*race, "7", sample::kResultsStamp);
        const QString grade = recordField(ra, 615, 1), name = recordField(ra, 33, 60), nkai = recordField(ra, 612, 3);
        SCOPED_TRACE(qPrintable(race->key() + " " + name + " " + grade));
        const bool graded = grade == "F" || grade == "G" || grade == "H";
        if (graded) {
            ++grades[grade];
            months.insert(race->day.month());
            EXPECT_NE(nkai, "000") << "its edition";
            EXPECT_EQ(race->klass, "999");
        } else {
            EXPECT_EQ(nkai, "000");
        }
        if (!name.isEmpty()) {
            EXPECT_TRUE(name.contains("ジャンプ") || graded) << "named as a jump race";
            named += !graded;
        }
        const bool grandCourse = QLatin1String(race->venue->jyoCD) == QLatin1String("06") && race->distance() >= 4100;
        grand += grandCourse;
        EXPECT_EQ(grandCourse, grade == "F") << race->distance() << " m";
    }
    EXPECT_EQ(grades["F"], 1);
    EXPECT_GE(grades["G"], 1);
    EXPECT_GE(grades["H"], 2);
    EXPECT_GE(grades["F"] + grades["G"] + grades["H"], 5);
    EXPECT_GE(months.size(), 5u) << "graded jumps in most months";
    EXPECT_GE(named, 3) << "named open jumps";
    EXPECT_GT(grand, 0);
}

// A jump field strings out: the last finisher mostly ten to thirty seconds behind the winner
// (a remounted runner aside), several fields with a distance (大差) between two finishers.
TEST_F(SampleJumps, JumpFieldsStringOut)
{
    std::vector<double> behind;
    int distances = 0;
    for (const Race* race : jumpRaces()) {
        if (!race->run())
            continue;
        int last = static_cast<int>(race->order.size()) - 1;
        while (last > 0 && race->remounted.contains(race->order[last]))
            --last;
        behind.push_back((race->time[race->order[last]] - race->time[race->order.front()]) / 10.0);
        bool distance = false;
        for (int k = 1; k <= last; ++k)
            distance = distance || race->margin[race->order[k]] == "T  ";
        distances += distance;
    }
    ASSERT_GT(behind.size(), 20u);
    std::sort(behind.begin(), behind.end());
    const double median = behind[behind.size() / 2];
    const auto within = std::count_if(behind.begin(), behind.end(), [](double s) { return s >= 10 && s <= 30; });
    EXPECT_TRUE(median >= 12 && median <= 25) << median << " s the median";
    EXPECT_GT(within * 10, static_cast<long>(behind.size()) * 7) << within << " of " << behind.size() << " within 10 to 30 s";
    EXPECT_GT(distances * 3, static_cast<int>(behind.size())) << distances << " fields with a distance";
}

// Two or three jump races a weekend, on every weekend of the weeks before this one, over two
// per cent of the season's races.
TEST_F(SampleJumps, JumpRacesEveryWeekend)
{
    std::map<int, int> jumpsOfWeek;  // by the weeks before this one
    for (int w = 1; w <= sample::kPastWeeks; ++w)
        jumpsOfWeek[w] = 0;
    for (const Race* race : jumpRaces())
        ++jumpsOfWeek[(race->day.daysTo(sample::kSaturday) + 1) / 7];
    int races = 0, weekends = 0;
    for (const auto& [week, jumps] : jumpsOfWeek) {
        races += jumps;
        weekends += jumps > 0;
    }
    EXPECT_GE(weekends, sample::kPastWeeks - 1) << "weekends with jump races";
    EXPECT_GE(races * 10, sample::kPastWeeks * 22) << races << " jump races";
    EXPECT_LE(races * 10, sample::kPastWeeks * 30) << races << " jump races";
    EXPECT_GT(races * 100, static_cast<int>(all.size()) * 2) << races << " of " << all.size() << " races";
}

// The jump jockeys are a group of their own: a few dozen specialists, a fifth or more of
// whose rides are over the jumps, take most jump mounts, each as many as his weekends give
// him; the ten busiest jockeys of the flat hardly ride a jump, and most jockeys none.
TEST_F(SampleJumps, JumpJockeysAGroupOfTheirOwn)
{
    std::map<int, std::pair<int, int>> ridesOf;  // by jockey: over the jumps and on the flat
    int mounts = 0;
    for (const Race* race : all)
        for (int u = 1; u <= race->runners; ++u) {
            auto& rides = ridesOf[race->jockey[u]];
            (race->jump ? rides.first : rides.second) += 1;
            mounts += race->jump;
        }
    ASSERT_GT(mounts, 400);
    std::vector<std::pair<int, int>> busiest;  // flat rides and jump rides
    int riders = 0, specialists = 0, bySpecialists = 0;
    std::map<int, int> jockeysOfCount;
    for (const auto& [j, rides] : ridesOf) {
        busiest.push_back({rides.second, rides.first});
        riders += rides.first > 0;
        if (rides.first * 4 >= rides.second) {  // a fifth of his rides or more
            ++specialists;
            bySpecialists += rides.first;
        }
        if (rides.first >= 10)
            ++jockeysOfCount[rides.first];
    }
    std::sort(busiest.rbegin(), busiest.rend());
    int byTheBusiest = 0;
    for (int k = 0; k < 10; ++k)
        byTheBusiest += busiest[k].second;
    EXPECT_LT(byTheBusiest * 100, mounts * 3) << byTheBusiest << " of " << mounts << " by the busiest on the flat";
    EXPECT_GT(bySpecialists * 4, mounts * 3) << bySpecialists << " of " << mounts << " by the specialists";
    EXPECT_TRUE(specialists >= 15 && specialists <= 40) << specialists << " specialists";
    EXPECT_LT(riders * 5, sample::kJockeys * 3) << riders << " jockeys ride a jump";
    for (const auto& [count, jockeys] : jockeysOfCount)
        EXPECT_LE(jockeys, 4) << jockeys << " jockeys ride exactly " << count << " jumps";
}

// The jump horses are mostly geldings, about one in seven a mare; nearly all ran on the flat
// before their first jump, and some turn from the flat to the jumps in the season's weeks.
TEST_F(SampleJumps, JumpHorsesMostlyGeldingsFromTheFlat)
{
    std::map<int, QDate> firstJump, firstFlat;
    for (const Race* race : all)
        if (race->run())
            for (int u = 1; u <= race->runners; ++u)
                if (race->starts(u)) {
                    auto& first = race->jump ? firstJump : firstFlat;
                    first.try_emplace(race->horseAt(u), race->day);
                }
    ASSERT_GT(firstJump.size(), 150u);
    int geldings = 0, mares = 0, fromTheFlat = 0, turned = 0;
    for (const auto& [h, day] : firstJump) {
        const sample::Horse& horse = sample::horse(h);
        geldings += horse.sexCD == "3";
        mares += horse.sexCD == "2";
        const auto career = samplecareer::earlierCareer(horse.kettoNum);
        const bool flatBefore = std::any_of(career.begin(), career.end(), [](const auto& run) { return run.baRow != 7; });
        const bool turnedInTheSeason = firstFlat.contains(h) && firstFlat.at(h) < day;
        fromTheFlat += flatBefore || turnedInTheSeason;
        turned += turnedInTheSeason;
    }
    const int horses = static_cast<int>(firstJump.size());
    EXPECT_GT(geldings * 2, horses) << geldings << " geldings of " << horses;
    EXPECT_TRUE(mares * 100 >= horses * 8 && mares * 100 <= horses * 22) << mares << " mares of " << horses;
    EXPECT_GT(fromTheFlat * 10, horses * 9) << fromTheFlat << " of " << horses << " from the flat";
    EXPECT_GE(turned * 10, horses) << turned << " of " << horses << " turned to the jumps in the season";
}

} // namespace
