#pragma once
#include "access/DateParts.h"

#include <QString>

#include <array>

// An announcement time of eight digits (MMDDhhmm) cut by position.
struct HappyoTimeParts {
    QString Month;
    QString Day;
    QString Hour;
    QString Minute;
};

// The body weight of the runner with horse number k.
struct BataijyuInfoRec {
    QString Umaban;
    QString Bamei;
    QString Bataijyu;
    QString ZogenFugo;
    QString ZogenSa;
};

// The BATAIJYU row of a race, every member text as stored; groups indexed 1 to 18.
struct BataijyuRec {
    QString RecordSpec;
    QString DataKubun;
    DateParts MakeDate;
    QString Year;
    QString MonthDay;
    QString JyoCD;
    QString Kaiji;
    QString Nichiji;
    QString RaceNum;
    HappyoTimeParts HappyoTime;
    std::array<BataijyuInfoRec, 19> BataijyuInfo;
};
