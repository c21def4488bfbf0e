/*
 * Tests the importer's byte-level field reader and the rules next to it. Field_Cut takes a 1-based
 * byte position and a length over CP932 record bytes, returns that span as text with half-width
 * blanks for any byte past the record's end, and moves the position on by the length.
 * Field_CutInto must give the same text, replacing a string from a given index onward. The
 * stored-value rules and the layout length check are tested on small tables.
 */
#include "import/ImportLayout.h"
#include "import/basStructure.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

// The position always grows by len, even past the end: cutting 5 bytes at 4 from the 5-byte
// "ABCDE" gives "DE" and three blanks and leaves pos at 9. Length zero gives an empty string and
// leaves pos where it was.
TEST(FieldCut, CutsBytesAndAdvances)
{
    struct Case {
        const char* name;
        const char* record;
        int pos;
        int len;
        const char* want;
        int nextPos;
    };
    const Case cases[] = {
        {"head", "RA1202406", 1, 2, "RA", 3},
        {"double-byte characters", "AB漢字CD", 3, 4, "漢字", 7},
        {"half-width katakana, one byte each", "12ｶﾀｶﾅ34", 3, 4, "ｶﾀｶﾅ", 7},
        {"full-width blanks as they are", "A　　B", 2, 4, "　　", 6},
        {"a field through the end of the record", "ABCDE", 4, 5, "DE   ", 9},
        {"a field past the end", "ABCDE", 10, 3, "   ", 13},
        {"the record delimiter", "AB\r\n", 3, 2, "\r\n", 5},
        {"length zero", "ABC", 2, 0, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Positions count CP932 bytes, so each kanji takes two bytes and each half-width katakana
        // one.
        const QByteArray record = toCp932(QString::fromUtf8(c.record));
        int pos = c.pos;
        EXPECT_EQ(Field_Cut(record, pos, c.len), QString::fromUtf8(c.want));
        EXPECT_EQ(pos, c.nextPos);
        EXPECT_EQ(record, toCp932(QString::fromUtf8(c.record)));
    }
}

// In CP932 "SE7漢ｶ" is six bytes; cuts of 2, 1, 2 and 1 reach position 7, so the last cut lies
// wholly past the end, gives two blanks and leaves pos at 9.
TEST(FieldCut, SuccessiveCutsWalkTheRecord)
{
    const QByteArray record = toCp932(QString::fromUtf8("SE7漢ｶ"));
    int pos = 1;
    EXPECT_EQ(Field_Cut(record, pos, 2), "SE");
    EXPECT_EQ(Field_Cut(record, pos, 1), "7");
    EXPECT_EQ(Field_Cut(record, pos, 2), QString::fromUtf8("漢"));
    EXPECT_EQ(Field_Cut(record, pos, 1), QString::fromUtf8("ｶ"));
    EXPECT_EQ(Field_Cut(record, pos, 2), "  ");
    EXPECT_EQ(pos, 9);
}

// Each field is decoded alone: a pair CP932 has no character for stays within its field.
TEST(FieldCut, APairWithoutACharacterKeepsItsTwoBytes)
{
    const QByteArray record = QByteArray("AB") + QByteArray("\x85\x40", 2) + toCp932(QString::fromUtf8("漢CD"));
    int pos = 1;
    EXPECT_EQ(Field_Cut(record, pos, 2), "AB");
    EXPECT_EQ(Field_Cut(record, pos, 2), QString(QChar(0xFFFD)));
    EXPECT_EQ(Field_Cut(record, pos, 2), QString::fromUtf8("漢"));
    EXPECT_EQ(Field_Cut(record, pos, 2), "CD");
}

// Cut over the buffer of a field's last value, or after it, a field gives what Field_Cut
// gives: at every position and length over a record whose bytes are ASCII, kanji, half-width
// katakana, a pair without a character and a lead byte cut by the record's end, so that
// fields start and end on either half of a pair and run past the end.
TEST(FieldCut, CutIntoAnOldValueGivesTheCutText)
{
    const QByteArray record = "RA" + toCp932(QString::fromUtf8("漢ｶﾅ字")) + QByteArray("\x85\x40" "1\x81\x40 \x94", 9);
    const QString old = QString::fromUtf8("若駒ダービー（第二）");
    for (int pos = 0; pos <= record.size() + 2; ++pos) {
        for (int len = 0; len <= 7; ++len) {
            SCOPED_TRACE(std::to_string(pos) + " " + std::to_string(len));
            // A copy, because Field_Cut advances the position it is given and Field_CutInto must
            // start from the same pos.
            int next = pos;
            const QString cut = Field_Cut(record, next, len);
            QString text = old;
            // At index 0 the result is the cut alone, with nothing of the longer old value left
            // after it; at the end of the string the cut is appended.
            Field_CutInto(text, 0, record, pos, len);
            EXPECT_EQ(text, cut);
            text = old;
            Field_CutInto(text, text.size(), record, pos, len);
            EXPECT_EQ(text, old + cut);
        }
    }
}

// TrimOrBlank sheds blanks of both widths at both ends and stores one half-width blank when
// nothing is left; Trim may leave an empty string; Blank drops any text.
TEST(ValueRules, StoredValue)
{
    struct Case {
        const char* name;
        Rule rule;
        const char* cut;
        const char* want;
    };
    const Case cases[] = {
        {"as cut keeps blanks", Rule::AsCut, "  01 ", "  01 "},
        {"as cut keeps a field of blanks", Rule::AsCut, "    ", "    "},
        {"trimmed at both ends", Rule::TrimOrBlank, " ｱｲ 名前　", "ｱｲ 名前"},
        {"half-width blanks to one blank", Rule::TrimOrBlank, "      ", " "},
        {"full-width blanks to one blank", Rule::TrimOrBlank, "　　　", " "},
        {"empty to one blank", Rule::TrimOrBlank, "", " "},
        {"trimmed may be empty", Rule::Trim, " 　 ", ""},
        {"trimmed keeps inner blanks", Rule::Trim, " 東京 都 ", "東京 都"},
        {"always one blank", Rule::Blank, "Deep Harbor", " "},
        {"an apostrophe stays", Rule::TrimOrBlank, " O'Brien ", "O'Brien"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString value = QString::fromUtf8(c.cut);
        toStoredValue(c.rule, value);
        EXPECT_EQ(value, QString::fromUtf8(c.want));
    }
}

namespace {
constexpr Field kPair[] = {{0, 8, Rule::AsCut, "A#"}, {8, 2, Rule::NewerOnly, nullptr}, {10, 4, Rule::AsCut, "B#"}};
constexpr Item kGood[] = {
    field(1, 2, Rule::AsCut, "RecordSpec"),
    columns(3, 2, kPair),
    field(31, 2, Rule::NewerOnly),
    field(33, 2, Rule::Skip),
};
constexpr Item kGap[] = {field(1, 2, Rule::AsCut, "RecordSpec"), field(4, 1, Rule::AsCut, "DataKubun")};
} // namespace

// kGood covers bytes 1 to 34: 2 bytes, two 14-byte groups from 3 to 30, then 2 and 2. Without its
// NewerOnly fields (2 bytes in each group and 2 at 31) the total is 34 - 6 = 28, while the Skip
// field still counts. kGap leaves byte 3 uncovered and gives -1.
TEST(ValueRules, LayoutLengthsAreChecked)
{
    EXPECT_EQ(recordLength(kGood), 34);
    EXPECT_EQ(recordLength(kGood, false), 28);
    EXPECT_EQ(recordLength(kGap), -1);
}
