#include "sample/Horses.h"

#include "sample/Calendar.h"
#include "sample/People.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>

namespace sample {

namespace {

// The words the names of the sample's horses and their ancestors are made of, each with
// what it means.
struct Word {
    const char* kana;
    const char* meaning;
};
constexpr Word kWords[] = {
    {"ステラ", "星（伊）"}, {"ルーチェ", "光（伊）"}, {"ヴェント", "風（伊）"}, {"マーレ", "海（伊）"}, {"ソーレ", "太陽（伊）"}, {"フィオーレ", "花（伊）"},
    {"ソーニョ", "夢（伊）"}, {"ノッテ", "夜（伊）"}, {"アルバ", "夜明け（伊）"}, {"ヴィータ", "人生（伊）"}, {"フォルテ", "強く（伊）"}, {"ドルチェ", "甘美な（伊）"},
    {"アニマ", "魂（伊）"}, {"セレーノ", "晴れやかな（伊）"}, {"ヴォーチェ", "声（伊）"}, {"ネーヴェ", "雪（伊）"}, {"ピオッジャ", "雨（伊）"}, {"モンターニャ", "山（伊）"},
    {"ストラーダ", "道（伊）"}, {"コラッジョ", "勇気（伊）"}, {"シエロ", "空（西）"}, {"ルス", "光（西）"}, {"ビエント", "風（西）"}, {"エスペランサ", "希望（西）"},
    {"ソンリサ", "微笑み（西）"}, {"ファロ", "灯台（西）"}, {"ミラグロ", "奇跡（西）"}, {"ヌーベ", "雲（西）"}, {"アレグリア", "喜び（西）"}, {"カミーノ", "道（西）"},
    {"コラソン", "心（西）"}, {"フエゴ", "火（西）"}, {"ティエラ", "大地（西）"}, {"リオ", "川（西）"}, {"オラ", "波（西）"}, {"エトワール", "星（仏）"},
    {"ソレイユ", "太陽（仏）"}, {"レーヴ", "夢（仏）"}, {"シエル", "空（仏）"}, {"フルール", "花（仏）"}, {"ボヌール", "幸福（仏）"}, {"アンジュ", "天使（仏）"},
    {"エスポワール", "希望（仏）"}, {"ヴォヤージュ", "旅（仏）"}, {"ミニュイ", "真夜中（仏）"}, {"オーロール", "曙（仏）"}, {"シャルム", "魅力（仏）"},
    {"ネージュ", "雪（仏）"}, {"ブリーズ", "そよ風（仏）"}, {"リュンヌ", "月（仏）"}, {"ソワレ", "夜会（仏）"}, {"ジョワ", "喜び（仏）"}, {"ボンヌ", "良い（仏）"},
    {"シュテルン", "星（独）"}, {"リヒト", "光（独）"}, {"ヴィント", "風（独）"}, {"トラウム", "夢（独）"}, {"ブリッツ", "稲妻（独）"}, {"ハイマート", "故郷（独）"},
    {"フロイデ", "喜び（独）"}, {"ヴァルト", "森（独）"}, {"クラフト", "力（独）"}, {"ゾンネ", "太陽（独）"}, {"ムート", "勇気（独）"}, {"ベルク", "山（独）"},
    {"ヴェレ", "波（独）"}, {"アロハ", "愛（ハワイ語）"}, {"マナ", "霊力（ハワイ語）"}, {"ホク", "星（ハワイ語）"}, {"ナル", "波（ハワイ語）"}, {"ラニ", "天（ハワイ語）"},
    {"アヌエヌエ", "虹（ハワイ語）"}, {"マカニ", "風（ハワイ語）"}, {"ルクス", "光（羅）"}, {"アストラ", "星々（羅）"}, {"ノヴァ", "新星（羅）"},
    {"フェリクス", "幸運な（羅）"}, {"アウラ", "微風（羅）"}, {"ヴィア", "道（羅）"}, {"テラ", "大地（羅）"}, {"アクア", "水（羅）"}, {"ウルス", "熊（羅）"},
    {"ヴェリタス", "真実（羅）"}, {"フォルトゥナ", "運命の女神（羅）"}, {"カエルム", "空（羅）"}, {"ブレイブ", "勇敢な"}, {"ハート", "心"}, {"スカイ", "空"},
    {"マイト", "力"}, {"ライジング", "昇る"}, {"サンダー", "雷"}, {"フレイム", "炎"}, {"ストーム", "嵐"}, {"グローリー", "栄光"}, {"ジャーニー", "旅"},
    {"ハーモニー", "調和"}, {"ブルーム", "開花"}, {"ウィッシュ", "願い"}, {"ホープ", "希望"}, {"リバー", "川"}, {"フォレスト", "森"}, {"メドウ", "牧草地"},
    {"ハーバー", "港"}, {"ランタン", "灯り"}, {"コンパス", "羅針盤"}, {"ピーク", "頂"}, {"トレイル", "小道"}, {"ギャラント", "勇ましい"}, {"ノーブル", "高貴な"},
    {"スウィフト", "速い"}, {"ラッシュ", "突進"}, {"ダッシュ", "疾走"}, {"シャイン", "輝き"}, {"スパーク", "火花"}, {"ブレイズ", "炎"}, {"ウェーブ", "波"},
    {"クラウン", "王冠"}, {"ジュエル", "宝石"}, {"パール", "真珠"}, {"クリスタル", "水晶"}, {"オーシャン", "大洋"}, {"アイランド", "島"}, {"ソング", "歌"},
    {"ダンス", "踊り"}, {"メロディ", "旋律"}, {"リズム", "律動"}, {"ビート", "鼓動"}, {"ファンファーレ", "祝いの曲"}, {"ゲート", "門"}, {"タワー", "塔"},
    {"ブリッジ", "橋"}, {"キャッスル", "城"}, {"ガーデン", "庭"}, {"ハーベスト", "収穫"}, {"サンセット", "夕日"}, {"トワイライト", "薄明"},
    {"ミッドナイト", "真夜中"}, {"ムーンライト", "月光"}, {"スターダスト", "星屑"}, {"レインボー", "虹"}, {"オーロラ", "極光"}, {"コメット", "彗星"},
    {"メテオ", "流星"}, {"ギャラクシー", "銀河"}, {"プラネット", "惑星"}, {"ハヤテ", "疾風"}, {"ツバサ", "翼"}, {"ヒカリ", "光"}, {"ミライ", "未来"},
    {"イブキ", "息吹"}, {"ホマレ", "誉れ"}, {"ハルカ", "遥か"}, {"カガヤキ", "輝き"}, {"ヒビキ", "響き"}, {"ミノリ", "実り"}, {"アカツキ", "暁"},
    {"シズク", "雫"}, {"ツムギ", "紬"}, {"ナギ", "凪"}, {"イナズマ", "稲妻"}, {"ホムラ", "炎"}, {"ミヤビ", "雅"}, {"ココロ", "心"}, {"マコト", "誠"},
    {"カナタ", "彼方"}, {"ノゾミ", "望み"}, {"アサヒ", "朝日"}, {"オオゾラ", "大空"}, {"ハナビ", "花火"}, {"コハク", "琥珀"}, {"ヒスイ", "翡翠"},
    {"サンゴ", "珊瑚"}, {"ルリイロ", "瑠璃色"}, {"アカネ", "茜"}, {"ワカバ", "若葉"}, {"コノミ", "木の実"}, {"モミジ", "紅葉"}, {"ユウヒ", "夕日"},
    {"ツキヨ", "月夜"}, {"ホシゾラ", "星空"}, {"アマツ", "天の"}, {"タカラ", "宝"}, {"イサミ", "勇み"}, {"キボウ", "希望"}, {"チカラ", "力"},
    {"ユウシャ", "勇者"}, {"ミチシルベ", "道しるべ"}, {"トモシビ", "灯火"}, {"ハルノヒ", "春の日"}, {"ナツゾラ", "夏空"}, {"アキゾラ", "秋空"}, {"フユビ", "冬日"},
    {"ウララ", "うららか"}, {"マドカ", "円か"}, {"サヤカ", "清か"}, {"スバル", "昴"}, {"オリオン", "星座の名"}, {"シリウス", "星の名"}, {"アルタイル", "星の名"}, {"リゲル", "星の名"}, {"カペラ", "星の名"}, {"ポラリス", "北極星"}, {"ペガサス", "天馬"}, {"グリフォン", "伝説の獣"},
    {"フェニックス", "不死鳥"}, {"ユニコーン", "一角獣"}, {"ドラゴン", "竜"}, {"タイタン", "巨人"}, {"アトラス", "天を支える巨人"}, {"ヘリオス", "太陽神（希）"},
    {"セレネ", "月の女神（希）"}, {"ガイア", "大地の女神（希）"}, {"イリス", "虹の女神（希）"}, {"ゼフィール", "西風（希）"}, {"エオス", "曙の女神（希）"},
    {"ソフィア", "知恵（希）"}, {"カリス", "優美（希）"}, {"アガペ", "愛（希）"}, {"クレオ", "栄光（希）"}, {"ニケ", "勝利の女神（希）"}, {"フローラ", "花の女神（羅）"},
    {"ルミナ", "光（羅）"}, {"ピアチェーレ", "喜び（伊）"}, {"カンパーナ", "鐘（伊）"}, {"フォンターナ", "泉（伊）"}, {"イゾラ", "島（伊）"}, {"ポルト", "港（伊）"},
    {"パラッツォ", "宮殿（伊）"}, {"ベッロ", "美しい（伊）"}, {"ヴェローチェ", "速い（伊）"}, {"アルディート", "大胆な（伊）"}};

// The words that end some names of colts and geldings, and of fillies.
constexpr Word kColtWords[] = {{"キング", "王"}, {"ボーイ", "少年"}, {"プリンス", "王子"}, {"タイガー", "虎"}, {"オー", "王"}};
constexpr Word kFillyWords[] = {{"ヒメ", "姫"}, {"クイン", "女王"}, {"レディ", "淑女"}, {"プリンセス", "王女"}, {"ガール", "少女"}};

// The endings the origins of some names carry.
constexpr const char* kWishes[] = {"活躍を願って", "大成を願って", "飛躍を願って", "末永い活躍を祈って",
                                   "幸多かれと願って", "颯爽と走る姿から", "美しい馬体から", "明るい気性から",
                                   "生まれた朝の空から", "輝く未来を願って", "力強い走りから", "人々に愛されるように"};

// The ancestors of the sample's horses are three generations of stallions and of mares: the
// sires of the horses and the dams, then the parents of those, then theirs. Each ancestor's
// parents follow from it alone, so that it has the same parents in every pedigree.
std::array<int, kGenerations> gMares{};  // the dams of the horses, their dams and theirs

// An ancestor's place among all ancestors of its kind, from the first generation on.
int serialOf(const Ancestor& a)
{
    int serial = a.index;
    for (int g = 0; g < a.generation; ++g)
        serial += a.mare ? gMares[g] : kStallions[g];
    return serial;
}

// A stallion's sire in turn among the stallions of the generation before; a mare's sire
// drawn so that a few stallions are the sires of many of the mares, most of a few.
Ancestor sireOf(const Ancestor& a)
{
    const int g = a.generation + 1;
    if (a.mare)
        return {false, g, static_cast<int>(std::pow(chance({46, key(g), key(a.index)}), 1.8) * kStallions[g])};
    return {false, g, (a.index * 5 + 3) % kStallions[g]};
}

Ancestor damOf(const Ancestor& a)
{
    const int g = a.generation + 1;
    return {true, g, (a.index * (a.mare ? 13 : 11) + (a.mare ? 5 : 7)) % gMares[g]};
}

} // namespace

namespace {

// A name made of words: the name, what it means, the word it begins with.
struct Made {
    QString name;
    QString origin;
    QString lead;
};

const Word& wordAt(double draw)
{
    return kWords[static_cast<std::size_t>(draw * std::size(kWords))];
}

// Whether a name says a part twice in a row.
bool repeats(const QString& name)
{
    for (int len = 2; len * 2 <= name.size(); ++len)
        for (int at = 0; at + 2 * len <= name.size(); ++at)
            if (name.mid(at, len) == name.mid(at + len, len))
                return true;
    return false;
}

// A name of two words, or of one now and then, up to nine characters.
Made wordsName(std::uint64_t seed, int attempt, double single)
{
    const auto draw = [&](int what) { return chance({80, seed, key(attempt), key(what)}); };
    const Word& first = wordAt(draw(1));
    if (draw(2) < single)
        return {u(first.kana), u(first.meaning), u(first.kana)};
    const Word& second = wordAt(draw(3));
    return {u(first.kana) + u(second.kana), u(first.meaning) + "＋" + u(second.meaning), u(first.kana)};
}

// The names of real horses that the words above could spell.
constexpr const char* kRealHorses[] = {"ベガ", "コラソンハート", "ステラヴェローチェ", "ヴェントヴォーチェ", "アサヒライジング"};

bool real(const QString& name)
{
    return std::any_of(std::begin(kRealHorses), std::end(kRealHorses), [&](const char* r) { return name.contains(u(r)); });
}

// A name is taken when it is used, too long, says a part twice or is a real horse's.
bool unfit(const QString& name, const QSet<QString>& used)
{
    return name.size() < 2 || name.size() > 9 || used.contains(name) || repeats(name) || real(name);
}

// The ancestors' names and the words they begin with, by kind and place (serialOf).
std::vector<Made> gStallionNames, gMareNames;
QSet<QString> gNames;  // every name of the sample's horses and ancestors

// The name of horse n: its owner's prefix and a word where the owner names its horses so;
// else a part of its sire's or dam's name and a word now and then, or a word or two; now
// and then it ends in a word of its sex. The origin says what it means, at times with a
// wish of its owner.
Made horseNameOf(int n, bool filly, const QString& prefix, const QString& sireLead, const QString& damLead)
{
    for (int attempt = 0;; ++attempt) {
        const auto draw = [&](int what) { return chance({81, key(n), key(attempt), key(what)}); };
        // Now and then a word of its sex.
        const Word& word = draw(5) >= 0.08 ? wordAt(draw(1))
                           : filly         ? kFillyWords[static_cast<std::size_t>(draw(1) * std::size(kFillyWords))]
                                           : kColtWords[static_cast<std::size_t>(draw(1) * std::size(kColtWords))];
        const Word& first = wordAt(draw(6));   // before a word of its sex
        Made m;
        const double shape = draw(2);
        if (!prefix.isEmpty())
            m = {prefix + u(word.kana), "冠名＋" + u(word.meaning), prefix};
        else if (shape < 0.07)
            m = {sireLead + u(word.kana), "父名の一部＋" + u(word.meaning), sireLead};
        else if (shape < 0.14)
            m = {damLead + u(word.kana), "母名の一部＋" + u(word.meaning), damLead};
        else if (draw(5) < 0.08)
            m = {u(first.kana) + u(word.kana), u(first.meaning) + "＋" + u(word.meaning), u(first.kana)};
        else
            m = wordsName(key(n) + 1000000, attempt, 0.15);
        if (unfit(m.name, gNames) || m.name.startsWith(u("ロード")))
            continue;
        if (draw(3) < 0.3) {
            const QString wished = m.origin + "。" + u(kWishes[static_cast<std::size_t>(draw(4) * std::size(kWishes))]);
            if (lenB(wished) <= 64)
                m.origin = wished;
        }
        if (lenB(m.origin) > 64)
            continue;
        return m;
    }
}

} // namespace

// Horse h of the stable the season draws its runners from: two to eight years old, colts,
// fillies and (from three) a few geldings; over the jumps, or turning to them in the season's
// weeks, mostly geldings, about one in seven a mare. Its name is given once it runs.
Horse makeHorse(int h)
{
    Horse x;
    const double a = chance({1, key(h)});
    x.age = a < 0.36 ? 2 : a < 0.6 ? 3 : a < 0.78 ? 4 : a < 0.91 ? 5 : a < 0.95 ? 6 : a < 0.98 ? 7 : 8;
    x.kettoNum = QString::number(2026 - x.age) + code(100001 + h, 6);
    x.sexCD = h % 3 == 1 ? "2" : x.age > 2 && h % 7 == 3 ? "3" : "1";
    if (samplecareer::jumper(100001 + h, x.age))
        x.jumpsFrom = kPastWeeks + 1;
    else if (samplecareer::turnsToJumps(100001 + h, x.age))
        x.jumpsFrom = 1 + static_cast<int>(chance({130, key(h)}) * kPastWeeks);
    if (x.jumpsFrom >= 0) {
        const double sex = chance({131, key(h)});
        x.sexCD = sex < 0.15 ? "2" : sex < 0.7 ? "3" : "1";
    }
    x.owner = 0;  // the owner and the breeder are given once the horses of the sample are known
    x.trainer = h * 7 % kTrainers;
    x.breeder = 0;
    x.sire = static_cast<int>(std::pow(chance({42, key(h)}), 1.6) * kStallions[0]);
    x.dam = 0;  // given once the horses of the sample are known
    x.ability = samplecareer::ability(100001 + h);
    // The body weight: about 475 kg for a colt, 455 kg for a filly, most within 50 kg of it.
    const double spread = chance({2, key(h)}) + chance({123, key(h)}) + chance({124, key(h)}) - 1.5;
    x.weight = 2 * ((x.sexCD == "2" ? 228 : 238) + static_cast<int>(std::lround(spread * 26)));
    return x;
}

std::vector<Horse> gHorses;

const Horse& horse(int h)
{
    return gHorses.at(h);
}

QString nameOf(const Ancestor& a)
{
    return (a.mare ? gMareNames : gStallionNames).at(serialOf(a)).name;
}

// The breeding number of an ancestor: stallions from 100, mares from 1000000.
QString breedingNumber(const Ancestor& a)
{
    return code((a.mare ? 1000000 : 100) + serialOf(a), 8);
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

void nameHorses(std::vector<Horse>& horses)
{
    gNames.clear();
    gStallionNames.clear();
    gMareNames.clear();
    for (bool mare : {false, true}) {
        std::vector<Made>& names = mare ? gMareNames : gStallionNames;
        for (int g = 0; g < kGenerations; ++g)
            for (int i = 0; i < (mare ? gMares[g] : kStallions[g]); ++i) {
                Made m;
                for (int attempt = 0; m.name.isEmpty() || unfit(m.name, gNames); ++attempt)
                    m = wordsName(key(mare ? 500000 : 400000) + key(names.size()), attempt, mare ? 0.1 : 0.2);
                gNames << m.name;
                names.push_back(m);
            }
    }
    for (std::size_t n = 0; n < horses.size(); ++n) {
        Horse& h = horses[n];
        const std::array<Ancestor, 14> pedigree = pedigreeOf(h);
        const Made m = horseNameOf(static_cast<int>(n), h.sexCD == "2", ownerPrefix(h.owner), gStallionNames[serialOf(pedigree[0])].lead,
                                   gMareNames[serialOf(pedigree[1])].lead);
        h.name = m.name;
        h.origin = m.origin;
        gNames << m.name;
    }
}

// The holder of course record n: a horse of years before, of a name of none of the sample's.
QString recordHolderName(int n)
{
    for (int attempt = 0;; ++attempt) {
        const Made m = wordsName(key(900000 + n), attempt, 0.1);
        if (!unfit(m.name, gNames))
            return m.name;
    }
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
    for (std::size_t i = 0; i < horses.size(); ++i) {
        Horse& h = horses[i];
        const int year = h.kettoNum.left(4).toInt();
        h.dam = (next[year]++ * 7 + year * 131) % gMares[0];
        // A sire and a dam of one sire, or of one dam, are a rare mating: another sire
        // mostly.
        const Ancestor dam{true, 0, h.dam};
        const auto inbred = [&](int sire) {
            const Ancestor s{false, 0, sire};
            return sireOf(s).index == sireOf(dam).index || damOf(s).index == damOf(dam).index;
        };
        if (chance({47, key(i)}) >= 0.05)
            for (int k = 1; inbred(h.sire) && k < kStallions[0]; ++k)
                h.sire = (h.sire + 1) % kStallions[0];
    }
}

// The coat colour of a horse (code table 2203): bay most, then dark bay, chestnut, brown and
// grey; black and liver chestnut few, white very few.
QString coatOf(const Horse& h)
{
    static constexpr std::pair<double, const char*> kCoats[] = {
        {0.46, "03"}, {0.66, "04"}, {0.82, "01"}, {0.90, "05"}, {0.965, "07"}, {0.98, "06"}, {0.998, "02"}, {1, "11"}};
    const double c = chance({48, h.kettoNum.toULongLong()});
    for (const auto& [upTo, coat] : kCoats)
        if (c < upTo)
            return QString::fromLatin1(coat);
    return "03";
}

// Whether a horse wears blinkers on a day: about one in six has worn them since before the
// season, a few put them on in its course; a horse keeps them, but a few take them off again.
bool blinkersOn(const Horse& h, const QDate& day)
{
    const std::uint64_t serial = h.kettoNum.toULongLong();
    const QDate start = kSaturday.addDays(-7 * kPastWeeks);
    const auto dayOf = [&](std::uint64_t what) {
        return start.addDays(static_cast<int>(chance({121, serial, what}) * (start.daysTo(kSaturday) + 2)));
    };
    const double c = chance({120, serial});
    if (c >= 0.24)
        return false;
    const QDate from = c < 0.16 ? start : dayOf(1);
    const QDate until = chance({122, serial}) < 0.1 ? dayOf(2) : QDate();
    return from <= day && (!until.isValid() || until <= from || day < until);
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

} // namespace sample
