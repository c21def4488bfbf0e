/*
 * Reads the entries of a HARAI payout row by bet type and turns a stored number field into display
 * text. Column names are built from the type's group, a part name and the entry number;
 * combinationText cuts the field into two-character horse numbers by the type's combination.
 */
#include "results/BetTypes.h"

#include "platform/text/Text.h"
#include "results/DisplayMasks.h"

namespace {

// For example, group "PayUmaren", part "Kumi" and n 2 give "PayUmarenKumi2".
QString column(const BetType& type, const char* part, int n)
{
    return QString(type.group) + part + QString::number(n);
}

} // namespace

QString numberField(const Recordset& rs, const BetType& type, int n)
{
    return rs.Text(column(type, type.number, n));
}

QString payField(const Recordset& rs, const BetType& type, int n)
{
    return rs.Text(column(type, "Pay", n));
}

QString ninkiField(const Recordset& rs, const BetType& type, int n)
{
    return rs.Text(column(type, "Ninki", n));
}

bool entryPresent(const Recordset& rs, const BetType& type, int n)
{
    const QString field = trimBlanks(numberField(rs, type, n));
    // Zeros of any length count as absent ("00", "0000"), as does a field of blanks.
    return !field.isEmpty() && field != QString(field.size(), QLatin1Char('0'));
}

QString combinationText(const QString& field, const BetType& type)
{
    switch (type.combination) {
    case Combination::Horse:
        return twoPlaces(field);
    case Combination::Frame:
        return field.left(1) + "-" + field.right(1);
    case Combination::Pair:
        // A field "0312" gives " 3" and "12" joined by the separator: " 3-12".
        return twoPlaces(field.mid(0, 2)) + type.separator + twoPlaces(field.mid(2, 2));
    case Combination::Triple:
        return twoPlaces(field.mid(0, 2)) + type.separator + twoPlaces(field.mid(2, 2)) + type.separator
               + twoPlaces(field.mid(4, 2));
    }
    return {};
}
