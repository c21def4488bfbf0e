// The texts of the newspaper title block: date, names, start time, prize lines, the
// jockey's short name and the course record that the block finds.
#include "NewspaperFixture.h"

#include "access/SharedState.h"
#include "print/newspaper/NPTitleTexts.h"
#include "support/DatabaseFaults.h"
#include "support/QStringPrint.h"
#include "support/TableRows.h"

namespace {

class NPTitleTextsTest : public NewspaperTest {
protected:
    // The race is fuyunagiKinen on 2026-12-20 at course 06, the defaults that writeRecord and the
    // expected texts assume.
    NPTitleTextsTest()
    {
        NowRace = fuyunagiKinen();
        KaisaiYear = "2026";
        KaisaiMonthDay = "1220";
        CurJyoCD = "06";
    }

    // A course record row of the race's course; `values` replace the defaults.
    void writeRecord(const QMap<QString, QString>& values)
    {
        // A default row that matches the race: RecInfoKubun 1, course 06, track 17 at 2500, kind
        // 13, and RecTime 2299, which reads as 2.29.9.
        QMap<QString, QString> row{{"RecInfoKubun", "1"}, {"JyoCD", "06"},     {"TrackCD", "17"},
                                   {"Kyori", "2500"},    {"Year", "2023"},     {"MonthDay", "1224"},
                                   {"SyubetuCD", "13"},  {"RecKubun", "2"},    {"RecTime", "2299"},
                                   {"RecUmaBamei1", "サンプルキングダム"}, {"RecUmaFutan1", "570"},
                                   {"RecUmaKisyuName1", "原　一郎"}, {"Kaiji", "05"}, {"Nichiji", "08"},
                                   {"RaceNum", "11"}, {"TokuNum", "0000"}};
        // Each given value replaces its default or adds a column.
        for (auto v = values.begin(); v != values.end(); ++v)
            row[v.key()] = v.value();
        insertValues(cn, "RECORD", row);
    }
};

TEST_F(NPTitleTextsTest, DateAndMeeting)
{
    // The year keeps two digits. Month and day are padded to two characters with a leading blank,
    // so 0105 gives " 1月" and " 5日".
    TitleDate d = titleDate();
    EXPECT_EQ(d.year, "26年");
    EXPECT_EQ(d.month, "12月");
    EXPECT_EQ(d.day, "20日");
    EXPECT_EQ(d.weekday, "(日)");
    EXPECT_EQ(d.kaiji, " 5回");
    EXPECT_EQ(d.nichiji, " 8日");

    KaisaiYear = "2027";
    KaisaiMonthDay = "0105";
    NowRace.YoubiCD = "0";   // not in the code table
    // A YoubiCD with no weekday leaves empty parentheses.
    d = titleDate();
    EXPECT_EQ(d.year + d.month + d.day, "27年 1月 5日");
    EXPECT_EQ(d.weekday, "()");
}

TEST_F(NPTitleTextsTest, RaceNumberAndStartTime)
{
    // raceNumberText drops a leading zero. startTimeText puts a colon before the minutes and
    // blanks a leading zero in the hour, so "0950" gives " 9:50".
    EXPECT_EQ(raceNumberText("09"), "9");
    EXPECT_EQ(raceNumberText("11"), "11");
    EXPECT_EQ(startTimeText("1535"), "15:35");
    EXPECT_EQ(startTimeText("0950"), " 9:50");
}

TEST_F(NPTitleTextsTest, NamesOfNamedAndUnnamedRaces)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char *edition, *subtitle, *raceName, *conditions;
    };
    // A nullptr field is not checked. When Hondai is blank the name becomes the first part of the
    // conditions. Fukudai and Kakko are trimmed, and Kakko is added in full-width parentheses.
    const Case cases[] = {
        {"named, grade 1", [] {}, "第071回", "", "冬凪記念（ＪｐｎⅠ）", "３歳以上オープン・(混合)馬齢"},
        {"Hondai blank", [] { NowRace.Hondai = "  "; NowRace.GradeCD = " "; },
         "第071回", "", "３歳以上オープン", "(混合)馬齢"},
        {"no edition", [] { NowRace.Nkai = "000"; }, "", "", "冬凪記念（ＪｐｎⅠ）", nullptr},
        {"subtitle and bracket", [] { NowRace.Fukudai = "グランプリ "; NowRace.Kakko = " 第71回 "; },
         "第071回", "グランプリ（第71回）", nullptr, nullptr},
        {"bracket only", [] { NowRace.Kakko = "ハンデ"; }, nullptr, "（ハンデ）", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NowRace = fuyunagiKinen();
        c.setUp();
        const TitleNames t = titleNames();
        if (c.edition)
            EXPECT_EQ(t.edition, QString::fromUtf8(c.edition));
        EXPECT_EQ(t.subtitle, QString::fromUtf8(c.subtitle));
        if (c.raceName)
            EXPECT_EQ(t.name, QString::fromUtf8(c.raceName));
        if (c.conditions)
            EXPECT_EQ(t.conditions, QString::fromUtf8(c.conditions));
    }
}

TEST_F(NPTitleTextsTest, JockeyShortNames)
{
    struct Case { const char* full; const char* shortName; };
    const Case cases[] = {
        {"原　一郎", "原一郎"}, {"山田　花子", "山田花"}, {"長谷川太郎", "長谷川"},
        {"原　一", "原一"},     {"武", "武"},             {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        EXPECT_EQ(kisyuShortName(QString::fromUtf8(c.full)), QString::fromUtf8(c.shortName));
    }
}

TEST_F(NPTitleTextsTest, PrizeLines)
{
    // The amount is divided by 100, rounding half up (12345678 gives 123457), and right-aligned in
    // six characters after the rank. An empty amount gives 0.
    EXPECT_EQ(prizeLineText(1, "00150000"), "1  1500万円");
    EXPECT_EQ(prizeLineText(2, "00060000"), "2   600万円");
    EXPECT_EQ(prizeLineText(5, ""), "5     0万円");
    EXPECT_EQ(prizeLineText(3, "12345678"), "3123457万円");
}

TEST_F(NPTitleTextsTest, CourseRecordWalk)
{
    struct Case {
        const char* name;
        std::vector<QMap<QString, QString>> rows;
        std::function<void()> setUp;
        const char* time;   // nullptr: no record
        const char* label = "レコード";
    };
    // Only rows for the same course, track and distance count, with RecInfoKubun 1, the race's
    // kind group, and dates before the race day. Of those, the fastest is taken. RecKubun 3 gives
    // 参考ﾀｲﾑ.
    const Case cases[] = {
        {"the fastest earlier row of the group", {{{"RecTime", "2301"}, {"Year", "2020"}}, {{"RecTime", "2299"}}},
         [] {}, "2.29.9"},
        {"set on the race day: the older one",
         {{{"RecTime", "2250"}, {"Year", "2026"}, {"MonthDay", "1220"}}, {{"RecTime", "2299"}}}, [] {}, "2.29.9"},
        {"set later in the year: passed over",
         {{{"RecTime", "2250"}, {"Year", "2026"}, {"MonthDay", "1227"}}}, [] {}, nullptr},
        {"another group: passed over", {{{"RecTime", "2250"}, {"SyubetuCD", "11"}}, {{"RecTime", "2299"}}}, [] {},
         "2.29.9"},
        {"kinds 12 to 14 are one group", {{{"SyubetuCD", "12"}}}, [] { NowRace.SyubetuCD = "14"; }, "2.29.9"},
        {"race kind 15 takes none", {{}}, [] { NowRace.SyubetuCD = "15"; }, nullptr},
        {"RecInfoKubun 2 is not the course record", {{{"RecInfoKubun", "2"}}}, [] {}, nullptr},
        {"another course: none", {{{"Kyori", "2000"}}}, [] {}, nullptr},
        {"without minutes, a reference time", {{{"RecTime", "0589"}, {"RecKubun", "3"}}}, [] {}, "58.9",
         "参考ﾀｲﾑ"},
        {"a RecKubun outside 1 to 4: no label", {{{"RecKubun", "7"}}}, [] {}, "2.29.9", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // RECORD is cleared so each case sees only its own rows.
        cn.Execute("DELETE FROM RECORD");
        NowRace = fuyunagiKinen();
        c.setUp();
        for (const auto& row : c.rows)
            writeRecord(row);
        const std::optional<CourseRecord> record = readCourseRecord();
        ASSERT_EQ(record.has_value(), c.time != nullptr);
        if (!record)
            continue;
        EXPECT_EQ(record->time, QString::fromUtf8(c.time));
        // A time with minutes has two dots, as in 2.29.9, while 58.9 has one.
        EXPECT_EQ(record->withMinutes, QString::fromUtf8(c.time).count('.') == 2);
        EXPECT_EQ(record->label, QString::fromUtf8(c.label));
    }
}

TEST_F(NPTitleTextsTest, CourseRecordTexts)
{
    // Futan 050 prints as " 5", followed by the jockey's short name. 2019-03-02 prints as "19/ 3/
    // 2".
    writeRecord({{"RecUmaFutan1", "050"}, {"Year", "2019"}, {"MonthDay", "0302"}});
    const std::optional<CourseRecord> record = readCourseRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->horse, "サンプルキングダム");
    EXPECT_EQ(record->futanKisyu, " 5 原一郎");
    EXPECT_EQ(record->date, "19/ 3/ 2");
}

// A week's database of an older layout has no RECORD table: no record. A RECORD table
// that is there and cannot be read is a failure of the database, not a race without one.
TEST_F(NPTitleTextsTest, ARecordTableMissingOrUnreadable)
{
    // The row is written before the snapshot, so each restore brings back a readable record, which
    // the ASSERT confirms before each fault.
    writeRecord({});
    SavedDatabase saved(cn);
    cn.Execute("DROP TABLE RECORD");
    EXPECT_FALSE(readCourseRecord());
    for (DbFault fault : kDbFaults) {
        SCOPED_TRACE(faultName(fault));
        saved.restore();
        ASSERT_TRUE(readCourseRecord());
        injectFault(cn, fault, "RECORD");
        EXPECT_THROW(readCourseRecord(), DbError);
    }
}

} // namespace
