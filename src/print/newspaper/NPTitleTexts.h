#pragma once
#include <QString>

#include <optional>

// The texts of the newspaper title block for NowRace and the meeting keys, the same in
// both geometries.

// Date and meeting: "26年", "12月", " 6日", "(土)"; " 5回", " 8日". The weekday is code
// 2002 name 2 of YoubiCD ("()" when the code is missing).
struct TitleDate {
    QString year, month, day, weekday;
    QString kaiji, nichiji;
};
TitleDate titleDate();

// The race number as a whole number without leading zero ("09" -> "9").
QString raceNumberText(const QString& raceNum);
// A start time hhmm as "15:35", a blank before an hour below ten (" 9:50").
QString startTimeText(const QString& hassoTime);

// Edition ("第…回", empty for Nkai "000" or blank), subtitle (Fukudai with Kakko in
// brackets), race name (the first 46 characters of Hondai, or race kind and condition when
// it has none, with the grade label in full width), condition line (kind, condition and
// "・" behind a named race; race symbol and weight rule).
struct TitleNames {
    QString edition, subtitle, name, conditions;
};
TitleNames titleNames();

// The course record of NowRace's course (RECINFO "1", venue CurJyoCD, TrackCD, Kyori):
// the fastest row set before the race day whose race kind is of the race's group (11;
// 12 to 14; 18 and 19). None when no row is taken, the race's kind has no group, or the
// table cannot be read.
struct CourseRecord {
    QString label;      // "基準ﾀｲﾑ", "レコード", "参考ﾀｲﾑ", "備考ﾀｲﾑ"; empty for another RecKubun
    QString time;       // "1.58.9", or "58.9" without minutes
    bool withMinutes;
    QString horse;      // RecUmaBamei1
    QString futanKisyu; // "57 原一郎"
    QString date;       // "25/ 3/ 2"
};
std::optional<CourseRecord> readCourseRecord();

// The short name of a jockey from the full name with a full-width blank between family
// and given name: at most three characters ("原　一郎" -> "原一郎", "山田　花子" ->
// "山田花", "長谷川太郎" -> "長谷川").
QString kisyuShortName(const QString& fullName);

// Prize line i: the digit, the prize of Honsyokin (hundreds of yen) in ten thousands of
// yen right-aligned in six, "万円": "1  1500万円".
QString prizeLineText(int place, const QString& honsyokin);
