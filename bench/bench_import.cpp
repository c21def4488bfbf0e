// A synthetic race week through the record dispatcher: 24 races of 16 runners (and, for the
// growth, 48 and 96), each race an RA, 16 SE, an HR and O1 to O6 record (O6 alone 4,896
// rows), first as new records (the insert path), then again with a newer MakeDate (the
// update path); and a day of change
// records for the same 24 races (a WH per race; per venue three WE, four AV, four JC, two TC
// and two CC). Each beside bare prepared inserts of the same rows on the same engine in one
// transaction. And the bundled sample week through the whole data update of the update
// window (probes, new week, main read, index rebuild), beside the bare inserts of the rows
// it stores. The `AgainstBare` runs time each download in turns with its bare inserts and
// give their ratio.
#include "BenchMain.h"
#include "SampleUpdate.h"

#include "access/SharedState.h"
#include "import/DownloadState.h"
#include "download/clsDBConnect.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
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

QList<QByteArray> raceWeek(const QString& makeDate, int races)
{
    QList<QByteArray> records;
    for (int race = 0; race < races; ++race) {
        records << Record(1272, "RA", makeDate, race).set(33, "若駒優駿（若駒ダービー）").set(698, "2400").bytes();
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

// The week of `races` races, as new records and again with a newer MakeDate.
const QList<QByteArray>& firstPass(int races = kRaces)
{
    static std::map<int, QList<QByteArray>> weeks;
    auto& records = weeks[races];
    if (records.isEmpty())
        records = raceWeek("20240601", races);
    return records;
}
const QList<QByteArray>& secondPass(int races)
{
    static std::map<int, QList<QByteArray>> weeks;
    auto& records = weeks[races];
    if (records.isEmpty())
        records = raceWeek("20240602", races);
    return records;
}

// The day's changes of the week's two meetings (race / 12 gives the meeting, as above).
QList<QByteArray> changeDay()
{
    QList<QByteArray> records;
    for (int race = 0; race < kRaces; ++race) {
        Record wh(847, "WH", "20240601", race);
        wh.set(28, "06011040");
        for (int h = 1; h <= kRunners; ++h)
            wh.set(36 + 45 * (h - 1), two(h) + QString("テストホース%1").arg(h)).set(74 + 45 * (h - 1), "480+  2");
        records << wh.bytes();
    }
    for (int meeting = 0; meeting < 2; ++meeting) {
        const int first = meeting * 12;
        for (int kind = 1; kind <= 3; ++kind)
            records << Record(42, "WE", "20240601", first).set(26, "060109" + two(kind)).set(34, QString::number(kind) + "121211").bytes();
        for (int i = 0; i < 4; ++i)
            records << Record(78, "AV", "20240601", first + i * 3)
                           .set(28, "06010830").set(36, two(i + 2)).set(38, "テストホース").set(74, "001").bytes();
        for (int i = 0; i < 4; ++i)
            records << Record(161, "JC", "20240601", first + i * 3 + 1)
                           .set(28, "06010915").set(36, two(i + 3)).set(38, "テストホース").set(74, "57001126")
                           .set(82, "竹　丘").set(116, "0560053390").set(125, "横沢典昭").bytes();
        for (int i = 0; i < 2; ++i)
            records << Record(45, "TC", "20240601", first + 10 + i).set(28, "06011300").set(36, "15501540").bytes();
        for (int i = 0; i < 2; ++i)
            records << Record(50, "CC", "20240601", first + 8 + i).set(28, "06011310").set(36, "1600241400232").bytes();
    }
    return records;
}

const QList<QByteArray>& changeRecords()
{
    static const QList<QByteArray> records = changeDay();
    return records;
}

const char* const kTables[] = {
    "RACE", "UMA_RACE", "HARAI", "ODDS_TANPUKUWAKU_HEAD", "ODDS_TANPUKU", "ODDS_WAKU", "ODDS_UMAREN_HEAD",
    "ODDS_UMAREN", "ODDS_WIDE_HEAD", "ODDS_WIDE", "ODDS_UMATAN_HEAD", "ODDS_UMATAN", "ODDS_SANREN_HEAD",
    "ODDS_SANREN", "ODDS_SANRENTAN_HEAD", "ODDS_SANRENTAN"};
const char* const kChangeTables[] = {"BATAIJYU", "TENKO_BABA", "TORIKESI_JYOGAI", "KISYU_CHANGE",
                                     "HASSOU_JIKOKU_CHANGE", "COURSE_CHANGE"};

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

// What the timed parts cost the process beside their wall time: CPU time in the program and
// in the kernel (the writes and syncs of the database files), page faults, blocks written
// and the waits that gave up the CPU (I/O), per iteration: without hardware counters, these
// tell the code's cost from the storage's. (The folders are made in TMPDIR: TMPDIR=/dev/shm
// runs both sides on memory instead of a disk.)
class Usage {
public:
    template <class F>
    void measure(F&& timed)
    {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        timed();
        getrusage(RUSAGE_SELF, &after);
        userMs_ += ms(after.ru_utime) - ms(before.ru_utime);
        sysMs_ += ms(after.ru_stime) - ms(before.ru_stime);
        faults_ += after.ru_minflt - before.ru_minflt + after.ru_majflt - before.ru_majflt;
        blocksOut_ += after.ru_oublock - before.ru_oublock;
        waits_ += after.ru_nvcsw - before.ru_nvcsw;
    }
    // Time spent outside the timer on opening and closing a dispatcher's connection.
    template <class F>
    void openOrClose(F&& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        openCloseMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    void report(benchmark::State& state) const
    {
        const auto avg = [](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
        state.counters["user_ms"] = avg(userMs_);
        state.counters["sys_ms"] = avg(sysMs_);
        state.counters["faults"] = avg(static_cast<double>(faults_));
        state.counters["written_MB"] = avg(static_cast<double>(blocksOut_) * 512 / 1e6);
        state.counters["io_waits"] = avg(static_cast<double>(waits_));
        if (openCloseMs_ > 0)
            state.counters["open_close_ms"] = avg(openCloseMs_);
    }

private:
    static double ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }
    double userMs_ = 0, sysMs_ = 0, openCloseMs_ = 0;
    long faults_ = 0, blocksOut_ = 0, waits_ = 0;
};

// A download and its bare inserts timed in turns, one of each an iteration, for the goals
// that are the ratio of the two: on a machine whose speed drifts from one second to the next
// (a shared host), both are slowed alike, while two benchmarks run one after the other may
// each meet another speed. The benchmark's time is the download's (register it with
// UseManualTime); the counters give the bare inserts' time a run and the ratio of the sums.
class TimedPair {
public:
    // Runs the timed part of the download; the iteration's time is set to it.
    template <class F>
    void download(benchmark::State& state, F&& timed)
    {
        const double s = seconds(timed);
        download_ += s;
        state.SetIterationTime(s);
    }
    template <class F>
    void bare(F&& timed)
    {
        bare_ += seconds(timed);
    }
    void report(benchmark::State& state) const
    {
        state.counters["bare_ms"] = benchmark::Counter(bare_ * 1e3, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = bare_ > 0 ? download_ / bare_ : 0;
    }

private:
    template <class F>
    static double seconds(F&& timed)
    {
        const auto start = std::chrono::steady_clock::now();
        timed();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    double download_ = 0, bare_ = 0;
};

// The records and their commits on an open dispatcher. Not inlined, as insertRows below: a
// profiler counts one download alone.
[[gnu::noinline]] void store(clsDBConnect& db, const QList<QByteArray>& records)
{
    for (const QByteArray& r : records)
        db.SetData(r, 110000);
    db.CommitData();
    if (db.NotStoredCount() != 0)
        qFatal("records not stored: %d", db.NotStoredCount());
}

void download(const QList<QByteArray>& records)
{
    clsDBConnect db;
    store(db, records);
}

// One download timed as the bare inserts are (see bareInserts): the records and their
// commits, each commit of a batch folding the log into the file once it has grown, as the
// one commit of the bare inserts does. The dispatcher's connection opens before the timer
// and closes after it, as the bare inserts' connection does; usage counts both apart.
// Called, and returning, with the timer paused.
void timedDownload(benchmark::State& state, Usage& usage, const QList<QByteArray>& records)
{
    std::unique_ptr<clsDBConnect> db;
    usage.openOrClose([&] { db = std::make_unique<clsDBConnect>(); });
    state.ResumeTiming();
    usage.measure([&] { store(*db, records); });
    state.PauseTiming();
    usage.openOrClose([&] { db.reset(); });
}

struct TableRows {
    QString insertSql;
    int columns = 0;
    std::vector<QByteArray> values;  // row after row
};

// Every row of the tables in a database, for the bare inserts.
std::vector<TableRows> rowsOf(const QString& db, const QStringList& tables)
{
    Connection cn;
    cn.Open(db);
    std::vector<TableRows> all;
    for (const QString& table : tables) {
        Recordset rs(cn, "SELECT * FROM " + table);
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
}

// Every row the records store, read back.
template <std::size_t N>
std::vector<TableRows> rowsStoredBy(const QList<QByteArray>& records, const char* const (&tables)[N])
{
    Week week;
    download(records);
    QStringList names;
    for (const char* table : tables)
        names << table;
    return rowsOf(dataPath("Data.mdb"), names);
}

const std::vector<TableRows>& storedRows(int races)
{
    static std::map<int, std::vector<TableRows>> rows;
    auto& stored = rows[races];
    if (stored.empty())
        stored = rowsStoredBy(firstPass(races), kTables);
    return stored;
}
const std::vector<TableRows>& storedChangeRows()
{
    static const std::vector<TableRows> rows = rowsStoredBy(changeRecords(), kChangeTables);
    return rows;
}

std::int64_t rowCount(const std::vector<TableRows>& tables)
{
    std::int64_t n = 0;
    for (const TableRows& t : tables)
        n += static_cast<std::int64_t>(t.values.size()) / t.columns;
    return n;
}

void BM_SetDataInsertPath(benchmark::State& state)
{
    const int races = static_cast<int>(state.range(0));
    const QList<QByteArray>& records = firstPass(races);
    Usage usage;
    std::optional<Week> week;
    for (auto _ : state) {
        state.PauseTiming();
        week.emplace();  // the last iteration's folder is removed here, outside the timer
        timedDownload(state, usage, records);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records.size());
    usage.report(state);
    state.counters["rows"] = static_cast<double>(rowCount(storedRows(races)));
}

void BM_SetDataUpdatePath(benchmark::State& state)
{
    const int races = static_cast<int>(state.range(0));
    const QList<QByteArray>& records = secondPass(races);
    Usage usage;
    std::optional<Week> week;
    for (auto _ : state) {
        state.PauseTiming();
        week.emplace();
        download(firstPass(races));
        timedDownload(state, usage, records);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records.size());
    usage.report(state);
}

// The timed part of the bare inserts, a function of its own so that a profiler can count it
// alone (callgrind --dump-after=insertRows).
[[gnu::noinline]] void insertRows(sqlite3* db, const std::vector<TableRows>& tables)
{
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
}

// The bare inserts' connection of one iteration, opened, keyed and set as the import
// connection is.
class BareConnection {
public:
    BareConnection()
    {
        static const QByteArray settings =
            QString("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-%1;"
                    " PRAGMA wal_autocheckpoint=%2;")
                .arg(clsDBConnect::kCacheKiB)
                .arg(clsDBConnect::kCheckpointPages)
                .toLatin1();
        sqlite3_open(QFile::encodeName(dataPath("Data.mdb")).constData(), &db_);
        sqlite3_key(db_, kDefaultDatabasePassword, 6);
        sqlite3_exec(db_, settings.constData(), nullptr, nullptr, nullptr);
    }
    ~BareConnection() { sqlite3_close(db_); }
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// The bare inserts on a connection opened before the timer; closing it (the log's removal)
// and removing the folder fall outside the timer, as they do for the downloads.
void bareInserts(benchmark::State& state, const std::vector<TableRows>& tables, qsizetype records)
{
    Usage usage;
    std::optional<Week> week;
    std::optional<BareConnection> db;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        week.emplace();
        db.emplace();
        state.ResumeTiming();
        usage.measure([&] { insertRows(db->get(), tables); });
    }
    if (records > 0)
        state.SetItemsProcessed(state.iterations() * records);
    usage.report(state);
    state.counters["rows"] = static_cast<double>(rowCount(tables));
}

// A download (`timed` sets it up in a fresh `Folder` and times it through the pair) and the
// bare inserts of the rows it stores, in turns (see TimedPair); each on its own fresh folder.
template <class Folder, class Timed>
void againstBare(benchmark::State& state, const std::vector<TableRows>& rows, Timed timed)
{
    TimedPair pair;
    std::optional<Folder> folder;
    std::optional<Week> bare;
    for (auto _ : state) {
        bare.reset();
        folder.emplace();
        timed(pair);
        folder.reset();
        bare.emplace();
        const BareConnection db;
        pair.bare([&] { insertRows(db.get(), rows); });
    }
    pair.report(state);
}

// The records and their commits on a dispatcher opened and closed outside the pair's timer.
void timedStore(benchmark::State& state, TimedPair& pair, const QList<QByteArray>& records)
{
    clsDBConnect db;
    pair.download(state, [&] { store(db, records); });
}

void BM_BarePreparedInserts(benchmark::State& state)
{
    const int races = static_cast<int>(state.range(0));
    bareInserts(state, storedRows(races), firstPass(races).size());
}

void BM_SetDataInsertPathAgainstBare(benchmark::State& state)
{
    const int races = static_cast<int>(state.range(0));
    againstBare<Week>(state, storedRows(races), [&](TimedPair& pair) { timedStore(state, pair, firstPass(races)); });
}

void BM_SetDataUpdatePathAgainstBare(benchmark::State& state)
{
    const int races = static_cast<int>(state.range(0));
    againstBare<Week>(state, storedRows(races), [&](TimedPair& pair) {
        download(firstPass(races));
        timedStore(state, pair, secondPass(races));
    });
}

void BM_ChangeDayBarePreparedInserts(benchmark::State& state)
{
    bareInserts(state, storedChangeRows(), changeRecords().size());
}

// The change day timed as the week's downloads are (see timedDownload). (The key of the
// encrypted database is derived once a process, when the first connection opens.)
void BM_ChangeDaySetData(benchmark::State& state)
{
    const QList<QByteArray>& records = changeRecords();
    Usage usage;
    std::optional<Week> week;
    for (auto _ : state) {
        state.PauseTiming();
        week.emplace();
        timedDownload(state, usage, records);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * records.size());
    usage.report(state);
    state.counters["rows"] = static_cast<double>(rowCount(storedChangeRows()));
}

// The sample week as a new user's first update gets it: every record of the bundled
// record folder through the update window's download (not inlined, as download above).
[[gnu::noinline]] void sampleUpdate()
{
    QFile::copy(QStringLiteral(TARVIK_PROGRAM_DIR) + "/data/LinkClr.mdb", dataPath("Link.mdb"));
    runSampleUpdate();
}

struct SampleFolder : Week {
    SampleFolder()
    {
        for (const char* file : {"CodeTable.csv", "data/DataClr.mdb", "data/LinkClr.mdb"})
            QFile::copy(QStringLiteral(TARVIK_PROGRAM_DIR) + "/" + file, ProgramFolder() + "/" + file);
        CodeConv.FileName(ProgramFolder() + "/CodeTable.csv");
        setRecordFolder(QStringLiteral(TARVIK_PROGRAM_DIR) + "/sample");
        SaveDir = dataPath("");
        QFile::remove(dataPath("Data.mdb"));
    }
};

const std::vector<TableRows>& sampleRows()
{
    static const std::vector<TableRows> rows = [] {
        SampleFolder folder;
        sampleUpdate();
        Connection cn;
        cn.Open(dataPath("Data.mdb"));
        QStringList tables;
        for (Recordset rs(cn, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); !rs.Eof();
             rs.MoveNext()) {
            Recordset n(cn, "SELECT count(*) FROM [" + rs.Text(0) + "]");
            if (n.Text(0).toInt() > 0)
                tables << rs.Text(0);
        }
        cn.Close();
        return rowsOf(dataPath("Data.mdb"), tables);
    }();
    return rows;
}

// The databases of an update are copies of the templates and keep their salts, so the page
// keys are derived once a process: by the update that reads the rows for the bare inserts,
// before the timer, as the bare inserts derive theirs outside it. The derivations made
// within the timer are counted apart (per iteration; none is expected).
void BM_SampleWeekUpdate(benchmark::State& state)
{
    const double rows = static_cast<double>(rowCount(sampleRows()));
    const int derivedBefore = databaseKeyDerivations();
    std::optional<SampleFolder> folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder.emplace();  // the last iteration's folder is removed here, as for the bare inserts
        state.ResumeTiming();
        sampleUpdate();
    }
    state.counters["rows"] = rows;
    state.counters["key_derivations"] = benchmark::Counter(databaseKeyDerivations() - derivedBefore,
                                                           benchmark::Counter::kAvgIterations);
}

void BM_SampleWeekBarePreparedInserts(benchmark::State& state)
{
    bareInserts(state, sampleRows(), 0);  // rows, not records: the update skips some files
}

void BM_SampleWeekUpdateAgainstBare(benchmark::State& state)
{
    againstBare<SampleFolder>(state, sampleRows(), [&](TimedPair& pair) { pair.download(state, [] { sampleUpdate(); }); });
}

} // namespace

BENCHMARK(BM_SampleWeekUpdate)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_SampleWeekBarePreparedInserts)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_BarePreparedInserts)->Unit(benchmark::kMillisecond)->MinTime(3)->Arg(24)->Arg(48)->Arg(96);
BENCHMARK(BM_SetDataInsertPath)->Unit(benchmark::kMillisecond)->MinTime(3)->Arg(24)->Arg(48)->Arg(96);
BENCHMARK(BM_SetDataUpdatePath)->Unit(benchmark::kMillisecond)->MinTime(3)->Arg(24)->Arg(48)->Arg(96);
// The goals' ratios, each download timed in turns with its bare inserts.
BENCHMARK(BM_SampleWeekUpdateAgainstBare)->Unit(benchmark::kMillisecond)->MinTime(3)->UseManualTime();
BENCHMARK(BM_SetDataInsertPathAgainstBare)->Unit(benchmark::kMillisecond)->MinTime(3)->UseManualTime()->Arg(24)->Arg(48)->Arg(96);
BENCHMARK(BM_SetDataUpdatePathAgainstBare)->Unit(benchmark::kMillisecond)->MinTime(3)->UseManualTime()->Arg(24)->Arg(48)->Arg(96);
// A change day takes milliseconds beside a setup (a fresh week) many times longer: a fixed
// count of iterations, not a minimum of timed seconds, keeps the run short.
BENCHMARK(BM_ChangeDayBarePreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ChangeDaySetData)->Unit(benchmark::kMillisecond)->Iterations(40);
int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);  // the update runs in its window
}
