/*
 * Tests the past-run column helpers of the newspaper sheet. Each test fills a RaceUmaRec or
 * RaceRec with only the fields one helper reads, then compares the fixed-width text, colour or
 * flag it returns. The fixture points the global code table at the test folder's CSV, so venue,
 * going and abnormal-result names resolve, and replaces it with a default table afterwards.
 * Table-driven cases run under SCOPED_TRACE, so a failure names its input.
 */
#include "print/newspaper/PastRunItems.h"

#include "access/SharedState.h"
#include "silks/SilksPalette.h"
#include "support/QStringPrint.h"
#include "support/TestProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// The shipped code table for the venue, track, going and abnormal-result names.
class PastRunItems : public ::testing::Test {
protected:
    void SetUp() override { CodeConv.FileName(folder.path() + "/CodeTable.csv"); }
    // CodeConv is global, so a fresh default table keeps later suites from seeing this folder's
    // table.
    void TearDown() override { CodeConv = clsCodeConv(); }

    TestProgramFolder folder;
};

QString u(const char* text)
{
    // Literals here hold UTF-8 Japanese text, so they are converted explicitly before comparing
    // with QString results.
    return QString::fromUtf8(text);
}

// Only the class-related fields are filled, and JyokenCD[5] is the one condition slot set.
// DataKubun defaults to "7" and grade to blank, the values the ordinary cases use.
RaceRec raceOfClass(const char* jyoken, const char* dataKubun = "7", const char* grade = " ")
{
    RaceRec r;
    r.DataKubun = dataKubun;
    r.Year = "2026";
    r.KigoCD = "000";
    r.GradeCD = grade;
    r.JyokenCD[5] = jyoken;
    return r;
}

} // namespace

TEST_F(PastRunItems, CornerMarksAndTheirLastValue)
{
    struct Case {
        int jun;
        const char* want;
    };
    // Order matters: 19 and -1 follow 18 and must leave ⑱ in place, then 3 shows that an in-range
    // value replaces the mark again.
    const Case cases[] = {{0, "・"}, {1, "①"}, {5, "⑤"}, {18, "⑱"}, {19, "⑱"}, {-1, "⑱"}, {3, "③"}};
    // CornerMark is global, so it is cleared before the first case, 0, is checked.
    CornerMark.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jun);
        Corner_Edit(c.jun);
        EXPECT_EQ(CornerMark, u(c.want));   // out of range: the previous mark stays
    }
    RaceUmaRec run;
    run.Jyuni1c = "00";
    run.Jyuni2c = "05";
    run.Jyuni3c = "03";
    run.Jyuni4c = "02";
    // A corner place of "00" prints "・", as jun 0 does above.
    EXPECT_EQ(kakoCorners(run), u("・⑤③②"));
}

TEST_F(PastRunItems, TheRunsOwnItems)
{
    RaceUmaRec run;
    run.Year = "2024";
    run.MonthDay = "0526";
    run.JyoCD = "05";
    run.Kaiji = "02";
    run.Nichiji = "08";
    run.Futan = "575";
    // The year is cut to two digits, and month and day are split: "2024" + "0526" gives 24/05/26.
    EXPECT_EQ(kakoDate(run), "24/05/26");
    // When the last argument is false, the going letter is left out. Compare the "稍" that appears
    // when it is true below.
    EXPECT_EQ(kakoMeeting(run, RaceRec{}, false), u(" 2東京8"));
    // Futan is in tenths of a kilogram: 575 gives 57.5, and 570 gives 57 with no ".0".
    EXPECT_EQ(kakoWeight(run), "57.5");
    run.Futan = "570";
    EXPECT_EQ(kakoWeight(run), "57");

    struct Time {
        const char* time;
        const char* want;
    };
    // A leading zero becomes a blank, and a zero time prints as four blanks so the column keeps
    // its width.
    for (const Time& t : {Time{"1345", "1345"}, Time{"0589", " 589"}, Time{"0000", "    "}}) {
        SCOPED_TRACE(t.time);
        run.Time = t.time;
        EXPECT_EQ(kakoTime(run), t.want);
    }
    struct Margin {
        const char* diff;
        const char* want;
    };
    // The sign is dropped and the value is read in tenths: "+012" gives 1.2, right-justified to
    // four characters. The no-data value 9999 gives three blanks.
    for (const Margin& m : {Margin{"9999", "   "}, Margin{"+012", " 1.2"}, Margin{"-003", " 0.3"},
                            Margin{"+123", "12.3"}}) {
        SCOPED_TRACE(m.diff);
        run.TimeDiff = m.diff;
        EXPECT_EQ(kakoMargin(run), m.want);
    }
    struct L3 {
        const char* l3;
        const char* want;
    };
    // A last-three-furlong code of 999 gives a five-character " 00.0" instead of the
    // four-character form.
    for (const L3& l : {L3{"345", "34.5"}, L3{"999", " 00.0"}}) {
        run.HaronTimeL3 = l.l3;
        EXPECT_EQ(kakoLast3F(run), l.want);
    }
    EXPECT_EQ(kakoTwo("05"), " 5");
    EXPECT_EQ(kakoTwo("16"), "16");
    EXPECT_EQ(kakoTwo("  "), "  ");   // no number: as stored
}

TEST_F(PastRunItems, PlaceOrAbnormalResult)
{
    struct Case {
        const char* ijyo;
        const char* jyuni;
        bool place;
        const char* want;
    };
    // IJyoCD 0, 6 and 7 print the place with its leading zero blanked. Codes 1, 3 and 5 print
    // their code-table name instead of the place.
    const Case cases[] = {
        {"0", "03", true, " 3"},   {"6", "12", true, "12"}, {"7", "05", true, " 5"},
        {"1", "00", false, "取消"}, {"3", "00", false, "除外"}, {"5", "00", false, "失格"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ijyo);
        RaceUmaRec run;
        run.IJyoCD = c.ijyo;
        run.KakuteiJyuni = c.jyuni;
        EXPECT_EQ(kakoShowsPlace(run), c.place);
        EXPECT_EQ(kakoPlace(run), u(c.want));
    }
}

TEST_F(PastRunItems, BodyWeightChangeAndOdds)
{
    struct Case {
        const char* taijyu;
        const char* fugo;
        const char* sa;
        const char* odds;
        const char* want;
    };
    // Each row concatenates weight, change and odds. Odds of 1000 tenths or more lose the decimal
    // and are rounded: 1234 gives 123 and 1235 gives 124. A weight of 000 or 999 blanks both the
    // weight and the change.
    const Case cases[] = {
        {"486", "+", "004", "0056", "486(+ 4)  5.6"},
        {"480", " ", "000", "1234", "480(±0)123"},
        {"470", "-", "012", "1235", "470(-12)124"},
        {"000", " ", "   ", "0999", "   (     )99.9"},
        {"999", " ", "999", "1000", "   (     )100"},
        {"502", "+", "010", "0015", "502(+10) 1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        RaceUmaRec run;
        run.BaTaijyu = c.taijyu;
        run.ZogenFugo = c.fugo;
        run.ZogenSa = c.sa;
        run.Odds = c.odds;
        EXPECT_EQ(kakoBodyWeight(run) + kakoChange(run) + kakoOdds(run), u(c.want));
    }
}

TEST_F(PastRunItems, TheRacesItems)
{
    RaceRec race = raceOfClass("005");
    race.Kyori = "1600";
    race.TrackCD = "11";
    race.SibaBabaCD = "2";
    race.DirtBabaCD = "0";
    // The trailing blank of Ryakusyo3 is trimmed from the printed name.
    race.Ryakusyo3 = u("氷柱賞 ");
    EXPECT_EQ(kakoDistance(race), u("1600芝"));
    EXPECT_EQ(kakoRaceName(race), u("氷柱賞"));
    RaceUmaRec run;
    run.Kaiji = "03";
    run.JyoCD = "06";
    run.Nichiji = "04";
    EXPECT_EQ(kakoMeeting(run, race, true), u(" 3中山4稍"));
    race.SibaBabaCD = "0";
    race.DirtBabaCD = "4";
    // With turf going 0, the dirt going 4 supplies the letter instead.
    EXPECT_EQ(kakoMeeting(run, race, true), u(" 3中山4不"));

    struct Name {
        const char* kigo;
        const char* want;
    };
    // With a blank short name, the race name falls back to a suffix chosen by KigoCD, or to
    // nothing.
    race.Ryakusyo3 = " ";
    for (const Name& n : {Name{"020", " (牝)"}, Name{"A24", " (牝)"}, Name{"N21", " (牝)"}, Name{"B03", " (父)"},
                          Name{"025", ""}, Name{"000", ""}}) {
        SCOPED_TRACE(n.kigo);
        race.KigoCD = n.kigo;
        EXPECT_EQ(kakoRaceName(race), u(n.want));
    }
}

TEST_F(PastRunItems, GradeLabelsAndClasses)
{
    // Grades A and B take their colours from FKColor, so the palette must be loaded. Grade C uses
    // a fixed 0x8000, and the others use 0.
    FKColor = standardPalette();
    struct Case {
        const char* grade;
        const char* jyoken;
        const char* vertical;
        const char* horizontal;
        long color;
    };
    // The horizontal text differs only by a leading space: full-width before 重賞, half-width before
    // the win classes.
    const Case cases[] = {
        {"A", "999", "　JⅠ", "　JⅠ", FKColor[1]},
        {"B", "999", "　JⅡ", "　JⅡ", FKColor[2]},
        {"C", "999", "　JⅢ", "　JⅢ", 0x8000},
        {"F", "999", "J・GⅠ", "J・GⅠ", 0},
        {"D", "999", "重賞", "　重賞", 0},
        {"L", "999", "　L", "　L", 0},
        {" ", "004", " 400万", " 400万", 0},
        {" ", "005", "1勝C", " 1勝C", 0},
        {" ", "010", "2勝C", " 2勝C", 0},
        {" ", "016", "3勝C", " 3勝C", 0},
        {" ", "701", "　新馬", "　新馬", 0},
        {" ", "702", "未出走", "未出走", 0},
        {" ", "703", "未勝利", "未勝利", 0},
        {" ", "999", "　ＯＰ", "　ＯＰ", 0},
        {" ", "000", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + c.jyoken);
        const RaceRec race = raceOfClass(c.jyoken, "7", c.grade);
        const KakoLabel v = kakoClass(race, KakoForm::Vertical);
        EXPECT_EQ(v.text, u(c.vertical));
        EXPECT_EQ(v.color, c.color);
        EXPECT_EQ(kakoClass(race, KakoForm::Horizontal).text, u(c.horizontal));
    }
}

TEST_F(PastRunItems, TintsByClassAndOrigin)
{
    struct Case {
        const char* name;
        const char* now;
        const char* run;
        const char* dataKubun;
        bool found;
        long want;
    };
    // DataKubun A and B tint the row whatever the classes. Otherwise the tint compares the printed
    // race's class with the run's class, and newcomers' and maiden printed races get no tint.
    const Case cases[] = {
        {"local race", "016", "016", "A", true, 0xE0FFE0},
        {"overseas race", "703", "999", "B", true, 0xE0FFE0},
        {"same class", "016", "016", "7", true, kNoTint},
        {"printed newcomers' race", "701", "999", "7", true, kNoTint},
        {"printed maiden race", "703", "005", "7", true, kNoTint},
        {"printed open race", "999", "016", "7", true, 0xE0FFFF},
        {"run in a maiden race", "016", "703", "7", true, 0xE0FFFF},
        {"run in an open race", "016", "999", "7", true, 0xFFFFE0},
        {"lower class", "016", "010", "7", true, 0xE0FFFF},
        {"higher class", "005", "010", "7", true, 0xFFFFE0},
        {"race row missing", "016", "", "", false, kNoTint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kakoTint(raceOfClass(c.run, c.dataKubun), c.found, c.now), c.want);
    }
}

TEST_F(PastRunItems, RestOfNinetyDaysAndBirthLines)
{
    const QDate printed = kakoDay("2026", "1213");
    EXPECT_TRUE(kakoRest(printed.addDays(-90), printed));
    // The 90-day rest is inclusive: 90 days back counts, 89 does not, and a run after the printed
    // day never counts.
    EXPECT_FALSE(kakoRest(printed.addDays(-89), printed));
    EXPECT_FALSE(kakoRest(printed.addDays(30), printed));   // a later run
    EXPECT_EQ(kakoDay("2024", "0526"), QDate(2024, 5, 26));

    UmaRec horse;
    horse.BirthDate = {"2019", "04", "12"};
    horse.SanchiName = u("新ひだか町静内");
    // The birth date's three parts are joined with dots, and the place keeps only its first part,
    // 新ひだか町.
    EXPECT_EQ(birthDateText(horse), u("2019.04.12生"));
    EXPECT_EQ(birthPlaceText(horse), u("新ひだか町"));
}
