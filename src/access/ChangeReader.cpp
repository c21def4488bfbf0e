/*
 * Reads the chosen day's start-time and course changes into the two shared tables, which are
 * indexed by venue and race. Each change table's rows are fetched by year and day, and two columns
 * are joined into one text. Each text is stored through setRaceChange, so a later row for the same
 * race overwrites an earlier one.
 */
#include "access/ChangeReader.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace {

// One change table and the two columns whose texts, joined, are the change.
struct ChangeSource {
    const char* table;
    const char* first;
    const char* second;
};

constexpr ChangeSource kStartTimes{"HASSOU_JIKOKU_CHANGE", "AtoJi", "AtoFun"};
constexpr ChangeSource kCourses{"COURSE_CHANGE", "AtoTruckCD", "AtoKyori"};

// Rows in announcement order, so the latest announcement of a race is written last.
void readChanges(const ChangeSource& source, ChangeTable& changes)
{
    Recordset rs(DataCn,
                 QString("SELECT * FROM ") + source.table
                     + " WHERE Year = ? AND MonthDay = ? ORDER BY Year, MonthDay, JyoCD, HappyoTime, RaceNum",
                 {KaisaiYear, KaisaiMonthDay});
    for (; !rs.Eof(); rs.MoveNext())
        setRaceChange(changes, rs.Text("JyoCD"), rs.Text("RaceNum"), rs.Text(source.first) + rs.Text(source.second));
}

} // namespace

void setRaceChange(ChangeTable& changes, const QString& jyoCD, const QString& raceNum, const QString& value)
{
    // Example: JyoCD "05" and RaceNum "11" store into changes[5][11]; a venue or race read as 0 is
    // passed over.
    const double venue = Val(jyoCD);
    const double race = Val(raceNum);
    if (venue >= 1 && venue <= 10 && race >= 1 && race <= 12)
        changes[static_cast<int>(venue)][static_cast<int>(race)] = value;
}

void Change_Read()
{
    // Emptied before the table checks, so a missing table or a read that throws leaves no change
    // from an earlier day.
    HassoChange = {};
    CourseChange = {};
    if (HassouTbl_Check())
        readChanges(kStartTimes, HassoChange);
    if (CourseTbl_Check())
        readChanges(kCourses, CourseChange);
}
