#include "import/ImportEngine.h"

#include "import/basStructure.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

QString bracketed(const QStringList& names, const QString& separator, const QString& term)
{
    QStringList parts;
    for (const QString& n : names)
        parts << "[" + n + "]" + term;
    return parts.join(separator);
}

QString insertSql(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << "?";
    return "INSERT INTO " + table + " (" + bracketed(columns, ", ", "") + ") VALUES (" + marks.join(", ") + ")";
}

QString whereSql(const QStringList& key)
{
    return " WHERE " + bracketed(key, " AND ", " = ?");
}

// The columns an update sets: the key columns keep their values, so the statement leaves
// them out (setting them to themselves would rewrite the key index for nothing).
std::vector<int> setIndexes(const QStringList& columns, const QStringList& key)
{
    std::vector<int> indexes;
    for (int i = 0; i < columns.size(); ++i)
        if (!key.contains(columns[i], Qt::CaseInsensitive))
            indexes.push_back(i);
    return indexes;
}

// An update of the stored row of a key: the values it sets, then the key's values (with
// `byRowid` the row's number), then under the MakeDate guard the record's MakeDate; a
// stored row without a MakeDate counts as the oldest. The row is found through the
// table's unique key index and rewritten by its number in one pass (the engine treats a
// plain key condition on nullable columns as one that may match several rows: it collects
// them first and then finds each row twice).
QString updateSql(const QString& table, const QStringList& columns, const QStringList& key, Guard guard,
                  bool byRowid = false)
{
    QStringList set;
    for (int i : setIndexes(columns, key))
        set << columns[i];
    QString sql = "UPDATE " + table + " SET " + bracketed(set, ", ", " = ?") + " WHERE rowid = "
        + (byRowid ? QString("?") : "(SELECT rowid FROM " + table + whereSql(key) + ")");
    if (guard == Guard::MakeDate)
        sql += " AND ([MakeDate] IS NULL OR [MakeDate] <= ?)";
    return sql;
}

QStringList raceKey()
{
    QStringList key;
    for (const char* k : kRaceKey)
        key << k;
    return key;
}

bool storesValue(Rule rule)
{
    return rule != Rule::Skip && rule != Rule::NewerOnly && rule != Rule::Joined;
}

// The stored value of a field, written over `target` (a joined field appended to it), so
// that its buffer serves again. A trimmed field sheds its half-width blanks as bytes before
// it is decoded: a blank byte is a character of its own wherever it stands (it is never
// the second byte of a pair), and the bytes past the record's end read as blanks.
void cutField(const QByteArray& record, int position, int length, Rule rule, QString& target)
{
    switch (rule) {
    case Rule::Joined:
        Field_CutInto(target, target.size(), record, position, length);
        return;
    case Rule::Trim:
    case Rule::TrimOrBlank: {
        QByteArrayView bytes = fieldBytes(record, position, length);
        while (!bytes.isEmpty() && bytes.back() == ' ')
            bytes.chop(1);
        while (!bytes.isEmpty() && bytes.front() == ' ')
            bytes = bytes.sliced(1);
        fromCp932Into(target, 0, bytes);
        break;
    }
    case Rule::Blank:
        break;
    default: {  // stored as cut
        const QByteArrayView bytes = fieldBytes(record, position, length);
        if (bytes.size() == length)
            fromCp932Into(target, 0, bytes);
        else
            Field_CutInto(target, 0, record, position, length);
        return;
    }
    }
    toStoredValue(rule, target);
}

} // namespace

struct ImportEngine::Detail {
    const DetailTable* spec = nullptr;
    QStringList columns;  // one slot's columns
    int slotTotal = 0;
    int keyIndex = -1;    // of the slot key within a slot
    int keyLength = 0;    // bytes of the slot key field
    int headIndex = -1;   // flag or count column of the main row
    std::vector<int> updateSet;  // of a row's values (lead, then slot), those the update sets
    QString insertSql, updateSql, deleteSql;
    QString storedSql;     // the row numbers and slot keys of a race's stored rows
    QString rowUpdateSql;  // the update of a stored row by its number

    int width() const { return static_cast<int>(columns.size()); }
};

// A layout turned into cutting steps and SQL texts, once per record type.
struct ImportEngine::Compiled {
    struct Step {
        int len;
        Rule rule;
        int table;  // -1: the main row
        int index;  // where the value goes; -1: not stored
    };
    std::vector<Step> steps;
    QStringList columns;
    QHash<QString, int> byName;
    std::vector<int> key;
    std::vector<int> updateSet;  // the main row's columns the update sets
    std::vector<int> lead;  // MakeDate and the race key, the lead of every detail row
    int makeDate = -1;
    Guard guard = Guard::MakeDate;
    QString insertSql, updateSql;
    std::vector<Detail> details;

    explicit Compiled(const ImportSpec& spec);
    int indexOf(const QString& column) const { return byName.value(column, -1); }
};

ImportEngine::Compiled::Compiled(const ImportSpec& spec)
{
    details.resize(spec.details.size());
    for (std::size_t d = 0; d < spec.details.size(); ++d)
        details[d].spec = &spec.details[d];

    // Where each group of a detail table starts within its slot.
    std::vector<int> groupBase(spec.layout.size(), 0);
    for (std::size_t i = 0; i < spec.layout.size(); ++i) {
        const Item& item = spec.layout[i];
        if (item.table < 0)
            continue;
        Detail& d = details.at(item.table);
        groupBase[i] = d.width();
        d.slotTotal = item.times;
        for (const Field& f : item.group) {
            if (!storesValue(f.rule))
                continue;
            if (d.spec->slotKey == QLatin1String(f.column)) {
                d.keyIndex = d.width();
                d.keyLength = f.len;
            }
            d.columns << f.column;
        }
    }

    int lastIndex = -1;
    auto add = [&](const Field& f, int table, int index) {
        if (f.rule == Rule::Joined)
            index = lastIndex;
        else if (!storesValue(f.rule))
            index = -1;
        steps.push_back({f.len, f.rule, table, index});
        if (index >= 0)
            lastIndex = index;
    };
    for (std::size_t i = 0; i < spec.layout.size(); ++i) {
        const Item& item = spec.layout[i];
        if (item.group.empty()) {
            const bool stored = storesValue(item.field.rule);
            if (stored)
                columns << item.field.column;
            add(item.field, -1, stored ? static_cast<int>(columns.size()) - 1 : -1);
            continue;
        }
        for (int n = 1; n <= item.times; ++n) {
            int j = 0;
            for (const Field& f : item.group) {
                if (item.table >= 0) {
                    const Detail& d = details[item.table];
                    add(f, item.table, (n - 1) * d.width() + groupBase[i] + j);
                } else {
                    const bool stored = storesValue(f.rule);
                    if (stored)
                        columns << QString::fromLatin1(f.column).replace('#', QString::number(n));
                    add(f, -1, stored ? static_cast<int>(columns.size()) - 1 : -1);
                }
                if (storesValue(f.rule))
                    ++j;
            }
        }
    }

    for (int i = 0; i < columns.size(); ++i)
        byName.insert(columns[i], i);
    QStringList keyNames;
    for (const char* k : spec.key) {
        key.push_back(indexOf(k));
        keyNames << k;
    }
    makeDate = indexOf("MakeDate");
    guard = spec.guard;
    updateSet = setIndexes(columns, keyNames);
    insertSql = ::insertSql(spec.table, columns);
    updateSql = ::updateSql(spec.table, columns, keyNames, guard);

    if (details.empty())
        return;
    const QStringList leadNames = QStringList{"MakeDate"} + raceKey();
    for (const QString& n : leadNames)
        lead.push_back(indexOf(n));
    for (Detail& d : details) {
        const QStringList all = leadNames + d.columns;
        d.insertSql = ::insertSql(d.spec->name, all);
        d.updateSql = ::updateSql(d.spec->name, all, raceKey() << d.spec->slotKey, guard);
        d.updateSet = setIndexes(all, raceKey() << d.spec->slotKey);
        d.deleteSql = "DELETE FROM " + QString(d.spec->name) + whereSql(raceKey());
        d.storedSql = "SELECT rowid, [" + QString(d.spec->slotKey) + "] FROM " + d.spec->name + whereSql(raceKey());
        d.rowUpdateSql = ::updateSql(d.spec->name, all, raceKey() << d.spec->slotKey, guard, true);
        d.headIndex = d.spec->headColumn ? indexOf(d.spec->headColumn) : -1;
    }
}

const ImportEngine::Compiled& ImportEngine::compiledOf(const ImportSpec& spec)
{
    static std::unordered_map<const ImportSpec*, std::unique_ptr<const Compiled>> cache;
    auto& slot = cache[&spec];
    if (!slot)
        slot = std::make_unique<const Compiled>(spec);
    return *slot;
}

namespace {

void rollbackQuietly(Connection& cn)
{
    try {
        cn.RollbackTrans();
    } catch (const DbError&) {
        // a closed connection has nothing to roll back
    }
}

} // namespace

// A record of one table is written by one statement (an update that changes nothing may
// be followed by an insert), which the engine undoes by itself when it fails; a record
// with detail rows is written by many and has a transaction of its own, inside a
// download's batch a savepoint. (A savepoint keeps the former content of every page the
// record touches, encrypted, in its journal.)
bool ImportEngine::ownTransaction() const
{
    return !c_.details.empty();
}

void ImportEngine::beginRecord()
{
    if (ownTransaction())
        cn_.BeginTrans();
}

void ImportEngine::commitRecord()
{
    if (ownTransaction())
        cn_.CommitTrans();
}

// After a failed record: a failure of the storage itself goes on to the caller.
void ImportEngine::failRecord(const DbError& e)
{
    if (ownTransaction())
        rollbackQuietly(cn_);
    if (e.isStorageFailure())
        throw e;
}

// The statements of one table, prepared once for the importer's run of records.
struct ImportEngine::Statements {
    Statement insert, update, remove, rowUpdate;
};

ImportEngine::ImportEngine(Connection& cn, const ImportSpec& spec) : cn_(cn), c_(compiledOf(spec))
{
    main_.resize(c_.columns.size());
    statements_.push_back({{cn, c_.insertSql}, {cn, c_.updateSql}, {cn, QString()}, {cn, QString()}});
    for (const Detail& d : c_.details) {
        details_.emplace_back(static_cast<std::size_t>(d.width() * d.slotTotal));
        statements_.push_back({{cn, d.insertSql}, {cn, d.updateSql}, {cn, d.deleteSql}, {cn, d.rowUpdateSql}});
    }
}

ImportEngine::~ImportEngine() = default;

const QStringList& ImportEngine::Columns() const
{
    return c_.columns;
}

QStringList ImportEngine::DetailColumns(int table) const
{
    return QStringList{"MakeDate"} + raceKey() + c_.details.at(table).columns;
}

const QString& ImportEngine::Value(const char* column) const
{
    static const QString none;
    const int i = c_.indexOf(column);
    return i >= 0 ? main_[i] : none;
}

bool ImportEngine::Add(const QByteArray& strBuf, int lngBufSize)
{
    Rec_Cut(strBuf, lngBufSize);
    const QString strMakeDate = main_[c_.makeDate];
    if (!countsValid()) {
        last_ = ImportResult::NotStored;
    } else {
        switch (InsertDB()) {
        case Insert::Done:
            last_ = ImportResult::Inserted;
            afterInsert();
            break;
        case Insert::Duplicate:
            last_ = updateAllowed() ? UpdateDB(strMakeDate) : ImportResult::Kept;
            break;
        case Insert::Failed:
            last_ = ImportResult::NotStored;
            break;
        }
    }
    if (!afterAdd())
        last_ = ImportResult::NotStored;
    return last_ != ImportResult::NotStored;
}

void ImportEngine::Rec_Cut(const QByteArray& record, [[maybe_unused]] int lngBufSize)
{
    const bool newer = newerLayout();
    int position = 1;
    for (const Compiled::Step& s : c_.steps) {
        if (s.rule == Rule::NewerOnly && !newer)
            continue;
        if (s.index >= 0) {
            QString& target = s.table < 0 ? main_[s.index] : details_[s.table][s.index];
            cutField(record, position, s.len, s.rule, target);
        }
        position += s.len;
    }
    afterCut();
}

// A count that is blank, not a number or beyond the record's slots refuses the record.
bool ImportEngine::countsValid() const
{
    for (const Detail& d : c_.details)
        if (d.spec->stored == Slots::Counted && slotCount(d) < 0)
            return false;
    return true;
}

int ImportEngine::slotCount(const Detail& d) const
{
    const QString text = trimBlanks(main_[d.headIndex]);
    if (text.isEmpty())
        return -1;
    for (QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return -1;
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n <= d.slotTotal ? n : -1;
}

bool ImportEngine::keyBlank(const Detail& d, int slot) const
{
    const QString& key = details_[&d - c_.details.data()][slot * d.width() + d.keyIndex];
    return key.size() == d.keyLength && std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c == u' '; });
}

bool ImportEngine::slotStored(const Detail& d, int slot) const
{
    if (d.spec->stored == Slots::Counted)
        return slot < slotCount(d);
    if (d.headIndex >= 0 && main_[d.headIndex] == QLatin1String("0"))
        return false;
    return !keyBlank(d, slot);
}

ImportEngine::Values ImportEngine::mainValues() const
{
    Values values;
    values.reserve(main_.size());
    for (const QString& v : main_)
        values.push_back(&v);
    return values;
}

// The values of a detail row: the head's lead, then the slot's; the buffer serves every row.
const ImportEngine::Values& ImportEngine::detailValues(const Detail& d, int slot)
{
    const auto& rows = details_[&d - c_.details.data()];
    row_.clear();
    for (int i : c_.lead)
        row_.push_back(&main_[i]);
    for (int j = 0; j < d.width(); ++j)
        row_.push_back(&rows[slot * d.width() + j]);
    return row_;
}

ImportEngine::Insert ImportEngine::InsertDB()
{
    try {
        beginRecord();
        statements_[0].insert.Execute(mainValues());
        for (const Detail& d : c_.details) {
            Statement& insert = statements_[1 + (&d - c_.details.data())].insert;
            for (int slot = 0; slot < d.slotTotal; ++slot)
                if (slotStored(d, slot))
                    insert.Execute(detailValues(d, slot));
        }
        commitRecord();
        return Insert::Done;
    } catch (const DbError& e) {
        failRecord(e);
        return e.isUniqueViolation() ? Insert::Duplicate : Insert::Failed;
    }
}

// Adds a row whose key is absent; false when the key is stored (with newer data).
bool ImportEngine::insertIfAbsent(Statement& insert, const Values& values)
{
    try {
        insert.Execute(values);
        return true;
    } catch (const DbError& e) {
        if (!e.isUniqueViolation())
            throw;
        return false;
    }
}

void ImportEngine::replaceRows(const Detail& d, Statements& s)
{
    Values key;
    for (std::size_t i = 1; i < c_.lead.size(); ++i)
        key.push_back(&main_[c_.lead[i]]);
    s.remove.Execute(key);
    for (int slot = 0; slot < d.slotTotal; ++slot)
        if (slotStored(d, slot))
            s.insert.Execute(detailValues(d, slot));
}

// The row numbers of the race's rows stored before this record, by their slot key: read
// in one pass over the key index, so that each row the record names is rewritten by its
// number without a search of its own. Only keys of plain ASCII text are taken, whose
// match is the engine's own; a row of another key is found by the key, as are rows the
// record itself adds.
void ImportEngine::readStoredRows(const Detail& d)
{
    storedRows_.clear();
    QVariantList race;
    for (std::size_t i = 1; i < c_.lead.size(); ++i)
        race << main_[c_.lead[i]];
    for (Recordset rs(cn_, d.storedSql, race); !rs.Eof(); rs.MoveNext()) {
        const QVariant key = rs.Value(1);
        if (key.typeId() == QMetaType::QString && isAscii(key.toString()))
            storedRows_.push_back({key.toString(), rs.Value(0).toLongLong()});
    }
    const auto byKey = [](const StoredRow& a, const StoredRow& b) { return a.key < b.key; };
    if (!std::is_sorted(storedRows_.cbegin(), storedRows_.cend(), byKey))
        std::sort(storedRows_.begin(), storedRows_.end(), byKey);
    nextStored_ = 0;
}

// The number of the stored row of the key, as text, from the rows read before; nullptr
// when none was read. The slots of a record mostly follow the order of the key index, so
// the row after the last one found is looked at first.
const QString* ImportEngine::storedRow(const QString& key)
{
    auto found = storedRows_.cbegin() + static_cast<std::ptrdiff_t>(nextStored_);
    if (found == storedRows_.cend() || found->key != key)
        found = std::lower_bound(storedRows_.cbegin(), storedRows_.cend(), key,
                                 [](const StoredRow& row, const QString& k) { return row.key < k; });
    if (found == storedRows_.cend() || found->key != key)
        return nullptr;
    nextStored_ = static_cast<std::size_t>(found - storedRows_.cbegin()) + 1;
    rowidText_.setNum(found->rowid);
    return &rowidText_;
}

// Rewrites the stored rows the record names; adds those the table lacks when the head row
// was written by this record. True when any row changed.
bool ImportEngine::updateRows(const Detail& d, Statements& s, const QString& strMakeDate, bool headWritten)
{
    readStoredRows(d);
    bool written = false;
    Values values;
    for (int slot = 0; slot < d.slotTotal; ++slot) {
        if (keyBlank(d, slot))
            continue;
        const Values& row = detailValues(d, slot);
        const QString& key = *row[c_.lead.size() + static_cast<std::size_t>(d.keyIndex)];
        const QString* rowid = storedRow(key);
        values.clear();
        for (int i : d.updateSet)
            values.push_back(row[static_cast<std::size_t>(i)]);
        if (rowid) {
            values.push_back(rowid);
        } else {
            for (std::size_t i = 1; i < c_.lead.size(); ++i)
                values.push_back(row[i]);
            values.push_back(&key);
        }
        if (c_.guard == Guard::MakeDate)
            values.push_back(&strMakeDate);
        if ((rowid ? s.rowUpdate : s.update).Execute(values) > 0)
            written = true;
        else if (!rowid && headWritten && slotStored(d, slot))
            written = insertIfAbsent(s.insert, row) || written;
    }
    return written;
}

ImportResult ImportEngine::UpdateDB(const QString& strMakeDate)
{
    try {
        beginRecord();
        Values values;
        values.reserve(main_.size() + 1);
        for (int i : c_.updateSet)
            values.push_back(&main_[i]);
        for (int k : c_.key)
            values.push_back(&main_[k]);
        if (c_.guard == Guard::MakeDate)
            values.push_back(&strMakeDate);
        bool headWritten = statements_[0].update.Execute(values) > 0;
        if (!headWritten)
            headWritten = insertIfAbsent(statements_[0].insert, mainValues());
        bool written = headWritten;
        for (const Detail& d : c_.details) {
            Statements& s = statements_[1 + (&d - c_.details.data())];
            if (d.spec->onUpdate == OnUpdate::ReplaceAll) {
                if (headWritten)
                    replaceRows(d, s);
            } else {
                written = updateRows(d, s, strMakeDate, headWritten) || written;
            }
        }
        commitRecord();
        return written ? ImportResult::Updated : ImportResult::Kept;
    } catch (const DbError& e) {
        failRecord(e);
        return ImportResult::NotStored;
    }
}
