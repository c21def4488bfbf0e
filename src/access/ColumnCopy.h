#pragma once
#include "platform/db/Recordset.h"

#include <QString>

#include <array>
#include <cstddef>

// A text member of a record and the column it is read from.
template <class Rec>
struct Column {
    const char* name;
    QString Rec::*member;
};

// Copies the listed columns of the current row into their members.
template <class Rec, std::size_t N>
void copyColumns(const Recordset& rs, Rec& rec, const Column<Rec> (&columns)[N])
{
    for (const auto& column : columns)
        rec.*(column.member) = rs.Text(column.name);
}

// Fills entries 1 to N of an array from the columns prefix1 to prefixN.
template <std::size_t Size>
void copyNumbered(const Recordset& rs, std::array<QString, Size>& entries, const QString& prefix)
{
    for (std::size_t k = 1; k < Size; ++k)
        entries[k] = rs.Text(prefix + QString::number(k));
}
