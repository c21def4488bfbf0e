/*
 * Builds one sample world and writes from it every file of the week into a record folder:
 * Saturday's and Sunday's cards and odds, Saturday's results and payouts, the results of the weeks
 * before, each day's weights and changes, the masters of people, horses and course records, the
 * origins of the names, and the specials' registrations with their masters. Each race's odds table
 * is priced from its win probabilities, and that one table is passed to the card, odds, result and
 * payout records of the race so that they agree. Names are checked before any file is written, and
 * each file is written whole by writeFile.
 */
#include "sample/Files.h"

#include "sample/Changes.h"
#include "sample/Horses.h"
#include "sample/Masters.h"
#include "sample/Odds.h"
#include "sample/Records.h"
#include "sample/Running.h"
#include "sample/Season.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace sample {

namespace {

// Writes the records back to back with nothing added between them, so each record must carry its
// own line ending; opening with WriteOnly replaces any file already at the path.
void writeFile(const QString& path, const std::vector<QByteArray>& records)
{
    // The result of mkpath is not checked here; if the folder cannot be made, the open below fails
    // and throws instead.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    for (const QByteArray& r : records)
        f.write(r);
}

// No two horses of the sample, the course records' holders among them, share a name, nor
// does any with an ancestor.
void checkNames(const World& w, int courses)
{
    // The set drops duplicates, so one shared name leaves it one short: 3 horses and 2 course
    // records give 5 names, or 4 if two of them match, and then the check below throws.
    QSet<QString> names;
    for (int h = 0; h < w.horses; ++h)
        names << horse(h).name;
    for (int n = 0; n < courses; ++n)
        names << recordHolderName(n);
    if (names.size() != w.horses + courses)
        throw std::runtime_error("two horses of the sample share a name");
    checkPedigrees(names);
}

} // namespace

void writeWeek(const QString& folder)
{
    const World world = makeWorld();
    const std::vector<Race>& races = world.races;
    const std::vector<Course> courseList = courses(world);
    // Runs before the first writeFile, so a clash of names throws while the folder is still
    // untouched.
    checkNames(world, static_cast<int>(courseList.size()));

    std::vector<QByteArray> cards, results, payouts, odds;
    for (const Race& race : races) {
        cards.push_back(raRecord(race, "2", kCardsStamp));
        const OddsTable final = priceRace(race, winProbabilities(race));
        for (int p = 1; p <= race.runners; ++p)
            cards.push_back(seRecord(race, p, "2", kCardsStamp, final));
        const QString today = race.year() + race.monthDay();
        // Each race gets its own real-time odds file at post, counted over its starters, whichever
        // day it runs on.
        writeFile(folder + "/rt/0B30/" + race.oddsKey() + ".txt",
                  oddsRecords(race, final, kOddsAtPost, today, race.monthDay() + race.hassoTime(), race.starters()));
        if (race.day != kSaturday) {
            // Sunday's odds of Saturday evening, sold before the day's scratches.
            const OddsTable evening = priceRace(race, winProbabilities(race, true));
            const std::vector<QByteArray> records =
                oddsRecords(race, evening, kOddsOnSale, makeDateOf(kOddsStamp), kSaturday.toString("MMdd") + "1700",
                            race.runners);
            odds.insert(odds.end(), records.begin(), records.end());
            // Sunday's races stop here, so they are left out of the results, the payouts and the
            // day's final odds.
            continue;
        }
        const std::vector<QByteArray> records =
            oddsRecords(race, final, kOddsFinal, today, race.monthDay() + race.hassoTime(), race.starters());
        odds.insert(odds.end(), records.begin(), records.end());
        results.push_back(raRecord(race, "7", kResultsStamp));
        for (int p = 1; p <= race.runners; ++p)
            results.push_back(seRecord(race, p, "7", kResultsStamp, final));
        payouts.push_back(hrRecord(race, kPayoutsStamp, final));
    }
    // The real-time file of Saturday holds all payouts first, then all results, in the order the
    // races were read.
    std::vector<QByteArray> payoutsRealTime = payouts;
    payoutsRealTime.insert(payoutsRealTime.end(), results.begin(), results.end());

    // The weeks before, each in the file of its Sunday evening.
    for (int w = 1; w <= kPastWeeks; ++w) {
        // Week w's file is stamped on the Sunday at 17:00:00; for w = 1, kSaturday plus (1 − 7)
        // days is the day after the Saturday before this one.
        const std::string stamp = kSaturday.addDays(1 - 7 * w).toString("yyyyMMdd").toStdString() + "170000";
        std::vector<QByteArray> records;
        for (const Race& race : world.past) {
            // Past races are grouped by week through their index, so a race whose index divided by
            // kRacesPerWeek is 0 or above kPastWeeks goes into none of these files.
            if (race.index / kRacesPerWeek != w)
                continue;
            const OddsTable final = priceRace(race, winProbabilities(race));
            records.push_back(raRecord(race, "7", stamp.c_str()));
            for (int p = 1; p <= race.runners; ++p)
                records.push_back(seRecord(race, p, "7", stamp.c_str(), final));
        }
        writeFile(folder + "/RACE/" + QString::fromStdString(stamp) + "-results.txt", records);
    }

    writeFile(folder + "/RACE/" + kCardsStamp + "-cards.txt", cards);
    writeFile(folder + "/RACE/" + kResultsStamp + "-results.txt", results);
    writeFile(folder + "/RACE/" + kPayoutsStamp + "-payouts.txt", payouts);
    writeFile(folder + "/RACE/" + kOddsStamp + "-odds.txt", odds);
    writeFile(folder + "/rt/0B12/" + kSaturday.toString("yyyyMMdd") + ".txt", payoutsRealTime);
    // d = 0 is Saturday and d = 1 is Sunday; each day gets its own file of weights and its own
    // file of changes.
    for (int d = 0; d < 2; ++d) {
        const QDate day = kSaturday.addDays(d);
        std::vector<QByteArray> weights;
        for (const Race& race : races)
            if (race.day == day)
                weights.push_back(whRecord(race));
        writeFile(folder + "/rt/0B11/" + day.toString("yyyyMMdd") + ".txt", weights);
        writeFile(folder + "/rt/0B14/" + day.toString("yyyyMMdd") + ".txt", changeRecords(races, day));
    }

    // The masters of the people and the course records with the cards; those of the horses
    // after Saturday's results, which they count.
    const std::vector<samplecareer::Career> career = careers(world);
    // Two passes write the same masters in two layouts, newer into RCVN and the other into RCOV;
    // only the breeder and horse records take the flag.
    for (bool newer : {true, false}) {
        const QString spec = newer ? "/RCVN/" : "/RCOV/";
        std::vector<QByteArray> masters;
        for (int j = 0; j < kJockeys; ++j)
            masters.push_back(ksRecord(j));
        for (int t = 0; t < kTrainers; ++t)
            masters.push_back(chRecord(t));
        for (int b = 0; b < world.breeders; ++b)
            masters.push_back(brRecord(b, newer));
        for (int o = 0; o < world.owners; ++o)
            masters.push_back(bnRecord(o));
        for (std::size_t n = 0; n < courseList.size(); ++n)
            masters.push_back(rcRecord(courseList[n], static_cast<int>(n)));
        writeFile(folder + spec + kMastersStamp + "-masters.txt", masters);
        std::vector<QByteArray> horses;
        for (int h = 0; h < world.horses; ++h)
            horses.push_back(umRecord(horse(h), career[h], newer, kHorsesStamp));
        writeFile(folder + spec + kHorsesStamp + "-horses.txt", horses);
    }

    // Saturday's runners, whose masters changed with its results.
    for (bool newer : {true, false}) {
        std::vector<QByteArray> changed;
        for (const Race& race : races)
            if (race.day == kSaturday)
                for (int h : race.horses)
                    changed.push_back(umRecord(horse(h), career[h], newer, kDiffStamp));
        writeFile(folder + (newer ? "/DIFN/" : "/DIFF/") + kDiffStamp + "-horses.txt", changed);
    }

    std::vector<QByteArray> origins;
    for (int h = 0; h < world.horses; ++h)
        origins.push_back(hyRecord(horse(h)));
    writeFile(folder + "/HOYU/" + kOriginsStamp + "-origins.txt", origins);

    std::vector<QByteArray> toku;
    // Sets keep each registrant and each of their people once, in ascending order, even when a
    // horse is entered in several specials or several horses share a trainer, owner or breeder.
    std::set<int> entered, trainers, owners, breeders;
    for (int s = 0; s < static_cast<int>(std::size(kNextSpecials)); ++s) {
        const std::vector<int> race = registrants(world, s);
        toku.push_back(tkRecord(s, race));
        for (int h : race) {
            entered.insert(h);
            trainers.insert(horse(h).trainer);
            owners.insert(horse(h).owner);
            breeders.insert(horse(h).breeder);
        }
    }
    writeFile(folder + "/TOKU/" + kTokuStamp + "-specials.txt", toku);
    // The masters of the registrants and their people, as the registrations' cover data.
    for (bool newer : {true, false}) {
        std::vector<QByteArray> masters;
        for (int h : entered)
            masters.push_back(umRecord(horse(h), career[h], newer, kTokuMastersStamp));
        for (int t : trainers)
            masters.push_back(chRecord(t, kTokuMastersStamp));
        for (int b : breeders)
            masters.push_back(brRecord(b, newer, kTokuMastersStamp));
        for (int o : owners)
            masters.push_back(bnRecord(o, kTokuMastersStamp));
        writeFile(folder + (newer ? "/TCVN/" : "/TCOV/") + kTokuMastersStamp + "-masters.txt", masters);
    }
}

} // namespace sample
