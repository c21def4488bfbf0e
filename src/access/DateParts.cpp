/*
 * Cuts a day text by position alone, checking no digits.
 */
#include "access/DateParts.h"

DateParts splitDate(const QString& yyyymmdd)
{
    return {yyyymmdd.left(4), yyyymmdd.mid(4, 2), yyyymmdd.right(2)};
}
