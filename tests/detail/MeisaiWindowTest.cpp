/*
 * Tests the detail window as a whole: opening and closing, stepping between runners, the runner
 * buttons and silks, and the header picture with number, marks, name, weight and jockey. It also
 * checks how long a window keeps its tabs. Header checks draw the expected text with drawn() on a
 * white PictureBox in the same font and place, then compare pixels with sameRect, allWhite or
 * hasColor. Several tests set card state directly before a click or an open: the Uma* arrays, Sel*
 * and Meisai* values, CardKubun and the Toku* values.
 */
#include "DetailFixture.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "card/CardPictures.h"
#include "detail/basMeisai.h"
#include "access/MainState.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Settings.h"
#include "silks/SilksPalette.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <utility>

namespace {

// The picture of a text as the header draws it, for comparing strips of the header.
PictureBox drawn(double x, double y, double size, bool bold, const QString& text, long color = 0)
{
    // The canvas is white, as allWhite expects, and at least as large as the strips compared, in
    // the header's own coordinates.
    PictureBox p(680, 51, 0xFFFFFF);
    p.setFontName("ＭＳ ゴシック");
    p.setFontSize(size);
    p.setFontBold(bold);
    p.setForeColor(color);
    p.setCurrentX(x);
    p.setCurrentY(y);
    // StayOnLine leaves CurrentX at the end of the text, which WeightAndJockeyInBlueWhereChanged
    // reads to find where the jockey starts.
    p.Print(text, PrintEnd::StayOnLine);
    return p;
}

// True when the rectangle of both pictures holds the same pixels.
bool sameRect(const PictureBox& a, const PictureBox& b, const QRect& r)
{
    // Both ends are inclusive, since QRect's bottom() and right() are the last row and column
    // inside it.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.Point(x, y) != b.Point(x, y))
                return false;
    return true;
}

bool allWhite(const PictureBox& a, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.Point(x, y) != 0xFFFFFF)
                return false;
    return true;
}

bool hasColor(const PictureBox& a, const QRect& r, long color)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.Point(x, y) == color)
                return true;
    return false;
}

TEST_F(DetailTest, TheFiveTabsOfOneRunner)
{
    // A sample runner with a record: runner 5 and a few rivals with runs at today's course.
    update("UMA",
           "BameiEng = 'Aerial Step (JPN)', RuikeiSyutokuHeichi = '52000', RuikeiHonsyoHeiti = '98000',"
           " RuikeiFukaHeichi = '1200', SogoChakukaisu1 = '3', SogoChakukaisu2 = '2', SogoChakukaisu3 = '1',"
           " SogoChakukaisu6 = '2', ChuoChakukaisu1 = '3', ChuoChakukaisu2 = '2', ChuoChakukaisu3 = '1',"
           " ChuoChakukaisu6 = '2', Ba2Chakukaisu1 = '2', Ba2Chakukaisu2 = '1', Ba3Chakukaisu1 = '1',"
           " Ba3Chakukaisu2 = '1', Ba3Chakukaisu3 = '1', Ba3Chakukaisu6 = '2', Kyori1Chakukaisu1 = '2',"
           " Kyori1Chakukaisu2 = '1', Kyori2Chakukaisu1 = '1', Kyori2Chakukaisu2 = '1', Kyori2Chakukaisu3 = '1',"
           " Kyori2Chakukaisu6 = '2', Jyotai1Chakukaisu1 = '3', Jyotai1Chakukaisu2 = '1', Jyotai2Chakukaisu2 = '1',"
           " Jyotai2Chakukaisu3 = '1', Jyotai2Chakukaisu6 = '2', Kyakusitu1 = '1', Kyakusitu2 = '5',"
           " Kyakusitu3 = '2', RaceCount = '008', Ketto3InfoBamei3 = 'Storm Ridge', Ketto3InfoBamei7 = 'ノーザンライト',"
           " Ketto3InfoBamei8 = 'ハッピーデイズ'",
           "KettoNum = ?", {horse(5)});
    dropPastRuns();
    const QString h = horse(5);
    pastRun(h, "2026", "1227", {{"RaceNum", "11"}, {"JyoCD", "06"}, {"Kaiji", "05"}, {"Nichiji", "08"},
                                {"KakuteiJyuni", "01"}, {"Time", "1332"}, {"RecordUpKubun", "2"}, {"Jyuni1c", "04"},
                                {"Jyuni2c", "04"}, {"Jyuni3c", "03"}, {"Jyuni4c", "02"}, {"Bamei", "エアリアルステップ"},
                                {"Bamei1", "シルバーティアラ"}, {"TimeDiff", "-001"}, {"HaronTimeL3", "338"}},
            {{"Ryakusyo10", "ターコイズＳ"}, {"Ryakusyo6", "ターコイＳ"}, {"GradeCD", "C"},
             {"TrackCD", "18"}, {"SyussoTosu", "16"}});
    pastRun(h, "2026", "1122", {{"RaceNum", "10"}, {"KakuteiJyuni", "03"}, {"Ninki", "04"}, {"Time", "1347"},
                                {"Bamei", "エアリアルステップ"}, {"TimeDiff", "+004"}},
            {{"Ryakusyo6", "ノベンバＳ"}, {"JyokenCD5", "016"}, {"TenkoCD", "2"}, {"SibaBabaCD", "2"}});
    pastRun(h, "2026", "0621", {{"RaceNum", "09"}, {"JyoCD", "09"}, {"KakuteiJyuni", "02"}, {"Time", "2001"},
                                {"Bamei", "エアリアルステップ"}},
            {{"Ryakusyo6", " "}, {"JyokenCD5", "010"}, {"Kyori", "2000"}, {"TrackCD", "17"}});
    pastRun(h, "2026", "0524", {{"RaceNum", "08"}, {"KakuteiJyuni", "01"}, {"Time", "1350"},
                                {"Bamei", "エアリアルステップ"}},
            {{"Ryakusyo6", " "}, {"JyokenCD5", "005"}});
    pastRun(horse(2), "2026", "1122", {{"RaceNum", "10"}, {"Time", "1345"}});
    pastRun(horse(9), "2026", "1227", {{"RaceNum", "11"}, {"JyoCD", "06"}, {"Kaiji", "05"}, {"Nichiji", "08"},
                                       {"Time", "1335"}, {"KakuteiJyuni", "02"}});
    update("UMA", "Kyakusitu1 = '4', Kyakusitu2 = '2'", "KettoNum = ?", {horse(1)});
    update("UMA", "Kyakusitu3 = '3', Kyakusitu4 = '3'", "KettoNum = ?", {horse(2)});

    frmMeisai& w = open(5);
    EXPECT_EQ(w.windowTitle(), "詳細表示");
    // MeisaiOpen is set while the window is open; OpeningTabPlacementAndClosing checks it is
    // cleared on close.
    EXPECT_TRUE(MeisaiOpen);
    EXPECT_EQ(w.lblYMD->text(), main->txtYMD->text() + " " + main->txtKaisai->text());
    EXPECT_EQ(w.lblRnm->text(), main->txtRno->text() + " " + main->txtRnm->text());
    EXPECT_TRUE(w.lblRnm2->text().endsWith("芝右外1600ｍ")) << w.lblRnm2->text().toStdString();
    EXPECT_EQ(MeisaiBamei, "エアリアルステップ");
    EXPECT_TRUE(w.chkTaisen->isVisibleTo(w.tabMeisai->widget(1)));
    EXPECT_TRUE(w.chkTaisen->isEnabled());
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    const char* const names[] = {"kihon", "kako", "joken", "zenba", "jyusyo"};
    for (int t = 0; t < 5; ++t) {
        w.tabMeisai->setCurrentIndex(t);
        // On tab 1 row 2 is picked, so the video button shows enabled; on tab 3 the search runs,
        // so the grid has rows for the picture.
        if (t == 1) {
            w.flexKako->setRow(2);
            emit w.flexKako->MouseUp(1, 0);
        }
        if (t == 3)
            w.cmdKensaku->click();
        shoot(w, QString("frmMeisai_tab%1_%2").arg(t).arg(names[t]));
    }
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join("; ").toStdString();
}

TEST_F(DetailTest, TheDetailCommandOpensOnTheRunnerShownLast)
{
    ASSERT_TRUE(main->cmdTbSho->isEnabled());
    ASSERT_TRUE(main->mnuOptItem[31]->isEnabled());
    main->cmdTbSho->click();
    ASSERT_NE(meisaiForm(), nullptr);
    // With no runner shown before, the command opens on runner 1.
    EXPECT_EQ(MeisaiUmaban, 1);
    meisaiForm()->cmdUno[6]->click();
    unloadMeisai();
    // The menu item reopens on runner 6, the last one shown.
    main->mnuOptItem[31]->trigger();
    EXPECT_EQ(MeisaiUmaban, 6);
    EXPECT_EQ(MeisaiBamei, "マツカゼ");
    // Another race unloads the window.
    main->cmdRaceNum[1]->click();
    EXPECT_EQ(meisaiForm(), nullptr);
    EXPECT_EQ(MeisaiUmaban, 0);
}

// The silks come from the card and the runner's button is the one the card's direction
// puts it on.
TEST_F(DetailTest, SilksAndButtonFollowTheCardsDirection)
{
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        CardDirection = direction;
        redrawCard();
        frmMeisai& w = open(5);
        // Runner 5's silks sit on the card at x 721 in direction 1 and x 226 in direction 2, from
        // y 85; a 53 × 49 area is sampled every 4 pixels.
        const int x = direction == 1 ? 721 : 226;
        for (int dy = 0; dy < 49; dy += 4)
            for (int dx = 0; dx < 53; dx += 4)
                ASSERT_EQ(w.picFukuBox.Point(dx, dy), main->Picture4Box.Point(x + dx, 85 + dy)) << dx << "," << dy;
        // Slots run backwards in direction 2, slot 19 − n: runner 5 is on 14 and runner 7 on 12.
        QPushButton* five = w.cmdUno[direction == 1 ? 5 : 14];
        EXPECT_EQ(frmMeisai::ButtonColor(five), FKColor[3]);
        EXPECT_EQ(five->text(), "5");
        EXPECT_EQ(MeisaiUmaban, 5);
        w.cmdUno[direction == 1 ? 7 : 12]->click();
        EXPECT_EQ(MeisaiUmaban, 7);
        // The button left behind loses its colour (-1).
        EXPECT_EQ(frmMeisai::ButtonColor(five), -1);
        EXPECT_EQ(MeisaiBamei, "トウホクノヒカリ");
    }
}

TEST_F(DetailTest, HeaderNumberMarksAndNames)
{
    struct Case {
        const char* mark;
        int icons;
    };
    // Mark codes and how many icons each is expected to draw: 12 three and 07 two; blank, 00 and
    // 13 none.
    const Case cases[] = {{"12", 3}, {"  ", 0}, {"00", 0}, {"13", 0}, {"07", 2}};
    const PictureBox& marks = main->picUKigo;
    const PictureBox number = drawn(60, 15, 16, true, " 5");
    // The marks start 10 px after the number.
    const int x = static_cast<int>(60 + number.TextWidth(" 5") + 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        update("UMA_RACE", "UmaKigoCD = ?", "Umaban = '05' AND DataKubun = '2'", {c.mark});
        frmMeisai& w = open(5);
        const PictureBox& pic = w.picDtlBox;
        // The strip is x − 70 wide, the width of " 5", and covers the number only.
        EXPECT_TRUE(sameRect(pic, number, QRect(60, 15, x - 70, 30)));
        if (c.icons == 3) {
            // 父, 市, 地 in circles at x, x + 16, x + 31.
            const int cells[][2] = {{15, 0}, {30, 0}, {45, 0}};
            const int at[] = {x, x + 16, x + 31};
            for (int k = 0; k < 3; ++k)
                for (int dy = 0; dy < 15; ++dy)
                    for (int dx = 0; dx < 15; ++dx)
                        ASSERT_EQ(pic.Point(at[k] + dx, 18 + dy), marks.Point(cells[k][0] + dx, cells[k][1] + dy));
        }
        if (c.icons == 0) {
            EXPECT_TRUE(allWhite(pic, QRect(x, 18, 10, 15)));
        }
        // The name starts advance + 10 px after x: 10, 35 and 50 for none, two and three icons.
        const int advance[] = {0, 10, 25, 40};
        const PictureBox name = drawn(x + advance[c.icons] + 10, 15, 16, true, "エアリアルステップ");
        EXPECT_TRUE(sameRect(pic, name, QRect(x + advance[c.icons] + 10, 15, 200, 25)));
    }
}

TEST_F(DetailTest, WeightAndJockeyInBlueWhereChanged)
{
    struct Case {
        const char* name;
        const char* stage;
        const char* futan;        // the row's weight (the card shows UmaFutan)
        const char* futanBefore;
        const char* kisyuBefore;
        const char* cardWeight;   // as the header shows it
        bool weightBlue;
        bool jockeyBlue;
    };
    // Runner 5 carries 575 on the card.
    const Case cases[] = {
        {"card weight as the row", "2", "575", "000", "00000", "57.5", false, false},
        {"card weight differs from the row", "2", "545", "000", "00000", "57.5", true, false},
        {"result stage, jockey unchanged", "7", "575", "000", "00000", "57.5", false, false},
        {"result stage, jockey changed", "7", "575", "000", "01010", "57.5", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        update("UMA_RACE", "DataKubun = ?, Futan = ?, FutanBefore = ?, KisyuCodeBefore = ?, MinaraiCDBefore = '0'",
               "Umaban = '05' AND Year = '2027'", {c.stage, c.futan, c.futanBefore, c.kisyuBefore});
        frmMeisai& w = open(5);
        const PictureBox& pic = w.picDtlBox;
        // 0xFF0000 is the colour the test's name calls blue.
        const long weightColor = c.weightBlue ? 0xFF0000 : 0x000000;
        PictureBox expected = drawn(500, 15, 12, false, UmaMinarai[5] + "   " + c.cardWeight, weightColor);
        // CurrentX after drawing is the end of the weight, where the jockey's strip starts.
        const int end = static_cast<int>(expected.CurrentX());
        EXPECT_TRUE(sameRect(pic, expected, QRect(500, 15, end - 500, 18)));
        const QRect jockey(end, 15, 60, 18);
        // The jockey's strip should hold only one of the two colours.
        EXPECT_EQ(hasColor(pic, jockey, 0xFF0000), c.jockeyBlue);
        EXPECT_EQ(hasColor(pic, jockey, 0x000000), !c.jockeyBlue);
        if (!c.weightBlue && !c.jockeyBlue) {   // the weight, a blank, the jockey: 「57.5 騎手名」
            const PictureBox line = drawn(500, 15, 12, false, UmaMinarai[5] + "   " + c.cardWeight + " " + UmaKisyu[5]);
            EXPECT_TRUE(sameRect(pic, line, QRect(500, 15, static_cast<int>(line.CurrentX()) - 500, 18)));
        }
        // The row is restored before the next case.
        update("UMA_RACE", "DataKubun = '2', Futan = '575'", "Umaban = '05' AND Year = '2027'");
    }
    // 545 shows its tenth, 550 none.
    for (const char* weight : {"545", "550"}) {
        // UmaFutan is set on the card directly: 545 shows as 54.5 and 550 as 55, both blue against
        // the row's 575.
        UmaFutan[5] = weight;
        frmMeisai& w = open(5);
        const PictureBox expected = drawn(500, 15, 12, false, weight == QString("545") ? "   54.5" : "   55", 0xFF0000);
        EXPECT_TRUE(sameRect(w.picDtlBox, expected, QRect(500, 15, static_cast<int>(expected.CurrentX()) - 500, 18)));
    }
}

TEST_F(DetailTest, WinOddsAndBodyWeightFromTheCard)
{
    struct Case {
        const char* tanOdds;
        const char* oddsStr;
        const char* shows;
    };
    // **** and ---- show ﾄﾘｹｼ and 0000 shows nothing; 0034 shows 3.4倍 only when the odds string is
    // not empty.
    const Case cases[] = {{"****", "1.5", "ﾄﾘｹｼ"}, {"----", "1.5", "ﾄﾘｹｼ"}, {"0000", "0", ""}, {"0034", "3.4", "3.4倍"},
                          {"0034", "", ""}};
    frmMeisai& w = open(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        UmaTanOdds[6] = c.tanOdds;
        UmaOddsStr[6] = c.oddsStr;
        UmaTaijyu[6] = "480(+4)";
        // The click makes the window read runner 6 from the card arrays just set.
        w.cmdUno[6]->click();
        EXPECT_EQ(w.lblTansyo->text(), QString::fromUtf8(c.shows));
        EXPECT_EQ(w.lblBataijyu->text(), "480(+4)");
    }
}

TEST_F(DetailTest, NextAndPreviousStopAtTheEndsOfTheField)
{
    frmMeisai& w = open(18);
    // At runner 18 the next step refuses, and both numbers stay.
    w.cmdNext->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"次のデータはありません。"});
    EXPECT_EQ(SelUmaban, 18);
    EXPECT_EQ(MeisaiUmaban, 18);
    w.cmdPrev->click();
    EXPECT_EQ(MeisaiUmaban, 17);
    EXPECT_EQ(frmMeisai::ButtonColor(w.cmdUno[17]), FKColor[3]);
    EXPECT_EQ(frmMeisai::ButtonColor(w.cmdUno[18]), -1);
    // SelUmaban 0 does not stop the step: it goes from MeisaiUmaban 17 to 16.
    SelUmaban = 0;   // a click on the card that hit no runner
    w.cmdPrev->click();
    EXPECT_EQ(MeisaiUmaban, 16);
    w.cmdUno[1]->click();
    w.cmdPrev->click();
    EXPECT_EQ(boxes.prompts().last(), "前のデータはありません。");
    EXPECT_EQ(MeisaiUmaban, 1);
}

TEST_F(DetailTest, ARegistrantListStepsWithinItsPage)
{
    frmMeisai& w = open(1);
    CardKubun = "T";
    TokuTorokuTosu = "40";
    struct Case {
        int slot;
        const char* num;
        bool next;
        const char* prompt;
    };
    // 40 registrants on pages of 18 make pages of 18, 18 and 4. Slot 18 with 036 ends page two but
    // not the list, so the prompt is to open the next card. Slot 4 with 040 is the last
    // registrant, slot 1 with 019 starts page two, and 001 is the first of all.
    const Case cases[] = {
        {18, "036", true, "一旦閉じて、次の出馬表を表示して下さい。"},
        {4, "040", true, "次のデータはありません。"},
        {1, "019", false, "一旦閉じて、前の出馬表を表示して下さい。"},
        {1, "001", false, "前のデータはありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        SelUmaban = c.slot;
        MeisaiUmaban = c.slot;
        TokuUmaNum = c.num;
        (c.next ? w.cmdNext : w.cmdPrev)->click();
        EXPECT_EQ(boxes.prompts().last(), QString::fromUtf8(c.prompt));
        // A refused step leaves the slot and the registrant number as they were.
        EXPECT_EQ(SelUmaban, c.slot);
        EXPECT_EQ(TokuUmaNum, c.num);
    }
}

TEST_F(DetailTest, OpeningTabPlacementAndClosing)
{
    struct Case {
        const char* tab;
        const char* last;   // MeisaiTabZen, empty for none stored
        const char* card;
        int opens;
    };
    // Setting 2 opens tab 2; 9 opens tab 0, or the stored last tab 4 when there is one. On a "T"
    // card, tab 3 is disabled and setting 3 opens tab 0.
    const Case cases[] = {{"2", "", "2", 2}, {"9", "", "2", 0}, {"9", "4", "2", 4}, {"3", "", "T", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + "/" + c.last + "/" + c.card);
        SaveSetting("SubForm", "MeisaiTab", c.tab);
        SaveSetting("SubForm", "MeisaiTabZen", c.last);
        CardKubun = c.card;
        frmMeisai& w = loadMeisai(main.get());
        EXPECT_EQ(w.tabMeisai->currentIndex(), c.opens);
        EXPECT_EQ(w.tabMeisai->isTabEnabled(3), CardKubun != "T");
        unloadMeisai();
        // Back to a normal card for the next case.
        CardKubun = "2";
    }
    SaveSetting("SubForm", "MeisaiTab", "0");
    frmMeisai& w = open(3);
    EXPECT_EQ(w.pos(), QPoint(33, 33));
    w.tabMeisai->setCurrentIndex(2);
    w.resize(900, 640);
    // The tab widget is 25 px narrower than the window, and the grid 247 px shorter.
    EXPECT_EQ(w.tabMeisai->width(), 900 - 25);
    EXPECT_EQ(w.flexKako->height(), 640 - 247);
    // The window hides and shows with the main window.
    main->showMinimized();
    EXPECT_FALSE(w.isVisible());
    main->showNormal();
    EXPECT_TRUE(w.isVisible());
    w.cmdOk->click();
    EXPECT_FALSE(MeisaiOpen);
    EXPECT_EQ(meisaiForm(), nullptr);
    // Closing clears SelUmaban but keeps MeisaiUmaban 3; it stores the last tab 2 and the width
    // 900 px as 13500, 15 a pixel.
    EXPECT_EQ(SelUmaban, 0);
    EXPECT_EQ(MeisaiUmaban, 3);
    EXPECT_EQ(GetSetting("SubForm", "MeisaiTabZen"), "2");
    EXPECT_EQ(GetSetting("SubForm", "MeisaiWidth"), "13500");
}

// The field's pages are built once a window: a change of the data shows only in a new one.
TEST_F(DetailTest, TheFieldsPagesAreBuiltOncePerOpening)
{
    frmMeisai& w = open(1);
    w.tabMeisai->setCurrentIndex(3);
    // KyakuEdited is set once tab 3 has been built.
    EXPECT_TRUE(w.KyakuEdited);
    EXPECT_EQ(w.flexALLKyaku->TextMatrix(1, 2), "0");
    // The change comes after the build; a step and returns to the tab do not rebuild, so it still
    // shows 0 while a new window shows 7.
    update("UMA", "Kyakusitu1 = '7'", "KettoNum = ?", {horse(1)});
    w.tabMeisai->setCurrentIndex(4);
    EXPECT_TRUE(w.JyusyoEdited);
    w.tabMeisai->setCurrentIndex(3);
    w.cmdNext->click();
    EXPECT_EQ(w.flexALLKyaku->TextMatrix(1, 2), "0");
    unloadMeisai();
    frmMeisai& again = open(1);
    again.tabMeisai->setCurrentIndex(3);
    EXPECT_EQ(again.flexALLKyaku->TextMatrix(1, 2), "7");
}

} // namespace

// The shown runner's button keeps its highlight, as it is drawn, whatever the window does
// next: a change of tab, the best-time search.
TEST_F(DetailTest, TheShownRunnersButtonStaysHighlighted)
{
    frmMeisai& w = open(5);
    QApplication::processEvents();
    auto drawn = [&](int index) {
        const QImage image = w.cmdUno[index]->grab().toImage();
        // The face is shaded, so one pixel 4 px below the centre of the top edge is sampled.
        return image.pixelColor(image.width() / 2, 4);
    };
    // The button face is shaded: the highlight is the colour the button shows at opening.
    const QColor highlight = drawn(5);
    const QColor plain = drawn(6);
    // The highlight's blue is at least 60 below the plain button's.
    ASSERT_LT(highlight.blue(), plain.blue() - 60);   // FKColor(3) is yellow
    // Button 7 matches button 6, so plain is the unhighlighted look.
    ASSERT_EQ(drawn(7), plain);
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"tab 3", [&] { w.tabMeisai->setCurrentIndex(3); }},
        {"search", [&] { w.cmdKensaku->click(); }},
        {"tab 1", [&] { w.tabMeisai->setCurrentIndex(1); }},
        {"tab 4", [&] { w.tabMeisai->setCurrentIndex(4); }},
    };
    // Each step is followed by a repaint before both buttons are checked again.
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        QApplication::processEvents();
        EXPECT_EQ(drawn(5), highlight);
        EXPECT_EQ(drawn(6), plain);
    }
    w.tabMeisai->setCurrentIndex(3);
    QApplication::processEvents();
    shoot(w, "detail_after_tab_change");
}
