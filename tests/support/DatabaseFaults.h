#pragma once
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QString>

// Ways a database the program reads can fail under it, each brought about for real on an
// open connection.
enum class DbFault {
    Closed,        // the connection is closed
    WrongLayout,   // the table is there, with columns of another layout
    Corrupted,     // the pages of the table are damaged on disk
};

// What a case's trace calls the fault.
const char* faultName(DbFault fault);

// Makes `table` of the database open on `cn` fail in the way `fault` says; `cn` is left
// open (on the damaged file) except for DbFault::Closed.
void injectFault(Connection& cn, DbFault fault, const QString& table);

// Every fault, for tables of cases.
inline constexpr DbFault kDbFaults[] = {DbFault::Closed, DbFault::WrongLayout, DbFault::Corrupted};

// The file of a connection as it is now, put back by restore() for the next case.
class SavedDatabase {
public:
    explicit SavedDatabase(Connection& cn);
    // Closes the connection, writes the saved file over whatever became of it and opens
    // the connection on it again.
    void restore();

private:
    Connection& cn_;
    QString path_;
    QByteArray bytes_;
};
