// Writes the sample race week into a record folder: mksample <folder>
//
// One weekend of two venues with twelve races a day (fictional horses, people and races):
// the cards of both days, Saturday's results, payouts and odds, the masters of every
// runner (with all fourteen ancestors), jockey, trainer, breeder and owner, a few course
// records, and the coming week's special registrations with the masters of their
// registrants; the results of the five weeks before, in which most of this week's horses
// ran (their past runs); a difference file of the horses whose masters changed with
// Saturday's results; the horse-name origins of every horse; the odds of every race and
// Saturday's payouts also as real-time data, with the body weights and the day-of changes
// of both days (weather and going, a scratch, a jockey change, a course change and a
// start-time change at each venue). The owners' silks texts use every body and sleeve
// design. The same command always writes the same files.
#include "platform/text/Text.h"
#include "silks/SilksParser.h"
#include "support/RecordBuilder.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// ---- the week ----------------------------------------------------------------------------

const QDate kSaturday(2026, 12, 19);
constexpr int kRacesPerDay = 12;
struct Venue {
    const char* jyoCD;
    const char* kaiji;
    const char* turf;   // track codes of the venue's direction
    const char* dirt;
};
constexpr Venue kVenues[] = {{"05", "05", "11", "23"}, {"09", "05", "17", "24"}};
// The venues of the fourth and fifth week before, the end of the meeting before.
constexpr Venue kEarlierVenues[] = {{"06", "04", "17", "24"}, {"08", "04", "17", "24"}};
constexpr int kPastWeeks = 5;

// Time stamps of the stored files: the cards on Friday, the masters with them, Saturday's
// results in the evening, the special registrations on Sunday.
constexpr const char* kCardsStamp = "20261218160000";
constexpr const char* kMastersStamp = "20261218160100";
constexpr const char* kResultsStamp = "20261219170000";
constexpr const char* kPayoutsStamp = "20261219170100";
constexpr const char* kOddsStamp = "20261219170200";
constexpr const char* kTokuStamp = "20261220180000";
constexpr const char* kTokuMastersStamp = "20261220180100";
constexpr const char* kDiffStamp = "20261219170300";
constexpr const char* kOriginsStamp = "20261218160200";

constexpr const char* kHorseHeads[] = {
    "アオ", "ハル", "ミナ", "ソラ", "カゼ", "ユメ", "ホシ", "ツキ", "ナギ", "ヒカ", "モリ", "サキ", "ルリ", "コト", "リン",
    "タマ", "フウ", "シオ", "ミズ", "アキ", "ヨル", "ナツ", "イロ", "トキ", "マユ", "ケイ", "ノア", "レイ", "セナ", "ウミ"};
constexpr const char* kHorseTails[] = {
    "ノミチ", "カナタ", "ボシ", "ノウタ", "ワタリ", "ビヨリ", "マツリ", "ノハナ", "ドリーム", "スター", "ランナー", "フジ",
    "テラス", "ノツバサ", "ヒメ", "オー", "キング", "クイン", "ブリーズ", "アロー", "ゲート", "ロード", "ミラージュ",
    "ヴェール", "フレア", "ノアカリ", "シグナル", "エール", "リズム", "ノカゼ"};
constexpr const char* kDamTails[] = {"レディ", "ビジン", "ヒメギミ", "マドンナ", "プリマ", "ティアラ", "リリー", "ローズ",
                                     "ベル", "ミューズ"};
constexpr const char* kSires[] = {"アマノガワ", "オボロヅキ", "カミナリオー", "ハヤテマル", "イナズマボーイ", "クモノウエ",
                                  "タイフウイチ", "ヤマビコ", "ミナトノカゼ", "ギンガテツドウ", "ハナフブキ", "トオアサ"};
constexpr const char* kFamilies[] = {"風間", "星野", "月岡", "水沢", "森下", "春日", "秋山", "夏目",
                                     "冬木", "雪村", "花田", "空井", "海野", "川辺", "山吹"};
constexpr const char* kGiven[] = {"太郎", "翔", "健", "勇", "歩"};
// The readings of the two, in half-width katakana as the data service writes them.
constexpr const char* kFamilyReadings[] = {"ｶｻﾞﾏ", "ﾎｼﾉ", "ﾂｷｵｶ", "ﾐｽﾞｻﾜ", "ﾓﾘｼﾀ", "ｶｽｶﾞ", "ｱｷﾔﾏ", "ﾅﾂﾒ",
                                           "ﾌﾕｷ",  "ﾕｷﾑﾗ", "ﾊﾅﾀﾞ", "ｿﾗｲ",  "ｳﾝﾉ",  "ｶﾜﾍﾞ", "ﾔﾏﾌﾞｷ"};
constexpr const char* kGivenReadings[] = {"ﾀﾛｳ", "ｼｮｳ", "ｹﾝ", "ｲｻﾑ", "ｱﾕﾑ"};
constexpr const char* kTrainerFamilies[] = {"岩瀬", "杉原", "竹内", "松尾", "梅田", "桜井", "柳川", "楓", "椿", "桂"};
constexpr const char* kTrainerGiven[] = {"一郎", "二郎"};
constexpr const char* kHouses[] = {"アオバ", "ミドリ", "アカネ", "シロガネ", "コガネ", "ムラサキ", "サクラ", "ツバキ",
                                   "スミレ", "カエデ", "ヒイラギ", "アヤメ", "キキョウ", "ナデシコ", "ボタン", "ユリ",
                                   "ハギ", "フジミ", "ウメノ", "モモノ"};
constexpr const char* kSpecials[] = {"サザンカ賞", "ツワブキ特別", "シモツキステークス", "ヒイラギ賞",
                                     "フユザクラ特別", "カンツバキ賞", "ユキミ特別", "ミゾレステークス",
                                     "フユガスミ賞", "コハル特別", "シグレステークス", "ミカヅキ賞",
                                     "アカツキ特別", "ハツシモ賞", "コガラシステークス", "ヤマガラ特別"};
constexpr const char* kNextSpecials[] = {"ユキヤナギ賞", "ロウバイ特別", "トシノセステークス", "ハツユメ記念"};

constexpr int kJockeys = 30;
constexpr int kTrainers = 20;
constexpr int kOwners = 40;
constexpr int kBreeders = 20;

constexpr int kDistances[kRacesPerDay] = {1200, 1800, 1400, 1600, 2000, 1400, 1600, 2100, 1800, 1600, 2000, 1200};

// ---- silks -------------------------------------------------------------------------------

constexpr const char* kColours[] = {"白", "黒", "赤", "青", "黄", "緑", "橙",
                                    "桃", "水色", "海老", "紫", "茶", "鼠", "薄紫"};
constexpr const char* kBodyDesigns[] = {
    "一本輪", "二本輪", "三本輪", "一文字", "菱山形", "山形一本輪", "山形二本輪", "山形三本輪", "山形一文字",
    "鋸歯形", "襷", "十字襷", "縦縞", "格子", "元禄", "ダイヤモンド", "玉霰", "星散", "蛇目散", "銭形散",
    "うろこ", "井桁絣", "帯", "四ツ割", "斜縞"};
// Written in the sleeve part; the sawtooth hoops come from a hoop sleeve before 鋸歯形.
constexpr const char* kSleeveDesigns[] = {
    "一本輪", "二本輪", "三本輪", "一文字", "菱山形", "山形一本輪", "山形二本輪", "山形三本輪", "山形一文字",
    "鋸歯形", "襷", "十字襷", "縦縞", "格子", "元禄", "ダイヤモンド", "玉霰", "星散", "蛇目散", "銭形散",
    "うろこ", "井桁絣", "斜縞"};
constexpr const char* kSawtoothHoops[][2] = {{"一本輪", "鋸一輪"}, {"二本輪", "鋸二輪"}, {"三本輪", "鋸三輪"}};

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

QString colour(int i)
{
    return u(kColours[i % std::size(kColours)]);
}

struct Silks {
    QString text;
    QString body;    // the designs the text must parse to
    QString sleeve;
};

// Owner i's silks: owners 0 to 24 wear the body designs in turn with the written sleeve
// designs, 25 to 27 the sawtooth hoops, the rest plainer silks.
Silks ownerSilks(int i)
{
    const QString c1 = colour(i + 2), c2 = colour(i + 5), c3 = colour(i + 9), c4 = colour(i + 12);
    const int bodies = std::size(kBodyDesigns), sleeves = std::size(kSleeveDesigns);
    if (i < bodies) {
        const QString body = u(kBodyDesigns[i]);
        if (i < sleeves) {
            const QString sleeve = u(kSleeveDesigns[i]);
            return {c1 + "，" + c2 + body + "，" + c3 + "袖" + c4 + sleeve, body, sleeve};
        }
        return {c1 + "，" + c2 + body + "，" + c3 + "袖", body, {}};
    }
    if (i < bodies + static_cast<int>(std::size(kSawtoothHoops))) {
        const auto& hoop = kSawtoothHoops[i - bodies];
        return {c1 + "，袖" + c2 + u(hoop[0]) + "，" + c3 + "鋸歯形", "鋸歯形", u(hoop[1])};
    }
    if (i % 2 == 0)
        return {c1, {}, {}};
    return {c1 + "，" + c3 + "袖", {}, {}};
}

// Every silks text must be accepted and parse to the designs it was written for, and the
// owners together must wear every design.
void checkSilks()
{
    QSet<QString> bodies, sleeves;
    for (int i = 0; i < kOwners; ++i) {
        const Silks s = ownerSilks(i);
        clearFukuParse();
        FukuStr = s.text;
        FukuCheck();
        if (FukuStr != s.text)
            throw std::runtime_error("silks text not accepted: " + s.text.toStdString());
        FukuParse();
        if (DoDes != s.body || SodeDes != s.sleeve)
            throw std::runtime_error("silks text parses otherwise: " + s.text.toStdString());
        bodies << DoDes;
        sleeves << SodeDes;
    }
    for (const char* d : kBodyDesigns)
        if (!bodies.contains(u(d)))
            throw std::runtime_error(std::string("no silks with the body design ") + d);
    for (const char* d : kSleeveDesigns)
        if (!sleeves.contains(u(d)))
            throw std::runtime_error(std::string("no silks with the sleeve design ") + d);
    for (const auto& hoop : kSawtoothHoops)
        if (!sleeves.contains(u(hoop[1])))
            throw std::runtime_error(std::string("no silks with the sleeve design ") + hoop[1]);
    clearFukuParse();
}

// ---- people and horses -------------------------------------------------------------------

QString code(int number, int width)
{
    return QString::number(number).rightJustified(width, '0');
}

QString jockeyCode(int j) { return code(1101 + j, 5); }
QString jockeyName(int j) { return u(kFamilies[j % 15]) + "　" + u(kGiven[j / 15 % 5]); }
QString jockeyReading(int j) { return u(kFamilyReadings[j % 15]) + " " + u(kGivenReadings[j / 15 % 5]); }
QString jockeyShort(int j) { return (u(kFamilies[j % 15]) + u(kGiven[j / 15 % 5])).left(4); }
QString trainerCode(int t) { return code(1201 + t, 5); }
QString trainerName(int t) { return u(kTrainerFamilies[t % 10]) + "　" + u(kTrainerGiven[t / 10 % 2]); }
QString trainerShort(int t) { return u(kTrainerFamilies[t % 10]) + (t < 10 ? "" : "二"); }
QString ownerCode(int o) { return code(300001 + o, 6); }
QString ownerName(int o) { return u(kHouses[o % 20]) + (o < 20 ? "レーシング" : "ホースクラブ"); }
QString breederCode(int b) { return code(400001 + b, 6); }
QString breederName(int b) { return u(kHouses[(b + 7) % 20]) + "牧場"; }

struct Horse {
    QString kettoNum;
    QString name;
    QString sexCD;
    int age;
    int owner, trainer, breeder, sire;
    int damLine;   // picks the names of the dam's side of the pedigree
    QString dam;
};

Horse horse(int h)
{
    Horse x;
    x.age = 2 + h % 4;
    x.kettoNum = QString::number(2026 - x.age) + code(100001 + h, 6);
    x.name = u(kHorseHeads[h % 30]) + u(kHorseTails[h / 30 % 30]);
    x.sexCD = QString::number(1 + h % 3 % 2);  // 1 colt, 2 filly
    x.owner = h % kOwners;
    x.trainer = h * 7 % kTrainers;
    x.breeder = h * 3 % kBreeders;
    x.sire = h % std::size(kSires);
    x.damLine = (h + 11) % 30;
    x.dam = u(kHorseHeads[x.damLine]) + u(kDamTails[h / 30 % 10]);
    return x;
}

// ---- races -------------------------------------------------------------------------------

struct Race {
    QDate day;
    const Venue* venue;
    int nichiji;
    int raceNum;
    int runners;
    int index;        // this week 0 .. 47, the weeks before on from 48
    std::vector<int> horses;  // the horse of each post position, from 1

    int horseAt(int umaban) const { return horses[umaban - 1]; }

    QString year() const { return day.toString("yyyy"); }
    QString monthDay() const { return day.toString("MMdd"); }
    QString key() const
    {
        return year() + monthDay() + venue->jyoCD + venue->kaiji + code(nichiji, 2) + code(raceNum, 2);
    }
    // Year, MonthDay, JyoCD and RaceNum: the real-time key of its odds.
    QString oddsKey() const { return year() + monthDay() + venue->jyoCD + code(raceNum, 2); }
    bool special() const { return raceNum >= 9; }
    QString name() const { return special() ? u(kSpecials[(index / 12 * 4 + raceNum - 9) % 16]) : QString(); }
    QString gradeCD() const
    {
        const bool thisWeek = day >= kSaturday;
        if (thisWeek && raceNum == 11 && day.dayOfWeek() == Qt::Sunday && venue == &kVenues[0])
            return "C";
        if (thisWeek && raceNum == 11 && day.dayOfWeek() == Qt::Saturday && venue == &kVenues[1])
            return "B";
        return special() ? "E" : " ";
    }
    // The edition of a graded race ("000" for every other race), three digits.
    QString nkai() const
    {
        const QString grade = gradeCD();
        if (grade == " " || grade == "E")
            return "000";
        return code(grade == "C" ? 12 : 58, 3);
    }
    QString hassoTime() const
    {
        const int minutes = 10 * 60 + 5 + (raceNum - 1) * 30 + (raceNum >= 11 ? 20 : 0) + (raceNum >= 12 ? 15 : 0);
        return code(minutes / 60, 2) + code(minutes % 60, 2);
    }
    // Win odds in tenths, by post position 1..runners; the favourite changes from race to race.
    std::vector<int> winOdds() const
    {
        static constexpr int kOdds[] = {21, 38, 52, 75, 99, 134, 180, 246, 331, 450, 582, 725, 880, 1053, 1306,
                                        1602, 1999, 2500};
        std::vector<int> odds(runners + 1, 0);
        for (int p = 1; p <= runners; ++p)
            odds[p] = kOdds[(p * 5 + index) % runners];
        return odds;
    }
    // Post positions in finishing order.
    std::vector<int> finish() const
    {
        const std::vector<int> odds = winOdds();
        std::vector<int> order(runners);
        std::iota(order.begin(), order.end(), 1);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return odds[a] < odds[b]; });
        std::rotate(order.begin(), order.begin() + index % 3, order.begin() + index % 3 + 1);
        return order;
    }
    // Post position at the third and fourth corner: the finishing order, the later
    // finishers of the front further back before the turn for home.
    std::vector<int> cornerOrder(int corner) const
    {
        std::vector<int> order = finish();
        const int shift = corner == 4 ? 1 : 2;
        for (int i = 0; i + shift < runners; i += shift + 1)
            std::rotate(order.begin() + i, order.begin() + i + shift, order.begin() + i + shift + 1);
        return order;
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

std::vector<Race> week()
{
    std::vector<Race> races;
    int horses = 0;
    for (int d = 0; d < 2; ++d)
        for (const Venue& v : kVenues)
            for (int r = 1; r <= kRacesPerDay; ++r) {
                const int index = static_cast<int>(races.size());
                const int runners = 10 + (index * 7 + r) % 9;
                std::vector<int> field(runners);
                std::iota(field.begin(), field.end(), horses);
                races.push_back({kSaturday.addDays(d), &v, 7 + d, r, runners, index, field});
                horses += runners;
            }
    return races;
}

// ---- the weeks before --------------------------------------------------------------------

// How many of the weeks before a horse of this week's race ran in: none for the debut
// race's runners, three for the two-year-olds, five for the rest.
int pastRuns(const Race& today, int h)
{
    if (today.raceNum == 4)
        return 0;
    return horse(h).age == 2 ? 3 : 5;
}

// The races of the weeks before, week 1 (the one just before) to kPastWeeks: each week's
// runners are this week's horses that ran then, mixed so that rivals of this week's races
// met before, and cut into two days of twelve races at two venues.
std::vector<Race> pastWeeks(const std::vector<Race>& races)
{
    struct Entry {
        int key, race, umaban, horse;
        auto operator<=>(const Entry&) const = default;
    };
    std::vector<Race> past;
    for (int w = 1; w <= kPastWeeks; ++w) {
        std::vector<Entry> entries;
        for (const Race& r : races)
            for (int p = 1; p <= r.runners; ++p)
                if (pastRuns(r, r.horseAt(p)) >= w)
                    entries.push_back({(r.index + w * (p % 4) * 11) % 48, r.index, p, r.horseAt(p)});
        std::sort(entries.begin(), entries.end());
        const Venue* venues = w <= 3 ? kVenues : kEarlierVenues;
        const int count = 2 * 2 * kRacesPerDay;
        std::size_t next = 0;
        for (int i = 0; i < count; ++i) {
            std::vector<int> field;
            for (const std::size_t end = entries.size() * (i + 1) / count; next < end; ++next)
                field.push_back(entries[next].horse);
            const int d = i / (2 * kRacesPerDay);
            const int nichiji = (w <= 3 ? 7 - 2 * w : 7 - 2 * (w - 4)) + d;
            past.push_back({kSaturday.addDays(d - 7 * w), &venues[i / kRacesPerDay % 2], nichiji,
                            i % kRacesPerDay + 1, static_cast<int>(field.size()), 48 * w + i, field});
        }
    }
    return past;
}

// ---- records -----------------------------------------------------------------------------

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

QByteArray raRecord(const Race& race, const QString& dataKubun, const char* stamp)
{
    RecordBuilder r = record(1272, "RA", dataKubun, makeDateOf(stamp));
    r.raceKey(12, race.key());
    r.set(28, 1, race.day.dayOfWeek() == Qt::Saturday ? "1" : "2");
    const QString name = race.name();
    if (race.special()) {
        r.set(29, 4, code(race.index + 1, 4));
        r.set(33, 60, name);
        QString six = name;
        six.replace("ステークス", "Ｓ").replace("特別", "特");
        r.set(573, 20, name.left(10)).set(593, 12, six.left(6)).set(605, 6, name.left(3));
    }
    r.set(615, 1, race.gradeCD());
    const bool debut = race.raceNum == 4;
    r.set(617, 2, debut ? "11" : "13").set(619, 3, "000").set(622, 1, race.special() ? "3" : "1");
    const char* klass = debut                   ? "701"
                        : race.raceNum <= 3     ? "703"
                        : race.raceNum <= 8     ? "005"
                        : race.raceNum <= 10    ? "010"
                        : race.raceNum == 11    ? "999"
                                                : "016";
    for (int n = 1; n <= 5; ++n)
        r.set(623 + (n - 1) * 3, 3, debut ? (n == 1 || n == 5 ? klass : "000") : (n <= 2 ? "000" : klass));
    const bool dirt = race.raceNum % 2 == 1 && !race.special();
    r.set(698, 4, code(kDistances[race.raceNum - 1], 4)).set(706, 2, dirt ? race.venue->dirt : race.venue->turf);
    r.set(714, 8, code((race.special() ? 1800 : 700) + race.raceNum * 10, 8));
    r.set(874, 4, race.hassoTime()).set(882, 2, code(race.runners, 2)).set(884, 2, code(race.runners, 2));
    r.set(612, 3, race.nkai());
    r.set(888, 1, "1").set(889, 1, "1").set(890, 1, "1");
    if (dataKubun == "7") {
        r.set(886, 2, code(race.runners, 2));
        const int furlongs = kDistances[race.raceNum - 1] / 200;
        for (int f = 0; f < furlongs; ++f)
            r.set(891 + f * 3, 3, code(f == 0 ? 124 : 113 + (f * 7 + race.index) % 13, 3));
        r.set(970, 3, code(350 + race.index % 12, 3)).set(973, 3, code(475 + race.index % 12, 3));
        r.set(976, 3, code(345 + race.index % 15, 3)).set(979, 3, code(465 + race.index % 15, 3));
        for (int corner = 3; corner <= 4; ++corner) {
            QStringList positions;
            for (int p : race.cornerOrder(corner))
                positions << QString::number(p);
            const int at = 982 + (corner - 1) * 72;
            r.set(at, 1, QString::number(corner)).set(at + 1, 1, "1").set(at + 2, 70, positions.join(','));
        }
    }
    return r.bytes();
}

QByteArray seRecord(const Race& race, int umaban, const QString& dataKubun, const char* stamp)
{
    const Horse h = horse(race.horseAt(umaban));
    const int jockey = (race.index * 5 + umaban * 3) % kJockeys;
    RecordBuilder r = record(555, "SE", dataKubun, makeDateOf(stamp));
    r.raceKey(12, race.key());
    r.set(28, 1, QString::number(race.wakuban(umaban))).set(29, 2, code(umaban, 2)).set(31, 10, h.kettoNum);
    r.set(41, 36, h.name).set(77, 2, "00").set(79, 1, h.sexCD).set(80, 1, "1").set(81, 2, "0" + QString::number(1 + umaban % 4));
    r.set(83, 2, code(h.age, 2)).set(85, 1, h.trainer < 10 ? "1" : "2");
    r.set(86, 5, trainerCode(h.trainer)).set(91, 8, trainerShort(h.trainer));
    r.set(99, 6, ownerCode(h.owner)).set(105, 64, ownerName(h.owner)).set(169, 60, ownerSilks(h.owner).text);
    r.set(289, 3, h.sexCD == "2" ? "540" : "560").set(295, 1, umaban % 5 == 0 ? "1" : "0");
    r.set(297, 5, jockeyCode(jockey)).set(307, 8, jockeyShort(jockey)).set(323, 1, jockey % 9 == 8 ? "3" : "0");
    if (dataKubun == "7") {
        const std::vector<int> order = race.finish();
        const int place = static_cast<int>(std::find(order.begin(), order.end(), umaban) - order.begin()) + 1;
        const std::vector<int> odds = race.winOdds();
        const int ninki = 1 + static_cast<int>(std::count_if(odds.begin() + 1, odds.end(),
                                                             [&](int o) { return o < odds[umaban]; }));
        r.set(325, 3, code(440 + umaban * 3, 3)).set(328, 1, "+").set(329, 3, code(umaban % 7, 3));
        r.set(332, 1, "0").set(333, 2, code(place, 2)).set(335, 2, code(place, 2));
        const int tenths = kDistances[race.raceNum - 1] * 6 / 10 + place * 2;
        r.set(339, 4, QString::number(tenths / 600) + code(tenths % 600, 3));
        r.set(360, 4, code(odds[umaban], 4)).set(364, 2, code(ninki, 2));
        for (int corner = 3; corner <= 4; ++corner) {
            const std::vector<int> at = race.cornerOrder(corner);
            const int position = static_cast<int>(std::find(at.begin(), at.end(), umaban) - at.begin()) + 1;
            r.set(352 + (corner - 1) * 2, 2, code(position, 2));
            if (corner == 4)
                r.set(553, 1, position == 1 ? "1" : position <= race.runners / 3 ? "2" : position <= race.runners * 2 / 3 ? "3" : "4");
        }
        if (place <= 5)
            r.set(366, 8, code((race.special() ? 1800 : 700) * 10 / (place == 1 ? 1 : place * 2), 8));
        r.set(391, 3, code(340 + (place * 3 + umaban) % 25, 3));
        // The winner's rival is the second, everyone else's the winner.
        const int rival = place == 1 ? order[1] : order[0];
        r.set(394, 10, horse(race.horseAt(rival)).kettoNum).set(404, 36, horse(race.horseAt(rival)).name);
        r.set(532, 4, place == 1 ? QString("-002") : "+" + code((place - 1) * 2, 3));
    }
    return r.bytes();
}

// The pay of a bet for 100 yen from its odds in tenths.
QString pay(long tenths)
{
    return code(static_cast<int>(std::min(tenths * 10, 999999999L)), 9);
}

QByteArray hrRecord(const Race& race, const char* stamp)
{
    const std::vector<int> order = race.finish();
    const std::vector<int> odds = race.winOdds();
    const int a = order[0], b = order[1], c = order[2];
    RecordBuilder r = record(719, "HR", "2", makeDateOf(stamp));
    r.raceKey(12, race.key());
    r.set(28, 2, code(race.runners, 2)).set(30, 2, code(race.runners, 2));
    r.set(32, 9, "000000000").set(41, 9, "000000000").set(50, 9, "000000000");
    r.set(59, 28, QString(28, '0')).set(87, 8, "00000000").set(95, 8, "00000000");
    r.set(103, 2, code(a, 2)).set(105, 9, pay(odds[a])).set(114, 2, "01");
    for (int i = 0; i < 3; ++i) {
        const int p = order[i];
        r.set(142 + i * 13, 2, code(p, 2)).set(144 + i * 13, 9, pay(10 + odds[p] / 4)).set(153 + i * 13, 2, code(i + 1, 2));
    }
    const int wa = std::min(race.wakuban(a), race.wakuban(b)), wb = std::max(race.wakuban(a), race.wakuban(b));
    r.set(207, 2, QString::number(wa) + QString::number(wb)).set(209, 9, pay(odds[a] * odds[b] / 40)).set(218, 2, "01");
    const auto pair = [](int x, int y) { return code(std::min(x, y), 2) + code(std::max(x, y), 2); };
    r.set(246, 4, pair(a, b)).set(250, 9, pay(odds[a] * odds[b] / 30)).set(259, 3, "001");
    const int wide[3][2] = {{a, b}, {a, c}, {b, c}};
    for (int i = 0; i < 3; ++i)
        r.set(294 + i * 16, 4, pair(wide[i][0], wide[i][1]))
            .set(298 + i * 16, 9, pay(odds[wide[i][0]] * odds[wide[i][1]] / 90))
            .set(307 + i * 16, 3, code(i + 1, 3));
    r.set(454, 4, code(a, 2) + code(b, 2)).set(458, 9, pay(odds[a] * odds[b] / 15)).set(467, 3, "001");
    std::vector<int> trio = {a, b, c};
    std::sort(trio.begin(), trio.end());
    r.set(550, 6, code(trio[0], 2) + code(trio[1], 2) + code(trio[2], 2))
        .set(556, 9, pay(1L * odds[a] * odds[b] * odds[c] / 600)).set(565, 3, "001");
    r.set(604, 6, code(a, 2) + code(b, 2) + code(c, 2))
        .set(610, 9, pay(1L * odds[a] * odds[b] * odds[c] / 120)).set(619, 4, "0001");
    return r.bytes();
}

// The odds records of a race, win and place to trifecta, announced at `happyo` (mmddhhmm).
std::vector<QByteArray> oddsRecords(const Race& race, const QString& makeDate, const QString& happyo)
{
    const std::vector<int> odds = race.winOdds();
    const int n = race.runners;
    const auto head = [&](const char* type, int length) {
        RecordBuilder r = record(length, type, "1", makeDate);
        r.raceKey(12, race.key());
        r.set(28, 8, happyo).set(36, 2, code(n, 2)).set(38, 2, code(n, 2));
        return r;
    };
    // Popularity of each value in a list: 1 for the lowest odds.
    const auto ranks = [](const std::vector<long>& values) {
        std::vector<int> order(values.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return values[x] < values[y]; });
        std::vector<int> rank(values.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            rank[order[i]] = static_cast<int>(i) + 1;
        return rank;
    };
    std::vector<QByteArray> records;

    RecordBuilder o1 = head("O1", 962);
    o1.set(40, 1, "1").set(41, 1, "1").set(42, 1, "1").set(43, 1, "3");
    const std::vector<long> win(odds.begin() + 1, odds.end());
    const std::vector<int> winRank = ranks(win);
    for (int p = 1; p <= n; ++p) {
        o1.set(44 + (p - 1) * 8, 8, code(p, 2) + code(odds[p], 4) + code(winRank[p - 1], 2));
        o1.set(268 + (p - 1) * 12, 12,
               code(p, 2) + code(10 + odds[p] / 5, 4) + code(12 + odds[p] / 3, 4) + code(winRank[p - 1], 2));
    }
    std::vector<std::pair<QString, long>> brackets;
    for (int x = 1; x <= 8; ++x)
        for (int y = x; y <= 8; ++y)
            if (x <= race.wakuban(n) && y <= race.wakuban(n))
                brackets.push_back({QString::number(x) + QString::number(y), 30L + x * y * 17});
    std::vector<long> bracketOdds;
    for (const auto& b : brackets)
        bracketOdds.push_back(b.second);
    const std::vector<int> bracketRank = ranks(bracketOdds);
    for (std::size_t i = 0; i < brackets.size(); ++i)
        o1.set(604 + static_cast<int>(i) * 9, 9, brackets[i].first + code(brackets[i].second, 5) + code(bracketRank[i], 2));
    records.push_back(o1.bytes());

    // The combination records: type, length, slot start, digits of kumi, odds, popularity.
    struct Combination {
        const char* type;
        int length;
        int horses;
        bool ordered;
        int oddsDigits;
        int ninkiDigits;
        bool range;  // odds as a low and a high value
        int divisor;
    };
    constexpr Combination kCombinations[] = {
        {"O2", 2042, 2, false, 6, 3, false, 30},  {"O3", 2654, 2, false, 5, 3, true, 90},
        {"O4", 4031, 2, true, 6, 3, false, 15},   {"O5", 12293, 3, false, 6, 3, false, 600},
        {"O6", 83285, 3, true, 7, 4, false, 120},
    };
    for (const Combination& c : kCombinations) {
        std::vector<std::vector<int>> kumi;
        for (int x = 1; x <= n; ++x)
            for (int y = c.ordered ? 1 : x + 1; y <= n; ++y) {
                if (y == x)
                    continue;
                if (c.horses == 2) {
                    kumi.push_back({x, y});
                    continue;
                }
                for (int z = c.ordered ? 1 : y + 1; z <= n; ++z)
                    if (z != x && z != y)
                        kumi.push_back({x, y, z});
            }
        std::vector<long> values;
        for (const auto& k : kumi) {
            long v = 1;
            for (int p : k)
                v *= odds[p];
            values.push_back(std::max<long>(11, v / (c.horses == 2 ? c.divisor : c.divisor * 10L)));
        }
        const std::vector<int> rank = ranks(values);
        RecordBuilder r = head(c.type, c.length);
        r.set(40, 1, "1");
        const int slot = c.horses * 2 + (c.range ? 2 * c.oddsDigits : c.oddsDigits) + c.ninkiDigits;
        const long most = static_cast<long>(std::pow(10, c.oddsDigits)) - 1;
        for (std::size_t i = 0; i < kumi.size(); ++i) {
            QString text;
            for (int p : kumi[i])
                text += code(p, 2);
            const long v = std::min(values[i], most);
            text += c.range ? code(v / 2, c.oddsDigits) + code(v, c.oddsDigits) : code(v, c.oddsDigits);
            text += code(rank[i], c.ninkiDigits);
            r.set(41 + static_cast<int>(i) * slot, slot, text);
        }
        records.push_back(r.bytes());
    }
    return records;
}

// ---- masters -----------------------------------------------------------------------------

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

QByteArray umRecord(const Horse& h, int raceCount, bool newer, const char* stamp = kMastersStamp)
{
    Master r(1609, umNewerOnly(), newer);
    r.set(1, 11, "UM1" + makeDateOf(stamp));
    const QString birthYear = h.kettoNum.left(4);
    r.set(12, 10, h.kettoNum).set(22, 1, "0").set(23, 8, QString::number(birthYear.toInt() + 2) + "0601");
    r.set(31, 8, "00000000").set(39, 8, birthYear + code(3 + h.kettoNum.right(1).toInt() % 3, 2) + "15");
    r.set(47, 36, h.name).set(83, 36, h.name).set(199, 2, "00").set(201, 1, h.sexCD).set(202, 1, "1");
    r.set(203, 2, "0" + QString::number(1 + h.kettoNum.right(1).toInt() % 4));
    // Sire, dam, their sires and dams, and the eight great-grandparents in the same order.
    const int s = h.sire, d = h.damLine;
    const auto mare = [](int head, int tail) { return u(kHorseHeads[head % 30]) + u(kDamTails[tail % 10]); };
    const QString ancestors[14] = {
        u(kSires[s]), h.dam, u(kSires[(s + 5) % 12]) + "ファーザー", u(kHorseHeads[s * 2 % 30]) + "グランマ",
        u(kSires[(s + 3) % 12]), u(kHorseHeads[(s + 9) % 30]) + "オールド",
        u(kSires[(s + 1) % 12]) + "オー", mare(s * 3 + 1, s + 1), u(kSires[(s + 2) % 12]) + "ロード",
        mare(s * 3 + 2, s + 2), u(kSires[(d + 4) % 12]) + "キング", mare(d + 5, d + 3),
        u(kSires[(d + 6) % 12]) + "スター", mare(d + 8, d + 6)};
    for (int k = 0; k < 14; ++k) {
        const int line = k < 6 ? s * 10 + k : 1000 + (k < 10 ? s : 100 + d) * 10 + k;
        r.set(205 + k * 46, 8, code(5000001 + line, 8)).set(205 + k * 46 + 10, 36, ancestors[k]);
    }
    r.set(849, 1, h.trainer < 10 ? "1" : "2").set(850, 5, trainerCode(h.trainer)).set(855, 8, trainerShort(h.trainer));
    r.set(883, 6, breederCode(h.breeder)).set(891, 70, breederName(h.breeder)).set(963, 20, "日高町");
    r.set(983, 6, ownerCode(h.owner)).set(989, 64, ownerName(h.owner));
    r.set(1053, 9, code(raceCount * 350, 9));
    for (int i = 0; i < 6; ++i) {
        r.set(1107 + i * 3, 3, code(i == 5 ? raceCount : (raceCount + i) % 3, 3));
        r.set(1125 + i * 3, 3, code(i == 5 ? raceCount : (raceCount + i) % 3, 3));
    }
    r.set(1605, 3, code(raceCount, 3));
    return r.bytes();
}

QByteArray ksRecord(int j)
{
    RecordBuilder r = record(4173, "KS", "1", makeDateOf(kMastersStamp));
    r.set(12, 5, jockeyCode(j)).set(17, 1, "0").set(18, 8, code(2005 + j % 15, 4) + "0301").set(26, 8, "00000000");
    r.set(34, 8, code(1985 + j % 15, 4) + "0505").set(42, 34, jockeyName(j)).set(110, 30, jockeyReading(j));
    r.set(140, 8, jockeyShort(j)).set(228, 1, "1").set(229, 1, "1").set(230, 1, j % 9 == 8 ? "3" : "0");
    r.set(231, 1, j % 2 ? "2" : "1").set(232, 20, j % 2 ? "栗東" : "美浦");
    return r.bytes();
}

QByteArray chRecord(int t, const char* stamp = kMastersStamp)
{
    RecordBuilder r = record(3862, "CH", "1", makeDateOf(stamp));
    r.set(12, 5, trainerCode(t)).set(17, 1, "0").set(18, 8, code(1995 + t, 4) + "0301").set(26, 8, "00000000");
    r.set(34, 8, code(1960 + t, 4) + "1010").set(42, 34, trainerName(t)).set(76, 30, trainerName(t));
    r.set(106, 8, trainerShort(t)).set(194, 1, "1").set(195, 1, t < 10 ? "1" : "2");
    r.set(196, 20, t < 10 ? "美浦" : "栗東");
    return r.bytes();
}

QByteArray brRecord(int b, bool newer, const char* stamp = kMastersStamp)
{
    Master r(545, {{18, 2}, {90, 2}, {162, 2}, {234, 2}}, newer);
    r.set(1, 11, "BR1" + makeDateOf(stamp));
    r.set(12, 6, breederCode(b)).set(20, 70, "(有)" + breederName(b)).set(92, 70, breederName(b));
    r.set(164, 70, breederName(b)).set(404, 20, "北海道");
    return r.bytes();
}

QByteArray bnRecord(int o, const char* stamp = kMastersStamp)
{
    RecordBuilder r = record(477, "BN", "1", makeDateOf(stamp));
    r.set(12, 6, ownerCode(o)).set(18, 64, "(株)" + ownerName(o)).set(82, 64, ownerName(o));
    r.set(146, 50, ownerName(o)).set(296, 60, ownerSilks(o).text);
    return r.bytes();
}

// A course record of each venue's turf mile.
QByteArray rcRecord(const Venue& v, int n)
{
    const Horse h = horse(n * 37);
    RecordBuilder r = record(501, "RC", "1", makeDateOf(kMastersStamp));
    r.set(12, 1, "1").set(13, 16, QString("2024") + "1103" + v.jyoCD + "040211").set(29, 4, "0000");
    r.set(33, 60, " ").set(93, 1, " ").set(94, 2, "13").set(96, 4, "1600").set(100, 2, v.turf).set(102, 1, "1");
    r.set(103, 4, "1312").set(107, 1, "1").set(108, 1, "1").set(109, 1, "1");
    r.set(110, 10, h.kettoNum).set(120, 36, h.name).set(156, 2, "00").set(158, 1, h.sexCD);
    r.set(159, 5, trainerCode(h.trainer)).set(164, 34, trainerName(h.trainer)).set(198, 3, "570");
    r.set(201, 5, jockeyCode(n)).set(206, 34, jockeyName(n));
    return r.bytes();
}

// The coming week's special races, each with registrants from this week's horses; some
// horses are registered for two of them.
int registrantCount(int s)
{
    return 14 + s * 2;
}

int registrant(int s, int i, int horses)
{
    return (s * 11 + i * 5) % horses;
}

QByteArray tkRecord(int s, int horses)
{
    const QDate day = kSaturday.addDays(7 + s / 2);
    const Venue& v = kVenues[s % 2];
    RecordBuilder r = record(21657, "TK", "1", makeDateOf(kTokuStamp));
    r.raceKey(12, day.toString("yyyyMMdd") + v.jyoCD + v.kaiji + code(9 + s / 2, 2) + "11");
    r.set(28, 1, day.dayOfWeek() == Qt::Saturday ? "1" : "2").set(29, 4, code(900 + s, 4));
    const QString name = u(kNextSpecials[s]);
    r.set(33, 60, name).set(573, 20, name.left(10)).set(593, 12, name.left(6)).set(605, 6, name.left(3));
    r.set(612, 3, s == 3 ? "045" : "000").set(615, 1, s == 3 ? "B" : "E").set(616, 2, "13").set(618, 3, "000").set(621, 1, "3");
    for (int n = 1; n <= 5; ++n)
        r.set(622 + (n - 1) * 3, 3, n <= 2 ? "000" : (s == 3 ? "999" : "016"));
    r.set(637, 4, s % 2 ? "2000" : "1600").set(641, 2, v.turf).set(643, 2, "  ");
    const int registrants = registrantCount(s);
    r.set(653, 3, code(registrants, 3));
    for (int i = 0; i < registrants; ++i) {
        const Horse h = horse(registrant(s, i, horses));
        const int at = 656 + i * 70;
        r.set(at, 3, code(i + 1, 3)).set(at + 3, 10, h.kettoNum).set(at + 13, 36, h.name);
        r.set(at + 49, 2, "00").set(at + 51, 1, h.sexCD).set(at + 52, 1, h.trainer < 10 ? "1" : "2");
        r.set(at + 53, 5, trainerCode(h.trainer)).set(at + 58, 8, trainerShort(h.trainer));
        r.set(at + 66, 3, h.sexCD == "2" ? "540" : "560").set(at + 69, 1, "0");
    }
    return r.bytes();
}

// The origin of a horse's name.
QByteArray hyRecord(const Horse& h)
{
    RecordBuilder r = record(123, "HY", "1", makeDateOf(kOriginsStamp));
    r.set(12, 10, h.kettoNum).set(22, 36, h.name);
    r.set(58, 64, "父" + u(kSires[h.sire]) + "より連想。母" + h.dam + "の名から");
    return r.bytes();
}

// ---- day-of changes ----------------------------------------------------------------------

// Announced at hh:mm on the race day: its MakeDate and announcement time (mmddhhmm).
RecordBuilder announcement(int length, const char* type, const Race& race, const char* hhmm)
{
    RecordBuilder r = record(length, type, "1", race.year() + race.monthDay());
    r.raceKey(12, race.key()).set(28, 8, race.monthDay() + hhmm);
    return r;
}

int jockeyOf(const Race& race, int umaban)
{
    return (race.index * 5 + umaban * 3) % kJockeys;
}

// The body weights of every runner of a race.
QByteArray whRecord(const Race& race)
{
    RecordBuilder r = announcement(847, "WH", race, race.hassoTime().left(2) == "10" ? "0930" : "1000");
    for (int p = 1; p <= race.runners; ++p) {
        const int at = 36 + 45 * (p - 1);
        const int change = (p * 3 + race.index) % 13 - 6;
        r.set(at, 2, code(p, 2)).set(at + 2, 36, horse(race.horseAt(p)).name);
        r.set(at + 38, 3, code(440 + p * 3, 3)).set(at + 41, 1, change > 0 ? "+" : change < 0 ? "-" : " ");
        r.set(at + 42, 3, QString::number(std::abs(change)).rightJustified(3, ' '));
    }
    return r.bytes();
}

// A day's changes at each venue: the weather and going, a scratch in race 3, a jockey
// change in race 5, a course change in race 8 and a later start of the last race.
std::vector<QByteArray> changeRecords(const std::vector<Race>& races, const QDate& day)
{
    std::vector<QByteArray> records;
    for (const Race& race : races) {
        if (race.day != day)
            continue;
        if (race.raceNum == 1) {
            RecordBuilder we = record(42, "WE", "1", race.year() + race.monthDay());
            we.set(12, 14, race.key().left(14)).set(26, 8, race.monthDay() + "0930");
            we.set(34, 7, day == kSaturday ? "1222111" : "1333222");
            records.push_back(we.bytes());
        } else if (race.raceNum == 3) {
            const int umaban = 2;
            RecordBuilder av = announcement(78, "AV", race, "0830");
            av.set(36, 2, code(umaban, 2)).set(38, 36, horse(race.horseAt(umaban)).name).set(74, 3, "001");
            records.push_back(av.bytes());
        } else if (race.raceNum == 5) {
            const int umaban = 4;
            const Horse h = horse(race.horseAt(umaban));
            const QString futan = h.sexCD == "2" ? "540" : "560";
            const int before = jockeyOf(race, umaban), after = (before + 1) % kJockeys;
            RecordBuilder jc = announcement(161, "JC", race, "1015");
            jc.set(36, 2, code(umaban, 2)).set(38, 36, h.name);
            jc.set(74, 3, futan).set(77, 5, jockeyCode(after)).set(82, 34, jockeyName(after)).set(116, 1, "0");
            jc.set(117, 3, futan).set(120, 5, jockeyCode(before)).set(125, 34, jockeyName(before));
            jc.set(159, 1, before % 9 == 8 ? "3" : "0");
            records.push_back(jc.bytes());
        } else if (race.raceNum == 8) {
            const QString distance = code(kDistances[race.raceNum - 1], 4);
            RecordBuilder cc = announcement(50, "CC", race, "1130");
            cc.set(36, 13, distance + race.venue->dirt + distance + race.venue->turf + "1");
            records.push_back(cc.bytes());
        } else if (race.raceNum == 12) {
            const QString before = race.hassoTime();
            const int minutes = before.left(2).toInt() * 60 + before.right(2).toInt() + 10;
            RecordBuilder tc = announcement(45, "TC", race, "1400");
            tc.set(36, 8, code(minutes / 60, 2) + code(minutes % 60, 2) + before);
            records.push_back(tc.bytes());
        }
    }
    return records;
}

// ---- files -------------------------------------------------------------------------------

void writeFile(const QString& path, const std::vector<QByteArray>& records)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    for (const QByteArray& r : records)
        f.write(r);
}

void writeWeek(const QString& folder)
{
    const std::vector<Race> races = week();
    const int horses = races.back().horseAt(races.back().runners) + 1;
    QSet<QString> names;
    for (int h = 0; h < horses; ++h)
        names << horse(h).name;
    if (names.size() != horses)
        throw std::runtime_error("two horses of the week share a name");

    std::vector<QByteArray> cards, results, payouts, odds;
    std::vector<QByteArray> payoutsRealTime;
    for (const Race& race : races) {
        cards.push_back(raRecord(race, "2", kCardsStamp));
        for (int p = 1; p <= race.runners; ++p)
            cards.push_back(seRecord(race, p, "2", kCardsStamp));
        const QString happyo = race.monthDay() + race.hassoTime();
        const std::vector<QByteArray> raceOdds = oddsRecords(race, race.year() + race.monthDay(), happyo);
        writeFile(folder + "/rt/0B30/" + race.oddsKey() + ".txt", raceOdds);
        if (race.day != kSaturday)
            continue;
        results.push_back(raRecord(race, "7", kResultsStamp));
        for (int p = 1; p <= race.runners; ++p)
            results.push_back(seRecord(race, p, "7", kResultsStamp));
        payouts.push_back(hrRecord(race, kPayoutsStamp));
        odds.insert(odds.end(), raceOdds.begin(), raceOdds.end());
    }
    payoutsRealTime = payouts;
    payoutsRealTime.insert(payoutsRealTime.end(), results.begin(), results.end());

    // The weeks before, each in the file of its Sunday evening.
    const std::vector<Race> past = pastWeeks(races);
    for (int w = 1; w <= kPastWeeks; ++w) {
        const std::string stamp = kSaturday.addDays(1 - 7 * w).toString("yyyyMMdd").toStdString() + "170000";
        std::vector<QByteArray> records;
        for (const Race& race : past) {
            if (race.index / 48 != w)
                continue;
            records.push_back(raRecord(race, "7", stamp.c_str()));
            for (int p = 1; p <= race.runners; ++p)
                records.push_back(seRecord(race, p, "7", stamp.c_str()));
        }
        writeFile(folder + "/RACE/" + QString::fromStdString(stamp) + "-results.txt", records);
    }

    writeFile(folder + "/RACE/" + kCardsStamp + "-cards.txt", cards);
    writeFile(folder + "/RACE/" + kResultsStamp + "-results.txt", results);
    writeFile(folder + "/RACE/" + kPayoutsStamp + "-payouts.txt", payouts);
    writeFile(folder + "/RACE/" + kOddsStamp + "-odds.txt", odds);
    writeFile(folder + "/rt/0B12/" + kSaturday.toString("yyyyMMdd") + ".txt", payoutsRealTime);
    for (int d = 0; d < 2; ++d) {
        const QDate day = kSaturday.addDays(d);
        std::vector<QByteArray> weights;
        for (const Race& race : races)
            if (race.day == day)
                weights.push_back(whRecord(race));
        writeFile(folder + "/rt/0B11/" + day.toString("yyyyMMdd") + ".txt", weights);
        writeFile(folder + "/rt/0B14/" + day.toString("yyyyMMdd") + ".txt", changeRecords(races, day));
    }

    for (bool newer : {true, false}) {
        std::vector<QByteArray> masters;
        for (int h = 0; h < horses; ++h)
            masters.push_back(umRecord(horse(h), 3 + h % 9, newer));
        for (int j = 0; j < kJockeys; ++j)
            masters.push_back(ksRecord(j));
        for (int t = 0; t < kTrainers; ++t)
            masters.push_back(chRecord(t));
        for (int b = 0; b < kBreeders; ++b)
            masters.push_back(brRecord(b, newer));
        for (int o = 0; o < kOwners; ++o)
            masters.push_back(bnRecord(o));
        for (int n = 0; n < 2; ++n)
            masters.push_back(rcRecord(kVenues[n], n));
        writeFile(folder + (newer ? "/RCVN/" : "/RCOV/") + kMastersStamp + "-masters.txt", masters);
    }

    // The winners of Saturday, whose masters count one run more.
    for (bool newer : {true, false}) {
        std::vector<QByteArray> changed;
        for (const Race& race : races)
            if (race.day == kSaturday) {
                const int h = race.horseAt(race.finish()[0]);
                changed.push_back(umRecord(horse(h), 4 + h % 9, newer, kDiffStamp));
            }
        writeFile(folder + (newer ? "/DIFN/" : "/DIFF/") + kDiffStamp + "-horses.txt", changed);
    }

    std::vector<QByteArray> origins;
    for (int h = 0; h < horses; ++h)
        origins.push_back(hyRecord(horse(h)));
    writeFile(folder + "/HOYU/" + kOriginsStamp + "-origins.txt", origins);

    std::vector<QByteArray> toku;
    std::set<int> registrants, trainers, owners, breeders;
    for (int s = 0; s < static_cast<int>(std::size(kNextSpecials)); ++s) {
        toku.push_back(tkRecord(s, horses));
        for (int i = 0; i < registrantCount(s); ++i) {
            const int h = registrant(s, i, horses);
            registrants.insert(h);
            trainers.insert(horse(h).trainer);
            owners.insert(horse(h).owner);
            breeders.insert(horse(h).breeder);
        }
    }
    writeFile(folder + "/TOKU/" + kTokuStamp + "-specials.txt", toku);
    // The masters of the registrants and their people, as the registrations' cover data.
    for (bool newer : {true, false}) {
        std::vector<QByteArray> masters;
        for (int h : registrants)
            masters.push_back(umRecord(horse(h), 3 + h % 9, newer, kTokuMastersStamp));
        for (int t : trainers)
            masters.push_back(chRecord(t, kTokuMastersStamp));
        for (int b : breeders)
            masters.push_back(brRecord(b, newer, kTokuMastersStamp));
        for (int o : owners)
            masters.push_back(bnRecord(o, kTokuMastersStamp));
        writeFile(folder + (newer ? "/TCVN/" : "/TCOV/") + kTokuMastersStamp + "-masters.txt", masters);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksample <record folder>\n");
        return 2;
    }
    try {
        checkSilks();
        const QString folder = QString::fromLocal8Bit(argv[1]);
        QDir(folder).removeRecursively();
        writeWeek(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mksample: %s\n", e.what());
        return 1;
    }
    return 0;
}
