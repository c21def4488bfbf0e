/*
 * Builds the fixed-width records of a race from a settled Race: the card or result (RA), one
 * record per runner (SE), the payouts (HR) and the odds (O1 to O6). Each record starts from
 * record(), which sizes a RecordBuilder and writes its head, then the race key at 12, then fields
 * set at fixed positions and widths. A data kubun of "7" marks a result, and only then do RA and
 * SE fill their result fields. HR and the result fields read race.order and race.laps, so the race
 * must have been settled first. Payouts and odds come from an OddsTable through bet().
 */
#include "sample/Records.h"

#include "sample/Horses.h"
#include "sample/People.h"
#include "sample/Running.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace sample {

namespace {

// The condition codes of a race: the class for two-year-olds (and the youngest), or for
// three-year-olds and up.
QString jyokenCodes(const Race& race)
{
    // Five three-character codes, fifteen characters in all; for example klass "005" and ages 3
    // give "000005000000005".
    QString codes;
    for (int n = 1; n <= 5; ++n)
        codes += race.ages == 2 ? (n == 1 || n == 5 ? race.klass : "000")
                 : race.ages == 3 ? (n == 2 || n == 5 ? race.klass : "000")
                                  : (n == 1 ? "000" : race.klass);
    return codes;
}

// Scales the amount by ten and caps it at the largest nine-digit value, so the field never
// overflows.
QString pay(long tens)
{
    return code(static_cast<int>(std::min(tens * 10, 999999999L)), 9);
}

// A number of `digits` digits, or the marks of a bet not sold after a scratch.
QString figure(const Priced& b, long value, int digits)
{
    return b.off ? QString(digits, '*') : code(static_cast<int>(value), digits);
}

// What a race refunds for its runners that did not start: the bets on their numbers, the
// bracket quinella of a frame left without runners, and the pair within a frame left with
// one. The flags stand for win, place, bracket quinella, quinella, wide, (none), exacta,
// trio and trifecta.
struct Refunds {
    // One '1' or '0' per bet type in the order listed above.
    QString flags = QString(9, '0');
    // Indexed by horse number from 1, one character each.
    QString horses = QString(28, '0');
    // Both this and sameFrame are indexed by frame from 1.
    QString frames = QString(8, '0');
    QString sameFrame = QString(8, '0');
};

// Counts entered and starting runners per frame; slot 0 is unused. For example, if frame 3 holds
// horses 5 and 6 and horse 6 does not start, horses[5] and sameFrame[2] become '1' and the flags
// become "111110111".
Refunds refundsOf(const Race& race)
{
    Refunds back;
    int entered[9] = {}, starting[9] = {};
    for (int u = 1; u <= race.runners; ++u) {
        const int w = race.wakuban(u);
        ++entered[w];
        if (race.starts(u))
            ++starting[w];
        else
            back.horses[u - 1] = '1';
    }
    // With every runner starting, nothing is refunded and all flags stay "0".
    if (back.horses == QString(28, '0'))
        return back;
    for (int w = 1; w <= 8; ++w) {
        if (entered[w] > 0 && starting[w] == 0)
            back.frames[w - 1] = '1';
        else if (entered[w] >= 2 && starting[w] == 1)
            back.sameFrame[w - 1] = '1';
    }
    // Bracket quinella is refunded only when some frame was emptied or left with one runner; the
    // sixth flag is always "0".
    back.flags = "11" + QString(back.frames.contains('1') || back.sameFrame.contains('1') ? "1" : "0") + "110111";
    return back;
}

} // namespace

RecordBuilder record(int length, const char* type, const QString& dataKubun, const QString& makeDate)
{
    RecordBuilder r(length);
    r.head(u(type), dataKubun, makeDate);
    return r;
}

QString makeDateOf(const char* stamp)
{
    return QString::fromLatin1(stamp).left(8);
}

// The race symbol its conditions call for: three characters, who may run ("0" home-bred
// horses only, "A" mixed with foreign-bred ones, "N" international, as every graded
// race and most open ones are), the sexes ("2" fillies and mares only, "0" any) and whose
// horses ("1" designated, "3" designated by the trainers' ranking, "4" special designated
// jockeys, "0" none).
QString raceSymbol(const QString& grade, const QString& klass, bool fillies, bool twoYearOld, std::uint64_t seed)
{
    // The two draws are keyed on the seed, so the same race always gets the same symbol. For
    // example, klass "005", not graded, not for two-year-olds, a = 0.6, b = 0.7 and no fillies'
    // restriction give "A" + "0" + "3" = "A03".
    const double a = chance({20, seed}), b = chance({21, seed});
    const bool graded = grade == "A" || grade == "B" || grade == "C";
    QString who;
    if (graded || (klass == "999" && a < 0.7))
        who = "N";
    else
        who = a < (twoYearOld ? 0.55 : 0.8) ? "A" : "0";
    const QString sexes = fillies ? "2" : "0";
    QString whose;
    if (graded)
        whose = grade == "A" || b < 0.25 ? "1" : "4";
    else if (klass == "701" || klass == "703")
        whose = b < 0.6 ? "3" : "4";
    else
        whose = b < 0.55 ? "4" : b < 0.9 ? "3" : "1";
    return who + sexes + whose;
}

QByteArray raRecord(const Race& race, const QString& dataKubun, const char* stamp)
{
    const bool result = dataKubun == "7";
    RecordBuilder r = record(1272, "RA", dataKubun, makeDateOf(stamp));
    r.raceKey(12, race.key());
    // Saturday writes "1"; any other day writes "2".
    r.set(28, 1, race.day.dayOfWeek() == Qt::Saturday ? "1" : "2");
    const QString name = race.name();
    // Name and abbreviations are written only for special or titled races.
    if (race.special() || !race.title.isEmpty()) {
        r.set(29, 4, code(race.index + 1, 4));
        r.set(33, 60, name);
        // The ten-character name shortens handicap first and stakes only if it is still too long.
        // The six-character name applies all four abbreviations, and left() then truncates both.
        QString ten = name, six = name;
        ten.replace("ハンデキャップ", "ハンデ");
        if (ten.size() > 10)
            ten.replace("ステークス", "Ｓ");
        six.replace("ステークス", "Ｓ").replace("カップ", "Ｃ").replace("ハンデキャップ", "Ｈ").replace("特別", "特");
        r.set(573, 20, ten.left(10)).set(593, 12, six.left(6)).set(605, 6, name.left(3));
    }
    r.set(612, 3, race.nkai()).set(615, 1, race.grade).set(616, 1, " ");
    r.set(617, 2, race.syubetu())
        .set(619, 3, raceSymbol(race.grade, race.klass, race.fillies, race.ages == 2, key(race.index)))
        .set(622, 1, race.jyuryo);
    r.set(623, 15, jyokenCodes(race));
    // On a result with a changed course, the actual track goes first and the card's track second;
    // cards write the card track and "00".
    const bool changed = result && race.courseChanged;
    r.set(698, 4, code(race.distance(), 4)).set(702, 4, "0000");
    r.set(706, 2, changed ? race.track() : race.cardTrack()).set(708, 2, changed ? race.cardTrack() : "00");
    r.set(710, 2, "  ").set(712, 2, "  ");
    for (int place = 1; place <= 7; ++place)
        r.set(714 + (place - 1) * 8, 8, code(race.prize(place), 8));
    // The zero fill must come before the added prizes, which overwrite three of its
    // eight-character slots (810 to 833).
    for (int i = 0; i < 13; ++i)
        r.set(770 + i * 8, 8, "00000000");
    for (int place = 1; place <= 3; ++place)
        r.set(810 + (place - 1) * 8, 8, code(race.addedPrize(place), 8));
    // The post time follows the same pattern as the track: on a later start the actual time goes
    // first, then the card's.
    const bool later = result && race.laterStart != 0;
    r.set(874, 4, later ? race.hassoTime() : race.cardHassoTime()).set(878, 4, later ? race.cardHassoTime() : "0000");
    // Entered runners, then starters on a result or the entered count on a card.
    r.set(882, 2, code(race.runners, 2)).set(884, 2, code(result ? race.starters() : race.runners, 2));
    r.set(888, 3, result ? race.going : race.cardGoing());
    if (result) {
        r.set(886, 2, code(static_cast<int>(race.order.size()), 2));
        // Three characters per lap from 891, so 25 laps fill the space up to 966.
        for (std::size_t f = 0; f < race.laps.size(); ++f)
            r.set(891 + static_cast<int>(f) * 3, 3, code(race.laps[f], 3));
        // Sums `count` laps starting at index `from`, as three digits.
        const auto sum = [&](std::size_t from, std::size_t count) {
            return code(std::accumulate(race.laps.begin() + from, race.laps.begin() + from + count, 0), 3);
        };
        const std::size_t laps = race.laps.size();
        r.set(966, 4, "0000").set(970, 3, sum(0, 3)).set(973, 3, sum(0, 4));
        // The closing three and four furlongs need at least four laps, or the unsigned subtraction
        // wraps.
        r.set(976, 3, sum(laps - 3, 3)).set(979, 3, sum(laps - 4, 4));
        for (int corner = 1; corner <= 4; ++corner) {
            // Each corner has a 72-character block: the corner number (0 if not passed), its last
            // lap, then 70 characters of passing order; corner 3, for example, starts at 1126.
            const int at = 982 + (corner - 1) * 72, lap = race.lapOfCorner[corner];
            r.set(at, 1, QString::number(lap > 0 ? corner : 0)).set(at + 1, 1, QString::number(lap));
            r.set(at + 2, 70, race.passing[corner]);
        }
        r.set(1270, 1, "0");
    }
    return r.bytes();
}

// The sign of a body-weight change: none for no change or a first start.
QString weightChangeSign(int change)
{
    // kFirstStart and zero both give a blank.
    return change == kFirstStart || change == 0 ? " " : change > 0 ? "+" : "-";
}

// A race time or margin in tenths as the record writes it: minutes and tenths of seconds.
QString raceTime(int tenths)
{
    // For example, 1234 tenths gives "2" + "034" = "2034": two minutes 3.4 seconds.
    return QString::number(tenths / 600) + code(tenths % 600, 3);
}

QByteArray seRecord(const Race& race, int umaban, const QString& dataKubun, const char* stamp,
                    const OddsTable& odds)
{
    const bool result = dataKubun == "7";
    const Horse& h = horse(race.horseAt(umaban));
    // A jockey change is applied only to results; it replaces the rider and adds its weight change
    // to the assigned weight.
    const JockeyChange* change = result ? race.changeOf(umaban) : nullptr;
    const int jockey = change ? change->jockey : race.jockey[umaban];
    const int futan = race.futan[umaban] + (change ? change->futanChange : 0);
    RecordBuilder r = record(555, "SE", dataKubun, makeDateOf(stamp));
    r.raceKey(12, race.key());
    r.set(28, 1, QString::number(race.wakuban(umaban))).set(29, 2, code(umaban, 2)).set(31, 10, h.kettoNum);
    r.set(41, 36, h.name).set(77, 2, "00").set(79, 1, h.sexCD).set(80, 1, "1");
    r.set(81, 2, coatOf(h));
    r.set(83, 2, code(h.age, 2)).set(85, 1, trainerTozai(h.trainer));
    r.set(86, 5, trainerCode(h.trainer)).set(91, 8, trainerShort(h.trainer));
    r.set(99, 6, ownerCode(h.owner)).set(105, 64, ownerName(h.owner)).set(169, 60, ownerSilks(h.owner).text);
    // The card weight is kept in the second field only when the change altered it.
    r.set(289, 3, code(futan, 3)).set(292, 3, change && change->futanChange ? code(race.futan[umaban], 3) : "000");
    r.set(295, 1, blinkersOn(h, race.day) ? "1" : "0").set(297, 5, jockeyCode(jockey));
    // The card jockey is kept only when the change put up another rider.
    r.set(302, 5, change && change->jockey != race.jockey[umaban] ? jockeyCode(race.jockey[umaban]) : "00000");
    r.set(307, 8, jockeyShort(jockey)).set(323, 1, minaraiOf(race, jockey)).set(324, 1, "0");
    // A card record ends after the runner and rider fields.
    if (!result)
        return r.bytes();
    const int place = race.place(umaban);
    const bool finished = place > 0;
    // A runner scratched before the weigh-in has no weight ("000"), nor a change of it.
    const bool weighed = race.bodyWeight[umaban] > 0;
    const int change2 = race.weightChange[umaban];
    r.set(325, 3, code(race.bodyWeight[umaban], 3)).set(328, 1, weighed ? weightChangeSign(change2) : " ");
    // "999" for an unweighed runner or a first start; otherwise the absolute change.
    r.set(329, 3, !weighed || change2 == kFirstStart ? "999" : code(std::abs(change2), 3));
    const QString jyuni = code(finished ? race.jyuni[umaban] : 0, 2);
    // When a runner is in more than one set, the checks run in order scratched, stopped, excluded,
    // remounted, and the first match wins.
    r.set(332, 1, race.scratched.contains(umaban) ? "1" : race.stopped.contains(umaban) ? "4"
                  : race.excluded.contains(umaban) ? "2" : race.remounted.contains(umaban) ? "6" : "0");
    // The same place is written to both fields.
    r.set(333, 2, jyuni).set(335, 2, jyuni);
    r.set(337, 1, race.deadHeat[umaban] ? "1" : "0").set(338, 1, race.deadHeat[umaban] ? "2" : "0");
    r.set(339, 4, raceTime(race.time[umaban])).set(343, 3, race.margin[umaban]);
    const Priced& win = bet(odds.win, {umaban});
    r.set(360, 4, code(win.odds, 4)).set(364, 2, code(win.ninki, 2));
    int turn = place;  // the position at the last corner
    for (int corner = 1; corner <= 4; ++corner) {
        r.set(352 + (corner - 1) * 2, 2, code(race.cornerPosition(corner, umaban), 2));
        // After the loop, turn holds the position at the last corner passed; on a course with no
        // corners it stays the finishing place.
        turn = race.lapOfCorner[corner] > 0 ? race.cornerPosition(corner, umaban) : turn;
    }
    r.set(366, 8, code(race.prize(place), 8)).set(374, 8, code(race.addedPrize(place), 8));
    // The last three furlongs: the race's, and the time lost to the winner, less for those
    // who came from behind (on the dirt's slower finish by less); over the jumps, whose fields
    // string out from the start, a third of the time lost.
    const int last3 = std::accumulate(race.laps.end() - 3, race.laps.end(), 0);
    const int lost = race.time[umaban] - race.time[race.order[0]];
    // Caps behind so that last3 + behind stays within three digits.
    const int behind = std::min(race.jump ? lost / 3 : lost, 999 - last3);
    // For example, with last3 = 350, behind = 12 and turn = 5 on turf: 350 + 12 - 6 = 356, which
    // lies within [338, 362] and so stays 356.
    const int own = std::clamp(last3 + behind - (turn - 1) * 3 / 2, last3 - (race.onDirt() ? 7 : 12), last3 + behind);
    r.set(391, 3, finished ? code(own, 3) : "000");
    // The winner's rival is the second, everyone else's the winner.
    const int rival = place == 1 ? race.order[1] : race.order[0];
    r.set(394, 10, horse(race.horseAt(rival)).kettoNum).set(404, 36, horse(race.horseAt(rival)).name);
    const int diff = race.time[umaban] - race.time[rival];
    // A sign and three digits; the winner beating the second by 0.3 s gives "-003". Non-finishers
    // get "9999".
    r.set(532, 4, !finished ? "9999" : (diff < 0 ? "-" : "+") + code(std::abs(diff), 3)).set(536, 1, "0");
    r.set(553, 1, QString::number(race.style(umaban)));
    return r.bytes();
}

QByteArray hrRecord(const Race& race, const char* stamp, const OddsTable& odds)
{
    // The first three finishers; the race needs at least three in its order.
    const int a = race.order[0], b = race.order[1], c = race.order[2];
    RecordBuilder r = record(719, "HR", "2", makeDateOf(stamp));
    r.raceKey(12, race.key());
    r.set(28, 2, code(race.runners, 2)).set(30, 2, code(race.starters(), 2));
    r.set(32, 9, "000000000").set(41, 9, "000000000");
    const Refunds back = refundsOf(race);
    r.set(50, 9, back.flags).set(59, 28, back.horses).set(87, 8, back.frames).set(95, 8, back.sameFrame);
    const Priced& win = bet(odds.win, {a});
    r.set(103, 2, code(a, 2)).set(105, 9, pay(win.pay)).set(114, 2, code(win.ninki, 2));
    // Place pays for the first three finishers in 13-character slots from 142.
    for (int i = 0; i < 3; ++i) {
        const Priced& place = bet(odds.place, {race.order[i]});
        r.set(142 + i * 13, 2, code(race.order[i], 2)).set(144 + i * 13, 9, pay(place.pay))
            .set(153 + i * 13, 2, code(place.ninki, 2));
    }
    // The frames are written low first: frames 6 and 2 give "26".
    const int wa = std::min(race.wakuban(a), race.wakuban(b)), wb = std::max(race.wakuban(a), race.wakuban(b));
    const Priced& bracket = bet(odds.bracket, {wa, wb});
    r.set(207, 2, QString::number(wa) + QString::number(wb)).set(209, 9, pay(bracket.pay))
        .set(218, 2, code(bracket.ninki, 2));
    // Unordered bets are looked up by ascending horse numbers; exacta and trifecta keep the
    // finishing order.
    const auto sorted = [](std::vector<int> kumi) {
        std::sort(kumi.begin(), kumi.end());
        return kumi;
    };
    // Two digits per horse, taken from the bet's own combination.
    const auto kumiText = [](const std::vector<int>& kumi) {
        QString text;
        for (int p : kumi)
            text += code(p, 2);
        return text;
    };
    const Priced& quinella = bet(odds.quinella, sorted({a, b}));
    r.set(246, 4, kumiText(quinella.kumi)).set(250, 9, pay(quinella.pay)).set(259, 3, code(quinella.ninki, 3));
    // The three pairs among the first three finishers, written in 16-character slots from 294.
    const std::vector<int> wide[3] = {sorted({a, b}), sorted({a, c}), sorted({b, c})};
    for (int i = 0; i < 3; ++i) {
        const Priced& w = bet(odds.wide, wide[i]);
        r.set(294 + i * 16, 4, kumiText(w.kumi)).set(298 + i * 16, 9, pay(w.pay)).set(307 + i * 16, 3, code(w.ninki, 3));
    }
    const Priced& exacta = bet(odds.exacta, {a, b});
    r.set(454, 4, kumiText(exacta.kumi)).set(458, 9, pay(exacta.pay)).set(467, 3, code(exacta.ninki, 3));
    const Priced& trio = bet(odds.trio, sorted({a, b, c}));
    r.set(550, 6, kumiText(trio.kumi)).set(556, 9, pay(trio.pay)).set(565, 3, code(trio.ninki, 3));
    const Priced& trifecta = bet(odds.trifecta, {a, b, c});
    r.set(604, 6, kumiText(trifecta.kumi)).set(610, 9, pay(trifecta.pay)).set(619, 4, code(trifecta.ninki, 4));
    return r.bytes();
}

// The odds records of a race, win and place to trifecta, of a stage, announced at `happyo`
// (mmddhhmm).
std::vector<QByteArray> oddsRecords(const Race& race, const OddsTable& odds, const char* stage,
                                    const QString& makeDate, const QString& happyo, int starters)
{
    const int n = race.runners;
    // Every odds record shares this head: announcement time, entered runners and starters.
    const auto head = [&](const char* type, int length) {
        RecordBuilder r = record(length, type, stage, makeDate);
        r.raceKey(12, race.key());
        r.set(28, 8, happyo).set(36, 2, code(n, 2)).set(38, 2, code(starters, 2));
        return r;
    };
    std::vector<QByteArray> records;

    RecordBuilder o1 = head("O1", 962);
    o1.set(40, 1, "1").set(41, 1, "1").set(42, 1, "1").set(43, 1, "3");
    // Assumes odds.win and odds.place hold at least n entries, indexed by post position minus one.
    // Win slots are 8 characters (2+4+2); place slots are 12 (2+4+4+2).
    for (int p = 1; p <= n; ++p) {
        const Priced& win = odds.win[p - 1];
        const Priced& place = odds.place[p - 1];
        o1.set(44 + (p - 1) * 8, 8, code(p, 2) + figure(win, win.odds, 4) + figure(win, win.ninki, 2));
        o1.set(268 + (p - 1) * 12, 12,
               code(p, 2) + figure(place, place.odds, 4) + figure(place, place.high, 4) + figure(place, place.ninki, 2));
    }
    // Bracket slots are 9 characters: the two frame digits, five of odds, two of popularity.
    for (std::size_t i = 0; i < odds.bracket.size(); ++i) {
        const Priced& b = odds.bracket[i];
        const QString kumi = QString::number(b.kumi[0]) + QString::number(b.kumi[1]);
        // A frame of one runner sells no bet on itself.
        o1.set(604 + static_cast<int>(i) * 9, 9, kumi + (b.off ? QString("00000  ") : code(b.odds, 5) + code(b.ninki, 2)));
    }
    records.push_back(o1.bytes());

    // The combination records: type, length, odds digits, popularity digits, whether the
    // odds are a low and a high value.
    struct Combination {
        const char* type;
        int length;
        const std::vector<Priced>* bets;
        int oddsDigits;
        int ninkiDigits;
        bool range;
    };
    const Combination kinds[] = {
        {"O2", 2042, &odds.quinella, 6, 3, false}, {"O3", 2654, &odds.wide, 5, 3, true},
        {"O4", 4031, &odds.exacta, 6, 3, false},   {"O5", 12293, &odds.trio, 6, 3, false},
        {"O6", 83285, &odds.trifecta, 7, 4, false},
    };
    for (const Combination& c : kinds) {
        RecordBuilder r = head(c.type, c.length);
        r.set(40, 1, "1");
        // The horse count is read from the first bet, so each list must be non-empty.
        const int horses = static_cast<int>(c.bets->front().kumi.size());
        // For example, wide gives 2*2 + 2*5 + 3 = 17, trifecta 3*2 + 7 + 4 = 17, quinella and
        // exacta 13, trio 15.
        const int slot = horses * 2 + (c.range ? 2 * c.oddsDigits : c.oddsDigits) + c.ninkiDigits;
        for (std::size_t i = 0; i < c.bets->size(); ++i) {
            const Priced& b = (*c.bets)[i];
            QString text;
            for (int p : b.kumi)
                text += code(p, 2);
            text += figure(b, b.odds, c.oddsDigits);
            if (c.range)
                text += figure(b, b.high, c.oddsDigits);
            text += figure(b, b.ninki, c.ninkiDigits);
            // Slots follow one another from 41 in the list's order, with no key field between
            // them.
            r.set(41 + static_cast<int>(i) * slot, slot, text);
        }
        records.push_back(r.bytes());
    }
    return records;
}

} // namespace sample
