#pragma once
#include <QString>

// Lookups of one value at a time, from the database of DataCn (Origin_Read from the
// horse-name-origin files). Each leaves its result in the shared state, empty when the
// row is missing; a failure of the database throws DbError with the results cleared, so
// that no name passes for unknown when it could not be read.

// KisyuFullName: the jockey's name, blanks removed at both ends; empty when unknown.
void Kisyu_Read(const QString& KisyuCode);
// ChokyoName and ChokyoSyotai of the trainer; empty when unknown.
void Chokyo_Read(const QString& ChokyosiCode);
// BanusiNm and BanusiFuku (registered silks text) of the owner; empty when unknown.
void Banusi_Read(const QString& BanusiCode);
// TaijuFound, and TaijuInfo when the race has a BATAIJYU row (else TaijuInfo keeps the
// race it held: test TaijuFound first).
void Bataijyu_Read(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum);
// OriginText: the meaning and origin of the horse's name, from
// data/origin/<first four digits>/HY<first four digits><last digit>.dat; the first line
// of the horse answers. Empty when there is none or KettoNum is not ten digits.
void Origin_Read(const QString& KettoNum);
// The horse-name-origin file of a ten-digit KettoNum; empty for any other text, so that
// no key names a file outside its year folder.
QString originPath(const QString& KettoNum);
