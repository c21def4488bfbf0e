/*
 * Checks the CP932 conversions and text helpers of Text.h: encoding and decoding, byte-position
 * cuts, blank trimming, width conversion and Val's number parsing. Decoding is checked two ways:
 * against fixed expectations, and against converterDecoding, which runs the same bytes through the
 * system iconv converter and applies one replacement rule. fromCp932 must match that reference on
 * every pair, on selected triples and on random runs. Text comparisons go through codePoints, so a
 * failure names the differing code point rather than printing mojibake.
 */
#include "platform/text/Text.h"

#include <QList>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <iconv.h>

namespace {

// Source literals are UTF-8, so each case text is decoded as UTF-8 into a QString.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// Prints both sides as code points, so a failure shows which character differs.
std::string codePoints(const QString& s)
{
    std::string out;
    // toUcs4 joins a surrogate pair into one code point, so 😀 prints as a single U+1F600 entry,
    // not two halves.
    for (char32_t c : s.toUcs4()) {
        // Twelve bytes hold the widest 32-bit value: "U+FFFFFFFF " is 11 characters plus the
        // terminating NUL.
        char buf[12];
        std::snprintf(buf, sizeof buf, "U+%04X ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

// Comparing the code-point strings rather than the QStrings makes gtest print both sides readably
// on failure.
#define EXPECT_TEXT_EQ(got, want) EXPECT_EQ(codePoints(got), codePoints(want))

// The decoding the table-driven decoder stands in for: the bytes through the system's
// converter, an invalid byte or a lead byte without a character (a byte of the trail range
// taken along) one U+FFFD each, decoding going on after it.
QString converterDecoding(const QByteArray& bytes)
{
    // Opened once and shared by every call; the target is UTF-16 in the machine's byte order, so
    // converted bytes land directly in QString's storage.
    static iconv_t cd = iconv_open(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", "CP932");
    const auto lead = [](uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); };
    // The trail range leaves out 0x7F, so "\x81\x7F" is a lone lead byte followed by DEL, not a
    // pair.
    const auto trail = [](uchar b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); };
    // The buffer is sized at one UTF-16 unit per input byte; outLeft below is the same room
    // counted in bytes.
    QString out(bytes.size(), Qt::Uninitialized);
    // Resets the shared converter's state so nothing from a previous call carries into this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // POSIX iconv takes a non-const char** for its input; the input is only read through it.
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* const base = reinterpret_cast<char*>(out.data());
    char* o = base;
    size_t outLeft = static_cast<size_t>(bytes.size()) * 2;
    while (inLeft > 0) {
        // The loop stops on success, which consumes all the input, or on any error other than an
        // invalid sequence (EILSEQ) or a sequence cut at the end (EINVAL).
        if (iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1) || (errno != EILSEQ && errno != EINVAL))
            break;
        // For "\x85\x40Z" the lead 0x85 is followed by trail 0x40, so both bytes are skipped and
        // 'Z' decodes next. For "\x81\x39A" 0x39 is below the trail range, so only 0x81 is skipped
        // and "9A" decodes normally.
        const size_t skip = lead(static_cast<uchar>(in[0])) && inLeft >= 2 && trail(static_cast<uchar>(in[1])) ? 2 : 1;
        in += skip;
        inLeft -= skip;
        const char16_t r = u'\uFFFD';
        // memcpy writes the native-order U+FFFD through the char pointer without casting it to
        // char16_t*.
        std::memcpy(o, &r, sizeof r);
        o += sizeof r;
        outLeft -= sizeof r;
    }
    // Bytes written, halved, give the UTF-16 units produced; the rest of the uninitialised buffer
    // is dropped.
    out.truncate((o - base) / 2);
    return out;
}

}  // namespace

// Each pair must hold in both directions: the text encodes to exactly these bytes and the bytes
// decode back to the text.
TEST(Cp932, RoundTripsBytesAndText)
{
    struct Case { const char* text; const char* bytes; };
    const Case cases[] = {
        {"A1 ~\\", "A1 ~\\"},
        {"①", "\x87\x40"},
        {"㈱", "\x87\x8A"},
        {"髙", "\xFB\xFC"},
        {"～", "\x81\x60"},      // FULLWIDTH TILDE, where Shift_JIS has the wave dash
        {"－", "\x81\x7C"},      // FULLWIDTH HYPHEN-MINUS, where Shift_JIS has the minus sign
        {"ｶﾞｰ", "\xB6\xDE\xB0"},  // half-width katakana are one byte each
        {"ダービー1着", "\x83\x5F\x81\x5B\x83\x72\x81\x5B" "1" "\x92\x85"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing hex strings makes a failure list the bytes side by side.
        EXPECT_EQ(toCp932(u8(c.text)).toHex(' '), QByteArray(c.bytes).toHex(' '));
        EXPECT_TEXT_EQ(fromCp932(QByteArray(c.bytes)), u8(c.text));
    }
}

// A character CP932 cannot hold becomes a single '?' byte, and so does each lone surrogate.
TEST(Cp932, CharacterMissingFromCp932EncodesAsQuestionMark)
{
    struct Case { QString text; const char* want; };
    const Case cases[] = {
        {u8("a€b"), "a?b"},
        {u8("馬😀"), "\x94\x6E?"},           // a surrogate pair is one character
        {QString::fromUtf16(u"x\xD800y"), "x?y"},      // lone surrogate
        {QString::fromUtf16(u"\xDC00"), "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(codePoints(c.text));
        EXPECT_EQ(toCp932(c.text).toHex(' '), QByteArray(c.want).toHex(' '));
    }
}

// Each bad byte, or bad lead-and-trail pair, yields one U+FFFD, and the bytes after it still
// decode.
TEST(Cp932, InvalidBytesDecodeToReplacementAndDecodingContinues)
{
    struct Case { const char* name; QByteArray bytes; QString want; };
    const Case cases[] = {
        {"byte that is no character", "\x80" "A\xFF\x87\x40", u8("\uFFFDA\uFFFD①")},
        {"lead byte cut at the end", "AB\x81", u8("AB\uFFFD")},
        {"lead byte before an ASCII byte that cannot be a trail", "\x81 X", u8("\uFFFD X")},
        {"unassigned double-byte cell is one character", "\x85\x40Z", u8("\uFFFDZ")},
        {"embedded NUL", QByteArray("A\0\x87\x40", 4), QString::fromUtf16(u"A\0①", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TEXT_EQ(fromCp932(c.bytes), c.want);
    }
}

// Each expectation is checked against fromCp932 and against the iconv reference, so the fixed
// cases also confirm that the reference behaves as intended.
TEST(Cp932, DecodesByteSequencesAsTheConverterDoes)
{
    struct Case { const char* name; QByteArray bytes; QString want; };
    const Case cases[] = {
        {"ASCII", "RA1 2024\\~", u8("RA1 2024\\~")},
        {"half-width katakana", "\xB6\xDE\xB0\xA1\xDF", u8("ｶﾞｰ｡ﾟ")},
        {"double-byte kanji", "\x94\x6E\x96\xBC", u8("馬名")},
        {"full-width blank", "\x81\x40", u8("\u3000")},
        {"lead byte cut at the end", "\x94\x6E\x96", u8("馬\uFFFD")},
        {"lead byte alone", "\xE0", u8("\uFFFD")},
        {"bytes that are no character", "\x80\xA0\xFD\xFE\xFF", u8("\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD")},
        {"lead byte before a byte below the trail range", "\x81\x39" "A", u8("\uFFFD" "9A")},
        {"lead byte before DEL", "\x81\x7F", u8("\uFFFD\x7F")},
        {"pair without a character takes its trail along", "\x85\x40Z", u8("\uFFFDZ")},
        {"half-width katakana byte as a trail without a character", "\x81\xB1" "A", u8("\uFFFD" "A")},
        {"lead byte as the trail of another", "\x81\x81\x40", u8("＝@")},
        {"user-defined area", "\xF0\x40\xF9\xFC", u8("\uE000\uE757")},
        {"special and extension characters", "\x87\x40\xFA\x40\xED\x40\xEE\xEF", u8("①ⅰ纊ⅰ")},
        {"a run of ASCII longer than eight bytes, then kanji", "ABCDEFGHIJ\x94\x6E", u8("ABCDEFGHIJ馬")},
        {"embedded NUL", QByteArray("A\0\x87\x40", 4), QString::fromUtf16(u"A\0①", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TEXT_EQ(fromCp932(c.bytes), c.want);
        EXPECT_TEXT_EQ(converterDecoding(c.bytes), c.want);
    }
}

// Every byte and every pair; every byte that is not a character of its own before every
// byte and a few third bytes; and random runs of the bytes where the classes meet.
TEST(Cp932, DecodesEveryShortSequenceAsTheConverterDoes)
{
    std::vector<QByteArray> sequences;
    // Each single byte and each of the 65536 pairs. For first bytes 0x80–0xA0 and 0xE0–0xFF (65
    // values), five third bytes are added: 65 × 256 × 5 = 83200 triples.
    for (int a = 0; a < 256; ++a) {
        sequences.push_back(QByteArray(1, char(a)));
        for (int b = 0; b < 256; ++b) {
            const char pair[] = {char(a), char(b)};
            sequences.push_back(QByteArray(pair, 2));
            if ((a >= 0x80 && a <= 0xA0) || a >= 0xE0)
                for (const char c : {'\x40', '\x81', '\xB1', '\xFC', 'A'})
                    sequences.push_back(QByteArray(pair, 2) + c);
        }
    }
    // Bytes at the edges of the lead, trail, half-width and invalid ranges, plus 'A' and the two
    // bytes of 馬, so random runs cross class borders often.
    const uchar edges[] = {0x00, 0x20, 0x3F, 0x40, 0x7E, 0x7F, 0x80, 0x81, 0x85, 0x9F, 0xA0, 0xA1,
                           0xDF, 0xE0, 0xEF, 0xF0, 0xF9, 0xFA, 0xFC, 0xFD, 0xFF, 0x41, 0x94, 0x6E};
    // A fixed seed makes the random runs the same on every test run.
    std::mt19937 random(51);
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes;
        // Each random run is 1 to 20 bytes long.
        for (int n = 1 + int(random() % 20); n > 0; --n)
            bytes += char(edges[random() % std::size(edges)]);
        sequences.push_back(bytes);
    }
    // Every mismatch is counted, but only the first five are printed, so one broken rule does not
    // flood the log.
    int differ = 0;
    for (const QByteArray& bytes : sequences)
        if (fromCp932(bytes) != converterDecoding(bytes) && ++differ <= 5)
            ADD_FAILURE() << bytes.toHex(' ').constData() << ": " << codePoints(fromCp932(bytes)) << "vs "
                          << codePoints(converterDecoding(bytes));
    EXPECT_EQ(differ, 0);
}

// fromCp932Into replaces the text from position `from` onward with the decoded bytes. Anything
// after them is dropped, and a position equal to the text's length appends.
TEST(Cp932, DecodesIntoATextInPlaceOrAfterIt)
{
    struct Case { const char* name; const char* before; qsizetype from; QByteArray bytes; const char* want; };
    const Case cases[] = {
        {"in place of a longer text", "若駒ダービー", 0, "\x94\x6E", "馬"},
        {"in place of a shorter text", "A", 0, "ABC\x94\x6E\x96", "ABC馬\uFFFD"},
        {"appended", "2024", 4, "06\x81\x40", "202406\u3000"},
        {"after part of it", "ABCDEF", 2, "\xB6", "ABｶ"},
        {"nothing in place of a text", "ABC", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = u8(c.before);
        fromCp932Into(text, c.from, c.bytes);
        EXPECT_TEXT_EQ(text, u8(c.want));
    }
}

// lenB counts the bytes a text takes in CP932: half-width katakana take one, double-byte
// characters two, and an unencodable character one for its '?'.
TEST(ByteCuts, LenBCountsCp932Bytes)
{
    struct Case { const char* text; int want; };
    const Case cases[] = {
        {"", 0},
        {"ABC", 3},
        {"ｶﾞ", 2},
        {"テスト", 6},
        {"①A　", 5},
        {"€", 1},  // written as '?'
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lenB(u8(c.text)), c.want);
    }
}

// midB's start is 1-based and a length of -1 runs to the end. A cut half of a double-byte
// character, lead or trail, becomes U+FFFD rather than the ASCII its byte would decode to.
TEST(ByteCuts, MidBCutsByBytePosition)
{
    // "Aテスト1" is 41 | 83 65 | 83 58 | 83 67 | 31: the trail bytes read as 'e', 'X', 'g' on their own.
    const char* race = "Aテスト1";
    struct Case { const char* text; int start; int length; const char* want; };
    const Case cases[] = {
        {race, 1, 1, "A"},
        {race, 2, 2, "テ"},
        {race, 3, 3, "\uFFFDス"},        // starts on the second half of テ
        {race, 2, 3, "テ\uFFFD"},        // ends on the first half of ス
        {race, 3, 2, "\uFFFD\uFFFD"},
        {race, 3, -1, "\uFFFDスト1"},
        {"ｱｲｳ", 2, 1, "ｲ"},
        {race, 8, 5, "1"},               // length past the end
        {"Aテスト2", 7, -1, "\uFFFD2"},  // another text cut right after the first
        {race, 9, 1, ""},
        {race, 100, -1, ""},
        {race, 2, 0, ""},
        {"", 1, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.start) + " length " + std::to_string(c.length));
        EXPECT_TEXT_EQ(midB(u8(c.text), c.start, c.length), u8(c.want));
    }
}

// leftB takes the first n CP932 bytes; n = 2 ends inside テ, so its lead byte alone becomes U+FFFD.
TEST(ByteCuts, LeftBCutsFromTheFirstByte)
{
    struct Case { int length; const char* want; };
    const Case cases[] = {
        {0, ""},
        {2, "A\uFFFD"},
        {3, "Aテ"},
        {100, "Aテスト1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_TEXT_EQ(leftB(u8("Aテスト1"), c.length), u8(c.want));
    }
}

// Only U+0020 and U+3000 count as blanks; a tab or newline stops trimming, and a text of blanks
// alone trims to empty.
TEST(Blanks, TrimRemovesHalfAndFullWidthBlanksAtTheEndsOnly)
{
    struct Case { const char* in; const char* both; const char* left; const char* right; };
    const Case cases[] = {
        {"　 馬 名　2 　", "馬 名　2", "馬 名　2 　", "　 馬 名　2"},
        {"\tA\n", "\tA\n", "\tA\n", "\tA\n"},
        {" 　 ", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_TEXT_EQ(trimBlanks(u8(c.in)), u8(c.both));
        EXPECT_TEXT_EQ(trimBlanksLeft(u8(c.in)), u8(c.left));
        EXPECT_TEXT_EQ(trimBlanksRight(u8(c.in)), u8(c.right));
    }
}

// A half-width voiced or semi-voiced mark joins the preceding kana into one full-width character
// where such a character exists.
TEST(WidthConversion, HalfToFullWidth)
{
    struct Case { const char* in; const char* want; };
    const Case cases[] = {
        {"ABC12", "ＡＢＣ１２"},
        {"~\\!}", "～＼！｝"},
        {"ｶﾞ", "ガ"},
        {"ﾃｽﾄ ﾎｰｽ", "テスト　ホース"},
        {"ﾊﾟﾋﾞﾌﾎﾟ", "パビフポ"},
        {"ｳﾞｨｸﾄﾘｰ", "ヴィクトリー"},
        {"ｱﾞｶﾟﾞﾝ", "ア゛カ゜゛ン"},  // no voiced form: the mark stays a separate character
        {"｢ｱ｣､｡･ｦｯ", "「ア」、。・ヲッ"},
        {"あ漢ガ①", "あ漢ガ①"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_TEXT_EQ(toFullWidth(u8(c.in)), u8(c.want));
    }
}

TEST(WidthConversion, FullToHalfWidth)
{
    struct Case { const char* in; const char* want; };
    const Case cases[] = {
        {"ＡＢＣ１２", "ABC12"},
        {"～＼！｝", "~\\!}"},
        {"ガ", "ｶﾞ"},
        {"テスト　ホース", "ﾃｽﾄ ﾎｰｽ"},
        {"パビフポヴ", "ﾊﾟﾋﾞﾌﾎﾟｳﾞ"},
        {"「ア」、。・゛゜", "｢ｱ｣､｡･ﾞﾟ"},
        {"ヵヶヰヮあ漢①", "ヵヶヰヮあ漢①"},  // no half-width form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_TEXT_EQ(toHalfWidth(u8(c.in)), u8(c.want));
    }
}

// Covers U+FF61–U+FF9F with no mark, ﾞ and ﾟ: 63 × 3 = 189 texts, each of which must survive half
// → full → half unchanged.
TEST(WidthConversion, EveryHalfWidthKatakanaComesBackFromItsCp932FullWidthForm)
{
    const QString marks[] = {QString(), u8("ﾞ"), u8("ﾟ")};
    for (char16_t c = u'\uFF61'; c <= u'\uFF9F'; ++c) {
        for (const QString& mark : marks) {
            const QString half = QChar(c) + mark;
            SCOPED_TRACE(half.toStdString());
            const QString full = toFullWidth(half);
            // Two bytes per UTF-16 unit means every full-width result is a double-byte CP932
            // character, with none falling to '?' or a one-byte form.
            EXPECT_EQ(lenB(full), 2 * full.size()) << codePoints(full);
            EXPECT_TEXT_EQ(toHalfWidth(full), half);
        }
    }
}

// Only ASCII digits are widened; the Latin letters, half-width katakana and hyphen stay as they
// are.
TEST(WidthConversion, FullWidthDigitsOnly)
{
    EXPECT_TEXT_EQ(toFullWidthDigits(u8("R09ｶA-")), u8("R０９ｶA-"));
}

// The cases show what Val accepts. It skips spaces, tabs and LF inside a number but stops at CR.
// It takes D as an exponent letter. With &H (hex) or &O (octal), "&HFFFF" and "&HFFFFFFFF" read as
// -1 while "&H10000" reads as 65536.
TEST(Val, ReadsTheLongestNumberPrefix)
{
    struct Case { const char* in; double want; };
    const Case cases[] = {
        {"12abc", 12},
        {"", 0},
        {"abc", 0},
        {".", 0},
        {"-3.5", -3.5},
        {"+5", 5},
        {"- 5", -5},
        {"--1", 0},
        {" 1 2", 12},
        {"\t1\n2 .5", 12.5},
        {"3\r4", 3},
        {"1.2.3", 1.2},
        {"1,000", 1},
        {".5", 0.5},
        {"1e3", 1000},
        {"1 E -2", 0.01},
        {"2.5D+1", 25},
        {"7e", 7},
        {"7e+x", 7},
        {"&H1F", 31},
        {"&h 1fz", 31},
        {"&HFFFF", -1},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&O17", 15},
        {"&O8", 0},
        {"&H", 0},
        {"&12", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so results like 0.01 and 1.2
        // match without an exact binary equality.
        EXPECT_DOUBLE_EQ(Val(u8(c.in)), c.want);
    }
}
