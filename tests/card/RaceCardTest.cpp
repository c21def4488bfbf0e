#include "CapMap.h"
#include "access/Connections.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "card/CardPictures.h"
#include "card/CardState.h"
#include "card/CardText.h"
#include "card/RaceCard.h"
#include "card/RaceTitle.h"
#include "platform/ui/DrawingRecord.h"
#include "platform/ui/MsgBox.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "support/CardWeek.h"
#include "support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace cardweek;

constexpr long kBlack = 0x000000;
constexpr long kWhite = 0xFFFFFF;
constexpr long kRed = 0x0000FF;
constexpr long kBlue = 0xFF0000;

// Pixels in which two pictures of one size differ.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

std::string text(const QString& s)
{
    return s.toStdString();
}

// Display options: silks text, jockey, trainer, sire and dam, name and marks, silks.
void standardOptions()
{
    DspItem.fill(0);
    for (int item : {2, 3, 4, 11, 12, 13})
        DspItem[item] = 1;
    KisyuNmKubun = 0;
    ChokyoNmKubun = 1;
}

class RaceCardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataCn.Open(folder.makeDataDb());
        CodeConv.FileName(folder.path() + "/CodeTable.csv");
        FKColor = standardPalette();
        CardBackColor = kWhite;
        CardDirection = 1;
        CardKubun = "2";
        standardOptions();
        canvas.setFontName("ＭＳ ゴシック");
        canvas.setFontSize(18);
        ukigo.PaintPicture(picUKigoImage(), 0, 0, kUKigoWidth, kUKigoHeight);
        bosi.PaintPicture(picBosiImage(), 0, 0, kBosiWidth, kBosiHeight);
    }
    void TearDown() override
    {
        RsUma.Close();
        DB_Close();
        CodeConv = clsCodeConv();
    }

    // Reads the race and draws its card; true when the race has win odds.
    bool draw(const QString& raceNum = "11")
    {
        chooseRace(raceNum);
        Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
        CardPictures pictures{canvas, ukigo, bosi, bosi1};
        const bool odds = DispSub1(pictures);
        DispSub2(pictures);
        EXPECT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join("; ").toStdString();
        return odds;
    }
    void exec(const QString& sql) { DataCn.Execute(sql); }

    int count(int x1, int y1, int x2, int y2, long color) const
    {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += canvas.Point(x, y) == color;
        return n;
    }

    TestProgramFolder folder;
    MsgBoxScript messages;
    PictureBox canvas{1007, 560, kWhite};
    PictureBox ukigo{kUKigoWidth, kUKigoHeight};
    PictureBox bosi{kBosiWidth, kBosiHeight};
    PictureBox bosi1{kBosiCellWidth, kBosiHeight};
};

TEST_F(RaceCardTest, EveryColumnHasItsFrameAndBordersInBothDirections)
{
    for (int n : {8, 12, 16, 18}) {
        DataCn.Execute("DELETE FROM RACE");
        DataCn.Execute("DELETE FROM UMA_RACE");
        DataCn.Execute("DELETE FROM UMA");
        DataCn.Execute("DELETE FROM ODDS_TANPUKU");
        writeRace(DataCn, n);
        const std::vector<QString> frames = usualFrames(n);
        for (int direction : {1, 2}) {
            SCOPED_TRACE(testing::Message() << n << " runners, direction " << direction);
            CardDirection = direction;
            draw();
            EXPECT_EQ(cardColumns, n);
            for (int k = 1; k <= n; ++k) {
                SCOPED_TRACE(k);
                const ColumnSpan span = columnSpan(k, direction);
                EXPECT_EQ(UmaWaku[k], frames[k]);
                // Borders are two pixels wide, the border between the columns of one frame
                // one pixel; its left pixel always stays.
                EXPECT_EQ(canvas.Point(span.left - 1, 250), kBlack);
                EXPECT_EQ(canvas.Point(span.right - 1, 250), kBlack);
                EXPECT_EQ(canvas.Point(span.left + 1, 33), kBlack);   // the rule under the frame box
                EXPECT_EQ(canvas.Point(span.left + 3, 32), frameBoxColor(frames[k]));
            }
            EXPECT_EQ(canvas.Point(direction == 1 ? columnSpan(n, 1).left - 3 : columnSpan(n, 2).right + 3, 250), kWhite);
        }
    }
}

TEST_F(RaceCardTest, SwitchingTheDirectionMirrorsTheColumnOrderNotTheirContent)
{
    writeRace(DataCn, 10);
    draw();
    const PictureBox rightToLeft = canvas;
    CardDirection = 2;
    draw();
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        // Below the frame box, whose shared numbers stand over the border on either side.
        const QRect inside1(columnSpan(k, 1).left + 2, 34, 52, 526);
        const QRect inside2(columnSpan(k, 2).left + 2, 34, 52, 526);
        EXPECT_EQ(differingPixels(rightToLeft.image().copy(inside1), canvas.image().copy(inside2)), 0);
    }
}

TEST_F(RaceCardTest, APairOfRunnersInOneFrameSharesOneFrameBox)
{
    writeRace(DataCn, 12);   // frames 5 to 8 hold two runners each
    draw();
    const long yellow = FKColor[3];
    const int xb = columnSpan(5, 1).left;   // the border between slots 5 and 6
    ASSERT_EQ(xb, columnSpan(6, 1).right);
    EXPECT_EQ(canvas.Point(xb, 10), yellow);
    EXPECT_EQ(canvas.Point(xb - 1, 10), yellow);
    EXPECT_EQ(canvas.Point(xb, 300), kWhite);   // one pixel thinner than the outer borders
    EXPECT_EQ(canvas.Point(xb - 1, 300), kBlack);
    for (int y : {8 + 55, 8 + 127, 8 + 339, 8 + 356})
        EXPECT_EQ(canvas.Point(xb, y), kBlack) << y;
    // Between slots 4 and 5 (frames 4 and 5) the border stays two pixels wide.
    EXPECT_EQ(canvas.Point(columnSpan(4, 1).left, 10), kBlack);
    EXPECT_EQ(canvas.Point(columnSpan(4, 1).left - 1, 10), kBlack);

    // Frame 5's number stands over the border of the pair, black on yellow; none stands
    // over either column on its own.
    const int x6 = 960 - 55 * 5;   // DspX1 of slot 6
    EXPECT_GT(count(x6 + 28, 5, x6 + 41, 30, kBlack), 10);
    EXPECT_EQ(count(x6 + 2, 5, x6 + 14, 30, kBlack), 0);
    EXPECT_EQ(count(x6 + 57, 5, x6 + 69, 30, kBlack), 0);
    // Frame 4's single runner has its white number over its own column.
    const int x4 = 960 - 55 * 3;
    EXPECT_GT(count(x4, 5, x4 + 14, 30, kWhite), 10);
}

TEST_F(RaceCardTest, ArraysHoldTheRunnersWithTheirOddsWeightsAndBodyWeights)
{
    writeRace(DataCn, 8);
    exec("UPDATE ODDS_TANPUKU SET TanOdds = '0035' WHERE Umaban = '01'");
    exec("UPDATE ODDS_TANPUKU SET TanOdds = '----' WHERE Umaban = '02'");
    exec("UPDATE ODDS_TANPUKU SET TanOdds = '    ' WHERE Umaban = '03'");
    exec("UPDATE ODDS_TANPUKU SET TanOdds = '1234' WHERE Umaban = '04'");
    DataCn.Execute("INSERT INTO BATAIJYU (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, Bataijyu1, ZogenFugo1,"
                   " ZogenSa1, Bataijyu2, ZogenFugo2, ZogenSa2, Bataijyu3, ZogenFugo3, ZogenSa3)"
                   " VALUES ('2027', '0105', '06', '01', '02', '11', '480', '+', '004', '480', ' ', '000',"
                   " '480', ' ', '999')");
    EXPECT_TRUE(draw());
    EXPECT_EQ(UmaOddsStr[1], "  3.5");
    EXPECT_EQ(UmaTanOdds[2], "----");
    EXPECT_EQ(UmaOddsStr[2], "0");
    EXPECT_EQ(UmaOddsStr[3], "0");
    EXPECT_EQ(UmaOddsStr[4], "123.4");
    EXPECT_EQ(UmaTaijyu[1], "480 +4");
    EXPECT_EQ(UmaTaijyu[2], "480 ±0");
    EXPECT_EQ(UmaTaijyu[3], "480 ");
    EXPECT_EQ(UmaTaijyu[4], "");
    EXPECT_EQ(UmaFutan[5], "575");
    EXPECT_EQ(UmaBamei[2], "ミッドナイトベル");
    EXPECT_EQ(UmaBameiSel[2], "ミッドナイトベル");
    EXPECT_EQ(UmaKisyu[1], "青木一郎");   // the full name of the master
    EXPECT_EQ(UmaChokyo[1], "田村");
    EXPECT_EQ(UmaMinarai[7], "▲");
    EXPECT_EQ(UmaFuku[2], "赤，白星散，青袖");
    EXPECT_EQ(UmaTorikesi[1], "0");

    // After the final result the runner rows carry the body weights; without odds the
    // odds arrays stay empty.
    exec("UPDATE UMA_RACE SET DataKubun = '7', BaTaijyu = '502', ZogenFugo = '-', ZogenSa = '006'"
         " WHERE MonthDay = '0105'");
    exec("DELETE FROM ODDS_TANPUKU");
    EXPECT_FALSE(draw());
    EXPECT_EQ(UmaTaijyu[1], "502 -6");
    EXPECT_EQ(UmaOddsStr[1], "");
    EXPECT_EQ(UmaTanOdds[1], "");
}

// The horse-name row against the same name printed by the vertical rule at the size and
// place its length asks for.
TEST_F(RaceCardTest, AHorseNameIsSizedByItsLength)
{
    struct Case {
        const char* name;
        int size;
        int dx;
        int shown;
    };
    const Case cases[] = {
        {"アイウエオカキクケ", 14, 0, 9},
        {"アイウエオカキクケコ", 12, 2, 10},
        {"アイウエオカキクケコサシ", 11, 2, 12},
        {"アイウエオカキクケコサシス", 10, 4, 13},
        {"アイウエオカキクケコサシスセソタ", 10, 4, 14},
    };
    writeRace(DataCn, 1);
    DspItem.fill(0);
    DspItem[12] = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataCn.Execute("UPDATE UMA_RACE SET Bamei = ?, UmaKigoCD = '00' WHERE Umaban = '01'",
                       {QString::fromUtf8(c.name)});
        draw();
        PictureBox want(1007, 560, kWhite);
        want.setFontName("ＭＳ ゴシック");
        want.setFontSize(c.size);
        want.setFontBold(true);
        want.setCurrentY(155);
        VerticalText_Print(want, QString::fromUtf8(c.name).left(c.shown), 957 + c.dx, 5, false);
        const QRect nameBand(943, 155, 50, 179);   // down to the sex line
        EXPECT_EQ(differingPixels(canvas.image().copy(nameBand), want.image().copy(nameBand)), 0);
        EXPECT_EQ(DspX3, 957 - 55);   // the next column starts where it would without the name
    }
}

TEST_F(RaceCardTest, MarksArePaintedFromTheMarkPictureAboveTheName)
{
    writeRace(DataCn, 12);   // slot 3: 父; slot 8: 外 and boxed 地; slot 12: 父 市 地
    draw();
    auto markAt = [this](int x, int markX, int markY) {
        return differingPixels(canvas.image().copy(x, 140, 15, 15), ukigo.image().copy(markX, markY, 15, 15));
    };
    const int x3 = 957 - 55 * 2, x8 = 957 - 55 * 7, x12 = 957 - 55 * 11;
    EXPECT_EQ(markAt(x3 + 3, 15, 0), 0);
    EXPECT_EQ(markAt(x8 - 6, 60, 0), 0);
    EXPECT_EQ(markAt(x8 + 11, 45, 15), 0);
    EXPECT_EQ(markAt(x12 - 13, 15, 0), 0);
    EXPECT_EQ(markAt(x12 + 3, 30, 0), 0);
    EXPECT_EQ(markAt(x12 + 19, 45, 0), 0);
    EXPECT_EQ(count(957 - 13, 140, 957 + 34, 155, kBlack), 0);   // slot 1 has none

    DspItem[12] = 0;
    draw();
    EXPECT_EQ(count(x12 - 13, 140, x12 + 34, 155, kBlack), 0);
}

TEST_F(RaceCardTest, SilksStandAtTheirColumnAndCapsWearTheFrameColour)
{
    writeRace(DataCn, 18);   // slots 13 to 15: frame 7 in the same silks
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        CardDirection = direction;
        draw();
        for (int k : {1, 9, 18}) {
            const int x = direction == 1 ? 941 - 55 * (k - 1) : 6 + 55 * (k - 1);
            PictureBox want(1007, 560, kWhite);
            FukuStr = UmaFuku[k];
            FukuX = x;
            FukuY = 85;
            FukuDisp(want);
            const QRect place(x, 85, kFukuWidth, kFukuHeight);
            EXPECT_EQ(differingPixels(canvas.image().copy(place), want.image().copy(place)), 0) << k;
        }
        const long orange = FKColor[5];
        for (int slot : {13, 14, 15}) {
            const int cell = slot - 13;
            const int capX = (direction == 1 ? 956 - 55 * (slot - 1) : 21 + 55 * (slot - 1));
            int wrong = 0;
            bool inside = false;
            for (int y = 0; y < kBosiHeight; ++y) {
                inside = false;
                for (int x = 0; x < kBosiCellWidth; ++x) {
                    const char symbol = kCapMap[y].cell[cell][x];
                    if (symbol == '#')
                        inside = !inside && y < 13;
                    long want = capColor(symbol);
                    if (symbol == 'R')
                        want = kWhite;
                    else if (symbol == 'G')
                        want = orange;
                    if (symbol == '.' || symbol == '#')
                        continue;   // outline and surroundings are tested below
                    wrong += canvas.Point(capX + x, 67 + y) != want;
                }
            }
            EXPECT_EQ(wrong, 0) << "slot " << slot;
            EXPECT_EQ(canvas.Point(capX + 9, 67), kBlack);
        }
        // The plain cap is filled inside its outline with the frame colour.
        const int plainX = direction == 1 ? 956 - 55 * 12 : 21 + 55 * 12;
        EXPECT_EQ(canvas.Point(plainX + 10, 77), orange);
        EXPECT_EQ(canvas.Point(plainX + 24, 77), kWhite);
        // Frame 2 is black, frame 1 white inside a black outline.
        EXPECT_EQ(canvas.Point((direction == 1 ? 956 - 55 * 2 : 21 + 55 * 2) + 10, 77), kBlack);
        EXPECT_EQ(canvas.Point((direction == 1 ? 956 : 21) + 10, 77), kWhite);
        EXPECT_EQ(canvas.Point((direction == 1 ? 956 : 21) + 0, 77), kBlack);
    }
}

TEST_F(RaceCardTest, TheCapRecolouringTurnsFrameOnesGreenIntoLightBlue)
{
    bosi1.BitBlt(0, 0, 25, 15, bosi, 25, 0, SRCCOPY);
    WakuColor = kWhite;
    Some2_sub(bosi1);
    EXPECT_EQ(WakuColor, FKColor[7]);
    for (int y = 0; y < kBosiHeight; ++y)
        for (int x = 0; x < kBosiCellWidth; ++x) {
            const char symbol = kCapMap[y].cell[1][x];
            const long want = symbol == 'G' ? FKColor[7] : symbol == 'R' ? kWhite : capColor(symbol);
            ASSERT_EQ(bosi1.Point(x, y), want) << x << "," << y;
        }
}

TEST_F(RaceCardTest, AScratchedRunnerIsStruckThroughAndNamedInRed)
{
    writeRace(DataCn, 8);
    insertValues(DataCn, "TORIKESI_JYOGAI", {{"Year", kYear}, {"MonthDay", kMonthDay}, {"JyoCD", kJyoCD},
                                             {"RaceNum", "11"}, {"Umaban", "05"}, {"DataKubun", "2"},
                                             {"HappyoTime", "01051030"}});
    draw();
    EXPECT_EQ(UmaTorikesi[5], "2");
    EXPECT_EQ(UmaHenkoFlag[5], "0");
    const int x1 = 960 - 55 * 4;
    for (int y : {40, 100, 300, 540}) {
        EXPECT_EQ(canvas.Point(x1 + 3, y), kBlack) << y;
        EXPECT_EQ(canvas.Point(x1 + 10, y), kBlack) << y;
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(count(x1 - 5, 378 + 40 * k, x1 + 17, 399 + 40 * k, kRed), 10) << k;
    EXPECT_EQ(count(x1 - 60, 378, x1 - 38, 540, kRed), 0);   // the next runner runs
}

TEST_F(RaceCardTest, TheLastResultsShowWinsInRedAndSecondsInBlue)
{
    writeRace(DataCn, 1);
    DspItem.fill(0);
    DspItem[9] = 1;
    exec("UPDATE UMA_RACE SET KakuteiJyuni = '01', Ninki = '02' WHERE MonthDay = '1206'");
    exec("UPDATE UMA_RACE SET KakuteiJyuni = '02', Ninki = '05' WHERE MonthDay = '1115'");
    insertValues(DataCn, "UMA_RACE", {{"Year", "2026"}, {"MonthDay", "1020"}, {"JyoCD", "05"}, {"RaceNum", "05"},
                                      {"DataKubun", "7"}, {"KettoNum", "2023001110"}, {"KakuteiJyuni", "00"},
                                      {"IJyoCD", "1"}, {"Ninki", "01"}});
    draw();
    const int x = 975, y = 367 + 24;   // below 着 and 順, 12 pixels a line
    auto line = [&](int top, long color) { return count(x, top, x + 18, top + 12, color); };
    EXPECT_GT(line(y, kRed), 3);
    EXPECT_EQ(line(y, kBlue), 0);
    EXPECT_GT(line(y + 12, kBlue), 3);
    EXPECT_GT(line(y + 24, kRed), 10);   // the abnormal result in place of the place
    EXPECT_EQ(line(y + 36, kRed) + line(y + 36, kBlack), 0);
    const int p = 367 + 100 + 24;
    EXPECT_GT(line(p, kBlue), 3);
    EXPECT_GT(line(p + 12, kBlack), 3);
    EXPECT_GT(line(p + 24, kRed), 3);
    EXPECT_EQ(DspLine, 1);
}

// The sex, age and coat line stays in its column. A three-character coat ("牡4 黒鹿毛")
// needs 58 pixels from the line's start, 3 pixels inside a 55-pixel column, at the sizes
// the card gives it: it is condensed to end inside the column's thick right border.
TEST_F(RaceCardTest, TheCoatLineOfItsColumn)
{
    writeRace(DataCn, 6);
    exec("UPDATE UMA_RACE SET KeiroCD = CASE CAST(Umaban AS INTEGER) % 3 WHEN 0 THEN '02' WHEN 1 THEN '04'"
         " ELSE '05' END WHERE DataKubun = '2'");
    draw();
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    canvas.image().save(folder + "/card_three_character_coats.png");

    // Left to right, the last column (slot 6, x 280 to 335) has only the canvas to its right.
    auto rightEdge = [&] {
        int right = 0;
        for (int y = 330; y < 347; ++y)
            for (int x = 283; x < 400; ++x)
                if (canvas.Point(x, y) == kBlack && x > 336)
                    right = std::max(right, x);
        return right;
    };
    // Nor does it touch the border from inside: white between the coat and the border.
    auto gapToBorder = [&] {
        int ink = 0;
        for (int y = 330; y < 347; ++y)
            ink += canvas.Point(333, y) != canvas.Point(333, 320);
        return ink;
    };
    CardDirection = 2;
    struct Case { const char* keiro; const char* barei; };
    const Case cases[] = {{"01", "04"}, {"07", "10"}, {"03", "04"}, {"02", "04"}, {"04", "10"}, {"05", "04"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keiro);
        exec(QString("UPDATE UMA_RACE SET KeiroCD = '%1', Barei = '%2' WHERE Umaban = '06'").arg(c.keiro, c.barei));
        draw();
        EXPECT_EQ(rightEdge(), 0);
        EXPECT_EQ(gapToBorder(), 0);
    }
    canvas.image().save(folder + "/card_three_character_coat_last_column.png");
}

// Each column's silks text stands left of that column's own optional rows, however many
// the other columns have.
TEST_F(RaceCardTest, TheSilksTextFollowsItsOwnColumnsRows)
{
    writeRace(DataCn, 3);
    DspItem.fill(0);
    DspItem[2] = 1;
    DspItem[9] = 1;
    exec("DELETE FROM UMA_RACE WHERE DataKubun = '7' AND KettoNum = '2023003110'");   // runner 3 never ran
    draw();
    EXPECT_EQ(columnLines[1], 1);
    EXPECT_EQ(columnLines[3], 0);
    const int top = 367, bottom = 367 + 15 * 12;
    // Slot 1: the results row at x 975, the silks text one row to its left.
    EXPECT_GT(count(960, top, 974, bottom, kBlack), 40);
    // Slot 3: the silks text in the first row's place, nothing left of it.
    EXPECT_GT(count(865, top, 879, bottom, kBlack), 40);
    EXPECT_EQ(count(850, top, 863, bottom, kBlack), 0);
}

TEST_F(RaceCardTest, TheBirthDateRowPrintsYearMonthAndDayOneALine)
{
    writeRace(DataCn, 1);
    DspItem.fill(0);
    DspItem[6] = 1;
    exec("UPDATE UMA SET BirthDate = '20010305'");
    draw();
    PictureBox want(1007, 560, kWhite);
    want.setFontName("ＭＳ ゴシック");
    want.setFontSize(9);
    want.setCurrentY(367);
    const struct {
        const char* text;
        int dx;
    } lines[] = {{"01", 0}, {"年", 0}, {" 3", -2}, {"月", 0}, {" 5", -2}, {"日", 0}, {"生", 0}};
    for (const auto& l : lines) {
        want.setCurrentX(975 + l.dx);
        want.Print(QString::fromUtf8(l.text));
    }
    const QRect row(970, 367, 24, 100);
    EXPECT_EQ(differingPixels(canvas.image().copy(row), want.image().copy(row)), 0);
}

// Scratch, jockey and silks rows are found for every runner by its number: a row of no
// runner holds nothing back, and changes reach the arrays whatever rows are shown.
TEST_F(RaceCardTest, ChangesReachEveryRunnerTheyName)
{
    writeRace(DataCn, 8);
    const QMap<QString, QString> key{{"Year", kYear}, {"MonthDay", kMonthDay}, {"JyoCD", kJyoCD}, {"RaceNum", "11"}};
    auto row = [&key](std::initializer_list<std::pair<const QString, QString>> values) {
        QMap<QString, QString> r = key;
        for (const auto& [k, v] : values)
            r.insert(k, v);
        return r;
    };
    insertValues(DataCn, "TORIKESI_JYOGAI", row({{"Umaban", "00"}, {"DataKubun", "1"}, {"HappyoTime", "01050900"}}));
    insertValues(DataCn, "TORIKESI_JYOGAI", row({{"Umaban", "05"}, {"DataKubun", "1"}, {"HappyoTime", "00000000"}}));
    insertValues(DataCn, "FUKU_CHANGE", row({{"Umaban", "00"}, {"AtoFukusyoku", "白"}}));
    insertValues(DataCn, "FUKU_CHANGE", row({{"Umaban", "04"}, {"AtoFukusyoku", " 緑，袖白二本輪 "}}));
    insertValues(DataCn, "KISYU_CHANGE",
                 row({{"Umaban", "00"}, {"HappyoTime", "01050800"}, {"AtoKisyuName", "誰か"}, {"AtoFutan", "000"}}));
    insertValues(DataCn, "KISYU_CHANGE", row({{"Umaban", "03"}, {"HappyoTime", "01050900"}, {"AtoKisyuCode", "05001"},
                                              {"AtoKisyuName", "古い騎手"}, {"AtoFutan", "000"}, {"AtoMinaraiCD", "0"}}));
    insertValues(DataCn, "KISYU_CHANGE", row({{"Umaban", "03"}, {"HappyoTime", "01051000"}, {"AtoKisyuCode", "05002"},
                                              {"AtoKisyuName", "新しい騎手  "}, {"AtoFutan", "000"},
                                              {"AtoMinaraiCD", "1"}}));
    insertValues(DataCn, "KISYU_CHANGE", row({{"Umaban", "07"}, {"HappyoTime", "01051100"}, {"AtoKisyuCode", "05003"},
                                              {"AtoKisyuName", "七番騎手"}, {"AtoFutan", "570"}, {"MaeFutan", "560"},
                                              {"AtoMinaraiCD", "0"}}));
    DspItem[3] = 0;   // no jockey row
    draw();
    EXPECT_EQ(UmaTorikesi[5], "1");
    EXPECT_EQ(UmaHenkoFlag[5], "1");
    EXPECT_EQ(UmaFuku[4], "緑，袖白二本輪");
    EXPECT_EQ(UmaFukuHenko[4], "1");
    EXPECT_EQ(UmaFukuHenko[3], "");
    EXPECT_EQ(UmaKisyu[3], "新しい騎手");
    EXPECT_EQ(UmaKisyuCode[3], "05002");
    EXPECT_EQ(UmaMinarai[3], "☆");
    EXPECT_EQ(UmaFutan[3], "560");
    EXPECT_EQ(UmaKisyu[7], "七番騎手");
    EXPECT_EQ(UmaFutan[7], "570");
    EXPECT_EQ(UmaMinarai[7], "");

    // With the jockey row shown the changed jockey is drawn in blue, the others in black.
    DspItem[3] = 1;
    draw();
    const int jockeyX = 975;
    EXPECT_GT(count(jockeyX - 110, 367, jockeyX - 110 + 15, 450, kBlue), 10);    // slot 3
    EXPECT_EQ(count(jockeyX - 55, 367, jockeyX - 55 + 15, 450, kBlue), 0);      // slot 2
    // The changed weight of slot 7 is blue, slot 6's black.
    EXPECT_GT(count(948 - 330 - 5, 347, 948 - 330 + 35, 364, kBlue), 10);
    EXPECT_EQ(count(948 - 275 - 5, 347, 948 - 275 + 35, 364, kBlue), 0);
}

TEST_F(RaceCardTest, ANewCardLeavesNothingOfTheLastOne)
{
    writeRace(DataCn, 18);
    writeRace(DataCn, 8, "10");
    insertValues(DataCn, "TORIKESI_JYOGAI", {{"Year", kYear}, {"MonthDay", kMonthDay}, {"JyoCD", kJyoCD},
                                             {"RaceNum", "11"}, {"Umaban", "05"}, {"DataKubun", "1"},
                                             {"HappyoTime", "00000000"}});
    insertValues(DataCn, "FUKU_CHANGE", {{"Year", kYear}, {"MonthDay", kMonthDay}, {"JyoCD", kJyoCD},
                                         {"RaceNum", "11"}, {"Umaban", "06"}, {"AtoFukusyoku", "白"}});
    draw("11");
    ASSERT_EQ(UmaHenkoFlag[5], "1");
    DspItem[12] = 0;   // no name row: the selected name still follows the card
    draw("10");
    EXPECT_EQ(cardColumns, 8);
    EXPECT_EQ(UmaHenkoFlag[5], "0");
    EXPECT_EQ(UmaTorikesi[5], "0");
    EXPECT_EQ(UmaFukuHenko[6], "");
    EXPECT_EQ(UmaBameiSel[1], "アオゾラノキセキ");
    for (int k = 9; k <= 18; ++k) {
        EXPECT_EQ(UmaBamei[k], "") << k;
        EXPECT_EQ(UmaWaku[k], "") << k;
        EXPECT_EQ(UmaFuku[k], "") << k;
    }
}

// The record of a card's drawing is what the benchmarks paint as the card's floor: it must
// leave the card as it is and give back every pixel of it.
TEST_F(RaceCardTest, ARecordedCardIsDrawnAsBeforeAndItsRecordPaintsItAgain)
{
    writeRace(DataCn, 18);
    for (int direction : {1, 2}) {
        CardDirection = direction;
        draw();
        const QImage plain = canvas.image();
        DrawingRecord record;
        canvas.setRecord(&record);
        draw();
        canvas.setRecord(nullptr);
        EXPECT_EQ(differingPixels(plain, canvas.image()), 0) << direction;
        bool kinds[4] = {};
        for (const DrawingRecord::Step& step : record.steps())
            kinds[step.index()] = true;
        EXPECT_TRUE(kinds[0] && kinds[1] && kinds[2] && kinds[3]) << direction;   // texts, glyphs, fills, pictures
        QImage replayed(plain.size(), QImage::Format_RGB32);
        replayed.fill(Qt::black);
        {
            QPainter painter(&replayed);
            record.replay(painter);
        }
        EXPECT_EQ(differingPixels(plain, replayed), 0) << direction;
        record.clear();
        draw();   // drawn again without the record, it stays as it was
        EXPECT_TRUE(record.steps().empty());
    }
}

TEST_F(RaceCardTest, ACardDrawsTheRunnersThereAre)
{
    writeRace(DataCn, 18);
    exec("UPDATE RACE SET TorokuTosu = '020'");
    draw();
    EXPECT_EQ(cardColumns, 18);
    exec("UPDATE RACE SET TorokuTosu = '016'");
    exec("DELETE FROM UMA_RACE WHERE MonthDay = '0105' AND Umaban > '10'");
    draw();
    EXPECT_EQ(cardColumns, 10);
    EXPECT_EQ(count(5, 0, columnSpan(10, 1).left - 2, 560, kBlack), 0);
    exec("DELETE FROM UMA_RACE WHERE MonthDay = '0105'");
    draw();
    EXPECT_EQ(cardColumns, 0);
}

TEST_F(RaceCardTest, AnEntriesListHasNoNumbersAndNoCaps)
{
    writeRace(DataCn, 8);
    exec("UPDATE UMA_RACE SET Wakuban = '0', Umaban = '00', DataKubun = '1' WHERE MonthDay = '0105'");
    CardKubun = "1";
    draw();
    EXPECT_EQ(UmaWaku[1], "11");
    EXPECT_EQ(UmaWaku[8], "18");
    EXPECT_EQ(UmaBamei[1], "アオゾラノキセキ");   // horse-name order
    EXPECT_EQ(UmaBamei[2], "エアリアルステップ");
    // Inside the borders: a white box whose white number does not show, no slot number,
    // no cap.
    EXPECT_EQ(count(942, 4, 993, 32, kBlack) + count(942, 4, 993, 32, kWhite), 51 * 28);
    EXPECT_EQ(count(942, 4, 993, 32, kBlack), 0);
    EXPECT_EQ(count(942, 35, 993, 62, kBlack), 0);
    EXPECT_EQ(count(942, 65, 993, 84, kBlack), 0);
    // Columns never merge: every border keeps both pixels.
    for (int k = 2; k <= 8; ++k)
        EXPECT_EQ(canvas.Point(columnSpan(k, 1).right, 300), kBlack) << k;
}

TEST_F(RaceCardTest, HeaderLinesOfTheRace)
{
    writeRace(DataCn, 8);
    chooseRace("11");
    Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
    RaceTitleTexts t = raceTitleTexts();
    EXPECT_EQ(text(t.txtRno), "11R");
    EXPECT_EQ(text(t.txtRnm), " 第12回 ニューイヤーステークス");
    EXPECT_EQ(text(HeadText1), " 第12回 ");
    EXPECT_EQ(text(HeadGrade), "");
    EXPECT_EQ(text(t.txtRnm3), "３歳以上オープン (混合) 馬齢 ");
    EXPECT_EQ(text(HeadText2), "３歳以上");
    EXPECT_EQ(text(HeadText3), "オープン");
    EXPECT_EQ(text(HeadJyoken), "(混合)");
    EXPECT_EQ(text(HeadText5), "馬齢");
    EXPECT_EQ(text(t.txtRnm2), "芝右外1600ｍ　発走15時45分  ");
    EXPECT_EQ(t.countLine, RaceTitleTexts::Count::Hide);
    EXPECT_FALSE(t.txtTenko);

    for (const char* sql : {
             "INSERT INTO COURSE_CHANGE (Year, MonthDay, JyoCD, RaceNum, HappyoTime, AtoTruckCD, AtoKyori)"
             " VALUES ('2027', '0105', '06', '11', '01051000', '24', '1800')",
             "INSERT INTO COURSE_CHANGE (Year, MonthDay, JyoCD, RaceNum, HappyoTime, AtoTruckCD, AtoKyori)"
             " VALUES ('2027', '0105', '06', '11', '01050900', '17', '2000')",
             "INSERT INTO HASSOU_JIKOKU_CHANGE (Year, MonthDay, JyoCD, RaceNum, HappyoTime, AtoJi, AtoFun)"
             " VALUES ('2027', '0105', '06', '11', '01051100', '16', '05')",
             "UPDATE RACE SET RaceNum = '01', Nkai = '000', Kakko = '若駒', DataKubun = '7', SibaBabaCD = '0',"
             " DirtBabaCD = '3', TenkoCD = '2'"})
        exec(sql);
    exec("UPDATE UMA_RACE SET RaceNum = '01' WHERE MonthDay = '0105'");
    exec("UPDATE COURSE_CHANGE SET RaceNum = '01'");
    exec("UPDATE HASSOU_JIKOKU_CHANGE SET RaceNum = '01'");
    chooseRace("01");
    HeadText1 = "left over";
    Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
    t = raceTitleTexts();
    EXPECT_EQ(text(t.txtRno), " 1R");
    EXPECT_EQ(text(t.txtRnm), "ニューイヤーステークス");
    EXPECT_EQ(text(HeadText1), "");
    exec("UPDATE RACE SET Nkai = '   '");   // a blank edition is none either
    Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
    t = raceTitleTexts();
    EXPECT_EQ(text(t.txtRnm), "ニューイヤーステークス");
    EXPECT_EQ(text(HeadText1), "");
    EXPECT_EQ(text(t.txtRnm2), "ダ右1800ｍ　発走16時05分   (若駒)");
    EXPECT_EQ(text(t.txtTenko.value_or("none")), "天候：曇");
    EXPECT_EQ(text(t.txtBaba.value_or("none")), "ダート：重");
    EXPECT_EQ(t.countLine, RaceTitleTexts::Count::Keep);

    exec("UPDATE RACE SET DataKubun = '1', Hondai = ' ', GradeCD = ' '");
    Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
    t = raceTitleTexts();
    EXPECT_EQ(text(t.txtRnm), "３歳以上オープン");
    EXPECT_EQ(text(t.txtRnm3), "(混合) 馬齢 ");
    EXPECT_EQ(t.countLine, RaceTitleTexts::Count::Show);
    EXPECT_EQ(text(t.txtTokubetu), "出走予定馬  8頭");
}

} // namespace
