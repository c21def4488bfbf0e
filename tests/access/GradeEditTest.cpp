/*
 * Tests Grade_Edit(kind, DataKubun, year, KigoCD, GradeCD, Ryakusyo6), which returns the grade
 * text of a race for form kind, and editionText, which returns the edition text put before a race
 * name. The cases show that from 2007 on, a domestic race with grade A, B or C gets a Jpn form,
 * except under DataKubun B, and that other grades and earlier years take the names of code table
 * 2003. A race whose KigoCD starts with N is looked up in table 9901 by year and Ryakusyo6, for
 * example "2008" + "ダービー" = "2008ダービー", and falls back to table 2003 when that code is missing.
 * The code table is written as a CP932 file and loaded into the shared CodeConv.
 */
#include "support/TableRows.h"
#include "access/GradeEdit.h"
#include "access/SharedState.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "support/TestProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// Grades of the code table and two races of the system's own table: one with a Jpn
// grade, one without.
const char* const kCodes =
    "2003,A,G1,(G1),G1\r\n"
    "2003,B,G2,(G2),G2\r\n"
    "2003,D,重賞,(重賞),重賞\r\n"
    "9901,2008ダービー,ダービー,(JpnⅠ),JpnⅠ,JⅠ\r\n"
    "9901,2008ジャパンC,ジャパンC,(G1*),G1*,G1s\r\n";

TEST(GradeEdit, ByYearDataKubunKigoCDAndGradeCD)
{
    struct Case {
        const char* what;
        const char* kind;
        const char* dataKubun;
        const char* year;
        const char* kigoCD;
        const char* gradeCD;
        const char* ryakusyo6;
        const char* want;
    };
    // Worked cases: for grade D the kind picks the name of table 2003, with kind 2 giving name 2,
    // "(重賞)", and kind 4 giving name 3, "重賞". "2008ダービー" gives kinds 2, 3 and 4 names 2, 3 and 4,
    // and any other kind name 2. For "2008ジャパンC", kind 2 gives the table 2003 "(G1)" while kind 7
    // gives its name 2, "(G1*)". Unknown kinds and grade Z give "".
    const Case cases[] = {
        {"2007 domestic, short form", "4", "1", "2007", "A00", "A", "", "JⅠ"},
        {"2007 domestic, long form", "3", "2", "2007", "000", "B", "", "JpnⅡ"},
        {"2007 domestic, bracketed form", "2", "7", "2010", "000", "C", "", "(JpnⅢ)"},
        {"2007 domestic, lower-case grade", "2", "7", "2010", "000", "a", "", "(JpnⅠ)"},
        {"2007 domestic, other grade", "2", "7", "2010", "000", "D", "", "(重賞)"},
        {"2007 domestic, other grade, form 4 takes name 3", "4", "7", "2010", "000", "D", "", "重賞"},
        {"2007 domestic, unknown form", "5", "7", "2010", "000", "A", "", ""},
        {"a year earlier: the code table", "4", "1", "2006", "A00", "A", "", "G1"},
        {"a year earlier, bracketed form", "2", "1", "2006", "A00", "A", "", "(G1)"},
        {"a year earlier, unknown form", "9", "1", "2006", "A00", "A", "", ""},
        {"DataKubun B: no Jpn form", "2", "B", "2010", "000", "A", "", "(G1)"},
        {"DataKubun b counts as B", "3", "b", "2010", "000", "B", "", "G2"},
        {"international without grade", "2", "7", "2008", "N00", "", "ダービー", ""},
        {"international Jpn race, form 2", "2", "7", "2008", "N00", "A", "ダービー", "(JpnⅠ)"},
        {"international Jpn race, form 3", "3", "7", "2008", "N00", "A", "ダービー", "JpnⅠ"},
        {"international Jpn race, form 4", "4", "7", "2008", "N00", "A", "ダービー", "JⅠ"},
        {"international Jpn race, other form", "7", "7", "2008", "N00", "A", "ダービー", "(JpnⅠ)"},
        {"lower-case n counts as N", "4", "7", "2008", "n00", "A", "ダービー", "JⅠ"},
        {"international race of the table without Jpn grade", "2", "7", "2008", "N00", "A", "ジャパンC", "(G1)"},
        {"... other form gives its name 2", "7", "7", "2008", "N00", "A", "ジャパンC", "(G1*)"},
        {"international race not in the table", "3", "7", "2009", "N00", "A", "ダービー", "G1"},
        {"international, unknown grade", "2", "7", "2009", "N00", "Z", "ダービー", ""},
    };
    TestProgramFolder folder;
    // Grade_Edit reads the shared CodeConv, so the test table is loaded into it and not into an
    // instance of its own.
    CodeConv.FileName(writeBytes(folder.dataPath("Codes.csv"), toCp932(QString::fromUtf8(kCodes))));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Grade_Edit(c.kind, c.dataKubun, c.year, c.kigoCD, QString::fromUtf8(c.gradeCD),
                             QString::fromUtf8(c.ryakusyo6)),
                  QString::fromUtf8(c.want));
    }
}

// The edition before a race name: only a race with a number of its edition has one.
TEST(GradeEdit, TheEditionTextOfNkai)
{
    const struct {
        const char* nkai;
        const char* want;
    } cases[] = {{"012", " 第12回 "}, {"001", " 第1回 "}, {"100", " 第100回 "}, {"000", ""}, {"   ", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nkai);
        EXPECT_EQ(editionText(c.nkai), QString::fromUtf8(c.want));
    }
}

TEST(GradeEdit, AnUnloadedCodeTableGivesNoLabelButTheJpnForms)
{
    TestProgramFolder folder;
    MsgBoxScript script;
    // With no table loaded, MsgBoxScript takes the missing-file message. The 2006 lookup then
    // gives "", yet the 2008 domestic grade A still gives "(JpnⅠ)", so the Jpn forms do not come
    // from the file.
    CodeConv.FileName(folder.dataPath("none.csv"));
    EXPECT_EQ(Grade_Edit("2", "7", "2006", "000", "A", ""), "");
    EXPECT_EQ(Grade_Edit("2", "7", "2008", "000", "A", ""), "(JpnⅠ)");
}

} // namespace
