#pragma once
// The week of the sample and its season: the venues and their courses, the meetings of
// each week, the time stamps of the stored files, the names of the special races; the
// small helpers every part of the sample writes with.
#include "sample/SampleCareer.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace sample {

using samplecareer::chance;

inline std::uint64_t key(int n)
{
    return static_cast<std::uint64_t>(n);
}

inline QString u(const char* text)
{
    return QString::fromUtf8(text);
}

inline QString code(int number, int width)
{
    return QString::number(number).rightJustified(width, '0');
}

// A time of day given in minutes as hhmm.
inline QString hhmm(int minutes)
{
    return code(minutes / 60, 2) + code(minutes % 60, 2);
}

inline const QDate kSaturday(2026, 12, 19);
constexpr int kRacesPerDay = 12;
// The races of a week of three venues; the races of week w before this one are numbered
// from kRacesPerWeek * w.
constexpr int kRacesPerWeek = 6 * kRacesPerDay;
// A course of a venue's jumps: its distance and its track code, and whether it is a grand
// course, run only by the venue's big jump races.
struct JumpCourse {
    int kyori;
    const char* track;
    bool grand = false;
};

// A venue: its track codes of the turf and dirt course (their direction), the distances of
// its courses, those of its turf run on its outer course, its side of the country (the
// stables and jockeys of the east or the west) and its jump courses (none at the northern
// venues).
struct Venue {
    const char* jyoCD;
    const char* turf;
    const char* dirt;
    std::vector<int> turfDistances;
    std::vector<int> dirtDistances;
    std::vector<int> outerDistances;
    bool east;
    std::vector<JumpCourse> jumps;

    // The track code of a turf race: the straight course of 新潟's 1000 m, the outer
    // course where the distance is run on it, else the course's own.
    QString turfTrack(int kyori) const;
    // The track code of a jump race over a distance of the venue's jump courses.
    QString jumpTrack(int kyori) const;
};

const Venue* venueOf(const QString& jyoCD);

// The meetings of the season: venue, meeting number, the week of its first days and its
// weeks, counted back from this week (0). Each week races at one venue of the east and one
// of the west, two days each, and most weeks at a third: the summer at the local venues and
// those of the north, the autumn at the main ones, beside 新潟 in its first weeks, December
// at those of the year's end, whose meetings go on the week after this one.
struct Meeting {
    const char* jyoCD;
    const char* kaiji;
    int firstWeek;
    int weeks;
};
constexpr int kPastWeeks = 25;

// The meetings of week w: the eastern venue's, the western's and the third's if any.
std::vector<const Meeting*> meetingsOf(int w);

// Time stamps of the stored files: the cards on Friday, the masters of the people with
// them, Saturday's results in the evening and the horse masters after them, the special
// registrations on Sunday.
constexpr const char* kCardsStamp = "20261218160000";
constexpr const char* kMastersStamp = "20261218160100";
constexpr const char* kHorsesStamp = "20261219170050";
constexpr const char* kResultsStamp = "20261219170000";
constexpr const char* kPayoutsStamp = "20261219170100";
constexpr const char* kOddsStamp = "20261219170200";
constexpr const char* kTokuStamp = "20261220180000";
constexpr const char* kTokuMastersStamp = "20261220180100";
constexpr const char* kDiffStamp = "20261219170300";
constexpr const char* kOriginsStamp = "20261218160200";

// The post time of race `raceNum` of a day's venue (slot 0 the eastern, 1 the western, 2 the
// third), in minutes from midnight.
int postTime(const QDate& day, int slot, int raceNum);

// The name of the k-th special of the season, this week's first (three a venue and day,
// races 9 to 11, numbered from 18 k for week k), of the class and weight rule it is run
// under: a word of its month.
QString specialName(int k, const QString& klass, const QString& jyuryo);
// The name of the special race n of a year before run in a month, by its race number.
QString recordRaceName(int month, int n, int raceNum, bool openHandicap);

// The special races of the coming week, races 9 to 11 of each venue, Saturday's first.
inline constexpr const char* kNextSpecials[] = {
    "カンアヤメ特別", "ユキツバキ賞", "ロウバイステークス", "フユモミジ特別", "カンザクラ賞", "サイマツステークス",
    "フユノツキ特別", "ホシヅクヨ賞", "トシノセステークス", "ユキマロゲ特別", "ヒメサザンカ賞", "ユキミヅキ記念"};

constexpr int kJockeys = 110;
constexpr int kTrainers = 110;
// The owners and breeders there are names and silks for; the season's horses have fewer.
constexpr int kOwners = 1700;
constexpr int kBreeders = 1100;

} // namespace sample
