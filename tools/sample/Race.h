#pragma once
// A race of the sample: its place in the week, its conditions, its day-of changes and
// what it holds once entered and run.
#include "sample/Calendar.h"
#include "sample/SampleCareer.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace sample {

// A change of jockey or weight announced on the race day.
struct JockeyChange {
    int umaban;
    int jockey;       // the jockey after the change
    int futanChange;  // the change of the weight carried, in tenths of a kilogram
};

struct Race {
    QDate day;
    const Venue* venue;
    QString kaiji;
    int slot;         // 0 the week's eastern venue, 1 the western, 2 its third
    int nichiji;
    int raceNum;
    int runners;
    int index;        // this week 0 .. 47, week w before from kRacesPerWeek * w
    std::vector<int> horses;  // the horse of each post position, from 1
    std::vector<int> riders;  // the jockeys who ride at its venue that day

    // The conditions.
    int ages = 4;           // 2 two-year-olds, 3 three-year-olds, 4 three-year-olds and up
    bool fillies = false;
    QString klass;          // condition code of the class
    QString jyuryo;         // weight rule: 1 handicap, 2 allowance, 3 by age, 4 set weights
    QString grade = " ";
    QString title;          // a graded race's or a named jump race's own name, none for the others
    int edition = 0;        // a graded race's edition
    long gradedPrize = 0;   // a graded race's or a named jump race's first prize, in hundreds of yen
    bool dirt = false;
    bool jump = false;      // a jump race, run by the jump horses over a jump course
    int kyori = 0;
    QString going = "111";  // weather, turf going and dirt going of the race
    // The day-of changes: a course change to the dirt, a later start, scratches, jockeys.
    // A race of the weeks before may have a runner scratched before the start as well.
    bool courseChanged = false;
    int laterStart = 0;     // minutes
    std::set<int> scratched;
    std::vector<JockeyChange> jockeyChanges;

    // What the race holds, by post position from 1: the win chances of the runners that
    // start, the finishing order, weights carried on the card, jockeys, body weights and
    // their changes, times; the lap times.
    std::vector<double> strength;
    std::vector<int> order;
    std::vector<int> assigned;  // the weight the race's rule gives, before an apprentice's allowance
    std::vector<int> futan, jockey, bodyWeight, weightChange, time;
    std::vector<int> laps;
    // How the race was run, by post position from 1: the margin to the runner before, the
    // place with dead heats, the position at each corner (0 where not passed), the running
    // style; the runners that did not finish, those that fell and were remounted to finish
    // last, and those excluded at the gate.
    std::vector<QString> margin;
    std::vector<int> jyuni;
    std::vector<std::array<int, 5>> corner;
    std::vector<int> runStyle;
    std::vector<bool> deadHeat;
    std::set<int> stopped;
    std::set<int> remounted;
    std::set<int> excluded;
    std::array<int, 5> lapOfCorner{};  // the lap each corner was last passed on, 0 for a corner not passed
    std::array<QString, 5> passing;    // the passing order at each corner

    int horseAt(int umaban) const { return horses[umaban - 1]; }
    bool twoYearOld() const { return ages == 2; }
    // The race type code: two-year-olds, three-year-olds, three-year-olds and up, or the
    // jumps of three-year-olds and up that the season's second half runs.
    QString syubetu() const { return jump ? "18" : ages == 2 ? "11" : ages == 3 ? "12" : "13"; }
    // The weather and going the card states: this week's as they were the evening before.
    QString cardGoing() const { return !thisWeek() ? going : day == kSaturday ? "111" : "222"; }

    QString year() const { return day.toString("yyyy"); }
    QString monthDay() const { return day.toString("MMdd"); }
    QString key() const
    {
        return year() + monthDay() + venue->jyoCD + kaiji + code(nichiji, 2) + code(raceNum, 2);
    }
    // Year, MonthDay, JyoCD and RaceNum: the real-time key of its odds.
    QString oddsKey() const { return year() + monthDay() + venue->jyoCD + code(raceNum, 2); }
    bool thisWeek() const { return day >= kSaturday; }
    bool run() const { return day == kSaturday || !thisWeek(); }
    bool special() const { return raceNum >= 9 && raceNum <= 11; }
    int distance() const { return kyori; }
    // Races 9 to 11 of each venue and day, one name each: a graded race's own, or one of
    // the season's specials. A graded handicap is named as a stakes race, not as an open
    // handicap of the class races.
    QString name() const
    {
        if (!title.isEmpty())
            return title;
        return special() ? specialName(index / kRacesPerDay * 3 + raceNum - 9, klass, graded() ? QString() : jyuryo)
                         : QString();
    }
    bool graded() const { return grade == "A" || grade == "B" || grade == "C"; }
    // A graded jump race: J・GI, J・GII or J・GIII.
    bool jumpGraded() const { return grade == "F" || grade == "G" || grade == "H"; }
    // The track of the card and, after a course change, the one raced on.
    QString cardTrack() const { return jump ? venue->jumpTrack(kyori) : dirt ? venue->dirt : venue->turfTrack(kyori); }
    QString track() const { return courseChanged ? venue->dirt : cardTrack(); }
    bool onDirt() const { return dirt || courseChanged; }
    // The edition of a graded race, on the flat or over the jumps ("000" for every other
    // race), three digits.
    QString nkai() const { return graded() || jumpGraded() ? code(edition, 3) : "000"; }
    // The post time of the card in minutes from midnight, and as hhmm; the time it starts
    // at after a later start.
    int cardPost() const { return postTime(day, slot, raceNum); }
    QString cardHassoTime() const { return hhmm(cardPost()); }
    QString hassoTime() const { return hhmm(cardPost() + laterStart); }
    // The first prize in hundreds of yen: a graded race's or a named jump race's own; a
    // special's more than a race of its class without a name pays, each by its own share, a
    // two-year-olds' race less; another jump race by its class, a maiden jump 1,000万円 and
    // an open one 1,500万円.
    long firstPrize() const
    {
        if (gradedPrize > 0)
            return gradedPrize;
        using samplecareer::kClassFirstPrize;
        if (jump)
            return klass == "703" ? 100000 : 150000;
        static const std::map<QString, long> kPrizes = {
            {"701", 72000},               {"703", kClassFirstPrize[0]}, {"005", kClassFirstPrize[1]},
            {"010", kClassFirstPrize[2]}, {"016", kClassFirstPrize[3]}, {"999", kClassFirstPrize[4]}};
        const double own = special() ? 1.04 + 0.12 * chance({191, sample::key(index)}) : 1.0;
        const double by = own * (twoYearOld() ? 0.95 : 1.0);
        return std::lround(kPrizes.at(klass) * by / 100) * 100;
    }
    long prize(int place) const { return samplecareer::placePrize(firstPrize(), place); }
    // The added money of a special, in hundreds of yen: its runners' entry fees by its
    // grade or class, 70, 20 and 10 % of them to the first three.
    long addedPrize(int place) const
    {
        if (!special() || place < 1 || place > 3)
            return 0;
        const long fee = grade == "A" ? 1600 : grade == "B" ? 1000 : grade == "C" ? 900 : klass == "999" ? 600
                         : klass == "016" ? 400 : klass == "010" ? 300 : 200;
        constexpr double kShares[] = {0, 0.7, 0.2, 0.1};
        return static_cast<long>(runners * fee * kShares[place]) / 10 * 10;
    }
    int starters() const { return runners - static_cast<int>(scratched.size() + excluded.size()); }
    bool starts(int umaban) const { return !scratched.contains(umaban) && !excluded.contains(umaban); }
    // The place of a runner, 0 for one that did not start.
    int place(int umaban) const
    {
        const auto at = std::find(order.begin(), order.end(), umaban);
        return at == order.end() ? 0 : static_cast<int>(at - order.begin()) + 1;
    }
    int cornerPosition(int c, int umaban) const { return corner[umaban][c]; }
    // The running style of a run: 1 led, 2 near the front, 3 midfield, 4 at the back; 0 for
    // a runner that did not finish.
    int style(int umaban) const { return runStyle[umaban]; }
    // The change announced for a runner, if any.
    const JockeyChange* changeOf(int umaban) const
    {
        for (const JockeyChange& c : jockeyChanges)
            if (c.umaban == umaban)
                return &c;
        return nullptr;
    }
    int wakuban(int umaban) const
    {
        if (runners <= 8)
            return umaban;
        const int base = runners / 8, extra = runners % 8, single = 8 - extra;
        if (umaban <= single * base)
            return (umaban - 1) / base + 1;
        return single + (umaban - single * base - 1) / (base + 1) + 1;
    }
};

} // namespace sample
