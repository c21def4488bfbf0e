/*
 * Builds archive errors whose text reads "message [path]".
 */
#include "platform/lha/LhaError.h"

LhaError::LhaError(int code, QString path, QString message)
    : std::runtime_error((message + " [" + path + "]").toStdString()),
      code_(code), path_(std::move(path)), message_(std::move(message))
{
}
