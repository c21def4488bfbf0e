// Writes the sample race week into a record folder: mksample <folder>
//
// One weekend of two venues with twelve races a day (fictional horses, people and races):
// the cards of both days, Saturday's results, payouts and odds, the odds of Sunday's races
// the evening before, the masters of every runner (with all fourteen ancestors), jockey,
// trainer, breeder and owner, the records of every course of the week, and the coming
// week's special registrations with the masters of their registrants; the results of the
// half season before (the 25 weeks from the end of June), in which nearly every horse of
// this week ran its recent races (its past runs), among others that rest this week; a
// difference file of the horses whose masters changed with Saturday's results; the
// horse-name origins of every horse; the odds of every race and Saturday's payouts also as
// real-time data, with the body weights and the day-of changes of both days (weather and
// going, a jockey change, a course change and a start-time change at each venue, a
// scratch at each venue on Sunday, and a scratch, a jockey change and a weight change in
// Sunday's graded handicap of eighteen runners). The owners' silks texts use every body
// and sleeve design.
//
// The week is the end of a season: each week races at the venues of its part of the year,
// and its races are entered in turn from a stable of horses, each by the rules of the race
// — a debut race takes only unraced two-year-olds, a maiden race only horses that never
// won, a class race only horses of its class, which a horse's wins set (a win moves it up
// a class), a fillies' race only fillies and mares — and a horse that ran rests two to
// eight weeks before it runs again. Each horse's age and sex fit the races it runs, its
// body weight moves from run to run, its master counts its earlier career and every result
// the sample holds for it; handicappers weigh the runners by their class and record; each
// course runs the distances it has; each special race is run once. The odds of every bet
// type but the bracket quinella come from one set of win probabilities a race, drawn from
// the runners' abilities, and the results are drawn from the same probabilities; the
// bracket quinella has a pool of its own. The same command always writes the same files.
#include "platform/text/Text.h"
#include "silks/SilksParser.h"
#include "support/RecordBuilder.h"

#include "SampleCareer.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// ---- the week ----------------------------------------------------------------------------

const QDate kSaturday(2026, 12, 19);
constexpr int kRacesPerDay = 12;
// A venue: its track codes of the turf and dirt course (their direction) and the distances
// of its courses.
struct Venue {
    const char* jyoCD;
    const char* turf;
    const char* dirt;
    std::vector<int> turfDistances;
    std::vector<int> dirtDistances;
};
const Venue kVenueTable[] = {
    {"03", "17", "24", {1200, 1800, 2000, 2600}, {1700, 2400}},
    {"04", "11", "23", {1200, 1400, 1600, 1800, 2000, 2200, 2400}, {1200, 1800, 2500}},
    {"05", "11", "23", {1400, 1600, 1800, 2000, 2300, 2400, 2500, 3400}, {1300, 1400, 1600, 2100, 2400}},
    {"06", "17", "24", {1200, 1600, 1800, 2000, 2200, 2500, 3600}, {1200, 1800, 2400, 2500}},
    {"07", "11", "23", {1200, 1400, 1600, 2000, 2200, 3000}, {1200, 1400, 1800, 1900}},
    {"08", "17", "24", {1200, 1400, 1600, 1800, 2000, 2200, 2400, 3000, 3200}, {1200, 1400, 1800, 1900}},
    {"09", "17", "24", {1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 3000, 3200}, {1200, 1400, 1800, 2000}},
    {"10", "17", "24", {1200, 1700, 1800, 2000, 2600}, {1000, 1700, 2400}}};

const Venue* venueOf(const QString& jyoCD)
{
    for (const Venue& v : kVenueTable)
        if (jyoCD == QLatin1String(v.jyoCD))
            return &v;
    throw std::runtime_error("no venue " + jyoCD.toStdString());
}

// The meetings of the season: venue, meeting number, the week of its first days and its
// weeks, counted back from this week (0). Each week races at one venue of the east and one
// of the west, two days each: the summer at the local venues, the autumn at the main ones,
// December at those of the year's end, whose meeting goes on the week after this one.
struct Meeting {
    const char* jyoCD;
    const char* kaiji;
    int firstWeek;
    int weeks;
};
constexpr Meeting kMeetings[] = {
    {"03", "02", 25, 4}, {"07", "02", 25, 4}, {"04", "02", 21, 6}, {"10", "02", 21, 6},
    {"06", "04", 15, 4}, {"09", "04", 15, 4}, {"05", "04", 11, 4}, {"08", "04", 11, 4},
    {"05", "05", 7, 5},  {"08", "05", 7, 5},  {"06", "05", 2, 4},  {"09", "05", 2, 4}};
constexpr int kPastWeeks = 25;

// The two meetings of week w, the eastern venue's first.
std::vector<const Meeting*> meetingsOf(int w)
{
    std::vector<const Meeting*> found;
    for (const Meeting& m : kMeetings)
        if (w <= m.firstWeek && w > m.firstWeek - m.weeks)
            found.push_back(&m);
    if (found.size() != 2)
        throw std::runtime_error("a week of the season without its two meetings");
    return found;
}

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

constexpr const char* kHorseHeads[] = {
    "アオ", "ハル", "ミナ", "ソラ", "カゼ", "ユメ", "ホシ", "ツキ", "ナギ", "ヒカ", "モリ", "サキ", "ルリ", "コト", "リン",
    "タマ", "フウ", "シオ", "ミズ", "アキ", "ヨル", "ナツ", "イロ", "トキ", "マユ", "ケイ", "ノア", "レイ", "セナ", "ウミ",
    "カイ", "ヒナ", "スズ", "ユキ", "ハナ", "ミオ", "キラ", "ネネ", "サヤ", "チヨ", "ワカ", "イブ", "ナオ", "ミク", "ユウ",
    "サラ", "エマ", "リオ", "カノ", "ミチ", "ユズ", "ニコ", "ヒビ", "アヤ", "セラ", "トモ", "ルナ", "マリ", "キキ", "ソノ",
    "アサ", "ヒロ", "ミツ", "タカ", "ヨシ", "マサ", "カズ", "ノブ", "テル", "ハヤ", "シゲ", "トシ", "ヒデ", "ミノ", "クレ",
    "ライ", "ロン", "ジン", "ゼン", "ダイ", "ガク", "ゴウ", "ブン", "ベニ", "ムツ", "ヤエ", "ヨツ", "ワタ", "オト", "キヨ",
    "ココ", "サツ", "シノ", "スミ", "タエ", "チカ", "ツル", "テン", "トワ", "ナミ"};
constexpr const char* kHorseTails[] = {
    "ノミチ", "カナタ", "ボシ", "ノウタ", "ワタリ", "ビヨリ", "マツリ", "ノハナ", "ドリーム", "スター", "ランナー", "フジ",
    "テラス", "ノツバサ", "ブリーズ", "アロー", "ゲート", "ロード", "ミラージュ", "ヴェール", "フレア", "ノアカリ",
    "シグナル", "エール", "リズム", "ノカゼ", "ノヒカリ", "ハヤテ", "ジェット", "ウイング", "メロディ", "ノキセキ",
    "ノヒビキ", "ムーン", "サンデー", "ノソラ", "ワルツ", "ノユメ", "ナイト", "ノツキ", "レーサー", "パレード", "ノニジ",
    "ソング", "ノホシ", "ダイヤ", "ノミライ", "ギャロップ", "トレイル", "ノイブキ"};
// The endings of colts' and geldings' names and of fillies' names.
constexpr const char* kColtTails[] = {"オー", "キング", "プリンス", "ボーイ", "タイガー", "ファイター", "カイザー", "マル"};
constexpr const char* kFillyTails[] = {"ヒメ", "クイン", "ガール", "ダンサー", "プリンセス", "レディ", "ノオトメ", "マドカ"};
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
// The specials of the season's last six weeks, this week's first: each is run once.
constexpr const char* kSpecials[] = {
    "サザンカ賞", "ツワブキ特別", "シモツキステークス", "ヒイラギ賞", "フユザクラ特別", "カンツバキ賞",
    "ユキミ特別", "ミゾレステークス", "フユガスミ賞", "コハル特別", "シグレステークス", "ミカヅキ賞",
    "アカツキ特別", "ハツシモ賞", "コガラシステークス", "ヤマガラ特別", "シラユキ賞", "カザハナ特別",
    "ジュヒョウステークス", "スイセン賞", "ナンテン特別", "マンリョウステークス", "センリョウ賞", "ツグミ特別",
    "オシドリステークス", "マガモ賞", "ハクチョウ特別", "タンチョウステークス", "エナガ賞", "メジロ特別",
    "ヒヨドリステークス", "モズ賞", "セキレイ特別", "カワセミステークス", "ミソサザイ賞", "フユボシ特別",
    "カンゲツステークス", "ユキアカリ賞", "ホクセイ特別", "ギンセツステークス", "ムヒョウ賞", "シモバシラ特別",
    "ツララステークス", "フブキ賞", "アラレ特別", "ハツユキステークス", "ネユキ賞", "ユキゲ特別",
    "ナナカマドステークス", "ヤブコウジ賞", "カンボタン特別", "ロウゲツステークス", "シワス賞", "トウジ特別",
    "ヒメツバキステークス", "フクジュソウ賞", "シクラメン特別", "ハボタンステークス", "セツゲツカ賞", "キタカゼ特別",
    "ヤマオロシステークス", "ユキヤマ賞", "ヒョウザン特別", "ユキグニステークス", "ハクギン賞", "シロタエ特別",
    "ヒョウケツステークス", "サユリ賞", "カンスズメ特別", "コユキステークス", "オオワシ賞", "フユノハナ特別"};
// The words of the specials of the summer and autumn, each run under three suffixes.
constexpr const char* kSeasonWords[] = {
    "ナツアカネ", "ユウナギ", "アサツユ", "ナツグモ", "シオサイ", "ナギサ", "イサリビ", "ホタルビ", "ユウスズミ",
    "ツユバレ", "ハマナデシコ", "サルスベリ", "ノウゼンカズラ", "クチナシ", "ネムノキ", "ヤマユリ", "カッコウ",
    "ホトトギス", "オオルリ", "コマドリ", "ミナヅキ", "フミヅキ", "ハヅキ", "ナガツキ", "カンナヅキ", "ウシオ",
    "ナツノカゼ", "セミシグレ", "ウミボタル", "ミズカガミ", "アキザクラ", "ススキノハラ", "リンドウノオカ", "ハツモミジ",
    "イチョウナミキ", "コオロギ", "スズムシ", "ツキミダンゴ", "イワシグモ", "ノギク", "ワレモコウ", "オミナエシ",
    "フジバカマ", "クズノハ", "キンモクセイ", "ギンモクセイ", "ヤマブドウ", "アケビ", "ザクロ", "イナホ", "ミノリ",
    "アキアカネ", "カリガネ", "マツムシ", "ウロコグモ", "ヨイヅキ", "マンゲツ", "イザヨイ", "タチマチヅキ", "ニシキギ",
    "モミジガリ", "アキバレ", "ヤマノハ", "タカネ", "ミサキ", "シオミ", "ハマカゼ", "ツキシロ", "ユウヅツ", "アケボシ",
    "ヒグラシ", "ナツツバキ", "カキツバタ", "ハンゲショウ", "ツユクサ", "ミズバショウ", "アオアラシ", "クンプウ",
    "シュウレイ", "コウヨウ"};
constexpr const char* kSpecialSuffixes[] = {"賞", "特別", "ステークス"};

constexpr const char* kNextSpecials[] = {"ユキヤナギ賞", "ロウバイ特別", "トシノセステークス", "ハツユメ記念"};

constexpr int kJockeys = 110;
constexpr int kTrainers = 110;
constexpr int kOwners = 40;
constexpr int kBreeders = 20;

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

// The name of the k-th special of the season, this week's first: the names of the year's
// end for the weeks of the late autumn, then those of the summer and autumn.
QString specialName(int k)
{
    constexpr int late = std::size(kSpecials), words = std::size(kSeasonWords);
    if (k < late)
        return u(kSpecials[k]);
    const int j = k - late, word = j % words, suffix = (word + j / words) % 3;
    if (j >= words * 3)
        throw std::runtime_error("more specials than names");
    return u(kSeasonWords[word]) + u(kSpecialSuffixes[suffix]);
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
// Jockey j's and trainer t's surname and given name: the surnames spread over the people,
// no two of them alike in both.
const Named& jockeyFamily(int j) { return kFamilies[j * 17 % std::size(kFamilies)]; }
const Named& jockeyGiven(int j) { return kGiven[(j * 7 + j / 40 * 3) % std::size(kGiven)]; }
const Named& trainerFamily(int t) { return kFamilies[(t * 23 + 5) % std::size(kFamilies)]; }
const char* trainerGiven(int t) { return kTrainerGiven[(t * 3 + t / 40) % std::size(kTrainerGiven)]; }

QString jockeyName(int j) { return u(jockeyFamily(j).name) + "　" + u(jockeyGiven(j).name); }
QString jockeyReading(int j) { return u(jockeyFamily(j).reading) + " " + u(jockeyGiven(j).reading); }
QString jockeyShort(int j) { return (u(jockeyFamily(j).name) + u(jockeyGiven(j).name)).left(4); }
QString trainerCode(int t) { return code(1201 + t, 5); }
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


// ---- horses ------------------------------------------------------------------------------

using samplecareer::chance;

std::uint64_t key(int n)
{
    return static_cast<std::uint64_t>(n);
}

// The stallions of each generation of ancestors, the sires of the horses first.
constexpr int kGenerations = 3;
constexpr int kStallions[kGenerations] = {30, 16, 8};

struct Horse {
    QString kettoNum;
    QString name;
    QString sexCD;
    int age;
    int owner, trainer, breeder;
    int sire, dam;  // the stallion and the mare of the first generation of ancestors
    double ability;
    int weight;    // the body weight before its first run of the sample
};

// The k-th name of the sample's horses: no two alike.
QString horseName(int k)
{
    constexpr int heads = std::size(kHorseHeads), tails = std::size(kHorseTails);
    if (k >= heads * tails)
        throw std::runtime_error("more horses than names");
    return u(kHorseHeads[k % heads]) + u(kHorseTails[(k / heads + k % heads) % tails]);
}

// The name of the k-th horse of the sample: now and then one of its sex's endings, else
// the k-th name; no two alike.
QString nameOf(const Horse& h, int k, QSet<QString>& names)
{
    QString name = horseName(k);
    if (chance({25, key(k)}) < 0.3) {
        const bool filly = h.sexCD == "2";
        const int tails = filly ? std::size(kFillyTails) : std::size(kColtTails);
        const int tail = static_cast<int>(chance({26, key(k)}) * tails);
        const QString gendered = u(kHorseHeads[k % std::size(kHorseHeads)]) + u(filly ? kFillyTails[tail] : kColtTails[tail]);
        if (!names.contains(gendered))
            name = gendered;
    }
    names.insert(name);
    return name;
}

// Horse h of the stable the season draws its runners from: two to six years old, colts,
// fillies and (from three) a few geldings. Its name is given once it runs.
Horse makeHorse(int h)
{
    Horse x;
    const double a = chance({1, key(h)});
    x.age = a < 0.36 ? 2 : a < 0.6 ? 3 : a < 0.78 ? 4 : a < 0.91 ? 5 : 6;
    x.kettoNum = QString::number(2026 - x.age) + code(100001 + h, 6);
    x.sexCD = h % 3 == 1 ? "2" : x.age > 2 && h % 7 == 3 ? "3" : "1";
    x.owner = h % kOwners;
    x.trainer = h * 7 % kTrainers;
    x.breeder = h * 3 % kBreeders;
    x.sire = static_cast<int>(std::pow(chance({42, key(h)}), 1.6) * kStallions[0]);
    x.dam = 0;  // given once the horses of the sample are known
    x.ability = samplecareer::ability(100001 + h);
    x.weight = 2 * ((x.sexCD == "2" ? 210 : 225) + static_cast<int>(chance({2, key(h)}) * 26));
    return x;
}

// The horses of the sample by number: while the season is entered the whole stable, then
// the horses that ran or are entered, each with its name.
std::vector<Horse> gHorses;

const Horse& horse(int h)
{
    return gHorses.at(h);
}

// ---- pedigrees ---------------------------------------------------------------------------

// The ancestors of the sample's horses are three generations of stallions and of mares: the
// sires of the horses and the dams, then the parents of those, then theirs. Each ancestor's
// parents follow from it alone, so that it has the same parents in every pedigree.
std::array<int, kGenerations> gMares{};  // the dams of the horses, their dams and theirs

constexpr const char* kStallionHeads[] = {"タケル", "イカル", "アラシ", "ライデン", "ゲンブ", "ハヤブサ", "オオトリ",
                                          "カブト", "ツルギ", "ヤマト", "イワオ", "トドロキ", "ムサシ", "コテツ",
                                          "カゲロウ", "サイガ", "ホムラ", "ゴウカ"};
constexpr const char* kStallionTails[] = {"ボルト", "キャプテン", "エンペラー", "マスター", "バロン", "ジェネラル",
                                          "ロード", "サーベル", "ホーク", "ライオン", "タワー", "ブレイブ"};
constexpr const char* kMareHeads[] = {
    "アオイ", "アカリ", "アサヒ", "アズサ", "アヤメ", "イズミ", "イロハ", "ウタハ", "ウララ", "エミリ", "オトハ",
    "カエデ", "カスミ", "カナデ", "キキョウ", "キララ", "クルミ", "コズエ", "コハク", "サクヤ", "サツキ", "サユキ",
    "シオン", "シズク", "スミレ", "セツナ", "ソヨカ", "タマキ", "チドリ", "チハヤ", "ツグミ", "ツバサ", "トモエ",
    "ナズナ", "ナデシコ", "ノゾミ", "ハルカ", "ヒバリ", "ヒマリ", "フタバ", "ホノカ", "マドカ", "マツリ", "ミサキ",
    "ミズホ", "ミツキ", "ミドリ", "ミヤビ", "ムツキ", "メグミ", "モミジ", "ヤヨイ", "ユイナ", "ユカリ", "ユズハ",
    "ユリネ", "ヨシノ", "リンカ", "ルリハ", "レンゲ", "ワカバ", "アマネ", "イブキ", "カグラ", "キサラ", "サヤカ",
    "シラベ", "スズネ", "トワコ", "ニシキ"};
constexpr const char* kMareTails[] = {
    "ビーナス", "ティアラ", "ローズ", "リリー", "ベル", "ミューズ", "クイーン", "プリマ", "レディ", "マドンナ",
    "ドレス", "ワルツ", "ソナタ", "カノン", "ルージュ", "パール", "ジュエル", "ブーケ", "リボン", "レース",
    "シルク", "ベール", "ハープ", "フルート", "ダリア", "ルピナス", "アイリス", "ミモザ", "カメリア", "ステラ",
    "ルーナ", "エトワル", "セレナ", "フローラ", "オーロラ", "ソレイユ", "ノエル", "エンジェル", "ヒロイン", "メイデン",
    "シスター", "マーメイド", "コメット", "スノー", "グレイス", "エレガンス", "ハーモニー", "メロウ", "キャンディ", "ポエム",
    "セレナーデ", "ロマンス", "ミラクル", "チャーム", "ブロッサム", "ガーデン", "リーフ", "サファイア", "ルビー", "オパール"};

struct Ancestor {
    bool mare;
    int generation;  // 0 the parents of the sample's horses
    int index;
};

// The n-th name of a list of heads and tails: no two alike while n is less than their product.
template <std::size_t H, std::size_t T>
QString twoPartName(const char* const (&heads)[H], const char* const (&tails)[T], int n)
{
    if (n >= static_cast<int>(H * T))
        throw std::runtime_error("more ancestors than names");
    return u(heads[n % H]) + u(tails[(n / H + n % H) % T]);
}

// An ancestor's place among all ancestors of its kind, from the first generation on.
int serialOf(const Ancestor& a)
{
    int serial = a.index;
    for (int g = 0; g < a.generation; ++g)
        serial += a.mare ? gMares[g] : kStallions[g];
    return serial;
}

QString nameOf(const Ancestor& a)
{
    return a.mare ? twoPartName(kMareHeads, kMareTails, serialOf(a))
                  : twoPartName(kStallionHeads, kStallionTails, serialOf(a));
}

// The breeding number of an ancestor: stallions from 100, mares from 1000000.
QString breedingNumber(const Ancestor& a)
{
    return code((a.mare ? 1000000 : 100) + serialOf(a), 8);
}

Ancestor sireOf(const Ancestor& a)
{
    const int g = a.generation + 1;
    return {false, g, (a.index * (a.mare ? 3 : 5) + (a.mare ? 1 : 3)) % kStallions[g]};
}

Ancestor damOf(const Ancestor& a)
{
    const int g = a.generation + 1;
    return {true, g, (a.index * (a.mare ? 13 : 11) + (a.mare ? 5 : 7)) % gMares[g]};
}

// A horse's fourteen ancestors in the order of the master: sire, dam, the sire's sire and
// dam, the dam's sire and dam, then the eight of the generation before in the same order.
std::array<Ancestor, 14> pedigreeOf(const Horse& h)
{
    std::array<Ancestor, 14> p{};
    p[0] = {false, 0, h.sire};
    p[1] = {true, 0, h.dam};
    for (int k = 0; k < 6; ++k) {
        p[2 + 2 * k] = sireOf(p[k]);
        p[3 + 2 * k] = damOf(p[k]);
    }
    return p;
}

// The dams of the sample's horses: each mare has one foal a year, so the horses born in one
// year each have a dam of their own; a mare's foals of other years are their half-siblings.
void breedDams(std::vector<Horse>& horses)
{
    std::map<int, int> born;  // horses by birth year
    for (const Horse& h : horses)
        ++born[h.kettoNum.left(4).toInt()];
    int most = 0;
    for (const auto& [year, count] : born)
        most = std::max(most, count);
    gMares[0] = most + 1 + (most + 1) % 2;  // odd, so that the step of 7 below meets every mare
    while (gMares[0] % 7 == 0)
        gMares[0] += 2;
    gMares[1] = gMares[0] / 4 + 1;
    gMares[2] = gMares[1] / 4 + 1;
    std::map<int, int> next;
    for (Horse& h : horses) {
        const int year = h.kettoNum.left(4).toInt();
        h.dam = (next[year]++ * 7 + year * 131) % gMares[0];
    }
}

// No two ancestors share a name, none shares one with a horse of the sample, and each name
// is of racing length without a part said twice.
void checkPedigrees(const QSet<QString>& horseNames)
{
    QSet<QString> names;
    int count = 0;
    for (bool mare : {false, true})
        for (int g = 0; g < kGenerations; ++g)
            for (int i = 0; i < (mare ? gMares[g] : kStallions[g]); ++i, ++count) {
                const QString name = nameOf({mare, g, i});
                names << name;
                if (name.size() > 9 || horseNames.contains(name))
                    throw std::runtime_error("ancestor name not fit: " + name.toStdString());
                for (int len = 2; len * 2 <= name.size(); ++len)
                    for (int at = 0; at + 2 * len <= name.size(); ++at)
                        if (name.mid(at, len) == name.mid(at + len, len))
                            throw std::runtime_error("ancestor name says a part twice: " + name.toStdString());
            }
    if (names.size() != count)
        throw std::runtime_error("two ancestors share a name");
}

// ---- races -------------------------------------------------------------------------------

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
    int slot;         // 0 the week's eastern venue, 1 the western
    int nichiji;
    int raceNum;
    int runners;
    int index;        // this week 0 .. 47, the weeks before on from 48
    std::vector<int> horses;  // the horse of each post position, from 1
    std::vector<int> riders;  // the jockeys who ride at its venue that day

    // The conditions.
    int ages = 4;           // 2 two-year-olds, 3 three-year-olds, 4 three-year-olds and up
    bool fillies = false;
    QString klass;          // condition code of the class
    QString jyuryo;         // weight rule: 1 handicap, 2 allowance, 3 by age, 4 set weights
    QString grade = " ";
    bool dirt = false;
    int kyori = 0;
    QString going = "111";  // weather, turf going and dirt going of the race
    // The day-of changes: a course change to the dirt, a later start, scratches, jockeys.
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
    // style; the runner that did not finish (0 none) and those excluded at the gate.
    std::vector<QString> margin;
    std::vector<int> jyuni;
    std::vector<std::array<int, 5>> corner;
    std::vector<int> runStyle;
    std::vector<bool> deadHeat;
    int stopped = 0;
    std::set<int> excluded;
    std::array<int, 5> lapOfCorner{};  // the lap each corner was last passed on, 0 for a corner not passed
    std::array<QString, 5> passing;    // the passing order at each corner

    int horseAt(int umaban) const { return horses[umaban - 1]; }
    bool twoYearOld() const { return ages == 2; }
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
    // Races 9 to 11 of each venue and day, one name each.
    QString name() const { return special() ? specialName(index / kRacesPerDay * 3 + raceNum - 9) : QString(); }
    // The track of the card and, after a course change, the one raced on.
    QString cardTrack() const { return dirt ? venue->dirt : venue->turf; }
    QString track() const { return courseChanged ? venue->dirt : cardTrack(); }
    bool onDirt() const { return dirt || courseChanged; }
    // The edition of a graded race ("000" for every other race), three digits.
    QString nkai() const
    {
        if (grade == " " || grade == "E")
            return "000";
        return code(grade == "C" ? 12 : 58, 3);
    }
    // The post time of the card: every half hour from 10:05 at the eastern venue, ten minutes
    // before at the western one, the main race and the last a little later.
    QString cardHassoTime() const
    {
        const int minutes = 10 * 60 + 5 - 10 * slot + (raceNum - 1) * 30 + (raceNum >= 11 ? 20 : 0)
                            + (raceNum >= 12 ? 15 : 0);
        return code(minutes / 60, 2) + code(minutes % 60, 2);
    }
    QString hassoTime() const
    {
        const QString card = cardHassoTime();
        const int minutes = card.left(2).toInt() * 60 + card.right(2).toInt() + laterStart;
        return code(minutes / 60, 2) + code(minutes % 60, 2);
    }
    // The first prize in hundreds of yen.
    long firstPrize() const
    {
        if (grade == "B")
            return 590000;
        if (grade == "C")
            return 410000;
        using samplecareer::kClassFirstPrize;
        static const std::map<QString, long> kPrizes = {
            {"701", 72000},               {"703", kClassFirstPrize[0]}, {"005", kClassFirstPrize[1]},
            {"010", kClassFirstPrize[2]}, {"016", kClassFirstPrize[3]}, {"999", kClassFirstPrize[4]}};
        return kPrizes.at(klass);
    }
    long prize(int place) const { return samplecareer::placePrize(firstPrize(), place); }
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

// Race `raceNum` of a venue's day; `index` numbers the races, this week's 0 to 47, those
// of week w before from 48 w on.
Race makeRace(const QDate& day, const Meeting& meeting, int slot, int nichiji, int raceNum, int index)
{
    Race race;
    race.day = day;
    race.venue = venueOf(meeting.jyoCD);
    race.kaiji = meeting.kaiji;
    race.slot = slot;
    race.nichiji = nichiji;
    race.raceNum = raceNum;
    race.index = index;
    return race;
}

// The distance of a race from its course's table, the shorter ones more often: no more than
// 2000 m for two-year-olds, the longest ones (beyond 2600 m) for open races only, and one
// the dirt course has too for this week's race that may move to the dirt.
int distanceOf(const Race& race)
{
    const std::vector<int>& table = race.dirt ? race.venue->dirtDistances : race.venue->turfDistances;
    const std::vector<int>& other = race.dirt ? race.venue->turfDistances : race.venue->dirtDistances;
    std::vector<int> choices;
    for (int d : table) {
        if ((race.twoYearOld() && d > 2000) || (d > 2600 && race.klass != "999"))
            continue;
        if (race.thisWeek() && race.raceNum == 8 && std::find(other.begin(), other.end(), d) == other.end())
            continue;
        for (int n = d <= 2000 ? 4 : d <= 2400 ? 2 : 1; n > 0; --n)
            choices.push_back(d);
    }
    return choices[static_cast<std::size_t>(chance({12, key(race.index)}) * choices.size())];
}

// One race of a day's programme: the ages it is for (2 two-year-olds, 3 three-year-olds,
// 4 three-year-olds and up) and its class.
struct Entry {
    int ages;
    const char* klass;
};

// The races a race number may be, one drawn for each venue and day. In the summer the
// three-year-old maidens run their last races and the two-year-olds their first, their
// maiden races from the fifth week on and the races of their winners from the tenth;
// from September the two-year-olds' races open the day. Races 9 to 11 are the specials,
// the two-year-olds' on Saturdays.
std::vector<Entry> programmeOptions(int r, int w, bool saturday)
{
    const bool summer = w >= 15, debutsOnly = w >= 22;
    const Entry maiden2{2, "703"}, maiden3{3, "703"}, debut{2, "701"}, class1{4, "005"}, class2{4, "010"},
        class3{4, "016"}, open{4, "999"}, winners2{2, "005"};
    switch (r) {
    case 1:
        return {summer ? maiden3 : maiden2};
    case 2:
        return {debutsOnly ? maiden3 : maiden2};
    case 3:
        return {summer ? maiden3 : maiden2, class1};
    case 4:
        return {summer ? maiden3 : maiden2, debut, class1};
    case 5:
        return {debut};
    case 6:
        return {class1, debutsOnly ? debut : class1};
    case 7:
        return {class1, class2};
    case 8:
        return {class1, class2};
    case 9:
        return saturday && w <= 16 ? std::vector<Entry>{winners2} : std::vector<Entry>{class1, class2};
    case 10:
        return {class2, class3};
    case 11:
        return {class3, open, open};
    default:
        return {class1, class1, class2};
    }
}

// The field a race is written for: mostly 12 to 16, debut and two-year-old races fewer,
// the open specials more; a race runs with fewer when fewer horses fit it.
int fieldOf(const Race& race)
{
    const double f = chance({18, key(race.index)});
    const int most = race.klass == "701" ? 14 : race.klass == "999" ? 18 : 16;
    const int field = most - static_cast<int>(f * f * (most - 6));
    return std::min(18, field + (chance({19, key(race.index)}) < 0.3 ? 2 : 0));
}

// The conditions of a race: its entry of the day's programme, on the turf or the dirt (the
// specials mostly on the turf), the weight rule (two-year-olds by age, the specials
// allowance or handicap races, now and then a handicap among the others, set weights
// else), a few races for fillies and mares. This week's open specials are graded, one a
// handicap, and Sunday's race 10 of the western venue is for fillies and mares.
void setConditions(Race& race, int w, bool saturday, int shift = 0)
{
    const int r = race.raceNum;
    const std::uint64_t day = key(race.index / kRacesPerDay);
    std::vector<Entry> options = programmeOptions(r, w, saturday);
    const std::size_t drawn = static_cast<std::size_t>(chance({20, day, key(r)}) * options.size());
    const Entry e = options[(drawn + shift) % options.size()];
    race.ages = e.ages;
    race.klass = e.klass;
    const double rule = chance({21, day, key(r)});
    race.jyuryo = race.twoYearOld() || race.klass == "701" ? "3"
                  : r == 11                               ? (rule < 0.4 ? "1" : "2")
                  : race.special()                         ? (rule < 0.35 ? "1" : "4")
                  : r == 12 && rule < 0.2                  ? "1"
                                                           : "4";
    race.grade = race.special() ? "E" : " ";
    const bool thisWeek = w == 0;
    if (thisWeek && r == 11) {
        race.ages = 4;
        race.klass = "999";
        race.grade = saturday == (race.slot == 1) ? (saturday ? "B" : "C") : "E";
        if (race.grade == "C")
            race.jyuryo = "1";
    }
    race.fillies = thisWeek ? r == 10 && !saturday && race.slot == 1
                            : race.ages != 2 && chance({22, day, key(r)}) < 0.06;
    race.dirt = chance({23, day, key(r)}) < (race.special() ? 0.25 : race.twoYearOld() ? 0.45 : 0.6);
    if (thisWeek && r == 8)
        race.dirt = false;  // the race that may move to the dirt
    race.kyori = distanceOf(race);
    race.runners = race.grade == "B" || race.grade == "C" ? 18 : fieldOf(race);
}

// The weather and going of a venue's day: mostly fine and good, the dirt going the heavier
// after rain; the weather of the day is not always the going's (a cloudy day on a going
// still wet, a shower on a good one).
QString goingOf(int w, int d, int slot)
{
    const double g = chance({3, key(w), key(d), key(slot)}), sky = chance({24, key(w), key(d), key(slot)});
    const int turf = g < 0.72 ? 1 : g < 0.88 ? 2 : g < 0.96 ? 3 : 4;
    const int dirt = std::min(4, turf + (turf > 1 && sky < 0.5 ? 1 : 0));
    const int weather = turf == 1 ? (sky < 0.6 ? 1 : sky < 0.93 ? 2 : 4) : sky < 0.3 ? 2 : sky < 0.8 ? 3 : 4;
    return QString::number(weather) + QString::number(turf) + QString::number(dirt);
}

// The 48 races of week w before this one (0 for this week), with their conditions and
// going; their horses are entered later. Each of the week's two meetings races on
// Saturday and Sunday; this week is the fifth and sixth days of the meetings of December.
std::vector<Race> racesOfWeek(int w)
{
    std::vector<Race> races;
    const std::vector<const Meeting*> meetings = meetingsOf(w);
    for (int d = 0; d < 2; ++d)
        for (int v = 0; v < 2; ++v)
            for (int r = 1; r <= kRacesPerDay; ++r) {
                const int i = static_cast<int>(races.size());
                const Meeting& m = *meetings[v];
                const int nichiji = 2 * (m.firstWeek - w) + d + 1;
                Race race = makeRace(kSaturday.addDays(d - 7 * w), m, v, nichiji, r, w == 0 ? i : 48 * w + i);
                setConditions(race, w, d == 0);
                race.going = w == 0 ? (d == 0 ? "223" : "434") : goingOf(w, d, v);
                races.push_back(race);
            }
    return races;
}

// ---- what happens in a race --------------------------------------------------------------

// Jockey j's apprentice allowance in tenths of a kilogram, 0 for a jockey without one: one
// jockey in nine is an apprentice, of 1, 2 or 3 kg.
int allowanceOf(int j)
{
    return j % 9 == 8 ? 10 * (1 + j / 9 % 3) : 0;
}

bool apprentice(int j)
{
    return allowanceOf(j) > 0;
}

// Whether a race gives the apprentices their allowance: not a handicap nor a special race.
bool allowsApprentices(const Race& race)
{
    return race.jyuryo != "1" && !race.special();
}

// The apprentice code of a jockey's ride in a race (the kilograms he carries less), "0"
// where he has none or the race gives none.
QString minaraiOf(const Race& race, int j)
{
    return QString::number(allowsApprentices(race) ? allowanceOf(j) / 10 : 0);
}

// The weight a runner carries, in tenths of a kilogram: the one the race's rule gives it,
// less an apprentice's allowance where the race gives it.
int futanOf(const Race& race, int umaban, int jockey)
{
    return race.assigned[umaban] - (allowsApprentices(race) ? allowanceOf(jockey) : 0);
}

// The venue (its slot in the week) a jockey without mounts of his own rides at on a day:
// that of his side of the country, now and then the other one; -1 on a day he does not
// ride.
int homeVenueOf(int j, const QDate& day)
{
    const std::uint64_t d = static_cast<std::uint64_t>(day.toJulianDay());
    if (chance({30, key(j), d}) < 0.08)
        return -1;
    const int home = jockeyTozai(j) == "1" ? 0 : 1;
    return chance({31, key(j), d}) < 0.12 ? 1 - home : home;
}

// How much the trainers seek a jockey: the leading few get many rides, most a few a day.
double demandOf(int j)
{
    const double s = chance({32, key(j)});
    return 0.15 + 3 * s * s * s;
}

// The venue each jockey rides at on each day of a week's races: where more of the horses
// he rode last run that day, else his own.
std::map<QDate, std::vector<int>> venuesOfJockeys(const std::vector<Race>& races, const std::vector<int>& lastJockey)
{
    std::map<QDate, std::vector<std::array<int, 2>>> mounts;
    for (const Race& race : races) {
        auto& m = mounts[race.day];
        m.resize(kJockeys);
        for (int h : race.horses)
            if (lastJockey[h] >= 0)
                ++m[lastJockey[h]][race.slot];
    }
    std::map<QDate, std::vector<int>> venues;
    for (const auto& [day, m] : mounts)
        for (int j = 0; j < kJockeys; ++j)
            venues[day].push_back(m[j][0] == m[j][1] ? homeVenueOf(j, day) : m[j][0] > m[j][1] ? 0 : 1);
    return venues;
}

// The jockeys of the runners of a week's races, venue by venue and race by race: each
// jockey rides at one venue a day, at most one runner a race and ten races a day. A runner
// keeps the jockey of its last run when he rides there that day, mostly; the others are
// booked among the day's riders of the venue, the sought-after ones more often, the
// runners taken in an order of chance.
void bookJockeys(std::vector<Race>& races, std::vector<int>& lastJockey)
{
    constexpr int kMostRides = 10;
    const std::map<QDate, std::vector<int>> venues = venuesOfJockeys(races, lastJockey);
    std::map<std::pair<QDate, int>, std::vector<int>> ridesOfDay;
    for (Race& race : races) {
        std::vector<int>& rides = ridesOfDay[{race.day, race.slot}];
        rides.resize(kJockeys);
        const std::vector<int>& venue = venues.at(race.day);
        race.riders.clear();
        for (int j = 0; j < kJockeys; ++j)
            if (venue[j] == race.slot)
                race.riders.push_back(j);
        const std::vector<int>& roster = race.riders;
        race.jockey.assign(race.runners + 1, -1);
        const auto free = [&](int j) {
            return j >= 0 && rides[j] < kMostRides && venue[j] == race.slot
                   && std::find(race.jockey.begin(), race.jockey.end(), j) == race.jockey.end();
        };
        std::vector<std::pair<double, int>> order;
        for (int u = 1; u <= race.runners; ++u)
            order.push_back({chance({33, key(race.index), key(u)}), u});
        std::sort(order.begin(), order.end());
        for (const auto& [draw, u] : order) {
            const int h = race.horseAt(u);
            int j = lastJockey[h];
            if (!free(j) || chance({34, key(race.index), key(u)}) > 0.75) {
                double total = 0;
                for (int x : roster)
                    total += free(x) ? demandOf(x) : 0;
                double pick = chance({35, key(race.index), key(u)}) * total;
                j = -1;
                for (int x : roster)
                    if (free(x)) {
                        j = x;
                        if ((pick -= demandOf(x)) < 0)
                            break;
                    }
                if (j < 0)
                    throw std::runtime_error("no jockey for race " + race.key().toStdString());
            }
            race.jockey[u] = j;
            ++rides[j];
            lastJockey[h] = j;
        }
    }
}

// A runner's strength in the race: its ability and its form on the day.
double strengthOf(const Race& race, int umaban)
{
    const double form = chance({5, key(race.index), key(umaban)}) - 0.5;
    return std::exp(4.0 * (horse(race.horseAt(umaban)).ability + 0.3 * form));
}

// The win probabilities of a race, by post position from 1: the runners' strengths shared
// out among the runners that start (or all of them, for odds sold before a scratch).
std::vector<double> winProbabilities(const Race& race, bool withScratched = false)
{
    std::vector<double> p(race.runners + 1, 0.0);
    double sum = 0;
    for (int u = 1; u <= race.runners; ++u)
        if (withScratched || race.starts(u))
            sum += p[u] = race.strength[u];
    for (double& x : p)
        x /= sum;
    return p;
}

// ---- how a race is run -------------------------------------------------------------------

// The lap of each venue's turf and dirt course, in metres.
struct Oval {
    const char* jyoCD;
    int turfLap, dirtLap;
};
constexpr Oval kOvals[] = {{"01", 1641, 1487}, {"02", 1627, 1476}, {"03", 1600, 1445}, {"04", 1623, 1472},
                           {"05", 2083, 1899}, {"06", 1667, 1493}, {"07", 1706, 1530}, {"08", 1783, 1608},
                           {"09", 1689, 1518}, {"10", 1615, 1445}};

// The corners a race passes, by corner number 1 to 4: the lap on which it last passes each
// (0 for a corner it does not pass). Each corner lies a share of the lap before the finish;
// a race passes those that lie nearer the finish than its start. The sprints start in a chute
// off the back straight and turn into the straight round the third and fourth corners only.
std::array<int, 5> cornersOf(const Race& race)
{
    static constexpr double kBefore[] = {0, 0.93, 0.8, 0.4, 0.3};
    int lap = race.onDirt() ? 1530 : 1700;
    for (const Oval& o : kOvals)
        if (QLatin1String(race.venue->jyoCD) == QLatin1String(o.jyoCD))
            lap = race.onDirt() ? o.dirtLap : o.turfLap;
    const int d = race.distance();
    std::array<int, 5> laps{};
    for (int c = d <= 1400 ? 3 : 1; c <= 4; ++c)
        if (d >= kBefore[c] * lap)
            laps[c] = 1 + static_cast<int>((d - kBefore[c] * lap) / lap);
    return laps;
}

// How much slower than an open race on good going a race is run: the lower classes and the
// two-year-olds slower, the graded races faster; wet turf slower, wet dirt faster.
double paceOf(const QString& klass, const QString& grade, bool twoYearOld, bool dirt, int going)
{
    static const std::map<QString, double> kClassPace = {{"701", 1.025}, {"703", 1.013}, {"005", 1.008},
                                                         {"010", 1.005}, {"016", 1.003}, {"999", 1.0}};
    static constexpr double kTurfGoing[] = {1, 1, 1.008, 1.018, 1.03};
    static constexpr double kDirtGoing[] = {1, 1, 0.994, 0.989, 0.986};
    double pace = kClassPace.at(klass);
    if (grade == "A" || grade == "B" || grade == "C")
        pace -= 0.003;
    if (twoYearOld && klass != "701" && klass != "703")
        pace += 0.006;
    const int g = going < 1 ? 1 : going > 4 ? 4 : going;
    return pace * (dirt ? kDirtGoing : kTurfGoing)[g];
}

// The time of an open race on good going over a course, in tenths: the seconds a furlong
// rise with the distance, more on the dirt; each venue's courses a little faster or slower.
double standardTime(const Venue& venue, bool dirt, int distance)
{
    const double d = distance / 1200.0;
    const double t = dirt ? 705 * std::pow(d, 1.108) : 683 * std::pow(d, 1.081);
    return t * (1 + 0.012 * (chance({27, key(std::atoi(venue.jyoCD)), key(dirt)}) - 0.5));
}

// The winner's time of a race in tenths.
int winningTime(const Race& race)
{
    const bool dirt = race.onDirt();
    const double pace = paceOf(race.klass, race.grade, race.twoYearOld(), dirt, race.going[dirt ? 2 : 1].digitValue());
    const double day = 1 + 0.012 * (chance({26, key(race.index)}) - 0.5);
    return static_cast<int>(std::lround(standardTime(*race.venue, dirt, race.distance()) * pace * day));
}

// The winner's laps, a furlong each (the first a half furlong on distances of an odd hundred
// metres), in tenths, adding up to its time: slow from the stand, fastest in the second
// furlong, an early pace that the finish pays for, and on the turf a quicker finish, the
// more so over a distance.
std::vector<int> lapTimes(const Race& race, int total)
{
    const int d = race.distance(), sections = (d + 199) / 200;
    const double fast = chance({28, key(race.index)}) - 0.5;
    const double finish = race.onDirt() ? 1.0 : 0.965 - 0.02 * std::clamp((d - 1600) / 1000.0, 0.0, 1.0);
    std::vector<double> weight(sections);
    for (int f = 0; f < sections; ++f) {
        double w = (f == 0 ? 1.05 : f == 1 ? 0.93 : 1.0) * (1 + 0.03 * (chance({6, key(race.index), key(f)}) - 0.5));
        w *= f < sections / 2 ? 1 - 0.03 * fast : 1 + 0.03 * fast;
        if (f >= sections - 3)
            w *= finish * (f == sections - 1 ? 1.015 : 1.0);
        if (f == 0 && d % 200 == 100)
            w *= 0.55;
        weight[f] = w;
    }
    const double sum = std::accumulate(weight.begin(), weight.end(), 0.0);
    std::vector<int> laps;
    double run = 0;
    int given = 0;
    for (double w : weight) {
        run += w * total / sum;
        laps.push_back(static_cast<int>(std::lround(run)) - given);
        given += laps.back();
    }
    return laps;
}

// The margins as the time between two finishers gives them: the codes of each tenth of a
// second, from a nose to nine lengths; beyond that a distance.
constexpr const char* kMargins[][3] = {
    {"H  ", "A  ", "K  "}, {"Z12", "Z34", "K  "}, {"1  ", "114", "1  "}, {"112", "134", "2  "},
    {"2  ", "212", "212"}, {"3  ", "234", "3  "}, {"312", "312", "4  "}, {"4  ", "4  ", "5  "},
    {"5  ", "5  ", "5  "}, {"5  ", "6  ", "5  "}, {"6  ", "6  ", "6  "}, {"7  ", "7  ", "6  "},
    {"7  ", "7  ", "7  "}, {"8  ", "8  ", "7  "}, {"8  ", "9  ", "8  "}, {"9  ", "9  ", "9  "},
    {"9  ", "9  ", "9  "}};
constexpr const char* kDistance = "T  ";
constexpr const char* kDeadHeat = "D  ";

// The time in tenths by which the i-th finisher (from 0) trails the one before: mostly a
// few tenths, now and then more, most at the back of the field.
int gapBehind(const Race& race, int i, int finishers)
{
    const double c = chance({8, key(race.index), key(i)});
    int gap = c < 0.27 ? 0 : c < 0.55 ? 1 : c < 0.72 ? 2 : c < 0.83 ? 3 : c < 0.9 ? 4 : c < 0.94 ? 5
            : c < 0.97 ? 6 + static_cast<int>((c - 0.94) * 100) : 9 + static_cast<int>((c - 0.97) * 300);
    if (i >= finishers - 2 && chance({30, key(race.index), key(i)}) < 0.4)
        gap += 2 + static_cast<int>(chance({31, key(race.index), key(i)}) * 8);
    return gap;
}

// A runner does not finish about one race in a hundred: it leaves the finishing order, from
// which the payouts follow.
void strikeOut(Race& race)
{
    std::vector<int>& finishers = race.order;
    if (chance({32, key(race.index)}) < 0.012 && finishers.size() > 3) {
        const auto at = finishers.begin() + static_cast<long>(chance({33, key(race.index)}) * finishers.size());
        race.stopped = *at;
        finishers.erase(at);
    }
}

// As often a runner of a race of the weeks before, which have no payouts to refund, is
// excluded at the gate: it does not start.
void excludeAtTheGate(Race& race)
{
    if (!race.thisWeek() && chance({34, key(race.index)}) < 0.012)
        race.excluded.insert(1 + static_cast<int>(chance({35, key(race.index)}) * race.runners));
}

// The finishers' times, places and margins from the winner's time: a dead heat now and then
// among the unplaced, each of the two in the same place.
void timeTheFinish(Race& race)
{
    const int n = race.runners, finishers = static_cast<int>(race.order.size());
    race.margin.assign(n + 1, "   ");
    race.jyuni.assign(n + 1, 0);
    race.deadHeat.assign(n + 1, false);
    race.laps = lapTimes(race, winningTime(race));
    int t = std::accumulate(race.laps.begin(), race.laps.end(), 0);
    for (int i = 0; i < finishers; ++i) {
        const int u = race.order[i];
        race.jyuni[u] = i + 1;
        if (i > 0) {
            const int before = race.order[i - 1];
            const int gap = gapBehind(race, i, finishers);
            t += gap;
            const double pick = chance({36, key(race.index), key(i)});
            if (gap == 0 && i >= 6 && !race.deadHeat[before] && pick < 0.015) {
                // The pair is listed by horse number: the first of them keeps the margin to
                // the horse ahead, the second is the dead heat.
                race.margin[u] = kDeadHeat;
                if (u < before)
                    std::swap(race.margin[u], race.margin[before]);
                race.jyuni[u] = race.jyuni[before];
                race.deadHeat[u] = race.deadHeat[before] = true;
            } else {
                race.margin[u] = gap < static_cast<int>(std::size(kMargins)) ? kMargins[gap][static_cast<int>(pick * 3)]
                                                                             : kDistance;
            }
        }
        race.time[u] = t;
    }
}

// The runners' positions at the corners the race passes: each horse runs to its style, a
// front-runner near the lead, a closer at the back, and moves towards its finishing place as
// the race goes on; the runner that does not finish drops out at a corner. The running style
// of each run follows from its positions, and each corner's order is written as the passing
// order: horses abreast in brackets, a gap marked "-", a wide one "=".
void runTheCorners(Race& race)
{
    const int n = race.runners;
    race.corner.assign(n + 1, {});
    race.runStyle.assign(n + 1, 0);
    race.passing = {};
    race.lapOfCorner = cornersOf(race);
    std::vector<int> field = race.order;
    if (race.stopped)
        field.push_back(race.stopped);
    const int size = static_cast<int>(field.size());
    std::vector<double> early(n + 1), finish(n + 1);
    for (int i = 0; i < size; ++i) {
        const int u = field[i];
        const int style = samplecareer::styleOf(horse(race.horseAt(u)).kettoNum.mid(4).toInt());
        early[u] = style + 1.8 * (chance({24, key(race.index), key(u)}) - 0.5);
        finish[u] = i;
    }
    std::vector<int> byEarly = field;
    std::sort(byEarly.begin(), byEarly.end(), [&](int a, int b) { return early[a] < early[b]; });
    std::vector<double> earlyRank(n + 1);
    for (int i = 0; i < size; ++i)
        earlyRank[byEarly[i]] = i;
    std::vector<int> passed;
    for (int c = 1; c <= 4; ++c)
        if (race.lapOfCorner[c] > 0)
            passed.push_back(c);
    const int stopsAt = static_cast<int>(chance({37, key(race.index)}) * (passed.size() + 1));
    for (std::size_t k = 0; k < passed.size(); ++k) {
        const int c = passed[k];
        const double towards = passed.size() == 1 ? 0.55 : 0.1 + 0.5 * k / (passed.size() - 1);
        std::vector<std::pair<double, int>> at;
        for (int u : field)
            if (u != race.stopped || static_cast<int>(k) < stopsAt)
                at.push_back({(1 - towards) * earlyRank[u] + towards * finish[u]
                                  + 1.2 * (chance({25, key(race.index), key(u), key(c)}) - 0.5),
                              u});
        std::sort(at.begin(), at.end());
        QString text;
        for (std::size_t i = 0; i < at.size(); ++i) {
            const int u = at[i].second;
            race.corner[u][c] = static_cast<int>(i) + 1;
            const double gap = i == 0 ? 1 : at[i].first - at[i - 1].first;
            const bool abreast = gap < 0.3, nextAbreast = i + 1 < at.size() && at[i + 1].first - at[i].first < 0.3;
            if (i > 0)
                text += abreast ? "," : gap > 3 ? "=" : gap > 1.6 ? "-" : ",";
            if (!abreast && nextAbreast)
                text += "(";
            text += QString::number(u);
            if (abreast && !nextAbreast)
                text += ")";
        }
        race.passing[c] = text.replace(",(", "(").replace("),", ")");
    }
    for (int u : race.order) {
        int first = 0, last = 0;
        for (int c : passed) {
            first = first ? first : race.corner[u][c];
            last = race.corner[u][c];
        }
        if (passed.empty())
            first = last = static_cast<int>(earlyRank[u]) + 1;
        const double mean = (first + last) / 2.0;
        race.runStyle[u] = first == 1 ? 1 : mean <= size / 3.0 ? 2 : mean <= size * 2 / 3.0 ? 3 : 4;
    }
}

// Draws what the race holds: weights, win chances, the finishing order (each
// runner's chance of beating the rest is its win probability), the times, margins and the
// positions at the corners.
void settle(Race& race)
{
    const int n = race.runners;
    race.strength.assign(n + 1, 0.0);
    race.futan.assign(n + 1, 0);
    race.time.assign(n + 1, 0);
    for (int u = 1; u <= n; ++u) {
        race.futan[u] = futanOf(race, u, race.jockey[u]);
        race.strength[u] = strengthOf(race, u);
    }
    race.order.clear();
    if (!race.run())
        return;
    excludeAtTheGate(race);
    const std::vector<double> p = winProbabilities(race);
    std::vector<std::pair<double, int>> keys;
    for (int u = 1; u <= n; ++u)
        if (race.starts(u)) {
            const double e = chance({7, key(race.index), key(u)});
            keys.push_back({std::log(p[u]) - std::log(-std::log(std::max(e, 1e-12))), u});
        }
    std::sort(keys.begin(), keys.end(), std::greater<>());
    for (const auto& k : keys)
        race.order.push_back(k.second);
    strikeOut(race);
    timeTheFinish(race);
    runTheCorners(race);
}

// The weight change of a horse's first start: there is no weight before it to change from.
constexpr int kFirstStart = 999;

// The body weights of every run of the sample, in the order the horses ran: each run moves
// a horse's weight a little from the one before; a first start has no change.
void weighIn(std::vector<Race*>& runs)
{
    std::sort(runs.begin(), runs.end(), [](const Race* a, const Race* b) { return a->day < b->day; });
    std::vector<int> weight(gHorses.size());
    std::vector<int> count(gHorses.size());
    std::vector<bool> started(gHorses.size());
    for (std::size_t h = 0; h < gHorses.size(); ++h)
        weight[h] = gHorses[h].weight;
    for (Race* race : runs) {
        race->bodyWeight.assign(race->runners + 1, 0);
        race->weightChange.assign(race->runners + 1, 0);
        for (int u = 1; u <= race->runners; ++u) {
            if (!race->starts(u) && !race->excluded.contains(u))
                continue;  // scratched before the weigh-in
            const int h = race->horseAt(u);
            const int change = 2 * (static_cast<int>(chance({9, key(h), key(count[h]++)}) * 9) - 4);
            const int w = std::clamp(weight[h] + change, 400, 560);
            // A horse excluded at the gate has not started: its first start is still to come.
            const bool first = !started[h] && samplecareer::earlierCareer(gHorses[h].kettoNum).empty();
            started[h] = started[h] || race->starts(u);
            race->weightChange[u] = first ? kFirstStart : w - weight[h];
            race->bodyWeight[u] = weight[h] = w;
        }
    }
}

// The day-of changes: at each venue a jockey change in race 5, a course change in race 8
// and a later start of race 12 on both days, a scratch in race 3 on Sunday; Sunday's
// eighteen-runner race at venue 05 has a scratch, a jockey change and a weight change.
// A jockey with no ride in the race and no apprentice's allowance: the k-th such.
int freeJockey(const Race& race, int k)
{
    for (int j : race.riders)
        if (!apprentice(j) && std::find(race.jockey.begin(), race.jockey.end(), j) == race.jockey.end() && k-- == 0)
            return j;
    throw std::runtime_error("no free jockey for race " + race.key().toStdString());
}

void announce(std::vector<Race>& races)
{
    for (Race& race : races) {
        const bool sunday = race.day != kSaturday;
        if (race.raceNum == 3 && sunday)
            race.scratched.insert(2);
        if (race.raceNum == 5) {
            // The new jockey's allowance, or the one he lacks, changes the weight.
            const int after = freeJockey(race, 0);
            race.jockeyChanges.push_back({4, after, futanOf(race, 4, after) - futanOf(race, 4, race.jockey[4])});
        }
        race.courseChanged = race.raceNum == 8;
        race.laterStart = race.raceNum == 12 ? 10 : 0;
        if (sunday && race.grade == "C") {
            race.scratched.insert(7);
            race.jockeyChanges.push_back({12, freeJockey(race, 3), 0});
            race.jockeyChanges.push_back({15, race.jockey[15], -10});
        }
    }
}

// ---- the season --------------------------------------------------------------------------

// The horses of the stable the season enters its races from; those never entered are left
// out of the sample.
constexpr int kStable = 12000;

// A horse's record as the season goes: its starts, wins and prize money (in hundreds of
// yen) so far, the week from which it may run again and the week it last ran in the
// sample, both counted back from this week (0; -1 for none).
struct Form {
    int starts = 0;
    int wins = 0;
    long prize = 0;
    int ready = 0;
    int lastRun = -1;
};

// A horse's record before the sample's weeks: its earlier career, then ready to run from a
// week of chance, the older horses in the first weeks of the season, the two-year-olds
// from any week (some only after the sample's weeks).
Form earlierForm(int h)
{
    Form f;
    for (const samplecareer::CareerRun& run : samplecareer::earlierCareer(horse(h).kettoNum)) {
        ++f.starts;
        f.wins += run.place == 1;
        f.prize += run.prize;
    }
    f.ready = kPastWeeks + 2 - static_cast<int>(chance({15, key(h)}) * 9);
    if (horse(h).age == 2)
        f.ready = kPastWeeks - static_cast<int>(chance({15, key(h)}) * (kPastWeeks + 6));
    return f;
}

// The class a race is for: -1 the debut race, 0 the maiden races, 1 to 3 the 1勝 to 3勝
// classes, 4 the open races.
int raceClass(const Race& race)
{
    static const std::map<QString, int> kClasses = {{"701", -1}, {"703", 0}, {"005", 1},
                                                    {"010", 2},  {"016", 3}, {"999", 4}};
    return kClasses.at(race.klass);
}

// A horse's class from its record: -1 unraced, else the class its wins put it in.
int horseClass(const Horse& h, const Form& f)
{
    return f.starts == 0 ? -1 : samplecareer::classOfWins(h.age, f.wins);
}

// Whether a horse may be entered in a race of the given class.
bool fits(const Race& race, int klass, const Horse& h, const Form& f)
{
    return (race.ages == 4 ? h.age >= 3 : h.age == race.ages) && horseClass(h, f) == klass && (!race.fillies || h.sexCD == "2");
}

// The weeks a horse rests after its run in week w: mostly two to four, a few up to eight.
int restAfter(int h, int w)
{
    const double r = chance({14, key(h), key(w)});
    return r < 0.32 ? 2 : r < 0.64 ? 3 : r < 0.84 ? 4 : r < 0.94 ? 5 : r < 0.98 ? 6 : 8;
}

// The weight a horse carries by its age and sex, in tenths of a kilogram: two-year-olds
// 56 kg, three-year-olds 57 kg among themselves; among three-year-olds and up the older
// horses 58 kg and the three-year-olds 3 kg less in July and August, 2 kg in September and
// 1 kg from October; fillies and mares 2 kg less (two-year-olds 1 kg).
int weightByAge(const Race& race, const Horse& h)
{
    const int mare = h.sexCD == "2" ? (h.age == 2 ? 10 : 20) : 0;
    if (race.ages != 4)
        return (h.age == 2 ? 560 : 570) - mare;
    const int month = race.day.month();
    const int younger = h.age > 3 ? 0 : month <= 8 ? 30 : month == 9 ? 20 : 10;
    return 580 - younger - mare;
}

// The weights of a race's runners by its rule, in tenths of a kilogram: by age and sex, the
// same with a kilogram more for some in an allowance race, or the handicapper's: the
// runners ranked by their wins, then their prize money, the lowest 51 kg and a kilogram
// more for each class of the race, the highest 4 kg above it, fillies and mares 1 kg less.
void assignWeights(Race& race, const std::vector<Form>& form)
{
    const int n = race.runners;
    const auto standing = [&](int u) {
        const Form& f = form[race.horseAt(u)];
        return std::pair(f.wins, f.prize);
    };
    race.assigned.assign(n + 1, 0);
    for (int u = 1; u <= n; ++u) {
        const Horse& h = horse(race.horseAt(u));
        int futan = weightByAge(race, h);
        if (race.jyuryo == "2") {
            futan += chance({4, key(race.index), key(h.kettoNum.right(6).toInt())}) < 0.4 ? 10 : 0;
        } else if (race.jyuryo == "1") {
            int below = 0;
            for (int v = 1; v <= n; ++v)
                below += standing(v) < standing(u);
            futan = 500 + 10 * std::max(raceClass(race), 1) + 5 * (below * 8 / std::max(n - 1, 1))
                    - (h.sexCD == "2" ? 10 : 0);
        }
        race.assigned[u] = futan;
    }
}

// The last week in which a horse of three or more that has not run in the sample yet comes
// back to race: after it, the older horses' races are run by those in training, so that
// each of them has its recent runs in the sample.
constexpr int kLastReturn = 20;

// The horses that fit a race in week w, have rested and run in no other race of the week,
// in the order they are entered: first those in training (that ran in the sample's weeks
// before), the longest idle first, then horses new to the season (two-year-olds any week,
// older horses in its first weeks), last the older horses that come back late, each in an
// order of chance.
std::vector<std::pair<double, int>> candidates(const Race& race, int w, const std::vector<Form>& form,
                                               const std::vector<bool>& busy)
{
    std::vector<std::pair<double, int>> fit;
    const int klass = raceClass(race);
    for (int h = 0; h < static_cast<int>(gHorses.size()); ++h)
        if (!busy[h] && form[h].ready >= w && fits(race, klass, horse(h), form[h])) {
            const double c = chance({10, key(race.index), key(h)});
            fit.push_back({form[h].lastRun >= 0     ? c / (1 + form[h].ready - w)
                           : horse(h).age == 2 || w >= kLastReturn ? 1 + c
                                                                 : 2 + c,
                           h});
        }
    std::sort(fit.begin(), fit.end());
    return fit;
}

// The horses of a race's candidates that are not late returns.
int firstChoices(const std::vector<std::pair<double, int>>& fit)
{
    return static_cast<int>(std::count_if(fit.begin(), fit.end(), [](const auto& f) { return f.first < 2; }));
}

// Enters a race's field in week w from its candidates; when too few fit the race its
// number's programme drew, it becomes the one of its other races that more fit. A race
// runs with fewer than it was written for when no more fit (at least seven, with late
// returns if need be); then the post positions are drawn.
void enter(Race& race, int w, std::vector<Form>& form, std::vector<bool>& busy)
{
    const bool saturday = race.day.dayOfWeek() == Qt::Saturday;
    std::vector<std::pair<double, int>> fit = candidates(race, w, form, busy);
    const int choices = static_cast<int>(programmeOptions(race.raceNum, w, saturday).size());
    for (int shift = 1; shift < choices && firstChoices(fit) < std::min(race.runners, 10); ++shift) {
        Race other = race;
        setConditions(other, w, saturday, shift);
        std::vector<std::pair<double, int>> otherFit = candidates(other, w, form, busy);
        if (firstChoices(otherFit) > firstChoices(fit)) {
            race = other;
            fit = std::move(otherFit);
        }
    }
    constexpr int kFewest = 7;
    race.runners = std::min(race.runners, std::max(firstChoices(fit), std::min(kFewest, static_cast<int>(fit.size()))));
    if (race.runners < kFewest)
        throw std::runtime_error("too few horses for race " + race.key().toStdString());
    std::vector<std::pair<double, int>> field;
    for (int i = 0; i < race.runners; ++i) {
        const int h = fit[i].second;
        busy[h] = true;
        form[h].lastRun = w;
        field.push_back({chance({11, key(race.index), key(h)}), h});
    }
    std::sort(field.begin(), field.end());
    race.horses.clear();
    for (const auto& [draw, h] : field)
        race.horses.push_back(h);
    assignWeights(race, form);
}

// Counts a run race's results in its starters' records and rests them.
void tally(const Race& race, int w, std::vector<Form>& form)
{
    for (int u = 1; u <= race.runners; ++u) {
        if (race.excluded.contains(u))
            form[race.horseAt(u)].ready = w - restAfter(race.horseAt(u), w);
        if (!race.starts(u))
            continue;
        Form& f = form[race.horseAt(u)];
        const int place = race.place(u);
        ++f.starts;
        f.wins += place == 1;
        f.prize += race.prize(place);
        f.ready = w - restAfter(race.horseAt(u), w);
    }
}

// The week and the weeks before, settled: every horse with its age and sex, every race with
// its changes, runners, results and body weights, and each horse's record after Saturday.
struct World {
    std::vector<Race> races;
    std::vector<Race> past;
    std::vector<Form> form;
    int horses = 0;
};

// Keeps the horses of the stable that were entered, in the order of their numbers, and
// names them; the races refer to them by their new numbers.
void keepEntered(World& world, const std::vector<Form>& form)
{
    std::vector<int> number(gHorses.size(), -1);
    std::vector<Horse> kept;
    QSet<QString> names;
    for (std::size_t h = 0; h < gHorses.size(); ++h)
        if (form[h].lastRun >= 0) {
            number[h] = static_cast<int>(kept.size());
            kept.push_back(gHorses[h]);
            kept.back().name = nameOf(kept.back(), number[h], names);
            world.form.push_back(form[h]);
        }
    for (std::vector<Race>* list : {&world.past, &world.races})
        for (Race& race : *list)
            for (int& h : race.horses)
                h = number[h];
    gHorses = std::move(kept);
    world.horses = static_cast<int>(gHorses.size());
}

// The season, week by week from the first: each week's races entered and their jockeys
// booked, then run and counted in their horses' records; this week's with its day-of
// changes, Sunday's entered before Saturday is run.
World makeWorld()
{
    gHorses.clear();
    std::vector<Form> form;
    std::vector<int> lastJockey(kStable, -1);
    for (int h = 0; h < kStable; ++h) {
        gHorses.push_back(makeHorse(h));
        form.push_back(earlierForm(h));
    }
    World world;
    for (int w = kPastWeeks; w >= 0; --w) {
        std::vector<Race> races = racesOfWeek(w);
        std::vector<bool> busy(gHorses.size());
        for (Race& race : races)
            enter(race, w, form, busy);
        bookJockeys(races, lastJockey);
        if (w == 0)
            announce(races);
        for (Race& race : races) {
            settle(race);
            if (race.run())
                tally(race, w, form);
        }
        std::vector<Race>& list = w == 0 ? world.races : world.past;
        list.insert(list.end(), races.begin(), races.end());
    }
    std::sort(world.past.begin(), world.past.end(), [](const Race& a, const Race& b) { return a.index < b.index; });
    keepEntered(world, form);
    breedDams(gHorses);
    std::vector<Race*> runs;
    for (std::vector<Race>* list : {&world.past, &world.races})
        for (Race& race : *list)
            runs.push_back(&race);
    weighIn(runs);
    return world;
}

// The row of the master's counts that a sample run counts in.
samplecareer::CareerRun careerRun(const Race& race, int umaban)
{
    const QString track = race.track();
    const int ba = track == "11" ? 3 : track == "17" ? 2 : track == "23" ? 6 : 5;
    const int d = race.distance();
    const int band = d <= 1600 ? 1 : d <= 2200 ? 2 : 3;
    const bool dirt = race.onDirt();
    const int going = race.going[dirt ? 2 : 1].digitValue();
    const int place = race.place(umaban);
    return {ba, (dirt ? 3 : 0) + band, (dirt ? 4 : 0) + going, place, place > 0 ? race.style(umaban) : 0,
            race.prize(place)};
}

// Each horse's career: its earlier one and every result the sample holds for it.
std::vector<samplecareer::Career> careers(const World& w)
{
    std::vector<samplecareer::Career> all(w.horses);
    for (int h = 0; h < w.horses; ++h)
        for (const samplecareer::CareerRun& run : samplecareer::earlierCareer(horse(h).kettoNum))
            all[h].add(run);
    for (const std::vector<Race>* list : {&w.past, &w.races})
        for (const Race& race : *list)
            if (race.run())
                for (int u = 1; u <= race.runners; ++u)
                    if (race.starts(u))
                        all[race.horseAt(u)].add(careerRun(race, u));
    return all;
}

// ---- odds --------------------------------------------------------------------------------

// The chances of each bet of a race from its win probabilities, each runner's chance of a
// place after the ones before it being its share of what the rest hold.
struct Chances {
    std::vector<double> p;

    double exacta(int i, int j) const { return p[i] * p[j] / (1 - p[i]); }
    double trifecta(int i, int j, int k) const { return exacta(i, j) * p[k] / (1 - p[i] - p[j]); }
    double quinella(int i, int j) const { return exacta(i, j) + exacta(j, i); }
    double trio(int i, int j, int k) const
    {
        return trifecta(i, j, k) + trifecta(i, k, j) + trifecta(j, i, k) + trifecta(j, k, i) + trifecta(k, i, j)
               + trifecta(k, j, i);
    }
    int runners() const { return static_cast<int>(p.size()) - 1; }
    double wide(int i, int j) const
    {
        double sum = 0;
        for (int k = 1; k <= runners(); ++k)
            if (k != i && k != j)
                sum += trio(i, j, k);
        return sum;
    }
    double place(int i) const
    {
        double sum = 0;
        for (int j = 1; j <= runners(); ++j)
            for (int k = j + 1; k <= runners(); ++k)
                if (j != i && k != i)
                    sum += trio(i, j, k);
        return sum;
    }
};

// The share of the stakes that each kind of bet pays back.
constexpr double kWinRate = 0.80, kBracketRate = 0.775, kQuinellaRate = 0.775, kExactaRate = 0.75,
                 kTrioRate = 0.75, kTrifectaRate = 0.725;

// Odds in tenths from a pay-back rate and a chance: rounded down, at least 1.0.
long tenths(double rate, double chance, long most)
{
    return std::clamp(static_cast<long>(std::floor(rate / chance * 10 + 1e-9)), 10L, most);
}

// One bet of a race's odds: its horses (or frames), its odds in tenths (a low and a high
// value for place and wide bets), the pay of a winning ticket for 100 yen in tens of yen,
// its popularity; `off` for a bet not sold (a scratched runner, a frame of one).
struct Priced {
    std::vector<int> kumi;
    long odds = 0;
    long high = 0;
    long pay = 0;
    int ninki = 0;
    bool off = false;
};

struct OddsTable {
    std::vector<Priced> win, place, bracket, quinella, wide, exacta, trio, trifecta;
};

// Popularity: 1 for the lowest odds, the same for equal odds.
void rank(std::vector<Priced>& bets)
{
    std::vector<long> sold;
    for (const Priced& b : bets)
        if (!b.off)
            sold.push_back(b.odds);
    std::sort(sold.begin(), sold.end());
    for (Priced& b : bets)
        b.ninki = b.off ? 0 : 1 + static_cast<int>(std::lower_bound(sold.begin(), sold.end(), b.odds) - sold.begin());
}

// The combinations of `size` runners of n, in the order of the odds records: each in
// ascending order, or in every order for the bets on an order.
std::vector<std::vector<int>> combinations(int n, int size, bool ordered)
{
    std::vector<std::vector<int>> all;
    for (int x = 1; x <= n; ++x)
        for (int y = ordered ? 1 : x + 1; y <= n; ++y) {
            if (y == x)
                continue;
            if (size == 2) {
                all.push_back({x, y});
                continue;
            }
            for (int z = ordered ? 1 : y + 1; z <= n; ++z)
                if (z != x && z != y)
                    all.push_back({x, y, z});
        }
    return all;
}

// The odds of a place or wide bet from its expected odds in tenths: a range from 15% below
// to 30% above them, no higher than `most`; the pay of a winning ticket the expected odds.
Priced rangeOf(double expected, long most)
{
    Priced b;
    b.pay = std::clamp(static_cast<long>(std::floor(expected)), 10L, most);
    b.odds = std::clamp(static_cast<long>(std::floor(expected * 0.85)), 10L, b.pay);
    b.high = std::clamp(static_cast<long>(std::floor(expected * 1.3)), b.pay, std::max(b.pay, most));
    return b;
}

// A race's odds of every bet from one set of win probabilities.
OddsTable priceRace(const Race& race, const std::vector<double>& p)
{
    const int n = race.runners;
    const Chances c{p};
    const auto sold = [&](const std::vector<int>& kumi) {
        return std::all_of(kumi.begin(), kumi.end(), [&](int u) { return p[u] > 0; });
    };
    OddsTable t;
    for (int u = 1; u <= n; ++u) {
        Priced win{{u}}, place{{u}};
        win.off = place.off = p[u] <= 0;
        if (!win.off) {
            win.odds = win.pay = tenths(kWinRate, p[u], 9999);
            const Priced range = rangeOf(kWinRate / c.place(u) * 10, 9999);
            place.odds = range.odds;
            place.high = range.high;
            place.pay = range.pay;
        }
        t.win.push_back(win);
        t.place.push_back(place);
    }
    // The bracket quinella has a pool of its own: its bettors stake on each pair of frames
    // about its chance, more or less, and the pool pays back its share by their stakes.
    std::vector<double> stakes;
    double pool = 0;
    for (int x = 1; x <= 8; ++x)
        for (int y = x; y <= 8; ++y) {
            double pair = 0;
            for (int i = 1; i <= n; ++i)
                for (int j = i + 1; j <= n; ++j) {
                    const int a = race.wakuban(i), b = race.wakuban(j);
                    if (p[i] > 0 && p[j] > 0 && std::min(a, b) == x && std::max(a, b) == y)
                        pair += c.quinella(i, j);
                }
            stakes.push_back(pair * std::exp(0.5 * (chance({13, key(race.index), key(x), key(y)}) - 0.5)));
            pool += stakes.back();
        }
    for (int x = 1, k = 0; x <= 8; ++x)
        for (int y = x; y <= 8; ++y, ++k) {
            Priced b{{x, y}};
            b.off = stakes[k] <= 0;
            if (!b.off)
                b.odds = b.pay = tenths(kBracketRate, stakes[k] / pool, 99999);
            t.bracket.push_back(b);
        }
    const auto price = [&](std::vector<Priced>& bets, int size, bool ordered, double rate, long most,
                           const auto& chanceOf) {
        for (const std::vector<int>& kumi : combinations(n, size, ordered)) {
            Priced b{kumi};
            b.off = !sold(kumi);
            if (!b.off)
                b.odds = b.pay = tenths(rate, chanceOf(kumi), most);
            bets.push_back(b);
        }
    };
    price(t.quinella, 2, false, kQuinellaRate, 999999, [&](const auto& k) { return c.quinella(k[0], k[1]); });
    price(t.exacta, 2, true, kExactaRate, 999999, [&](const auto& k) { return c.exacta(k[0], k[1]); });
    price(t.trio, 3, false, kTrioRate, 999999, [&](const auto& k) { return c.trio(k[0], k[1], k[2]); });
    price(t.trifecta, 3, true, kTrifectaRate, 9999999,
          [&](const auto& k) { return c.trifecta(k[0], k[1], k[2]); });
    // A wide bet pays less than the quinella of its pair: its range lies below it.
    for (std::size_t i = 0; i < t.quinella.size(); ++i) {
        Priced b{t.quinella[i].kumi};
        b.off = t.quinella[i].off;
        if (!b.off) {
            const Priced range = rangeOf(kQuinellaRate / c.wide(b.kumi[0], b.kumi[1]) * 10,
                                         std::min(t.quinella[i].odds, 99999L));
            b.odds = range.odds;
            b.high = range.high;
            b.pay = range.pay;
        }
        t.wide.push_back(b);
    }
    for (std::vector<Priced>* bets : {&t.win, &t.place, &t.bracket, &t.quinella, &t.wide, &t.exacta, &t.trio,
                                      &t.trifecta})
        rank(*bets);
    return t;
}

const Priced& bet(const std::vector<Priced>& bets, const std::vector<int>& kumi)
{
    for (const Priced& b : bets)
        if (b.kumi == kumi)
            return b;
    throw std::runtime_error("no such bet");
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

// The condition codes of a race: the class for two-year-olds (and the youngest), or for
// three-year-olds and up.
QString jyokenCodes(const Race& race)
{
    QString codes;
    for (int n = 1; n <= 5; ++n)
        codes += race.ages == 2 ? (n == 1 || n == 5 ? race.klass : "000")
                 : race.ages == 3 ? (n == 2 || n == 5 ? race.klass : "000")
                                  : (n == 1 ? "000" : race.klass);
    return codes;
}

// The race symbol its conditions call for: three characters, who may run ("0" home-bred
// horses only, "A" mixed with foreign-bred ones, "N" international, as every graded
// race and most open ones are), the sexes ("2" fillies and mares only, "0" any) and whose
// horses ("1" designated, "3" designated by the trainers' ranking, "4" special designated
// jockeys, "0" none).
QString raceSymbol(const QString& grade, const QString& klass, bool fillies, bool twoYearOld, std::uint64_t seed)
{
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
    r.set(28, 1, race.day.dayOfWeek() == Qt::Saturday ? "1" : "2");
    const QString name = race.name();
    if (race.special()) {
        r.set(29, 4, code(race.index + 1, 4));
        r.set(33, 60, name);
        QString six = name;
        six.replace("ステークス", "Ｓ").replace("特別", "特");
        r.set(573, 20, name.left(10)).set(593, 12, six.left(6)).set(605, 6, name.left(3));
    }
    r.set(612, 3, race.nkai()).set(615, 1, race.grade).set(616, 1, " ");
    r.set(617, 2, race.ages == 2 ? "11" : race.ages == 3 ? "12" : "13")
        .set(619, 3, raceSymbol(race.grade, race.klass, race.fillies, race.ages == 2, key(race.index)))
        .set(622, 1, race.jyuryo);
    r.set(623, 15, jyokenCodes(race));
    const bool changed = result && race.courseChanged;
    r.set(698, 4, code(race.distance(), 4)).set(702, 4, "0000");
    r.set(706, 2, changed ? race.track() : race.cardTrack()).set(708, 2, changed ? race.cardTrack() : "00");
    r.set(710, 2, "  ").set(712, 2, "  ");
    for (int place = 1; place <= 7; ++place)
        r.set(714 + (place - 1) * 8, 8, code(race.prize(place), 8));
    for (int i = 0; i < 13; ++i)
        r.set(770 + i * 8, 8, "00000000");
    const bool later = result && race.laterStart != 0;
    r.set(874, 4, later ? race.hassoTime() : race.cardHassoTime()).set(878, 4, later ? race.cardHassoTime() : "0000");
    r.set(882, 2, code(race.runners, 2)).set(884, 2, code(result ? race.starters() : race.runners, 2));
    r.set(888, 3, result ? race.going : race.cardGoing());
    if (result) {
        r.set(886, 2, code(static_cast<int>(race.order.size()), 2));
        for (std::size_t f = 0; f < race.laps.size(); ++f)
            r.set(891 + static_cast<int>(f) * 3, 3, code(race.laps[f], 3));
        const auto sum = [&](std::size_t from, std::size_t count) {
            return code(std::accumulate(race.laps.begin() + from, race.laps.begin() + from + count, 0), 3);
        };
        const std::size_t laps = race.laps.size();
        r.set(966, 4, "0000").set(970, 3, sum(0, 3)).set(973, 3, sum(0, 4));
        r.set(976, 3, sum(laps - 3, 3)).set(979, 3, sum(laps - 4, 4));
        for (int corner = 1; corner <= 4; ++corner) {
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
    return change == kFirstStart || change == 0 ? " " : change > 0 ? "+" : "-";
}

// A race time or margin in tenths as the record writes it: minutes and tenths of seconds.
QString raceTime(int tenths)
{
    return QString::number(tenths / 600) + code(tenths % 600, 3);
}

QByteArray seRecord(const Race& race, int umaban, const QString& dataKubun, const char* stamp,
                    const OddsTable& odds)
{
    const bool result = dataKubun == "7";
    const Horse& h = horse(race.horseAt(umaban));
    const JockeyChange* change = result ? race.changeOf(umaban) : nullptr;
    const int jockey = change ? change->jockey : race.jockey[umaban];
    const int futan = race.futan[umaban] + (change ? change->futanChange : 0);
    RecordBuilder r = record(555, "SE", dataKubun, makeDateOf(stamp));
    r.raceKey(12, race.key());
    r.set(28, 1, QString::number(race.wakuban(umaban))).set(29, 2, code(umaban, 2)).set(31, 10, h.kettoNum);
    r.set(41, 36, h.name).set(77, 2, "00").set(79, 1, h.sexCD).set(80, 1, "1");
    r.set(81, 2, "0" + QString::number(1 + h.kettoNum.right(1).toInt() % 4));
    r.set(83, 2, code(h.age, 2)).set(85, 1, trainerTozai(h.trainer));
    r.set(86, 5, trainerCode(h.trainer)).set(91, 8, trainerShort(h.trainer));
    r.set(99, 6, ownerCode(h.owner)).set(105, 64, ownerName(h.owner)).set(169, 60, ownerSilks(h.owner).text);
    r.set(289, 3, code(futan, 3)).set(292, 3, change && change->futanChange ? code(race.futan[umaban], 3) : "000");
    r.set(295, 1, umaban % 5 == 0 ? "1" : "0").set(297, 5, jockeyCode(jockey));
    r.set(302, 5, change && change->jockey != race.jockey[umaban] ? jockeyCode(race.jockey[umaban]) : "00000");
    r.set(307, 8, jockeyShort(jockey)).set(323, 1, minaraiOf(race, jockey)).set(324, 1, "0");
    if (!result)
        return r.bytes();
    const int place = race.place(umaban);
    const bool finished = place > 0;
    const int change2 = race.weightChange[umaban];
    r.set(325, 3, code(race.bodyWeight[umaban], 3)).set(328, 1, weightChangeSign(change2));
    r.set(329, 3, change2 == kFirstStart ? "999" : code(std::abs(change2), 3));
    const QString jyuni = code(finished ? race.jyuni[umaban] : 0, 2);
    r.set(332, 1, race.stopped == umaban ? "4" : race.excluded.contains(umaban) ? "2" : "0");
    r.set(333, 2, jyuni).set(335, 2, jyuni);
    r.set(337, 1, race.deadHeat[umaban] ? "1" : "0").set(338, 1, race.deadHeat[umaban] ? "2" : "0");
    r.set(339, 4, raceTime(race.time[umaban])).set(343, 3, race.margin[umaban]);
    const Priced& win = bet(odds.win, {umaban});
    r.set(360, 4, code(win.odds, 4)).set(364, 2, code(win.ninki, 2));
    int turn = place;  // the position at the last corner
    for (int corner = 1; corner <= 4; ++corner) {
        r.set(352 + (corner - 1) * 2, 2, code(race.cornerPosition(corner, umaban), 2));
        turn = race.lapOfCorner[corner] > 0 ? race.cornerPosition(corner, umaban) : turn;
    }
    r.set(366, 8, code(race.prize(place), 8)).set(374, 8, "00000000");
    // The last three furlongs: the race's, and the time lost to the winner, less for those
    // who came from behind.
    const int last3 = std::accumulate(race.laps.end() - 3, race.laps.end(), 0);
    const int behind = race.time[umaban] - race.time[race.order[0]];
    const int own = std::clamp(last3 + behind - (turn - 1) * 3 / 2, last3 - 12, last3 + behind);
    r.set(391, 3, finished ? code(own, 3) : "000");
    // The winner's rival is the second, everyone else's the winner.
    const int rival = place == 1 ? race.order[1] : race.order[0];
    r.set(394, 10, horse(race.horseAt(rival)).kettoNum).set(404, 36, horse(race.horseAt(rival)).name);
    const int diff = race.time[umaban] - race.time[rival];
    r.set(532, 4, !finished ? "9999" : (diff < 0 ? "-" : "+") + code(std::abs(diff), 3)).set(536, 1, "0");
    r.set(553, 1, QString::number(race.style(umaban)));
    return r.bytes();
}

QString pay(long tens)
{
    return code(static_cast<int>(std::min(tens * 10, 999999999L)), 9);
}

QByteArray hrRecord(const Race& race, const char* stamp, const OddsTable& odds)
{
    const int a = race.order[0], b = race.order[1], c = race.order[2];
    RecordBuilder r = record(719, "HR", "2", makeDateOf(stamp));
    r.raceKey(12, race.key());
    r.set(28, 2, code(race.runners, 2)).set(30, 2, code(race.starters(), 2));
    r.set(32, 9, "000000000").set(41, 9, "000000000").set(50, 9, "000000000");
    r.set(59, 28, QString(28, '0')).set(87, 8, "00000000").set(95, 8, "00000000");
    const Priced& win = bet(odds.win, {a});
    r.set(103, 2, code(a, 2)).set(105, 9, pay(win.pay)).set(114, 2, code(win.ninki, 2));
    for (int i = 0; i < 3; ++i) {
        const Priced& place = bet(odds.place, {race.order[i]});
        r.set(142 + i * 13, 2, code(race.order[i], 2)).set(144 + i * 13, 9, pay(place.pay))
            .set(153 + i * 13, 2, code(place.ninki, 2));
    }
    const int wa = std::min(race.wakuban(a), race.wakuban(b)), wb = std::max(race.wakuban(a), race.wakuban(b));
    const Priced& bracket = bet(odds.bracket, {wa, wb});
    r.set(207, 2, QString::number(wa) + QString::number(wb)).set(209, 9, pay(bracket.pay))
        .set(218, 2, code(bracket.ninki, 2));
    const auto sorted = [](std::vector<int> kumi) {
        std::sort(kumi.begin(), kumi.end());
        return kumi;
    };
    const auto kumiText = [](const std::vector<int>& kumi) {
        QString text;
        for (int p : kumi)
            text += code(p, 2);
        return text;
    };
    const Priced& quinella = bet(odds.quinella, sorted({a, b}));
    r.set(246, 4, kumiText(quinella.kumi)).set(250, 9, pay(quinella.pay)).set(259, 3, code(quinella.ninki, 3));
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

// A number of `digits` digits, or the marks of a bet not sold after a scratch.
QString figure(const Priced& b, long value, int digits)
{
    return b.off ? QString(digits, '*') : code(static_cast<int>(value), digits);
}

// The stages of a race's odds: while it is sold, at its post time, after its result.
constexpr const char* kOddsOnSale = "1";
constexpr const char* kOddsAtPost = "3";
constexpr const char* kOddsFinal = "4";

// The odds records of a race, win and place to trifecta, of a stage, announced at `happyo`
// (mmddhhmm).
std::vector<QByteArray> oddsRecords(const Race& race, const OddsTable& odds, const char* stage,
                                    const QString& makeDate, const QString& happyo, int starters)
{
    const int n = race.runners;
    const auto head = [&](const char* type, int length) {
        RecordBuilder r = record(length, type, stage, makeDate);
        r.raceKey(12, race.key());
        r.set(28, 8, happyo).set(36, 2, code(n, 2)).set(38, 2, code(starters, 2));
        return r;
    };
    std::vector<QByteArray> records;

    RecordBuilder o1 = head("O1", 962);
    o1.set(40, 1, "1").set(41, 1, "1").set(42, 1, "1").set(43, 1, "3");
    for (int p = 1; p <= n; ++p) {
        const Priced& win = odds.win[p - 1];
        const Priced& place = odds.place[p - 1];
        o1.set(44 + (p - 1) * 8, 8, code(p, 2) + figure(win, win.odds, 4) + figure(win, win.ninki, 2));
        o1.set(268 + (p - 1) * 12, 12,
               code(p, 2) + figure(place, place.odds, 4) + figure(place, place.high, 4) + figure(place, place.ninki, 2));
    }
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
        const int horses = static_cast<int>(c.bets->front().kumi.size());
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

QByteArray chRecord(int t, const char* stamp = kMastersStamp)
{
    RecordBuilder r = record(3862, "CH", "1", makeDateOf(stamp));
    r.set(12, 5, trainerCode(t)).set(17, 1, "0").set(18, 8, code(1990 + t % 35, 4) + "0301").set(26, 8, "00000000");
    r.set(34, 8, code(1950 + t % 35, 4) + "1010").set(42, 34, trainerName(t)).set(76, 30, trainerName(t));
    r.set(106, 8, trainerShort(t)).set(194, 1, "1").set(195, 1, trainerTozai(t));
    r.set(196, 20, tozaiName(trainerTozai(t)));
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

// A course of the week: its venue, track and distance, the best time raced on it and a race
// of the sample run on it.
struct Course {
    const Venue* venue;
    QString track;
    int distance;
    int best;
    const Race* race;
    auto operator<=>(const Course& o) const
    {
        return std::tie(venue->jyoCD, track, distance) <=> std::tie(o.venue->jyoCD, o.track, o.distance);
    }
};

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

// ---- day-of changes ----------------------------------------------------------------------

// Announced at hh:mm on the race day: its MakeDate and announcement time (mmddhhmm).
RecordBuilder announcement(int length, const char* type, const Race& race, const char* hhmm)
{
    RecordBuilder r = record(length, type, "1", race.year() + race.monthDay());
    r.raceKey(12, race.key()).set(28, 8, race.monthDay() + hhmm);
    return r;
}

// The body weights of every runner of a race; none for a scratched runner.
QByteArray whRecord(const Race& race)
{
    RecordBuilder r = announcement(847, "WH", race, race.hassoTime().left(2) == "10" ? "0930" : "1000");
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

QByteArray avRecord(const Race& race, int umaban, const char* hhmm)
{
    RecordBuilder av = announcement(78, "AV", race, hhmm);
    av.set(36, 2, code(umaban, 2)).set(38, 36, horse(race.horseAt(umaban)).name).set(74, 3, "001");
    return av.bytes();
}

QByteArray jcRecord(const Race& race, const JockeyChange& c, const char* hhmm)
{
    const int before = race.jockey[c.umaban];
    const QString futanBefore = code(race.futan[c.umaban], 3), futanAfter = code(race.futan[c.umaban] + c.futanChange, 3);
    RecordBuilder jc = announcement(161, "JC", race, hhmm);
    jc.set(36, 2, code(c.umaban, 2)).set(38, 36, horse(race.horseAt(c.umaban)).name);
    jc.set(74, 3, futanAfter).set(77, 5, jockeyCode(c.jockey)).set(82, 34, jockeyName(c.jockey));
    jc.set(116, 1, minaraiOf(race, c.jockey));
    jc.set(117, 3, futanBefore).set(120, 5, jockeyCode(before)).set(125, 34, jockeyName(before));
    jc.set(159, 1, minaraiOf(race, before));
    return jc.bytes();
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
            records.push_back(jcRecord(race, c, race.raceNum == 5 ? "1015" : c.futanChange ? "1110" : "1100"));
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

// No two horses of the sample, the course records' holders among them, share a name, nor
// does any with an ancestor.
void checkNames(const World& w, int courses)
{
    QSet<QString> names;
    for (int h = 0; h < w.horses; ++h)
        names << horse(h).name;
    for (int n = 0; n < courses; ++n)
        names << horseName(w.horses + n);
    if (names.size() != w.horses + courses)
        throw std::runtime_error("two horses of the sample share a name");
    checkPedigrees(names);
}

void writeWeek(const QString& folder)
{
    const World world = makeWorld();
    const std::vector<Race>& races = world.races;
    const std::vector<Course> courseList = courses(world);
    checkNames(world, static_cast<int>(courseList.size()));

    std::vector<QByteArray> cards, results, payouts, odds;
    for (const Race& race : races) {
        cards.push_back(raRecord(race, "2", kCardsStamp));
        const OddsTable final = priceRace(race, winProbabilities(race));
        for (int p = 1; p <= race.runners; ++p)
            cards.push_back(seRecord(race, p, "2", kCardsStamp, final));
        const QString today = race.year() + race.monthDay();
        writeFile(folder + "/rt/0B30/" + race.oddsKey() + ".txt",
                  oddsRecords(race, final, kOddsAtPost, today, race.monthDay() + race.hassoTime(), race.starters()));
        if (race.day != kSaturday) {
            // Sunday's odds of Saturday evening, sold before the day's scratches.
            const OddsTable evening = priceRace(race, winProbabilities(race, true));
            const std::vector<QByteArray> records =
                oddsRecords(race, evening, kOddsOnSale, makeDateOf(kOddsStamp), kSaturday.toString("MMdd") + "1700",
                            race.runners);
            odds.insert(odds.end(), records.begin(), records.end());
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
    std::vector<QByteArray> payoutsRealTime = payouts;
    payoutsRealTime.insert(payoutsRealTime.end(), results.begin(), results.end());

    // The weeks before, each in the file of its Sunday evening.
    for (int w = 1; w <= kPastWeeks; ++w) {
        const std::string stamp = kSaturday.addDays(1 - 7 * w).toString("yyyyMMdd").toStdString() + "170000";
        std::vector<QByteArray> records;
        for (const Race& race : world.past) {
            if (race.index / 48 != w)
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
    for (bool newer : {true, false}) {
        const QString spec = newer ? "/RCVN/" : "/RCOV/";
        std::vector<QByteArray> masters;
        for (int j = 0; j < kJockeys; ++j)
            masters.push_back(ksRecord(j));
        for (int t = 0; t < kTrainers; ++t)
            masters.push_back(chRecord(t));
        for (int b = 0; b < kBreeders; ++b)
            masters.push_back(brRecord(b, newer));
        for (int o = 0; o < kOwners; ++o)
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
