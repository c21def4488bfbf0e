// Inserting 100,000 rows of 20 text columns through the database layer, in one transaction
// and with one transaction a row, beside bare prepared inserts on the same engine.
#include "platform/db/Connection.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 20;

// Gives columns C1 TEXT through C20 TEXT, plus a unique index on C1, so every insert also updates
// an index; the distinct C1 values from rowValues keep any insert from breaking it.
QString tableSql()
{
    QStringList columns;
    for (int i = 1; i <= kColumns; ++i)
        columns << QString("C%1 TEXT").arg(i);
    return "CREATE TABLE T (" + columns.join(", ") + "); CREATE UNIQUE INDEX T_Key ON T (C1);";
}

QString insertSql()
{
    QStringList names, marks;
    for (int i = 1; i <= kColumns; ++i) {
        names << QString("C%1").arg(i);
        marks << "?";
    }
    return "INSERT INTO T (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
}

QVariantList rowValues(int row)
{
    QVariantList values;
    // The row number is zero-padded to 8 digits, so row 42 gives "00000042"; all 100,000 rows fit
    // and stay distinct.
    values << QString::number(row).rightJustified(8, '0');
    for (int i = 2; i <= kColumns; ++i)
        values << QString("value %1 %2").arg(row).arg(i);
    return values;
}

// Setup runs with the timer paused: a new database in a new folder, the table, and all row values
// built ahead. The timer then covers only the inserts, the commits and the close. With
// `transactionPerRow`, each Execute has its own begin and commit, 100,000 commits against one.
void layerInsert(benchmark::State& state, bool transactionPerRow)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Connection cn;
        cn.Create(dir.filePath("b.mdb"), kDefaultDatabasePassword);
        cn.ExecuteScript(tableSql());
        const QString sql = insertSql();
        std::vector<QVariantList> values;
        for (int r = 0; r < rows; ++r)
            values.push_back(rowValues(r));
        state.ResumeTiming();
        if (!transactionPerRow)
            cn.BeginTrans();
        for (const auto& v : values) {
            if (transactionPerRow)
                cn.BeginTrans();
            cn.Execute(sql, v);
            if (transactionPerRow)
                cn.CommitTrans();
        }
        if (!transactionPerRow)
            cn.CommitTrans();
        cn.Close();
    }
    // Reporting items as iterations times rows gives rows per second.
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_LayerOneTransaction(benchmark::State& state) { layerInsert(state, false); }
void BM_LayerTransactionPerRow(benchmark::State& state) { layerInsert(state, true); }

// The same table and the same values sent straight to SQLite: WAL and NORMAL sync set by hand, one
// prepared statement reused for every row, and one explicit transaction.
void BM_BareSqlite(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QByteArray file = QFile::encodeName(dir.filePath("b.mdb"));
        sqlite3* db = nullptr;
        sqlite3_open(file.constData(), &db);
        sqlite3_key(db, kDefaultDatabasePassword, 6);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, tableSql().toUtf8().constData(), nullptr, nullptr, nullptr);
        std::vector<std::vector<QByteArray>> values;
        // Values are turned into UTF-8 bytes before the timer, so the timed loop only binds and
        // steps.
        for (int r = 0; r < rows; ++r) {
            std::vector<QByteArray> row;
            for (const QVariant& v : rowValues(r))
                row.push_back(v.toString().toUtf8());
            values.push_back(std::move(row));
        }
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = insertSql().toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& row : values) {
            for (int i = 0; i < kColumns; ++i)
                sqlite3_bind_text(st, i + 1, row[i].constData(), row[i].size(), SQLITE_TRANSIENT);
            sqlite3_step(st);
            // The reset lets the same statement be stepped for the next row; its bindings are
            // overwritten there.
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(BM_BareSqlite)->Arg(kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerOneTransaction)->Arg(kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerTransactionPerRow)->Arg(kRows)->Unit(benchmark::kMillisecond);
// BENCHMARK_MAIN supplies a plain main; no Qt application is created for this file.
BENCHMARK_MAIN();
