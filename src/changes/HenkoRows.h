#pragma once
#include "platform/db/Connection.h"

#include <QString>

#include <optional>

// The user's own change rows of one runner in the week's database: a scratch in
// TORIKESI_JYOGAI, a jockey, weight or apprentice change in KISYU_CHANGE (HappyoTime
// "99999999") and a silks change in FUKU_CHANGE. Every value goes in as a bound parameter;
// failures throw DbError.

// The runner the temporary change window was opened on.
struct HenkoRunner {
    QString Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum;
    QString Umaban;   // two digits
    QString Bamei;
};

// The runner's scratch row, the data service's or the user's: its HappyoTime, or nothing.
std::optional<QString> scratchRowTime(Connection& cn, const HenkoRunner& runner);
// Adds the user's scratch row. Its MakeDate "00000000" lets an announced scratch of the
// runner replace it.
void addScratchRow(Connection& cn, const HenkoRunner& runner);
void deleteScratchRow(Connection& cn, const HenkoRunner& runner);

// The jockey change as saved: Ato values now, Mae values at the window's opening.
struct JockeyChange {
    QString AtoFutan, AtoKisyuCode, AtoKisyuName, AtoMinaraiCD;
    QString MaeFutan, MaeKisyuCode, MaeKisyuName, MaeMinaraiCD;
};
bool hasJockeyRow(Connection& cn, const HenkoRunner& runner);
// Updates the Ato columns of the user row, or adds the row with every column.
void saveJockeyRow(Connection& cn, const HenkoRunner& runner, const JockeyChange& change);
// Deletes the user row; false when there was none.
bool deleteJockeyRow(Connection& cn, const HenkoRunner& runner);

// The runner's silks change, trimmed; nothing when there is none.
std::optional<QString> silksChange(Connection& cn, const HenkoRunner& runner);
// Updates AtoFukusyoku, or adds the row with MaeFukusyoku `before` (" " when empty).
void saveSilksRow(Connection& cn, const HenkoRunner& runner, const QString& after, const QString& before);
bool deleteSilksRow(Connection& cn, const HenkoRunner& runner);

// The weight box: its leading number lies above 39 and below 71 kilograms.
bool weightInRange(const QString& text);
// The weight to store, in tenths of a kilogram: only for two digits with an optional
// one-digit decimal, in range; nothing otherwise.
std::optional<int> storedWeight(const QString& text);
// Tenths of a kilogram as the weight box writes them: 550 "55", 555 "55.5".
QString kilogramText(int tenths);
