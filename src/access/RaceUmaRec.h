#pragma once
#include "access/DateParts.h"

#include <QString>

#include <array>

// The horse that finished ahead of (or, for the winner, behind) a runner.
struct ChakuUmaRec {
    QString KettoNum;
    QString Bamei;
};

// One row of UMA_RACE (one runner of one race), every member text as stored, in column
// order. ChakuUma is indexed from 1.
struct RaceUmaRec {
    QString RecordSpec;
    QString DataKubun;
    DateParts MakeDate;
    QString Year;
    QString MonthDay;
    QString JyoCD;
    QString Kaiji;
    QString Nichiji;
    QString RaceNum;
    QString Wakuban;
    QString Umaban;
    QString KettoNum;
    QString Bamei;
    QString UmaKigoCD;
    QString SexCD;
    QString HinsyuCD;
    QString KeiroCD;
    QString Barei;
    QString TozaiCD;
    QString ChokyosiCode;
    QString ChokyosiRyakusyo;
    QString BanusiCode;
    QString BanusiName;
    QString Fukusyoku;
    QString reserved1;
    QString Futan;
    QString FutanBefore;
    QString Blinker;
    QString reserved2;
    QString KisyuCode;
    QString KisyuCodeBefore;
    QString KisyuRyakusyo;
    QString KisyuRyakusyoBefore;
    QString MinaraiCD;
    QString MinaraiCDBefore;
    QString BaTaijyu;
    QString ZogenFugo;
    QString ZogenSa;
    QString IJyoCD;
    QString NyusenJyuni;
    QString KakuteiJyuni;
    QString DochakuKubun;
    QString DochakuTosu;
    QString Time;
    QString ChakusaCD;
    QString ChakusaCDP;
    QString ChakusaCDPP;
    QString Jyuni1c;
    QString Jyuni2c;
    QString Jyuni3c;
    QString Jyuni4c;
    QString Odds;
    QString Ninki;
    QString Honsyokin;
    QString Fukasyokin;
    QString reserved3;
    QString reserved4;
    QString HaronTimeL4;
    QString HaronTimeL3;
    std::array<ChakuUmaRec, 4> ChakuUma;
    QString TimeDiff;
    QString RecordUpKubun;
    QString DMKubun;
    QString DMTime;
    QString DMGosaP;
    QString DMGosaM;
    QString DMJyuni;
    QString KyakusituKubun;   // for a special registration: TOKU.Koryu
};
