#include "sample/People.h"

#include "sample/Calendar.h"
#include "silks/SilksParser.h"

#include <QDate>
#include <QSet>

#include <iterator>
#include <stdexcept>
#include <string>

namespace sample {

namespace {

// The surnames of the sample's people and the given names of its jockeys, each with its
// reading in half-width katakana as the data service writes it; the given names of its
// trainers.
struct Named {
    const char* name;
    const char* reading;
};
constexpr Named kFamilies[] = {
    {"風間", "ｶｻﾞﾏ"}, {"月岡", "ﾂｷｵｶ"}, {"水沢", "ﾐｽﾞｻﾜ"}, {"森下", "ﾓﾘｼﾀ"}, {"春日", "ｶｽｶﾞ"}, {"秋山", "ｱｷﾔﾏ"},
    {"夏目", "ﾅﾂﾒ"}, {"冬木", "ﾌﾕｷ"}, {"雪村", "ﾕｷﾑﾗ"}, {"花田", "ﾊﾅﾀﾞ"}, {"空井", "ｿﾗｲ"}, {"海野", "ｳﾝﾉ"},
    {"川辺", "ｶﾜﾍﾞ"}, {"山吹", "ﾔﾏﾌﾞｷ"}, {"岩瀬", "ｲﾜｾ"}, {"杉原", "ｽｷﾞﾊﾗ"}, {"竹内", "ﾀｹｳﾁ"}, {"松尾", "ﾏﾂｵ"},
    {"梅田", "ｳﾒﾀﾞ"}, {"桜井", "ｻｸﾗｲ"}, {"柳川", "ﾔﾅｶﾞﾜ"}, {"楓", "ｶｴﾃﾞ"}, {"椿", "ﾂﾊﾞｷ"}, {"桂", "ｶﾂﾗ"},
    {"白石", "ｼﾗｲｼ"}, {"黒沢", "ｸﾛｻﾜ"}, {"青柳", "ｱｵﾔｷﾞ"}, {"赤城", "ｱｶｷﾞ"}, {"緑川", "ﾐﾄﾞﾘｶﾜ"}, {"朝倉", "ｱｻｸﾗ"},
    {"霧島", "ｷﾘｼﾏ"}, {"浜辺", "ﾊﾏﾍﾞ"}, {"磯村", "ｲｿﾑﾗ"}, {"滝本", "ﾀｷﾓﾄ"}, {"沢渡", "ｻﾜﾀﾘ"}, {"峰岸", "ﾐﾈｷﾞｼ"},
    {"坂巻", "ｻｶﾏｷ"}, {"丘野", "ｵｶﾉ"}, {"泉谷", "ｲｽﾞﾐﾔ"}, {"岬", "ﾐｻｷ"}};
constexpr Named kGiven[] = {
    {"太郎", "ﾀﾛｳ"}, {"翔", "ｼｮｳ"}, {"健", "ｹﾝ"}, {"勇", "ｲｻﾑ"}, {"歩", "ｱﾕﾑ"}, {"大地", "ﾀﾞｲﾁ"},
    {"蓮", "ﾚﾝ"}, {"陽斗", "ﾊﾙﾄ"}, {"湊", "ﾐﾅﾄ"}, {"颯", "ﾊﾔﾃ"}, {"悠真", "ﾕｳﾏ"}, {"樹", "ｲﾂｷ"},
    {"拓海", "ﾀｸﾐ"}, {"隼人", "ﾊﾔﾄ"}, {"駿", "ｼｭﾝ"}, {"航", "ﾜﾀﾙ"}, {"誠", "ﾏｺﾄ"}, {"亮", "ﾘｮｳ"},
    {"慎吾", "ｼﾝｺﾞ"}, {"智也", "ﾄﾓﾔ"}, {"雄介", "ﾕｳｽｹ"}, {"直人", "ﾅｵﾄ"}, {"圭", "ｹｲ"}, {"光", "ﾋｶﾙ"},
    {"剛", "ﾂﾖｼ"}, {"匠", "ﾀｸﾐ"}, {"凛", "ﾘﾝ"}, {"美咲", "ﾐｻｷ"}, {"葵", "ｱｵｲ"}, {"奏", "ｶﾅﾃﾞ"}};
constexpr const char* kTrainerGiven[] = {"一郎", "正人", "和夫", "博之", "浩二", "義男", "昌弘", "清",   "修",   "茂樹",
                                         "典夫", "康弘", "秀雄", "達也", "哲也", "文雄", "克己", "幸男", "賢治", "敏行"};
constexpr const char* kHouses[] = {"アオバ", "ミドリ", "アカネ", "シロガネ", "コガネ", "ムラサキ", "サクラ", "ツバキ",
                                   "スミレ", "カエデ", "ヒイラギ", "アヤメ", "キキョウ", "ナデシコ", "ボタン", "ユリ",
                                   "ハギ", "フジミ", "ウメノ", "モモノ"};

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

QString colour(int i)
{
    return u(kColours[i % std::size(kColours)]);
}

// Jockey j's and trainer t's surname and given name: the surnames spread over the people,
// no two of them alike in both.
const Named& jockeyFamily(int j) { return kFamilies[j * 17 % std::size(kFamilies)]; }
const Named& jockeyGiven(int j) { return kGiven[(j * 7 + j / 40 * 3) % std::size(kGiven)]; }
const Named& trainerFamily(int t) { return kFamilies[(t * 23 + 5) % std::size(kFamilies)]; }
const char* trainerGiven(int t) { return kTrainerGiven[(t * 3 + t / 40) % std::size(kTrainerGiven)]; }

} // namespace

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

QString jockeyCode(int j) { return code(1101 + j, 5); }
QString jockeyName(int j) { return u(jockeyFamily(j).name) + "　" + u(jockeyGiven(j).name); }
QString jockeyReading(int j) { return u(jockeyFamily(j).reading) + " " + u(jockeyGiven(j).reading); }
QString jockeyShort(int j) { return (u(jockeyFamily(j).name) + u(jockeyGiven(j).name)).left(4); }
QString trainerCode(int t) { return code(1201 + t, 5); }
// Trainers licensed over the thirty-five years to the last one, each in March.
QDate trainerLicensedOn(int t) { return QDate(1990 + t % 35, 3, 1); }
QString trainerName(int t) { return u(trainerFamily(t).name) + "　" + u(trainerGiven(t)); }
// The short name: the surname and the first of the given name, as surnames recur.
QString trainerShort(int t) { return u(trainerFamily(t).name) + u(trainerGiven(t)).left(1); }
// East (美浦, "1") or west (栗東, "2"): the jockeys and trainers alternate.
QString jockeyTozai(int j) { return j % 2 ? "2" : "1"; }
QString trainerTozai(int t) { return t % 2 ? "2" : "1"; }
QString tozaiName(const QString& tozai) { return tozai == "1" ? "美浦" : "栗東"; }
QString ownerCode(int o) { return code(300001 + o, 6); }
QString ownerName(int o) { return u(kHouses[o % 20]) + (o < 20 ? "レーシング" : "ホースクラブ"); }
QString breederCode(int b) { return code(400001 + b, 6); }
QString breederName(int b) { return u(kHouses[(b + 7) % 20]) + "牧場"; }

// The town of breeder b: most in the districts of Hidaka and Iburi, one in Aomori.
QString breederTown(int b)
{
    constexpr const char* kTowns[] = {"新ひだか町", "日高町", "浦河町", "新冠町", "安平町", "新ひだか町", "日高町",
                                      "浦河町", "平取町", "千歳市", "新ひだか町", "むかわ町", "新冠町", "様似町",
                                      "安平町", "日高町", "えりも町", "浦河町", "青森県", "新冠町"};
    return u(kTowns[b % std::size(kTowns)]);
}

// The address of breeder b: its prefecture and town.
QString breederAddress(int b)
{
    const QString town = breederTown(b);
    return town.endsWith(u("県")) ? town + u("七戸町") : u("北海道") + town;
}

// Female jockeys: those that bear a woman's given name.
bool female(int j)
{
    const QString given = u(jockeyGiven(j).name);
    return given == u("美咲") || given == u("葵");
}

// One jockey in nine was licensed in the last five years, each in March, and four of the
// women. The others were licensed five to thirty-five years ago.
QDate licensedOn(int j)
{
    if (female(j) && j % 3 != 0)
        return QDate(2026 - j % 4, 3, 1);
    return QDate(j % 9 == 8 ? 2022 + j / 9 % 5 : 1991 + j % 31, 3, 1);
}

// The wins of a jockey by this week: from eight to nearly forty a year from the licence,
// most of them nearer the fewer, so that only the best of those licensed four or five
// years ago have won a hundred.
int winsOf(int j)
{
    const double years = licensedOn(j).daysTo(kSaturday) / 365.25, c = chance({45, key(j)});
    return static_cast<int>(years * (8 + 30 * c * c));
}

// The apprentice code of jockey j (code table 2303): within five years of his licence and
// up to a hundred wins, 3 kg (▲) up to thirty wins, 2 kg (△) up to fifty, 1 kg (☆) else;
// a woman 4 kg (★), 3 kg (▲) and 2 kg (◇), and 2 kg (◇) after her apprenticeship.
int minaraiCodeOf(int j)
{
    const int wins = winsOf(j);
    const bool young = licensedOn(j).addYears(5) > kSaturday && wins <= 100;
    if (female(j))
        return !young || wins > 50 ? 5 : wins > 30 ? 3 : 4;
    if (!young)
        return 0;
    return wins > 50 ? 1 : wins > 30 ? 2 : 3;
}

// Jockey j's allowance in tenths of a kilogram, 0 for a jockey without one.
int allowanceOf(int j)
{
    const int c = minaraiCodeOf(j);
    return c == 5 ? 20 : 10 * c;
}

bool apprentice(int j)
{
    return allowanceOf(j) > 0;
}

} // namespace sample
