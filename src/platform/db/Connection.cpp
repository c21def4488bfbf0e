#include "platform/db/Connection.h"

#include "platform/ui/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QUrl>

#include <fcntl.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

constexpr int kBusyTimeoutMs = 15000;
constexpr int kStatementCacheSize = 200;

DbError::Kind kindOf(sqlite3* db, int rc)
{
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY)
        return DbError::Kind::UniqueViolation;
    switch (rc & 0xff) {
    case SQLITE_NOTADB: return DbError::Kind::NotADatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbError::Kind::Busy;
    case SQLITE_CANTOPEN: return DbError::Kind::Missing;
    default: return DbError::Kind::Other;
    }
}

void bindAll(sqlite3_stmt* st, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.isNull()) {
            sqlite3_bind_null(st, i + 1);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else {
            const QByteArray utf8 = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
        }
    }
}

// How the engine turns a password into a page key; the files use the engine's defaults.
constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;
constexpr int kKdfIterations = 64000;

// The salt the engine keeps at the head of an encrypted file, read through the engine's own
// descriptor of the file of `db`: closing a descriptor of the program's own would drop every
// lock the process holds on that file, the engine's included. Empty for a file too short.
QByteArray fileSalt(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return {};
    QByteArray salt(kSaltSize, '\0');
    if (file->pMethods->xRead(file, salt.data(), kSaltSize, 0) != SQLITE_OK)
        return {};
    return salt;
}

// The salt of the file at `path`, through a handle of the engine of its own: the engine keeps
// its descriptor open while another connection of the process holds a lock on the file.
QByteArray fileSalt(const QString& path)
{
    sqlite3* db = nullptr;
    QByteArray salt;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK)
        salt = fileSalt(db);
    sqlite3_close(db);
    return salt;
}

// Page keys already derived in this process, by salt and password. Deriving one costs tens
// of milliseconds; a file's salt never changes, and a copy of a file keeps it.
QMutex rawKeysMutex;
QHash<QByteArray, QByteArray> rawKeys;
std::atomic<int> derivations{0};

QByteArray rawKeyId(const QByteArray& salt, const QByteArray& password)
{
    return salt + password;
}

// The engine's raw-key form of the key the password gives for this salt: x'<key><salt>'.
QByteArray deriveRawKey(const QByteArray& salt, const QByteArray& password)
{
    unsigned char key[kKeySize];
    ++derivations;
    PKCS5_PBKDF2_HMAC_SHA1(password.constData(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()), kSaltSize,
                           kKdfIterations, kKeySize, key);
    const QByteArray hex = (QByteArray(reinterpret_cast<const char*>(key), kKeySize) + salt).toHex().toUpper();
    return "x'" + hex + "'";
}

// The raw key for this salt and password: the kept one, or a new derivation.
QByteArray rawKeyFor(const QByteArray& salt, const QString& password)
{
    if (salt.isEmpty())
        return {};
    const QByteArray utf8 = password.toUtf8();
    {
        QMutexLocker lock(&rawKeysMutex);
        const auto found = rawKeys.constFind(rawKeyId(salt, utf8));
        if (found != rawKeys.constEnd())
            return *found;
    }
    return deriveRawKey(salt, utf8);
}

// Keeps a raw key once it has opened its file, so the key of a wrong password is never kept.
void keepRawKey(const QByteArray& salt, const QString& password, const QByteArray& rawKey)
{
    QMutexLocker lock(&rawKeysMutex);
    rawKeys.insert(rawKeyId(salt, password.toUtf8()), rawKey);
}

// The files that connections of this process hold open, by device and inode, with the
// number of connections on each. It outlives every connection: the module-level ones close
// when the process ends.
struct OpenFiles {
    QMutex mutex;
    QHash<QPair<unsigned long long, unsigned long long>, int> count;
};

OpenFiles& openFiles()
{
    static OpenFiles* const files = new OpenFiles;
    return *files;
}

// The engine's result code for a file step that failed with `error` (errno).
int storageCode(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return SQLITE_FULL;
    case EROFS:
    case EACCES:
    case EPERM: return SQLITE_READONLY;
    default: return SQLITE_CANTOPEN;
    }
}

// Makes the new, empty file for a database, readable and writable by the user alone as every
// week file of the program is (the engine gives its logs the same mode); throws DbError with
// the system's reason when it cannot be made, or when a file of that name is there.
void makePrivateFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        throw DbError(error == EEXIST ? DbError::Kind::Other : DbError::Kind::Missing, path,
                      QString::fromLocal8Bit(std::strerror(error)), storageCode(error));
    }
    ::close(fd);   // a new file: no lock of this process is on it
}

void countOpenFile(unsigned long long device, unsigned long long inode, int change)
{
    OpenFiles& files = openFiles();
    QMutexLocker lock(&files.mutex);
    const QPair<unsigned long long, unsigned long long> id{device, inode};
    if ((files.count[id] += change) <= 0)
        files.count.remove(id);
}

} // namespace

QByteArray databaseRawKey(const QString& path, const QString& password)
{
    return rawKeyFor(fileSalt(path), password);
}

int databaseKeyDerivations()
{
    return derivations;
}

// Prepared statements by SQL text, so the same insert of every record is prepared once.
struct Connection::StatementCache {
    QHash<QString, sqlite3_stmt*> statements;

    ~StatementCache() { clear(); }
    void clear()
    {
        for (sqlite3_stmt* st : std::as_const(statements))
            sqlite3_finalize(st);
        statements.clear();
    }
};

Connection::Connection() : cache_(std::make_unique<StatementCache>()) {}

Connection::~Connection()
{
    Close();
}

void Connection::Open(const QString& path)
{
    Open(path, DatabasePassword());
}

void Connection::Open(const QString& path, const QString& password)
{
    if (!QFileInfo(path).isFile())
        throw DbError(DbError::Kind::Missing, path, "database file not found");
    openFile(path, password, false);
}

void Connection::Create(const QString& path, const QString& password)
{
    if (QFileInfo::exists(path))
        throw DbError(DbError::Kind::Other, path, "database file already exists");
    openFile(path, password, true);
}

void Connection::openFile(const QString& path, const QString& password, bool create)
{
    Close();
    if (create)
        makePrivateFile(path);
    const QByteArray file = QFile::encodeName(path);
    // The program uses a connection from one thread only: it takes no mutex of its own, which
    // every step and every column read would otherwise lock.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : "cannot open";
        sqlite3_close(db);
        throw DbError(DbError::Kind::Missing, path, message);
    }
    // An existing file opens with the page key derived once in this process; a new file
    // (or one too short to hold its salt) takes the password and derives its own.
    const QByteArray salt = create ? QByteArray() : fileSalt(db);
    const QByteArray rawKey = rawKeyFor(salt, password);
    const QByteArray key = rawKey.isEmpty() ? password.toUtf8() : rawKey;
    sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    db_ = db;
    path_ = path;
    file_ = fileId(path).value_or(FileId{});
    countOpenFile(file_.device, file_.inode, +1);
    try {
        // The first read tells a wrong password (or no database) from a good one.
        ExecuteScript("SELECT count(*) FROM sqlite_master;");
        // WAL lets the import connection commit while the data connection reads; the last
        // close checkpoints and removes the log, so a closed file holds every committed row.
        ExecuteScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        if (!rawKey.isEmpty())
            keepRawKey(salt, password, rawKey);
    } catch (const DbError& e) {
        Close();
        if (e.kind() == DbError::Kind::NotADatabase)
            throw DbError(e.kind(), path, "wrong database password or not a database");
        throw DbError(e.kind(), path, e.message());
    }
}

std::optional<DbError> Connection::Close()
{
    if (!db_)
        return std::nullopt;
    cache_->clear();
    // The engine's own fold on the last close keeps its error to itself, so the log is
    // folded here first; a busy log is folded by the connection that holds it.
    ++cacheEpoch_;
    std::optional<DbError> failure;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && kindOf(db_, rc) != DbError::Kind::Busy)
        failure = DbError(kindOf(db_, rc), path_,
                          "the log cannot be folded into the file: " + QString::fromUtf8(sqlite3_errmsg(db_)));
    sqlite3_close(db_);
    db_ = nullptr;
    countOpenFile(file_.device, file_.inode, -1);
    rowsAffected_ = 0;
    savepoints_ = 0;
    if (failure && !QFileInfo::exists(path_ + "-wal"))
        failure.reset();   // the close folded it after all
    return failure;
}

std::optional<Connection::FileId> Connection::fileId(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

bool databaseFileInUse(const QString& path)
{
    const std::optional<Connection::FileId> id = Connection::fileId(path);
    OpenFiles& files = openFiles();
    QMutexLocker lock(&files.mutex);
    return id && files.count.contains({id->device, id->inode});
}

namespace {

// Whether a process holds a lock of any kind on the file at `path` (false for a file that is
// not there): the engine of another process keeps one on a database it has open and on
// the log index beside it. A process never meets its own locks here, and closing the
// descriptor asked through drops every lock this process holds on the file, so it is asked
// only while this process holds none.
bool lockedByAnyProcess(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT;   // a file that cannot be asked counts as held
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;   // the whole file, the engine's lock bytes included
    const bool locked = ::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

} // namespace

bool databaseFileHeld(const QString& path)
{
    const std::optional<Connection::FileId> id = Connection::fileId(path);
    OpenFiles& files = openFiles();
    // A connection of this process counts itself in before it takes its first lock, so while
    // the count is held none starts on the file under the question.
    QMutexLocker lock(&files.mutex);
    if (id && files.count.contains({id->device, id->inode}))
        return true;
    return lockedByAnyProcess(path) || lockedByAnyProcess(path + "-shm");
}

bool Connection::IsOpenOn(const QString& path) const
{
    return db_ && path == path_ && fileId(path) == file_;
}

void Connection::KeepOrOpen(const QString& path)
{
    if (IsOpenOn(path) && !InTransaction())
        return;
    Close();
    Open(path);
}

bool Connection::Take(Connection& other)
{
    if (&other == this)
        return IsOpen();
    if (!other.IsOpen() || other.InTransaction())
        return false;
    Close();
    std::swap(db_, other.db_);
    std::swap(path_, other.path_);
    std::swap(file_, other.file_);
    std::swap(cache_, other.cache_);
    rowsAffected_ = other.rowsAffected_;
    savepoints_ = 0;
    // The statements kept on either side belonged to the other handle.
    ++cacheEpoch_;
    ++other.cacheEpoch_;
    other.rowsAffected_ = 0;
    other.savepoints_ = 0;
    return true;
}

DbError Connection::error(const QString& statement, int rc) const
{
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("connection is closed");
    return DbError(kindOf(db_, rc), statement, message, db_ ? sqlite3_extended_errcode(db_) : rc);
}

void Connection::finish(sqlite3_stmt* st, const QString& sql, int rc)
{
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        sqlite3_reset(st);
        return;
    }
    DbError e = error(sql, rc);
    sqlite3_reset(st);
    throw e;
}

sqlite3_stmt* Connection::cached(const QString& sql, int& epoch)
{
    if (!db_)
        throw DbError(DbError::Kind::Other, sql, "connection is closed");
    sqlite3_stmt* st = cache_->statements.value(sql);
    if (!st) {
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db_, utf8.constData(), utf8.size(), &st, nullptr);
        if (rc != SQLITE_OK)
            throw error(sql, rc);
        if (cache_->statements.size() >= kStatementCacheSize) {
            cache_->clear();
            ++cacheEpoch_;
        }
        cache_->statements.insert(sql, st);
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    epoch = cacheEpoch_;
    return st;
}

sqlite3_stmt* Connection::prepare(const QString& sql, const QVariantList& params)
{
    int epoch = 0;
    sqlite3_stmt* st = cached(sql, epoch);
    const int expected = sqlite3_bind_parameter_count(st);
    if (expected != params.size())
        throw DbError(DbError::Kind::Other, sql,
                      QString("%1 parameters given, %2 expected").arg(params.size()).arg(expected));
    bindAll(st, params);
    return st;
}

namespace {

// The UTF-8 form of a value, written over the buffer's old contents so that the buffer
// serves again; plain ASCII (codes, numbers, blanks) is copied without a conversion.
void utf8Into(const QString& value, std::string& out)
{
    const qsizetype n = value.size();
    const char16_t* units = reinterpret_cast<const char16_t*>(value.constData());
    out.resize(static_cast<std::size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        if (units[i] >= 0x80) {
            const QByteArray utf8 = value.toUtf8();
            out.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
            return;
        }
        out[static_cast<std::size_t>(i)] = static_cast<char>(units[i]);
    }
}

} // namespace

int Statement::Execute(std::span<const QString* const> values)
{
    if (epoch_ != cn_.CacheEpoch() || !st_)
        st_ = cn_.cached(sql_, epoch_);
    else
        sqlite3_reset(st_);
    const int expected = sqlite3_bind_parameter_count(st_);
    if (expected != static_cast<int>(values.size()))
        throw DbError(DbError::Kind::Other, sql_,
                      QString("%1 parameters given, %2 expected").arg(values.size()).arg(expected));
    texts_.resize(values.size());
    for (int i = 0; i < expected; ++i) {
        std::string& text = texts_[static_cast<std::size_t>(i)];
        utf8Into(*values[static_cast<std::size_t>(i)], text);
        // The texts outlive the step, so the engine need not copy them.
        sqlite3_bind_text(st_, i + 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int rc;
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
    }
    cn_.finish(st_, sql_, rc);
    return cn_.noteChanges();
}

int Connection::Execute(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* st = prepare(sql, params);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    finish(st, sql, rc);
    return noteChanges();
}

int Connection::noteChanges()
{
    rowsAffected_ = sqlite3_changes(db_);
    return rowsAffected_;
}

void Connection::ExecuteScript(const QString& sql)
{
    if (!db_)
        throw DbError(DbError::Kind::Other, sql, "connection is closed");
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throw error(sql, rc);
}

void Connection::BeginTrans()
{
    if (InTransaction()) {
        Execute("SAVEPOINT nested");
        ++savepoints_;
        return;
    }
    savepoints_ = 0;
    // IMMEDIATE takes the write lock at once (waiting out the other connection), so a
    // transaction never fails half-way for a lock it could not upgrade.
    Execute("BEGIN IMMEDIATE");
}

void Connection::CommitTrans()
{
    if (savepoints_ > 0 && InTransaction()) {
        Execute("RELEASE nested");
        --savepoints_;
        return;
    }
    savepoints_ = 0;
    Execute("COMMIT");
}

// The engine may have ended the whole transaction itself on a failure (a full disk, an
// I/O error); then there is nothing left to undo.
void Connection::RollbackTrans()
{
    if (!InTransaction()) {
        savepoints_ = 0;
        return;
    }
    if (savepoints_ > 0) {
        Execute("ROLLBACK TO nested");
        Execute("RELEASE nested");
        --savepoints_;
        return;
    }
    Execute("ROLLBACK");
}

bool Connection::InTransaction() const
{
    return db_ && !sqlite3_get_autocommit(db_);
}

bool Connection::TableExists(const QString& name)
{
    sqlite3_stmt* st = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                               {name});
    const int rc = sqlite3_step(st);
    finish(st, "table check", rc);
    return rc == SQLITE_ROW;
}

QString DatabasePassword()
{
    return GetSetting("File", "DBPassword", kDefaultDatabasePassword);
}

void CompactDatabase(const QString& source, const QString& destination, const QString& password)
{
    if (QFileInfo::exists(destination))
        throw DbError(DbError::Kind::Other, destination, "compaction target already exists");
    Connection cn;
    cn.Open(source, password);
    try {
        Connection().Create(destination, password);
        cn.Execute("ATTACH DATABASE ? AS compacted KEY ?", {destination, password});
        cn.ExecuteScript("SELECT sqlcipher_export('compacted');");
        cn.Execute("DETACH DATABASE compacted");
    } catch (...) {
        cn.Close();
        QFile::remove(destination);
        throw;
    }
    cn.Close();
    // Reopen once: a new file is checked and takes the journal mode of the program.
    Connection check;
    check.Open(destination, password);
}

void removeDatabaseLogs(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + suffix);
}

bool removeDatabaseFile(const QString& path)
{
    if (databaseFileHeld(path) || !QFile::remove(path))
        return false;
    removeDatabaseLogs(path);
    return true;
}

bool replaceDatabaseFile(const QString& fresh, const QString& target)
{
    if (databaseFileHeld(target) || databaseFileHeld(fresh))
        return false;
    removeDatabaseLogs(target);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(fresh).toStdString(), QFile::encodeName(target).toStdString(), error);
    return !error;
}

void settleDatabaseFile(const QString& path, const QString& password)
{
    if (!QFileInfo::exists(path + "-wal") && !QFileInfo::exists(path + "-journal") && !QFileInfo::exists(path + "-shm"))
        return;
    // The log of a file that a connection of this process holds is that connection's to fold.
    if (databaseFileInUse(path))
        return;
    if (databaseFileHeld(path))
        throw DbError(DbError::Kind::Busy, path, "another process holds the database file open");
    Connection cn;
    cn.Open(path, password);
    cn.foldLog();
    if (const std::optional<DbError> failure = cn.Close())
        throw *failure;
    // The index of a log is rebuilt from the log; it goes only with the log.
    if (!QFileInfo::exists(path + "-wal"))
        QFile::remove(path + "-shm");
}

void Connection::foldLog()
{
    int frames = 0, folded = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &folded);
    if (rc != SQLITE_OK)
        throw error("checkpoint", rc);
    if (folded < frames)
        throw DbError(DbError::Kind::Busy, path_,
                      QString("the log cannot be folded in whole: %1 of %2 frames left").arg(frames - folded).arg(frames));
}

namespace {

// The file `path` opened for reading as it stands: the engine takes no lock on it and writes
// nothing beside it, no log and no log index, so that it is read on a full or read-only disk
// too. Only for a file that nobody holds and whose log is folded.
sqlite3* openUnheldForCopy(const QString& path)
{
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open");
        sqlite3_close(db);
        throw DbError(DbError::Kind::Missing, path, message, rc);
    }
    return db;
}

// Copies the database of `from` into the new file `target` in one step under one read, so
// that the copy is the state of one moment; it carries `key`. A copy cut short is removed.
void backupInto(sqlite3* from, const QString& source, const QString& target, const QByteArray& key)
{
    makePrivateFile(target);
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_key(to, key.constData(), static_cast<int>(key.size()));
    // A copy cut short is removed whole: it needs no journal on disk beside it.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(to, "PRAGMA journal_mode=MEMORY;", nullptr, nullptr, nullptr);
    sqlite3* failed = to;   // the handle whose error tells the failure
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        if (backup) {
            const int stepped = sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup);
            if (stepped != SQLITE_DONE && rc == SQLITE_OK)
                rc = stepped;
            // A source that cannot be read tells its own error.
            if (rc != SQLITE_OK && sqlite3_errcode(from) != SQLITE_OK && sqlite3_errcode(to) == SQLITE_OK)
                failed = from;
        } else {
            rc = sqlite3_errcode(to);
        }
    }
    const int code = failed ? sqlite3_extended_errcode(failed) : rc;
    const DbError failure(kindOf(failed, rc), failed == from ? source : target,
                          failed ? QString::fromUtf8(sqlite3_errmsg(failed)) : "cannot open", code);
    if (sqlite3_close(to) != SQLITE_OK && rc == SQLITE_OK)
        rc = SQLITE_IOERR;
    if (rc != SQLITE_OK) {
        QFile::remove(target);
        throw failure;
    }
}

} // namespace

void copyDatabaseFile(const QString& source, const QString& target, const QString& password)
{
    if (!QFileInfo(source).isFile())
        throw DbError(DbError::Kind::Missing, source, "database file not found");
    if (databaseFileHeld(source)) {
        // Read under the engine's locks, as the program that holds it reads it: every row
        // committed in it goes along, those its log holds too.
        Connection from;
        from.Open(source, password);
        backupInto(from.db_, source, target, rawKeyFor(fileSalt(from.db_), password));
        return;
    }
    // A log to fold goes into the file first; a log index left alone holds nothing, and
    // one that cannot go on a disk that cannot be written is not read either.
    if (QFileInfo::exists(source + "-wal") || QFileInfo::exists(source + "-journal"))
        settleDatabaseFile(source, password);
    else
        removeDatabaseLogs(source);   // a log index alone, gone where the folder can be written
    sqlite3* from = openUnheldForCopy(source);
    try {
        // The copy takes the source's page key, salt included, so that it opens with the key
        // already derived.
        const QByteArray salt = fileSalt(from);
        const QByteArray rawKey = rawKeyFor(salt, password);
        const QByteArray key = rawKey.isEmpty() ? password.toUtf8() : rawKey;
        sqlite3_key(from, key.constData(), static_cast<int>(key.size()));
        if (sqlite3_exec(from, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(kindOf(from, sqlite3_errcode(from)), source,
                          kindOf(from, sqlite3_errcode(from)) == DbError::Kind::NotADatabase
                              ? QStringLiteral("wrong database password or not a database")
                              : QString::fromUtf8(sqlite3_errmsg(from)),
                          sqlite3_extended_errcode(from));
        if (!rawKey.isEmpty())
            keepRawKey(salt, password, rawKey);
        backupInto(from, source, target, key);
    } catch (...) {
        sqlite3_close(from);
        throw;
    }
    sqlite3_close(from);
}
