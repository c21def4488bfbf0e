#pragma once
#include "import/ImportLayout.h"
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <vector>

// What became of the last record.
enum class ImportResult {
    Inserted,   // its rows were added
    Updated,    // its key was stored; rows not newer than the record were rewritten
    Kept,       // its key was stored with newer data, which stays
    NotStored,  // a failure (or a record refused as malformed): nothing of it was stored
};

// The importer pattern shared by every clsImportXX: cut the record by its layout, insert
// its rows as one whole, and when a key is already stored rewrite the stored rows (under
// the MakeDate guard only those not newer than the record), again as one whole. Only a
// unique-key conflict takes the update path; any other failure rolls the record back.
// (A record of one row is one statement, whole by itself; a record with detail rows has a
// transaction of its own.) An importer is its layout and the few hooks below; a
// dispatcher keeps one for every record type it meets, for many records.
class ImportEngine {
public:
    ImportEngine(Connection& cn, const ImportSpec& spec);
    virtual ~ImportEngine();
    ImportEngine(const ImportEngine&) = delete;
    ImportEngine& operator=(const ImportEngine&) = delete;

    // Imports one record, its CP932 bytes as the data service delivered them (ending in
    // CR LF). lngBufSize is the caller's read buffer size, which plays no part in cutting.
    // False when the record could not be stored for a failure; a record older than the
    // stored data is no failure. A failure of the storage itself (full, I/O, read-only,
    // cannot open, locked by another connection) is rolled back and thrown as its DbError.
    bool Add(const QByteArray& strBuf, int lngBufSize);
    ImportResult LastResult() const { return last_; }

    // The main row's columns in insert order (the table's column order).
    const QStringList& Columns() const;
    // The columns of detail table `table`, MakeDate and the race key first.
    QStringList DetailColumns(int table) const;

protected:
    // Hooks, each a no-op by default.
    virtual bool newerLayout() const { return true; }  // which layout NewerOnly pieces follow
    virtual void afterCut() {}                         // after every cut
    virtual bool updateAllowed() const { return true; } // may a stored key be updated
    virtual void afterInsert() {}                       // after the rows were inserted
    virtual bool afterAdd() { return true; }            // last step; false: the record failed

    // The main row's value of `column` as the last record was cut.
    const QString& Value(const char* column) const;
    Connection& Cn() { return cn_; }

private:
    struct Compiled;
    struct Detail;
    enum class Insert { Done, Duplicate, Failed };

    static const Compiled& compiledOf(const ImportSpec& spec);

    void Rec_Cut(const QByteArray& record, int lngBufSize);
    Insert InsertDB();
    ImportResult UpdateDB(const QString& strMakeDate);

    bool ownTransaction() const;
    void beginRecord();
    void commitRecord();
    void failRecord(const DbError& e);

    bool countsValid() const;
    int slotCount(const Detail& d) const;
    bool slotStored(const Detail& d, int slot) const;
    bool keyBlank(const Detail& d, int slot) const;
    using Values = std::vector<const QString*>;
    struct Statements;

    Values mainValues() const;
    const Values& detailValues(const Detail& d, int slot);
    bool insertIfAbsent(Statement& insert, const Values& values);
    void replaceRows(const Detail& d, Statements& s);
    void readStoredRows(const Detail& d);
    const QString* storedRow(const QString& key);
    bool updateRows(const Detail& d, Statements& s, const QString& strMakeDate, bool headWritten);

    Connection& cn_;
    const Compiled& c_;
    std::vector<Statements> statements_;  // the main row's, then each detail table's
    std::vector<QString> main_;
    std::vector<std::vector<QString>> details_;  // per table: slot after slot
    Values row_;  // the values of the detail row being written
    struct StoredRow {
        QString key;
        qint64 rowid;
    };
    std::vector<StoredRow> storedRows_;  // of one race and detail table, by slot key
    std::size_t nextStored_ = 0;         // the stored row after the last one found
    QString rowidText_;                  // the number of the row found, as bound
    ImportResult last_ = ImportResult::NotStored;
};
