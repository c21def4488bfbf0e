/*
 * Writes the odds tables for the card week's race and sets up the fixture the odds tests share.
 * writeOdds fills one head row per odds table and then every combination of n runners. It gives
 * the k-th combination in Kumi order odds and a rank that both rise with k; setOdds and dropOdds
 * then change single rows. The fixture opens the data file, and writeRace loads the race into the
 * shared globals and per-runner arrays, so tests call writeRace before building any grid or
 * window.
 */
#include "odds/OddsWeek.h"

#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "support/CardWeek.h"
#include "support/TableRows.h"

#include "silks/SilksPalette.h"

#include <QMap>

#include <algorithm>
#include <vector>

namespace oddsweek {

namespace {

QMap<QString, QString> raceKey()
{
    return {{"Year", cardweek::kYear}, {"MonthDay", cardweek::kMonthDay}, {"JyoCD", cardweek::kJyoCD},
            {"Kaiji", "01"},           {"Nichiji", "02"},                 {"RaceNum", "11"}};
}

void insertCombination(Connection& cn, const QString& table, const QString& kumi, int k, int oddsWidth,
                       int ninkiWidth, bool wide = false)
{
    QMap<QString, QString> row = raceKey();
    row["Kumi"] = kumi;
    if (wide) {
        // A wide row gets a range, low from k and high from k + 3, both five digits. With k = 0
        // the range is 1.2 to 3.3.
        row["OddsLow"] = oddsOf(k, 5);
        row["OddsHigh"] = oddsOf(k + 3, 5);
    } else {
        row["Odds"] = oddsOf(k, oddsWidth);
    }
    // The rank is k + 1, zero-padded: k = 0 at width 3 gives "001".
    row["Ninki"] = QString::number(k + 1).rightJustified(ninkiWidth, '0');
    insertValues(cn, table, row);
}

} // namespace

QString oddsOf(int k, int width)
{
    // The odds start at 1.2 and rise 0.7 per place. k = 0 gives "000012" at width 6; k = 1698, the
    // trifecta 7-5-3 of eighteen runners, gives 11898, shown as 1189.8.
    return QString::number(12 + 7 * k).rightJustified(width, '0');
}

void writeOdds(Connection& cn, int n)
{
    using cardweek::twoDigits;
    // One transaction holds every insert; with 18 runners the trifecta table alone takes 4896
    // rows.
    cn.BeginTrans();
    const struct {
        const char* table;
        const char* flag;
    } heads[] = {{"ODDS_TANPUKUWAKU_HEAD", "TansyoFlag"}, {"ODDS_UMAREN_HEAD", "UmarenFlag"},
                 {"ODDS_WIDE_HEAD", "WideFlag"},          {"ODDS_UMATAN_HEAD", "UmatanFlag"},
                 {"ODDS_SANREN_HEAD", nullptr},           {"ODDS_SANRENTAN_HEAD", nullptr}};
    for (const auto& h : heads) {
        QMap<QString, QString> row = raceKey();
        row.insert({{"DataKubun", "1"}, {"HappyoTime", "01051405"}, {"TorokuTosu", twoDigits(n)}});
        // Only head tables with a flag column get one set; the trio and trifecta heads have none.
        if (h.flag)
            row[h.flag] = "7";
        insertValues(cn, h.table, row);
    }
    // These UPDATEs only change ODDS_TANPUKU rows already present. For horse i, the place range is
    // 1.1 to (15 + i) tenths.
    for (int i = 1; i <= n; ++i)
        cn.Execute("UPDATE ODDS_TANPUKU SET TanNinki = ?, FukuOddsLow = ?, FukuOddsHigh = ?, FukuNinki = ?"
                   " WHERE Umaban = ?",
                   {twoDigits(i), "0011", QString::number(15 + i).rightJustified(4, '0'), twoDigits(i), twoDigits(i)});

    const std::vector<QString> frames = cardweek::usualFrames(n);
    // frames is read from index 1, as frames[0] is skipped, and inFrame(f) counts the runners
    // drawn in frame f.
    auto inFrame = [&frames](int f) { return std::count(frames.begin() + 1, frames.end(), QString::number(f)); };
    int k = 0;
    for (int a = 1; a <= 8; ++a)
        for (int b = a; b <= 8; ++b)
            if (inFrame(a) > 0 && inFrame(b) > 0 && (a != b || inFrame(a) >= 2))
                insertCombination(cn, "ODDS_WAKU", QString::number(a) + QString::number(b), k++, 5, 2);
    k = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j, ++k) {
            // Quinella and wide share k for each pair, so a pair has the same rank in both tables.
            insertCombination(cn, "ODDS_UMAREN", twoDigits(i) + twoDigits(j), k, 6, 3);
            insertCombination(cn, "ODDS_WIDE", twoDigits(i) + twoDigits(j), k, 5, 3, true);
        }
    k = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != j)
                insertCombination(cn, "ODDS_UMATAN", twoDigits(i) + twoDigits(j), k++, 6, 3);
    k = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            for (int m = j + 1; m <= n; ++m)
                insertCombination(cn, "ODDS_SANREN", twoDigits(i) + twoDigits(j) + twoDigits(m), k++, 6, 3);
    k = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            for (int m = 1; m <= n; ++m)
                if (i != j && j != m && i != m)
                    insertCombination(cn, "ODDS_SANRENTAN", twoDigits(i) + twoDigits(j) + twoDigits(m), k++, 7, 4);
    cn.CommitTrans();
}

void setOdds(Connection& cn, const QString& table, const QString& kumi, const QMap<QString, QString>& values)
{
    // Each column takes its own UPDATE. The table and column names go into the SQL text, while the
    // value and Kumi are bound.
    for (auto it = values.begin(); it != values.end(); ++it)
        cn.Execute("UPDATE " + table + " SET " + it.key() + " = ? WHERE Kumi = ?", {it.value(), kumi});
}

void dropOdds(Connection& cn, const QString& table, const QString& kumi)
{
    cn.Execute("DELETE FROM " + table + " WHERE Kumi = ?", {kumi});
}

} // namespace oddsweek

OddsWeekTest::OddsWeekTest()
{
    DataCn.Open(folder.makeDataDb());
    FKColor = standardPalette();
}

OddsWeekTest::~OddsWeekTest()
{
    DataCn.Close();
    // SelUmaban is shared state; zeroing it keeps a runner selected in one test from opening the
    // next test's window with an axis.
    SelUmaban = 0;
}

void OddsWeekTest::freshDatabase()
{
    DataCn.Close();
    // Each call opens a file with the next number, Data1.mdb, Data2.mdb and so on, on the
    // connection the tests use.
    DataCn.Open(folder.makeDataDb("Data" + QString::number(++databases_) + ".mdb"));
}

void OddsWeekTest::writeRace(int n, bool withOdds)
{
    cardweek::writeRace(DataCn, n);
    if (withOdds)
        oddsweek::writeOdds(DataCn, n);
    cardweek::chooseRace();
    Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
    const std::vector<QString> frames = cardweek::usualFrames(n);
    // All 18 slots are reset so that a smaller field keeps nothing from a larger one. frames[i] is
    // read only for i <= n.
    for (int i = 1; i <= 18; ++i) {
        UmaWaku[i] = i <= n ? frames[i] : QString();
        UmaTanOdds[i].clear();
        UmaBameiSel[i].clear();
    }
    Recordset rs(DataCn, "SELECT Umaban, Bamei FROM UMA_RACE WHERE DataKubun = '2' ORDER BY Umaban");
    for (; !rs.Eof(); rs.MoveNext())
        UmaBameiSel[rs.Text("Umaban").toInt()] = rs.Text("Bamei");
    Recordset odds(DataCn, "SELECT Umaban, TanOdds FROM ODDS_TANPUKU");
    for (; !odds.Eof(); odds.MoveNext())
        UmaTanOdds[odds.Text("Umaban").toInt()] = odds.Text("TanOdds");
}
