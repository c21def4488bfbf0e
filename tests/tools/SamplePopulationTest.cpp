// The population of the sample's season, read from the race model and its record writers (no
// import): names of its own, sires and broodmare sires of a real crop, ages of graded fields,
// careers with rests and ends, body weights, blinkers, apprentice marks that follow the wins,
// crowns of one owner each, silks texts in one order.
#include "SampleRaces.h"
#include "sample/Calendar.h"
#include "sample/Horses.h"
#include "sample/Masters.h"
#include "sample/Odds.h"
#include "sample/People.h"
#include "sample/Records.h"
#include "sample/Running.h"
#include "sample/Season.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace {

using sample::Race;

class SamplePopulation : public GeneratedSeason {
protected:
    // The starts of each horse in the order of their days: the race and the post position.
    static std::map<int, std::vector<std::pair<const Race*, int>>> startsByHorse()
    {
        std::map<int, std::vector<std::pair<const Race*, int>>> starts;
        for (const Race* race : all)
            if (race->run())
                for (int u = 1; u <= race->runners; ++u)
                    if (race->starts(u))
                        starts[race->horseAt(u)].push_back({race, u});
        return starts;
    }
    // A runner's entry row, which holds what is known before the race.
    static QString entryField(const Race& race, int u, int pos, int len)
    {
        return recordField(sample::seRecord(race, u, "2", sample::kResultsStamp, sample::OddsTable{}), pos, len);
    }
};

// Names the sample once held that belong to real horses, races and breeders, and others of
// real horses and specials that its words could spell; none of them stands in any name of
// the sample, nor in a reading.
TEST_F(SamplePopulation, NoNameOfARealOne)
{
    const QStringList kReal = {"タンチョウ", "ナガツキ", "コウヨウ", "スイセン", "ツワブキ", "ミナヅキ",
                               "カンナヅキ", "ヒイラギ", "センリョウ", "マンリョウ", "ハボタン", "ギンレイ",
                               "ガイアフォース", "ピークフォース", "村田牧場", "秋葉牧場", "ｱｷﾊﾞﾎﾞｸｼﾞｮｳ",
                               "ベガ", "コラソンハート", "ステラヴェローチェ", "ヴェントヴォーチェ", "アサヒライジング"};
    // The words of real specials, which no race of the sample takes.
    const QStringList kRealSpecials = {"アキカゼ", "フクジュソウ", "クンプウ", "シュウレイ", "ヤマボウシ", "ワカタケ",
                                       "リンドウ", "メジロ", "モズ", "シワス", "シモツキ", "ダイショウガイ", "ハイジャンプ",
                                       "サマージャンプ", "グランドジャンプ", "シュウヨウ", "セイシュウ", "ウシワカマル"};
    QStringList names;
    for (int h = 0; h < world.horses; ++h) {
        names << sample::horse(h).name;
        for (const sample::Ancestor& a : sample::pedigreeOf(sample::horse(h)))
            names << sample::nameOf(a);
        names << sample::ownerPrefix(sample::horse(h).owner);
    }
    QStringList raceNames;
    for (const Race* race : all)
        raceNames << race->name();
    for (const char* special : sample::kNextSpecials)
        raceNames << QString::fromUtf8(special);
    const std::vector<sample::Course> courses = sample::courses(world);
    for (std::size_t n = 0; n < courses.size(); ++n) {
        const QByteArray rc = sample::rcRecord(courses[n], static_cast<int>(n));
        raceNames << recordField(rc, 33, 60);
        names << recordField(rc, 120, 36);
    }
    for (const QString& word : kRealSpecials)
        for (const QString& name : raceNames)
            EXPECT_FALSE(name.contains(word)) << qPrintable(name);
    names << raceNames;
    for (int j = 0; j < sample::kJockeys; ++j)
        names << sample::jockeyName(j) << sample::jockeyReading(j);
    for (int t = 0; t < sample::kTrainers; ++t)
        names << sample::trainerName(t) << sample::trainerReading(t);
    for (int o = 0; o < world.owners; ++o)
        names << sample::ownerName(o) << sample::ownerKana(o);
    for (int b = 0; b < world.breeders; ++b)
        names << sample::breederName(b) << sample::breederKana(b);
    ASSERT_GT(names.size(), 50000);
    for (const QString& real : kReal)
        for (const QString& name : names)
            EXPECT_FALSE(name.contains(real)) << qPrintable(name);
}

// Graded fields of every age, the old ones few: runners of seven and more about one in eight,
// of eight and more fewer.
TEST_F(SamplePopulation, GradedRacesAreRunMostlyByTheYoungerHorses)
{
    int runners = 0, seven = 0, eight = 0;
    for (const Race* race : all)
        if (race->graded())
            for (int u = 1; u <= race->runners; ++u) {
                const int age = sample::horse(race->horseAt(u)).age;
                ++runners;
                seven += age >= 7;
                eight += age >= 8;
            }
    ASSERT_GT(runners, 300);
    EXPECT_GT(seven, 0);
    EXPECT_LT(seven * 100, runners * 16) << seven << " of " << runners << " aged seven and more";
    EXPECT_LT(eight * 100, runners * 7) << eight << " of " << runners << " aged eight and more";
}

// Hundreds of sires and of broodmare sires, the leading ones of a few in a hundred foals each.
TEST_F(SamplePopulation, HundredsOfSiresAndBroodmareSires)
{
    std::map<QString, int> sires, broodmareSires;
    for (int h = 0; h < world.horses; ++h) {
        const auto pedigree = sample::pedigreeOf(sample::horse(h));
        ++sires[sample::breedingNumber(pedigree[0])];
        ++broodmareSires[sample::breedingNumber(pedigree[4])];
    }
    const auto most = [](const std::map<QString, int>& of) {
        return std::max_element(of.begin(), of.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->second;
    };
    EXPECT_GE(sires.size(), 200u);
    EXPECT_GE(broodmareSires.size(), 150u);
    EXPECT_LT(most(sires) * 100, world.horses * 8) << most(sires);
    EXPECT_LT(most(broodmareSires) * 100, world.horses * 8) << most(broodmareSires);
}

// Careers with long rests and ends: layoffs of a hundred days and more between runs (one gap
// in seventy or more), and
// horses that retire, struck off the register after their last run, which run no more.
TEST_F(SamplePopulation, CareersWithLayoffsAndRetirements)
{
    const auto starts = startsByHorse();
    int gaps = 0, layoffs = 0;
    for (const auto& [h, runs] : starts)
        for (std::size_t k = 1; k < runs.size(); ++k) {
            ++gaps;
            layoffs += runs[k - 1].first->day.daysTo(runs[k].first->day) >= 100;
        }
    ASSERT_GT(gaps, 5000);
    EXPECT_GE(layoffs * 1000, gaps * 15) << layoffs << " of " << gaps;
    EXPECT_LT(layoffs * 100, gaps * 10) << layoffs << " of " << gaps;

    const std::vector<samplecareer::Career> careers = sample::careers(world);
    std::set<int> thisWeek;
    for (const Race& race : world.races)
        thisWeek.insert(race.horses.begin(), race.horses.end());
    int retired = 0;
    for (int h = 0; h < world.horses; ++h) {
        const QByteArray um = sample::umRecord(sample::horse(h), careers[h], true, "20261219170050");
        const QString del = recordField(um, 22, 1), delDate = recordField(um, 31, 8);
        SCOPED_TRACE(qPrintable(sample::horse(h).name + " " + del + " " + delDate));
        ASSERT_TRUE(del == "0" || del == "1");
        if (del == "0") {
            EXPECT_EQ(delDate, "00000000");
            continue;
        }
        ++retired;
        const QDate struck = QDate::fromString(delDate, "yyyyMMdd");
        ASSERT_TRUE(struck.isValid());
        ASSERT_TRUE(starts.contains(h));
        const QDate last = starts.at(h).back().first->day;
        EXPECT_TRUE(last < struck && last.daysTo(struck) <= 7) << "struck off within the week of its last run";
        EXPECT_LT(struck, sample::kSaturday);
        EXPECT_FALSE(thisWeek.contains(h)) << "a retired horse is entered no more";
        for (const Race* race : all)
            for (int u = 1; u <= race->runners; ++u)
                EXPECT_FALSE(race->horseAt(u) == h && race->day > struck) << qPrintable(race->key());
    }
    EXPECT_GT(retired * 100, world.horses * 3) << retired;
    EXPECT_LT(retired * 100, world.horses * 25) << retired;
}

// Body weights of a season's spread, and after a rest of eight weeks or more about a quarter
// of the weights ten kilograms or more off the last.
TEST_F(SamplePopulation, BodyWeightsOfASeasonsSpread)
{
    std::vector<int> weights;
    int rested = 0, changed = 0;
    for (const auto& [h, runs] : startsByHorse())
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const auto& [race, u] = runs[k];
            weights.push_back(race->bodyWeight[u]);
            if (k == 0 || runs[k - 1].first->day.daysTo(race->day) < 56)
                continue;
            ++rested;
            changed += std::abs(race->bodyWeight[u] - runs[k - 1].first->bodyWeight[runs[k - 1].second]) >= 10;
        }
    double sum = 0, squares = 0;
    for (int w : weights) {
        sum += w;
        squares += double(w) * w;
    }
    const double n = weights.size(), mean = sum / n, sd = std::sqrt(squares / n - mean * mean);
    EXPECT_TRUE(mean > 455 && mean < 490) << mean;
    EXPECT_GT(sd, 25) << "SD " << sd;
    EXPECT_LT(*std::min_element(weights.begin(), weights.end()), 400);
    EXPECT_GE(*std::max_element(weights.begin(), weights.end()), 550);
    ASSERT_GT(rested, 200);
    EXPECT_GT(changed * 100, rested * 18) << changed << " of " << rested;
    EXPECT_LT(changed * 100, rested * 35) << changed << " of " << rested;
}

// A horse that wears blinkers keeps them: nearly every run after one in blinkers is in them
// again; a few horses wear them, a few put them on in the season.
TEST_F(SamplePopulation, BlinkersKeptByAHorseThatWearsThem)
{
    int runs = 0, inBlinkers = 0, after = 0, kept = 0, putOn = 0;
    for (const auto& [h, starts] : startsByHorse())
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const bool on = entryField(*starts[k].first, starts[k].second, 295, 1) == "1";
            ++runs;
            inBlinkers += on;
            if (k == 0)
                continue;
            const bool before = entryField(*starts[k - 1].first, starts[k - 1].second, 295, 1) == "1";
            after += before;
            kept += before && on;
            putOn += !before && on;
        }
    EXPECT_GT(inBlinkers * 100, runs * 8) << inBlinkers << " of " << runs;
    EXPECT_LT(inBlinkers * 100, runs * 30) << inBlinkers << " of " << runs;
    ASSERT_GT(after, 200);
    EXPECT_GT(kept * 100, after * 90) << kept << " of " << after;
    EXPECT_GT(putOn, 20);
}

// The apprentice mark of a ride follows its jockey's wins before the weekend: the wins of the
// sample's races move it past thirty, fifty and a hundred, and the master's mark is that of
// this week. No woman was licensed before 1996.
TEST_F(SamplePopulation, ApprenticeMarksFollowTheWins)
{
    const QDate start = all.front()->day;
    // The mark of jockey j after a number of wins on a day by the rule of the allowances.
    const auto markOf = [](int j, int wins, const QDate& day) {
        const bool young = sample::licensedOn(j).addYears(5) > day && wins <= 100;
        if (sample::female(j))
            return !young ? 5 : wins > 50 ? 3 : 4;
        return !young ? 0 : wins > 50 ? 1 : wins > 30 ? 2 : 3;
    };
    std::map<int, std::vector<QDate>> winDays;
    for (const Race* race : all)
        if (race->run()) {
            const int winner = race->order.front();
            const sample::JockeyChange* change = race->day == sample::kSaturday ? race->changeOf(winner) : nullptr;
            winDays[change ? change->jockey : race->jockey[winner]].push_back(race->day);
        }
    // The wins before the weekend of a day.
    const auto winsBefore = [&](int j, const QDate& day) {
        const QDate saturday = day.addDays(-((day.dayOfWeek() + 1) % 7));
        const std::vector<QDate>& days = winDays[j];
        return sample::winsBefore(j, start)
               + static_cast<int>(std::count_if(days.begin(), days.end(), [&](const QDate& d) { return d < saturday; }));
    };
    std::map<int, std::set<int>> marksOf;  // the marks each jockey rode with
    int rides = 0;
    for (const Race* race : all) {
        if (race->jyuryo == "1" || race->special() || race->jump)
            continue;  // no allowance in handicaps, specials and jumps
        for (int u = 1; u <= race->runners; ++u) {
            const int j = race->jockey[u];
            const int mark = entryField(*race, u, 323, 1).toInt();
            ++rides;
            ASSERT_EQ(mark, markOf(j, winsBefore(j, race->day), race->day))
                << qPrintable(race->key() + " " + sample::jockeyName(j)) << " after " << winsBefore(j, race->day) << " wins";
            marksOf[j].insert(mark);
        }
    }
    ASSERT_GT(rides, 10000);
    int moved = 0;
    for (const auto& [j, marks] : marksOf)
        moved += marks.size() > 1;
    EXPECT_GE(moved, 3) << "marks that move with the season's wins";
    for (int j = 0; j < sample::kJockeys; ++j) {
        EXPECT_EQ(recordField(sample::ksRecord(j), 230, 1).toInt(), markOf(j, winsBefore(j, sample::kSaturday), sample::kSaturday))
            << qPrintable(sample::jockeyName(j));
        if (sample::female(j)) {
            EXPECT_GE(sample::licensedOn(j), QDate(1996, 3, 1)) << qPrintable(sample::jockeyName(j));
        }
    }
}

// A crown names the horses of one owner alone.
TEST_F(SamplePopulation, ACrownIsOneOwners)
{
    std::map<QString, std::set<int>> ownersOf;
    for (int h = 0; h < world.horses; ++h) {
        const sample::Horse& horse = sample::horse(h);
        if (horse.origin.startsWith("冠名＋"))
            ownersOf[sample::ownerPrefix(horse.owner)].insert(horse.owner);
    }
    EXPECT_GE(ownersOf.size(), 20u);
    for (const auto& [crown, owners] : ownersOf)
        EXPECT_EQ(owners.size(), 1u) << qPrintable(crown);
}

// Every silks text names the body, then its design, then the sleeves, the sawtooth hoops as
// well; the parser reads each as the designs it was written for.
TEST_F(SamplePopulation, SilksTextsBodyDesignThenSleeves)
{
    EXPECT_NO_THROW(sample::checkSilks());
    int sawtooth = 0;
    for (int o = 0; o < world.owners; ++o) {
        const QString text = sample::ownerSilks(o).text;
        const QStringList parts = text.split(u'，');
        SCOPED_TRACE(qPrintable(text));
        for (int k = 0; k + 1 < parts.size(); ++k)
            EXPECT_FALSE(parts[k].contains(u'袖') && !parts[k + 1].contains(u'袖')) << "the sleeves last";
        sawtooth += text.contains("鋸");
    }
    EXPECT_GT(sawtooth, 3);
}

} // namespace
