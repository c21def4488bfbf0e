// The texture of the sample week's season, read from the race model and its record writers
// (no import): course records of their venues' meetings by people licensed then, names of
// their months, the corners each course has, fields and finishes as they are run, going
// that changes, body weights of every size, and the people and horses of a real stable.
#include "SampleRaces.h"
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
#include <map>
#include <set>
#include <vector>

namespace {

using sample::Race;

class SampleTexture : public GeneratedSeason {
protected:
    static std::set<int> cornersOf(const Race& race)
    {
        std::set<int> corners;
        for (int c = 1; c <= 4; ++c)
            if (race.lapOfCorner[c] > 0)
                corners.insert(c);
        return corners;
    }
};

// Every course record was set at a meeting of its venue in a year before: its odd days on
// Saturdays and even ones on Sundays, no day beyond eight in the meetings of the autumn and
// December, the days of one meeting of one year from one first day, the meetings of a venue
// in the order of their numbers through the year. Its holder was ridden and trained by
// people licensed by then, in a race of his age that the month runs; the records are of
// many ages, weights, months and goings.
TEST_F(SampleTexture, CourseRecordsAreOfTheirVenuesMeetingsByPeopleLicensedThen)
{
    const std::vector<sample::Course> courses = sample::courses(world);
    ASSERT_GT(courses.size(), 20u);
    std::map<std::tuple<QString, int, int>, QDate> firstDays;  // by venue, year and meeting
    std::map<QString, std::map<int, int>> meetingOfDay;        // by venue: day of the year to meeting
    std::set<QString> syubetu, weights, turfGoings, dirtGoings;
    std::set<int> months;
    for (std::size_t n = 0; n < courses.size(); ++n) {
        const QByteArray rc = sample::rcRecord(courses[n], static_cast<int>(n));
        const QDate day = QDate::fromString(recordField(rc, 13, 8), "yyyyMMdd");
        const QString jyo = recordField(rc, 21, 2);
        const int kaiji = recordField(rc, 23, 2).toInt(), nichiji = recordField(rc, 25, 2).toInt();
        SCOPED_TRACE(qPrintable(day.toString("yyyyMMdd ") + jyo + " " + QString::number(kaiji) + "回"
                                + QString::number(nichiji) + "日"));
        ASSERT_TRUE(day.isValid());
        EXPECT_LT(day.year(), 2026);
        EXPECT_EQ(day.dayOfWeek(), nichiji % 2 ? Qt::Saturday : Qt::Sunday);
        EXPECT_GE(nichiji, 1);
        EXPECT_LE(nichiji, day.month() >= 9 ? 8 : 12);
        const QDate first = day.addDays(-(7 * ((nichiji - 1) / 2) + (nichiji - 1) % 2));
        EXPECT_EQ(firstDays.try_emplace({jyo, day.year(), kaiji}, first).first->second, first);
        meetingOfDay[jyo][first.dayOfYear()] = kaiji;

        const int jockey = recordField(rc, 201, 5).toInt() - 1101, trainer = recordField(rc, 159, 5).toInt() - 1201;
        ASSERT_TRUE(jockey >= 0 && jockey < sample::kJockeys && trainer >= 0 && trainer < sample::kTrainers);
        EXPECT_LT(sample::licensedOn(jockey), day) << "the jockey licensed";
        EXPECT_LT(sample::trainerLicensedOn(trainer), day) << "the trainer licensed";

        const QString kind = recordField(rc, 94, 2);
        const int age = day.year() - recordField(rc, 110, 4).toInt();
        const std::map<QString, std::pair<int, int>> ages = {{"11", {2, 2}}, {"12", {3, 3}}, {"13", {3, 9}},
                                                             {"14", {4, 9}}, {"18", {3, 9}}};
        ASSERT_TRUE(ages.contains(kind)) << qPrintable(kind);
        EXPECT_TRUE(age >= ages.at(kind).first && age <= ages.at(kind).second) << age << " in " << qPrintable(kind);
        const int month = day.month();
        EXPECT_TRUE(kind != "11" || month >= 6) << "two-year-olds from June";
        EXPECT_TRUE(kind != "12" || month <= 9) << "three-year-olds among themselves until September";
        EXPECT_TRUE(kind != "14" || month <= 5) << "four-year-olds and up until May";
        EXPECT_TRUE(kind != "13" || month >= 6) << "three-year-olds and up from June";
        syubetu.insert(kind);
        weights.insert(recordField(rc, 198, 3));
        months.insert(month);
        const int track = courses[n].track.toInt();
        EXPECT_EQ(kind == "18", track >= 51) << "the jumps' own kind on a jump course";
        (track >= 23 && track < 51 ? dirtGoings : turfGoings).insert(recordField(rc, 108, 2));
    }
    for (const auto& [jyo, meetings] : meetingOfDay) {
        int last = 0;
        for (const auto& [dayOfYear, kaiji] : meetings) {
            EXPECT_GE(kaiji, last) << qPrintable(jyo) << " meetings in order through the year";
            last = kaiji;
        }
    }
    EXPECT_GE(syubetu.size(), 3u);
    EXPECT_GE(weights.size(), 5u);
    EXPECT_GE(months.size(), 5u);
    EXPECT_GE(turfGoings.size(), 2u);
    EXPECT_GE(dirtGoings.size(), 3u);
}

// A special named after a month runs in that month, one named after the summer, the
// autumn or the winter in its season, and no other word reads as a month's name (one ending
// in ヅキ); an open handicap is no 特別. Age weights are for the
// races of two- or three-year-olds only: the older horses' races carry set weights,
// allowances or handicaps.
TEST_F(SampleTexture, NamesAndWeightRulesFitTheirRaces)
{
    const std::map<QString, int> kMonths = {{"カゼマチヅキ", 6}, {"フミヅキ", 7}, {"ハヅキ", 8}, {"ナガツキ", 9},
                                            {"カミナシヅキ", 10}, {"シモフリヅキ", 11}, {"ハルマチヅキ", 12},
                                            {"ユキミヅキ", 12}};
    int named = 0, monthNamed = 0;
    for (const Race* race : all) {
        const QString name = race->name();
        const int month = race->day.month();
        SCOPED_TRACE(qPrintable(race->day.toString("yyyyMMdd ") + name + " " + race->klass + race->jyuryo));
        if (!name.isEmpty()) {
            named += race->special();
            bool ofAMonth = false;
            for (const auto& [word, in] : kMonths)
                if (name.contains(word)) {
                    ++monthNamed;
                    ofAMonth = true;
                    EXPECT_EQ(month, in);
                }
            EXPECT_TRUE(ofAMonth || !name.contains("ヅキ")) << "reads as a month's name";
            if (name.startsWith("ナツ"))
                EXPECT_TRUE(month >= 6 && month <= 8);
            if (name.startsWith("アキ"))
                EXPECT_TRUE(month >= 9 && month <= 11);
            if (name.startsWith("フユ") || name.contains("ユキ"))
                EXPECT_GE(month, 11);
            if (race->klass == "999" && race->jyuryo == "1")
                EXPECT_FALSE(name.endsWith("特別"));
        }
        if (race->ages == 4)
            EXPECT_NE(race->jyuryo, "3") << "no age weights for three-year-olds and up";
        else if (!race->special())
            EXPECT_EQ(race->jyuryo, "3") << "age weights for two- and three-year-olds";
    }
    int venueDays = 0;
    for (int w = 0; w <= sample::kPastWeeks; ++w)
        venueDays += 2 * static_cast<int>(sample::meetingsOf(w).size());
    EXPECT_EQ(named, venueDays * 3);
    EXPECT_GE(monthNamed, 5);
}

// A jockey change puts another jockey up; where the weight drops, an apprentice took over.
TEST_F(SampleTexture, AJockeyChangeNamesAnotherJockey)
{
    int changes = 0, lighter = 0;
    for (const Race& race : world.races)
        for (const sample::JockeyChange& c : race.jockeyChanges) {
            ++changes;
            EXPECT_NE(c.jockey, race.jockey[c.umaban]) << qPrintable(race.key());
            if (c.futanChange < 0) {
                ++lighter;
                EXPECT_TRUE(sample::apprentice(c.jockey)) << qPrintable(race.key());
            }
        }
    EXPECT_GE(changes, 5);
    EXPECT_GT(lighter, 0);
}

// The corners a race lists are those of its course: the sprints and the one-turn courses
// (the miles and nine furlongs of the wide outer turf courses, 東京's dirt mile) the third
// and fourth only, the other courses more, those of 2000 m and more all four; 新潟's
// straight course none.
TEST_F(SampleTexture, CornersByCourse)
{
    const std::set<std::tuple<QString, bool, int>> kOneTurn = {
        {"04", false, 1600}, {"04", false, 1800}, {"05", false, 1600}, {"05", false, 1800}, {"05", true, 1600},
        {"08", false, 1600}, {"08", false, 1800}, {"09", false, 1600}, {"09", false, 1800}};
    std::map<bool, int> checked;
    for (const Race* race : all) {
        if (!race->run())
            continue;
        const std::set<int> corners = cornersOf(*race);
        const bool one = race->distance() <= 1400
                         || kOneTurn.contains({race->venue->jyoCD, race->onDirt(), race->distance()});
        SCOPED_TRACE(qPrintable(race->key() + " " + race->track() + " " + QString::number(race->distance())));
        if (race->track() == "10")
            EXPECT_TRUE(corners.empty()) << "the straight course";
        else if (one)
            EXPECT_EQ(corners, (std::set<int>{3, 4}));
        else if (race->distance() >= 2000)
            EXPECT_EQ(corners, (std::set<int>{1, 2, 3, 4}));
        else
            EXPECT_GT(corners.size(), 2u);
        ++checked[one && race->distance() > 1400];
        if (HasFailure())
            break;
    }
    EXPECT_GT(checked[true], 50) << "one-turn races beyond the sprints";
}

// A sprint's field finishes close together: the last horse of a 1200 m race mostly within
// three seconds of the winner, rarely more than three and a half. On the dirt no runner
// finishes the last three furlongs as fast as the turf's best: mostly in 35 to 41 seconds.
TEST_F(SampleTexture, FinishesAsTheyAreRun)
{
    std::vector<int> behind;
    for (const Race* race : all)
        if (race->run() && race->distance() == 1200)
            behind.push_back(race->time[race->order.back()] - race->time[race->order.front()]);
    ASSERT_GT(behind.size(), 100u);
    std::sort(behind.begin(), behind.end());
    EXPECT_LE(behind[behind.size() / 2], 25) << "the median, in tenths";
    const auto far = std::count_if(behind.begin(), behind.end(), [](int t) { return t > 35; });
    EXPECT_LT(far * 20, static_cast<long>(behind.size())) << far << " of " << behind.size();

    std::vector<int> last3;
    int races = 0;
    for (const Race* race : all) {
        if (!race->run() || !race->onDirt() || ++races % 4 != 0)
            continue;
        const sample::OddsTable odds = sample::priceRace(*race, sample::winProbabilities(*race));
        for (int u : race->order)
            last3.push_back(recordField(sample::seRecord(*race, u, "7", "20261219170000", odds), 391, 3).toInt());
    }
    ASSERT_GT(last3.size(), 1000u);
    std::sort(last3.begin(), last3.end());
    EXPECT_GE(last3.front(), 340);
    const auto within = std::count_if(last3.begin(), last3.end(), [](int t) { return t >= 350 && t <= 410; });
    EXPECT_GT(within * 10, static_cast<long>(last3.size()) * 9);
}

// The weather and going now and then change during a day, and the two venues of a day
// mostly differ.
TEST_F(SampleTexture, WeatherAndGoingChangeWithinADayAndDifferBetweenVenues)
{
    std::map<std::pair<QDate, int>, std::set<QString>> goings;  // by day and venue
    for (const Race* race : all)
        if (!race->thisWeek())
            goings[{race->day, race->slot}].insert(race->going);
    int changing = 0, days = 0, alike = 0;
    for (const auto& [dayVenue, seen] : goings) {
        changing += seen.size() > 1;
        if (dayVenue.second == 0) {
            ++days;
            alike += seen == goings.at({dayVenue.first, 1});
        }
    }
    EXPECT_GT(changing, 5);
    EXPECT_LT(changing * 3, static_cast<int>(goings.size()));
    EXPECT_LT(alike * 2, days);
}

// Body weights move by two-kilogram steps of every size: mostly a few kilograms either
// way, after a rest of two months or more up to twenty, mostly up.
TEST_F(SampleTexture, BodyWeightChangesOfEverySize)
{
    std::map<int, QDate> lastRun;
    std::set<int> sizes;
    int rested = 0, restedUp = 0, big = 0, bigAfterRest = 0;
    for (const Race* race : all)
        for (int u = 1; u <= race->runners; ++u) {
            if (!race->starts(u) || !race->run())
                continue;
            const int h = race->horseAt(u), change = race->weightChange[u];
            const auto last = lastRun.find(h);
            const bool longRest = last != lastRun.end() && last->second.daysTo(race->day) >= 63;
            lastRun[h] = race->day;
            if (change == sample::kFirstStart || last == lastRun.end())
                continue;
            EXPECT_EQ(change % 2, 0);
            sizes.insert(change);
            rested += longRest;
            restedUp += longRest && change > 0;
            big += std::abs(change) >= 12;
            bigAfterRest += longRest && std::abs(change) >= 12;
        }
    EXPECT_GE(sizes.size(), 15u);
    EXPECT_GT(*sizes.rbegin(), 14);
    ASSERT_GT(rested, 50);
    EXPECT_GT(restedUp * 3, rested * 2) << restedUp << " of " << rested << " up after a long rest";
    EXPECT_GT(bigAfterRest * 3, big) << "the big changes after a rest";
}

// A few jockeys are women, coded so, those of women's names; the apprentice marks follow
// the licence and the wins: no one licensed this March has won enough for more than ▲ (★ for
// a woman), none keeps a mark past five years but a woman's ◇, each mark is ridden.
TEST_F(SampleTexture, JockeysAndTheirMarks)
{
    const QSet<QString> kWomensNames = {"彩花", "千夏", "里穂", "結衣", "早紀", "真央", "菜月", "美羽", "遥", "紗希"};
    int women = 0;
    std::map<int, int> marks;
    for (int j = 0; j < sample::kJockeys; ++j) {
        const QByteArray ks = sample::ksRecord(j);
        const QString given = sample::jockeyName(j).section(u'　', 1);
        const bool female = recordField(ks, 228, 1) == "2";
        SCOPED_TRACE(qPrintable(sample::jockeyName(j) + " " + recordField(ks, 18, 8)));
        EXPECT_EQ(female, kWomensNames.contains(given));
        women += female;
        const int mark = recordField(ks, 230, 1).toInt();
        const QDate licensed = QDate::fromString(recordField(ks, 18, 8), "yyyyMMdd");
        ++marks[mark];
        if (licensed.year() == 2026)
            EXPECT_TRUE(mark == 3 || mark == 4) << "a first-year apprentice";
        if (mark == 1)
            EXPECT_LE(licensed.year(), 2025) << "fifty wins take more than a year";
        if (licensed.addYears(5) <= QDate(2026, 12, 19))
            EXPECT_TRUE(mark == 0 || (female && mark == 5)) << "an apprenticeship of five years at most";
        if (mark == 4 || mark == 5)
            EXPECT_TRUE(female) << "the women's marks";
    }
    EXPECT_GE(women, 3);
    EXPECT_LE(women, 10);
    for (int mark : {1, 2, 3})
        EXPECT_GT(marks[mark], 0) << mark;
    EXPECT_GT(marks[0], sample::kJockeys * 3 / 4);
}

// Every reading of a person, an owner, a breeder or a horse is half-width katakana, as the
// data service writes it: the jockey picker of the change window looks jockeys up by it.
TEST_F(SampleTexture, ReadingsAreHalfWidthKatakana)
{
    const auto halfWidthKana = [](const QString& reading) {
        return !reading.isEmpty() && std::all_of(reading.begin(), reading.end(), [](QChar c) {
            return c == u' ' || c == u'(' || c == u')' || (c.unicode() >= 0xFF66 && c.unicode() <= 0xFF9F);
        });
    };
    struct Readings {
        const char* of;
        int count;
        QByteArray (*record)(int);
        int pos, len;
    };
    const Readings kReadings[] = {
        {"jockey", sample::kJockeys, [](int j) { return sample::ksRecord(j); }, 110, 30},
        {"trainer", sample::kTrainers, [](int t) { return sample::chRecord(t); }, 76, 30},
        {"owner", world.owners, [](int o) { return sample::bnRecord(o); }, 146, 50},
        {"breeder", world.breeders, [](int b) { return sample::brRecord(b, true); }, 164, 70},
    };
    for (const Readings& r : kReadings)
        for (int n = 0; n < r.count; ++n) {
            const QString reading = recordField(r.record(n), r.pos, r.len);
            EXPECT_TRUE(halfWidthKana(reading)) << r.of << " " << n << ": " << qPrintable(reading);
        }
    const std::vector<samplecareer::Career> careers = sample::careers(world);
    for (int h = 0; h < world.horses; ++h) {
        const QByteArray um = sample::umRecord(sample::horse(h), careers[h], true, "20261219170050");
        EXPECT_TRUE(halfWidthKana(recordField(um, 83, 36))) << qPrintable(recordField(um, 47, 36));
    }
}

// The horses come from the breeding districts, a few from outside Hokkaido, in the coat
// colours of a real crop; inbreeding 2×2 is rare, and a few broodmare sires have many
// daughters' foals, most of them few.
TEST_F(SampleTexture, HorsesOfARealCrop)
{
    const std::vector<samplecareer::Career> careers = sample::careers(world);
    std::map<QString, int> towns, coats;
    std::map<int, int> broodmareSires;
    int inbred = 0;
    for (int h = 0; h < world.horses; ++h) {
        const QByteArray um = sample::umRecord(sample::horse(h), careers[h], true, "20261219170050");
        ++towns[recordField(um, 963, 20)];
        ++coats[recordField(um, 203, 2)];
        const auto pedigree = sample::pedigreeOf(sample::horse(h));
        inbred += sample::breedingNumber(pedigree[2]) == sample::breedingNumber(pedigree[4]);
        ++broodmareSires[pedigree[4].index];
    }
    const int n = world.horses;
    EXPECT_GE(towns.size(), 8u);
    for (const auto& [town, count] : towns)
        EXPECT_LT(count * 3, n) << qPrintable(town);
    const int outside = std::accumulate(towns.begin(), towns.end(), 0, [](int sum, const auto& t) {
        return sum + (t.first.endsWith("県") ? t.second : 0);
    });
    EXPECT_TRUE(outside > 0 && outside * 10 < n) << outside;
    // 鹿毛, 黒鹿毛, 栗毛, 青鹿毛, 芦毛 in that order; 栃栗毛 and 青毛 few, 白毛 fewer.
    EXPECT_GT(coats["03"] * 10, n * 3);
    EXPECT_GT(coats["03"], coats["04"]);
    EXPECT_GT(coats["04"], coats["01"]);
    EXPECT_GT(coats["01"], coats["05"]);
    EXPECT_GT(coats["05"], coats["07"]);
    EXPECT_GT(coats["07"], 0);
    EXPECT_LT(coats["02"] * 30, n);
    EXPECT_LT(coats["06"] * 30, n);
    EXPECT_LT(coats["11"] * 200, n);
    EXPECT_LT(inbred * 50, n) << inbred << " inbred 2×2";
    std::vector<int> counts;
    for (const auto& [sire, count] : broodmareSires)
        counts.push_back(count);
    std::sort(counts.begin(), counts.end());
    EXPECT_GT(counts.back(), 4 * counts[counts.size() / 2]) << "a few broodmare sires of many";
}

} // namespace
