// A synthetic race week through the record dispatcher: 24 races of 16 runners, each race an
// RA, 16 SE, an HR and O1 to O6 record (O6 alone 4,896 rows), first as new records (the
// insert path), then again with a newer MakeDate (the update path); beside bare prepared
// inserts of the same rows on the same engine in one transaction.
#include "access/SharedState.h"
#include "import/DownloadState.h"
#include "download/clsDBConnect.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

namespace {

constexpr int kRaces = 24;
constexpr int kRunners = 16;
constexpr int kHorses = 18;

class Record {
public:
    Record(int length, const char* type, const QString& makeDate, int race) : bytes_(length, ' ')
    {
        bytes_[length - 2] = '\r';
        bytes_[length - 1] = '\n';
        set(1, type);
        set(3, "1");
        set(4, makeDate);
        set(12, QString("2024060105%1%2%3").arg(race / 12 + 1, 2, 10, QChar('0')).arg(1, 2, 10, QChar('0'))
                    .arg(race % 12 + 1, 2, 10, QChar('0')));
    }
    Record& set(int pos, const QString& value)
    {
        const QByteArray b = toCp932(value);
        bytes_.replace(pos - 1, b.size(), b);
        return *this;
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

QString two(int n)
{
    return QString::number(n).rightJustified(2, '0');
}

std::vector<QString> combinations(int size, bool ordered)
{
    std::vector<QString> out;
    for (int a = 1; a <= kHorses; ++a)
        for (int b = ordered ? 1 : a + 1; b <= kHorses; ++b) {
            if (b == a)
                continue;
            if (size == 2) {
                out.push_back(two(a) + two(b));
                continue;
            }
            for (int c = ordered ? 1 : b + 1; c <= kHorses; ++c)
                if (c != a && c != b)
                    out.push_back(two(a) + two(b) + two(c));
        }
    return out;
}

// Combination odds: slots from 41, then the total and CR LF.
QByteArray comboRecord(const char* type, const QString& makeDate, int race, int size, bool ordered, int slotLength)
{
    const auto kumi = combinations(size, ordered);
    Record r(40 + static_cast<int>(kumi.size()) * slotLength + 13, type, makeDate, race);
    r.set(28, "06011530").set(36, "1816").set(40, "7");
    for (std::size_t i = 0; i < kumi.size(); ++i) {
        const int pos = 41 + static_cast<int>(i) * slotLength;
        r.set(pos, kumi[i]);
        r.set(pos + size * 2, QString::number(1000 + i).rightJustified(slotLength - size * 2, '0'));
    }
    return r.bytes();
}

QList<QByteArray> raceWeek(const QString& makeDate)
{
    QList<QByteArray> records;
    for (int race = 0; race < kRaces; ++race) {
        records << Record(1272, "RA", makeDate, race).set(33, "東京優駿（日本ダービー）").set(698, "2400").bytes();
        for (int h = 1; h <= kRunners; ++h)
            records << Record(555, "SE", makeDate, race)
                           .set(29, two(h)).set(31, QString("20211000%1").arg(two(h)))
                           .set(41, QString("テストホース%1").arg(h)).set(169, "青，赤襷，白袖").bytes();
        records << Record(719, "HR", makeDate, race).set(103, "010000001500102").bytes();
        Record o1(962, "O1", makeDate, race);
        o1.set(28, "06011530").set(40, "1");
        for (int h = 1; h <= kRunners; ++h) {
            o1.set(44 + 8 * (h - 1), two(h) + "0123" + two(h));
            o1.set(268 + 12 * (h - 1), two(h) + "00110015" + two(h));
        }
        int slot = 0;
        for (int a = 1; a <= 8; ++a)
            for (int b = a; b <= 8; ++b)
                o1.set(604 + 9 * slot++, QString::number(a) + QString::number(b) + "00123" + "05");
        records << o1.bytes();
        records << comboRecord("O2", makeDate, race, 2, false, 13);
        records << comboRecord("O3", makeDate, race, 2, false, 17);
        records << comboRecord("O4", makeDate, race, 2, true, 13);
        records << comboRecord("O5", makeDate, race, 3, false, 15);
        records << comboRecord("O6", makeDate, race, 3, true, 17);
    }
    return records;
}

const QList<QByteArray>& firstPass()
{
    static const QList<QByteArray> records = raceWeek("20240601");
    return records;
}
const QList<QByteArray>& secondPass()
{
    static const QList<QByteArray> records = raceWeek("20240602");
    return records;
}

const char* const kTables[] = {
    "RACE", "UMA_RACE", "HARAI", "ODDS_TANPUKUWAKU_HEAD", "ODDS_TANPUKU", "ODDS_WAKU", "ODDS_UMAREN_HEAD",
    "ODDS_UMAREN", "ODDS_WIDE_HEAD", "ODDS_WIDE", "ODDS_UMATAN_HEAD", "ODDS_UMATAN", "ODDS_SANREN_HEAD",
    "ODDS_SANREN", "ODDS_SANRENTAN_HEAD", "ODDS_SANRENTAN"};

// A program folder with a fresh week's database.
class Week {
public:
    Week()
    {
        QDir(dir_.path()).mkpath("data");
        QDir(dir_.path()).mkpath("settings");
        setProgramFolder(dir_.path());
        setSettingsFolder(dir_.path() + "/settings");
        QFile::copy(QStringLiteral(TARVIK_PROGRAM_DIR) + "/data/DataClr.mdb", dataPath("Data.mdb"));
        DownKind = "RACE";
        DownSpec = "RCVN";
        NewSpec = true;
    }
    ~Week() { setProgramFolder({}); }

private:
    QTemporaryDir dir_;
};

void download(const QList<QByteArray>& records)
{
    clsDBConnect db;
    for (const QByteArray& r : records)
        db.SetData(r, 110000);
    if (db.NotStoredCount() != 0)
        qFatal("records not stored: %d", db.NotStoredCount());
}

struct TableRows {
    QString insertSql;
    int columns = 0;
    std::vector<QByteArray> values;  // row after row
};

// Every row the first pass stores, read back, for the bare inserts.
const std::vector<TableRows>& storedRows()
{
    static const std::vector<TableRows> rows = [] {
        Week week;
        download(firstPass());
        Connection cn;
        cn.Open(dataPath("Data.mdb"));
        std::vector<TableRows> all;
        for (const char* table : kTables) {
            Recordset rs(cn, QString("SELECT * FROM ") + table);
            TableRows t;
            t.columns = rs.FieldCount();
            QStringList names, marks;
            for (int i = 0; i < t.columns; ++i) {
                names << rs.FieldName(i);
                marks << "?";
            }
            t.insertSql = QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", "));
            for (; !rs.Eof(); rs.MoveNext())
                for (int i = 0; i < t.columns; ++i)
                    t.values.push_back(rs.Text(i).toUtf8());
            all.push_back(std::move(t));
        }
        return all;
    }();
    return rows;
}

std::int64_t rowCount()
{
    std::int64_t n = 0;
    for (const TableRows& t : storedRows())
        n += static_cast<std::int64_t>(t.values.size()) / t.columns;
    return n;
}

void BM_SetDataInsertPath(benchmark::State& state)
{
    const QList<QByteArray>& records = firstPass();
    for (auto _ : state) {
        state.PauseTiming();
        Week week;
        state.ResumeTiming();
        download(records);
    }
    state.SetItemsProcessed(state.iterations() * records.size());
    state.counters["rows"] = static_cast<double>(rowCount());
}

void BM_SetDataUpdatePath(benchmark::State& state)
{
    const QList<QByteArray>& records = secondPass();
    for (auto _ : state) {
        state.PauseTiming();
        Week week;
        download(firstPass());
        state.ResumeTiming();
        download(records);
    }
    state.SetItemsProcessed(state.iterations() * records.size());
}

void BM_BarePreparedInserts(benchmark::State& state)
{
    const auto& tables = storedRows();
    for (auto _ : state) {
        state.PauseTiming();
        Week week;
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dataPath("Data.mdb")).constData(), &db);
        sqlite3_key(db, kDefaultDatabasePassword, 6);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const TableRows& t : tables) {
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = t.insertSql.toUtf8();
            sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
            for (std::size_t r = 0; r < t.values.size(); r += t.columns) {
                for (int i = 0; i < t.columns; ++i) {
                    const QByteArray& v = t.values[r + i];
                    sqlite3_bind_text(st, i + 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                }
                if (sqlite3_step(st) != SQLITE_DONE)
                    qFatal("bare insert failed: %s", sqlite3_errmsg(db));
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * firstPass().size());
    state.counters["rows"] = static_cast<double>(rowCount());
}

} // namespace

BENCHMARK(BM_BarePreparedInserts)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_SetDataInsertPath)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_SetDataUpdatePath)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_MAIN();
