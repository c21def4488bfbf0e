#pragma once
#include <QString>

#include <stdexcept>

// A failure of the printer or of its document: the printer (or the file) and what failed.
class PrinterError : public std::runtime_error {
public:
    PrinterError(QString device, QString message);

    const QString& device() const { return device_; }
    const QString& message() const { return message_; }

private:
    QString device_;
    QString message_;
};

// Why a file of a print could not be made or written, from the system's error number, in
// the user's words: a full disk, a disk or folder that may not be written, a file that
// another program uses, ...
QString fileFaultText(int errorNumber);
