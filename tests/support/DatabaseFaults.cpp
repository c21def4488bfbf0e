/*
 * Breaks a test database in one of three ways for the program to meet, and saves and restores the
 * database file so each case starts from the same bytes. Both the damage and the save close the
 * connection, work on the file directly and reopen the connection on the same path.
 */
#include "support/DatabaseFaults.h"

#include "platform/db/Recordset.h"

#include <QFile>
#include <gtest/gtest.h>

const char* faultName(DbFault fault)
{
    switch (fault) {
    case DbFault::Closed:
        return "closed connection";
    case DbFault::WrongLayout:
        return "table of another layout";
    case DbFault::Corrupted:
        return "damaged table";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

namespace {

// Overwrites the head of the root pages of `table` and of its indexes (their page headers,
// where every read begins) with bytes that no page key decrypts.
void damageTable(Connection& cn, const QString& table)
{
    const QString path = cn.Path();
    QList<int> roots;
    int pageSize = 0;
    {
        // Leaves page 1 out and finds the table and any index listed under its name. The
        // recordsets live in their own block so that they are gone before the connection closes.
        for (Recordset root(cn, "SELECT rootpage FROM sqlite_master WHERE tbl_name = ? AND rootpage > 1", {table});
             !root.Eof(); root.MoveNext())
            roots << root.Text("rootpage").toInt();
        Recordset size(cn, "PRAGMA page_size");
        pageSize = size.Text(0).toInt();
    }
    ASSERT_FALSE(roots.isEmpty()) << qPrintable(table);
    ASSERT_TRUE(cn.Close() == std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    for (int root : roots) {
        // Pages are numbered from 1: root 3 with 4096-byte pages starts at byte 8192.
        ASSERT_TRUE(file.seek(static_cast<qint64>(root - 1) * pageSize));
        file.write(QByteArray(256, '\x5a'));
    }
    file.close();
    cn.Open(path);
}

} // namespace

void injectFault(Connection& cn, DbFault fault, const QString& table)
{
    switch (fault) {
    case DbFault::Closed:
        cn.Close();
        return;
    case DbFault::WrongLayout:
        cn.Execute("DROP TABLE " + table);
        // Recreates the table under the same name with a single column.
        cn.Execute("CREATE TABLE " + table + " (Bikou TEXT)");
        return;
    case DbFault::Corrupted:
        damageTable(cn, table);
        return;
    }
}

SavedDatabase::SavedDatabase(Connection& cn) : cn_(cn), path_(cn.Path())
{
    cn_.Close();   // folds the write-ahead log into the file
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path_);
    bytes_ = file.readAll();
    cn_.Open(path_);
}

void SavedDatabase::restore()
{
    cn_.Close();
    // Removing the log files keeps a log left by the last case from being replayed onto the
    // restored bytes.
    for (const char* suffix : {"-wal", "-shm"})
        QFile::remove(path_ + suffix);
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path_);
    file.write(bytes_);
    file.close();
    cn_.Open(path_);
}
