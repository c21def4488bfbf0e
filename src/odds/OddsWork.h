#pragma once
#include <QString>
#include <QVariantList>

#include <array>

// The odds window's shared state and the work tables it is built on (ODDS_SEL, ODD_JIKU),
// read from the odds tables of the day's database (DataCn).

// True from the start of the odds window's loading until it closes.
extern bool OddsOpen;
// 1 for each horse chosen as axis in the win and place list (at most five).
extern std::array<int, 19> OddsSelUma;
// Announcement time and stage of the race's win and place odds.
extern QString OddsHappyoTime;
extern QString OddsKubunNm;
// Which display each pair grid holds: [0] by number, [1] by popularity.
extern std::array<bool, 2> UmarenShown;
extern std::array<bool, 2> UmatanShown;
extern bool WideShown;
extern bool WideNinkiShown;
// The race has bracket quinella odds (last fill); the bracket grid holds them.
extern bool WakuShown;
extern bool WakuGridFilled;

// The four keys of one race.
struct RaceKey {
    QString Year, MonthDay, JyoCD, RaceNum;
    QVariantList params() const { return {Year, MonthDay, JyoCD, RaceNum}; }
};
// The race of NowRace.
RaceKey nowRaceKey();
// The WHERE part that selects a race by its keys (four parameters).
inline constexpr auto kRaceWhere = " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?";

// The runner count of NowRace (its TorokuTosu), at most 18.
int runnerCount();
// The runner of slot i is scratched (its win odds read "****" or "----").
bool isScratchedRunner(int i);

// Rebuilds ODDS_SEL from the race's win and place odds and sets OddsHappyoTime and
// OddsKubunNm. Without odds "オッズを取得して下さい！" and False; without the head row False.
bool OddsSel_Make(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum);

// Rebuilds ODD_JIKU with every pair bet of one axis horse (two digits), a row a partner;
// in a race of at most eight runners the bracket odds of the axis's frame `Waku` stand in
// for missing quinella odds. True when the quinella (or bracket) odds gave a row.
bool OddJiku_Make(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum,
                  const QString& Umaban, const QString& Waku);

// Rebuilds ODD_JIKU with the pairs and trios among two to five axis horses (ascending
// two-digit slots, "00" after the last). True as OddJiku_Make.
bool OddJiku2_Make(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum,
                   const QString& Uma1, const QString& Uma2, const QString& Uma3, const QString& Uma4,
                   const QString& Uma5);


// The message of a work table that could not be built.
inline constexpr auto kWorkTableFailed = "オッズの作業表を作成できませんでした。";
