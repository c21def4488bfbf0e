/*
 * Tests of the silks quiz and the name game that the main window opens. QuizDriver, an event
 * filter on the whole application, catches each quiz window as it is shown and passes it on the
 * next event-loop turn to a per-test `ask` callback, which answers, moves on or closes it. The
 * quiz command returns only once the run has ended, so after the click each test can read the
 * counters and the recorded sounds. The Games fixture records sound playback in `sounds`, fills
 * the BANUSI owner table of a day's database through startWithOwners, and resets the shared race
 * state and handlers when it is destroyed. rightLabel finds the right answer by mapping the shown
 * silks text back to its owner through kAskable.
 */
#include "MainWindowFixture.h"

#include "access/SharedState.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Twips.h"
#include "silks/QuizOwners.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "silks/frmQuiz.h"
#include "silks/frmRace.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// The one message the quiz gives when the owner table cannot supply a question.
const QString kNoOwners = "馬主マスタがありません。木曜日２０時以降にデータ更新をするか、保存してある開催日を選択して下さい";

// Owners whose silks the quiz can draw, by name.
const QMap<QString, QString> kAskable = {
    {"青木一郎", "青，白星散"},
    {"abc Farm", "黄，黒縦縞"},
    {"かな牧場", "緑，白山形一文字"},
    {"ｶﾅ商事", "紫，白星散"},
    {"点々", "赤，白星散"},   // stored as "赤・白星散"
};

// Synthesises one mouse event at (5, 5) in the target's own coordinates: a move carries no button,
// a press carries the left button as both trigger and held state, and a release carries it as
// trigger only.
void send(QWidget* target, QEvent::Type type)
{
    const QPoint at(5, 5);
    QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void click(QWidget* target)
{
    send(target, QEvent::MouseButtonPress);
    send(target, QEvent::MouseButtonRelease);
}

// Converts the label's window palette colour with fromQRgb, so it can be compared with frmQuiz's
// kRight, kWrong, kPlain and kHighlight constants.
long backColor(const QLabel* label)
{
    return fromQRgb(label->palette().color(QPalette::Window).rgb());
}

// Hands every quiz window, once shown, to the test's `ask` with the question's number
// (from 1); `ask` answers or closes it.
class QuizDriver : public QObject {
public:
    std::function<void(frmQuiz&, int)> ask;
    int questions = 0;

protected:
    // Installed on qApp, this sees the events of every object, so it filters on the frmQuiz type.
    // It always returns false, so the show itself goes ahead.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* quiz = qobject_cast<frmQuiz*>(watched);
        if (quiz && event->type() == QEvent::Show) {
            // The number is taken before the call is deferred, so each deferred call keeps its own
            // question number even if another show follows.
            const int number = ++questions;
            // Using quiz as the context drops the call if the window is destroyed first. Deferring
            // lets `ask` run after the window is fully shown.
            QTimer::singleShot(0, quiz, [this, quiz, number] { ask(*quiz, number); });
        }
        return false;
    }
};

class Games : public MainWindowTest {
protected:
    Games()
    {
        qApp->installEventFilter(&driver);
        // The recorder reports every sound as played and keeps the file and flags for comparison.
        setPlaySoundHandler([this](const QString& file, unsigned flags) {
            sounds.push_back({file, flags});
            return true;
        });
    }
    // Clears the global race, card and handler state the tests set, so the next test starts clean.
    ~Games() override
    {
        qApp->removeEventFilter(&driver);
        setPlaySoundHandler({});
        setSleepHandler({});
        NowRace = RaceRec();
        CardKubun.clear();
    }

    // A main window with a day open whose owner table holds the askable owners, an owner
    // of each kind that is never asked about, and `more`.
    frmMain& startWithOwners(std::initializer_list<std::pair<const char*, const char*>> more = {})
    {
        frmMain& w = start();
        DataCn.Open(folder.makeDataDb());
        // Without KaisaiFound the quiz commands answer "データがありません" instead of asking.
        KaisaiFound = true;
        for (auto it = kAskable.begin(); it != kAskable.end(); ++it)
            addOwner(it.key(), it.key() == "点々" ? "赤・白星散" : it.value());
        for (const auto& [name, fuku] : more)
            addOwner(QString::fromUtf8(name), QString::fromUtf8(fuku));
        return w;
    }

    void addOwner(const QString& name, const QString& fuku)
    {
        // code_ makes owner codes 1, 2, 3 and so on, so codes are unique within a fixture.
        DataCn.Execute("INSERT INTO BANUSI (BanusiCode, BanusiName, Fukusyoku) VALUES (?, ?, ?)",
                       {QString::number(++code_), name, fuku});
    }

    // The label that holds the owner of the silks text shown.
    static int rightLabel(const frmQuiz& quiz)
    {
        // For text that kAskable does not hold, key() returns an empty string. If no label shows
        // that text, the result is -1, which the tests assert against.
        const QString asked = kAskable.key(quiz.txtFuku->toPlainText());
        for (int i = 0; i < 3; ++i)
            if (quiz.lblNusi[i]->text() == asked)
                return i;
        return -1;
    }

    QuizDriver driver;
    std::vector<std::pair<QString, unsigned>> sounds;
    int code_ = 0;
};

// Right after start, the quiz is enabled and the name game, which needs a shown card, is not.
TEST_F(Games, TheQuizCommandsRunWithADayAndTheNameGameWaitsForARace)
{
    frmMain& w = start();
    EXPECT_TRUE(w.cmdTbQuiz->isEnabled());
    EXPECT_TRUE(w.mnuOptItem[21]->isEnabled());
    EXPECT_FALSE(w.cmdTbUnm->isEnabled());
    EXPECT_FALSE(w.mnuOptItem[23]->isEnabled());

    MsgBoxScript boxes;
    w.cmdTbQuiz->click();
    w.mnuOptItem[21]->trigger();
    EXPECT_EQ(boxes.prompts(), (QStringList{"データがありません", "データがありません"}));
    EXPECT_EQ(boxes.flags(), (std::deque<int>{vbOKOnly, vbOKOnly}));
    EXPECT_EQ(driver.questions, 0);

    // While BusyFlag is set, neither the quiz nor the name game runs, and neither shows a box: the
    // prompt count stays at 2.
    BusyFlag = true;
    KaisaiFound = true;
    w.cmdTbQuiz->click();
    w.mnuOptItem_Click(23);
    EXPECT_EQ(boxes.prompts().size(), 2);
    BusyFlag = false;
}

TEST_F(Games, WithoutEnoughOwnersTheQuizSaysSoAndOpensNoWindow)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> owners;
    };
    const Case cases[] = {
        {"no owners", {}},
        {"two that may stand on a label", {{"一", "青，白星散"}, {"二", "白"}, {"Ａ", "赤，白星散"}, {"空", " "}}},
        {"none drawable", {{"一", "白"}, {"二", "黄"}, {"三", "赤，白襷"}}},
    };
    frmMain& w = start();
    DataCn.Open(folder.makeDataDb());
    KaisaiFound = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is emptied before each case, so only that case's owners count.
        DataCn.Execute("DELETE FROM BANUSI");
        for (const auto& [name, fuku] : c.owners)
            addOwner(QString::fromUtf8(name), QString::fromUtf8(fuku));
        MsgBoxScript boxes;
        w.cmdTbQuiz->click();
        EXPECT_EQ(boxes.prompts(), QStringList{kNoOwners});
        EXPECT_EQ(driver.questions, 0);
    }
}

// Escape closes the quiz as its close box does: the run ends, the question uncounted.
TEST_F(Games, EscapeEndsTheQuiz)
{
    frmMain& w = startWithOwners();
    driver.ask = [&](frmQuiz& quiz, int) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&quiz, &escape);
    };
    w.cmdTbQuiz->click();
    EXPECT_EQ(driver.questions, 1);
    EXPECT_EQ(QuizUnloadMode, 0);
    EXPECT_EQ(QuizCount, 0);
    EXPECT_FALSE(GetSetting("SubForm", "QuizLeft").isEmpty());
}

TEST_F(Games, TheScoreLineVerdictsAndSoundsOfAQuizRun)
{
    frmMain& w = startWithOwners();
    struct Seen {
        QString score, verdict;
        long verdictColor = -1;
        int countAfter = -1;
    };
    std::vector<Seen> seen;
    driver.ask = [&](frmQuiz& quiz, int number) {
        Seen s;
        s.score = quiz.lblScore->text();
        EXPECT_FALSE(quiz.lblSeikai->isVisible());
        EXPECT_EQ(quiz.cmdOK->text(), "問題");
        // The fourth window is closed before an answer, so the run ends with three counted
        // questions.
        if (number == 4) {   // closed before answering: not counted
            seen.push_back(s);
            quiz.close();
            return;
        }
        const int right = rightLabel(quiz);
        ASSERT_GE(right, 0);
        quiz.cmdOK->click();   // before the answer: nothing
        EXPECT_TRUE(quiz.isVisible());
        // On question 3 the label after the right one is clicked (index wrapping with % 3), which
        // gives a wrong answer.
        const int clicked = number == 3 ? (right + 1) % 3 : right;
        click(quiz.lblNusi[clicked]);
        click(quiz.lblNusi[(clicked + 1) % 3]);   // a second answer is not taken
        s.verdict = quiz.lblSeikai->text();
        s.verdictColor = backColor(quiz.lblSeikai);
        EXPECT_TRUE(quiz.lblSeikai->isVisible());
        if (number == 3) {
            EXPECT_EQ(s.verdict, "残念！ 正解は、" + quiz.lblNusi[right]->text());
        }
        s.countAfter = QuizCount;
        seen.push_back(s);
        if (number == 1) {
            EXPECT_EQ((QStringList{quiz.Label1->text(), quiz.Label3->text(), quiz.Label4->text()}),
                      (QStringList{"１", "２", "３"}));
            MainWindowTest::saveScreenshot(quiz, "frmQuiz");
        }
        quiz.cmdOK->click();
    };
    w.cmdTbQuiz->click();

    ASSERT_EQ(seen.size(), 4u);
    // Traced: 0/0 before the first answer, 1/1 and 2/2 after two right answers, then 2/3 after the
    // wrong one, shown as 66 % because 200/3 = 66.67 is truncated.
    EXPECT_EQ(seen[0].score, "正解率  0/0  0 ％");
    EXPECT_EQ(seen[1].score, "正解率  1/1  100 ％");
    EXPECT_EQ(seen[2].score, "正解率  2/2  100 ％");
    EXPECT_EQ(seen[3].score, "正解率  2/3  66 ％");
    EXPECT_EQ(seen[0].verdict, "正解です！");
    EXPECT_EQ(seen[0].verdictColor, frmQuiz::kRight);
    EXPECT_EQ(seen[2].verdictColor, frmQuiz::kWrong);
    EXPECT_EQ(seen[0].countAfter, 1);
    EXPECT_EQ(seen[2].countAfter, 3);
    EXPECT_EQ(QuizCount, 3);
    EXPECT_EQ(QuizSeikai, 2);

    // Two right answers give two pinpon sounds and the wrong one gives boo, each with the same
    // filename and async flags.
    const unsigned async = SND_FILENAME | SND_ASYNC;
    EXPECT_EQ(async, 0x20001u);
    const std::vector<std::pair<QString, unsigned>> heard = {
        {ProgramFolder() + "/pinpon.wav", async}, {ProgramFolder() + "/pinpon.wav", async},
        {ProgramFolder() + "/boo.wav", async}};
    EXPECT_EQ(sounds, heard);

    // The next run starts its count again.
    seen.clear();
    // A second run through the menu entry restarts the score line at 0/0.
    driver.ask = [&](frmQuiz& quiz, int) {
        seen.push_back({quiz.lblScore->text(), {}, -1, -1});
        quiz.close();
    };
    w.mnuOptItem[21]->trigger();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].score, "正解率  0/0  0 ％");
}

TEST_F(Games, EachQuestionShowsAnAskableOwnersSilksAndOnlyOwnersOfTheRules)
{
    // Per the allowed set checked below, of these extra owners only 白服 ever appears on a label.
    // Ａ商会, Ｚ倶楽部 and 空服 never do.
    frmMain& w = startWithOwners({{"Ａ商会", "桃，白星散"}, {"Ｚ倶楽部", "茶，白星散"}, {"白服", "白"}, {"空服", " "}});
    QSet<QString> offered;
    std::array<int, 3> rightAt{};
    driver.ask = [&](frmQuiz& quiz, int number) {
        const QString text = quiz.txtFuku->toPlainText();
        ASSERT_TRUE(kAskable.values().contains(text)) << text.toStdString();
        FukuStr = text;
        QuizFukuOK = true;
        // Draws the shown silks text with FukuDisp3 into a reference box of the silks size and
        // compares it with the quiz picture's top-left region.
        PictureBox reference(kFukuWidth, kFukuHeight);
        FukuDisp3(reference);
        EXPECT_EQ(quiz.picFukuBox.image().copy(0, 0, kFukuWidth, kFukuHeight), reference.image());

        for (const QLabel* label : quiz.lblNusi)
            offered.insert(label->text());
        const int right = rightLabel(quiz);
        ASSERT_GE(right, 0);
        ++rightAt[right];
        click(quiz.lblNusi[right]);
        // With 240 questions an even spread would put the answer on each label 80 times, so more
        // than 50 at each position shows that the position varies.
        if (number == 240)
            quiz.close();
        else
            quiz.cmdOK->click();
    };
    w.cmdTbQuiz->click();
    EXPECT_EQ(driver.questions, 240);

    QSet<QString> allowed(kAskable.keyBegin(), kAskable.keyEnd());
    allowed.insert("白服");
    EXPECT_EQ(offered, allowed);
    for (int count : rightAt)
        EXPECT_GT(count, 50);
}

// The highlight follows the mouse until a name is clicked. After that, the answered label keeps it
// and hovering no longer moves it.
TEST_F(Games, NamesLightUnderTheMouseUntilTheAnswer)
{
    frmMain& w = startWithOwners();
    driver.ask = [&](frmQuiz& quiz, int) {
        send(quiz.lblNusi[1], QEvent::MouseMove);
        EXPECT_EQ(backColor(quiz.lblNusi[0]), frmQuiz::kPlain);
        EXPECT_EQ(backColor(quiz.lblNusi[1]), frmQuiz::kHighlight);
        EXPECT_EQ(backColor(quiz.lblNusi[2]), frmQuiz::kPlain);
        send(quiz.lblNusi[2], QEvent::MouseMove);
        EXPECT_EQ(backColor(quiz.lblNusi[1]), frmQuiz::kPlain);
        EXPECT_EQ(backColor(quiz.lblNusi[2]), frmQuiz::kHighlight);
        click(quiz.lblNusi[2]);
        send(quiz.lblNusi[0], QEvent::MouseMove);
        EXPECT_EQ(backColor(quiz.lblNusi[0]), frmQuiz::kPlain);
        EXPECT_EQ(backColor(quiz.lblNusi[2]), frmQuiz::kHighlight);
        quiz.close();
    };
    w.cmdTbQuiz->click();
    EXPECT_EQ(driver.questions, 1);
}

TEST_F(Games, SoundOffHoldsForTheRunAndTheWindowReopensWhereItWasLeft)
{
    frmMain& w = startWithOwners();
    std::vector<bool> ticked;
    std::vector<QPoint> places;
    driver.ask = [&](frmQuiz& quiz, int number) {
        ticked.push_back(quiz.chkSound->isChecked());
        places.push_back(quiz.pos());
        click(quiz.lblNusi[0]);
        if (number == 1) {
            // Unticking sound on question 1 holds for questions 2 and 3 of the same run, so only
            // question 1's sound is heard.
            quiz.chkSound->click();
            quiz.move(300, 200);
        }
        if (number == 3)
            quiz.close();
        else
            quiz.cmdOK->click();
    };
    w.cmdTbQuiz->click();
    EXPECT_EQ(ticked, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(sounds.size(), 1u);
    // The first window opens at its default twips position. The move to (300, 200) is kept for the
    // next question and stored in twips as 4500 and 3000.
    EXPECT_EQ(places[0], QPoint(twipsToPixels(1875), twipsToPixels(780)));
    EXPECT_EQ(places[1], QPoint(300, 200));
    EXPECT_EQ(GetSetting("SubForm", "QuizLeft"), "4500");
    EXPECT_EQ(GetSetting("SubForm", "QuizTop"), "3000");

    ticked.clear();
    driver.ask = [&](frmQuiz& quiz, int) {
        ticked.push_back(quiz.chkSound->isChecked());
        quiz.close();
    };
    w.cmdTbQuiz->click();
    // A new run starts with sound ticked again.
    EXPECT_EQ(ticked, std::vector<bool>{true});
}

// The name game over the card canvas of the main window, on which the card display has
// drawn the one runner of the race (slot 1 at the right: a silks picture and a cap).
TEST_F(Games, TheNameGameOpensOverAShownCardAndKeepsItsStateUntilClosed)
{
    frmMain& w = start();
    MsgBoxScript boxes;
    w.mnuOptItem_Click(23);
    EXPECT_EQ(boxes.prompts(), QStringList{"先に出馬表を表示して下さい！"});
    EXPECT_EQ(w.findChild<frmRace*>(), nullptr);

    // Prepares the canvas as a shown card would leave it: FukuDisp draws the silks at FukuX and
    // FukuY, and the filled box stands in for the cap.
    w.txtRno->setText("１１Ｒ");
    NowRace.TorokuTosu = "1";
    CardDirection = 1;
    FukuX = 941;
    FukuY = 85;
    FukuStr = "青，白星散";
    w.FukuDisp();
    w.Picture4Box.Line(955, 68, 979, 82, 0xFF, LineKind::BoxFilled);
    // As a race button leaves them once a card is shown.
    w.setCommandEnabled(w.cmdTbUnm, true);
    w.setCommandEnabled(w.mnuOptItem[23], true);

    std::vector<QString> levels;
    // The parity of `levels` alternates the entry point: the toolbar button first, then the menu
    // entry, then the button again. `act` is copied because the deferred lambda runs after play's
    // argument is gone.
    auto play = [&](std::function<void(frmRace&)> act) {
        QTimer::singleShot(0, [&, act] {
            auto* game = qobject_cast<frmRace*>(QApplication::activeModalWidget());
            ASSERT_NE(game, nullptr);
            levels.push_back(game->txtInter->text());
            act(*game);
        });
        levels.size() % 2 ? w.mnuOptItem[23]->trigger() : w.cmdTbUnm->click();
    };
    QImage first;
    play([&](frmRace& game) {
        EXPECT_EQ(game.windowTitle(), "馬名確認");
        game.txtInter->setText("7");
        // The first sleep keeps the game's first frame. A 500 ms sleep ends the game by clicking
        // cmdEnd.
        setSleepHandler([&](int ms) {
            if (first.isNull())
                first = game.PicRaceBox.image();
            if (ms == 500)
                game.cmdEnd->click();
        });
        game.cmdStart->click();
    });
    // The first frame's silks and cap regions match the card canvas pixel for pixel.
    EXPECT_EQ(first.copy(0, 23, 53, 49), w.Picture4Box.image().copy(941, 85, 53, 49));
    EXPECT_EQ(first.copy(10, 3, 33, 20), w.Picture4Box.image().copy(951, 65, 33, 20));
    play([](frmRace& game) { game.close(); });
    play([](frmRace& game) { game.cmdEnd->click(); });
    // The level typed in the first game (7) is offered by the second. After the second is shut by
    // its close box, the third is back at 3.
    EXPECT_EQ(levels, (std::vector<QString>{"3", "7", "3"}));
    // Only the earlier "show the card first" prompt was given.
    EXPECT_EQ(boxes.prompts().size(), 1);
}

} // namespace
