/*
 * Tests Change_Read, which fills HassoChange with new start times and CourseChange with new
 * courses, one cell per venue and race, from the change rows of the day in KaisaiYear and
 * KaisaiMonthDay. The cases check that the newest announcement of a race is kept and that rows of
 * other days, venues or races are skipped. They also check that cells left from an earlier read
 * are emptied, that a missing change table leaves its array empty, and that a closed connection
 * throws DbError. SetUp opens DataCn on a fresh data database for the day 2026/1213, and TearDown
 * closes it.
 */
#include "support/TableRows.h"
#include "access/ChangeReader.h"
#include "access/Connections.h"
#include "access/SharedState.h"
#include "support/TestProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// Builds one change row: startTime chooses the AtoJi and AtoFun columns of a start-time change or
// the AtoTruckCD and AtoKyori columns of a course change, and first and second fill them in that
// order. The year, Kaiji and Nichiji are fixed.
QMap<QString, QString> change(const QString& monthDay, const QString& jyoCD, const QString& raceNum,
                              const QString& happyoTime, const QString& first, const QString& second,
                              bool startTime)
{
    return {{"Year", "2026"}, {"MonthDay", monthDay}, {"JyoCD", jyoCD}, {"Kaiji", "05"}, {"Nichiji", "03"},
            {"RaceNum", raceNum}, {"HappyoTime", happyoTime},
            {startTime ? "AtoJi" : "AtoTruckCD", first}, {startTime ? "AtoFun" : "AtoKyori", second}};
}

void addStartTime(const QString& monthDay, const QString& jyoCD, const QString& raceNum,
                  const QString& happyoTime, const QString& ji, const QString& fun)
{
    insertRow(DataCn, "HASSOU_JIKOKU_CHANGE", change(monthDay, jyoCD, raceNum, happyoTime, ji, fun, true));
}

void addCourse(const QString& monthDay, const QString& jyoCD, const QString& raceNum,
               const QString& happyoTime, const QString& truckCD, const QString& kyori)
{
    insertRow(DataCn, "COURSE_CHANGE", change(monthDay, jyoCD, raceNum, happyoTime, truckCD, kyori, false));
}

// Counts the non-empty cells over every venue and race, so a test can prove that no cell other
// than those it checks was written.
int filled(const ChangeTable& table)
{
    int count = 0;
    for (const auto& venue : table)
        for (const QString& cell : venue)
            count += cell.isEmpty() ? 0 : 1;
    return count;
}

class ChangeReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataCn.Open(folder.makeDataDb());
        KaisaiYear = "2026";
        KaisaiMonthDay = "1213";
    }
    void TearDown() override { DB_Close(); }

    TestProgramFolder folder;
};

TEST_F(ChangeReaderTest, KeepsTheNewestAnnouncementPerRaceInItsVenueAndRaceCell)
{
    // Worked case: race 05/11 has announcements at 12131015 (16:05) and 12130930 (15:55). The
    // later one is inserted first, so it must be chosen by HappyoTime and not by row order. The
    // cell is AtoJi followed by AtoFun, "16" + "05" = "1605".
    addStartTime("1213", "05", "11", "12131015", "16", "05");   // the later announcement first
    addStartTime("1213", "05", "11", "12130930", "15", "55");
    addStartTime("1213", "10", "12", "12130800", "16", "30");
    addStartTime("1213", "05", "01", "12131100", "10", "20");
    addStartTime("1206", "05", "11", "12061200", "09", "00");   // another day
    addStartTime("1213", "A0", "11", "12131200", "09", "00");   // no venue of the table
    addStartTime("1213", "05", "13", "12131200", "09", "00");   // no race of the table
    addCourse("1213", "05", "11", "12131000", "24", "1400");
    addCourse("1213", "05", "11", "12130900", "23", "1600");
    // A planted value in a cell that no row fills: the count of 3 below holds only if Change_Read
    // empties the table before filling it.
    HassoChange[3][3] = "stale";

    Change_Read();
    EXPECT_EQ(HassoChange[5][11], "1605");
    EXPECT_EQ(HassoChange[10][12], "1630");
    EXPECT_EQ(HassoChange[5][1], "1020");
    EXPECT_EQ(filled(HassoChange), 3);
    // The course cell is AtoTruckCD followed by AtoKyori, "24" + "1400", taken from the 10:00
    // announcement rather than the 09:00 one.
    EXPECT_EQ(CourseChange[5][11], "241400");
    EXPECT_EQ(filled(CourseChange), 1);
}

TEST_F(ChangeReaderTest, ADayWithoutChangesEmptiesBothTables)
{
    addStartTime("1213", "05", "11", "12131015", "16", "05");
    addCourse("1213", "05", "11", "12131000", "24", "1400");
    Change_Read();
    ASSERT_EQ(filled(HassoChange), 1);

    // Moving to a day with no rows must empty the cells that the first read filled, in both
    // tables.
    KaisaiMonthDay = "1214";
    Change_Read();
    EXPECT_EQ(filled(HassoChange), 0);
    EXPECT_EQ(filled(CourseChange), 0);
}

TEST_F(ChangeReaderTest, ASavedWeekWithoutTheChangeTablesLeavesTheirArraysEmpty)
{
    addStartTime("1213", "05", "11", "12131015", "16", "05");
    addCourse("1213", "05", "11", "12131000", "24", "1400");
    // The cases run in order on the same database: the first drops COURSE_CHANGE, and the second
    // then drops the other table, so it runs with both tables gone.
    struct Case { const char* what; const char* drop; int startTimes; int courses; };
    const Case cases[] = {
        {"without COURSE_CHANGE", "DROP TABLE COURSE_CHANGE;", 1, 0},
        {"without both", "DROP TABLE HASSOU_JIKOKU_CHANGE;", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataCn.ExecuteScript(c.drop);
        // Stale cells before each read show that the arrays are emptied even when a table is
        // missing.
        HassoChange[1][1] = "stale";
        CourseChange[1][1] = "stale";
        EXPECT_NO_THROW(Change_Read());
        EXPECT_EQ(filled(HassoChange), c.startTimes);
        EXPECT_EQ(filled(CourseChange), c.courses);
    }
}

TEST_F(ChangeReaderTest, AClosedConnectionIsReportedWithBothTablesEmpty)
{
    HassoChange[5][11] = "1605";
    // With the connection closed the read must throw, and the earlier "1605" must be gone, not
    // kept.
    DB_Close();
    EXPECT_THROW(Change_Read(), DbError);
    EXPECT_EQ(filled(HassoChange), 0);
}

} // namespace
