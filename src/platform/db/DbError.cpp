#include "platform/db/DbError.h"

DbError::DbError(Kind kind, QString statement, QString message)
    : std::runtime_error((message + " [" + statement + "]").toStdString()),
      kind_(kind), statement_(std::move(statement)), message_(std::move(message))
{
}
