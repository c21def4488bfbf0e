#pragma once
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// A static recordset: every row is read when it opens and the statement is finished at
// once, so an open recordset holds no lock. Fields are found by name regardless of case.
class Recordset {
public:
    Recordset() = default;
    Recordset(Connection& cn, const QString& sql, const QVariantList& params = {});

    void Open(Connection& cn, const QString& sql, const QVariantList& params = {});
    void Close();
    bool IsOpen() const { return open_; }
    // A number no other opening of a recordset in this process has: what a reader finds
    // out about the fields once holds while the number is the same.
    quint64 Opening() const { return opening_; }

    // True past the last row (and at once for no rows).
    bool Eof() const { return current_ >= rows_.size(); }
    bool Bof() const { return rows_.empty() || current_ == npos; }
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    void MoveFirst() { current_ = 0; }
    void MoveLast() { current_ = rows_.empty() ? 0 : rows_.size() - 1; }
    void MoveNext();
    void MovePrevious();
    // 0-based row number of the current row.
    int AbsolutePosition() const { return static_cast<int>(current_); }
    void Move(int row) { current_ = static_cast<std::size_t>(row); }

    int FieldCount() const { return static_cast<int>(names_.size()); }
    const QString& FieldName(int index) const { return names_.at(index); }
    bool HasField(const QString& name) const;
    // The index of a field by name regardless of case; -1 for none.
    int FieldIndex(const QString& name) const;

    // The value of the current row; a null QVariant for NULL. An unknown field throws.
    QVariant Value(const QString& name) const;
    QVariant Value(int index) const;
    // The value as text, NULL read as "".
    QString Text(const QString& name) const;
    QString Text(int index) const;
    bool IsNull(const QString& name) const { return Value(name).isNull(); }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // The current row and a cell of it, checked: a reader reads thousands of cells a drawing.
    const std::vector<QVariant>& row() const
    {
        if (!open_ || current_ >= rows_.size()) [[unlikely]]
            noCurrentRow();
        return rows_[current_];
    }
    const QVariant& cell(int index) const
    {
        const auto& values = row();
        if (index < 0 || index >= static_cast<int>(values.size())) [[unlikely]]
            noField(index);
        return values[index];
    }
    [[noreturn]] void noCurrentRow() const;
    [[noreturn]] void noField(int index) const;
    int indexOf(const QString& name) const;

    // The slot of fields_ that holds the field of this name, or the free slot it would take.
    std::size_t slotOf(const QString& name) const;

    // A slot of the name table: the index of its field (-1 for a free slot) and the hash of
    // the field's name, which a lookup compares before the names themselves.
    struct Slot {
        int field = -1;
        std::size_t hash = 0;
    };

    bool open_ = false;
    quint64 opening_ = 0;
    QString sql_;
    QStringList names_;
    // The fields by name regardless of case, made once when the recordset opens: an open
    // hash table of field indexes, so a lookup builds no string.
    std::vector<Slot> fields_;
    std::vector<std::vector<QVariant>> rows_;
    std::size_t current_ = 0;
};
