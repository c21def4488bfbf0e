/*
 * Test helpers that write rows straight into a database and read or write raw files. columnsOf
 * reads a table's layout, insertValues writes exactly the columns it is given, and insertRow fills
 * the rest of the layout with each column's own name before inserting.
 */
#include "support/TableRows.h"

#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

QStringList columnsOf(Connection& cn, const QString& table)
{
    QStringList columns;
    // table_info gives one row per column in declared order; an unknown table gives none, which is
    // turned into an exception.
    for (Recordset rs(cn, "PRAGMA table_info(\"" + table + "\")"); !rs.Eof(); rs.MoveNext())
        columns << rs.Text("name");
    if (columns.isEmpty())
        throw std::runtime_error(("no table " + table).toStdString());
    return columns;
}

void insertValues(Connection& cn, const QString& table, const QMap<QString, QString>& values)
{
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << '"' + it.key() + '"';
        marks << "?";
        params << it.value();
    }
    // Only the column names are quoted; the values go in as bound parameters, so their text is
    // never parsed as SQL.
    cn.Execute("INSERT INTO " + table + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", params);
}

void insertRow(Connection& cn, const QString& table, const QMap<QString, QString>& values)
{
    QMap<QString, QString> row;
    for (const QString& column : columnsOf(cn, table))
        row.insert(column, column);
    for (auto it = values.begin(); it != values.end(); ++it)
        row.insert(it.key(), it.value());
    insertValues(cn, table, row);
}

QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
    return path;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A missing file reads as the bytes <missing>, so it never equals an empty file's contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
