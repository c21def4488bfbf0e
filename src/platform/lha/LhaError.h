#pragma once
#include <QString>

#include <stdexcept>

// A failure of the archive layer: the archiver's result code, the file it concerns and
// what went wrong.
class LhaError : public std::runtime_error {
public:
    LhaError(int code, QString path, QString message);

    int code() const { return code_; }
    const QString& path() const { return path_; }
    const QString& message() const { return message_; }

private:
    int code_;
    QString path_;
    QString message_;
};
