/*
 * Builds the odds window's work tables from the race's odds tables and holds the flags the window
 * shares. OddsSel_Make reads the race's win and place odds in horse-number order into ODDS_SEL
 * rows, then reads the head row for the announcement time and stage. OddJiku_Make and
 * OddJiku2_Make gather pair and trio bets around one axis horse, or around two to five horses,
 * into JikuRow records. jikuValues flattens those records into the column order of ODD_JIKU. Every
 * write goes through writeWorkTable, and database errors in the builders are caught, shown and
 * returned as false.
 */
#include "odds/OddsWork.h"

#include "access/SharedState.h"
#include "oddstext/OddsText.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBoxHook.h"

#include <QMap>
#include <QStringList>

#include <algorithm>
#include <vector>

bool OddsOpen = false;
// Indexed by horse number 1 to 18; slot 0 is never set. Each slot holds 0 or 1.
std::array<int, 19> OddsSelUma{};
QString OddsHappyoTime;
QString OddsKubunNm;
std::array<bool, 2> UmarenShown{};
std::array<bool, 2> UmatanShown{};
bool WideShown = false;
bool WideNinkiShown = false;
bool WakuShown = false;
// Cleared by the window's loading and set only after a bracket grid has actually been filled.
bool WakuGridFilled = false;

RaceKey nowRaceKey()
{
    // The fields are in the order that kRaceWhere binds them, so key.params() fills its four
    // placeholders directly.
    return {NowRace.Year, NowRace.MonthDay, NowRace.JyoCD, NowRace.RaceNum};
}

int runnerCount()
{
    // The clamp keeps every loop over 1..runnerCount() inside the 19-slot arrays. For example, a
    // TorokuTosu of "20" gives 18 and a negative value gives 0.
    return std::clamp(static_cast<int>(Val(NowRace.TorokuTosu)), 0, 18);
}

bool isScratchedRunner(int i)
{
    // Callers pass a horse number from 1 to 18. Either of the two placeholder odds texts counts as
    // scratched.
    return UmaTanOdds[i] == "****" || UmaTanOdds[i] == "----";
}

namespace {

// Every column of `table` for the race, with an extra condition and its parameters.
Recordset raceRows(const QString& table, const RaceKey& key, const QString& condition = {},
                   const QVariantList& params = {}, const QString& order = " ORDER BY Kumi")
{
    // The table name is pasted into the SQL, and only values are bound. The placeholders come in
    // the order key, then condition, so the bound list must be key.params() followed by `params`.
    // An empty `order` leaves the rows unsorted.
    QString sql = "SELECT * FROM " + table + kRaceWhere;
    if (!condition.isEmpty())
        sql += " AND (" + condition + ")";
    return Recordset(DataCn, sql + order, key.params() + params);
}

// Rows of a work table, written in one transaction: the table emptied, then the rows.
// A failure rolls everything back and is shown; the result tells whether it was written.
bool writeWorkTable(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows)
{
    // Starting the transaction before the DELETE means a failed insert leaves the old rows in
    // place. An empty `rows` still empties the table and returns true.
    try {
        DataCn.BeginTrans();
        DataCn.Execute("DELETE FROM " + table);
        // One "?" per column, so every row must carry exactly columns.size() values in the same
        // order as `columns`.
        const QString sql = "INSERT INTO " + table + " (" + columns.join(',') + ") VALUES ("
                            + QStringList(columns.size(), "?").join(',') + ")";
        for (const auto& row : rows)
            DataCn.Execute(sql, row);
        DataCn.CommitTrans();
        return true;
    } catch (const DbError& e) {
        // The rollback runs only when a transaction is actually open, because the failure may have
        // come from BeginTrans itself.
        if (DataCn.IsOpen() && DataCn.InTransaction())
            DataCn.RollbackTrans();
        CoreMsgBox(QString(kWorkTableFailed) + "\n" + e.message(), vbCritical);
        return false;
    }
}

int number(const QString& digits)
{
    // The result is truncated to an int, so "07" gives 7 and a non-numeric Kumi piece gives
    // whatever Val returns.
    return static_cast<int>(Val(digits));
}

// ---- ODDS_SEL ----

const OddsStyle kWinStyle = oddsStyle(1, 5, 5);
const OddsStyle kPlaceStyle = oddsStyle(2, 6, 5);

QString listName(int umaban)
{
    // Horse numbers outside 1..18 give an empty name. A name longer than nine characters keeps
    // nine and gains "*", for example a ten-character name becomes nine plus "*".
    const QString name = umaban >= 1 && umaban <= 18 ? UmaBameiSel[umaban] : QString();
    return name.size() > 9 ? name.left(9) + "*" : name;
}

QString happyoText(const QString& happyoTime)
{
    // Characters 5–6 are the hour and 7–8 the minute, each right-aligned to two places. A value
    // ending in "0905" gives " 9時 5分発表". The all-zero value shows as a single space instead.
    if (happyoTime == "00000000")
        return " ";
    return rightAligned(QString::number(number(happyoTime.mid(4, 2))), 2) + "時"
           + rightAligned(QString::number(number(happyoTime.mid(6, 2))), 2) + "分発表";
}

QString kubunName(const QString& dataKubun)
{
    static const QMap<QString, QString> names = {{"1", "中間"}, {"2", "前日売最終"}, {"3", "最終"},
                                                 {"4", "確定"}, {"5", "確定"}, {"9", "レース中止"}};
    return names.value(dataKubun);   // an unknown stage shows nothing
}

// ---- ODD_JIKU ----

const QStringList kJikuColumns = {
    "馬連Kumi1", "馬連Kumi2", "馬連Odds", "馬単Kumi1", "馬単Kumi2", "馬単Odds", "馬単裏Kumi1", "馬単裏Kumi2",
    "馬単裏Odds", "ワイドKumi1", "ワイドKumi2", "ワイドOdds", "三連複Kumi1", "三連複Kumi2", "三連複Kumi3",
    "三連複Odds", "馬連Ninki", "馬単Ninki", "馬単裏Ninki", "ワイドNinki", "三連複Ninki", "Year", "MonthDay",
    "JyoCD", "RaceNum"};

const OddsStyle kJikuStyle = oddsStyle(1, 5, 7);
const OddsStyle kJikuWideStyle = oddsStyle(1, 5, 6);

// One bet of a group: its horse numbers, odds text and popularity.
struct Bet {
    std::vector<int> kumi;
    QString odds;
    int ninki = 0;
};

// A row of ODD_JIKU under construction: the bets by group, the race key when written.
struct JikuRow {
    QMap<QString, Bet> bets;   // by group name
    bool keyed = false;
    int partner = 0;           // one-axis build: the partner this row belongs to
};

// Splits Kumi into `halves` numbers of `width` digits each. For example, "0307" with 2 halves of
// width 2 gives {3, 7], and a bracket "36" with width 1 gives {3, 6}. Wide bets read the
// OddsLow/OddsHigh range; all other bets read Odds.
Bet betOf(const Recordset& rs, int halves, int width, bool wide = false)
{
    Bet bet;
    const QString kumi = rs.Text("Kumi");
    for (int k = 0; k < halves; ++k)
        bet.kumi.push_back(number(kumi.mid(k * width, width)));
    bet.odds = wide ? rangeText(rs.Text("OddsLow"), rs.Text("OddsHigh"), kJikuWideStyle)
                    : oddsText(rs.Text("Odds"), kJikuStyle);
    bet.ninki = number(rs.Text("Ninki"));
    return bet;
}

std::vector<QVariantList> jikuValues(const std::vector<JikuRow>& rows, const RaceKey& key)
{
    std::vector<QVariantList> values;
    for (const JikuRow& row : rows) {
        // Every column starts as a null QVariant, so groups a row lacks are written as NULL.
        QVariantList v(kJikuColumns.size());
        // Fills a group's columns by building their names, for example "馬連Kumi1". kumiCount must
        // not exceed the halves the bet was read with, or at() throws.
        auto put = [&](const QString& group, int kumiCount) {
            if (!row.bets.contains(group))
                return;
            const Bet& bet = row.bets[group];
            for (int k = 0; k < kumiCount; ++k)
                v[kJikuColumns.indexOf(group + "Kumi" + QString::number(k + 1))] = bet.kumi.at(k);
            v[kJikuColumns.indexOf(group + "Odds")] = bet.odds;
            v[kJikuColumns.indexOf(group + "Ninki")] = bet.ninki;
        };
        put("馬連", 2);
        put("馬単", 2);
        put("馬単裏", 2);
        put("ワイド", 2);
        put("三連複", 3);
        // Only keyed rows get the race key. A row holding nothing but a 馬単裏 bet in OddJiku2_Make
        // stays without it.
        if (row.keyed) {
            // The race key fills the last four entries of kJikuColumns, so those four names must
            // stay last and in key order.
            const QVariantList k = key.params();
            for (int i = 0; i < 4; ++i)
                v[kJikuColumns.size() - 4 + i] = k[i];
        }
        values.push_back(v);
    }
    return values;
}

// The frame digit of a horse for the bracket odds: its frame on the card.
QString frameOf(int umaban)
{
    return umaban >= 1 && umaban <= 18 ? UmaWaku[umaban].trimmed() : QString();
}

// The row of a partner in the one-axis build; a partner without one gets a row at the end.
JikuRow& partnerRow(std::vector<JikuRow>& rows, int partner)
{
    // Matches by partner number with a linear search. A partner seen for the first time is
    // appended, so rows from later passes come after the quinella rows. A row with partner -1
    // never matches a real partner.
    for (JikuRow& row : rows)
        if (row.partner == partner)
            return row;
    rows.push_back({});
    rows.back().partner = partner;
    return rows.back();
}

} // namespace

bool OddsSel_Make(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum)
{
    const RaceKey key{Year, MonthDay, JyoCD, RaceNum};
    std::vector<QVariantList> rows;
    Recordset head;
    try {
        Recordset odds = raceRows("ODDS_TANPUKU", key, {}, {}, " ORDER BY Umaban");
        // Without any win/place rows, ODDS_SEL is left untouched and no head row is read.
        if (odds.Eof()) {
            CoreMsgBox("オッズを取得して下さい！");
            return false;
        }
        for (; !odds.Eof(); odds.MoveNext()) {
            const int umaban = number(odds.Text("Umaban"));
            // The frame comes from the card's UmaWaku and not from the odds table. The clamp keeps
            // an unexpected Umaban inside the 19-slot array. The values follow the column list
            // given to writeWorkTable.
            rows.push_back({UmaWaku[std::clamp(umaban, 0, 18)], umaban, listName(umaban),
                            oddsText(odds.Text("TanOdds"), kWinStyle),
                            rangeText(odds.Text("FukuOddsLow"), odds.Text("FukuOddsHigh"), kPlaceStyle),
                            number(odds.Text("TanNinki")), number(odds.Text("FukuNinki")), odds.Text("Year"),
                            odds.Text("MonthDay"), odds.Text("JyoCD"), odds.Text("RaceNum")});
        }
        // An empty order string leaves the head query without an ORDER BY.
        head = raceRows("ODDS_TANPUKUWAKU_HEAD", key, {}, {}, {});
    } catch (const DbError& e) {
        CoreMsgBox(QString(kWorkTableFailed) + "\n" + e.message(), vbCritical);
        return false;
    }
    if (!writeWorkTable("ODDS_SEL",
                        {"枠", "馬", "馬名", "単勝", "複勝", "TanNinki", "FukuNinki", "Year", "MonthDay", "JyoCD",
                         "RaceNum"},
                        rows))
        return false;
    // At this point ODDS_SEL is already rewritten. Only OddsHappyoTime and OddsKubunNm keep their
    // previous values.
    if (head.Eof())
        return false;
    OddsHappyoTime = happyoText(head.Text("HappyoTime"));
    OddsKubunNm = kubunName(head.Text("DataKubun"));
    return true;
}

bool OddJiku_Make(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum,
                  const QString& Umaban, const QString& Waku)
{
    const RaceKey key{Year, MonthDay, JyoCD, RaceNum};
    const int a = number(Umaban);
    // The axis is reformatted to two digits, so "5" and "05" both bind as "05". pairCond matches
    // it in either half, so it is bound twice.
    const QString A = twoDigits(a);
    const QString pairCond = "substr(Kumi, 1, 2) = ? OR substr(Kumi, 3, 2) = ?";
    std::vector<JikuRow> rows;
    bool found = false;
    try {
        // Quinella, or in a small field the bracket odds of the axis's frame; a row a partner,
        // the axis's own row (race key only) before partner a + 1.
        auto addPairs = [&](Recordset rs, int width, int axis) {
            for (; !rs.Eof(); rs.MoveNext()) {
                const Bet bet = betOf(rs, 2, width);
                // Rows arrive in Kumi order, so with axis 5 the pairs 0105..0405 come before 0506.
                // The empty keyed row is inserted just before the pair with partner a + 1, which
                // places the axis between partners 4 and 6. A last-numbered axis gets no own row.
                // Partner -1 keeps later passes off it.
                if (bet.kumi[0] == axis && bet.kumi[1] == a + 1) {
                    rows.push_back({});
                    rows.back().keyed = true;
                    rows.back().partner = -1;
                }
                rows.push_back({});
                rows.back().bets["馬連"] = bet;
                rows.back().keyed = true;
                // The partner is the half that is not the axis. When both halves equal the axis,
                // as in a same-frame bracket pair, the partner is that number.
                rows.back().partner = bet.kumi[0] == axis ? bet.kumi[1] : bet.kumi[0];
                found = true;
            }
        };
        addPairs(raceRows("ODDS_UMAREN", key, pairCond, {A, A}), 2, a);
        const QString frame = Waku.trimmed();
        // The bracket odds are read only when the quinella gave no row, the field has at most
        // eight runners and a frame was passed. Here the axis is the frame number, while the
        // own-row test still compares with horse a + 1.
        if (!found && runnerCount() <= 8 && !frame.isEmpty())
            addPairs(raceRows("ODDS_WAKU", key, "substr(Kumi, 1, 1) = ? OR substr(Kumi, 2, 1) = ?", {frame, frame}),
                     1, number(frame));

        // Exacta both ways and wide: each in the row of its partner.
        struct Pass {
            const char* table;
            const char* group;
            QString condition;
            int partnerHalf;   // -1: the half that is not the axis
            bool wide;
        };
        // The first exacta pass takes the axis first and the partner from half 1. The second takes
        // the axis second and the partner from half 0. Wide accepts the axis in either half.
        const Pass passes[] = {
            {"ODDS_UMATAN", "馬単", "substr(Kumi, 1, 2) = ?", 1, false},
            {"ODDS_UMATAN", "馬単裏", "substr(Kumi, 3, 2) = ?", 0, false},
            {"ODDS_WIDE", "ワイド", pairCond, -1, true},
        };
        for (const Pass& pass : passes) {
            const QVariantList params = pass.partnerHalf < 0 ? QVariantList{A, A} : QVariantList{A};
            for (Recordset rs = raceRows(pass.table, key, pass.condition, params); !rs.Eof(); rs.MoveNext()) {
                const Bet bet = betOf(rs, 2, 2, pass.wide);
                const int partner = pass.partnerHalf >= 0 ? bet.kumi[pass.partnerHalf]
                                                          : (bet.kumi[0] == a ? bet.kumi[1] : bet.kumi[0]);
                JikuRow& row = partnerRow(rows, partner);
                row.bets[pass.group] = bet;
                row.keyed = true;
            }
        }
    } catch (const DbError& e) {
        CoreMsgBox(QString(kWorkTableFailed) + "\n" + e.message(), vbCritical);
        return false;
    }
    // The table is written even when nothing was found; only the return value then is false.
    return writeWorkTable("ODD_JIKU", kJikuColumns, jikuValues(rows, key)) && found;
}

bool OddJiku2_Make(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum,
                   const QString& Uma1, const QString& Uma2, const QString& Uma3, const QString& Uma4,
                   const QString& Uma5)
{
    const RaceKey key{Year, MonthDay, JyoCD, RaceNum};
    QStringList s;
    for (const QString* slot : {&Uma1, &Uma2, &Uma3, &Uma4, &Uma5})
        s << twoDigits(number(*slot));
    const QString pairCond = "substr(Kumi, 1, 2) IN (?, ?, ?, ?) AND substr(Kumi, 3, 2) IN (?, ?, ?, ?)";
    // The first half must be among the first four slots and the second among the last four. With
    // axes 3, 7 and 12, the slots "03","07","12","00","00" match 0307, 0312 and 0712. Because the
    // slots ascend, the smaller horse comes first.
    const QVariantList pairParams = {s[0], s[1], s[2], s[3], s[1], s[2], s[3], s[4]};

    std::map<QString, std::vector<Bet>> groups;
    bool found = false;
    try {
        auto collect = [](Recordset rs, int halves, int width, bool wide = false) {
            std::vector<Bet> bets;
            for (; !rs.Eof(); rs.MoveNext())
                bets.push_back(betOf(rs, halves, width, wide));
            return bets;
        };
        groups["馬連"] = collect(raceRows("ODDS_UMAREN", key, pairCond, pairParams), 2, 2);
        if (groups["馬連"].empty() && runnerCount() <= 8) {
            QStringList f;
            for (const QString& slot : s)
                f << (slot == "00" ? QString("0") : frameOf(number(slot)));
            groups["馬連"] = collect(raceRows("ODDS_WAKU", key,
                                              "substr(Kumi, 1, 1) IN (?, ?, ?, ?) AND substr(Kumi, 2, 1) IN (?, ?, ?, ?)",
                                              {f[0], f[1], f[2], f[3], f[1], f[2], f[3], f[4]}),
                                     2, 1);
        }
        found = !groups["馬連"].empty();

        // Exacta with the smaller number first; then its reverse, row by row, until a
        // reverse is missing.
        for (const Bet& bet : collect(raceRows("ODDS_UMATAN", key, pairCond, pairParams), 2, 2))
            if (bet.kumi[1] > bet.kumi[0])
                groups["馬単"].push_back(bet);
        for (const Bet& bet : groups["馬単"]) {
            Recordset rs = raceRows("ODDS_UMATAN", key, "Kumi = ?", {twoDigits(bet.kumi[1]) + twoDigits(bet.kumi[0])});
            if (rs.Eof())
                break;
            groups["馬単裏"].push_back(betOf(rs, 2, 2));
        }
        groups["ワイド"] = collect(raceRows("ODDS_WIDE", key, pairCond, pairParams), 2, 2, true);

        if (s[1] != "00") {
            QString cond;
            QVariantList params;
            // With exactly two axes, a trio matches when both horses sit in any two of its three
            // positions. That is why the pair is bound six times.
            if (s[2] == "00") {
                cond = "(substr(Kumi, 1, 2) = ? AND substr(Kumi, 3, 2) = ?) OR (substr(Kumi, 1, 2) = ? AND "
                       "substr(Kumi, 5, 2) = ?) OR (substr(Kumi, 3, 2) = ? AND substr(Kumi, 5, 2) = ?)";
                params = {s[0], s[1], s[0], s[1], s[0], s[1]};
            } else {
                QStringList chosen;
                for (const QString& slot : s)
                    if (slot != "00")
                        chosen << slot;
                // With three or more axes, every ascending triple is listed. For example, 03, 07,
                // 12 and 15 give 030712, 030715, 031215 and 071215. This relies on the slots being
                // ascending.
                for (int i = 0; i < chosen.size(); ++i)
                    for (int j = i + 1; j < chosen.size(); ++j)
                        for (int k = j + 1; k < chosen.size(); ++k)
                            params << chosen[i] + chosen[j] + chosen[k];
                cond = "Kumi IN (" + QStringList(params.size(), "?").join(", ") + ")";
            }
            groups["三連複"] = collect(raceRows("ODDS_SANREN", key, cond, params), 3, 2);
        }
    } catch (const DbError& e) {
        CoreMsgBox(QString(kWorkTableFailed) + "\n" + e.message(), vbCritical);
        return false;
    }

    // Row k holds the k-th bet of every group.
    std::size_t n = 0;
    for (const auto& [name, bets] : groups)
        n = std::max(n, bets.size());
    std::vector<JikuRow> rows(n);
    for (const auto& [name, bets] : groups)
        for (std::size_t k = 0; k < bets.size(); ++k) {
            rows[k].bets[name] = bets[k];
            rows[k].keyed = rows[k].keyed || name != "馬単裏";
        }
    // As in OddJiku_Make, the table is written even when found is false.
    return writeWorkTable("ODD_JIKU", kJikuColumns, jikuValues(rows, key)) && found;
}
