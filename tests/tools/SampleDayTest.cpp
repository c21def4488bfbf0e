// A race day of the sample's season as a fan reads it off the cards, from the race model
// and its record writers (no import): the post times of each venue's day and the place of
// the debut races in its programme.
#include "SampleRaces.h"
#include "sample/Changes.h"
#include "sample/Season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using sample::Race;

constexpr int at(int hour, int minute)
{
    return hour * 60 + minute;
}

class SampleDay : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        world = sample::makeWorld();
        venueDays.clear();
        for (const Race* race : racesByDay(world))
            venueDays[{race->day, race->slot}].push_back(race);
        for (auto& [day, races] : venueDays)
            std::sort(races.begin(), races.end(), [](const Race* a, const Race* b) { return a->raceNum < b->raceNum; });
    }

    static QString nameOf(const std::pair<QDate, int>& venueDay)
    {
        return venueDay.first.toString("yyyyMMdd") + " " + venueDays.at(venueDay).front()->venue->jyoCD;
    }

    static inline sample::World world;
    // The races of each day and venue (slot 0 the eastern), by race number.
    static inline std::map<std::pair<QDate, int>, std::vector<const Race*>> venueDays;
};

// Each venue's day starts from 9:45 to 10:15, its races 25 to 35 minutes apart with a
// lunch break of up to an hour, the main race (11) from 15:15 to 15:50, where the program
// finds it, and the last after it; no race of another venue starts at the same minute,
// nor does a race started later. The first race, the intervals and the last race differ by
// venue and by day, the last of a December day earlier than of a summer's. The body
// weights are announced before the post.
TEST_F(SampleDay, PostTimesDifferByVenueAndDayAndStayApart)
{
    std::size_t venueDaysOfSeason = 0;
    for (int w = 0; w <= sample::kPastWeeks; ++w)
        venueDaysOfSeason += 2 * sample::meetingsOf(w).size();
    ASSERT_EQ(venueDays.size(), venueDaysOfSeason);
    int days = 0;
    std::set<int> firsts, lasts;
    std::set<std::vector<int>> intervals;
    std::map<int, std::vector<int>> lastByMonth;
    int differing = 0;
    for (const auto& [venueDay, races] : venueDays) {
        SCOPED_TRACE(qPrintable(nameOf(venueDay)));
        ASSERT_EQ(races.size(), 12u);
        std::vector<int> gaps;
        for (std::size_t i = 1; i < races.size(); ++i)
            gaps.push_back(races[i]->cardPost() - races[i - 1]->cardPost());
        for (std::size_t i = 0; i < gaps.size(); ++i) {
            EXPECT_GE(gaps[i], 25) << "before race " << i + 2;
            EXPECT_LE(gaps[i], i == 3 ? 60 : i >= 9 ? 45 : 35) << "before race " << i + 2;
        }
        const int first = races.front()->cardPost(), last = races.back()->cardPost();
        EXPECT_GE(first, at(9, 45));
        EXPECT_LE(first, at(10, 15));
        EXPECT_LT(races[9]->cardPost(), at(15, 15));
        EXPECT_GE(races[10]->cardHassoTime(), "1515");
        EXPECT_LE(races[10]->cardHassoTime(), "1550");
        EXPECT_GT(races[11]->hassoTime(), "1550");
        firsts.insert(first);
        lasts.insert(last);
        intervals.insert(gaps);
        lastByMonth[venueDay.first.month()].push_back(last);

        if (venueDay.second != 0)
            continue;
        ++days;
        const std::vector<const Race*>& other = venueDays.at({venueDay.first, 1});
        std::set<QString> posts;
        for (int slot = 0; venueDays.contains({venueDay.first, slot}); ++slot)
            for (const Race* race : venueDays.at({venueDay.first, slot})) {
                EXPECT_TRUE(posts.insert(race->cardHassoTime()).second) << race->raceNum << "R " << race->venue->jyoCD;
                if (race->laterStart != 0) {
                    EXPECT_TRUE(posts.insert(race->hassoTime()).second) << "a later start at another's post";
                }
            }
        for (std::size_t r = 1; r < races.size(); ++r)
            if (gaps[r - 1] != other[r]->cardPost() - other[r - 1]->cardPost()) {
                ++differing;
                break;
            }
    }
    EXPECT_GE(firsts.size(), 4u) << "first races at more than a few times";
    EXPECT_GE(lasts.size(), 4u);
    EXPECT_GT(intervals.size() * 4, venueDays.size() * 3) << "the intervals differ by venue and day";
    EXPECT_GT(differing * 4, days * 3) << "the venues of a day differ in their intervals";
    const auto mean = [&](std::initializer_list<int> months) {
        double sum = 0;
        int n = 0;
        for (int m : months)
            for (int t : lastByMonth[m]) {
                sum += t;
                ++n;
            }
        return sum / n;
    };
    EXPECT_LT(mean({12}) + 5, mean({7, 8})) << "a December day ends earlier than a summer's";

    for (const Race& race : world.races) {
        SCOPED_TRACE(qPrintable(race.key()));
        EXPECT_LT(recordField(sample::whRecord(race), 32, 4), race.cardHassoTime()) << "body weights before the post";
        if (race.laterStart != 0) {
            EXPECT_GT(race.hassoTime(), race.cardHassoTime());
        }
    }
}

// A venue's day has none to two debut races, from the fourth to the sixth race, most often
// the fifth but not always, the autumn more of them than December; its first races are
// maiden races, its specials the ninth to the eleventh and its last a class race.
TEST_F(SampleDay, DebutRacesFindTheirPlaceInTheDaysProgramme)
{
    std::map<int, int> debutsAt, daysWith;  // by race number; by the number of debuts
    std::map<int, std::pair<int, int>> ofMonth;  // days and their debuts
    for (const auto& [venueDay, races] : venueDays) {
        SCOPED_TRACE(qPrintable(nameOf(venueDay)));
        int debuts = 0;
        for (const Race* race : races) {
            if (race->klass == "701") {
                ++debuts;
                ++debutsAt[race->raceNum];
            }
            if (race->raceNum <= 2) {
                EXPECT_EQ(race->klass, "703") << race->raceNum << "R a maiden race";
            } else if (race->raceNum >= 9 && race->raceNum <= 11) {
                EXPECT_TRUE(!race->name().isEmpty() && race->grade != " ") << race->raceNum << "R a special";
            } else if (race->raceNum == 12) {
                EXPECT_TRUE(race->klass == "005" || race->klass == "010" || race->klass == "016") << qPrintable(race->klass);
            }
        }
        ++daysWith[debuts];
        auto& [days, of] = ofMonth[venueDay.first.month()];
        ++days;
        of += debuts;
    }
    EXPECT_EQ(std::set<int>({debutsAt.begin()->first, debutsAt.rbegin()->first}), (std::set<int>{4, 6}));
    EXPECT_GT(debutsAt[5], std::max(debutsAt[4], debutsAt[6])) << "most often the fifth race";
    EXPECT_LT(debutsAt[5], static_cast<int>(venueDays.size()) * 9 / 10) << "not every fifth race a debut";
    EXPECT_GE(daysWith[0], 3) << "days without a debut race";
    EXPECT_GE(daysWith[2], 10) << "days with two";
    EXPECT_EQ(daysWith.rbegin()->first, 2);
    const auto perDay = [&](std::initializer_list<int> months) {
        int days = 0, debuts = 0;
        for (int m : months) {
            days += ofMonth[m].first;
            debuts += ofMonth[m].second;
        }
        return double(debuts) / days;
    };
    EXPECT_LT(perDay({12}) + 0.2, perDay({9, 10, 11})) << "fewer debut races in December than in the autumn";
}

} // namespace
