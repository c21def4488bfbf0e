#pragma once

// Fills HassoChange and CourseChange for the chosen day (KaisaiYear, KaisaiMonthDay) from
// the start-time and course changes in the database of DataCn: per race the change of
// the latest announcement. A table that an older saved week lacks leaves its array
// empty; other database failures reach the caller, with both arrays emptied.
void Change_Read();
