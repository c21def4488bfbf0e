#pragma once
#include <QString>

#include <stdexcept>

// A failure of the database layer: the failing statement (or path) and the engine's
// message. It never carries the database password.
class DbError : public std::runtime_error {
public:
    enum class Kind { Other, UniqueViolation, NotADatabase, Busy, Missing };

    // `code`: the engine's (extended) result code, 0 for a failure found by this layer.
    DbError(Kind kind, QString statement, QString message, int code = 0);

    Kind kind() const { return kind_; }
    int code() const { return code_; }
    bool isUniqueViolation() const { return kind_ == Kind::UniqueViolation; }
    // The storage itself failed (full, I/O error, read-only, cannot open a file, held locked
    // by another connection beyond the busy timeout), not the statement: later writes will
    // fail the same way.
    bool isStorageFailure() const;
    // The disk is full; the file or its folder cannot be written; another connection holds
    // the file locked.
    bool isDiskFull() const;
    bool isReadOnly() const;
    bool isBusy() const;
    const QString& statement() const { return statement_; }
    const QString& message() const { return message_; }

private:
    Kind kind_;
    int code_;
    QString statement_;
    QString message_;
};
