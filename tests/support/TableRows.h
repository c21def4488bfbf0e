#pragma once
#include "platform/db/Connection.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Rows written straight into a test's database.

// The columns of a table in their order.
QStringList columnsOf(Connection& cn, const QString& table);

// Inserts one row: the given columns, every other column NULL.
void insertValues(Connection& cn, const QString& table, const QMap<QString, QString>& values);

// Inserts one row: every column holds its own name, unless `values` gives it another.
void insertRow(Connection& cn, const QString& table, const QMap<QString, QString>& values = {});

// A file with the given bytes; returns its path.
QString writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);
