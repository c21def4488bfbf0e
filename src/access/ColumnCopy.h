#pragma once
#include "platform/db/Recordset.h"

#include <QString>

#include <array>
#include <cstddef>
#include <map>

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

// The column names prefix1 to prefixN (entry 0 unused), made once a process for each
// prefix: a reader of many rows does not build them again for every row.
template <std::size_t Size>
const std::array<QString, Size>& numberedColumns(const QString& prefix)
{
    static std::map<QString, std::array<QString, Size>> made;
    auto [names, fresh] = made.try_emplace(prefix);
    if (fresh)
        for (std::size_t k = 1; k < Size; ++k)
            names->second[k] = prefix + QString::number(k);
    return names->second;
}

// Fills entries 1 to N of an array from the columns prefix1 to prefixN.
template <std::size_t Size>
void copyNumbered(const Recordset& rs, std::array<QString, Size>& entries, const QString& prefix)
{
    const std::array<QString, Size>& names = numberedColumns<Size>(prefix);
    for (std::size_t k = 1; k < Size; ++k)
        entries[k] = rs.Text(names[k]);
}
