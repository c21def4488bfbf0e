#include "platform/text/jpTextCompare.h"

#include <gtest/gtest.h>

namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

}  // namespace

TEST(JpTextCompare, EqualIgnoringCaseWidthAndKanaType)
{
    struct Case { const char* a; const char* b; };
    const Case cases[] = {
        {"ｶﾞｰﾈｯﾄ", "ガーネット"},           // half-width katakana, voiced mark joined
        {"がーねっと", "ガーネット"},         // hiragana for katakana
        {"ﾊﾟﾚｽ", "ぱれす"},                   // semi-voiced, half-width against hiragana
        {"abc Racing", "ＡＢＣ　ＲＡＣＩＮＧ"},  // case and width, the blank too
        {"ヽ", "ゝ"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(jpTextCompare(u8(c.a), u8(c.b)), 0);
        EXPECT_EQ(jpTextCompare(u8(c.b), u8(c.a)), 0);
    }
}

TEST(JpTextCompare, OrdersByCp932Code)
{
    // Each text sorts before the next.
    const char* ordered[] = {
        "",
        "　",           // 0x8140
        "1",            // full-width digits 0x824F..
        "A",            // full-width Latin 0x8260..
        "あ",           // hiragana 0x829F..
        "あい",         // a prefix sorts before what it begins
        "ｲ",            // folds to い
        "か",
        "が",           // voiced after unvoiced in the code page
        "ヴ",           // keeps katakana, 0x8394, after every hiragana
        "亜",           // kanji 0x889F..
        "風間",
        "髙",           // extension kanji 0xFBFC
    };
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        SCOPED_TRACE(ordered[i]);
        EXPECT_LT(jpTextCompare(u8(ordered[i]), u8(ordered[i + 1])), 0);
        EXPECT_GT(jpTextCompare(u8(ordered[i + 1]), u8(ordered[i])), 0);
        EXPECT_LT(jpTextKey(u8(ordered[i])), jpTextKey(u8(ordered[i + 1])));
    }
}

TEST(JpTextCompare, BeginsWith)
{
    struct Case { const char* text; const char* prefix; bool want; };
    const Case cases[] = {
        {"アオバレーシング", "ｱｵﾊﾞ", true},
        {"アオバレーシング", "あおば", true},
        {"アオバレーシング", "アオハ", false},     // unvoiced is another character
        {"アオバ", "アオバレーシング", false},
        {"アオバ", "アオバ ", false},              // the key's blank counts
        {"Green Field", "gREEN", true},
        {"ミドリ", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.prefix);
        EXPECT_EQ(jpTextBeginsWith(u8(c.text), u8(c.prefix)), c.want);
    }
}
