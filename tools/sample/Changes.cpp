#include "sample/Changes.h"

#include "sample/Horses.h"
#include "sample/People.h"
#include "sample/Records.h"
#include "sample/Running.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <stdexcept>

namespace sample {

namespace {

// A jockey with no ride in the race, with an allowance or without: the k-th such.
int freeJockey(const Race& race, int k, bool withAllowance = false)
{
    for (int j : race.riders)
        if (apprentice(j) == withAllowance && std::find(race.jockey.begin(), race.jockey.end(), j) == race.jockey.end()
            && k-- == 0)
            return j;
    throw std::runtime_error("no free jockey for race " + race.key().toStdString());
}

// Announced at `at` (hhmm) on the race day: its MakeDate and announcement time (mmddhhmm).
RecordBuilder announcement(int length, const char* type, const Race& race, const QString& at)
{
    RecordBuilder r = record(length, type, "1", race.year() + race.monthDay());
    r.raceKey(12, race.key()).set(28, 8, race.monthDay() + at);
    return r;
}

QByteArray avRecord(const Race& race, int umaban, const QString& at)
{
    RecordBuilder av = announcement(78, "AV", race, at);
    av.set(36, 2, code(umaban, 2)).set(38, 36, horse(race.horseAt(umaban)).name).set(74, 3, "001");
    return av.bytes();
}

QByteArray jcRecord(const Race& race, const JockeyChange& c, const QString& at)
{
    const int before = race.jockey[c.umaban];
    const QString futanBefore = code(race.futan[c.umaban], 3), futanAfter = code(race.futan[c.umaban] + c.futanChange, 3);
    RecordBuilder jc = announcement(161, "JC", race, at);
    jc.set(36, 2, code(c.umaban, 2)).set(38, 36, horse(race.horseAt(c.umaban)).name);
    jc.set(74, 3, futanAfter).set(77, 5, jockeyCode(c.jockey)).set(82, 34, jockeyName(c.jockey));
    jc.set(116, 1, minaraiOf(race, c.jockey));
    jc.set(117, 3, futanBefore).set(120, 5, jockeyCode(before)).set(125, 34, jockeyName(before));
    jc.set(159, 1, minaraiOf(race, before));
    return jc.bytes();
}

// The turf race of a day that is switched to the dirt: the first race from the sixth on
// that is no special and whose distance the dirt course has.
bool switchable(const Race& race)
{
    const std::vector<int>& dirt = race.venue->dirtDistances;
    return !race.dirt && race.raceNum >= 6 && !race.special()
           && std::find(dirt.begin(), dirt.end(), race.kyori) != dirt.end();
}

// A later start of race 12 by ten minutes, or by more where the other venue of the day has
// a post at that minute.
int laterStartOf(const Race& race)
{
    const auto taken = [&](int at) {
        for (int r = 1; r <= kRacesPerDay; ++r)
            if (postTime(race.day, 1 - race.slot, r) == at)
                return true;
        return false;
    };
    int later = 10;
    while (taken(race.cardPost() + later))
        later += 5;
    return later;
}

} // namespace

// The changes of the race days, which differ by venue and day: on Saturday a jockey change
// at each venue, the last race at the eastern venue started later and a scratch at the
// western venue; on Sunday a scratch at each venue, a jockey change at each, at the western
// venue an apprentice's with a lighter weight, and at the eastern venue, where the rain has
// made the turf heavy, a turf race switched to the dirt. Sunday's graded handicap has a
// scratch and a jockey change.
void announce(std::vector<Race>& races)
{
    std::set<std::pair<QDate, int>> switched;
    for (Race& race : races) {
        const bool sunday = race.day != kSaturday;
        const int venueDay = (sunday ? 2 : 0) + race.slot;
        constexpr int kChangeAt[4][2] = {{2, 3}, {7, 6}, {9, 5}, {5, 4}};  // race, runner
        if (race.raceNum == kChangeAt[venueDay][0]) {
            // The new jockey's allowance, or the one he lacks, changes the weight: the
            // apprentice's is more than the jockey's he replaces.
            const int u = kChangeAt[venueDay][1];
            int after = freeJockey(race, 0, venueDay == 3);
            for (int k = 1; venueDay == 3 && allowanceOf(after, race.day) <= allowanceOf(race.jockey[u], race.day); ++k)
                after = freeJockey(race, k, true);
            race.jockeyChanges.push_back({u, after, futanOf(race, u, after) - futanOf(race, u, race.jockey[u])});
        }
        if (sunday && race.raceNum == (race.slot == 0 ? 3 : 6))
            race.scratched.insert(race.slot == 0 ? 2 : 5);
        if (venueDay == 1 && race.raceNum == 4)
            race.scratched.insert(7);
        const bool heavy = race.going[1].digitValue() >= 3;
        if (sunday && heavy && switchable(race) && switched.insert({race.day, race.slot}).second)
            race.courseChanged = true;
        race.laterStart = venueDay == 0 && race.raceNum == 12 ? laterStartOf(race) : 0;
        if (sunday && race.grade == "C") {
            race.scratched.insert(7);
            race.jockeyChanges.push_back({12, freeJockey(race, 3), 0});
        }
    }
}

// The body weights of every runner of a race, announced at 10:00 or, for a race before
// 10:50, fifty minutes before its post; none for a scratched runner.
QByteArray whRecord(const Race& race)
{
    RecordBuilder r = announcement(847, "WH", race, hhmm(std::min(race.cardPost() - 50, 10 * 60)));
    for (int p = 1; p <= race.runners; ++p) {
        const int at = 36 + 45 * (p - 1);
        r.set(at, 2, code(p, 2)).set(at + 2, 36, horse(race.horseAt(p)).name);
        if (!race.starts(p))
            continue;
        const int change = race.weightChange[p];
        r.set(at + 38, 3, code(race.bodyWeight[p], 3)).set(at + 41, 1, weightChangeSign(change));
        r.set(at + 42, 3, change == kFirstStart ? "999" : QString::number(std::abs(change)).rightJustified(3, ' '));
    }
    return r.bytes();
}

// A day's changes race by race, as announced: the weather and going before the first
// race, then each race's scratches, changes of jockey or weight, course and start time.
std::vector<QByteArray> changeRecords(const std::vector<Race>& races, const QDate& day)
{
    std::vector<QByteArray> records;
    for (const Race& race : races) {
        if (race.day != day)
            continue;
        if (race.raceNum == 1) {
            RecordBuilder we = record(42, "WE", "1", race.year() + race.monthDay());
            we.set(12, 14, race.key().left(14)).set(26, 8, race.monthDay() + "0930");
            we.set(34, 7, "1" + race.going + race.cardGoing());
            records.push_back(we.bytes());
        }
        for (int umaban : race.scratched)
            records.push_back(avRecord(race, umaban, race.raceNum == 3 ? "0830" : "0900"));
        for (const JockeyChange& c : race.jockeyChanges)
            records.push_back(jcRecord(race, c, race.raceNum <= 5 ? "0915" : race.raceNum <= 9 ? "1015" : "1100"));
        if (race.courseChanged) {
            const QString distance = code(race.distance(), 4);
            RecordBuilder cc = announcement(50, "CC", race, "1130");
            cc.set(36, 13, distance + race.track() + distance + race.cardTrack() + "1");
            records.push_back(cc.bytes());
        }
        if (race.laterStart != 0) {
            RecordBuilder tc = announcement(45, "TC", race, "1400");
            tc.set(36, 8, race.hassoTime() + race.cardHassoTime());
            records.push_back(tc.bytes());
        }
    }
    return records;
}

} // namespace sample
