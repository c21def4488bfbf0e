// The frame-only card: Start of its dialog with the input file, the card drawn on the
// canvas, the header column, and the reduced print beside it as PDF pages.
#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/VbScrollBar.h"
#include "print/card/WakPictures.h"
#include "print/card/WakuFile.h"
#include "print/card/WakuState.h"
#include "print/card/frmWakPrint.h"
#include "silks/QuizOwners.h"
#include "silks/SilksPalette.h"
#include "support/Cp932File.h"
#include "support/FileSizeLimit.h"
#include "support/Headlines.h"
#include "support/PdfPages.h"
#include "support/Screenshot.h"
#include "support/TestProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace {

// Where runner i's column starts in the card direction.
int x0Of(int i)
{
    // Reads the global CardDirection at each call, so tests set it first. In direction 1, runner 1
    // starts at 960 and each later runner 55 further left (runner 3 at 850). Otherwise runner 1
    // starts at 25 and runner 3 at 135.
    return CardDirection == 1 ? 960 - 55 * (i - 1) : 25 + 55 * (i - 1);
}

// The x range of the pixels of a colour inside a box; nothing when there is none.
std::optional<std::pair<int, int>> spanOf(const PictureBox& canvas, long color, int x1, int y1, int x2, int y2)
{
    // The first match sets both ends. Later matches move only the right end, which is correct
    // because x rises in the outer loop. White pixels at x 540 to 552 give {540, 552}, and a box
    // with no such pixel gives nullopt.
    std::optional<std::pair<int, int>> span;
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (canvas.Point(x, y) == color) {
                if (!span)
                    span = {x, x};
                span->second = x;
            }
    return span;
}

// The test outputs beside the test program.
QString outputFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    // mkpath also succeeds when the folder already exists, so every test can call this.
    QDir().mkpath(folder);
    return folder;
}

// The box of the page's dark pixels (the black rules) at 144 dpi (2 pixels a point).
QRect inkBox(const QImage& page)
{
    // Uniting 1×1 rects grows the box from nothing. A page with no pixel darker than grey 64
    // leaves an empty QRect, so light or coloured marks never count.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 64)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Both bounds are inclusive, so x3 - 18 to x3 + 33 spans 52 columns.
int countOf(const PictureBox& canvas, long color, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            n += canvas.Point(x, y) == color;
    return n;
}

class WakuCard : public ::testing::Test {
protected:
    WakuCard()
    {
        // These globals are read by the dialog and by DispRace, so each test starts from direction
        // 1 on a grey card.
        ColorSet = "0";
        CardDirection = 1;
        CardBackColor = 0xC0C0C0;
        // Every printed document in these tests goes to one PDF in the test folder. pdf() can use
        // folder here because members are built before the constructor body runs.
        sendDocumentsToPdf(pdf());
    }
    ~WakuCard() override
    {
        // Stops sending to the PDF and clears the flags that Start, printing or a test may leave
        // set, so the next test starts from the same state.
        sendDocumentsToPdf({});
        BusyFlag = false;
        WakPrintMode = false;
        HenkoOpen = false;
        PrnCancel = false;
        CardDirection = 1;
        SelUmaban = 0;
    }

    QString pdf() const { return folder.path() + "/card.pdf"; }

    // The dialog loaded with the runner count and the print options.
    frmWakPrint& open(int tosu, bool entry = false)
    {
        // emplace destroys any earlier dialog first, so each loop case gets a fresh one built on
        // the same pictures and printer.
        dialog.emplace(pictures.host(), printer);
        dialog->Form_Load();
        // The entry check box and the runner count are set only after Form_Load has run.
        dialog->chkEnt->setChecked(entry);
        dialog->vsbTosu->setValue(tosu);
        return *dialog;
    }

    // Declared first so pdf() works in the constructor. The dialog, declared last, is destroyed
    // before the printer and pictures it was given.
    TestProgramFolder folder;
    WakPictures pictures;
    Printer printer;
    std::optional<frmWakPrint> dialog;
};

} // namespace

TEST_F(WakuCard, StartWritesTheRaceLineOfAChangedRaceOnly)
{
    frmWakPrint& d = open(10);
    d.vsbRNo->setValue(11);
    d.cmdStart->click();
    // cp932FileText shows each line end as "|", so an empty string means the file holds no line.
    EXPECT_EQ(cp932FileText(WakuDatPath()), "");   // nothing changed: no line

    d.vsbTosu->setValue(16);
    d.txtRName->setPlainText("冬凪記念");
    d.cmbTrk->setCurrentIndex(1);
    d.cmbKyori->setCurrentIndex(13);
    d.cmdStart->click();
    // The fields follow the boxes: race 11, then 0, runner count 16, the race name, then the track
    // and distance indexes 1 and 13.
    EXPECT_EQ(cp932FileText(WakuDatPath()), "11,0,16,冬凪記念,1,13|");
    // The held values are those of the load, so a second Start writes the line again, at
    // the end: after a line of another race that came in meanwhile.
    writeCp932File(WakuDatPath(), "11,0,16,冬凪記念,1,13\r\n5,0,12,他,2,3\r\n");
    d.cmdStart->click();
    EXPECT_EQ(cp932FileText(WakuDatPath()), "5,0,12,他,2,3|11,0,16,冬凪記念,1,13|");
}

TEST_F(WakuCard, StartRefusesBoxesOutOfRangeInTheirOrder)
{
    struct Case {
        const char* name;
        std::function<void(frmWakPrint&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"runner count", [](frmWakPrint& d) { d.txtTosu->setText("19"); }, "頭数は５～１８に設定して下さい！"},
        {"reduction", [](frmWakPrint& d) { d.txtRitu->setText("49"); }, "縮小印刷倍率は５０～１００に設定して下さい！"},
        {"copies", [](frmWakPrint& d) { d.txtBusu->setText("51"); }, "印刷部数は１～５０に設定して下さい！"},
        {"race number first", [](frmWakPrint& d) {
             // Copies and race number are both out of range, yet only the race number message
             // appears, so the race number is checked before the copies.
             d.txtBusu->setText("51");
             d.txtRNo->setText("13");
         }, "レース№は０～１２に設定して下さい！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmWakPrint& d = open(10);
        {
            // Any prompt raised while the box is spoiled goes to this script, so the next script
            // records Start's prompts alone.
            MsgBoxScript quiet;
            c.spoil(d);
        }
        MsgBoxScript script;
        d.cmdStart->click();
        EXPECT_EQ(script.prompts(), QStringList{c.message});
        EXPECT_FALSE(BusyFlag);
        EXPECT_FALSE(QFile::exists(pdf()));
    }
}

// A full data folder: Start stops after the file's message, before any job state is set,
// and the file stays as it was. A failed discard brings the dialog back as a No does.
TEST_F(WakuCard, StartStopsWhenTheInputFileCannotBeWritten)
{
    // One race line and one runner line of race 1, which FileSizeLimit keeps from being written
    // back.
    const QString old = "1,0,10,,0,0\r\n1,3,馬,騎手,ｷ,赤,0,\r\n";
    const struct {
        const char* write;
        bool changeRace;
        std::deque<int> answers;
        QStringList prompts;
        frmWakPrint::LeftAs outcome;
        bool hidden;
    } cases[] = {
        {"the race line", true, {}, {"を書き込めませんでした。"}, frmWakPrint::Closed, false},
        {"the discard", false, {vbYes}, {"前回入力した同レースのデータを破棄します", "を書き込めませんでした。"},
         frmWakPrint::ShowAgain, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        writeCp932File(WakuDatPath(), old);
        frmWakPrint& d = open(10, true);
        d.show();
        d.vsbRNo->setValue(1);
        if (c.changeRace)
            d.cmbKyori->setCurrentIndex(3);
        MsgBoxScript script(c.answers);
        {
            // The limit holds only while Start runs, so the file can be read back afterwards.
            FileSizeLimit full(8);
            d.cmdStart->click();
        }
        ASSERT_EQ(script.prompts().size(), c.prompts.size());
        for (int k = 0; k < c.prompts.size(); ++k)
            EXPECT_TRUE(script.prompts()[k].endsWith(c.prompts[k])) << script.prompts()[k].toStdString();
        EXPECT_EQ(script.flags().back() & vbCritical, vbCritical);
        EXPECT_EQ(d.Outcome, c.outcome);
        EXPECT_EQ(d.isHidden(), c.hidden);
        // The file is unchanged because each failed write leaves the old lines in place.
        EXPECT_EQ(cp932FileText(WakuDatPath()), "1,0,10,,0,0|1,3,馬,騎手,ｷ,赤,0,|");
        // Nothing of the entry job is set: the flags stay false, no entry window opens and the
        // card keeps its grey background.
        EXPECT_FALSE(BusyFlag || WakPrintMode || HenkoOpen);
        EXPECT_EQ(pictures.entriesOpened, 0);
        EXPECT_EQ(pictures.Picture4.BackColor(), 0xC0C0C0);
    }
}

TEST_F(WakuCard, EditingWithoutAFileIsRefusedAndDiscardAsksFirst)
{
    frmWakPrint& d = open(10, true);
    // optSinki[1] edits the last input, which needs the file, and no file exists yet.
    d.optSinki[1]->setChecked(true);
    {
        MsgBoxScript script;
        d.cmdStart->click();
        EXPECT_EQ(script.prompts(), QStringList{"前回入力データがありません、「破棄」にして下さい。"});
        EXPECT_EQ(pictures.entriesOpened, 0);
    }

    // Race 1's race line and one runner line, plus a runner line of race 2. The first field is the
    // race number.
    writeCp932File(WakuDatPath(), "1,0,10,,0,0\r\n1,3,馬,騎手,ｷ,赤,0,\r\n2,1,他,騎手,ｷ,青,0,\r\n");
    d.optSinki[0]->setChecked(true);
    {
        MsgBoxScript script({vbNo});
        d.cmdStart->click();
        EXPECT_EQ(script.prompts(), QStringList{"前回入力した同レースのデータを破棄します"});
        EXPECT_EQ(d.Outcome, frmWakPrint::ShowAgain);
        // No leaves the file as it was and asks for the dialog again.
        EXPECT_EQ(cp932FileText(WakuDatPath()), "1,0,10,,0,0|1,3,馬,騎手,ｷ,赤,0,|2,1,他,騎手,ｷ,青,0,|");
        EXPECT_FALSE(BusyFlag);
    }
    {
        MsgBoxScript script({vbYes});
        d.cmdStart->click();
        // Yes removes only race 1's runner line; both race 1's race line and race 2's line stay.
        EXPECT_EQ(cp932FileText(WakuDatPath()), "1,0,10,,0,0|2,1,他,騎手,ｷ,青,0,|");
        EXPECT_EQ(d.Outcome, frmWakPrint::EntryOpen);
        EXPECT_EQ(pictures.entriesOpened, 1);
        EXPECT_TRUE(BusyFlag && WakPrintMode && HenkoOpen);
        // The old card colour is saved and the entry card turns white.
        EXPECT_EQ(SaveBackColor, 0xC0C0C0);
        EXPECT_EQ(CardBackColor, 0xFFFFFF);
        // The race number is right-aligned in two places with an R after it; the empty name gives
        // "" and " ".
        EXPECT_EQ(pictures.header, QStringList({" 1R", "", " "}));
    }
}

TEST_F(WakuCard, FramesOfTheRunnerCountAndWhereTheirNumbersStand)
{
    struct Case {
        int n;
        std::vector<QString> frames;   // runners 1 to n
        int frame;                     // the frame whose number is looked for
        int numberX;                   // where it stands
        int direction = 1;
    };
    // Same formulas as x0Of, fixed to one direction so the cases do not depend on the global.
    auto x0 = [](int i) { return 960 - 55 * (i - 1); };
    auto x0Left = [](int i) { return 25 + 55 * (i - 1); };
    const Case cases[] = {
        {9, {"1", "2", "3", "4", "5", "6", "7", "8", "8"}, 8, x0Left(9) - 27, 2},
        {5, {"1", "2", "3", "4", "5"}, 4, x0(4)},
        {9, {"1", "2", "3", "4", "5", "6", "7", "8", "8"}, 8, x0(9) + 28},
        {16, {"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6", "7", "7", "8", "8"}, 7, x0(14) + 28},
        {17, {"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6", "7", "7", "8", "8", "8"}, 8, x0(16)},
        {18, {"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6", "7", "7", "7", "8", "8", "8"}, 7, x0(14)},
        {18, {"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "6", "6", "7", "7", "7", "8", "8", "8"}, 8, x0(17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        CardDirection = c.direction;
        frmWakPrint& d = open(c.n);
        pictures.Picture4.setBackColor(0xFFFFFF);
        CardBackColor = 0xFFFFFF;
        d.Waku_Disp();
        for (int i = 1; i <= c.n; ++i)
            EXPECT_EQ(UmaWaku[i], c.frames[i - 1]) << "runner " << i;
        // The white digit on the frame colour, within its boxes only.
        int first = 0, last = 0;
        for (int i = 1; i <= c.n; ++i)
            if (c.frames[i - 1] == QString::number(c.frame)) {
                first = first ? first : i;
                last = i;
            }
        // The search runs from the leftmost box's left edge (x0 - 18) to the rightmost's right
        // edge (x0 + 33). In direction 1 the last runner is the leftmost.
        const int from = c.direction == 1 ? x0(last) - 18 : x0Left(first) - 18;
        const int to = c.direction == 1 ? x0(first) + 33 : x0Left(last) + 33;
        // Rows 6 to 31 hold the frame numbers.
        const auto span = spanOf(pictures.Picture4, 0xFFFFFF, from, 6, to, 31);
        ASSERT_TRUE(span.has_value());
        // The digit may start up to 1 left or 5 right of the expected x.
        EXPECT_GE(span->first, c.numberX - 1);
        EXPECT_LE(span->first, c.numberX + 5);
        EXPECT_LE(span->second - span->first, 16);   // one digit
    }
}

TEST_F(WakuCard, WithoutFrameColoursTheBoxesAreWhiteAndTheCapsStayColoured)
{
    frmWakPrint& d = open(8);
    d.chkWaku->setChecked(false);
    pictures.Picture4.setBackColor(0xFFFFFF);
    CardBackColor = 0xFFFFFF;
    d.Waku_Disp();
    const int x3 = x0Of(3);
    // Frame 3 is runner 3 when there are 8 runners. Without frame colours its box holds no red,
    // and its digit is drawn in black instead.
    EXPECT_EQ(countOf(pictures.Picture4, FKColor[1], x3 - 18, 5, x3 + 33, 31), 0);   // frame 3: no red box
    EXPECT_GT(countOf(pictures.Picture4, 0x000000, x3, 6, x3 + 14, 31), 10);         // a black 3
    EXPECT_EQ(pictures.Picture4.Point(x3 + 6, 77), FKColor[1]);                      // a red cap

    d.chkWaku->setChecked(true);
    d.chkBosi->setChecked(false);
    // Cls clears the first drawing, so the white pixel at the cap comes from this pass.
    pictures.Picture4.Cls();
    d.Waku_Disp();
    EXPECT_EQ(pictures.Picture4.Point(x3 - 10, 20), FKColor[1]);
    EXPECT_EQ(pictures.Picture4.Point(x3 + 6, 77), 0xFFFFFF);   // the outline only
}

TEST_F(WakuCard, LocalRacingCapsAreHalfWhiteOrYellow)
{
    frmWakPrint& d = open(16);
    d.chkDoei->setChecked(true);
    pictures.Picture4.setBackColor(0xFFFFFF);
    CardBackColor = 0xFFFFFF;
    d.Waku_Disp();
    // Rows 67 to 81 and x0 - 4 to x0 + 20 cover one runner's cap.
    auto capColours = [&](int i, long color) { return countOf(pictures.Picture4, color, x0Of(i) - 4, 67,
                                                              x0Of(i) + 20, 81); };
    // With 16 runners, frames 1 and 2 are runners 1–2 and 3–4. Only the second runner of each
    // frame gets the two-coloured cap.
    EXPECT_GT(capColours(2, FKColor[11]), 40);   // frame 1: white and grey
    EXPECT_GT(capColours(2, 0xFFFFFF), 40);
    EXPECT_GT(capColours(4, FKColor[3]), 40);    // frame 2: yellow and black
    EXPECT_EQ(capColours(3, FKColor[3]), 0);     // runner 3 plain black
    EXPECT_EQ(capColours(1, FKColor[11]), 0);    // runner 1 plain white
}

TEST_F(WakuCard, EnteredRunnersAreDrawnWithTheirNamesAndOnlyCentralOwners)
{
    // Runner 2's silks use a full-width comma, so they stay one field, while its owner's
    // half-width comma splits the owner over two fields. The last two lines are malformed, and the
    // test checks only runners 1 to 3.
    writeCp932File(WakuDatPath(), "1,0,10,,0,0\r\n"
                             "1,1,アイウエオカキクケ,騎手一,ｷ,白,0,\r\n"
                             "1,2,アイウエオカキクケコサシスセソタ,騎手二,ｷ,赤，白斜縞,1,馬主,株式会社\r\n"
                             "1,3,馬三,騎手三,ｷ,青,0,無視される馬主\r\n"
                             "1,x,壊れた行\r\n"
                             "1\r\n");
    frmWakPrint& d = open(10, true);
    d.optSinki[1]->setChecked(true);
    pictures.Picture4.setBackColor(0xFFFFFF);
    CardBackColor = 0xFFFFFF;
    d.Waku_Disp();
    // The owner fields after the flag are joined back with a comma. Runner 3's flag is 0, so its
    // owner text is dropped.
    EXPECT_EQ(WakuBanusi[2], "馬主,株式会社");
    EXPECT_EQ(WakuBanusi[3], "");
    EXPECT_EQ(WakuFuku[1], "白");
    PictureBox& card = pictures.Picture4;
    // Runner 1: a 9-character name, no silks text, no owner column.
    EXPECT_EQ(countOf(card, 0x000000, x0Of(1) - 15, 367, x0Of(1) + 12, 540), 0);
    // Runner 2: 14 of its 16 characters in 10 pt fill the name band but stay above its rule.
    EXPECT_GT(countOf(card, 0x000000, x0Of(2) - 3, 320, x0Of(2) + 18, 345), 10);
    EXPECT_EQ(countOf(card, 0x000000, x0Of(2) - 18, 349, x0Of(2) + 33, 362), 0);
    // The circled 中 of runner 2 only.
    EXPECT_GT(countOf(card, 0x000000, x0Of(2), 140, x0Of(2) + 14, 154), 10);
    EXPECT_EQ(countOf(card, 0x000000, x0Of(3), 140, x0Of(3) + 14, 154), 0);
    // Runner 2's owner column left of its silks text; runner 3 has none.
    EXPECT_GT(countOf(card, 0x000000, x0Of(2) - 15, 367, x0Of(2) - 3, 400), 10);
    EXPECT_EQ(countOf(card, 0x000000, x0Of(3) - 17, 367, x0Of(3) - 5, 540), 0);
}

TEST_F(WakuCard, NamesDrawDashesAsBarsAndRaiseTheListedSmallKana)
{
    struct Case {
        const char* name;
        const char* drawnAs;   // the same pixels as this name, drawn plainly
        int raise;             // how far the characters after the second stand higher
    };
    // A long dash is drawn as the vertical bar. ッ is raised 5 and shifted 2 right, while ゥ is
    // drawn plainly.
    const Case cases[] = {
        {"アーア", "ア｜ア", 0},
        {"アッア", "アッア", 5},
        {"アゥア", "アゥア", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeCp932File(WakuDatPath(), QString("1,1,") + c.name + ",,,,0,\r\n");
        frmWakPrint& d = open(5, true);
        d.optSinki[1]->setChecked(true);
        pictures.Picture4.setBackColor(0xFFFFFF);
        CardBackColor = 0xFFFFFF;
        d.Waku_Disp();
        PictureBox expected(1007, 560);
        expected.setFontName("ＭＳ ゴシック");
        expected.setFontBold(true);
        expected.setFontSize(14);
        const QString plain = QString::fromUtf8(c.drawnAs);
        // Builds the expected pixels with the same font and column that the card uses for runner
        // 1's name, starting at y 155.
        expected.setCurrentY(155);
        for (int k = 0; k < 3; ++k) {
            const bool raised = c.raise != 0 && k == 1;
            expected.setCurrentX(x0Of(1) - 3 + (raised ? 2 : 0));
            // CurrentY is lowered before the second character and never restored, so the third
            // character stays raised too.
            if (raised)
                expected.setCurrentY(expected.CurrentY() - c.raise);
            expected.Print(plain.mid(k, 1));
        }
        for (int x = x0Of(1) - 5; x < x0Of(1) + 30; ++x)
            for (int y = 150; y < 220; ++y)
                ASSERT_EQ(pictures.Picture4.Point(x, y) == 0, expected.Point(x, y) == 0) << x << "," << y;
    }
}

TEST_F(WakuCard, TheHeaderColumnShowsTheRaceAndTheFooter)
{
    // DispRace reads these globals for the race number, track, distance and name.
    HeadRaceNum = " 7";
    HeadTrack = "芝";
    HeadKyori = "2000m";
    HeadRaceName = "テスト記念";
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        CardDirection = direction;
        PictureBox& column = pictures.Picture6;
        DispRace(column, "7");
        EXPECT_GT(countOf(column, 0x0000FF, 0, 518, 64, 548), 20);          // the red footer
        EXPECT_GT(countOf(column, 0x000000, 2, 36, 60, 75), 40);            // " 7" and R
        EXPECT_GT(countOf(column, 0x000000, 20, 140, 44, 240), 40);         // the race name
        for (int y : {33, 78, 120})
            EXPECT_EQ(column.Point(30, y), 0x000000);
        // x 1 is inked only in direction 2, so the column's border is on the side facing the card.
        EXPECT_EQ(column.Point(1, 300), direction == 1 ? 0xFFFFFF : 0x000000);   // left border
        column.image().save(outputFolder() + "/WakuHeaderColumn" + QString::number(direction) + ".png");

        // Race "0" leaves the number and name areas blank, but the footer stays.
        DispRace(column, "0");
        EXPECT_EQ(countOf(column, 0x000000, 4, 36, 58, 75), 0);
        EXPECT_EQ(countOf(column, 0x000000, 4, 124, 58, 515), 0);
        EXPECT_GT(countOf(column, 0x0000FF, 0, 518, 64, 548), 20);
    }
}

TEST_F(WakuCard, StartPrintsTheCardReducedBesideItsHeaderColumn)
{
    struct Case {
        const char* name;
        int tosu;
        int direction;
        int ritu;
        // The ink on the page in points from the paper's edge (the printable area starts
        // 12 points in): left, top, right.
        double left, top, right;
    };
    const Case cases[] = {
        // The card's runner 16 at source x 114 - 33, the header's right border at 7220 + 62 x 7.5.
        {"16 at 50 %, right to left", 16, 1, 50, 12 + (114 - 33) * 7.5 / 20, 12 + (1500 + 15) / 20.0,
         12 + (7220 + 62 * 7.5) / 20},
        // The header's left border at 600; runner 17's right border at 600 + 869.4 + 936 x 14.49.
        {"17 at 100 %, left to right", 17, 2, 100, 12 + 600 / 20.0, 12 + (1500 + 2 * 14.49) / 20,
         12 + (600 + 869.4 + (940 - 4) * 14.49) / 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf());
        CardDirection = c.direction;
        CardBackColor = 0xC0C0C0;
        frmWakPrint& d = open(c.tosu);
        d.vsbRitu->setValue(c.ritu);
        d.txtRName->setPlainText("テスト記念");
        {
            MsgBoxScript script;
            d.cmdStart->click();
            EXPECT_TRUE(script.prompts().isEmpty());
        }
        const PdfText text = pdfText(pdf());
        ASSERT_EQ(text.pages.size(), 1);
        EXPECT_GT(text.pages[0].width(), text.pages[0].height());   // landscape
        const QRect ink = inkBox(pdfPage(pdf(), 1, 144));
        // The 1.5 point tolerance is 3 pixels at 144 dpi.
        EXPECT_NEAR(ink.left() / 2.0, c.left, 1.5);
        EXPECT_NEAR(ink.top() / 2.0, c.top, 1.5);
        // QRect::right() is the last pixel inside the box, so the edge lies one past it.
        EXPECT_NEAR((ink.right() + 1) / 2.0, c.right, 1.5);
        // Ritu holds the reduction as a fraction: 50 becomes 0.5.
        EXPECT_NEAR(Ritu, c.ritu / 100.0, 1e-6);

        // The main window has its card area back, empty.
        EXPECT_FALSE(BusyFlag || WakPrintMode);
        EXPECT_EQ(SelUmaban, 0);
        EXPECT_EQ(CardBackColor, 0xC0C0C0);
        EXPECT_EQ(pictures.Picture4.Point(500, 300), 0xC0C0C0);
        EXPECT_EQ(pictures.header, QStringList({"", "", ""}));
        if (c.tosu == 16) {
            const QString kept = keepPdf(pdf(), "screenshots", "WakuCard16");
            // Drops the last four characters of the kept path so the PNG is named like the PDF.
            pdfPage(pdf(), 1, 100).save(kept.chopped(4) + ".png");
        }
    }
}

TEST_F(WakuCard, CopiesRepeatThePageAndACancelOrAFailurePrintsNothing)
{
    frmWakPrint& d = open(10);
    d.vsbBusu->setValue(3);
    d.cmdStart->click();
    // Three copies give three identical pages in one document.
    EXPECT_EQ(pdfText(pdf()).pages.size(), 3);
    EXPECT_EQ(printer.Copies(), 1);   // the next document is one copy again

    struct Case {
        const char* name;
        bool cancel;
        QString output;
        QStringList messages;
    };
    const Case cases[] = {
        {"cancelled", true, folder.path() + "/cancelled.pdf", {}},
        {"no printer", false, folder.path() + "/missing/card.pdf", {"プリンターエラーが発生しました！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sendDocumentsToPdf(c.output);
        MsgBoxScript script;
        if (c.cancel) {   // the progress box's cancel, as the entry window's end prints
            // Sets the state the entry window's end leaves before printing, with cancel already
            // requested.
            BusyFlag = WakPrintMode = PrnCancel = true;
            d.WakuCard_Print();
            PrnCancel = false;
        } else {
            d.cmdStart->click();
        }
        // Either way the main window's card comes back grey with an empty header, and the flags
        // are cleared.
        EXPECT_FALSE(QFile::exists(c.output));
        EXPECT_EQ(headlines(script.prompts()), c.messages);
        EXPECT_FALSE(BusyFlag || WakPrintMode);
        EXPECT_EQ(pictures.Picture4.BackColor(), 0xC0C0C0);
        EXPECT_EQ(pictures.header, QStringList({"", "", ""}));
    }
}
