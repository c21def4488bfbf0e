// The graded calendar of the sample's season as a fan of the graded races counts it, read
// from the race model and its record writers (no import): where and how often the GIs are
// run, the listed races, and how the GI winners run on.
#include "SampleRaces.h"
#include "sample/Horses.h"
#include "sample/Records.h"
#include "sample/Season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

using sample::Race;

class SampleGraded : public GeneratedSeason {
protected:
    static int weekOf(const Race& race) { return (race.day.daysTo(sample::kSaturday) + 1) / 7; }
    // The rank of a graded race's grade: 3 a GI, 2 a GII, 1 a GIII, 0 none.
    static int rankOf(const QString& grade) { return grade == "A" ? 3 : grade == "B" ? 2 : grade == "C" ? 1 : 0; }
};

// The flat GIs are run at 東京, 中山, 京都, 阪神 and 中京 only: about eleven from the end of
// June, from October on nearly every weekend. About a third of the other open main races
// are listed races (L), some thirty in the half season; each grade as its record states it.
TEST_F(SampleGraded, GIsWhereTheyAreRunAndListedRaces)
{
    const std::set<QString> kGIVenues = {"05", "06", "07", "08", "09"};
    std::map<QString, int> races;  // by grade
    std::set<int> weeksOfGIs;
    for (const Race* race : all) {
        const QByteArray ra = sample::raRecord(*race, race->run() ? "7" : "2", sample::kResultsStamp);
        const QString grade = recordField(ra, 615, 1);
        SCOPED_TRACE(qPrintable(race->key() + " " + race->name() + " " + grade));
        ++races[grade];
        if (grade == "A" && !race->jump) {
            EXPECT_TRUE(kGIVenues.contains(race->venue->jyoCD)) << "a flat GI at " << race->venue->jyoCD;
            weeksOfGIs.insert(weekOf(*race));
        }
        if (grade == "L") {
            EXPECT_EQ(race->klass, "999") << "an open race";
            EXPECT_EQ(race->raceNum, 11) << "a main race";
        }
    }
    const struct {
        const char* grade;
        int least, most;
    } kCounts[] = {{"A", 9, 13}, {"L", 20, 40}};
    for (const auto& c : kCounts) {
        EXPECT_GE(races[c.grade], c.least) << c.grade;
        EXPECT_LE(races[c.grade], c.most) << c.grade;
    }
    int fromOctober = 0;  // the weekends from October 3rd to the week before this one
    for (int w = 1; w <= 11; ++w)
        fromOctober += weeksOfGIs.contains(w);
    EXPECT_GE(fromOctober, 9) << "weekends of a GI from October, of 11";
}

// A GI winner runs on in graded races only; in a graded handicap the winner of a higher
// grade carries more than the winner of a lower one (a filly or mare a kilogram less).
TEST_F(SampleGraded, GIWinnersRunOnInGradedRacesWeightedByTheirClass)
{
    std::map<int, int> bestWon;  // by horse: the rank of the best grade it has won so far
    std::set<int> ranAgain;
    int laterRuns = 0, handicaps = 0;
    for (const Race* race : all) {
        if (!race->run())
            continue;
        SCOPED_TRACE(qPrintable(race->key() + " " + race->name()));
        for (int u = 1; u <= race->runners; ++u) {
            const int h = race->horseAt(u);
            if (bestWon[h] == 3) {
                ++laterRuns;
                ranAgain.insert(h);
                EXPECT_TRUE(race->graded()) << qPrintable(sample::horse(h).name) << " a GI winner in a race of grade ["
                                            << qPrintable(race->grade) << "]";
            }
        }
        if (race->graded() && race->jyuryo == "1") {
            ++handicaps;
            for (int a = 1; a <= race->runners; ++a)
                for (int b = 1; b <= race->runners; ++b) {
                    const auto carried = [&](int u) {
                        return race->assigned[u] + (sample::horse(race->horseAt(u)).sexCD == "2" ? 10 : 0);
                    };
                    if (bestWon[race->horseAt(a)] > bestWon[race->horseAt(b)]) {
                        EXPECT_GT(carried(a), carried(b))
                            << qPrintable(sample::horse(race->horseAt(a)).name) << " under "
                            << qPrintable(sample::horse(race->horseAt(b)).name);
                    }
                }
        }
        if (race->graded()) {
            const int winner = race->horseAt(race->order.front());
            bestWon[winner] = std::max(bestWon[winner], rankOf(race->grade));
        }
    }
    EXPECT_GE(ranAgain.size(), 3u) << "GI winners that ran again";
    EXPECT_GE(laterRuns, 5);
    EXPECT_GE(handicaps, 10);
}

} // namespace
