/*
 * Builds a printer failure whose what() text is the message, then the device in brackets.
 */
#include "platform/printer/PrinterError.h"

PrinterError::PrinterError(QString device, QString message)
    : std::runtime_error((message + " [" + device + "]").toStdString()),
      device_(std::move(device)), message_(std::move(message))
{
}
