#pragma once
#include "platform/db/Connection.h"
#include "support/TestProgramFolder.h"

#include <QString>
#include <gtest/gtest.h>

// The card week's race with a full set of odds: every combination of its n runners in
// every odds table, the odds and ranks made from the combination's place in Kumi order
// (odds rising, so the first combination is the most popular).
namespace oddsweek {

// Odds in tenths of the k-th combination (from 0) of a table, `width` digits.
QString oddsOf(int k, int width);

// The head rows, then the combinations of every bet type.
void writeOdds(Connection& cn, int n);
// Changes one combination's columns.
void setOdds(Connection& cn, const QString& table, const QString& kumi, const QMap<QString, QString>& values);
// Deletes one combination.
void dropOdds(Connection& cn, const QString& table, const QString& kumi);

} // namespace oddsweek

// A program folder with Data.mdb open as DataCn, the card week's race of n runners in
// NowRace and the card's per-runner arrays filled as the card display fills them.
class OddsWeekTest : public ::testing::Test {
protected:
    OddsWeekTest();
    ~OddsWeekTest() override;
    // The race (n runners) with its odds; `withOdds` false writes the race alone.
    void writeRace(int n, bool withOdds = true);
    // DataCn on a new copy of the template.
    void freshDatabase();

    TestProgramFolder folder;

private:
    int databases_ = 0;
};
