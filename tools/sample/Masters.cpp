#include "sample/Masters.h"

#include "sample/People.h"
#include "sample/Records.h"
#include "sample/Running.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    r.set(12, 10, h.kettoNum).set(22, 1, "0").set(23, 8, QString::number(birthYear.toInt() + 2) + "0601");
    const std::uint64_t serial = h.kettoNum.mid(4).toULongLong();
    const QString birthDay = code(2 + static_cast<int>(chance({43, serial}) * 4), 2)
                             + code(1 + static_cast<int>(chance({44, serial}) * 28), 2);
    r.set(31, 8, "00000000").set(39, 8, birthYear + birthDay);
    r.set(47, 36, h.name).set(83, 36, h.name).set(199, 2, "00").set(201, 1, h.sexCD).set(202, 1, "1");
    r.set(203, 2, "0" + QString::number(1 + h.kettoNum.right(1).toInt() % 4));
    const std::array<Ancestor, 14> pedigree = pedigreeOf(h);
    for (int k = 0; k < 14; ++k)
        r.set(205 + k * 46, 8, breedingNumber(pedigree[k])).set(205 + k * 46 + 10, 36, nameOf(pedigree[k]));
    r.set(849, 1, trainerTozai(h.trainer)).set(850, 5, trainerCode(h.trainer)).set(855, 8, trainerShort(h.trainer));
    r.set(883, 6, breederCode(h.breeder)).set(891, 70, breederName(h.breeder)).set(963, 20, "日高町");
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
    // Apprentices licensed in the last three years, the others in the thirty before.
    const int licensed = apprentice(j) ? 2024 + j % 3 : 1994 + j % 30;
    r.set(12, 5, jockeyCode(j)).set(17, 1, "0").set(18, 8, code(licensed, 4) + "0301").set(26, 8, "00000000");
    r.set(34, 8, code(licensed - 19, 4) + code(1 + j % 12, 2) + "05").set(42, 34, jockeyName(j));
    r.set(110, 30, jockeyReading(j)).set(140, 8, jockeyShort(j)).set(228, 1, "1").set(229, 1, "1");
    r.set(230, 1, QString::number(allowanceOf(j) / 10));
    r.set(231, 1, jockeyTozai(j)).set(232, 20, tozaiName(jockeyTozai(j)));
    return r.bytes();
}

QByteArray chRecord(int t, const char* stamp)
{
    RecordBuilder r = record(3862, "CH", "1", makeDateOf(stamp));
    r.set(12, 5, trainerCode(t)).set(17, 1, "0").set(18, 8, code(1990 + t % 35, 4) + "0301").set(26, 8, "00000000");
    r.set(34, 8, code(1950 + t % 35, 4) + "1010").set(42, 34, trainerName(t)).set(76, 30, trainerName(t));
    r.set(106, 8, trainerShort(t)).set(194, 1, "1").set(195, 1, trainerTozai(t));
    r.set(196, 20, tozaiName(trainerTozai(t)));
    return r.bytes();
}

QByteArray brRecord(int b, bool newer, const char* stamp)
{
    Master r(545, {{18, 2}, {90, 2}, {162, 2}, {234, 2}}, newer);
    r.set(1, 11, "BR1" + makeDateOf(stamp));
    r.set(12, 6, breederCode(b)).set(20, 70, "(有)" + breederName(b)).set(92, 70, breederName(b));
    r.set(164, 70, breederName(b)).set(404, 20, "北海道");
    return r.bytes();
}

QByteArray bnRecord(int o, const char* stamp)
{
    RecordBuilder r = record(477, "BN", "1", makeDateOf(stamp));
    r.set(12, 6, ownerCode(o)).set(18, 64, "(株)" + ownerName(o)).set(82, 64, ownerName(o));
    r.set(146, 50, ownerName(o)).set(296, 60, ownerSilks(o).text);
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

// The course record of course n: set by a horse of years before in a race of the venue's
// meeting of the same season, a year or a few before, on the same day of the week; on the
// turf on good going, on the dirt on a wet track, which runs faster; a little faster than an
// open race runs there, and faster than any time of the sample on it.
QByteArray rcRecord(const Course& c, int n)
{
    const bool dirt = c.track.toInt() >= 23;
    const int going = dirt ? 3 + (chance({39, key(n)}) < 0.5) : 1;
    const double fast = 1 - 0.012 - 0.012 * chance({38, key(n)});
    const double open = standardTime(*c.venue, dirt, c.distance) * paceOf("999", "C", false, dirt, going);
    int time = static_cast<int>(std::lround(open * fast));
    if (c.best > 0)
        time = std::min(time, c.best - 1 - static_cast<int>(chance({40, key(n)}) * 4));
    const QDate day = c.race->day.addDays(-364 * (1 + static_cast<int>(chance({41, key(n)}) * 7)));
    const QString name = horseName(static_cast<int>(gHorses.size()) + n);
    const QString kettoNum = QString::number(day.year() - 4) + code(200001 + n, 6);
    const int trainer = n * 3 % kTrainers, jockey = n * 11 % kJockeys;
    RecordBuilder r = record(501, "RC", "1", makeDateOf(kMastersStamp));
    r.set(12, 1, "1").set(13, 16, day.toString("yyyyMMdd") + c.race->key().mid(8));
    r.set(29, 4, "0000").set(33, 60, " ").set(93, 1, " ").set(94, 2, "13").set(96, 4, code(c.distance, 4));
    r.set(100, 2, c.track).set(102, 1, "1").set(103, 4, raceTime(time)).set(107, 1, going > 1 ? "3" : "1");
    r.set(108, 1, dirt ? "1" : QString::number(going)).set(109, 1, dirt ? QString::number(going) : "1");
    r.set(110, 10, kettoNum).set(120, 36, name).set(156, 2, "00").set(158, 1, n % 3 == 1 ? "2" : "1");
    r.set(159, 5, trainerCode(trainer)).set(164, 34, trainerName(trainer)).set(198, 3, "570");
    r.set(201, 5, jockeyCode(jockey)).set(206, 34, jockeyName(jockey));
    return r.bytes();
}

// The coming week's special races for three-year-olds and up: three of the 3勝 class, the
// last an open graded race, each with registrants of its class from the sample's horses
// that have rested by then (none of this week's runners); some horses are registered for
// two of them.
std::vector<int> registrants(const World& world, int s)
{
    const int wanted = s == 3 ? 4 : 3;
    std::vector<std::pair<double, int>> fit;
    for (int h = 0; h < world.horses; ++h) {
        const Form& f = world.form[h];
        if (horse(h).age >= 3 && horseClass(horse(h), f) == wanted && f.lastRun >= 1 && f.ready >= -1)
            fit.push_back({chance({16, key(s), key(h)}), h});
    }
    std::sort(fit.begin(), fit.end());
    std::vector<int> chosen;
    for (int i = 0; i < std::min(14 + s * 2, static_cast<int>(fit.size())); ++i)
        chosen.push_back(fit[i].second);
    return chosen;
}

QByteArray tkRecord(int s, const std::vector<int>& entered)
{
    const QDate day = kSaturday.addDays(7 + s / 2);
    const Meeting& m = *meetingsOf(-1)[s % 2];
    const Venue& v = *venueOf(m.jyoCD);
    RecordBuilder r = record(21657, "TK", "1", makeDateOf(kTokuStamp));
    r.raceKey(12, day.toString("yyyyMMdd") + v.jyoCD + m.kaiji + code(2 * (m.firstWeek + 1) + 1 + s / 2, 2) + "11");
    r.set(28, 1, day.dayOfWeek() == Qt::Saturday ? "1" : "2").set(29, 4, code(900 + s, 4));
    const QString name = u(kNextSpecials[s]);
    r.set(33, 60, name).set(573, 20, name.left(10)).set(593, 12, name.left(6)).set(605, 6, name.left(3));
    r.set(612, 3, s == 3 ? "045" : "000").set(615, 1, s == 3 ? "B" : "E").set(616, 2, "13");
    r.set(618, 3, raceSymbol(s == 3 ? "B" : "E", s == 3 ? "999" : "016", false, false, key(900 + s))).set(621, 1, "3");
    for (int n = 1; n <= 5; ++n)
        r.set(622 + (n - 1) * 3, 3, n <= 2 ? "000" : (s == 3 ? "999" : "016"));
    r.set(637, 4, s % 2 ? "2000" : "1600").set(641, 2, v.turf).set(643, 2, "  ");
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
    const std::array<Ancestor, 14> pedigree = pedigreeOf(h);
    r.set(58, 64, "父" + nameOf(pedigree[0]) + "より連想。母" + nameOf(pedigree[1]) + "の名から");
    return r.bytes();
}

} // namespace sample
