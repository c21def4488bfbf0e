#pragma once
#include "access/DateParts.h"

#include <QString>

#include <array>

// The passing order at one corner.
struct CornerRec {
    QString Corner;     // which corner
    QString Syukaisu;   // lap count
    QString Jyuni;      // passing-order text
};

// One row of RACE, every member text as stored, in column order. Arrays are indexed
// from 1 (slot 0 unused). A special race read from TOKU_RACE leaves the members that
// table lacks empty.
struct RaceRec {
    QString RecordSpec;
    QString DataKubun;
    DateParts MakeDate;
    QString Year;
    QString MonthDay;
    QString JyoCD;
    QString Kaiji;
    QString Nichiji;
    QString RaceNum;
    QString YoubiCD;
    QString TokuNum;
    QString Hondai;
    QString Fukudai;
    QString Kakko;
    QString HondaiEng;
    QString FukudaiEng;
    QString KakkoEng;
    QString Ryakusyo10;
    QString Ryakusyo6;
    QString Ryakusyo3;
    QString Kubun;
    QString Nkai;
    QString GradeCD;
    QString GradeCDBefore;
    QString SyubetuCD;
    QString KigoCD;
    QString JyuryoCD;
    std::array<QString, 6> JyokenCD;
    QString JyokenName;
    QString Kyori;
    QString KyoriBefore;
    QString TrackCD;
    QString TrackCDBefore;
    QString CourseKubunCD;
    QString CourseKubunCDBefore;
    std::array<QString, 8> Honsyokin;
    std::array<QString, 6> HonsyokinBefore;
    std::array<QString, 6> Fukasyokin;
    std::array<QString, 4> FukasyokinBefore;
    QString HassoTime;
    QString HassoTimeBefore;
    QString TorokuTosu;
    QString SyussoTosu;
    QString NyusenTosu;
    QString TenkoCD;
    QString SibaBabaCD;
    QString DirtBabaCD;
    std::array<QString, 26> LapTime;
    QString SyogaiMileTime;
    QString HaronTimeS3;
    QString HaronTimeS4;
    QString HaronTimeL3;
    QString HaronTimeL4;
    std::array<CornerRec, 5> CornerInfo;
    QString RecordUpKubun;
};
