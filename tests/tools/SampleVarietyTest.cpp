// The variety of the sample's season as a fan sees it, read from the race model and its
// record writers (no import): owners and their silks, breeders, the people's names and
// dates, the horses' names and their origins, the runners scratched before the start.
#include "SampleRaces.h"
#include "sample/Horses.h"
#include "sample/Masters.h"
#include "sample/Changes.h"
#include "sample/Odds.h"
#include "sample/People.h"
#include "sample/Records.h"
#include "sample/Running.h"
#include "sample/Season.h"
#include "silks/SilksParser.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using sample::Race;

class SampleVariety : public GeneratedSeason {
protected:
    // The most runners of one kind a race has, by a key of its runners.
    template <typename Key>
    static int mostOfOne(const Race& race, Key keyOf)
    {
        std::map<QString, int> count;
        int most = 0;
        for (int u = 1; u <= race.runners; ++u)
            most = std::max(most, ++count[keyOf(race, u)]);
        return most;
    }
    // The races of the season in which two runners share a key.
    template <typename Key>
    static int racesSharing(Key keyOf)
    {
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const Race* r) { return mostOfOne(*r, keyOf) >= 2; }));
    }
    static int racesThisWeekSharing(auto keyOf)
    {
        return static_cast<int>(std::count_if(world.races.begin(), world.races.end(),
                                              [&](const Race& r) { return mostOfOne(r, keyOf) >= 2; }));
    }

    // A race's result rows with a runner scratched before the start: its row has no weight,
    // place, time, corners, odds or prize; the runners that started are placed one to the
    // last finisher, priced to 125 % (and what the odds rounded down add) and ranked by their
// odds without it.
    static void expectScratchedFrom(const Race& race, int scratched)
    {
        SCOPED_TRACE(qPrintable(race.key() + " " + QString::number(scratched)));
        const sample::OddsTable odds = sample::priceRace(race, sample::winProbabilities(race));
        const auto field = [&](int u, int pos, int len) {
            return recordField(sample::seRecord(race, u, "7", sample::kResultsStamp, odds), pos, len);
        };
        EXPECT_EQ(field(scratched, 332, 1), "1");
        EXPECT_EQ(field(scratched, 325, 7), "000 999") << "no weight, nor a change of it";
        EXPECT_EQ(field(scratched, 333, 4) + field(scratched, 339, 4) + field(scratched, 352, 8), "0000000000000000");
        EXPECT_EQ(field(scratched, 360, 6) + field(scratched, 366, 8) + field(scratched, 391, 3), "00000000000000000");
        std::vector<std::pair<int, int>> started;  // odds, popularity
        int last = 0, finishers = 0;
        double share = 0, rounding = 0;  // each runner's odds rounded down to tenths
        for (int u = 1; u <= race.runners; ++u) {
            if (field(u, 332, 1) != "0" && field(u, 332, 1) != "4" && field(u, 332, 1) != "6")
                continue;
            started.push_back({field(u, 360, 4).toInt(), field(u, 364, 2).toInt()});
            share += 10.0 / started.back().first;
            rounding += 10.0 / started.back().first - 10.0 / (started.back().first + 1);
            last = std::max(last, field(u, 335, 2).toInt());
            finishers += field(u, 335, 2) != "00";
        }
        EXPECT_EQ(last, finishers);
        // A runner whose chance is beyond the pay-back rate stands at the least odds, 1.0, and
        // takes less than its share: the field is then priced below 125 %.
        const bool atTheLeast = std::any_of(started.begin(), started.end(), [](const auto& b) { return b.first == 10; });
        EXPECT_TRUE((atTheLeast || share >= 1.25) && share <= 1.25 + rounding + 0.01) << share;
        for (const auto& [o, ninki] : started)
            EXPECT_EQ(ninki, 1 + std::count_if(started.begin(), started.end(), [o](const auto& b) { return b.first < o; }));
        const QByteArray ra = sample::raRecord(race, "7", sample::kResultsStamp);
        EXPECT_EQ(recordField(ra, 884, 2).toInt(), static_cast<int>(started.size()));
        EXPECT_EQ(recordField(ra, 882, 2).toInt(), race.runners);
    }
};

bool kanjiName(const QString& name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; })
           && !name.contains(u'牧') && !name.contains(u'商');
}

// Hundreds of owners: a few large clubs, a long tail of people and companies of one to a
// few horses, many of them of kanji names; each in silks of its own that the silks parser
// takes as written. A race has two runners of one owner now and then, never three.
TEST_F(SampleVariety, OwnersAndTheirSilksSpreadAsARealSeasons)
{
    EXPECT_NO_THROW(sample::checkSilks());
    std::map<int, int> horsesOf;
    for (int h = 0; h < world.horses; ++h)
        ++horsesOf[sample::horse(h).owner];
    ASSERT_GE(horsesOf.size(), 300u);
    EXPECT_EQ(static_cast<int>(horsesOf.size()), world.owners);
    int few = 0, large = 0, people = 0, most = 0;
    QSet<QString> texts, names;
    for (const auto& [o, count] : horsesOf) {
        few += count <= 3;
        large += count >= 40;
        most = std::max(most, count);
        people += kanjiName(sample::ownerName(o));
        const QByteArray bn = sample::bnRecord(o);
        texts << recordField(bn, 296, 60);
        names << recordField(bn, 82, 64);
        clearFukuParse();
        FukuStr = recordField(bn, 296, 60);
        FukuCheck();
        EXPECT_EQ(FukuStr, recordField(bn, 296, 60)) << "a silks text the parser takes as written";
        FukuParse();
        EXPECT_TRUE(DoDes.isEmpty() || isBodyDesign(DoDes)) << qPrintable(DoDes);
    }
    clearFukuParse();
    const int owners = static_cast<int>(horsesOf.size());
    EXPECT_EQ(texts.size(), owners) << "each owner in silks of its own";
    EXPECT_EQ(names.size(), owners);
    EXPECT_GE(large, 3) << "a few large clubs";
    EXPECT_LE(large, 12);
    EXPECT_LT(most * 25, world.horses) << "no owner of a twenty-fifth of the horses";
    EXPECT_GT(few * 3, owners * 2) << "most owners own one to three horses";
    EXPECT_GT(people * 3, owners) << "many owners of kanji names";

    const auto owner = [](const Race& race, int u) { return sample::ownerCode(sample::horse(race.horseAt(u)).owner); };
    const auto silks = [](const Race& race, int u) { return sample::ownerSilks(sample::horse(race.horseAt(u)).owner).text; };
    for (const Race* race : all)
        EXPECT_LE(mostOfOne(*race, owner), 2) << qPrintable(race->key());
    const int shared = racesSharing(owner);
    EXPECT_GT(shared, 0);
    EXPECT_LT(shared * 3, static_cast<int>(all.size())) << shared << " races with two runners of one owner";
    EXPECT_EQ(racesSharing(silks), shared) << "one silks an owner";
    EXPECT_LT(racesThisWeekSharing(owner) * 3, static_cast<int>(world.races.size()));
}

// Breeders in the same spread: a few large farms, many small breeders, people among them.
TEST_F(SampleVariety, BreedersOfLargeFarmsAndSmallBreeders)
{
    std::map<int, int> horsesOf;
    for (int h = 0; h < world.horses; ++h)
        ++horsesOf[sample::horse(h).breeder];
    ASSERT_GE(horsesOf.size(), 200u);
    EXPECT_EQ(static_cast<int>(horsesOf.size()), world.breeders);
    int few = 0, large = 0, people = 0, most = 0;
    QSet<QString> names;
    for (const auto& [b, count] : horsesOf) {
        few += count <= 4;
        large += count >= 80;
        most = std::max(most, count);
        const QByteArray br = sample::brRecord(b, true);
        names << recordField(br, 92, 70);
        people += !recordField(br, 20, 70).startsWith("(有)");
    }
    const int breeders = static_cast<int>(horsesOf.size());
    EXPECT_EQ(names.size(), breeders);
    EXPECT_GE(large, 3);
    EXPECT_LE(large, 10);
    EXPECT_LT(most * 10, world.horses);
    EXPECT_GT(few * 2, breeders);
    EXPECT_GT(people * 5, breeders);
}

// The people's names vary: a surname shared now and then, as family members do, seldom
// two jockeys or two trainers of one surname in a race, each woman of her own given name.
// Their birthdays spread over the year, jockeys licensed out of school at about eighteen,
// trainers at many ages, and no trainer past seventy.
TEST_F(SampleVariety, PeopleOfVariedNamesAndDates)
{
    const auto surname = [](const QString& name) { return name.section(u'\u3000', 0, 0); };
    std::map<QString, int> surnames;
    QSet<QString> names, womensNames, birthdays;
    std::set<int> licenceAges;
    for (int j = 0; j < sample::kJockeys; ++j) {
        const QByteArray ks = sample::ksRecord(j);
        names << recordField(ks, 42, 34);
        ++surnames[surname(recordField(ks, 42, 34))];
        if (recordField(ks, 228, 1) == "2")
            womensNames << recordField(ks, 42, 34).section(u'\u3000', 1);
        const QDate born = QDate::fromString(recordField(ks, 34, 8), "yyyyMMdd");
        const QDate licensed = QDate::fromString(recordField(ks, 18, 8), "yyyyMMdd");
        ASSERT_TRUE(born.isValid());
        const int age = born.daysTo(licensed) / 365;
        EXPECT_TRUE(age >= 17 && age <= 23) << age;
        licenceAges.insert(age);
        birthdays << born.toString("MMdd");
    }
    EXPECT_GE(birthdays.size(), 60);
    EXPECT_GE(licenceAges.size(), 3u);
    EXPECT_EQ(womensNames.size(), 8);

    birthdays.clear();
    licenceAges.clear();
    for (int t = 0; t < sample::kTrainers; ++t) {
        const QByteArray ch = sample::chRecord(t);
        names << recordField(ch, 42, 34);
        ++surnames[surname(recordField(ch, 42, 34))];
        const QDate born = QDate::fromString(recordField(ch, 34, 8), "yyyyMMdd");
        const QDate licensed = QDate::fromString(recordField(ch, 18, 8), "yyyyMMdd");
        ASSERT_TRUE(born.isValid());
        EXPECT_GT(born.addYears(70), sample::kSaturday) << "no trainer past seventy";
        licenceAges.insert(born.daysTo(licensed) / 365);
        birthdays << born.toString("MMdd");
    }
    EXPECT_GE(birthdays.size(), 60);
    EXPECT_GE(licenceAges.size(), 10u);
    EXPECT_EQ(names.size(), sample::kJockeys + sample::kTrainers);
    int shared = 0;
    for (const auto& [name, count] : surnames)
        shared += count > 1;
    EXPECT_GE(surnames.size(), 180u);
    EXPECT_GT(shared, 0) << "a surname shared now and then";

    // The races in which two jockeys, or two trainers, share a surname.
    int jockeysShare = 0, trainersShare = 0;
    for (const Race* race : all) {
        std::set<int> jockeys, trainers;
        for (int u = 1; u <= race->runners; ++u) {
            jockeys.insert(race->jockey[u]);
            trainers.insert(sample::horse(race->horseAt(u)).trainer);
        }
        QSet<QString> of;
        for (int j : jockeys)
            of << surname(sample::jockeyName(j));
        jockeysShare += of.size() < static_cast<int>(jockeys.size());
        of.clear();
        for (int t : trainers)
            of << surname(sample::trainerName(t));
        trainersShare += of.size() < static_cast<int>(trainers.size());
    }
    EXPECT_LT(jockeysShare * 10, static_cast<int>(all.size())) << jockeysShare;
    EXPECT_LT(trainersShare * 10, static_cast<int>(all.size())) << trainersShare;
}

bool katakana(const QString& name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x30A0 && c.unicode() <= 0x30FF; });
}

// Horse names of two to nine katakana, within the field; an owner's own prefix on the
// horses of the owners that name them so; seldom two runners of other owners with one
// head in a race. The origins say what each name means, in many texts of several shapes.
TEST_F(SampleVariety, HorseNamesAndTheirOrigins)
{
    std::set<int> lengths;
    QSet<QString> origins, heads;
    std::map<int, int> prefixed;
    int ofSire = 0, ofDam = 0, ofWords = 0, wished = 0;
    for (int h = 0; h < world.horses; ++h) {
        const sample::Horse& horse = sample::horse(h);
        const QByteArray hy = sample::hyRecord(horse);
        const QString name = recordField(hy, 22, 36), origin = recordField(hy, 58, 64);
        SCOPED_TRACE(qPrintable(name + " " + origin));
        EXPECT_TRUE(name.size() >= 2 && name.size() <= 9 && katakana(name));
        EXPECT_LE(lenB(name), 36);
        EXPECT_EQ(origin, horse.origin) << "the whole origin fits its field";
        lengths.insert(name.size());
        origins << origin;
        heads << name.left(2);
        const QString prefix = sample::ownerPrefix(horse.owner);
        EXPECT_EQ(origin.startsWith("冠名＋"), !prefix.isEmpty());
        if (!prefix.isEmpty()) {
            EXPECT_TRUE(name.startsWith(prefix));
            ++prefixed[horse.owner];
        }
        ofSire += origin.startsWith("父名の一部");
        ofDam += origin.startsWith("母名の一部");
        ofWords += !origin.startsWith("冠名") && origin.contains("＋") && !origin.contains("名の一部");
        wished += origin.contains("。");
        EXPECT_FALSE(origin.contains("より連想。母"));
    }
    const int n = world.horses;
    EXPECT_TRUE(lengths.contains(2) && lengths.contains(9)) << "two to nine characters";
    EXPECT_GE(lengths.size(), 7u);
    EXPECT_GE(prefixed.size(), 20u) << "owners naming their horses with a prefix";
    EXPECT_GT(origins.size() * 2, n) << "origins of many texts";
    for (const int shape : {ofSire, ofDam, ofWords, wished})
        EXPECT_GT(shape * 50, n) << "origins of several shapes";
    EXPECT_GE(heads.size(), 250);

    const auto head = [](const Race& race, int u) {
        const sample::Horse& h = sample::horse(race.horseAt(u));
        return sample::ownerPrefix(h.owner).isEmpty() ? h.name.left(2) : sample::ownerCode(h.owner);
    };
    const int shared = racesSharing(head);
    EXPECT_LT(shared * 2, static_cast<int>(all.size())) << shared << " races with two heads alike";
}

// Each special of the season has a name of its own, and each word names one special of the
// season, so the three of a venue and day are each of its own word.
TEST_F(SampleVariety, EachSpecialItsOwnName)
{
    QSet<QString> names;
    std::map<QString, int> specialsOfWord;
    int specials = 0;
    std::map<std::pair<QDate, int>, QSet<QString>> wordsOfDay;
    for (const Race* race : all) {
        if (!race->special())
            continue;
        ++specials;
        const QString name = race->name();
        names << name;
        QString word = name;
        for (const char* ending : {"ハンデキャップ", "ステークス", "カップ", "特別", "賞"})
            if (word.endsWith(ending)) {
                word.chop(QString(ending).size());
                break;
            }
        wordsOfDay[{race->day, race->slot}] << (race->graded() ? name : word);
        ++specialsOfWord[word];
    }
    EXPECT_EQ(names.size(), specials) << "no two specials of one name";
    for (const auto& [word, count] : specialsOfWord)
        EXPECT_EQ(count, 1) << qPrintable(word) << " names " << count << " specials";
    for (const auto& [day, words] : wordsOfDay)
        EXPECT_EQ(words.size(), 3) << qPrintable(day.first.toString("MMdd")) << " " << day.second;
}

// Next week's registrations are races 9 to 11 of both venues and days, for three-year-olds
// and up under set weights, allowances or handicaps, never age weights, and open to the
// three-year-olds.
TEST_F(SampleVariety, NextWeeksRegistrationsOfThreeYearOldsAndUp)
{
    std::set<QString> keys, rules;
    for (int s = 0; s < static_cast<int>(std::size(sample::kNextSpecials)); ++s) {
        const QByteArray tk = sample::tkRecord(s, sample::registrants(world, s));
        SCOPED_TRACE(qPrintable(recordField(tk, 33, 60)));
        EXPECT_EQ(recordField(tk, 616, 2), "13");
        const QString jyuryo = recordField(tk, 621, 1);
        EXPECT_NE(jyuryo, "3") << "no age weights for three-year-olds and up";
        rules.insert(jyuryo);
        EXPECT_EQ(recordField(tk, 622, 3), "000") << "no two-year-olds";
        EXPECT_NE(recordField(tk, 625, 3), "000") << "three-year-olds may run";
        EXPECT_FALSE(recordField(tk, 33, 60).contains("ハツ")) << "no New Year word in December";
        keys.insert(recordField(tk, 12, 16));
    }
    EXPECT_EQ(keys.size(), 12u);
    std::set<int> raceNums;
    for (const QString& k : keys)
        raceNums.insert(k.right(2).toInt());
    EXPECT_EQ(raceNums, (std::set<int>{9, 10, 11}));
    EXPECT_GE(rules.size(), 3u);
}

// The day-of changes differ by venue and day, each venue and day with some; a turf race is
// switched to the dirt only on a heavy turf, at a distance the dirt course has.
TEST_F(SampleVariety, DayOfChangesDifferByVenueAndDay)
{
    std::map<std::pair<QDate, int>, std::set<std::tuple<char, int, int>>> changes;
    for (const Race& race : world.races) {
        auto& of = changes[{race.day, race.slot}];
        for (int u : race.scratched)
            of.insert({'S', race.raceNum, u});
        for (const sample::JockeyChange& c : race.jockeyChanges)
            of.insert({'J', race.raceNum, c.umaban});
        if (race.laterStart != 0)
            of.insert({'T', race.raceNum, 0});
        if (race.courseChanged) {
            of.insert({'C', race.raceNum, 0});
            SCOPED_TRACE(qPrintable(race.key() + " " + race.going));
            EXPECT_GE(race.going[1].digitValue(), 3) << "a heavy turf";
            EXPECT_FALSE(race.dirt);
            const std::vector<int>& dirt = race.venue->dirtDistances;
            EXPECT_NE(std::find(dirt.begin(), dirt.end(), race.kyori), dirt.end());
        }
    }
    ASSERT_EQ(changes.size(), 4u);
    for (auto a = changes.begin(); a != changes.end(); ++a) {
        EXPECT_FALSE(a->second.empty());
        for (auto b = std::next(a); b != changes.end(); ++b)
            EXPECT_NE(a->second, b->second) << "the changes of two venues or days alike";
    }
}

// Closer looks: horses of every age to eight, specials that pay more than the races of
// their class without a name, and added money paid to the first three of every special.
TEST_F(SampleVariety, AgesPrizesAndAddedMoneyAsARealSeasonHasThem)
{
    std::map<int, int> ages;
    for (int h = 0; h < world.horses; ++h)
        ++ages[sample::horse(h).age];
    for (int age = 2; age <= 8; ++age)
        EXPECT_GT(ages[age], 0) << age;
    EXPECT_LT(ages[8] * 50, world.horses);

    std::map<std::pair<QString, bool>, std::set<long>> prizes;  // by class and whether a special
    for (const Race* race : all) {
        if (!race->graded() && !race->jump && race->ages == 4)
            prizes[{race->klass, race->special()}].insert(race->firstPrize());
        SCOPED_TRACE(qPrintable(race->key()));
        if (race->special()) {
            EXPECT_GT(race->addedPrize(1), race->addedPrize(2));
            EXPECT_GT(race->addedPrize(3), 0);
        } else {
            EXPECT_EQ(race->addedPrize(1), 0);
        }
    }
    int compared = 0;
    for (const auto& [of, firsts] : prizes)
        if (of.second && prizes.contains({of.first, false})) {
            ++compared;
            EXPECT_GT(*firsts.begin(), *prizes.at({of.first, false}).rbegin()) << qPrintable(of.first) << ": specials pay more";
        }
    EXPECT_GE(compared, 2);
}

// The leading jockey wins a fifth of his rides or more, the top ten about two races in five;
// the favourite of the final odds wins about a third of the races.
TEST_F(SampleVariety, LeadingJockeysAndFavouritesWinAsInARealSeason)
{
    std::map<int, int> wins, rides;
    int races = 0, favourites = 0;
    for (const Race* race : all) {
        if (!race->run() || race->order.empty())
            continue;
        ++races;
        for (int u = 1; u <= race->runners; ++u)
            rides[race->jockey[u]] += race->starts(u);
        ++wins[race->jockey[race->order.front()]];
        const sample::OddsTable odds = sample::priceRace(*race, sample::winProbabilities(*race));
        favourites += sample::bet(odds.win, {race->order.front()}).ninki == 1;
    }
    std::vector<std::pair<int, int>> table;  // wins, jockey
    for (const auto& [j, w] : wins)
        table.push_back({w, j});
    std::sort(table.rbegin(), table.rend());
    ASSERT_GE(table.size(), 10u);
    const auto [leaderWins, leader] = table.front();
    EXPECT_GE(leaderWins * 100, 19 * rides[leader]) << leaderWins << " of " << rides[leader];
    int topTen = 0;
    for (int i = 0; i < 10; ++i)
        topTen += table[i].first;
    EXPECT_GE(topTen * 100, 36 * races) << topTen << " of " << races;
    EXPECT_LE(topTen * 100, 46 * races) << topTen << " of " << races;
    EXPECT_GE(favourites * 100, 30 * races) << favourites << " of " << races;
    EXPECT_LE(favourites * 100, 37 * races) << favourites << " of " << races;
}

} // namespace

namespace {

// In about one race in eighteen of the weeks before, a runner is scratched before the
// start: its result row is a scratched one and the rest of its race is run without it; the
// horse rests as one that ran, two weeks at least before its next race.
TEST_F(SampleVariety, RunnersScratchedBeforeTheStart)
{
    std::map<int, std::vector<QDate>> entered;
    for (const Race* race : all)
        for (int h : race->horses)
            entered[h].push_back(race->day);
    int withScratch = 0;
    for (const Race& race : world.past) {
        if (race.scratched.empty())
            continue;
        ++withScratch;
        ASSERT_EQ(race.scratched.size(), 1u) << qPrintable(race.key());
        const int u = *race.scratched.begin();
        expectScratchedFrom(race, u);
        const std::vector<QDate>& days = entered.at(race.horseAt(u));
        const auto next = std::upper_bound(days.begin(), days.end(), race.day);
        if (next != days.end()) {
            EXPECT_GE((race.day.daysTo(*next) + 3) / 7, 2) << qPrintable(race.key()) << ": weeks to the next race";
        }
    }
    const int races = static_cast<int>(world.past.size());
    EXPECT_GE(withScratch * 1000, races * 45) << withScratch << " of " << races;
    EXPECT_LE(withScratch * 1000, races * 65) << withScratch << " of " << races;
}

// This week's Saturday has a scratch, announced on the day: in the day's results it is a
// scratched row, not weighed in the day's body weights; the payouts count the starters
// without it, name only runners that ran and refund the bets on it, and on its frame's own
// pair where the frame is left with one runner.
TEST_F(SampleVariety, SaturdaysScratchesAreScratchedInItsResults)
{
    int scratches = 0;
    for (const Race& race : world.races) {
        if (race.day != sample::kSaturday)
            continue;
        const QByteArray wh = sample::whRecord(race);
        const sample::OddsTable odds = sample::priceRace(race, sample::winProbabilities(race));
        const QByteArray hr = sample::hrRecord(race, sample::kPayoutsStamp, odds);
        for (int u : race.scratched) {
            ++scratches;
            expectScratchedFrom(race, u);
            EXPECT_EQ(recordField(wh, 36 + 45 * (u - 1) + 38, 7), "") << "not weighed";
            EXPECT_EQ(recordField(hr, 30, 2).toInt(), race.runners - static_cast<int>(race.scratched.size()));
            for (int i = 0; i < 3; ++i)
                EXPECT_NE(recordField(hr, 142 + i * 13, 2).toInt(), u);
            const auto flagged = [](int length, int at) {
                std::string flags(length, '0');
                if (at > 0)
                    flags[at - 1] = '1';
                return flags;
            };
            const int w = race.wakuban(u);
            int leftInFrame = 0;
            for (int v = 1; v <= race.runners; ++v)
                leftInFrame += race.wakuban(v) == w && race.starts(v);
            EXPECT_EQ(recordField(hr, 59, 28).toStdString(), flagged(28, u)) << qPrintable(race.key());
            EXPECT_EQ(recordField(hr, 87, 8).toStdString(), flagged(8, leftInFrame == 0 ? w : 0)) << qPrintable(race.key());
            EXPECT_EQ(recordField(hr, 95, 8).toStdString(), flagged(8, leftInFrame == 1 ? w : 0)) << qPrintable(race.key());
            EXPECT_EQ(recordField(hr, 50, 9).toStdString(), leftInFrame < 2 ? "111110111" : "110110111") << qPrintable(race.key());
        }
    }
    EXPECT_GT(scratches, 0);
}

} // namespace
