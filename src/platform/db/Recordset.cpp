#include "platform/db/Recordset.h"

#include <sqlite3.h>

namespace {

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
    for (int i = 0; i < columns; ++i) {
        names_ << QString::fromUtf8(sqlite3_column_name(st, i));
        if (!index_.contains(names_.last().toLower())) {   // equal names: the first wins
            index_.insert(names_.last().toLower(), i);
            exact_.insert(names_.last(), i);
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
    if (rc != SQLITE_DONE)
        rows_.clear();
    cn.finish(st, sql, rc);
    sql_ = sql;
    current_ = 0;
    open_ = true;
}

void Recordset::Close()
{
    open_ = false;
    names_.clear();
    exact_.clear();
    index_.clear();
    rows_.clear();
    current_ = 0;
}

void Recordset::MoveNext()
{
    if (current_ == npos)
        current_ = 0;
    else if (current_ < rows_.size())
        ++current_;
}

void Recordset::MovePrevious()
{
    current_ = (current_ == 0 || current_ == npos) ? npos : current_ - 1;
}

bool Recordset::HasField(const QString& name) const
{
    return index_.contains(name.toLower());
}

int Recordset::FieldIndex(const QString& name) const
{
    if (const auto exact = exact_.constFind(name); exact != exact_.constEnd())
        return exact.value();
    return index_.value(name.toLower(), -1);
}

int Recordset::indexOf(const QString& name) const
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw DbError(DbError::Kind::Other, sql_, "no field " + name);
    return index;
}

const std::vector<QVariant>& Recordset::row() const
{
    if (!open_ || current_ >= rows_.size())
        throw DbError(DbError::Kind::Other, sql_, "no current row");
    return rows_[current_];
}

QVariant Recordset::Value(const QString& name) const
{
    return row()[indexOf(name)];
}

QVariant Recordset::Value(int index) const
{
    const auto& values = row();
    if (index < 0 || index >= static_cast<int>(values.size()))
        throw DbError(DbError::Kind::Other, sql_, "no field " + QString::number(index));
    return values[index];
}
