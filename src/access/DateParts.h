#pragma once
#include <QString>

// A day of eight digits (yyyymmdd) cut by position: characters 1-4, 5-6 and the last two.
struct DateParts {
    QString Year;
    QString Month;
    QString Day;
};

DateParts splitDate(const QString& yyyymmdd);
