/*
 * Checks the three one-line texts the reference list builds from a race record: the meeting and
 * date line, the race line (number, name, class and codes), and the course and start-time line.
 * Every case starts from the same baseline record and changes only the fields under test, so each
 * difference in the expected text comes from those fields alone. The course cases also write the
 * shared CourseChange and HassoChange tables before building the text.
 */
#include "ReferenceDay.h"

#include "access/SharedState.h"
#include "print/reference/ReferenceList.h"

#include <gtest/gtest.h>

namespace {

// Baseline race: race 01 of meeting 1, day 8, on 5 January 2027, over 1200 at 10:05. The earlier
// track and start time are all zeros, so no change is marked unless a case sets one.
RaceRec race()
{
    RaceRec r;
    r.Year = "2027";
    r.MonthDay = "0105";
    r.JyoCD = "06";
    r.Kaiji = "01";
    r.Nichiji = "08";
    r.YoubiCD = "2";
    r.RaceNum = "01";
    r.Ryakusyo10 = "テスト";
    r.DataKubun = "2";
    r.KigoCD = "000";
    r.SyubetuCD = "00";
    // Only slot 5 of the condition codes is filled; it is the slot the cases override, and 701
    // reads 新馬 in the plain case.
    r.JyokenCD[5] = "701";
    r.JyuryoCD = "0";
    r.TrackCD = "24";
    r.Kyori = "1200";
    r.TrackCDBefore = "00";
    r.KyoriBefore = "0000";
    r.HassoTime = "1005";
    r.HassoTimeBefore = "0000";
    return r;
}

using ReferenceTexts = ReferenceDayTest;

TEST_F(ReferenceTexts, MeetingTextRightAlignsMonthAndDay)
{
    RaceRec r = race();
    // Month and day are each padded to two characters, so 0105 reads " 1月 5日" and 1225 reads
    // "12月25日"; YoubiCD 2 and 1 give 日 and 土.
    EXPECT_EQ(referenceMeetingText(r), "1回中山8日   1月 5日(日)");
    r.MonthDay = "1225";
    r.Kaiji = "05";
    r.Nichiji = "12";
    r.YoubiCD = "1";
    EXPECT_EQ(referenceMeetingText(r), "5回中山12日  12月25日(土)");
}

TEST_F(ReferenceTexts, RaceTextJoinsNumberNameGradeAndCodes)
{
    // field names the RaceRec member to override with value; an empty field keeps the baseline.
    struct Case {
        const char* name;
        const char* field;
        const char* value;
        const char* want;
    };
    // Kind 15 leaves the text as plain, and condition 000 prints a bare 0 while 009 prints 900.
    // Race numbers come out in full-width digits.
    const Case cases[] = {
        {"plain", "", "", "１Ｒ　テスト 新馬"},
        {"kind 13", "SyubetuCD", "13", "１Ｒ　テスト ３歳上新馬"},
        {"kind 19", "SyubetuCD", "19", "１Ｒ　テスト 障害４歳上新馬"},
        {"kind 15", "SyubetuCD", "15", "１Ｒ　テスト 新馬"},
        {"condition 009", "JyokenCD5", "009", "１Ｒ　テスト 900"},
        {"condition 000", "JyokenCD5", "000", "１Ｒ　テスト 0"},
        {"condition 999", "JyokenCD5", "999", "１Ｒ　テスト OP"},
        {"fillies", "KigoCD", "020", "１Ｒ　テスト 新馬 牝"},
        {"mixed, designated", "KigoCD", "A21", "１Ｒ　テスト 新馬 牝 混(指)"},
        {"drawn kansai", "KigoCD", "G03", "１Ｒ　テスト 新馬(抽)関西[指]"},
        {"special designated", "KigoCD", "N04", "１Ｒ　テスト 新馬 国際 特指"},
        {"weight for age", "JyuryoCD", "4", "１Ｒ　テスト 新馬 定"},
        {"handicap", "JyuryoCD", "1", "１Ｒ　テスト 新馬 H"},
        {"race 12", "RaceNum", "12", "１２Ｒ　テスト 新馬"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceRec r = race();
        // Wrapping in QString makes the comparisons below match text, not pointers.
        const QString field = c.field;
        if (field == "SyubetuCD")
            r.SyubetuCD = c.value;
        else if (field == "JyokenCD5")
            r.JyokenCD[5] = c.value;
        else if (field == "KigoCD")
            r.KigoCD = c.value;
        else if (field == "JyuryoCD")
            r.JyuryoCD = c.value;
        else if (field == "RaceNum")
            r.RaceNum = c.value;
        EXPECT_EQ(referenceRaceText(r), QString::fromUtf8(c.want));
    }

    // All overrides together show the order: the kind prefix joins the condition without a blank,
    // then sex, mixing and weight marks each follow a blank.
    RaceRec all = race();
    all.SyubetuCD = "13";
    all.JyokenCD[5] = "009";
    all.KigoCD = "A21";
    all.JyuryoCD = "4";
    EXPECT_EQ(referenceRaceText(all), "１Ｒ　テスト ３歳上900 牝 混(指) 定");
}

TEST_F(ReferenceTexts, TheGradeFollowsTheNameAfterABlank)
{
    RaceRec r = race();
    // Grade A puts JpnⅠ directly before the condition OP with no blank between them.
    r.GradeCD = "A";
    r.KigoCD = "000";
    r.JyokenCD[5] = "999";
    EXPECT_EQ(referenceRaceText(r), "１Ｒ　テスト JpnⅠOP");
}

TEST_F(ReferenceTexts, CourseTextMarksChangesByStage)
{
    struct Case {
        const char* name;
        const char* dataKubun;
        const char* course;       // CourseChange of the race
        const char* hasso;        // HassoChange of the race
        const char* trackBefore;
        const char* timeBefore;
        const char* want;
    };
    // Stage 2 marks both changes from the tables. Stage 1 marks only the time. Stage 5 ignores the
    // tables and marks the course from a nonzero earlier track. Stage 7 marks the time from a
    // nonzero earlier time. Stage 9 puts 中 止 in place of the time, and stage A drops the time.
    const Case cases[] = {
        {"unchanged dirt", "2", "", "", "00", "0000", "ダ1200ｍ 10:05"},
        {"card stage, both changed", "2", "111600", "1030", "00", "0000", "*芝1600ｍ*10:30"},
        {"entries, time changed", "1", "", "1030", "00", "0000", "ダ1200ｍ*10:30"},
        {"result stage, stored change", "5", "111600", "1030", "24", "0000", "*ダ1200ｍ 10:05"},
        {"result stage, time before", "7", "", "", "00", "0950", "ダ1200ｍ*10:05"},
        {"cancelled", "9", "111600", "1030", "00", "0000", "ダ1200ｍ*中 止"},
        {"other stage", "A", "", "", "00", "0000", "ダ1200ｍ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot [6][1] matches the baseline's course 06 and race 01; each case overwrites what the
        // previous one left.
        CourseChange[6][1] = c.course;
        HassoChange[6][1] = c.hasso;
        RaceRec r = race();
        r.DataKubun = c.dataKubun;
        r.TrackCDBefore = c.trackBefore;
        r.HassoTimeBefore = c.timeBefore;
        EXPECT_EQ(referenceCourseText(r), QString::fromUtf8(c.want));
    }
}

} // namespace
