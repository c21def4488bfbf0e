/*
 * Reads a whole query result into memory when it opens and serves it by row and by field name.
 * Open prepares the statement through the connection, builds an open-addressing table from
 * case-folded name hashes to column indexes, copies every row, then lets the connection finish the
 * statement. Value and Text check the current row and index, and throw a DbError that names the
 * statement.
 */
#include "platform/db/Recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Maps each storage class to a QVariant: NULL to an invalid variant, integers to qlonglong, floats
// to double, blobs to bytes, and text decoded from UTF-8.
QVariant columnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, i);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    }
}

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// A hash of the characters, each folded by setting the bit that lowers a capital letter (so
// that names equal but for case hash alike), four at a time with a final mix.
std::size_t foldedHash(const QChar* chars, qsizetype size)
{
    std::size_t hash = 14695981039346656037ull ^ static_cast<std::size_t>(size);
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, chars + i, sizeof four);
        // Four UTF-16 units are read as one word. Setting bit 0x20 of each unit lowers A to a, but
        // it also makes '@' and '`' hash alike, which sameName settles.
        hash = (hash ^ (four | 0x0020002000200020ull)) * 1099511628211ull;
    }
    for (; i < size; ++i)
        hash = (hash ^ (chars[i].unicode() | 0x20u)) * 1099511628211ull;
    hash ^= hash >> 32;
    hash *= 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

bool hasNonAscii(const QString& text)
{
    qsizetype i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t four;
        std::memcpy(&four, text.constData() + i, sizeof four);
        // A unit below 0x80 has none of bits 7 to 15 set, so one mask tests four units.
        if (four & 0xFF80FF80FF80FF80ull)
            return true;
    }
    for (; i < text.size(); ++i)
        if (text.at(i).unicode() >= 0x80)
            return true;
    return false;
}

// A hash of the name in lower case. Field names are plain ASCII and are folded as they
// stand; any other name is lowered as a whole first, as QString::toLower lowers it.
std::size_t lowerHash(const QString& name, bool& ascii)
{
    ascii = !hasNonAscii(name);
    if (ascii)
        return foldedHash(name.constData(), name.size());
    const QString lower = name.toLower();
    return foldedHash(lower.constData(), lower.size());
}

// Whether two names are the same in lower case; `ascii` tells that `b` is plain ASCII.
bool sameName(const QString& a, const QString& b, bool ascii)
{
    if (QStringView(a) == QStringView(b))
        return true;
    // Two ASCII names compare with only A to Z lowered; any other pair is lowered whole, matching
    // lowerHash.
    if (ascii && !hasNonAscii(a))
        return a.size() == b.size()
               && std::equal(a.begin(), a.end(), b.begin(),
                             [](QChar x, QChar y) { return asciiLower(x.unicode()) == asciiLower(y.unicode()); });
    return a.toLower() == b.toLower();
}

} // namespace

Recordset::Recordset(Connection& cn, const QString& sql, const QVariantList& params)
{
    Open(cn, sql, params);
}

void Recordset::Open(Connection& cn, const QString& sql, const QVariantList& params)
{
    Close();
    sqlite3_stmt* st = cn.prepare(sql, params);
    const int columns = sqlite3_column_count(st);
    // The table size is the smallest power of two from 8 up that is at least twice the column
    // count (5 columns give 16). Half the slots stay free, so a probe always ends.
    std::size_t tableSize = 8;
    while (tableSize < 2 * static_cast<std::size_t>(columns))
        tableSize *= 2;
    fields_.assign(tableSize, Slot{});
    names_.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        names_ << QString::fromUtf8(sqlite3_column_name(st, i));
        Slot& slot = fields_[slotOf(names_.last())];
        if (slot.field < 0) {   // equal names: the first wins
            bool ascii = true;
            slot = {i, lowerHash(names_.last(), ascii)};
        }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<QVariant> values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            values.push_back(columnValue(st, i));
        rows_.push_back(std::move(values));
    }
    // After a failed step the rows read so far are dropped and finish throws, so the recordset
    // stays closed.
    if (rc != SQLITE_DONE)
        rows_.clear();
    cn.finish(st, sql, rc);
    sql_ = sql;
    current_ = 0;
    open_ = true;
    // The counter is shared by every recordset of the process, so each open, reopens included,
    // gets a new number.
    static quint64 openings = 0;
    opening_ = ++openings;
}

void Recordset::Close()
{
    open_ = false;
    names_.clear();
    fields_.clear();
    rows_.clear();
    current_ = 0;
}

void Recordset::MoveNext()
{
    // npos is the place before the first row. At the end, MoveNext stops at the row count, where
    // Eof holds.
    if (current_ == npos)
        current_ = 0;
    else if (current_ < rows_.size())
        ++current_;
}

void Recordset::MovePrevious()
{
    // Stepping back from row 0 goes to npos, where Bof holds.
    current_ = (current_ == 0 || current_ == npos) ? npos : current_ - 1;
}

std::size_t Recordset::slotOf(const QString& name) const
{
    const std::size_t mask = fields_.size() - 1;   // the size is a power of two
    bool ascii = true;
    const std::size_t hash = lowerHash(name, ascii);
    std::size_t slot = hash & mask;
    // Linear probing passes slots taken by other names; the stored hash is compared before the
    // names.
    while (fields_[slot].field >= 0
           && (fields_[slot].hash != hash || !sameName(names_[fields_[slot].field], name, ascii)))
        slot = (slot + 1) & mask;
    return slot;
}

bool Recordset::HasField(const QString& name) const
{
    return FieldIndex(name) >= 0;
}

int Recordset::FieldIndex(const QString& name) const
{
    // A closed recordset has an empty table. An absent name ends on a free slot, whose field is
    // -1.
    return fields_.empty() ? -1 : fields_[slotOf(name)].field;
}

int Recordset::indexOf(const QString& name) const
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw DbError(DbError::Kind::Other, sql_, "no field " + name);
    return index;
}

void Recordset::noCurrentRow() const
{
    throw DbError(DbError::Kind::Other, sql_, "no current row");
}

void Recordset::noField(int index) const
{
    throw DbError(DbError::Kind::Other, sql_, "no field " + QString::number(index));
}

QVariant Recordset::Value(const QString& name) const
{
    return row()[indexOf(name)];
}

QVariant Recordset::Value(int index) const
{
    return cell(index);
}

namespace {

QString textOf(const QVariant& value)
{
    // Most cells hold text, shared as it stands, or NULL: neither takes a conversion.
    if (value.metaType() == QMetaType::fromType<QString>())
        return *static_cast<const QString*>(value.constData());
    // NULL reads as an empty string; other types use QVariant's conversion, so an integer 42 gives
    // "42".
    if (!value.isValid())
        return {};
    return value.toString();
}

} // namespace

QString Recordset::Text(const QString& name) const
{
    return textOf(row()[indexOf(name)]);
}

QString Recordset::Text(int index) const
{
    return textOf(cell(index));
}
