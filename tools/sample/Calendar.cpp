#include "sample/Calendar.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sample {

namespace {

const Venue kVenueTable[] = {
    {"03", "17", "24", {1200, 1800, 2000, 2600}, {1700, 2400}},
    {"04", "11", "23", {1200, 1400, 1600, 1800, 2000, 2200, 2400}, {1200, 1800, 2500}},
    {"05", "11", "23", {1400, 1600, 1800, 2000, 2300, 2400, 2500, 3400}, {1300, 1400, 1600, 2100, 2400}},
    {"06", "17", "24", {1200, 1600, 1800, 2000, 2200, 2500, 3600}, {1200, 1800, 2400, 2500}},
    {"07", "11", "23", {1200, 1400, 1600, 2000, 2200, 3000}, {1200, 1400, 1800, 1900}},
    {"08", "17", "24", {1200, 1400, 1600, 1800, 2000, 2200, 2400, 3000, 3200}, {1200, 1400, 1800, 1900}},
    {"09", "17", "24", {1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 3000, 3200}, {1200, 1400, 1800, 2000}},
    {"10", "17", "24", {1200, 1700, 1800, 2000, 2600}, {1000, 1700, 2400}}};

constexpr Meeting kMeetings[] = {
    {"03", "02", 25, 4}, {"07", "02", 25, 4}, {"04", "02", 21, 6}, {"10", "02", 21, 6},
    {"06", "04", 15, 4}, {"09", "04", 15, 4}, {"05", "04", 11, 4}, {"08", "04", 11, 4},
    {"05", "05", 7, 5},  {"08", "05", 7, 5},  {"06", "05", 2, 4},  {"09", "05", 2, 4}};

// The words of the specials' names and the months they fit (from, to): the names of the
// months in their own, those of the summer, the autumn and the winter in theirs, a few of
// any month of the half season.
struct Word {
    const char* word;
    int from, to;
};
constexpr Word kWords[] = {
    {"ミナヅキ", 6, 6}, {"フミヅキ", 7, 7}, {"ハヅキ", 8, 8}, {"イロドリヅキ", 9, 9}, {"カミナシヅキ", 10, 10},
    {"シモフリヅキ", 11, 11}, {"ハルマチヅキ", 12, 12},
    {"カキツバタ", 6, 6}, {"ミズバショウ", 6, 6}, {"ホタルビ", 6, 7}, {"ツユバレ", 6, 7}, {"クチナシ", 6, 7},
    {"ナツツバキ", 6, 7}, {"ハンゲショウ", 6, 7}, {"アオアラシ", 6, 7}, {"クンプウ", 6, 7}, {"サユリ", 6, 8},
    {"ナツアカネ", 7, 8}, {"ユウナギ", 7, 8}, {"ナツグモ", 7, 8}, {"シオサイ", 7, 8}, {"ナギサ", 7, 8},
    {"イサリビ", 7, 8}, {"ユウスズミ", 7, 8}, {"ハマナデシコ", 7, 8}, {"サルスベリ", 7, 9}, {"ノウゼンカズラ", 7, 8},
    {"ネムノキ", 6, 7}, {"ヤマユリ", 7, 8}, {"カッコウ", 6, 7}, {"ホトトギス", 6, 7}, {"オオルリ", 6, 8},
    {"コマドリ", 6, 8}, {"ナツノカゼ", 7, 8}, {"セミシグレ", 7, 8}, {"ウミボタル", 7, 8}, {"ヒグラシ", 7, 9},
    {"ツユクサ", 7, 9}, {"アサツユ", 8, 10}, {"コオロギ", 8, 10}, {"スズムシ", 8, 10}, {"ワレモコウ", 8, 10},
    {"オミナエシ", 8, 9}, {"クズノハ", 8, 10}, {"マツムシ", 8, 10}, {"ヨイヅキ", 8, 9},
    {"アキザクラ", 9, 10}, {"ススキノハラ", 9, 11}, {"リンドウノオカ", 9, 10}, {"ツキミダンゴ", 9, 9},
    {"イワシグモ", 9, 10}, {"ノギク", 9, 11}, {"フジバカマ", 9, 10}, {"キンモクセイ", 9, 10}, {"ギンモクセイ", 9, 10},
    {"ヤマブドウ", 9, 10}, {"アケビ", 9, 10}, {"ザクロ", 9, 10}, {"イナホ", 9, 10}, {"ミノリ", 9, 10},
    {"アキアカネ", 9, 10}, {"ウロコグモ", 9, 10}, {"マンゲツ", 9, 9}, {"イザヨイ", 9, 9}, {"タチマチヅキ", 9, 9},
    {"シュウレイ", 9, 11}, {"カリガネ", 10, 11}, {"ハツモミジ", 10, 11}, {"イチョウナミキ", 10, 11},
    {"ニシキギ", 10, 11}, {"モミジガリ", 10, 11}, {"アキバレ", 10, 11}, {"ハゼモミジ", 10, 11}, {"ナナカマド", 10, 11},
    {"モズ", 10, 11}, {"ヒヨドリ", 10, 12}, {"ヤマガラ", 10, 12}, {"エナガ", 10, 12}, {"メジロ", 10, 12},
    {"セキレイ", 10, 12}, {"サザンカ", 11, 12}, {"ヤツデ", 11, 12}, {"コハル", 11, 11}, {"ハツシモ", 11, 11},
    {"コガラシ", 11, 12}, {"シグレ", 11, 12}, {"ツグミ", 11, 12}, {"オシドリ", 11, 12}, {"マガモ", 11, 12},
    {"ハクチョウ", 11, 12}, {"ヨシガモ", 11, 12}, {"ミソサザイ", 11, 12}, {"ホクセイ", 11, 12},
    {"ハツユキ", 11, 12}, {"ヒメツバキ", 11, 12}, {"キタカゼ", 11, 12}, {"ヤマオロシ", 11, 12},
    {"フユザクラ", 12, 12}, {"カンツバキ", 12, 12}, {"ユキミ", 12, 12}, {"ミゾレ", 12, 12},
    {"フユガスミ", 12, 12}, {"シラユキ", 12, 12}, {"カザハナ", 12, 12}, {"ジュヒョウ", 12, 12}, {"ヒイラギ", 12, 12},
    {"ナンテン", 12, 12}, {"マンリョウ", 12, 12}, {"センリョウ", 12, 12}, {"フユボシ", 12, 12}, {"カンゲツ", 12, 12},
    {"ユキアカリ", 12, 12}, {"ギンセツ", 12, 12}, {"ムヒョウ", 12, 12}, {"シモバシラ", 12, 12}, {"ツララ", 12, 12},
    {"フブキ", 12, 12}, {"アラレ", 12, 12}, {"ネユキ", 12, 12}, {"ユキゲ", 12, 12}, {"ヤブコウジ", 12, 12},
    {"カンボタン", 12, 12}, {"ロウゲツ", 12, 12}, {"トウジ", 12, 12}, {"フクジュソウ", 12, 12}, {"シクラメン", 12, 12},
    {"ハボタン", 12, 12}, {"セツゲツカ", 12, 12}, {"ユキヤマ", 12, 12}, {"ヒョウザン", 12, 12}, {"ユキグニ", 12, 12},
    {"ハクギン", 12, 12}, {"シロタエ", 12, 12}, {"ヒョウケツ", 12, 12}, {"カンスズメ", 12, 12}, {"コユキ", 12, 12},
    {"オオワシ", 12, 12}, {"フユノハナ", 12, 12},
    {"ミカヅキ", 6, 12}, {"アカツキ", 6, 12}, {"カワセミ", 6, 12}, {"ヤマノハ", 6, 12}, {"タカネ", 6, 12},
    {"ミサキ", 6, 12}, {"シオミ", 6, 12}, {"ハマカゼ", 6, 12}, {"ツキシロ", 6, 12}, {"ユウヅツ", 6, 12},
    {"アケボシ", 6, 12}, {"ウシオ", 6, 12}, {"ミズカガミ", 6, 12}};

// The day of the k-th special, this week's first: three a venue and day, Saturday's first.
QDate specialDay(int k)
{
    return kSaturday.addDays(-7 * (k / 12) + k / 3 % 4 / 2);
}

// The word of each special by its number: the specials of each race number take the
// words in turn, day by day from the season's first, each the fitting one whose months end
// the soonest, so that no word is left without a day it fits; the specials of a week
// each take a word of their own.
const std::vector<int>& wordsOfSpecials()
{
    static const std::vector<int> words = [] {
        constexpr int count = (kPastWeeks + 1) * 12;
        std::vector<int> of(count, -1);
        for (int r = 0; r < 3; ++r) {
            std::vector<bool> used(std::size(kWords));
            for (int k = count - 3 + r; k >= 0; k -= 3) {
                const int month = specialDay(k).month();
                int best = -1;
                const auto ofTheWeek = [&](int i) {
                    for (int other = k / 12 * 12; other < k / 12 * 12 + 12; ++other)
                        if (other % 3 < r && of[other] == i)
                            return true;
                    return false;
                };
                for (int i = 0; i < static_cast<int>(std::size(kWords)); ++i)
                    if (!used[i] && !ofTheWeek(i) && kWords[i].from <= month && month <= kWords[i].to
                        && (best < 0 || kWords[i].to < kWords[best].to))
                        best = i;
                if (best < 0)
                    throw std::runtime_error("no name for a special of month " + std::to_string(month));
                used[best] = true;
                of[k] = best;
            }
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

// The posts of a day's two venues: the western venue's drawn again until none starts at
// the minute of one of the eastern's; failing that, five minutes from them.
std::array<Posts, 2> postsOfDay(const QDate& day)
{
    const Posts east = drawPosts(day, 0, 0);
    const auto apart = [&](const Posts& west) {
        return std::none_of(west.begin(), west.end(),
                            [&](int t) { return std::find(east.begin(), east.end(), t) != east.end(); });
    };
    for (int n = 0; n < 64; ++n)
        if (const Posts west = drawPosts(day, 1, n); apart(west))
            return {east, west};
    Posts west = east;
    for (int& t : west)
        t += east[10] <= 15 * 60 + 40 ? 5 : -5;
    return {east, west};
}

} // namespace

int postTime(const QDate& day, int slot, int raceNum)
{
    return postsOfDay(day)[slot][raceNum - 1];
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
    if (found.size() != 2)
        throw std::runtime_error("a week of the season without its two meetings");
    return found;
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
