#pragma once
#include <QString>

#include <stdexcept>

// A failure of the database layer: the failing statement (or path) and the engine's
// message. It never carries the database password.
class DbError : public std::runtime_error {
public:
    enum class Kind { Other, UniqueViolation, NotADatabase, Busy, Missing };

    DbError(Kind kind, QString statement, QString message);

    Kind kind() const { return kind_; }
    bool isUniqueViolation() const { return kind_ == Kind::UniqueViolation; }
    const QString& statement() const { return statement_; }
    const QString& message() const { return message_; }

private:
    Kind kind_;
    QString statement_;
    QString message_;
};
