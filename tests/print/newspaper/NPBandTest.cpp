// The bands of the horizontal newspaper sheet printed to PDF at 360 dots an inch (a device
// pixel is a layout unit) and read back: frame and runner numbers, marks, name and
// pedigree, silks, weight, jockey, prizes and figures, win odds and the scratch overlay.
#include "HorizontalSheet.h"

#include "access/SharedState.h"
#include "platform/printer/Printers.h"
#include "print/newspaper/NPSheet.h"
#include "support/QStringPrint.h"
#include "support/TableRows.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QRgb kBlue = qRgb(0, 120, 255);   // FKColor(2) of the standard palette
const QRgb kRed = qRgb(255, 0, 0);      // FKColor(1)

using BandTest = HorizontalSheetTest;

// The words of the page with exactly this text.
QList<PdfWord> allOf(const PdfText& text, const QString& word)
{
    // Only page 1 is searched, and an empty list means no exact match. Tests use it where the same
    // text appears in several bands, so they can ask whether any copy stands at the expected place
    // instead of taking whichever match wordOn returns first.
    QList<PdfWord> found;
    for (const PdfWord& w : text.wordsOn(1))
        if (w.text == word)
            found << w;
    return found;
}

// Up to 8 runners, each frame number sits on its own runner's row. With 16 runners, every frame
// holds two runners, so its number is raised 100 units onto the boundary between them: frame 1
// appears at 520 + 195 − 100 = 615. With 17 or 18 runners, the last frames hold three runners, and
// their numbers stay unraised on the middle row, for example 8@17 for rows 16 to 18.
TEST_F(BandTest, FrameNumbersStandByHowManyRunnersShareTheFrame)
{
    struct Case {
        int runners;
        const char* places;   // frame@row, "^" for a number raised onto the boundary above
    };
    const Case cases[] = {
        {8, "1@1 2@2 3@3 4@4 5@5 6@6 7@7 8@8"},
        {16, "1@2^ 2@4^ 3@6^ 4@8^ 5@10^ 6@12^ 7@14^ 8@16^"},
        {17, "1@2^ 2@4^ 3@6^ 4@8^ 5@10^ 6@12^ 7@14^ 8@16"},
        {18, "1@2^ 2@4^ 3@6^ 4@8^ 5@10^ 6@12^ 7@14 8@17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runners);
        // Each case empties these tables before race() builds its field, so no rows from the
        // previous case remain.
        for (const char* table : {"RACE", "UMA_RACE", "UMA", "ODDS_TANPUKU"})
            cn.Execute(QStringLiteral("DELETE FROM ") + table);
        race(c.runners);
        const PdfText text = print();
        QStringList places;
        // The strip is x 105 to 145, from 400 down to just past the last band; for 8 runners it
        // ends at 2015. Each word is tried against every row, both raised and not, within 1.5
        // points. A word that matches no position adds nothing, so a misplaced number shows up as
        // missing from the joined string.
        for (const PdfWord& w : wordsIn(text, 105, 400, 145, 195.0 * c.runners + 455))
            for (int row = 1; row <= c.runners; ++row)
                for (bool raised : {false, true})
                    if (std::abs(w.yMin - pointsOf(520 + 195.0 * (row - 1) - (raised ? 100 : 0))) < 1.5)
                        places << w.text + "@" + QString::number(row) + (raised ? "^" : "");
        // Sorting makes the comparison independent of extraction order. The expected strings are
        // already written in this lexicographic order.
        places.sort();
        EXPECT_EQ(places.join(' '), QString::fromLatin1(c.places));
    }
}

// A two-digit number starts 12 units further left than a one-digit one (152 against 164), at the
// same row reference: for runner 10 that is 520 + 195 × 9 = 2275.
TEST_F(BandTest, RunnerNumbersFromTen)
{
    race(10);
    const PdfText text = print();
    for (int n : {9, 10}) {
        SCOPED_TRACE(n);
        const QList<PdfWord> number = wordsIn(text, 150, bandTop(n), 200, bandTop(n) + 100);
        // Exactly one word is expected, so the two digits of 10 must be extracted as a single
        // word.
        ASSERT_EQ(number.size(), 1);
        EXPECT_EQ(number[0].text, QString::number(n));
        EXPECT_NEAR(number[0].xMin, pointsOf(n == 9 ? 164 : 152), 0.5);
        EXPECT_NEAR(number[0].yMin, pointsOf(520 + 195 * (n - 1)), 1.2);
    }
}

TEST_F(BandTest, MarksInTheirCirclesAndSquares)
{
    race(4);
    const char* const codes[] = {"22", "41", "13", "X5"};
    for (int n = 1; n <= 4; ++n)
        runnerSet(n, {{"UmaKigoCD", codes[n - 1]}});
    const PdfText text = print();
    const QImage p = page(1);
    // Codes 22 and 41 give two- and three-character marks. Code 13 and the unreadable X5 give
    // none, as the empty text over bands 3 and 4 shows.
    EXPECT_EQ(textIn(text, 200, bandTop(1), 245, bandTop(2)), "外地");
    EXPECT_EQ(textIn(text, 200, bandTop(2), 245, bandTop(3)), "父外地");
    EXPECT_EQ(textIn(text, 200, bandTop(3), 245, bandTop(5)), "");
    // A code that is not a number leaves runner 4's entry in UmaKigo at 0.
    EXPECT_EQ(UmaKigo[4], 0);
    struct Mark {
        int band;
        const char* character;
        double y;        // of the character below the 510 reference
        double top;      // of its enclosure
        bool square;
    };
    // Successive characters in a stack are 53 units apart in both bands. The three-character stack
    // of band 2 starts 30 units higher than band 1's two-character stack (−39 against −9), and its
    // enclosures move up with it.
    for (const Mark& m : {Mark{1, "外", -9, -14, false}, Mark{1, "地", 44, 39, true}, Mark{2, "父", -39, -47, false},
                          Mark{2, "外", 14, 6, false}, Mark{2, "地", 67, 59, true}}) {
        SCOPED_TRACE(std::string(m.character) + " of band " + std::to_string(m.band));
        const double ref = 510 + 195.0 * (m.band - 1);
        bool found = false;
        for (const PdfWord& w : allOf(text, QString::fromUtf8(m.character)))
            found = found || (std::abs(w.yMin - pointsOf(ref + m.y)) < 1 && std::abs(w.xMin - pointsOf(209)) < 0.5);
        EXPECT_TRUE(found);
        // A square has its corner inked, a circle leaves it white.
        EXPECT_EQ(isBlack(at(p, 204, ref + m.top)), m.square);
        // The enclosure's upper edge at x 223 is inked for both shapes, which confirms the
        // enclosure is drawn at the expected top.
        EXPECT_TRUE(isBlack(at(p, 223, ref + m.top)));
    }
}

TEST_F(BandTest, NameSizeByLengthAndWidth)
{
    // Names of up to 10 characters stay on the band's reference line. From 12 characters they drop
    // 5 units, and each step in length costs one point of size.
    struct Case {
        const char* name;
        double points;
        double y;   // below the band's 510 reference
    };
    const Case cases[] = {
        {"アオイソラノムコウ", 11, 0},
        {"アオイソラノムコウヘ", 10, 0},
        {"アオイソラノムコウヘトブ", 9, 5},
        {"アオイソラノムコウヘトンデユ", 8, 5},
        // Too wide for 470 units: one point smaller, two when still too wide, never three.
        {"ＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭ", 7, 5},
        {"ＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭＭ", 6, 5},
    };
    // The whole table runs at 360 dpi and again at the printer resolution, so font sizes and
    // positions must not depend on the device resolution.
    for (int dpi : {360, kPrinterDpi}) {
        SCOPED_TRACE(dpi);
        setTestResolution(dpi);
        for (const char* table : {"RACE", "UMA_RACE", "UMA", "ODDS_TANPUKU"})
            cn.Execute(QStringLiteral("DELETE FROM ") + table);
        // Each case gets its own runner, and runner n carries case n's name.
        race(static_cast<int>(std::size(cases)));
        for (int n = 1; n <= static_cast<int>(std::size(cases)); ++n)
            runnerSet(n, {{"Bamei", QString::fromUtf8(cases[n - 1].name)}});
        const PdfText text = print();
        for (int n = 1; n <= static_cast<int>(std::size(cases)); ++n) {
            const Case& c = cases[n - 1];
            SCOPED_TRACE(c.name);
            const PdfWord w = wordOn(text, 1, QString::fromUtf8(c.name));
            // The extracted word's height in points stands for its font size, within 0.2.
            EXPECT_NEAR(w.yMax - w.yMin, c.points, 0.2);
            EXPECT_NEAR(w.xMin, pointsOf(250), 0.5);
            EXPECT_NEAR(w.yMin, pointsOf(510 + 195.0 * (n - 1) + c.y), 1.5);
            // The width limit is 250 + 470 = 720 units. The last case is skipped because the size
            // drops by at most two points, and 24 full-width letters still overrun at 6.
            if (n < static_cast<int>(std::size(cases)))   // the last is still too wide
                EXPECT_LE(w.xMax, pointsOf(250 + 470) + 0.5);
        }
    }
}

TEST_F(BandTest, PedigreeSexAgeAndCoat)
{
    race(2);
    // The sire's ASCII name is expected in full-width form. The two 15-character names are cut to
    // 13 in the second line and to 12 inside parentheses in the third.
    horseSet(1, {{"Ketto3InfoBamei1", "Sundaysilencegold"},
                 {"Ketto3InfoBamei2", "アイウエオカキクケコサシスセソ"},
                 {"Ketto3InfoBamei5", "アイウエオカキクケコサシスセソ"}});
    // Sex 3 with age 05 is expected as "ｾﾝ5", and coat 01 as "栗毛", in band 1. Runner 2's coat 04
    // gives the three-character "黒鹿毛" tested below.
    runnerSet(1, {{"SexCD", "3"}, {"Barei", "05"}, {"KeiroCD", "01"}});
    runnerSet(2, {{"KeiroCD", "04"}});
    // Removing runner 2's horse row leaves that band without master data for the checks that
    // follow.
    cn.Execute("DELETE FROM UMA WHERE KettoNum = ?", {kettoOf(2)});
    const PdfText text = print();
    struct Item {
        const char* text;
        double x, y;
    };
    for (const Item& i : {Item{"Ｓｕｎｄａｙｓｉｌｅｎｃｅｇｏｌｄ", 275, 465}, Item{"アイウエオカキクケコサシス", 275, 575},
                          Item{"(アイウエオカキクケコサシ)", 320, 610}, Item{"ｾﾝ5", 645, 465}, Item{"栗毛", 640, 575},
                          Item{"黒鹿毛", 645, 770}}) {
        SCOPED_TRACE(i.text);
        const PdfWord w = wordOn(text, 1, QString::fromUtf8(i.text));
        EXPECT_NEAR(w.xMin, pointsOf(i.x), 0.5);
        EXPECT_NEAR(w.yMin, pointsOf(i.y), 1.2);
    }
    // A three-character coat is condensed to end before the silks column's rule at 718.
    EXPECT_LE(wordOn(text, 1, QString::fromUtf8("黒鹿毛")).xMax, pointsOf(718));
    const QImage p = page(1);
    const QString shown = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shown);
    // The page image is taken as 5 pixels per point, so layout positions go through pointsOf and
    // then ×5. A 320 × 240 crop around band 2's coat is saved beside the executable for a visual
    // check. It asserts nothing.
    p.copy(QRectF(pointsOf(560) * 5, pointsOf(bandTop(2) - 10) * 5, 320, 240).toRect())
        .save(shown + "/band_three_character_coat.png");
    // Columns on both sides of the rule at 718, leaving out 717 to 719, must stay white from 772
    // to 799. So neither the condensed coat nor anything else reaches across the rule.
    for (double y = 772; y < 800; y += 1)
        for (double x : {715, 716, 720, 721, 722})
            ASSERT_TRUE(isWhite(at(p, x, y))) << x << " " << y;
    // Without its master row the horse has no pedigree, and no past-performance block.
    EXPECT_EQ(textIn(text, 250, bandTop(2), 640, bandTop(2) + 50), "");
    EXPECT_EQ(textIn(text, 1385, bandTop(2), 2750, bandTop(3)), "");
    // x 1658 is where the past-performance block draws the first rule between its boxes. White
    // there means band 2 draws no boxes.
    EXPECT_TRUE(isWhite(at(page(1), 1658, bandTop(2) + 100)));
}

TEST_F(BandTest, SilksFromTheRowOrItsChange)
{
    race(4);
    runnerSet(1, {{"Fukusyoku", "青・白袖"}});
    runnerSet(2, {{"Fukusyoku", "青・白，赤袖"}});
    runnerSet(3, {{"Fukusyoku", "青"}});
    runnerSet(4, {{"Fukusyoku", " "}});
    raceRow("FUKU_CHANGE", {{"Umaban", "03"}, {"AtoFukusyoku", "赤"}});
    print();
    // After printing, UmaFuku holds the silks text each band is drawn from. For runner 3, the
    // change row's "赤" replaces the row's own "青".
    EXPECT_EQ(UmaFuku[1], "青，白袖");
    EXPECT_EQ(UmaFuku[2], "白");
    EXPECT_EQ(UmaFuku[3], "赤");
    EXPECT_EQ(UmaFuku[4], "");
    // The middle of the body in the picture of each band.
    const QImage p = page(1);
    // The table is indexed by runner, so entry 0 is unused. Runner 3 is red because of its change
    // row, and runners 2 and 4 leave the body white.
    const QRgb body[] = {0, kBlue, qRgb(255, 255, 255), kRed, qRgb(255, 255, 255)};
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(at(p, 807, bandTop(n) + 18 + 100), body[n]) << n;
}

TEST_F(BandTest, CarriedWeightAndApprenticeMark)
{
    race(6);
    // 570 and 575 print as "57" and "57.5". The half-kilo form starts 15 units further left (900
    // against 915).
    runnerSet(1, {{"Futan", "570"}});
    runnerSet(2, {{"Futan", "575"}});
    // With DataKubun 5, a weight that differs from FutanBefore is expected in blue.
    runnerSet(3, {{"Futan", "580"}, {"DataKubun", "5"}, {"FutanBefore", "560"}});
    runnerSet(4, {{"FutanBefore", "000"}});
    // Runner 4's change row is expected to give "53" in blue with a blue ▲.
    raceRow("KISYU_CHANGE", {{"Umaban", "04"}, {"HappyoTime", "12201000"}, {"AtoFutan", "530"},
                             {"AtoMinaraiCD", "3"}, {"AtoKisyuName", "青木一郎"}});
    runnerSet(5, {{"DataKubun", "5"}, {"FutanBefore", "000"}, {"Futan", "560"}});
    raceRow("KISYU_CHANGE", {{"Umaban", "05"}, {"HappyoTime", "12201000"}, {"AtoFutan", "520"},
                             {"AtoMinaraiCD", "1"}, {"AtoKisyuName", "青木一郎"}});
    // Runner 6 has no change row, and its own code 2 is expected to give a black △.
    runnerSet(6, {{"MinaraiCD", "2"}});
    const PdfText text = print();
    struct Weight {
        const char* text;
        double x;
        bool blue;
        const char* mark;
        bool markBlue;
    };
    const Weight want[] = {
        {"57", 915, false, "", false},  {"57.5", 900, false, "", false}, {"58", 915, true, "", false},
        {"53", 915, true, "▲", true},   {"56", 915, false, "☆", true},   {"56", 915, false, "△", false},
    };
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const Weight& w = want[n - 1];
        // Only the weight line, 140 to 195 units into the band, is searched, and exactly one word
        // must be there.
        const QList<PdfWord> weight = wordsIn(text, 895, bandTop(n) + 140, 975, bandTop(n) + 195);
        ASSERT_EQ(weight.size(), 1);
        EXPECT_EQ(weight[0].text, QString::fromUtf8(w.text));
        EXPECT_NEAR(weight[0].xMin, pointsOf(w.x), 0.5);
        EXPECT_NEAR(weight[0].yMin, pointsOf(bandTop(n) + 151), 1.2);
        EXPECT_EQ(hasInk(weight[0], kBlue), w.blue);
        // "ＭＳ ゴシック" sets every character half an em wide (4 points at 8); "ＭＳ Ｐゴシック" a
        // narrower point.
        const double width = weight[0].xMax - weight[0].xMin;
        if (weight[0].text.contains('.'))
            EXPECT_LT(width, 15);
        else
            EXPECT_NEAR(width, 8, 0.1);
        // The apprentice mark sits just above the weight, 115 to 140 units into the band, starting
        // at x 920. An empty search means no mark is expected.
        const QList<PdfWord> mark = wordsIn(text, 915, bandTop(n) + 115, 975, bandTop(n) + 140);
        EXPECT_EQ(mark.isEmpty() ? QString() : mark[0].text, QString::fromUtf8(w.mark));
        if (!mark.isEmpty()) {
            EXPECT_NEAR(mark[0].xMin, pointsOf(920), 0.5);
            EXPECT_EQ(hasInk(mark[0], kBlue), w.markBlue);
        }
    }
}

TEST_F(BandTest, JockeyFromTheNewestChangeOfItsOwnRunner)
{
    race(5);
    // Runner 2 gets three change rows. The one with the greatest HappyoTime, "99999999", is
    // expected to win, and its name prints as "北川友": the prefix before the full stop is dropped
    // and the rest is cut to three characters.
    for (const auto& [time, name] : {std::pair{"99999999", "Ｍ．北川友一郎"}, std::pair{"12201000", "横沢典昭"},
                                     std::pair{"12200900", "竹丘"}})
        raceRow("KISYU_CHANGE", {{"Umaban", "02"}, {"HappyoTime", time}, {"AtoFutan", "000"},
                                 {"AtoKisyuName", QString::fromUtf8(name)}});
    // The full-width space inside this name must not take one of the three character places, so
    // "岩城康" is expected.
    raceRow("KISYU_CHANGE", {{"Umaban", "03"}, {"HappyoTime", "12201100"}, {"AtoFutan", "000"},
                             {"AtoKisyuName", "岩城　康正"}});
    runnerSet(4, {{"DataKubun", "5"}, {"KisyuCodeBefore", "01020"}});
    raceRow("KISYU_CHANGE", {{"Umaban", "04"}, {"HappyoTime", "12201200"}, {"AtoFutan", "000"},
                             {"AtoKisyuName", "戸川啓太"}});
    // A long name is cut to three characters, so "ルナール" is expected as "ルナー".
    runnerSet(5, {{"KisyuRyakusyo", "ルナール"}});
    const PdfText text = print();
    struct Jockey {
        const char* name;
        bool blue;
    };
    const Jockey want[] = {{"青木", false}, {"北川友", true}, {"岩城康", true}, {"佐伯", true}, {"ルナー", false}};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // The column is vertical, so the extracted long-vowel mark arrives as the vertical
        // presentation dash U+FE31. It is mapped back to U+30FC before comparing.
        EXPECT_EQ(textIn(text, 910, bandTop(n), 960, bandTop(n) + 140).replace(QChar(0xFE31), QChar(0x30FC)),
                  QString::fromUtf8(want[n - 1].name));
        const QList<PdfWord> first = wordsIn(text, 910, bandTop(n), 960, bandTop(n) + 40);
        ASSERT_FALSE(first.isEmpty());
        // The first characters of each name end at x 955 within one point, whatever the name's
        // length.
        EXPECT_NEAR(first[0].xMax, pointsOf(955), 1);
        EXPECT_EQ(hasInk(first[0], kBlue), want[n - 1].blue);
    }
}

TEST_F(BandTest, ConnectionsPrizesRecordAndFigures)
{
    race(2);
    horseSet(1, {{"RuikeiSyutokuHeichi", "123400"}, {"RuikeiSyutokuSyogai", "5000"},
                 {"RuikeiHonsyoHeiti", "1000000"}, {"RuikeiHonsyoSyogai", "0"}, {"RuikeiFukaHeichi", "50000"},
                 {"RuikeiFukaSyogai", "0"}, {"BreederName", "ノーブルファーム"}});
    // The first three counts print as they are, and the rest are summed. Runner 1 gives 3, 1, 0
    // and 4 + 3 + 2 = 9, and runner 2 gives 5 + 3 + 2 = 10, one band (195 units) lower.
    const char* const counts[][6] = {{"3", "1", "0", "4", "3", "2"}, {"3", "1", "0", "5", "3", "2"}};
    for (int n = 1; n <= 2; ++n) {
        QMap<QString, QString> c;
        for (int k = 1; k <= 6; ++k) {
            c.insert("SogoChakukaisu" + QString::number(k), counts[n - 1][k - 1]);
            c.insert("Ba2Chakukaisu" + QString::number(k), QString::number(k));
            c.insert("Jyotai3Chakukaisu" + QString::number(k), "1");
            c.insert("Jyotai4Chakukaisu" + QString::number(k), "2");
        }
        horseSet(n, c);
    }
    PdfText text = print();
    struct Item {
        const char* text;
        double x, y;
    };
    // Earnings stored as 123400 are expected as "1234.". The prize total printed as "10500" is
    // consistent with 1000000 + 50000 cut the same way.
    for (const Item& i : {Item{"美浦・田村", 985, 457}, Item{"（有）サン", 985, 495}, Item{"ノーブルフ", 985, 533},
                          Item{"1234.", 1000, 572}, Item{"10500", 1085, 572}, Item{"9", 1125, 602},
                          Item{"10", 1125, 797}}) {
        SCOPED_TRACE(i.text);
        bool found = false;
        for (const PdfWord& w : allOf(text, QString::fromUtf8(i.text)))
            found = found || (std::abs(w.xMin - pointsOf(i.x)) < 0.5 && std::abs(w.yMin - pointsOf(i.y)) < 1.2);
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(textIn(text, 985, bandTop(1) + 140, 1180, bandTop(2)), "3109");
    // Turf figures: right-handed courses, then the going row of heavy and bad going added.
    EXPECT_EQ(textIn(text, 1180, bandTop(1), 1385, bandTop(1) + 20), "12315");
    EXPECT_EQ(textIn(text, 1180, bandTop(1) + 150, 1385, bandTop(2)), "3339");
    const QImage p = page(1);
    // These probes look for the vertical rule at 1180 at three heights, allowing it to fall 2
    // units to either side.
    for (double y : {455 + 59, 455 + 151, 457 + 112})
        EXPECT_TRUE(isBlack(at(p, 1178, y)) || isBlack(at(p, 1182, y))) << y;
    // A jump race counts the jump earnings.
    raceSet({{"SyubetuCD", "18"}});
    text = print();
    // Only after the race becomes a jump race do the jump earnings of 5000 appear, as "50.", at x
    // 1030.
    EXPECT_NEAR(wordOn(text, 1, "50.").xMin, pointsOf(1030), 0.5);
}

TEST_F(BandTest, WinOddsColumn)
{
    race(5);
    const char* const stored[] = {"0099", "0100", "0999", "1000", "12345"};
    for (int n = 1; n <= 5; ++n)
        cn.Execute("UPDATE ODDS_TANPUKU SET TanOdds = ?, TanNinki = ? WHERE Umaban = ?",
                   {stored[n - 1], QString::number(n), cardweek::twoDigits(n)});
    const PdfText text = print();
    struct Odds {
        const char* text;
        double x;
    };
    // Odds are read in tenths. Below 10 one decimal shows (0099 is 9.9). From 10 only the whole
    // part shows, and values of three or more digits start 8 units further left (2752 against
    // 2760).
    const Odds want[] = {{"9.9", 2752}, {"10", 2760}, {"99", 2760}, {"100", 2752}, {"1234", 2752}};
    const QImage p = page(1);
    const char* const marks[] = {"①", "②", "③", "④", "⑤"};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const QList<PdfWord> odds = wordsIn(text, 2750, bandTop(n) + 60, 2800, bandTop(n) + 195);
        ASSERT_EQ(odds.size(), 1);
        EXPECT_EQ(odds[0].text, QString::fromUtf8(want[n - 1].text));
        EXPECT_NEAR(odds[0].xMin, pointsOf(want[n - 1].x), 0.5);
        EXPECT_NEAR(odds[0].yMin, pointsOf(bandTop(n) + 90), 1.2);
        // Inside the outer frame (a 6-pixel pen at 2802), nothing on its far side.
        EXPECT_LE(odds[0].xMax, pointsOf(2799));
        // The strip beyond the outer frame, x 2806 to 2829, must stay white, so no odds text is
        // clipped or drawn past the frame.
        for (double y = bandTop(n) + 95; y < bandTop(n) + 120; y += 2)
            for (double x = 2806; x < 2830; x += 1)
                ASSERT_TRUE(isWhite(at(p, x, y))) << x << " " << y;
        const QList<PdfWord> mark = wordsIn(text, 2750, bandTop(n), 2800, bandTop(n) + 60);
        ASSERT_EQ(mark.size(), 1);
        EXPECT_EQ(mark[0].text, QString::fromUtf8(marks[n - 1]));
        EXPECT_NEAR(mark[0].xMin, pointsOf(2760), 0.5);
    }
}

TEST_F(BandTest, ScratchOverlay)
{
    race(5);
    // Abnormal codes 2 and 3 are expected to print "発" and "競" across their bands.
    runnerSet(1, {{"DataKubun", "7"}, {"IJyoCD", "2"}});
    runnerSet(2, {{"DataKubun", "7"}, {"IJyoCD", "3"}});
    runnerSet(3, {{"DataKubun", "7"}, {"IJyoCD", "4"}});
    // Runner 3 has its own code 4 plus a scratch row with DataKubun 2, and it is expected to show
    // no overlay.
    raceRow("TORIKESI_JYOGAI", {{"Umaban", "03"}, {"DataKubun", "2"}});   // a final result takes no scratch row
    // Runner 4 has no abnormal code, and its scratch row alone with DataKubun 1 gives "出".
    raceRow("TORIKESI_JYOGAI", {{"Umaban", "04"}, {"DataKubun", "1"}});
    const PdfText text = print();
    const QImage p = page(1);
    const char* const wording[] = {"発", "競", nullptr, "出", nullptr};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const double ref = 510 + 195.0 * (n - 1);
        // An overlaid band has ink at x 157 by its number and at x 1700 in the past-performance
        // area, while x 152 stays white in every band.
        EXPECT_EQ(isBlack(at(p, 157, ref)), wording[n - 1] != nullptr);
        EXPECT_EQ(isBlack(at(p, 1700, ref + 50)), wording[n - 1] != nullptr);
        EXPECT_TRUE(isWhite(at(p, 152, ref)));
        if (!wording[n - 1])
            continue;
        const PdfWord w = wordOn(text, 1, QString::fromUtf8(wording[n - 1]));
        EXPECT_NEAR(w.xMin, pointsOf(990), 0.5);
        // The overlay word starts at x 990, 10 units above the band's reference, in red.
        EXPECT_NEAR(w.yMin, pointsOf(ref - 10), 1.5);
        EXPECT_TRUE(hasInk(w, kRed));
    }
}

} // namespace

namespace {

TEST_F(BandTest, ChangeAndScratchRowsOfNoBandStopNothing)
{
    race(4);
    // Umaban 00, the one-digit "3" and 99 match no runner's band, and printing must still go on.
    raceRow("TORIKESI_JYOGAI", {{"Umaban", "00"}, {"DataKubun", "1"}});
    raceRow("TORIKESI_JYOGAI", {{"Umaban", "3"}, {"DataKubun", "2"}});
    raceRow("KISYU_CHANGE", {{"Umaban", "00"}, {"HappyoTime", "12201000"}, {"AtoFutan", "000"}, {"AtoKisyuName", "幽霊"}});
    raceRow("KISYU_CHANGE", {{"Umaban", "02"}, {"HappyoTime", "12201000"}, {"AtoFutan", "000"}, {"AtoKisyuName", "岩田"}});
    raceRow("FUKU_CHANGE", {{"Umaban", "99"}, {"AtoFukusyoku", "黒"}});
    raceRow("FUKU_CHANGE", {{"Umaban", "04"}, {"AtoFukusyoku", "緑"}});
    const PdfText text = print();
    // The change row for runner 2 still applies next to rows that fit no band.
    EXPECT_EQ(textIn(text, 910, bandTop(2), 960, bandTop(2) + 140), "岩田");
    EXPECT_FALSE(wordOn(text, 1, "競").text.isEmpty());
    // "競" stands 10 units above band 3's reference, at 510 + 390 − 10.
    EXPECT_NEAR(wordOn(text, 1, "競").yMin, pointsOf(510 + 195 * 2 - 10), 1.5);
    EXPECT_EQ(UmaFuku[4], "緑");
    // Runner 1 has no change row and keeps the silks of its own row.
    EXPECT_EQ(UmaFuku[1], "水色，赤山形一本輪，水色袖");
}

TEST_F(BandTest, RowsThatDoNotReadAsTheyShouldStillPrintTheirBand)
{
    race(2);
    // Every one of these values is blank or unreadable, yet both bands must still be laid out.
    runnerSet(1, {{"Futan", " "}, {"Barei", "xx"}, {"SexCD", "9"}, {"KeiroCD", "99"}, {"TozaiCD", "9"},
                  {"MinaraiCD", "Z"}, {"Blinker", " "}, {"UmaKigoCD", "??"}, {"Bamei", " "}});
    horseSet(2, {{"DelKubun", "1"}});   // a deleted horse reads as none
    const PdfText text = print();
    EXPECT_EQ(PageUmaCnt, 2);
    EXPECT_EQ(UmaKigo[1], 0);
    // With TozaiCD 9 the affiliation name is empty, so only the separator and the trainer remain.
    EXPECT_FALSE(wordOn(text, 1, "・田村").text.isEmpty());   // no affiliation name
    // The deleted horse: jockey, trainer and owner, no pedigree, breeder or past runs.
    EXPECT_FALSE(wordOn(text, 1, "栗東・岡部").text.isEmpty());
    // Band 2 has no breeder or record lines below the connections, and no past-performance text.
    EXPECT_EQ(textIn(text, 985, bandTop(2) + 70, 1180, bandTop(3)), "");
    EXPECT_EQ(textIn(text, 1385, bandTop(2), 2750, bandTop(3)), "");
}

TEST_F(BandTest, MoreThanEighteenEntriesPrintEighteenBands)
{
    race(18);
    // The race row reports 20 entries, one more than the 18 runners plus the two added below would
    // be numbered.
    raceSet({{"DataKubun", "1"}, {"TorokuTosu", "20"}});
    for (int n = 19; n <= 20; ++n)
        insertValues(cn, "UMA_RACE", {{"Year", cardweek::kYear}, {"MonthDay", cardweek::kMonthDay},
                                      {"JyoCD", cardweek::kJyoCD}, {"RaceNum", "11"}, {"DataKubun", "1"},
                                      {"Wakuban", "0"}, {"Umaban", "00"}, {"KettoNum", kettoOf(n)},
                                      {"Bamei", "ンンン" + QString::number(n)}});
    for (int n = 1; n <= 18; ++n)
        runnerSet(n, {{"DataKubun", "1"}, {"Wakuban", "0"}, {"Umaban", "00"}});
    const PdfText text = print();
    EXPECT_EQ(PageUmaCnt, 18);
    // Eighteen bands fill exactly one page.
    EXPECT_EQ(text.pages.size(), 1);
    // The 19th and 20th in name order have no band.
    for (const PdfWord& w : text.wordsOn(1))
        EXPECT_FALSE(w.text.startsWith(QStringLiteral("ンンン"))) << w.text.toStdString();
}

// A race whose row is gone prints the frame of the page and nothing of the race printed
// before it: neither its title nor its runners.
TEST_F(BandTest, ARaceWithoutItsRaceRowPrintsNoBands)
{
    race(3);
    // This first print shows the title and a runner's name, so their absence after the deletion
    // proves they are not carried over.
    const PdfText before = print();
    ASSERT_FALSE(wordBeginning(before, 1, "ニューイヤーステークス").text.isEmpty()) << "the first race's title";
    ASSERT_FALSE(wordOn(before, 1, "アオゾラノキセキ").text.isEmpty());
    cn.Execute("DELETE FROM RACE");
    const PdfText text = print();
    EXPECT_EQ(PageUmaCnt, 0);
    EXPECT_EQ(text.pages.size(), 1);
    // The page frame's own heading still prints with no race row.
    EXPECT_FALSE(wordOn(text, 1, "馬主名").text.isEmpty());
    EXPECT_TRUE(wordOn(text, 1, "アオゾラノキセキ").text.isEmpty());
    EXPECT_TRUE(wordBeginning(text, 1, "ニューイヤーステークス").text.isEmpty());
}

} // namespace
