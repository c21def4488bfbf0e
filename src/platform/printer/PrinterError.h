#pragma once
#include "platform/text/FileFault.h"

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
