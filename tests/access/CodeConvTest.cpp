/*
 * Tests clsCodeConv: FileName loads a CP932 file whose CR LF lines hold a table, a code and then
 * names, and GetCodeName(table, code, n) returns the nth name, with name 1 being the third field.
 * The cases fix the parsing rules: exact matching, the first of two duplicate lines, no trimming
 * or quoting, and splitting lines on CR LF only. A malformed line unloads the whole table.
 * MsgBoxScript catches the message boxes, so the number of "CSVファイルが不正です" prompts can be counted.
 * The last test checks that the shipped CodeTable.csv has the format and the names the program
 * reads.
 */
#include "support/TableRows.h"
#include "access/CodeConv.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "support/TestProgramFolder.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// One expected answer: table and code as passed, name position n, and the wanted name as UTF-8
// text.
struct Lookup {
    const char* table;
    const char* code;
    int name;
    const char* want;
};

TEST(CodeConv, ParsesTheLinesOfTheFile)
{
    struct Case {
        const char* what;
        QByteArray file;
        int messages;
        std::vector<Lookup> lookups;
    };
    // Worked cases: name positions 0, -1 and past the last field give "". Codes are compared as
    // written, so "5", "05 " and "A" miss "05" and "a". An LF-only break joins two lines, so name
    // 1 of 2011/1 becomes "晴\n2011". After a bad line even the earlier 2011/1 answers "". Both
    // "bad" and the blank last line raise a message, so parsing goes on after the first bad line.
    const Case cases[] = {
        {"names by position",
         toCp932("2001,05,東京競馬場,東,東京\r\n2001,01,札幌競馬場,札,札幌\r\n"), 0,
         {{"2001", "05", 3, "東京"}, {"2001", "01", 1, "札幌競馬場"}, {"2001", "05", 2, "東"},
          {"2001", "05", 0, ""}, {"2001", "05", -1, ""}, {"2001", "05", 4, ""}}},
        {"codes and tables compared exactly",
         toCp932("2001,05,東京\r\n2003,a,small\r\n"), 0,
         {{"2001", "5", 1, ""}, {"2001", "05 ", 1, ""}, {"2003", "A", 1, ""}, {"2003", "a", 1, "small"},
          {"2002", "05", 1, ""}}},
        {"the first of two lines answers",
         toCp932("2011,1,晴\r\n2011,1,快晴\r\n"), 0, {{"2011", "1", 1, "晴"}}},
        {"empty names and a line with nothing after its second comma",
         toCp932("2003,A,,(GⅠ),\r\n2003,E,\r\n"), 0,
         {{"2003", "A", 1, ""}, {"2003", "A", 2, "(GⅠ)"}, {"2003", "A", 3, ""}, {"2003", "E", 1, ""}}},
        {"no trimming and no quoting",
         toCp932("2102,D  , 同着 ,\"x\"\r\n"), 0, {{"2102", "D  ", 1, " 同着 "}, {"2102", "D  ", 2, "\"x\""}}},
        {"a last line without CR LF is not loaded",
         toCp932("2011,1,晴\r\n2011,2,曇"), 0, {{"2011", "1", 1, "晴"}, {"2011", "2", 1, ""}}},
        {"a line with LF only joins the next one",
         toCp932("2011,1,晴\n2011,2,曇\r\n"), 0, {{"2011", "1", 1, "晴\n2011"}, {"2011", "2", 1, ""}}},
        {"a line with one comma unloads the table",
         toCp932("2011,1,晴\r\n2011 2\r\n2011,3,雨\r\n"), 1, {{"2011", "1", 1, ""}, {"2011", "3", 1, ""}}},
        {"every bad line shows the message once, a blank last line too",
         toCp932("2011,1,晴\r\nbad\r\n\r\n"), 2, {{"2011", "1", 1, ""}}},
        {"an empty file", QByteArray(), 0, {{"2011", "1", 1, ""}}},
    };
    TestProgramFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MsgBoxScript script;
        clsCodeConv codes;
        // The file is read as FileName is called, so the prompts can be checked straight after it.
        codes.FileName(writeBytes(folder.dataPath("Codes.csv"), c.file));
        EXPECT_EQ(script.prompts().size(), c.messages);
        for (const QString& prompt : script.prompts())
            EXPECT_EQ(prompt, "CSVファイルが不正です");
        for (const auto& l : c.lookups) {
            SCOPED_TRACE(std::string(l.table) + " " + l.code + " " + std::to_string(l.name));
            // The wanted names are UTF-8 literals, while the file was written as CP932, so a match
            // also proves the decoding.
            EXPECT_EQ(codes.GetCodeName(l.table, QString::fromUtf8(l.code), l.name), QString::fromUtf8(l.want));
        }
    }
}

TEST(CodeConv, AMissingFileIsReportedAndSettingTheNameAgainReloads)
{
    TestProgramFolder folder;
    MsgBoxScript script;
    clsCodeConv codes;
    // A missing file raises one message that names the file and leaves every lookup empty.
    codes.FileName(folder.dataPath("none.csv"));
    ASSERT_EQ(script.prompts().size(), 1);
    EXPECT_TRUE(script.prompts().front().contains("none.csv"));
    EXPECT_EQ(codes.GetCodeName("2011", "1", 1), "");

    codes.FileName(writeBytes(folder.dataPath("Codes.csv"), toCp932("2011,1,晴\r\n")));
    EXPECT_EQ(codes.GetCodeName("2011", "1", 1), "晴");
    // Loading a new file replaces the table: code 1 of the earlier load no longer answers.
    codes.FileName(writeBytes(folder.dataPath("Codes.csv"), toCp932("2011,2,曇\r\n")));
    EXPECT_EQ(codes.GetCodeName("2011", "1", 1), "");
    EXPECT_EQ(codes.GetCodeName("2011", "2", 1), "曇");
}

// The shipped file answers every table and name position that the program asks for.
TEST(CodeConv, TheShippedCodeTableHoldsEveryTableThatIsAskedFor)
{
    TestProgramFolder folder;
    const QString path = folder.path() + "/CodeTable.csv";
    const QByteArray bytes = readBytes(path);
    // A last line without CR LF would be dropped, and a lone LF would join two lines (see the
    // cases above), so the shipped file must end with CR LF, and every LF in it must belong to a
    // CR LF.
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    // A U+FFFD after decoding would mean a byte sequence that is not valid CP932.
    EXPECT_FALSE(fromCp932(bytes).contains(QChar(0xFFFD)));

    MsgBoxScript script;
    clsCodeConv codes;
    codes.FileName(path);
    EXPECT_TRUE(script.prompts().isEmpty());
    const Lookup lookups[] = {
        {"2001", "05", 1, "東京競馬場"}, {"2001", "05", 2, "東"}, {"2001", "05", 3, "東京"},
        {"2001", "10", 3, "小倉"}, {"2001", "44", 3, "大井"}, {"2001", "A6", 1, "イギリス"},
        {"2002", "1", 2, "土"}, {"2002", "2", 2, "日"},
        {"2003", "A", 2, "(GⅠ)"}, {"2003", "A", 3, "GⅠ"}, {"2003", "C", 2, "(GⅢ)"}, {"2003", "F", 3, "J・GⅠ"},
        {"2005", "13", 3, "３歳以上"}, {"2005", "11", 4, "サラ系２歳"}, {"2005", "13", 5, "3上"},
        {"2005", "18", 3, "障害３歳以上"},
        {"2006", "A00", 1, "(混合)"}, {"2006", "N24", 1, "(国際) 牝 (特指)"}, {"2006", "001", 1, "(指定)"},
        {"2007", "703", 1, "未勝利"}, {"2007", "999", 3, "オープン"}, {"2007", "005", 1, "１勝クラス"},
        {"2007", "004", 3, "400万下"},
        {"2008", "1", 1, "ハンデ"}, {"2008", "1", 3, "H"}, {"2008", "4", 1, "定量"},
        {"2009", "17", 2, "芝右"}, {"2009", "17", 4, "2"}, {"2009", "17", 5, "0"},
        {"2009", "23", 2, "ダ左"}, {"2009", "23", 4, "6"}, {"2009", "23", 5, "1"},
        {"2009", "10", 4, "1"}, {"2009", "29", 4, "4"}, {"2009", "54", 2, "障芝"}, {"2009", "54", 5, "2"},
        {"2010", "1", 1, "良"}, {"2010", "2", 1, "稍重"}, {"2010", "2", 4, "稍"},
        {"2011", "1", 1, "晴"}, {"2011", "4", 1, "小雨"},
        {"2101", "1", 2, "取消"}, {"2101", "2", 2, "発除"}, {"2101", "3", 2, "競除"}, {"2101", "4", 2, "中止"},
        {"2101", "5", 2, "失格"}, {"2101", "4", 5, "中止"},
        {"2102", "K  ", 2, "クビ"}, {"2102", "112", 2, "1.1/2"},
        {"2202", "1", 4, "牡"}, {"2202", "2", 4, "牝"}, {"2202", "3", 4, "セ"},
        {"2203", "03", 1, "鹿毛"}, {"2203", "04", 4, "黒鹿毛"},
        {"2204", "01", 1, "(抽)"}, {"2204", "21", 1, "[地]"}, {"2204", "26", 1, "[外]"},
        {"2301", "1", 3, "美浦"}, {"2301", "2", 3, "栗東"},
        {"2303", "1", 1, "☆"}, {"2303", "3", 1, "▲"},
        {"9901", "2008日本ダービー", 2, "(JpnⅠ)"}, {"9901", "2008日本ダービー", 4, "JⅠ"},
    };
    for (const auto& l : lookups) {
        SCOPED_TRACE(std::string(l.table) + " " + l.code + " " + std::to_string(l.name));
        EXPECT_EQ(codes.GetCodeName(l.table, QString::fromUtf8(l.code), l.name), QString::fromUtf8(l.want));
    }

    // The ten central venues tell apart by each of their three names, the one-character
    // name that the special-registrant print shows included.
    for (int name = 1; name <= 3; ++name) {
        // Venue codes are zero-padded to two digits, so 5 becomes "05". A set of 10 then means
        // that no two of the ten venues share a name at this position, and none is empty.
        SCOPED_TRACE(name);
        QSet<QString> names;
        for (int venue = 1; venue <= 10; ++venue)
            names.insert(codes.GetCodeName("2001", QString("%1").arg(venue, 2, 10, QChar('0')), name));
        EXPECT_EQ(names.size(), 10);
        EXPECT_FALSE(names.contains(""));
    }
}

} // namespace
