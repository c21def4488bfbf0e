#include "sample/Horses.h"

#include "sample/Calendar.h"

#include <cmath>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>

namespace sample {

namespace {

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

std::vector<Horse> gHorses;

const Horse& horse(int h)
{
    return gHorses.at(h);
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
