/*
 * Checks the detail sheet's text helpers against tables of cases: each case pairs raw record
 * fields with the exact string wanted, and SCOPED_TRACE names the case that fails. The class cases
 * build their UmaRec with horse, and the race-name cases fill a RaceRec field by field.
 */
#include "print/detail/DetailSheetText.h"

#include <gtest/gtest.h>

namespace {

// Only the earned amount, RaceCount and BaChakukaisu[7][1] are set; the defaults give four starts
// and no jump wins.
UmaRec horse(const char* earned, const char* races = "004", const char* jumpWins = "000")
{
    UmaRec u;
    u.RuikeiSyutokuHeichi = earned;
    u.RaceCount = races;
    // The jump cases put their win count here: "002" turns kind 19 into 障害ＯＰ.
    u.BaChakukaisu[7][1] = jumpWins;
    return u;
}

} // namespace

TEST(DetailSheetText, ClassLabelByEarnedMoneyAndRaceKind)
{
    struct Case {
        const char* name;
        const char* kigo;
        const char* syubetu;
        UmaRec uma;
        const char* want;
    };
    // The boundaries are inclusive: "100000" gives 2勝C, but "100001" gives 3勝C for kind 13 and
    // オープン for kind 12. Kigo 26 and 27 give an empty label whatever is earned.
    const Case cases[] = {
        {"three-year-old, never started", "00", "12", horse("0", "000"), "未出走"},
        {"three-year-old, started", "00", "12", horse("0", "004"), "未勝利"},
        {"older, nothing earned", "00", "13", horse("0", "000"), "1勝C(未勝利)"},
        {"half a unit", "00", "13", horse("50"), "1勝C"},
        {"exactly 500", "00", "13", horse("50000"), "1勝C"},
        {"exactly 1000", "00", "13", horse("100000"), "2勝C"},
        {"exactly 1600", "00", "13", horse("160000"), "3勝C"},
        {"1000.01 older", "00", "13", horse("100001"), "3勝C"},
        {"1000.01 three-year-old", "00", "12", horse("100001"), "オープン"},
        {"800 two-year-old", "00", "11", horse("80000"), "オープン"},
        {"above 1600", "00", "13", horse("160001"), "オープン"},
        {"jump, no jump win", "00", "18", horse("900000", "010", "000"), "障害未勝利"},
        {"jump, two jump wins", "00", "19", horse("0", "010", "002"), "障害ＯＰ"},
        {"boxed 外", "26", "13", horse("50000"), ""},
        {"boxed 父外", "27", "18", horse("0"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classLabel(c.kigo, c.syubetu, c.uma), QString::fromUtf8(c.want));
    }
}

TEST(DetailSheetText, NumbersWeightsAndMoney)
{
    // The amount is shown times 100 and right-aligned in 14 characters before 円: 12345 becomes
    // "1,234,500", with five spaces before it.
    EXPECT_EQ(yenText(12345), QString::fromUtf8("     1,234,500円"));
    EXPECT_EQ(yenText(0), QString::fromUtf8("             0円"));
    // A leading zero becomes a space, and the third argument blanks an all-zero value.
    EXPECT_EQ(alignedNumber("07", 2), " 7");
    EXPECT_EQ(alignedNumber("00", 2, true), "  ");
    EXPECT_EQ(alignedNumber("123", 2), "123");   // never shortened
    // Three digits are read as tenths, and "+" shows as a space: "-012" gives "-1.2".
    EXPECT_EQ(signedMargin("+000"), " 0.0");
    EXPECT_EQ(signedMargin("+003"), " 0.3");
    EXPECT_EQ(signedMargin("-012"), "-1.2");
}

TEST(DetailSheetText, MarksAndTheirFrames)
{
    struct Case {
        const char* code;
        const char* text;
        const char* frames;
    };
    // The frames string has one character per mark character: 19 gives 招父市 in frames 111, and 25
    // ends in 2. Unknown codes and one-digit codes give nothing.
    const Case cases[] = {
        {"00", "", ""}, {"02", "抽", "2"}, {"13", "", ""}, {"19", "招父市", "111"},
        {"21", "地", "2"}, {"25", "父市地", "112"}, {"99", "", ""}, {"2", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const RunnerMark m = runnerMark(c.code);
        EXPECT_EQ(m.text, QString::fromUtf8(c.text));
        EXPECT_EQ(m.frames, QString::fromUtf8(c.frames));
    }
}

TEST(DetailSheetText, PastRaceNames)
{
    // Without a code table the kind, condition and grade names are empty.
    struct Case {
        const char* name;
        const char* ryakusyo6;
        const char* dataKubun;
        const char* kigo;
        const char* jyokenName;
        const char* want;
    };
    // Only an upper-case first kigo character adds 混若 or 父. DataKubun "B" drops the marks, and a
    // JyokenName containing ハンデ is reduced to ﾊﾝﾃﾞ.
    const Case cases[] = {
        {"short name alone", "テストＳ", "7", "000", "１勝クラス", "テストＳ"},
        {"short name, filly race", "テストＳ", "7", "020", " ", "テストＳ(牝)"},
        {"no short name, mixed young", "", "7", "A02", " ", "(混若)"},
        {"no short name, sire race", "", "7", "B03", " ", "(父)"},
        {"case counts", "", "7", "a02", " ", ""},
        {"overseas result row, no marks", "海外Ｓ", "B", "020", " ", "海外Ｓ"},
        {"condition name reduced", "テスト", "7", "000", "サラ系ハンデ　１０００万", "テスト(ﾊﾝﾃﾞ)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceRec r;
        r.Ryakusyo6 = QString::fromUtf8(c.ryakusyo6);
        r.DataKubun = c.dataKubun;
        r.Year = "2026";
        r.KigoCD = c.kigo;
        r.JyokenName = QString::fromUtf8(c.jyokenName);
        EXPECT_EQ(pastRaceName(r), QString::fromUtf8(c.want));
    }
}
