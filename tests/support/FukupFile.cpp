/*
 * Builds owner-silks record files for tests: fixed-width records from FukupEntry, and a repeatable
 * list of made-up owners. fictionalOwners draws names and silks from one seeded sequence, drops
 * names whose comparison key repeats and sorts by that key. writeFukupFile writes through
 * QSaveFile, so the file appears only once it is complete.
 */
#include "support/FukupFile.h"

#include "platform/text/Text.h"
#include "platform/text/jpTextCompare.h"

#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr int kField = 38;

// Length is counted in CP932 bytes, so a full-width character counts two; the field is then filled
// with blanks to 38.
QByteArray padded(const QString& text)
{
    QByteArray bytes = toCp932(text);
    if (bytes.size() > kField)
        throw std::runtime_error("field longer than 38 bytes: " + text.toStdString());
    return bytes.leftJustified(kField, ' ');
}

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

constexpr const char* kSyllables[] = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ", "タ", "チ", "ツ", "テ", "ト",
    "ナ", "ニ", "ノ", "ハ", "ヒ", "フ", "ホ", "マ", "ミ", "モ", "ヤ", "ユ", "ラ", "リ", "ル", "レ", "ワ", "ガ", "ゴ", "ダ",
    "バ", "ビ", "ベ", "パ", "ポ", "ジ"};
constexpr const char* kCompanies[] = {"レーシング", "ホースクラブ", "ファーム", "牧場", "ステーブル", "サラブレッドクラブ",
                                      "ホールディングス", "商事", "興産", "ターフクラブ"};
constexpr const char* kFamilies[] = {"青木", "赤城", "秋元", "浅野", "石田", "伊藤", "岩崎", "上田", "大西", "岡本",
                                     "加藤", "川口", "北村", "木下", "小林", "斎藤", "坂本", "佐々木", "島田", "杉山",
                                     "高橋", "田中", "千葉", "土屋", "中村", "西田", "野口", "橋本", "林", "藤原",
                                     "星川", "松本", "三浦", "宮崎", "村上", "森田", "山口", "吉田", "若林", "渡辺"};
constexpr const char* kGiven[] = {"一郎", "二郎", "三郎", "太郎", "健一", "浩二", "誠", "修", "博", "茂",
                                  "和子", "洋子", "恵美", "裕子", "明美", "直樹", "隆", "学", "稔", "豊"};

constexpr const char* kColours[] = {"白", "黒", "赤", "青", "黄", "緑", "橙", "桃", "水色", "海老", "紫", "茶", "鼠", "薄紫"};
constexpr const char* kBodyDesigns[] = {
    "一本輪", "二本輪", "三本輪", "一文字", "菱山形", "山形一本輪", "山形二本輪", "山形三本輪", "山形一文字",
    "襷", "十字襷", "縦縞", "格子", "元禄", "ダイヤモンド", "玉霰", "星散", "蛇目散", "銭形散",
    "うろこ", "井桁絣", "帯", "四ツ割", "斜縞"};
constexpr const char* kSleeveDesigns[] = {
    "一本輪", "二本輪", "三本輪", "一文字", "菱山形", "山形一本輪", "山形二本輪", "山形三本輪", "山形一文字",
    "襷", "十字襷", "縦縞", "格子", "元禄", "ダイヤモンド", "玉霰", "星散", "蛇目散", "銭形散", "うろこ", "井桁絣", "斜縞"};

// A fixed sequence of pseudo-random numbers, so every run writes the same owners.
class Sequence {
public:
    // One 64-bit linear congruential step. The high bits are reduced modulo below, which must not
    // be zero.
    uint32_t next(uint32_t below)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state_ >> 33) % below;
    }

private:
    // A fixed seed makes every Sequence give the same numbers.
    uint64_t state_ = 20261219;
};

template <std::size_t N>
QString pick(Sequence& seq, const char* const (&names)[N])
{
    return u(names[seq.next(N)]);
}

QString ownerName(Sequence& seq)
{
    // One draw in four makes a person (family and given name). The rest make a company on a stem
    // of two katakana, or three for kind 3.
    const uint32_t kind = seq.next(4);
    if (kind == 0)
        return pick(seq, kFamilies) + pick(seq, kGiven);
    QString stem = pick(seq, kSyllables) + pick(seq, kSyllables);
    if (kind == 3)
        stem += pick(seq, kSyllables);
    return stem + pick(seq, kCompanies);
}

// A colour other than `other`.
QString colourBut(Sequence& seq, const QString& other)
{
    // Always ends, since the list holds 14 different colours.
    for (;;) {
        QString c = pick(seq, kColours);
        if (c != other)
            return c;
    }
}

bool isSleeveDesign(const QString& design)
{
    return std::any_of(std::begin(kSleeveDesigns), std::end(kSleeveDesigns),
                       [&](const char* d) { return design == u(d); });
}

// Body colour; body design; sleeves, of five shapes, shortened until the text fits. Without
// a sleeve part the sleeves wear the body's design, so that shape needs a sleeve design.
QString silksText(Sequence& seq)
{
    const QString body = pick(seq, kColours);
    const QString bodyDesign = pick(seq, kBodyDesigns);
    const QString design = colourBut(seq, body) + bodyDesign;
    const QString sleeves = colourBut(seq, body);
    const QString sleeveDesign = colourBut(seq, sleeves) + pick(seq, kSleeveDesigns);
    const QString shapes[] = {
        body + "，" + design + "，" + sleeves + "袖" + sleeveDesign,
        body + "，" + design + "，" + sleeves + "袖",
        body + "，" + sleeves + "袖" + sleeveDesign,
        body + "，" + design,
        body + "，" + sleeves + "袖",
        body,
    };
    // The start shape is drawn from 0 to 4 and later, shorter shapes are tried in turn, so the
    // body colour alone is reached only when nothing longer fits. Shape 3 is taken only when the
    // body design may also stand on sleeves.
    for (std::size_t i = seq.next(5); i < std::size(shapes); ++i)
        if (lenB(shapes[i]) <= kField && (i != 3 || isSleeveDesign(bodyDesign)))
            return shapes[i];
    return body;
}

}  // namespace

QByteArray fukupRecord(const FukupEntry& entry)
{
    // 38 + 38 + blank + CR LF = 79 bytes.
    return padded(entry.owner) + padded(entry.silks) + " \r\n";
}

void writeFukupFile(const QString& path, const std::vector<FukupEntry>& entries)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    // A throw from padded leaves the QSaveFile uncommitted, so an existing file stays as it was.
    for (const FukupEntry& e : entries)
        file.write(fukupRecord(e));
    if (!file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

std::vector<FukupEntry> fictionalOwners(int count)
{
    Sequence seq;
    QSet<QByteArray> keys;
    std::vector<std::pair<QByteArray, FukupEntry>> owners;
    // A repeated name is dropped after its draws are used, so the draws do not depend on count,
    // and a larger count gives a superset of a smaller one's owners.
    while (static_cast<int>(owners.size()) < count) {
        const QString name = ownerName(seq);
        const QString silks = silksText(seq);
        QByteArray key = jpTextKey(name);
        if (keys.contains(key))
            continue;
        keys.insert(key);
        owners.push_back({std::move(key), {name, silks}});
    }
    // Sorting by the key bytes puts the entries in jpTextKey order.
    std::sort(owners.begin(), owners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FukupEntry> entries;
    entries.reserve(owners.size());
    for (auto& o : owners)
        entries.push_back(std::move(o.second));
    return entries;
}
