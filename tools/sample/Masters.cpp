#include "sample/Masters.h"

#include "sample/People.h"
#include "sample/Records.h"
#include "sample/Running.h"

#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

namespace sample {

namespace {

// Positions of the newer layout moved to the older one, which lacks the pieces listed.
struct Piece {
    int pos;
    int len;
};

class Master {
public:
    Master(int newerLength, std::vector<Piece> newerOnly, bool newer)
        : newerOnly_(std::move(newerOnly)), newer_(newer), r_(newer ? newerLength : newerLength - missing())
    {
    }
    Master& set(int pos, int len, const QString& value)
    {
        r_.set(newer_ ? pos : pos - missingBefore(pos), len, value);
        return *this;
    }
    QByteArray bytes() const { return r_.bytes(); }

private:
    int missing() const
    {
        int bytes = 0;
        for (const Piece& p : newerOnly_)
            bytes += p.len;
        return bytes;
    }
    int missingBefore(int pos) const
    {
        int bytes = 0;
        for (const Piece& p : newerOnly_)
            if (p.pos < pos)
                bytes += p.len;
        return bytes;
    }
    std::vector<Piece> newerOnly_;
    bool newer_;
    RecordBuilder r_;
};

std::vector<Piece> umNewerOnly()
{
    std::vector<Piece> pieces;
    for (int k = 0; k < 14; ++k)
        pieces.push_back({205 + k * 46 + 8, 2});
    pieces.push_back({889, 2});
    pieces.push_back({961, 2});
    return pieces;
}

} // namespace

QByteArray umRecord(const Horse& h, const samplecareer::Career& career, bool newer, const char* stamp)
{
    Master r(1609, umNewerOnly(), newer);
    r.set(1, 11, "UM1" + makeDateOf(stamp));
    const QString birthYear = h.kettoNum.left(4);
    r.set(12, 10, h.kettoNum).set(22, 1, h.retired.isValid() ? "1" : "0");
    r.set(23, 8, QString::number(birthYear.toInt() + 2) + "0601");
    const std::uint64_t serial = h.kettoNum.mid(4).toULongLong();
    const QString birthDay = code(2 + static_cast<int>(chance({43, serial}) * 4), 2)
                             + code(1 + static_cast<int>(chance({44, serial}) * 28), 2);
    r.set(31, 8, h.retired.isValid() ? h.retired.toString("yyyyMMdd") : "00000000").set(39, 8, birthYear + birthDay);
    r.set(47, 36, h.name).set(83, 36, toHalfWidth(h.name)).set(199, 2, "00").set(201, 1, h.sexCD).set(202, 1, "1");
    r.set(203, 2, coatOf(h));
    const std::array<Ancestor, 14> pedigree = pedigreeOf(h);
    for (int k = 0; k < 14; ++k)
        r.set(205 + k * 46, 8, breedingNumber(pedigree[k])).set(205 + k * 46 + 10, 36, nameOf(pedigree[k]));
    r.set(849, 1, trainerTozai(h.trainer)).set(850, 5, trainerCode(h.trainer)).set(855, 8, trainerShort(h.trainer));
    r.set(883, 6, breederCode(h.breeder)).set(891, 70, breederName(h.breeder)).set(963, 20, breederTown(h.breeder));
    r.set(983, 6, ownerCode(h.owner)).set(989, 64, ownerName(h.owner));
    // The prize totals and the finishing counts of its career, all of it in central racing.
    r.set(1053, 9, code(career.honsyo, 9)).set(1062, 9, code(0, 9)).set(1071, 9, code(0, 9));
    r.set(1080, 9, code(0, 9)).set(1089, 9, code(career.syutoku, 9)).set(1098, 9, code(0, 9));
    const auto counts = [&r](int at, const samplecareer::Career::Counts& c) {
        for (int k = 1; k <= 6; ++k)
            r.set(at + (k - 1) * 3, 3, code(c[k], 3));
    };
    counts(1107, career.sogo);
    counts(1125, career.sogo);
    for (int row = 1; row <= 7; ++row)
        counts(1143 + (row - 1) * 18, career.ba[row]);
    for (int row = 1; row <= 12; ++row)
        counts(1269 + (row - 1) * 18, career.jyotai[row]);
    for (int row = 1; row <= 6; ++row)
        counts(1485 + (row - 1) * 18, career.kyori[row]);
    for (int k = 1; k <= 4; ++k)
        r.set(1593 + (k - 1) * 3, 3, code(career.style[k], 3));
    r.set(1605, 3, code(career.races, 3));
    return r.bytes();
}

QByteArray ksRecord(int j)
{
    RecordBuilder r = record(4173, "KS", "1", makeDateOf(kMastersStamp));
    const QDate licensed = licensedOn(j);
    r.set(12, 5, jockeyCode(j)).set(17, 1, "0").set(18, 8, licensed.toString("yyyyMMdd")).set(26, 8, "00000000");
    r.set(34, 8, jockeyBornOn(j).toString("yyyyMMdd")).set(42, 34, jockeyName(j));
    r.set(110, 30, jockeyReading(j)).set(140, 8, jockeyShort(j)).set(228, 1, female(j) ? "2" : "1");
    r.set(229, 1, "1").set(230, 1, QString::number(minaraiCodeOf(j, kSaturday)));
    r.set(231, 1, jockeyTozai(j)).set(232, 20, tozaiName(jockeyTozai(j)));
    return r.bytes();
}

QByteArray chRecord(int t, const char* stamp)
{
    RecordBuilder r = record(3862, "CH", "1", makeDateOf(stamp));
    const QDate licensed = trainerLicensedOn(t);
    r.set(12, 5, trainerCode(t)).set(17, 1, "0").set(18, 8, licensed.toString("yyyyMMdd")).set(26, 8, "00000000");
    r.set(34, 8, trainerBornOn(t).toString("yyyyMMdd")).set(42, 34, trainerName(t)).set(76, 30, trainerReading(t));
    r.set(106, 8, trainerShort(t)).set(194, 1, "1").set(195, 1, trainerTozai(t));
    r.set(196, 20, tozaiName(trainerTozai(t)));
    return r.bytes();
}

QByteArray brRecord(int b, bool newer, const char* stamp)
{
    Master r(545, {{18, 2}, {90, 2}, {162, 2}, {234, 2}}, newer);
    r.set(1, 11, "BR1" + makeDateOf(stamp));
    r.set(12, 6, breederCode(b)).set(20, 70, breederFormalName(b)).set(92, 70, breederName(b));
    r.set(164, 70, breederKana(b)).set(404, 20, breederAddress(b));
    return r.bytes();
}

QByteArray bnRecord(int o, const char* stamp)
{
    RecordBuilder r = record(477, "BN", "1", makeDateOf(stamp));
    r.set(12, 6, ownerCode(o)).set(18, 64, ownerFormalName(o)).set(82, 64, ownerName(o));
    r.set(146, 50, ownerKana(o)).set(296, 60, ownerSilks(o).text);
    return r.bytes();
}

// Every course raced on or to be raced on this week, with the best winner's time on it in
// the sample (none yet for a course of Sunday only).
std::vector<Course> courses(const World& w)
{
    std::vector<Course> all;
    const auto add = [&](const Venue* v, const QString& track, int distance, int time, const Race& race) {
        for (Course& c : all)
            if (c.venue->jyoCD == v->jyoCD && c.track == track && c.distance == distance) {
                if (time > 0 && (c.best == 0 || time < c.best))
                    c.best = time;
                return;
            }
        all.push_back({v, track, distance, time, &race});
    };
    for (const Race& race : w.races) {
        add(race.venue, race.track(), race.distance(), race.run() ? race.time[race.order[0]] : 0, race);
        add(race.venue, race.cardTrack(), race.distance(), 0, race);
    }
    for (const Race& race : w.past)
        if (race.venue == w.races.front().venue || race.venue == w.races.back().venue)
            add(race.venue, race.track(), race.distance(), race.time[race.order[0]], race);
    std::sort(all.begin(), all.end());
    return all;
}

namespace {

// The meetings of each venue's year: the meeting number, the month of its first day and
// which Saturday of that month it is (counted on past the month's end), its days. The
// sample's season races those of the second half of the year from the same first days.
struct YearMeeting {
    const char* jyoCD;
    int kaiji;
    int month;
    int saturday;
    int days;
};
constexpr YearMeeting kYearMeetings[] = {
    {"03", 1, 4, 2, 6},  {"03", 2, 6, 4, 8},  {"03", 3, 11, 2, 6}, {"04", 1, 4, 4, 6},  {"04", 2, 7, 4, 12},
    {"04", 3, 10, 2, 6}, {"05", 1, 1, 4, 8},  {"05", 2, 4, 4, 12}, {"05", 3, 6, 2, 8},  {"05", 4, 10, 1, 8},
    {"05", 5, 10, 5, 8}, {"06", 1, 1, 1, 8},  {"06", 2, 2, 4, 8},  {"06", 3, 3, 4, 8},  {"06", 4, 9, 1, 8},
    {"06", 5, 12, 1, 8}, {"07", 1, 1, 2, 8},  {"07", 2, 6, 4, 8},  {"07", 3, 9, 2, 8},  {"08", 1, 1, 1, 8},
    {"08", 2, 2, 1, 8},  {"08", 3, 4, 4, 12}, {"08", 4, 10, 1, 8}, {"08", 5, 10, 5, 8}, {"09", 1, 2, 4, 8},
    {"09", 2, 3, 4, 8},  {"09", 3, 6, 1, 8},  {"09", 4, 9, 1, 8},  {"09", 5, 12, 1, 8}, {"10", 1, 1, 3, 8},
    {"10", 2, 7, 4, 12}};

QDate firstDayOf(const YearMeeting& m, int year)
{
    QDate day(year, m.month, 1);
    while (day.dayOfWeek() != Qt::Saturday)
        day = day.addDays(1);
    return day.addDays(7 * (m.saturday - 1));
}

// A race of a year before in which a course record was set: its day, meeting and race, the
// ages it was for (2 two-year-olds, 3 three-year-olds, 4 three-year-olds and up, 5
// four-year-olds and up), its weight rule; the record holder's age and sex.
struct RecordRace {
    QDate day;
    int kaiji = 0;
    int nichiji = 0;
    int raceNum = 0;
    int ages = 4;
    bool handicap = false;
    int age = 4;
    QString sexCD = "1";
};

RecordRace recordRaceOf(const Course& c, int n)
{
    const auto draw = [n](int what) { return chance({50, key(n), key(what)}); };
    std::vector<const YearMeeting*> meetings;
    for (const YearMeeting& m : kYearMeetings)
        if (QLatin1String(m.jyoCD) == QLatin1String(c.venue->jyoCD))
            meetings.push_back(&m);
    const YearMeeting& m = *meetings[static_cast<std::size_t>(draw(1) * meetings.size())];
    RecordRace r;
    r.kaiji = m.kaiji;
    r.nichiji = 1 + static_cast<int>(draw(2) * m.days);
    r.day = firstDayOf(m, kSaturday.year() - 1 - static_cast<int>(draw(3) * 7))
                .addDays(7 * ((r.nichiji - 1) / 2) + (r.nichiji - 1) % 2);
    static constexpr int kRaceNums[] = {11, 11, 11, 10, 10, 9, 9, 12, 8, 7, 6, 5};
    r.raceNum = kRaceNums[static_cast<std::size_t>(draw(4) * std::size(kRaceNums))];
    // Two-year-olds race from June, three-year-olds among themselves until September; the
    // older horses' races are for four-year-olds and up until May, then for three and up.
    const int month = r.day.month();
    std::vector<int> ages = month <= 5 ? std::vector<int>{3, 5, 5} : month <= 9 ? std::vector<int>{2, 3, 4, 4}
                                                                                : std::vector<int>{2, 4, 4};
    if (c.distance > 2000)
        std::erase(ages, 2);
    r.ages = ages[static_cast<std::size_t>(draw(5) * ages.size())];
    r.handicap = r.ages >= 4 && r.raceNum >= 10 && draw(6) < 0.3;
    r.age = r.ages <= 3 ? r.ages : (r.ages == 5 ? 4 : 3) + static_cast<int>(draw(7) * draw(8) * 4);
    r.sexCD = draw(9) < 0.3 ? "2" : r.age >= 4 && draw(10) < 0.1 ? "3" : "1";
    return r;
}

// The weight a record holder carried, in tenths of a kilogram: by age and sex on the scale
// of its year (a kilogram less before 2023), the three-year-olds less among older horses
// until the year's end; or the handicapper's.
int recordWeightOf(const RecordRace& r, int n)
{
    if (r.handicap)
        return 520 + 5 * static_cast<int>(chance({51, key(n)}) * 13);
    const bool mare = r.sexCD == "2";
    const int month = r.day.month();
    int weight = r.ages == 2 ? 560 - (mare ? 10 : 0) : r.ages == 3 ? 570 - (mare ? 20 : 0) : 580 - (mare ? 20 : 0);
    if (r.ages == 4 && r.age == 3)
        weight -= month <= 8 ? 30 : month == 9 ? 20 : 10;
    return weight - (r.day.year() < 2023 ? 10 : 0);
}

// One of the people licensed by a day, drawn: jockeys or trainers.
int licensedBy(const QDate& day, int people, QDate (*licensed)(int), double draw)
{
    std::vector<int> fit;
    for (int p = 0; p < people; ++p)
        if (licensed(p) < day)
            fit.push_back(p);
    return fit[static_cast<std::size_t>(draw * fit.size())];
}

} // namespace

// The course record of course n: set in a race of a year before at one of the venue's
// meetings, by a horse of any age on the going of its day (on the dirt mostly a wet track,
// which runs faster), ridden and trained by people licensed then; a little faster than an
// open race runs there, and faster than any time of the sample on it.
QByteArray rcRecord(const Course& c, int n)
{
    const bool jump = c.track.toInt() >= 51, dirt = c.track.toInt() >= 23 && !jump;
    const RecordRace race = recordRaceOf(c, n);
    const double g = chance({39, key(n)});
    const int going = dirt ? (g < 0.25 ? 1 : g < 0.55 ? 2 : g < 0.8 ? 3 : 4) : (g < 0.8 ? 1 : 2);
    const double sky = chance({52, key(n)});
    const int weather = going == 1 ? (sky < 0.65 ? 1 : 2) : sky < 0.4 ? 2 : sky < 0.7 ? 4 : 3;
    const double fast = 1 - 0.012 - 0.012 * chance({38, key(n)});
    const double open = standardTime(*c.venue, dirt, c.distance, jump) * paceOf("999", "C", false, dirt, going);
    int time = static_cast<int>(std::lround(open * fast));
    if (c.best > 0)
        time = std::min(time, c.best - 1 - static_cast<int>(chance({40, key(n)}) * 4));
    const QString name = recordHolderName(n);
    const QString kettoNum = QString::number(race.day.year() - race.age) + code(200001 + n, 6);
    const int trainer = licensedBy(race.day, kTrainers, trainerLicensedOn, chance({53, key(n)}));
    const int jockey = licensedBy(race.day, kJockeys, licensedOn, chance({54, key(n)}));
    const bool special = race.raceNum >= 9 && race.raceNum <= 11;
    RecordBuilder r = record(501, "RC", "1", makeDateOf(kMastersStamp));
    r.set(12, 1, "1").set(13, 8, race.day.toString("yyyyMMdd")).set(21, 2, c.venue->jyoCD);
    r.set(23, 2, code(race.kaiji, 2)).set(25, 2, code(race.nichiji, 2)).set(27, 2, code(race.raceNum, 2));
    r.set(29, 4, "0000").set(33, 60, special ? recordRaceName(race.day.month(), n, race.raceNum, race.handicap) : " ");
    r.set(93, 1, special ? "E" : " ").set(94, 2, jump ? "18" : code(9 + race.ages, 2));
    r.set(96, 4, code(c.distance, 4)).set(100, 2, c.track).set(102, 1, "1").set(103, 4, raceTime(time));
    r.set(107, 1, QString::number(weather));
    r.set(108, 1, dirt ? "1" : QString::number(going)).set(109, 1, dirt ? QString::number(going) : "1");
    r.set(110, 10, kettoNum).set(120, 36, name).set(156, 2, "00").set(158, 1, race.sexCD);
    r.set(159, 5, trainerCode(trainer)).set(164, 34, trainerName(trainer));
    r.set(198, 3, code(jump ? 600 - (race.sexCD == "2" ? 20 : 0) : recordWeightOf(race, n), 3));
    r.set(201, 5, jockeyCode(jockey)).set(206, 34, jockeyName(jockey));
    return r.bytes();
}

// The coming week's special races for three-year-olds and up, races 9 to 11 of each venue
// and day: a 2勝 class race, a 3勝 class race and an open race, Sunday's at the first
// venue a graded race; each with registrants of its class from the sample's horses that
// have rested by then (none of this week's runners); some horses are registered for two
// of them.
namespace {

struct NextSpecial {
    QDate day;
    int slot;     // the venue's slot in the week
    int raceNum;
    QString klass;
    int horseClass;  // the class of its registrants by their wins
    bool graded;
};

NextSpecial nextSpecial(int s)
{
    const int raceNum = 9 + s % 3;
    const QDate day = kSaturday.addDays(7 + s / 6);
    const bool graded = s == 11;
    static const char* const kClasses[] = {"010", "016", "999"};
    return {day, s / 3 % 2, raceNum, kClasses[s % 3], 2 + s % 3, graded};
}

} // namespace

std::vector<int> registrants(const World& world, int s)
{
    const int wanted = nextSpecial(s).horseClass;
    std::vector<std::pair<double, int>> fit;
    for (int h = 0; h < world.horses; ++h) {
        const Form& f = world.form[h];
        if (horse(h).age >= 3 && horseClass(horse(h), f) == wanted && f.lastRun >= 1 && f.ready >= -1)
            fit.push_back({chance({16, key(s), key(h)}), h});
    }
    std::sort(fit.begin(), fit.end());
    std::vector<int> chosen;
    for (int i = 0; i < std::min(12 + s % 5 * 2, static_cast<int>(fit.size())); ++i)
        chosen.push_back(fit[i].second);
    return chosen;
}

// The weight rule of a coming special: the graded race and a few others by allowances, the
// class races mostly handicaps or set weights; never by age, as the races are for
// three-year-olds and up.
QString nextJyuryo(int s)
{
    if (nextSpecial(s).graded)
        return "2";
    static const char* const kRules[] = {"1", "4", "2", "1", "2", "4", "4", "1", "2", "1", "4", "2"};
    return kRules[s];
}

QByteArray tkRecord(int s, const std::vector<int>& entered)
{
    const NextSpecial x = nextSpecial(s);
    const Meeting& m = *meetingsOf(-1)[x.slot];
    const Venue& v = *venueOf(m.jyoCD);
    RecordBuilder r = record(21657, "TK", "1", makeDateOf(kTokuStamp));
    r.raceKey(12, x.day.toString("yyyyMMdd") + v.jyoCD + m.kaiji
                      + code(2 * (m.firstWeek + 1) + 1 + (x.day.dayOfWeek() == Qt::Sunday), 2) + code(x.raceNum, 2));
    r.set(28, 1, x.day.dayOfWeek() == Qt::Saturday ? "1" : "2").set(29, 4, code(900 + s, 4));
    const QString name = u(kNextSpecials[s]);
    r.set(33, 60, name).set(573, 20, name.left(10)).set(593, 12, name.left(6)).set(605, 6, name.left(3));
    r.set(612, 3, x.graded ? "045" : "000").set(615, 1, x.graded ? "B" : "E").set(616, 2, "13");
    r.set(618, 3, raceSymbol(x.graded ? "B" : "E", x.klass, false, false, key(900 + s))).set(621, 1, nextJyuryo(s));
    for (int n = 1; n <= 5; ++n)
        r.set(622 + (n - 1) * 3, 3, n == 1 ? "000" : x.klass);
    r.set(637, 4, s % 2 ? "2000" : s % 3 ? "1600" : "1800").set(641, 2, v.turf).set(643, 2, "  ");
    r.set(653, 3, code(static_cast<int>(entered.size()), 3));
    for (int i = 0; i < static_cast<int>(entered.size()); ++i) {
        const Horse& h = horse(entered[i]);
        const int at = 656 + i * 70;
        r.set(at, 3, code(i + 1, 3)).set(at + 3, 10, h.kettoNum).set(at + 13, 36, h.name);
        r.set(at + 49, 2, "00").set(at + 51, 1, h.sexCD).set(at + 52, 1, trainerTozai(h.trainer));
        r.set(at + 53, 5, trainerCode(h.trainer)).set(at + 58, 8, trainerShort(h.trainer));
        r.set(at + 66, 3, code((h.age == 3 ? 560 : 570) - (h.sexCD == "2" ? 20 : 0), 3)).set(at + 69, 1, "0");
    }
    return r.bytes();
}

// The origin of a horse's name.
QByteArray hyRecord(const Horse& h)
{
    RecordBuilder r = record(123, "HY", "1", makeDateOf(kOriginsStamp));
    r.set(12, 10, h.kettoNum).set(22, 36, h.name);
    r.set(58, 64, h.origin);
    return r.bytes();
}

} // namespace sample
