#pragma once
#include "access/DateParts.h"

#include <QString>

#include <array>

// One ancestor of the three-generation pedigree.
struct Ketto3InfoRec {
    QString HansyokuNum;   // breeding registration number
    QString Bamei;
};

// Finishing counts: 1st to 5th place and the other finishes, indexed from 1.
using ChakukaisuRec = std::array<QString, 7>;

// One row of UMA (the horse master), every member text as stored, in column order.
// Arrays are indexed from 1; the count tables by (row, place).
struct UmaRec {
    QString RecordSpec;
    QString DataKubun;
    DateParts MakeDate;
    QString KettoNum;
    QString DelKubun;
    DateParts RegDate;
    DateParts DelDate;
    DateParts BirthDate;
    QString Bamei;
    QString BameiKana;
    QString BameiEng;
    QString UmaKigoCD;
    QString SexCD;
    QString HinsyuCD;
    QString KeiroCD;
    std::array<Ketto3InfoRec, 15> Ketto3Info;   // 1 sire, 2 dam, 3-6 grandparents, 7-14 great-grandparents
    QString TozaiCD;
    QString ChokyosiCode;
    QString ChokyosiRyakusyo;
    QString Syotai;
    QString BreederCode;
    QString BreederName;
    QString SanchiName;
    QString BanusiCode;
    QString BanusiName;
    QString RuikeiHonsyoHeiti;
    QString RuikeiHonsyoSyogai;
    QString RuikeiFukaHeichi;
    QString RuikeiFukaSyogai;
    QString RuikeiSyutokuHeichi;
    QString RuikeiSyutokuSyogai;
    ChakukaisuRec SogoChakukaisu;                   // all races
    ChakukaisuRec ChuoChakukaisu;                   // central races
    std::array<ChakukaisuRec, 8> BaChakukaisu;      // by track kind 1-7
    std::array<ChakukaisuRec, 13> JyotaiChakukaisu; // by surface and going 1-12
    std::array<ChakukaisuRec, 7> KyoriChakukaisu;   // by surface and distance 1-6
    std::array<QString, 5> Kyakusitu;               // 逃げ, 先行, 差し, 追込
    QString RaceCount;
};
