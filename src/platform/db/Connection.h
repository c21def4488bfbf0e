#pragma once
#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The program's database connection: one encrypted database file, opened with the
// database password. Values go in as bound parameters (text, or a null QVariant for NULL).
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file; a missing file, a wrong password or a file that is
    // no database throws DbError. The password defaults to the DBPassword setting.
    void Open(const QString& path);
    void Open(const QString& path, const QString& password);
    // Makes a new, empty database file keyed with the password, readable and writable by the
    // user alone.
    void Create(const QString& path, const QString& password);
    // Closes the connection; the last close folds the write-ahead log into the file. When
    // the log cannot be folded in (a full disk, an I/O error, a file turned read-only), it
    // stays beside the file, where the next open reads it, and the engine's error is
    // returned. Never throws.
    std::optional<DbError> Close();
    bool IsOpen() const { return db_ != nullptr; }
    const QString& Path() const { return path_; }
    // Whether the connection is open on the file now at `path`: false when the file there
    // was replaced (removed, renamed over, copied anew) since the open, so that a kept
    // connection never reads a file that is gone.
    bool IsOpenOn(const QString& path) const;
    // Keeps the connection when it is open on the file at `path` outside a transaction;
    // otherwise closes it and opens that file (as Open does).
    void KeepOrOpen(const QString& path);
    // Takes over the open connection of `other`, closing its own first; `other` is left
    // closed. A closed connection, or one in a transaction, is not taken (false, nothing
    // changes): a transaction stays with its owner.
    bool Take(Connection& other);

    // Runs one statement; returns the number of rows it changed.
    int Execute(const QString& sql, const QVariantList& params = {});
    // Runs several statements without parameters (schema scripts).
    void ExecuteScript(const QString& sql);
    int RowsAffected() const { return rowsAffected_; }

    // Transactions nest: a BeginTrans inside an open transaction sets a savepoint, and its
    // CommitTrans or RollbackTrans keeps or undoes only what was done since, so that one
    // record rolls back alone within the batch of a download.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const;

    bool TableExists(const QString& name);

    // For Recordset: a prepared statement with its parameters bound, from the cache.
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& params);
    // The engine's error for a failed call; read before the statement is reset.
    DbError error(const QString& statement, int rc) const;
    // Steps a prepared statement to its end; throws its error after resetting it.
    void finish(sqlite3_stmt* st, const QString& sql, int rc);
    // For Statement: the prepared statement of `sql` from the cache, reset, without
    // bindings; `epoch` is set to CacheEpoch().
    sqlite3_stmt* cached(const QString& sql, int& epoch);
    // Changes whenever the cached statements are finalized (a close, a full cache).
    int CacheEpoch() const { return cacheEpoch_; }
    // For Statement: keeps the rows the last statement changed as RowsAffected.
    int noteChanges();

private:
    friend bool databaseFileInUse(const QString& path);
    friend bool databaseFileHeld(const QString& path);
    friend void settleDatabaseFile(const QString& path, const QString& password);
    friend void copyDatabaseFile(const QString& source, const QString& target, const QString& password);
    // Folds the whole write-ahead log into the file; throws DbError (Busy) when frames are
    // left, as while another connection reads an older state of the file.
    void foldLog();
    void openFile(const QString& path, const QString& password, bool create);

    sqlite3* db_ = nullptr;
    QString path_;
    struct FileId {
        unsigned long long device = 0, inode = 0;
        bool operator==(const FileId&) const = default;
    };
    static std::optional<FileId> fileId(const QString& path);
    FileId file_;
    int rowsAffected_ = 0;
    int savepoints_ = 0;  // open savepoints within the transaction
    int cacheEpoch_ = 0;
    struct StatementCache;
    std::unique_ptr<StatementCache> cache_;
};

// One statement run again and again with text values (an empty string is bound as text,
// not as NULL): the importers' inserts and updates. It keeps its place in the connection's
// cache, so a run looks nothing up, and its buffers for the values, so a run of plain
// ASCII values allocates nothing.
class Statement {
public:
    Statement(Connection& cn, QString sql) : cn_(cn), sql_(std::move(sql)) {}

    // Runs the statement once with `values` bound in order; returns the rows it changed.
    // A failure throws DbError.
    int Execute(std::span<const QString* const> values);
    const QString& Sql() const { return sql_; }

private:
    Connection& cn_;
    QString sql_;
    sqlite3_stmt* st_ = nullptr;
    int epoch_ = -1;
    std::vector<std::string> texts_;  // the bound values in UTF-8, kept for the next run
};

// The password the shipped templates are keyed with: the default of the setting.
inline constexpr auto kDefaultDatabasePassword = "tavo58";

// The database password: setting File/DBPassword, by default the templates' password.
QString DatabasePassword();

// The engine's raw-key form (x'<key><salt>') of the page key that `password` gives for the
// file at `path`: derived once a process for each salt and password, then reused. Empty
// when the file is too short to hold its salt.
QByteArray databaseRawKey(const QString& path, const QString& password);
// How many page keys this process has derived from a password so far (each costs tens of
// milliseconds; a key once derived is kept): for the benchmarks, which count them apart.
int databaseKeyDerivations();

// Copies the database `source` into the new file `destination`, leaving out free pages;
// the copy carries the same password. `destination` must not exist.
void CompactDatabase(const QString& source, const QString& destination,
                     const QString& password = DatabasePassword());

// Before a database file is read as bytes, renamed or deleted: when a write-ahead log, its
// index or a rollback journal of it is still on disk, opens and closes it so that their
// contents are in the file itself and they go; throws DbError when the log cannot be folded
// in whole (Busy while another process holds the file, or reads an older state of it).
// No-op for a file without one, and for one that a connection of this process holds (its
// log is that connection's).
void settleDatabaseFile(const QString& path, const QString& password = DatabasePassword());

// Copies the database `source` into the new file `target` (readable by the user alone)
// through the engine: every row committed in the source goes along, those its log still
// holds too, and nothing of a transaction under way. A source that another process, or a
// connection of this one, holds is read under the engine's locks; one that nobody holds is
// settled first (settleDatabaseFile) when a log lies beside it, and then read as it stands,
// so that nothing is written beside it and a source on a full or read-only disk is copied
// too. The copy carries the same key. Throws DbError, naming the file and with the engine's
// or the system's reason, when the source does not open, its log cannot be folded or the
// copy cannot be written whole; `target` is then removed. `target` must not exist.
void copyDatabaseFile(const QString& source, const QString& target,
                      const QString& password = DatabasePassword());

// Whether a connection of this process holds the database file at `path` open. Such a file
// is read by the engine alone: closing any other descriptor of it would drop every lock the
// process holds on it, and an outside reader could then fold and delete its live log.
bool databaseFileInUse(const QString& path);

// Whether the database file at `path` is held open: by a connection of this process, or by
// another process (a database tool, a backup or a file indexer beside the program) whose
// engine keeps its locks on the file or on the log index beside it. Such a file is never
// renamed over, deleted or replaced: the other engine would later fold or delete its logs by
// name, logs that would then belong to another file. Another process's locks are asked
// only while no connection of this process holds the file, through a descriptor whose
// close then drops no lock of ours.
bool databaseFileHeld(const QString& path);

// Removes the files the engine keeps beside a database: its write-ahead log, the log's
// index and its rollback journal.
void removeDatabaseLogs(const QString& path);

// Removes the database file at `path` and its logs; false, with nothing removed, while it
// is held (databaseFileHeld) or when it cannot be removed.
bool removeDatabaseFile(const QString& path);

// Puts the database file `fresh` in the place of `target` in one rename. The target's log
// files go first, so that none of them is ever read as the fresh database's. False, with
// nothing changed, while either file is held (databaseFileHeld); false as well when the
// rename failed (`fresh` then stays where it was).
bool replaceDatabaseFile(const QString& fresh, const QString& target);
