// The racing of the sample's season as a fan counts it, read from the race model and its
// record writers (no import): its calendar and courses, the place pool's payouts, how the
// winners ran and which of them won, the specials' prizes.
#include "SampleRaces.h"
#include "sample/Entries.h"
#include "sample/Horses.h"
#include "sample/Odds.h"
#include "sample/Records.h"
#include "sample/Running.h"
#include "sample/Season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using sample::Race;

class SampleRacing : public GeneratedSeason {
protected:
    static std::vector<const Race*> runRaces()
    {
        std::vector<const Race*> run;
        for (const Race* race : all)
            if (race->run() && race->order.size() >= 3)
                run.push_back(race);
        return run;
    }
};

// The season races at three venues on most weekends, at 札幌 or 函館 on every weekend of
// the summer; its races are run on the courses its venues have: 新潟's straight course for
// its turf 1000 m, the outer turf courses of 新潟, 中山, 京都 and 阪神 for the distances run
// on them.
TEST_F(SampleRacing, ACalendarAndCoursesOfARealSeason)
{
    std::map<int, std::set<QString>> venuesOfWeek;  // by the days from this week's Saturday
    std::map<QString, int> tracks;                  // venue and track
    for (const Race* race : all) {
        venuesOfWeek[(race->day.daysTo(sample::kSaturday) + 1) / 7].insert(race->venue->jyoCD);
        ++tracks[QString(race->venue->jyoCD) + race->cardTrack()];
        if (QLatin1String(race->venue->jyoCD) == QLatin1String("04") && !race->dirt && race->distance() == 1000) {
            EXPECT_EQ(race->cardTrack(), "10") << qPrintable(race->key());
        }
    }
    ASSERT_EQ(venuesOfWeek.size(), 26u);
    int threes = 0;
    for (const auto& [week, venues] : venuesOfWeek) {
        threes += venues.size() == 3;
        const QDate saturday = sample::kSaturday.addDays(-7 * week);
        if (saturday.month() == 7 || saturday.month() == 8) {
            EXPECT_TRUE(venues.contains("01") || venues.contains("02")) << qPrintable(saturday.toString("MMdd"));
        }
    }
    EXPECT_GT(threes * 2, 26) << threes << " weekends of three venues";
    EXPECT_GT(tracks["0410"], 5) << "新潟's straight course";
    for (const char* outer : {"0412", "0618", "0818", "0918"})
        EXPECT_GT(tracks[outer], 5) << outer;
}

// The weeks before this one have jump races on most weekends, up to four (not at every
// venue's day), each over a jump course of its venue as its record states it: a jump track
// code, its own race type, 2,750 m to 4,250 m; fields of 7 to 14 carrying 60 to 63 kg (a
// three-year-old filly 56 kg), run slower than the flat. The jump horses are a group of their
// own, aged three and up and mostly older, from flat careers, none back on the flat after
// its first jump; the jump jockeys ride most of them.
TEST_F(SampleRacing, JumpRacesOnMostWeekends)
{
    std::map<int, int> jumpsOfWeek;  // by the weeks before this one
    std::set<int> jumpHorses, flatHorses;
    std::map<int, std::pair<int, int>> ridesOf;  // by jockey: rides over the jumps and all
    int runs = 0, older = 0, venueDays = 0;
    double jumpFurlong = 0, flatFurlong = 0;
    int jumpWon = 0, flatWon = 0;
    std::set<QString> jumpTracks;
    for (const Race* race : all) {
        const int week = (race->day.daysTo(sample::kSaturday) + 1) / 7;
        venueDays += race->raceNum == 1;
        const QByteArray ra = sample::raRecord(*race, race->run() ? "7" : "2", sample::kResultsStamp);
        const int track = recordField(ra, 706, 2).toInt(), kyori = recordField(ra, 698, 4).toInt();
        const bool jump = track >= 51 && track <= 59;
        SCOPED_TRACE(qPrintable(race->key() + " " + QString::number(track) + " " + QString::number(kyori)));
        EXPECT_EQ(recordField(ra, 617, 2) == "18", jump) << "the jumps' own race type";
        if (jump) {
            ++jumpsOfWeek[week];
            jumpTracks.insert(recordField(ra, 706, 2));
            EXPECT_TRUE(kyori >= 2750 && kyori <= 4250) << kyori;
            EXPECT_TRUE(race->runners >= 7 && race->runners <= 14) << race->runners;
        }
        for (int u = 1; u <= race->runners; ++u) {
            const int h = race->horseAt(u);
            (jump ? jumpHorses : flatHorses).insert(h);
            EXPECT_FALSE(!jump && jumpHorses.contains(h)) << qPrintable(sample::horse(h).name) << " back on the flat";
            auto& rides = ridesOf[race->jockey[u]];
            rides = {rides.first + jump, rides.second + 1};
            if (!jump)
                continue;
            ++runs;
            older += sample::horse(h).age >= 4;
            EXPECT_GE(sample::horse(h).age, 3);
            EXPECT_TRUE(race->futan[u] >= 560 && race->futan[u] <= 630) << race->futan[u];
        }
        if (race->run() && !race->order.empty() && !race->onDirt() && race->distance() >= 2000) {
            const double furlong = race->time[race->order.front()] / 10.0 / (race->distance() / 200.0);
            (jump ? jumpFurlong : flatFurlong) += furlong;
            ++(jump ? jumpWon : flatWon);
        }
    }
    EXPECT_EQ(jumpsOfWeek.count(0), 0u) << "this week's races are on the flat";
    int weekends = 0;
    for (const auto& [week, jumps] : jumpsOfWeek) {
        weekends += jumps > 0;
        EXPECT_LE(jumps, 4) << "week " << week;
    }
    EXPECT_GT(weekends * 3, sample::kPastWeeks * 2) << weekends << " weekends of jump races";
    int jumpRaces = 0;
    for (const auto& [week, jumps] : jumpsOfWeek)
        jumpRaces += jumps;
    EXPECT_LT(jumpRaces * 2, venueDays) << "not at every venue's day";
    EXPECT_GE(jumpTracks.size(), 5u) << "the jump courses of many venues";
    ASSERT_GT(runs, 200);
    EXPECT_GT(older * 10, runs * 8) << "jump horses mostly four and older";
    ASSERT_GT(jumpWon, 0);
    EXPECT_GT(jumpFurlong / jumpWon, flatFurlong / flatWon + 0.6) << "slower than the flat";
    // A group of their own, each after a flat career.
    int fromTheFlat = 0;
    for (int h : jumpHorses) {
        const auto career = samplecareer::earlierCareer(sample::horse(h).kettoNum);
        fromTheFlat += std::any_of(career.begin(), career.end(), [](const auto& run) { return run.baRow != 7; });
    }
    EXPECT_GT(fromTheFlat * 10, static_cast<int>(jumpHorses.size()) * 7) << "from flat careers";
    EXPECT_LT(jumpHorses.size() * 10, flatHorses.size()) << "a small group";
    // The jump jockeys, a fifth or more of whose rides are over the jumps, ride more than half
    // of the jump mounts.
    int bySpecialists = 0;
    for (const auto& [j, rides] : ridesOf)
        bySpecialists += rides.first * 5 >= rides.second ? rides.first : 0;
    EXPECT_GT(bySpecialists * 2, runs) << bySpecialists << " of " << runs << " jump mounts";
}

// A place bet pays from the place pool: 100円 only where the placed hold most of the pool,
// for few of the placed and seldom for a favourite at win odds under 3.0; hardly a runner
// at win odds of 3.0 or more opens at 1.0 (one of a small field of a few strong runners).
// Each placed runner's pay lies within its odds, and no two runners of a race share a place
// popularity.
TEST_F(SampleRacing, PlacePayoutsComeFromThePlacePool)
{
    int placed = 0, hundred = 0, shortPlaced = 0, shortHundred = 0, openAtOne = 0, outsiders = 0;
    for (const Race* race : runRaces()) {
        SCOPED_TRACE(qPrintable(race->key()));
        const sample::OddsTable odds = sample::priceRace(*race, sample::winProbabilities(*race));
        std::set<int> ranks;
        for (int u = 1; u <= race->runners; ++u) {
            const sample::Priced& place = sample::bet(odds.place, {u});
            if (place.off)
                continue;
            EXPECT_TRUE(ranks.insert(place.ninki).second) << u << " shares place popularity " << place.ninki;
            const long win = sample::bet(odds.win, {u}).odds;
            outsiders += win >= 30;
            openAtOne += win >= 30 && place.odds == 10;
        }
        for (int i = 0; i < 3; ++i) {
            const int u = race->order[i];
            const sample::Priced& place = sample::bet(odds.place, {u});
            const long win = sample::bet(odds.win, {u}).odds;
            EXPECT_GE(place.pay, place.odds) << u;
            EXPECT_LE(place.pay, place.high) << u;
            ++placed;
            hundred += place.pay == 10;
            shortPlaced += win < 30;
            shortHundred += win < 30 && place.pay == 10;
        }
    }
    ASSERT_GT(placed, 3000);
    EXPECT_LT(hundred * 40, placed) << hundred << " of " << placed << " placed runners pay 100円";
    EXPECT_LT(shortHundred * 5, shortPlaced) << shortHundred << " of " << shortPlaced << " placed under win odds 3.0";
    EXPECT_LT(openAtOne * 100, outsiders) << openAtOne << " of " << outsiders << " runners at win odds 3.0 or more open at 1.0";
}

// The winner comes from anywhere: first or second at the last corner in about half of the
// races, now and then from further back than eighth; the tenth favourite or lower wins about
// one race in twenty.
TEST_F(SampleRacing, WinnersComeFromAnywhereAndLongshotsWinNowAndThen)
{
    int races = 0, cornered = 0, upFront = 0, farBack = 0, longshots = 0;
    for (const Race* race : runRaces()) {
        ++races;
        const int winner = race->order.front();
        int last = 0;
        for (int c = 1; c <= 4; ++c)
            if (race->lapOfCorner[c] > 0)
                last = race->cornerPosition(c, winner);
        if (last > 0) {
            ++cornered;
            upFront += last <= 2;
            farBack += last > 8;
        }
        const sample::OddsTable odds = sample::priceRace(*race, sample::winProbabilities(*race));
        longshots += sample::bet(odds.win, {winner}).ninki >= 10;
    }
    ASSERT_GT(cornered, 1000);
    EXPECT_LT(upFront * 100, cornered * 55) << upFront << " of " << cornered << " winners first or second";
    EXPECT_GT(upFront * 100, cornered * 35) << upFront << " of " << cornered << " winners first or second";
    EXPECT_GT(farBack * 200, cornered) << farBack << " of " << cornered << " winners further back than eighth";
    EXPECT_GT(longshots * 100, races * 4) << longshots << " of " << races << " won by the tenth favourite or lower";
    EXPECT_LT(longshots * 100, races * 7) << longshots << " of " << races << " won by the tenth favourite or lower";
}

// Each special has a prize of its own: the graded races by their standing, every GI above
// every GII and every GII above every GIII, those of a grade at many prizes; the
// other specials of one class and ages at many prizes, each above the class's races without
// a name.
TEST_F(SampleRacing, EachSpecialHasItsOwnPrize)
{
    std::map<QString, std::vector<long>> graded;                 // by grade
    std::map<std::pair<QString, int>, std::set<long>> specials;  // by class and ages
    for (const Race* race : all) {
        if (race->graded())
            graded[race->grade].push_back(race->firstPrize());
        else if (race->special())
            specials[{race->klass, race->ages}].insert(race->firstPrize());
    }
    ASSERT_EQ(graded.size(), 3u);
    for (const auto& [grade, prizes] : graded) {
        SCOPED_TRACE(qPrintable(grade));
        const std::set<long> distinct(prizes.begin(), prizes.end());
        EXPECT_GE(distinct.size(), 5u) << distinct.size() << " prizes of " << prizes.size() << " races";
    }
    EXPECT_GT(*std::min_element(graded["A"].begin(), graded["A"].end()),
              *std::max_element(graded["B"].begin(), graded["B"].end()));
    EXPECT_GT(*std::min_element(graded["B"].begin(), graded["B"].end()),
              *std::max_element(graded["C"].begin(), graded["C"].end()));
    int many = 0;
    for (const auto& [of, prizes] : specials)
        many += prizes.size() >= 10;
    EXPECT_GE(many, 4) << "classes whose specials pay ten prizes or more";
}

} // namespace
