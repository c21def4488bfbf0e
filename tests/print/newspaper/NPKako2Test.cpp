// The past-performance block of the horizontal sheet's bands, printed on the sheet at 360
// dots an inch (a device pixel is a layout unit) and read back from the PDF: the boxes from
// the right, the birth lines, the six lines of a run, the rest rule and the tint.
#include "HorizontalSheet.h"

#include "access/CodeConv.h"
#include "access/SharedState.h"
#include "support/QStringPrint.h"
#include "support/TableRows.h"

namespace {

using PastBlockTest = HorizontalSheetTest;

// The x origin of box k (1 the newest, at the right).
double boxX(int k)
{
    return 2479 - 273.0 * (k - 1);
}

class KakoTest : public PastBlockTest {
protected:
    // The race with two runners; runner 1's horse has only the runs given.
    KakoTest()
    {
        race(2);
        cn.Execute("DELETE FROM UMA_RACE WHERE Year = '2026' AND KettoNum = ?", {kettoOf(1)});
    }

    // A run of runner 1's horse on the day (yyyymmdd), race 10 of Tokyo, with its race row
    // unless `withRace` is false.
    void run(const QString& day, const QMap<QString, QString>& values = {},
             const QMap<QString, QString>& raceValues = {}, bool withRace = true)
    {
        QMap<QString, QString> row{{"Year", day.left(4)},   {"MonthDay", day.mid(4)}, {"JyoCD", "05"},
                                   {"Kaiji", "05"},         {"Nichiji", "02"},        {"RaceNum", "10"},
                                   {"DataKubun", "7"},      {"KettoNum", kettoOf(1)}, {"Umaban", "03"},
                                   {"KakuteiJyuni", "02"},  {"IJyoCD", "0"},          {"Time", "1345"},
                                   {"RecordUpKubun", "0"},  {"Futan", "560"},         {"KisyuRyakusyo", "青木"},
                                   {"Blinker", "0"},        {"Ninki", "02"},          {"BaTaijyu", "480"},
                                   {"ZogenFugo", "+"},      {"ZogenSa", "004"},       {"Odds", "0123"},
                                   {"Jyuni1c", "03"},       {"Jyuni2c", "03"},        {"Jyuni3c", "02"},
                                   {"Jyuni4c", "02"},       {"HaronTimeL3", "345"},   {"Bamei1", "イチバンノウマ"},
                                   {"TimeDiff", "+002"}};
        row.insert(values);
        insertValues(cn, "UMA_RACE", row);
        if (!withRace)
            return;
        QMap<QString, QString> race{{"Year", day.left(4)},  {"MonthDay", day.mid(4)}, {"JyoCD", "05"},
                                    {"Kaiji", "05"},        {"Nichiji", "02"},        {"RaceNum", "10"},
                                    {"DataKubun", "7"},     {"Ryakusyo3", "府中Ｓ"},  {"KigoCD", "A00"},
                                    {"GradeCD", " "},       {"JyokenCD5", "999"},     {"Kyori", "1800"},
                                    {"TrackCD", "11"},      {"TorokuTosu", "16"},     {"SibaBabaCD", "1"},
                                    {"DirtBabaCD", "0"}};
        race.insert(raceValues);
        insertValues(cn, "RACE", race);
    }

    // Whether a word with this text stands at the layout position.
    static bool standsAt(const PdfText& text, const QString& word, double x, double y, double dx = 0.5)
    {
        for (const PdfWord& w : text.wordsOn(1))
            if (w.text == word && std::abs(w.xMin - pointsOf(x)) < dx && std::abs(w.yMin - pointsOf(y)) < 1.5)
                return true;
        return false;
    }
};

constexpr double G = 450;   // the top of band 1

TEST_F(KakoTest, NewestRunAtTheRightBirthLinesInTheLeftmostBox)
{
    run("20261206");
    run("20261115", {{"RaceNum", "09"}}, {{"RaceNum", "09"}});
    run("20261025", {{"RaceNum", "08"}}, {{"RaceNum", "08"}});
    const PdfText text = print();
    EXPECT_TRUE(standsAt(text, "26/12/06", boxX(1) + 3, G + 2));
    EXPECT_TRUE(standsAt(text, "26/11/15", boxX(2) + 3, G + 2));
    EXPECT_TRUE(standsAt(text, "26/10/25", boxX(3) + 3, G + 2));
    EXPECT_TRUE(standsAt(text, "2023.03.02生", 1437, G + 60));
    EXPECT_TRUE(standsAt(text, "日高町", 1437, G + 110));
    // The rules between the boxes, through this band only.
    const QImage p = page(1);
    for (double x : {1658, 1931, 2204, 2477, 2750})
        EXPECT_TRUE(isBlack(at(p, x, G + 100))) << x;
}

TEST_F(KakoTest, FiveRunsLeaveNoRoomForTheBirthLines)
{
    for (int k = 0; k < 6; ++k)
        run(QString("202612%1").arg(20 - 3 * k, 2, 10, QLatin1Char('0')), {{"RaceNum", cardweek::twoDigits(k + 1)}},
            {{"RaceNum", cardweek::twoDigits(k + 1)}});
    const PdfText text = print();
    EXPECT_TRUE(standsAt(text, "26/12/20", boxX(1) + 3, G + 2));
    EXPECT_TRUE(standsAt(text, "26/12/08", boxX(5) + 3, G + 2));
    EXPECT_TRUE(wordOn(text, 1, "26/12/05").text.isEmpty());
    EXPECT_TRUE(wordOn(text, 1, "2023.03.02生").text.isEmpty());
}

TEST_F(KakoTest, TheSixLinesOfARun)
{
    run("20261206", {{"KisyuRyakusyo", "竹丘一郎"}, {"RecordUpKubun", "2"}, {"Futan", "570"}, {"Blinker", "1"}});
    const PdfText text = print();
    const double x = boxX(1);
    struct Item {
        const char* text;
        double dx, dy;
    };
    for (const Item& i : {Item{"府中Ｓ", 130, 2}, Item{"2", 212 + 11, 0}, Item{"1800芝", 3, 60}, Item{"1345", 110, 60},
                          Item{"34.5", 200, 62}, Item{"57", 3, 95}, Item{"B", 133, 95}, Item{"③③②②", 150, 95},
                          Item{"16", 5, 130}, Item{"頭", 37, 136}, Item{"ゲ", 92, 136}, Item{"人", 150, 136},
                          Item{"12.3倍", 180, 130}, Item{"480", 220, 160}}) {
        SCOPED_TRACE(i.text);
        EXPECT_TRUE(standsAt(text, QString::fromUtf8(i.text), x + i.dx, G + i.dy, 1.5));
    }
    // The jockey's first three characters; no record mark; no body-weight change.
    EXPECT_FALSE(wordOn(text, 1, "竹丘一").text.isEmpty());
    for (const PdfWord& w : text.wordsOn(1)) {
        EXPECT_FALSE(w.text.contains("R1345")) << w.text.toStdString();
        EXPECT_FALSE(w.text.contains("(+")) << w.text.toStdString();
        EXPECT_NE(w.text, "R");
    }
}

// The widest texts at a box's right (four circled 18s, odds of 99.9, the last furlongs
// without a figure, a body weight) end three pixels clear of the box's right rule.
TEST_F(KakoTest, TheRightmostTextsEndClearOfTheBoxsRule)
{
    run("20261206", {{"Jyuni1c", "18"}, {"Jyuni2c", "18"}, {"Jyuni3c", "18"}, {"Jyuni4c", "18"}, {"Odds", "0999"},
                     {"HaronTimeL3", "999"}, {"BaTaijyu", "544"}});
    const PdfText text = print();
    EXPECT_FALSE(wordOn(text, 1, "⑱⑱⑱⑱").text.isEmpty());
    EXPECT_FALSE(wordOn(text, 1, "99.9倍").text.isEmpty());
    const QImage p = page(1);
    const double rule = boxX(1) + 271;
    for (double y = G + 55; y < G + 190; ++y)
        for (double x = rule - 3; x < rule - 1; ++x)
            EXPECT_GE(qGray(at(p, x, y)), 128) << "x " << x - boxX(1) << ", y " << y - G;
}

TEST_F(KakoTest, TheWinnerShowsTheMarginFirst)
{
    // A winner by its place, whatever the abnormal result says; the runner-up's name cut to 7.
    run("20261206", {{"KakuteiJyuni", "01"}, {"IJyoCD", "6"}, {"TimeDiff", "-003"}, {"Bamei1", "ニバンメノウマタロウ"}});
    run("20261115", {{"RaceNum", "09"}, {"KakuteiJyuni", "05"}, {"TimeDiff", "+012"}}, {{"RaceNum", "09"}});
    const PdfText text = print();
    EXPECT_TRUE(standsAt(text, "ニバンメノウマ", boxX(1) + 50, G + 165));
    EXPECT_TRUE(standsAt(text, "0.3", boxX(1) + 5, G + 160, 4));
    EXPECT_TRUE(standsAt(text, "イチバンノウマ", boxX(2) + 5, G + 165));
    EXPECT_TRUE(standsAt(text, "1.2", boxX(2) + 165, G + 160, 4));
}

TEST_F(KakoTest, AnAbnormalResultEndsInsideItsBox)
{
    // 10 points bold at 217 would need 100 units of the box's 273: condensed to its tint.
    run("20261206", {{"IJyoCD", "4"}});
    const PdfText text = print();
    const QString name = CodeConv.GetCodeName("2101", "4", 5);
    ASSERT_FALSE(name.isEmpty());
    const PdfWord w = wordOn(text, 1, name);
    ASSERT_FALSE(w.text.isEmpty());
    EXPECT_NEAR(w.xMin, pointsOf(boxX(1) + 217), 1.0);
    EXPECT_LE(w.xMax, pointsOf(boxX(1) + 270) + 0.5);
}

TEST_F(KakoTest, GradeAndClassLabels)
{
    run("20261206", {}, {{"GradeCD", "D"}});
    run("20261115", {{"RaceNum", "09"}}, {{"RaceNum", "09"}, {"JyokenCD5", "005"}});
    const PdfText text = print();
    const PdfWord grade = wordOn(text, 1, "重賞");
    const PdfWord win = wordOn(text, 1, "1勝C");
    // "　" before the grade label, a half-width blank before the class.
    EXPECT_NEAR(grade.yMin, pointsOf(G + 30), 1.5);
    EXPECT_GT(grade.xMin - pointsOf(boxX(1) + 130), 3.5);
    EXPECT_NEAR(win.yMin, pointsOf(G + 30), 1.5);
    EXPECT_GT(win.xMin - pointsOf(boxX(2) + 130), 0.5);
    EXPECT_LT(win.xMin - pointsOf(boxX(2) + 130), 3.5);
}

TEST_F(KakoTest, RestRuleTintAndARunWithoutItsRace)
{
    run("20261206", {}, {{"DataKubun", "A"}});
    run("20260801", {{"RaceNum", "09"}}, {{"RaceNum", "09"}});   // 127 days before the next run
    run("20260720", {{"RaceNum", "08"}}, {}, false);
    const PdfText text = print();
    const QImage p = page(1);
    // The heavy rule at the newer side of box 2, none at box 1 (30 days to the race) or 3.
    EXPECT_TRUE(isBlack(at(p, boxX(2) + 273 + 2, G + 100)));
    EXPECT_TRUE(isWhite(at(p, boxX(1) + 273 + 3, G + 100)));
    EXPECT_TRUE(isWhite(at(p, boxX(3) + 273 + 2, G + 100)));
    EXPECT_TRUE(isWhite(at(p, boxX(2) + 273 + 2, G + 195 + 100)));   // not into the next band
    // A local race's box is tinted light green within its outline.
    EXPECT_EQ(at(p, boxX(1) + 265, G + 50), qRgb(224, 255, 224));
    EXPECT_TRUE(isWhite(at(p, boxX(1) + 265, G + 189)));
    EXPECT_TRUE(isWhite(at(p, boxX(2) + 265, G + 50)));
    // The run without its race row: its own items, no race name, distance or field size.
    EXPECT_TRUE(standsAt(text, "26/07/20", boxX(3) + 3, G + 2));
    EXPECT_TRUE(standsAt(text, "1345", boxX(3) + 110, G + 60, 1.5));
    EXPECT_EQ(textIn(text, boxX(3) + 100, G, boxX(3) + 200, G + 25), "");
    EXPECT_EQ(textIn(text, boxX(3), G + 55, boxX(3) + 100, G + 90), "");
}

} // namespace
