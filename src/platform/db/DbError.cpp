/*
 * Builds database errors whose text reads "message [statement]", and sorts the engine's result
 * code into the kinds of failure callers test.
 */
#include "platform/db/DbError.h"

#include <sqlite3.h>

DbError::DbError(Kind kind, QString statement, QString message, int code)
    : std::runtime_error((message + " [" + statement + "]").toStdString()),
      kind_(kind), code_(code), statement_(std::move(statement)), message_(std::move(message))
{
}

bool DbError::isStorageFailure() const
{
    // Extended codes keep the primary code in their low byte, so SQLITE_IOERR_WRITE counts as
    // SQLITE_IOERR; a code of 0 from this layer matches none.
    switch (code_ & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:     // another connection holds the file beyond the busy timeout
    case SQLITE_LOCKED:
        return true;
    default:
        return false;
    }
}

bool DbError::isDiskFull() const
{
    return (code_ & 0xff) == SQLITE_FULL;
}

bool DbError::isReadOnly() const
{
    return (code_ & 0xff) == SQLITE_READONLY;
}

bool DbError::isBusy() const
{
    return kind_ == Kind::Busy || (code_ & 0xff) == SQLITE_BUSY || (code_ & 0xff) == SQLITE_LOCKED;
}
