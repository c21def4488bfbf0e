#pragma once
#include "download/ProgressSink.h"
#include "import/ImportEngine.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The record sink of a download: owns the import connection CnImport for its life, hands
// each record to the importer of its type (made at the type's first record and kept, with
// its statements and cut buffers, while the dispatcher lives),
// drops records of DataKubun "0" and passes over the types the program does not keep.
// A record that is refused (a failed statement) is counted and the next goes on; after a
// failure of the storage itself nothing more is stored. The records are committed in
// batches, each record within its batch rolling back alone when it is refused.
class clsDBConnect {
public:
    // What became of one record handed to SetData.
    enum class Outcome {
        Stored,         // its importer took it
        PassedOver,     // DataKubun "0", or a type the program does not keep
        Refused,        // its importer could not store it; the next records go on
        StorageFailed,  // the database cannot be written: the download must stop
    };

    // Opens CnImport on the download's database; IsConnected() tells whether it opened.
    explicit clsDBConnect(ProgressSink* progress = nullptr);
    ~clsDBConnect();
    clsDBConnect(const clsDBConnect&) = delete;
    clsDBConnect& operator=(const clsDBConnect&) = delete;

    // False when the database did not open (missing file, wrong password): nothing can be
    // stored, and the download should stop. ConnectError() says why.
    bool IsConnected() const { return connectError_.isEmpty(); }
    const QString& ConnectError() const { return connectError_; }

    // Empties one table, or with an empty name every import table the database has, in one
    // transaction; false when nothing was emptied.
    bool ClearData(const QString& strTBLName);
    // Empties tables whose rows the records that follow replace, all of them or none, in
    // the records' batch. A failure is taken as a failure of the storage (nothing more is
    // stored, StorageError() says why): false then.
    bool EmptyBeforeRecords(const QStringList& tables);
    // One record as read, its CP932 bytes ending in CR LF; lngBuffSize is the read
    // buffer's size.
    Outcome SetData(const QByteArray& strBuff, int lngBuffSize);
    // Commits the records stored since the last commit; the download calls it at the end
    // of each read (the dispatcher commits by itself every kBatchRecords records, and when
    // it ends). A commit that cannot be written is a storage failure: the records of its
    // batch are counted as not stored, and false is returned.
    bool CommitData();
    static constexpr int kBatchRecords = 1000;

    // The page cache of the import connection, in KiB (the engine's default is 2 MiB). Pages
    // are encrypted: one read back from the file is decrypted again, and one pushed out of a
    // full cache while a record's savepoint is open is written, encrypted, to the savepoint's
    // journal as well as to the log. A batch of a race week's records fits in this cache; the
    // engine takes the memory as pages are used and frees it when the connection closes.
    static constexpr int kCacheKiB = 65536;
    // The log pages after which a commit of the import connection folds the log into the
    // file (the engine's default is 1,000). Each fold syncs the log and the file, and writes
    // again every page that batches since the last fold have changed: a week's download,
    // committed batch after batch, folds a few times instead of once a megabyte. The log
    // grows to about this many pages (of 1 KiB) before it is reused; the last close folds
    // the rest and removes it.
    static constexpr int kCheckpointPages = 16384;

    // Records handed to an importer that could not be stored for a failure, and those
    // passed over after a storage failure.
    int NotStoredCount() const { return notStored_; }

    // The storage failed (disk full, I/O error, read-only or unopenable file, or a file
    // another program holds locked beyond the busy timeout): from that record on nothing
    // more is stored, and no record waits for the lock again. StorageError() holds the
    // engine's message.
    bool StorageFailed() const { return storageFailed_; }
    const QString& StorageError() const { return storageError_; }
    // The storage failed because another program held the database locked.
    bool StorageBusy() const { return storageBusy_; }
    // What to tell the user of the records not stored, with their count by record type;
    // the storage failure first when there was one. Empty when every record was stored.
    QString NotStoredText() const;

    // The database a dispatcher opens: data/Data.mdb for the race-week and the
    // special-registration downloads, otherwise the database of the open meeting day.
    static QString DatabasePath();

private:
    QString RecType;
    QString LastType;
    ImportEngine* Importer = nullptr;  // the importer of the current run of records
    std::vector<std::unique_ptr<ImportEngine>> importers_;  // by route, made when first needed
    ProgressSink* progress_;
    QString connectError_;
    bool storageFailed_ = false;
    bool storageBusy_ = false;
    QString storageError_;
    QString storagePath_;   // the database that failed
    int notStored_ = 0;
    QMap<QString, int> notStoredByType_;
    QMap<QString, int> batchByType_;  // records stored since the last commit
    int batch_ = 0;

    Outcome notStored(Outcome outcome);
    Outcome stored();
    void storageFailure(const DbError& e);
    void loseBatch();
    ImportEngine* importerOf(std::size_t route);
};
