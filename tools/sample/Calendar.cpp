#include "sample/Calendar.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sample {

namespace {

// The jump courses: over the turf, some crossing the dirt course (52), 中山's grand courses
// over its cross course (51), the outer courses of 京都 and 阪神 and the ones of two laps.
const Venue kVenueTable[] = {
    {"01", "17", "24", {1200, 1500, 1800, 2000, 2600}, {1700, 2400}, {}, true, {}},
    {"02", "17", "24", {1200, 1800, 2000, 2600}, {1700, 2400}, {}, true, {}},
    {"03", "17", "24", {1200, 1800, 2000, 2600}, {1700, 2400}, {}, true, {{2750, "54"}, {3380, "58"}}},
    {"04", "11", "23", {1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400}, {1200, 1800, 2500}, {1600, 1800, 2000}, true,
     {{2850, "53"}, {3250, "53"}, {3290, "53"}}},
    {"05", "11", "23", {1400, 1600, 1800, 2000, 2300, 2400, 2500, 3400}, {1300, 1400, 1600, 2100, 2400}, {}, true,
     {{3000, "52"}, {3110, "52"}}},
    {"06", "17", "24", {1200, 1600, 1800, 2000, 2200, 2500, 3600}, {1200, 1800, 2400, 2500}, {1200, 1600, 2200}, true,
     {{2880, "52"}, {3200, "55"}, {3350, "58"}, {4100, "51", true}, {4250, "51", true}}},
    {"07", "11", "23", {1200, 1400, 1600, 2000, 2200, 3000}, {1200, 1400, 1800, 1900}, {}, false,
     {{3000, "52"}, {3300, "54"}, {3330, "54"}}},
    {"08", "17", "24", {1200, 1400, 1600, 1800, 2000, 2200, 2400, 3000, 3200}, {1200, 1400, 1800, 1900},
     {1600, 1800, 2200, 2400, 3000, 3200}, false, {{2910, "54"}, {3170, "56"}, {3930, "55"}}},
    {"09", "17", "24", {1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 3000, 3200}, {1200, 1400, 1800, 2000},
     {1600, 1800, 2400, 2600}, false, {{2970, "52"}, {3140, "57"}, {3900, "59"}}},
    {"10", "17", "24", {1200, 1700, 1800, 2000, 2600}, {1000, 1700, 2400}, {}, false, {{2860, "52"}, {3390, "58"}}}};

constexpr Meeting kMeetings[] = {
    {"03", "02", 25, 4}, {"07", "02", 25, 4}, {"02", "01", 25, 4}, {"04", "02", 21, 6}, {"10", "02", 21, 6},
    {"01", "01", 21, 6}, {"06", "04", 15, 4}, {"09", "04", 15, 4}, {"04", "03", 12, 4}, {"05", "04", 11, 4},
    {"08", "04", 11, 4}, {"05", "05", 7, 5},  {"08", "05", 7, 5},  {"03", "03", 6, 4},  {"06", "05", 2, 4},
    {"09", "05", 2, 4},  {"07", "04", 2, 2}};

// The words of the specials' names and the months they fit (from, to): the names of the
// months in their own, those of the summer, the autumn and the winter in theirs, some of
// any month of the half season; more than the season has specials.
struct Word {
    const char* word;
    int from, to;
};
constexpr Word kWords[] = {
    {"カゼマチヅキ", 6, 6}, {"フミヅキ", 7, 7}, {"ハヅキ", 8, 8}, {"イロドリヅキ", 9, 9}, {"カミナシヅキ", 10, 10},
    {"シモフリヅキ", 11, 11}, {"ハルマチヅキ", 12, 12},
    {"カキツバタ", 6, 6}, {"ミズバショウ", 6, 6}, {"ホタルビ", 6, 7}, {"ツユバレ", 6, 7}, {"クチナシ", 6, 7},
    {"ナツツバキ", 6, 7}, {"ハンゲショウ", 6, 7}, {"アオアラシ", 6, 7}, {"ミドリカゼ", 6, 7}, {"サユリ", 6, 8},
    {"ナツアカネ", 7, 8}, {"ユウナギ", 7, 8}, {"ナツグモ", 7, 8}, {"シオサイ", 7, 8}, {"ナギサ", 7, 8},
    {"イサリビ", 7, 8}, {"ユウスズミ", 7, 8}, {"ハマナデシコ", 7, 8}, {"サルスベリ", 7, 9}, {"ノウゼンカズラ", 7, 8},
    {"ネムノキ", 6, 7}, {"ヤマユリ", 7, 8}, {"カッコウ", 6, 7}, {"ホトトギス", 6, 7}, {"オオルリ", 6, 8},
    {"コマドリ", 6, 8}, {"ナツノカゼ", 7, 8}, {"セミシグレ", 7, 8}, {"ウミボタル", 7, 8}, {"ヒグラシ", 7, 9},
    {"ツユクサ", 7, 9}, {"アサツユ", 8, 10}, {"コオロギ", 8, 10}, {"スズムシ", 8, 10}, {"ワレモコウ", 8, 10},
    {"オミナエシ", 8, 9}, {"クズノハ", 8, 10}, {"マツムシ", 8, 10}, {"ヨイノホシ", 8, 9},
    {"アキザクラ", 9, 10}, {"ススキノハラ", 9, 11}, {"アキノオカ", 9, 10}, {"ツキミダンゴ", 9, 9},
    {"イワシグモ", 9, 10}, {"ノギク", 9, 11}, {"フジバカマ", 9, 10}, {"キンモクセイ", 9, 10}, {"ギンモクセイ", 9, 10},
    {"ヤマブドウ", 9, 10}, {"アケビ", 9, 10}, {"ザクロ", 9, 10}, {"イナホ", 9, 10}, {"ミノリ", 9, 10},
    {"アキアカネ", 9, 10}, {"ウロコグモ", 9, 10}, {"マンゲツ", 9, 9}, {"イザヨイ", 9, 9}, {"ジュウゴヤ", 9, 9},
    {"ヤマノアキ", 9, 11}, {"カリガネ", 10, 11}, {"ハツモミジ", 10, 11}, {"イチョウナミキ", 10, 11},
    {"ニシキギ", 10, 11}, {"モミジガリ", 10, 11}, {"アキバレ", 10, 11}, {"ハゼモミジ", 10, 11}, {"ナナカマド", 10, 11},
    {"ヒタキ", 10, 11}, {"ヒヨドリ", 10, 12}, {"ヤマガラ", 10, 12}, {"エナガ", 10, 12}, {"コゲラ", 10, 12},
    {"セキレイ", 10, 12}, {"サザンカ", 11, 12}, {"ヤツデ", 11, 12}, {"コハル", 11, 11}, {"ハツシモ", 11, 11},
    {"コガラシ", 11, 12}, {"シグレ", 11, 12}, {"ツグミ", 11, 12}, {"オシドリ", 11, 12}, {"マガモ", 11, 12},
    {"ハクチョウ", 11, 12}, {"ヨシガモ", 11, 12}, {"ミソサザイ", 11, 12}, {"ホクセイ", 11, 12},
    {"ハツユキ", 11, 12}, {"ヒメツバキ", 11, 12}, {"キタカゼ", 11, 12}, {"ヤマオロシ", 11, 12},
    {"フユザクラ", 12, 12}, {"カンツバキ", 12, 12}, {"ユキミ", 12, 12}, {"ミゾレ", 12, 12},
    {"フユガスミ", 12, 12}, {"シラユキ", 12, 12}, {"カザハナ", 12, 12}, {"ジュヒョウ", 12, 12}, {"ユキウサギ", 12, 12},
    {"ナンテン", 12, 12}, {"フユノアカリ", 12, 12}, {"シラカゼ", 12, 12}, {"フユボシ", 12, 12}, {"カンゲツ", 12, 12},
    {"ユキアカリ", 12, 12}, {"ギンセツ", 12, 12}, {"ムヒョウ", 12, 12}, {"シモバシラ", 12, 12}, {"ツララ", 12, 12},
    {"フブキ", 12, 12}, {"アラレ", 12, 12}, {"ネユキ", 12, 12}, {"ユキゲ", 12, 12}, {"ヤブコウジ", 12, 12},
    {"カンボタン", 12, 12}, {"ロウゲツ", 12, 12}, {"トウジ", 12, 12}, {"シモノハラ", 12, 12}, {"シクラメン", 12, 12},
    {"フユノニワ", 12, 12}, {"セツゲツカ", 12, 12}, {"ユキヤマ", 12, 12}, {"ヒョウザン", 12, 12}, {"ユキグニ", 12, 12},
    {"ハクギン", 12, 12}, {"シロタエ", 12, 12}, {"ヒョウケツ", 12, 12}, {"カンスズメ", 12, 12}, {"コユキ", 12, 12},
    {"オオワシ", 12, 12}, {"フユノハナ", 12, 12},
    {"ミネノソラ", 6, 12}, {"アカツキ", 6, 12}, {"カワセミ", 6, 12}, {"ヤマノハ", 6, 12}, {"タカネ", 6, 12},
    {"ミサキ", 6, 12}, {"シオミ", 6, 12}, {"ハマカゼ", 6, 12}, {"ツキシロ", 6, 12}, {"ユウヅツ", 6, 12},
    {"アケボシ", 6, 12}, {"ウシオ", 6, 12}, {"ミズカガミ", 6, 12},
    {"ツユゾラ", 6, 7}, {"アマガエル", 6, 7}, {"ホタルブクロ", 6, 7}, {"ミナモ", 6, 7}, {"アオタ", 6, 7},
    {"タウエ", 6, 7}, {"カタツムリ", 6, 7}, {"ヒルガオ", 6, 7}, {"アオバヤマ", 6, 7}, {"アオタケ", 6, 7},
    {"セセラギ", 6, 7}, {"アメアガリ", 6, 7}, {"ハナショウブ", 6, 7}, {"アオウメ", 6, 7}, {"ササノツユ", 6, 7},
    {"ミズノオト", 6, 7}, {"ウスアオ", 6, 7}, {"ナツノハジメ", 7, 7}, {"ヤマビラキ", 7, 7}, {"ウミビラキ", 7, 7},
    {"カワビラキ", 7, 7}, {"ササブネ", 7, 7}, {"ナツノトモシビ", 7, 8}, {"ナツノヨ", 7, 8}, {"ナツノホシ", 7, 8},
    {"ナツゾラ", 7, 8}, {"ユウヤケ", 7, 8}, {"センコウハナビ", 7, 8}, {"ウチミズ", 7, 8}, {"カザグルマ", 7, 8},
    {"フウリン", 7, 8}, {"スイレン", 7, 8}, {"アサガオ", 7, 8}, {"ナツマツリ", 7, 8}, {"ミナミカゼ", 7, 8},
    {"シロクモ", 7, 8}, {"ニュウドウグモ", 7, 8}, {"イソカゼ", 7, 8}, {"ナミマ", 7, 8}, {"シラナミ", 7, 8},
    {"ハマユウ", 7, 8}, {"ハマヒルガオ", 7, 8}, {"ウミネコ", 7, 8}, {"カモメ", 7, 8}, {"キンギョ", 7, 8},
    {"ホオズキ", 7, 8}, {"ツキミソウ", 7, 8}, {"ヨルガオ", 7, 8}, {"アマノガワ", 7, 8}, {"ホシマツリ", 7, 8},
    {"オリヒメ", 7, 8}, {"ヒコボシ", 7, 8}, {"ナツクサ", 7, 8}, {"クサブエ", 7, 8}, {"ヤマセ", 7, 8},
    {"トビウオ", 7, 8}, {"ヤマメ", 7, 8}, {"イワナ", 7, 8}, {"カジカ", 7, 8}, {"アブラゼミ", 7, 8},
    {"クマゼミ", 7, 8}, {"カブトムシ", 7, 8}, {"クワガタ", 7, 8}, {"ミズナラ", 7, 8}, {"シラカバ", 7, 8},
    {"カラマツ", 7, 8}, {"ハイマツ", 7, 8}, {"クロユリ", 7, 8}, {"チングルマ", 7, 8}, {"コマクサ", 7, 8},
    {"ワタスゲ", 7, 8}, {"ヤナギラン", 7, 8}, {"ナツノウミ", 7, 8}, {"ミズアカリ", 7, 8}, {"ハマボウフウ", 7, 8},
    {"シオマネキ", 7, 8}, {"ナギノウミ", 7, 8}, {"ユウナミ", 7, 8}, {"アサナギ", 7, 8}, {"ヨイマツリ", 7, 8},
    {"ボンオドリ", 7, 8}, {"ヤグラダイコ", 7, 8}, {"ナツアザミ", 7, 8}, {"ミヤマオダマキ", 7, 8}, {"エゾリス", 7, 8},
    {"シマフクロウ", 7, 8}, {"ナツヤマ", 7, 8}, {"ハヅキノソラ", 8, 8}, {"ナツノオワリ", 8, 8}, {"ノコリビ", 8, 8},
    {"ザンショ", 8, 8}, {"ハヅキヤマ", 8, 8}, {"ミズカゼ", 7, 9}, {"カワアカリ", 7, 9}, {"ウスバカゲロウ", 7, 9},
    {"トンボ", 7, 9}, {"シオカガミ", 7, 9}, {"ハマチドリ", 7, 9}, {"コアジサシ", 7, 9}, {"ミサゴ", 7, 9},
    {"イソヒヨドリ", 7, 9}, {"ウミツバメ", 7, 9}, {"キアゲハ", 7, 9}, {"アゲハ", 7, 9}, {"シジミチョウ", 7, 9},
    {"ルリタテハ", 7, 9}, {"オオムラサキ", 7, 9}, {"ミヤマクワガタ", 7, 9}, {"ヤマトンボ", 7, 9},
    {"カワトンボ", 7, 9}, {"イトトンボ", 7, 9}, {"ツキノウミ", 7, 9}, {"ホシアカリ", 7, 9}, {"ヨゾラ", 7, 9},
    {"ミズノワ", 7, 9}, {"ナミノオト", 7, 9}, {"シオノカ", 7, 9}, {"ハマカンザシ", 7, 9}, {"イソギク", 7, 9},
    {"ヤマナミ", 6, 12}, {"タニカゼ", 6, 12}, {"カワラ", 6, 12}, {"オカノウエ", 6, 12}, {"ハラッパ", 6, 12},
    {"ミチクサ", 6, 12}, {"ノハラ", 6, 12}, {"ミズウミ", 6, 12}, {"イズミ", 6, 12}, {"サトヤマ", 6, 12},
    {"ヤマサト", 6, 12}, {"オオゾラノシタ", 6, 12}, {"タカダイ", 6, 12}, {"ミハラシ", 6, 12}, {"トオアサ", 6, 12},
    {"イリエ", 6, 12}, {"シマカゲ", 6, 12}, {"ミサキカゼ", 6, 12}, {"ユウナギノオカ", 6, 12}, {"アサヒカゲ", 6, 12},
    {"ユウヒカゲ", 6, 12}, {"ツキカゲノミチ", 6, 12}, {"ホシゾラ", 6, 12}, {"ミズキ", 6, 12}, {"ハナミズキ", 6, 12},
    {"シラカシ", 6, 12}, {"クスノキ", 6, 12}, {"ケヤキ", 6, 12}, {"ヒノキ", 6, 12}, {"スギナミ", 6, 12},
    {"ヤマザクラ", 6, 12}, {"ツクツクボウシ", 8, 9}, {"ノワキ", 8, 9}, {"ハギノツユ", 8, 9}, {"クズバナ", 8, 9},
    {"オバナ", 8, 9}, {"カルカヤ", 8, 9}, {"ムシノネ", 8, 9}, {"ムシシグレ", 8, 9}, {"ヨナガ", 8, 9},
    {"ウラボン", 8, 9}, {"ナガレボシ", 8, 9}, {"ホシノヨ", 8, 9}, {"ハツアキ", 8, 9}, {"ソヨギ", 8, 9},
    {"シュウショ", 8, 9}, {"シュウブン", 9, 9}, {"アキノヨナガ", 9, 9}, {"アキノケハイ", 9, 10}, {"アキクサ", 9, 10},
    {"アキノタ", 9, 10}, {"マンジュシャゲ", 9, 10}, {"アキノハラ", 9, 10}, {"ツキミノオカ", 9, 10},
    {"クリノミ", 9, 10}, {"カキノミ", 9, 10}, {"ドングリ", 9, 10}, {"シイノミ", 9, 10}, {"トチノミ", 9, 10},
    {"クルミ", 9, 10}, {"イネカリ", 9, 10}, {"ハサギ", 9, 10}, {"ワラヅカ", 9, 10}, {"カカシ", 9, 10},
    {"ナルコ", 9, 10}, {"アキマツリ", 9, 10}, {"サトマツリ", 9, 10}, {"ツキノヒカリ", 9, 10}, {"ユウゲツ", 9, 10},
    {"アキノソラ", 9, 10}, {"スミワタリ", 9, 10}, {"アキツバメ", 9, 10}, {"ソヨカゼ", 9, 10}, {"タカイソラ", 9, 10},
    {"ユウモヤ", 9, 10}, {"アキノヤマ", 9, 10}, {"ムラサキシキブ", 9, 10}, {"ノチノツキ", 10, 10},
    {"アキフカシ", 10, 10}, {"コノハ", 10, 11}, {"オチバ", 10, 11}, {"カレハ", 10, 11}, {"モミジバ", 10, 11},
    {"ウスモミジ", 10, 11}, {"ツタモミジ", 10, 11}, {"ヤマモミジ", 10, 11}, {"イロハ", 10, 11},
    {"ワタリドリ", 10, 11}, {"ヒシクイ", 10, 11}, {"キクノハナ", 10, 11}, {"コギク", 10, 11}, {"キクビヨリ", 10, 11},
    {"アキノミネ", 10, 11}, {"ヤマノイロ", 10, 11}, {"ノコンギク", 10, 11}, {"アキツ", 10, 11}, {"コナラ", 10, 11},
    {"クヌギ", 10, 11}, {"ヤマニシキ", 10, 11}, {"カゼノイロ", 10, 11}, {"アキノヒ", 10, 11}, {"ミネノツキ", 10, 11},
    {"トオヤマ", 10, 11}, {"ユウツヅミ", 10, 11}, {"ヤマガキ", 10, 11}, {"ヤマブキイロ", 10, 11},
    {"コガネイロ", 10, 11}, {"ベニサシ", 10, 11}, {"コハルビヨリ", 11, 11}, {"ハツカゼ", 11, 11},
    {"フユドナリ", 11, 11}, {"シモフリヤマ", 11, 11}, {"コハルカゼ", 11, 11}, {"シモノハナ", 11, 11},
    {"ハツシモヤマ", 11, 11}, {"オチバミチ", 11, 11}, {"ヤマガラス", 10, 12}, {"カケス", 10, 12},
    {"ウソドリ", 10, 12}, {"アトリ", 10, 12}, {"マヒワ", 10, 12}, {"ジョウビタキ", 10, 12}, {"ルリビタキ", 10, 12},
    {"シメドリ", 10, 12}, {"イカル", 10, 12}, {"ツグミノモリ", 10, 12}, {"ユキノハラ", 12, 12},
    {"ユキワタリ", 12, 12}, {"シロキツネ", 12, 12}, {"フユノミズウミ", 12, 12}, {"ヒョウカ", 12, 12},
    {"ユキアソビ", 12, 12}, {"ユキダルマ", 12, 12}, {"カマクラビ", 12, 12}, {"フユノツキヨ", 12, 12},
    {"コオリバシ", 12, 12}, {"ユキノミチ", 12, 12}, {"シロフクロウ", 12, 12}, {"アキノユウヒ", 9, 11},
    {"ツキアカリ", 9, 11}, {"ツキノミヤコ", 9, 11}, {"シロススキ", 9, 11}, {"フユジタク", 11, 12},
    {"フユゴモリ", 11, 12}, {"ユキムカエ", 11, 12}, {"ハツゴオリ", 11, 12}, {"シモヨ", 11, 12}, {"サムゾラ", 11, 12},
    {"フユノソラ", 11, 12}, {"カンプウ", 11, 12}, {"カラカゼ", 11, 12}, {"キタオロシ", 11, 12}, {"フユビ", 11, 12},
    {"ヒダマリ", 11, 12}, {"ヒナタボッコ", 11, 12}, {"タキビ", 11, 12}, {"ユズユ", 11, 12}, {"ダイダイ", 11, 12},
    {"ミカンバタケ", 11, 12}, {"ユキノヤマ", 11, 12}, {"フユガラス", 11, 12}, {"ツルオト", 11, 12},
    {"フユイチゴ", 11, 12}, {"カンノイリ", 11, 12}, {"フユノカワ", 11, 12}, {"ヤマノユキ", 11, 12},
    {"シモバレ", 11, 12}, {"フユノアサ", 11, 12}, {"サムカゼ", 11, 12}, {"シモノアサ", 11, 12},
    {"ユキモヨウ", 11, 12}, {"フユモヤ", 11, 12}, {"カワギリ", 11, 12}, {"アサギリ", 11, 12}, {"ヨギリ", 11, 12},
    {"ホシサユ", 11, 12}, {"ツキサユ", 11, 12}, {"ミゾレビ", 11, 12}, {"カンノツキ", 11, 12}, {"フユノヒ", 11, 12},
    {"フユノミチ", 11, 12}, {"フユコダチ", 11, 12}};

// The day of the k-th special, this week's first: three a venue and day, Saturday's first;
// an invalid date for a number of a week's third venue where the week has none.
QDate specialDay(int k)
{
    constexpr int kOfWeek = kRacesPerWeek / kRacesPerDay * 3;
    const int venueDay = k % kOfWeek / 3, venues = static_cast<int>(meetingsOf(k / kOfWeek).size());
    return venueDay < 2 * venues ? kSaturday.addDays(-7 * (k / kOfWeek) + venueDay / venues) : QDate();
}

// The word of each special by its number: the specials take the words in turn, day by day
// from the season's first, each the fitting one whose months end the soonest, so that no
// word is left without a day it fits; a word names one special of the season.
const std::vector<int>& wordsOfSpecials()
{
    static const std::vector<int> words = [] {
        const int count = (kPastWeeks + 1) * (kRacesPerWeek / kRacesPerDay * 3);
        std::vector<int> of(count, -1);
        std::vector<bool> used(std::size(kWords));
        for (int k = count - 1; k >= 0; --k) {
            const QDate day = specialDay(k);
            if (!day.isValid())
                continue;
            int best = -1;
            for (int i = 0; i < static_cast<int>(std::size(kWords)); ++i)
                if (!used[i] && kWords[i].from <= day.month() && day.month() <= kWords[i].to
                    && (best < 0 || kWords[i].to < kWords[best].to))
                    best = i;
            if (best < 0)
                throw std::runtime_error("no name for a special of month " + std::to_string(day.month()));
            used[best] = true;
            of[k] = best;
        }
        return of;
    }();
    return words;
}

// The ending of a special's name by its race number, so that the three specials of one
// word differ: race 9 a 特別, race 10 a 賞, race 11 a ステークス, now and then a カップ, or
// as an open handicap a ハンデキャップ.
QString specialEnding(int raceNum, bool openHandicap, std::uint64_t seed)
{
    if (raceNum == 9)
        return u("特別");
    if (raceNum == 10)
        return u("賞");
    if (openHandicap)
        return u("ハンデキャップ");
    return u(chance({49, seed}) < 0.25 ? "カップ" : "ステークス");
}

using Posts = std::array<int, kRacesPerDay>;

// The posts of a venue's day in minutes, as drawn the n-th time: the first race from 9:50 to
// 10:10, a lunch break of 40 to 55 minutes after the fourth, the main race (11) from 15:20,
// in the summer from 15:30, to 15:45, in December to 15:35, the tenth 35 or 40 minutes
// before it and the last 40 or 45 after it; the races between 25 to 35 minutes apart.
Posts drawPosts(const QDate& day, int slot, int n)
{
    const std::uint64_t d = key(static_cast<int>(day.toJulianDay()));
    const auto pick = [&](std::uint64_t salt, int count) {
        return static_cast<int>(chance({salt, d, key(slot), key(n)}) * count);
    };
    const bool summer = day.month() == 7 || day.month() == 8, december = day.month() == 12;
    Posts at{};
    at[0] = 9 * 60 + 50 + 5 * pick(91, 5);
    at[10] = 15 * 60 + (summer ? 30 : 20) + 5 * pick(92, summer || december ? 4 : 6);
    at[11] = at[10] + 40 + 5 * pick(93, 2);
    const int tenth = at[10] - 35 - 5 * pick(94, 2), lunch = 40 + 5 * pick(95, 4);
    // The eight intervals before races 2 to 4 and 6 to 10 share the time left, the drawn
    // ones five minutes longer than the others.
    std::vector<std::pair<double, int>> gaps;
    for (int r : {1, 2, 3, 5, 6, 7, 8, 9})
        gaps.push_back({chance({96, d, key(slot), key(n), key(r)}), r});
    std::sort(gaps.begin(), gaps.end());
    const int rest = tenth - at[0] - lunch, base = rest / 8 / 5 * 5;
    std::array<int, kRacesPerDay> gap{};
    gap[4] = lunch;
    for (std::size_t i = 0; i < gaps.size(); ++i)
        gap[gaps[i].second] = base + (static_cast<int>(i) * 5 < rest - 8 * base ? 5 : 0);
    for (int r = 1; r < 10; ++r)
        at[r] = at[r - 1] + gap[r];
    return at;
}

// Whether none of the posts drawn starts at the minute of one of the others'.
bool apart(const Posts& drawn, std::initializer_list<const Posts*> others)
{
    return std::none_of(drawn.begin(), drawn.end(), [&](int t) {
        return std::any_of(others.begin(), others.end(),
                           [&](const Posts* o) { return std::find(o->begin(), o->end(), t) != o->end(); });
    });
}

// The posts of a day's venues: the western's drawn again until none starts at the minute of
// one of the eastern's, failing that five minutes from them. On a day of three venues the
// western's keep apart from the minutes five after the eastern's as well, else start five
// before them, which leaves the third those minutes where no draw of its own keeps apart
// from both.
std::array<Posts, 3> postsOfDay(const QDate& day, bool third)
{
    std::array<Posts, 3> posts{drawPosts(day, 0, 0)};
    const Posts& east = posts[0];
    Posts after = east, before = east;
    for (int r = 0; r < kRacesPerDay; ++r) {
        after[r] += 5;
        before[r] -= 5;
    }
    const auto draw = [&](int slot, int tries, std::initializer_list<const Posts*> others, const Posts& failing) {
        for (int n = 0; n < tries; ++n)
            if (const Posts drawn = drawPosts(day, slot, n); apart(drawn, others))
                return drawn;
        return failing;
    };
    if (!third)
        posts[1] = draw(1, 64, {&east}, east[10] <= 15 * 60 + 40 ? after : before);
    else {
        posts[1] = draw(1, 256, {&east, &after}, before);
        posts[2] = draw(2, 256, {&east, &posts[1]}, after);
    }
    return posts;
}

} // namespace

int postTime(const QDate& day, int slot, int raceNum)
{
    static std::map<QDate, std::array<Posts, 3>> drawn;
    auto at = drawn.find(day);
    if (at == drawn.end())
        at = drawn.emplace(day, postsOfDay(day, meetingsOf((day.daysTo(kSaturday) + 1) / 7).size() == 3)).first;
    return at->second[slot][raceNum - 1];
}

const Venue* venueOf(const QString& jyoCD)
{
    for (const Venue& v : kVenueTable)
        if (jyoCD == QLatin1String(v.jyoCD))
            return &v;
    throw std::runtime_error("no venue " + jyoCD.toStdString());
}

std::vector<const Meeting*> meetingsOf(int w)
{
    std::vector<const Meeting*> found;
    for (const Meeting& m : kMeetings)
        if (w <= m.firstWeek && w > m.firstWeek - m.weeks)
            found.push_back(&m);
    if (found.size() < 2 || found.size() > 3)
        throw std::runtime_error("a week of the season without two or three meetings");
    return found;
}

QString Venue::turfTrack(int kyori) const
{
    if (QLatin1String(jyoCD) == QLatin1String("04") && kyori == 1000)
        return "10";
    if (std::find(outerDistances.begin(), outerDistances.end(), kyori) == outerDistances.end())
        return turf;
    return QLatin1String(turf) == QLatin1String("11") ? "12" : "18";
}

QString Venue::jumpTrack(int kyori) const
{
    for (const JumpCourse& c : jumps)
        if (c.kyori == kyori)
            return c.track;
    throw std::runtime_error(std::string("no jump course of ") + std::to_string(kyori) + " m at " + jyoCD);
}

QString specialName(int k, const QString& klass, const QString& jyuryo)
{
    const std::vector<int>& words = wordsOfSpecials();
    if (k < 0 || k >= static_cast<int>(words.size()))
        throw std::runtime_error("more specials than names");
    return u(kWords[words[k]].word) + specialEnding(9 + k % 3, klass == "999" && jyuryo == "1", key(k));
}

QString recordRaceName(int month, int n, int raceNum, bool openHandicap)
{
    std::vector<int> fit;
    for (int i = 0; i < static_cast<int>(std::size(kWords)); ++i)
        if (kWords[i].from <= month && month <= kWords[i].to)
            fit.push_back(i);
    if (fit.empty())  // the months of the first half of the year: a word of any month
        for (int i = 0; i < static_cast<int>(std::size(kWords)); ++i)
            if (kWords[i].to - kWords[i].from >= 6)
                fit.push_back(i);
    const int word = fit[static_cast<std::size_t>(chance({55, key(n)}) * fit.size())];
    return u(kWords[word].word) + specialEnding(raceNum, openHandicap, key(1000 + n));
}

} // namespace sample
