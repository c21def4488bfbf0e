/*
 * Tests the race window over a card canvas whose pixels encode their own positions, so any card
 * pixel copied onto the race strip tells which card column it came from. The RaceGame fixture
 * swaps sleeping and sound playing for handlers that record each call. A 100 ms wait samples the
 * strip as one step, and a 500 ms wait opens a new turn and runs onPause. play clicks START and
 * uses onPause to click END once the requested number of turns has ended.
 */
#include "access/SharedState.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbScrollBar.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "silks/frmRace.h"
#include "support/TestProgramFolder.h"
#include "support/WidgetInput.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace {

constexpr int kCardWidth = 1007;
constexpr int kCardHeight = 560;
// Every card pattern value stays below 1 << 20, while this colour has bit 20 set, so an erased
// pixel never reads as a card pixel.
constexpr long kErased = 0xF00000;   // CardBackColor; no pixel of the card pattern has it

// Every pixel of the card tells where it stands: x in the low ten bits, y above them.
long cardColor(int x, int y)
{
    // Widths up to 1007 fit in ten bits; for example (5, 2) gives 5 + 2048 = 2053, and 2053 &
    // 0x3FF gives back 5.
    return x + (y << 10);
}

QImage cardPattern()
{
    QImage image(kCardWidth, kCardHeight, QImage::Format_RGB32);
    for (int y = 0; y < kCardHeight; ++y)
        for (int x = 0; x < kCardWidth; ++x)
            image.setPixel(x, y, toQRgb(cardColor(x, y)));
    return image;
}

bool isCardPixel(long color)
{
    // Pattern values run from 0 to (1 << 20) - 1; kErased and negative values fall outside that
    // range.
    return color >= 0 && color < (1 << 20);
}

// What one animation step left on the strip: the runner's left edge on it and the card
// column its silks came from (-1 when the runner stands off the strip).
struct Step {
    int left = -1;
    int sourceLeft = -1;
};

Step stepOf(const PictureBox& strip)
{
    // Scans this row from the left and takes the first card pixel: its x is the runner's left edge
    // on the strip, and its low ten bits are the card column.
    const int row = 40;   // a row through the silks (23 to 71)
    for (int x = 0; x < strip.ScaleWidth(); ++x) {
        const long c = strip.Point(x, row);
        if (isCardPixel(c))
            return {x, static_cast<int>(c & 0x3FF)};
    }
    return {};
}

int slotOfSource(int sourceLeft)
{
    // The inverse of the slot columns: with CardDirection 1, slots run leftward from column 941 in
    // steps of 55, otherwise rightward from 6. For example, direction 1 and column 886 give (941 -
    // 886) / 55 + 1 = 2.
    return CardDirection == 1 ? (941 - sourceLeft) / 55 + 1 : (sourceLeft - 6) / 55 + 1;
}

void saveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    window.grab().save(folder + "/" + name + ".png");
}

// The game over a card canvas painted with the position pattern and a shown race of
// `TorokuTosu` runners. Every wait is recorded instead of slept; a wait of 0.1 s
// records what the strip shows, and `onPause` runs at the 0.5 s pause ending a turn.
class RaceGame : public ::testing::Test {
protected:
    RaceGame()
    {
        // The pattern, race number and 16 runners are in place, and the handlers are installed,
        // before the window is shown.
        card.PaintPicture(cardPattern(), 0, 0, kCardWidth, kCardHeight);
        txtRno.setText("１１Ｒ");
        NowRace.TorokuTosu = "16";
        CardDirection = 1;
        CardKubun = "2";
        CardBackColor = kErased;
        setSleepHandler([this](int ms) {
            waits.push_back(ms);
            if (ms == 100) {
                // turns.back() always exists here, because the constructor and each pause push an
                // entry before any step is recorded.
                turns.back().push_back(stepOf(game.PicRaceBox));
                if (onStep)
                    onStep();
            } else if (ms == 500) {
                turns.emplace_back();
                if (onPause)
                    onPause();
            }
        });
        setPlaySoundHandler([this](const QString& file, unsigned flags) {
            sounds.push_back({file, flags});
            return true;
        });
        turns.emplace_back();
        game.show();
    }
    ~RaceGame() override
    {
        // Clears the handlers and puts the shared race globals back, so the next test starts from
        // them.
        setSleepHandler({});
        setPlaySoundHandler({});
        NowRace = RaceRec();
        CardKubun.clear();
        CardDirection = 1;
    }

    // Runs START until the given number of turns has ended (END at the last pause).
    void play(int turnCount)
    {
        onPause = [this, turnCount] {
            // Each pause adds an entry, so size minus one counts the turns ended so far; END is
            // clicked at the pause that completes turnCount turns.
            if (static_cast<int>(turns.size()) - 1 == turnCount)
                game.cmdEnd->click();
        };
        game.cmdStart->click();
        // The click returns only after the run has stopped, and the entry pushed by the final
        // pause holds no steps.
        turns.pop_back();   // the one begun by the last pause
    }

    TestProgramFolder folder;
    PictureBox card{kCardWidth, kCardHeight};
    QLineEdit txtRno;
    frmRace game{card, txtRno, nullptr};
    std::vector<int> waits;
    std::vector<std::vector<Step>> turns;
    std::vector<std::pair<QString, unsigned>> sounds;
    std::function<void()> onStep;
    std::function<void()> onPause;
};

TEST_F(RaceGame, ATurnMovesTheRunnerByTenTimesTheLevelUntilItPassesX400)
{
    struct Case {
        const char* level;
        int step;
        int steps;
    };
    // steps counts the moves after the first picture at x 0. Level 3 moves 30 a step, and its 14th
    // move reaches 420, the first x past 400. An empty level never moves and stops after 50 moves,
    // "2.45" moves 24, and "1e12" jumps 1000 at once.
    const Case cases[] = {{"1", 10, 41}, {"3", 30, 14}, {"9", 90, 5}, {"", 0, 50}, {"2.45", 24, 17}, {"1e12", 1000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        MsgBoxScript boxes;
        game.txtInter->setText(c.level);
        turns.assign(1, {});
        play(1);
        ASSERT_EQ(turns.size(), 1u);
        const auto& shown = turns[0];
        ASSERT_EQ(static_cast<int>(shown.size()), 1 + c.steps);
        for (int i = 0; i <= c.steps; ++i) {
            SCOPED_TRACE(i);
            const int x = c.step * i;
            // A position beyond the strip width shows no runner, so -1 is expected there.
            EXPECT_EQ(shown[i].left, x < game.PicRaceBox.ScaleWidth() ? x : -1);
        }
        // Nothing of the runner stays behind.
        EXPECT_EQ(stepOf(game.PicRaceBox).left, -1);
        // END at the pause hides the window; show brings it back for the next case.
        EXPECT_FALSE(game.isVisible());
        EXPECT_EQ(game.RunState, 0);
        game.show();
    }
}

TEST_F(RaceGame, TheGateSoundsOnceAtTheStartAndPlaysToItsEnd)
{
    game.txtInter->setText("9");
    play(3);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, ProgramFolder() + "/gate.wav");
    // SND_SYNC: the gate sound is played to its end before the first runner appears.
    EXPECT_EQ(sounds[0].second, SND_SYNC);
    EXPECT_EQ(turns.size(), 3u);
}

// On a machine without an audio device the runner appears once the gate sound would have
// ended: the sound layer waits the sound's length, not a fixed time.
TEST_F(RaceGame, WithoutAnAudioDeviceTheFirstRunnerComesAfterTheGateSound)
{
    // The real sound file is needed, because without a device the wait is taken from its length.
    ASSERT_TRUE(QFile::copy(TestProgramFolder::builtProgramFolder() + "/gate.wav", ProgramFolder() + "/gate.wav"));
    // With the handler cleared, the sound layer's own code runs, and the probe reports that there
    // is no audio device.
    setPlaySoundHandler({});
    setAudioDeviceProbe([] { return false; });
    const int gate = soundLength(ProgramFolder() + "/gate.wav");
    ASSERT_GT(gate, 0);
    game.txtInter->setText("9");
    play(1);
    setAudioDeviceProbe({});
    ASSERT_GE(waits.size(), 2u);
    // The first wait is what remains of the sound: more than gate - 100 and at most gate.
    EXPECT_GT(waits[0], gate - 100);   // the rest of the sound's length
    EXPECT_LE(waits[0], gate);
    EXPECT_EQ(waits[1], 100);          // the runner's first stand at x 0
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].front().left, 0);
}

TEST_F(RaceGame, SlotsAreDrawnFromTheRunnersOfTheRaceAndAtMost18)
{
    game.txtInter->setText("9");
    struct Case {
        const char* torokuTosu;
        int direction;
        int highest;
    };
    for (const Case& c : {Case{"8", 1, 8}, Case{"8", 2, 8}, Case{"20", 1, 18}}) {
        SCOPED_TRACE(c.torokuTosu);
        SCOPED_TRACE(c.direction);
        NowRace.TorokuTosu = c.torokuTosu;
        CardDirection = c.direction;
        turns.assign(1, {});
        // Over 120 turns, at least highest - 2 distinct slots are expected to appear, and never
        // one above the runner count or above 18.
        play(120);
        QSet<int> drawn;
        for (const auto& turn : turns) {
            // The first step of each turn tells which card column was copied, and it must sit
            // exactly on a slot column.
            const int source = turn.front().sourceLeft;
            const int slot = slotOfSource(source);
            ASSERT_EQ(source, CardDirection == 1 ? 941 - 55 * (slot - 1) : 6 + 55 * (slot - 1));
            drawn.insert(slot);
        }
        for (int slot : drawn) {
            EXPECT_GE(slot, 1);
            EXPECT_LE(slot, c.highest);
        }
        EXPECT_GE(drawn.size(), c.highest - 2);
        game.show();
    }
}

TEST_F(RaceGame, TheCapAndSilksAreCopiedFromTheCardColumnOfTheSlot)
{
    NowRace.TorokuTosu = "1";
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        CardDirection = direction;
        std::optional<QImage> first;
        onStep = [&] {
            if (!first)
                first = game.PicRaceBox.image();
        };
        play(1);
        ASSERT_TRUE(first);
        // On the card the cap lies 10 columns right of the silks (951 against 941, 15 against 6)
        // from row 65, and the silks are 53 by 49 from row 85; with the runner at x 0 they land on
        // the strip at (10, 3) and (0, 23).
        const int capX = direction == 1 ? 951 : 15;
        const int silksX = direction == 1 ? 941 : 6;
        EXPECT_EQ(first->copy(10, 3, 33, 20), card.image().copy(capX, 65, 33, 20));
        EXPECT_EQ(first->copy(0, 23, 53, 49), card.image().copy(silksX, 85, 53, 49));
        game.show();
    }
}

TEST_F(RaceGame, TheNumberStandsUnderTheSilksWhenAsked)
{
    game.chkUno->click();
    EXPECT_TRUE(game.chkUno->isChecked());
    // Checking the box makes the window and the strip taller; unchecking it brings back 2715 and
    // 1140 twips.
    EXPECT_EQ(game.height(), twipsToPixels(3105));
    EXPECT_EQ(game.PicRace->height(), twipsToPixels(1500));

    NowRace.TorokuTosu = "18";
    game.txtInter->setText("3");
    int compared = 0;
    std::set<bool> twoDigits;
    onStep = [&] {
        const Step s = stepOf(game.PicRaceBox);
        // The 60-pixel label area starts at the runner's left edge, so it is whole only while left
        // + 60 stays within the strip.
        if (s.left < 0 || turns.back().size() < 2 || s.left + 60 > game.PicRaceBox.ScaleWidth())
            return;   // the first picture has no number; a number must be whole on the strip
        const int n = slotOfSource(s.sourceLeft);
        PictureBox reference(game.PicRaceBox.ScaleWidth(), game.PicRaceBox.ScaleHeight(), kErased);
        reference.setFontName(game.PicRaceBox.FontName());
        reference.setFontSize(20);
        // The reference is the same font at size 20, printed from y 70 with a leading space, 13
        // pixels in for one digit and 6 for two, over kErased.
        reference.setCurrentX(s.left + (n < 10 ? 13 : 6));
        reference.setCurrentY(70);
        reference.Print(" " + QString::number(n));
        // Below the silks the strip holds the number alone.
        QImage shown = game.PicRaceBox.image().copy(s.left, 72, 60, 28);
        QImage want = reference.image().copy(s.left, 72, 60, 28);
        // Every pixel that is not black becomes background, so only the black text of the number
        // is compared.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (fromQRgb(shown.pixel(x, y)) != 0)
                    shown.setPixel(x, y, toQRgb(kErased));
        EXPECT_EQ(shown, want) << "slot " << n << " at " << s.left;
        ++compared;
        twoDigits.insert(n >= 10);
    };
    play(25);
    // Level 3 over 25 turns gives more than 25 whole labels, and both one-digit and two-digit
    // slots must be among them.
    EXPECT_GT(compared, 25);
    EXPECT_EQ(twoDigits.size(), 2u);

    game.chkUno->click();
    EXPECT_EQ(game.height(), twipsToPixels(2715));
    EXPECT_EQ(game.PicRace->height(), twipsToPixels(1140));
}

// A card of real silks under coloured caps, for a look at the window during a turn.
TEST_F(RaceGame, AScreenshotDuringATurn)
{
    CardBackColor = 0xFFFFFF;
    card = PictureBox(kCardWidth, kCardHeight, CardBackColor);
    const char* silks[] = {"青，白星散", "黄，黒縦縞", "緑，白山形一文字", "紫，白星散"};
    const long caps[] = {0xFFFFFF, 0, 0xFF, 0xFF7800};
    NowRace.TorokuTosu = "4";
    for (int n = 1; n <= 4; ++n) {
        // Each silks is drawn at the card column the race copies for slot n, and each cap is a
        // black-outlined box filled with its colour.
        FukuX = 941 - 55 * (n - 1);
        FukuY = 85;
        FukuStr = silks[n - 1];
        FukuDisp(card);
        card.Line(951 - 55 * (n - 1) + 4, 68, 951 - 55 * (n - 1) + 28, 82, 0, LineKind::Box);
        card.Line(951 - 55 * (n - 1) + 5, 69, 951 - 55 * (n - 1) + 27, 81, caps[n - 1], LineKind::BoxFilled);
    }
    game.chkUno->click();
    onStep = [&] {
        if (turns.back().size() == 4)
            saveScreenshot(game, "frmRace");
    };
    play(1);
    EXPECT_TRUE(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/screenshots/frmRace.png"));
}

TEST_F(RaceGame, AnEntriesListShowsNoNumbers)
{
    CardKubun = "1";
    game.chkUno->click();
    // With CardKubun "1" the click leaves the box unchecked and the short sizes in place.
    EXPECT_FALSE(game.chkUno->isChecked());
    EXPECT_EQ(game.height(), twipsToPixels(2715));
    EXPECT_EQ(game.PicRace->height(), twipsToPixels(1140));
}

TEST_F(RaceGame, WithoutACardOrRunnersNothingStarts)
{
    struct Case {
        const char* rno;
        const char* torokuTosu;
    };
    // A blank race number, 0 runners or a blank runner count each refuse with one box, and no
    // wait, sound or run follows.
    for (const Case& c : {Case{"", "16"}, Case{"１１Ｒ", "0"}, Case{"１１Ｒ", " "}}) {
        SCOPED_TRACE(c.torokuTosu);
        txtRno.setText(c.rno);
        NowRace.TorokuTosu = c.torokuTosu;
        MsgBoxScript boxes;
        game.cmdStart->click();
        EXPECT_EQ(boxes.prompts(), QStringList{"先に出馬表を表示して下さい！"});
        EXPECT_EQ(boxes.flags().front(), vbOKOnly);
        EXPECT_TRUE(waits.empty());
        EXPECT_TRUE(sounds.empty());
        EXPECT_TRUE(game.isVisible());
        EXPECT_EQ(game.RunState, 0);
    }
}

TEST_F(RaceGame, EndWhileIdleHidesAtOnceAndMidTurnAfterTheTurn)
{
    game.cmdEnd->click();
    EXPECT_FALSE(game.isVisible());
    game.show();

    game.txtInter->setText("3");
    bool pressed = false;
    onStep = [&] {
        if (pressed)
            return;
        pressed = true;
        // Mid-turn, END sets RunState 2 and keeps the window up until the turn's pause. The START
        // that follows adds nothing, so the level 3 turn still ends after its 15 pictures and one
        // pause.
        game.cmdEnd->click();
        EXPECT_EQ(game.RunState, 2);
        EXPECT_TRUE(game.isVisible());
        game.cmdStart->click();   // a start while stopping only stops
    };
    game.cmdStart->click();
    EXPECT_EQ(std::count(waits.begin(), waits.end(), 100), 15);
    EXPECT_EQ(waits.back(), 500);
    EXPECT_FALSE(game.isVisible());
    EXPECT_EQ(game.RunState, 0);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(RaceGame, ClosingFromTheTitleBarUnloadsAfterTheTurnUnderWay)
{
    game.txtInter->setText("9");
    onStep = [&] {
        // The window is closed only once; it stays visible until the turn under way is over.
        if (!game.Unloaded())
            game.close();
        EXPECT_TRUE(game.isVisible());
    };
    game.cmdStart->click();
    EXPECT_TRUE(game.Unloaded());
    EXPECT_FALSE(game.isVisible());
    // Level 9 shows 6 pictures, from x 0 to 450, then pauses once.
    EXPECT_EQ(waits.size(), 7u);   // one turn: 6 pictures and its pause

    // An idle window unloads and hides as soon as it is closed.
    frmRace idle(card, txtRno, nullptr);
    idle.show();
    idle.close();
    EXPECT_TRUE(idle.Unloaded());
    EXPECT_FALSE(idle.isVisible());
}

TEST_F(RaceGame, LevelsOutsideOneToNineAreRefused)
{
    struct Case {
        const char* text;
        bool refused;
        bool focusBack;
    };
    // Whole numbers out of range return focus to the box, while "a" and an empty text only show
    // the message. The text itself is left as typed, and the scroll bar stays at 3; "9.5" is
    // accepted.
    const Case cases[] = {
        {"5", false, false}, {"0", true, true}, {"10", true, true}, {"12", true, true},
        {"-1", true, true},  {"a", true, false}, {"", true, false}, {"9.5", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        game.cmdStart->setFocus();
        MsgBoxScript boxes;
        game.txtInter->setText(c.text);
        EXPECT_EQ(boxes.prompts(), c.refused ? QStringList{"１～９に設定して下さい"} : QStringList{});
        EXPECT_EQ(game.focusWidget() == game.txtInter, c.focusBack);
        EXPECT_EQ(game.txtInter->text(), c.text);
        EXPECT_EQ(game.vsbInter->Value(), 3);
    }
}

TEST_F(RaceGame, TheScrollBarSetsTheLevelFromOneAtTheBottomToNineAtTheTop)
{
    // Each click with true raises the level by one from 3; the level stops at 9 at one end and at
    // 1 at the other.
    clickScrollArrow(*game.vsbInter, true);
    EXPECT_EQ(game.txtInter->text(), "4");
    for (int i = 0; i < 8; ++i)
        clickScrollArrow(*game.vsbInter, true);
    EXPECT_EQ(game.txtInter->text(), "9");
    for (int i = 0; i < 10; ++i)
        clickScrollArrow(*game.vsbInter, false);
    EXPECT_EQ(game.txtInter->text(), "1");
}

} // namespace
