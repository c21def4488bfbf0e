// The main window's side of the two silks games: their Option commands and toolbar
// buttons, and the quiz routine.
#include "mainwin/frmMain.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/MsgBox.h"
#include "silks/QuizOwners.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "silks/frmQuiz.h"
#include "silks/frmRace.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolButton>

#include <memory>

namespace {

const char* const kNoOwners = "馬主マスタがありません。木曜日２０時以降にデータ更新をするか、"
                              "保存してある開催日を選択して下さい";

// Fills the window for the question about the owner at `asked`: the right name on a label
// drawn at random, two other owners on the free labels in index order, the score so far.
void fillQuestion(frmQuiz& quiz, const QuizOwners& owners, int asked)
{
    quiz.txtFuku->setPlainText(FukuStr);
    QuizAnswer = static_cast<int>(QRandomGenerator::global()->bounded(3));
    const QString& rightName = owners.owner(asked).name;
    quiz.lblNusi[QuizAnswer]->setText(rightName);
    quiz.lblSeikai->hide();
    quiz.lblSeikai->setText("残念！ 正解は、" + rightName);

    const int second = owners.pickChoice({asked});
    const int third = owners.pickChoice({asked, second});
    const int lower = QuizAnswer == 0 ? 1 : 0;
    const int higher = QuizAnswer == 2 ? 1 : 2;
    quiz.lblNusi[lower]->setText(owners.owner(second).name);
    quiz.lblNusi[higher]->setText(owners.owner(third).name);

    quiz.cmdOK->setText("問題");
    Ritu = QuizCount == 0 ? 0.0f : static_cast<float>(QuizSeikai * 100 / QuizCount);
    quiz.lblScore->setText("正解率  " + QString::number(QuizSeikai) + "/" + QString::number(QuizCount) + "  "
                           + QString::number(Ritu) + " ％");
}

} // namespace

void frmMain::buildGames()
{
    const struct {
        QToolButton* button;
        QAction* entry;
        int index;
    } commands[] = {{cmdTbQuiz, mnuOptItem[21], 21}, {cmdTbUnm, mnuOptItem[23], 23}};
    for (const auto& c : commands) {
        for (QObject* command : {static_cast<QObject*>(c.button), static_cast<QObject*>(c.entry)}) {
            builtCommands_.insert(command);
            setCommandEnabled(command, CommandEnabled(command));
        }
        const int index = c.index;
        connect(c.button, &QToolButton::clicked, this, [this, index] { mnuOptItem_Click(index); });
        connect(c.entry, &QAction::triggered, this, [this, index] { mnuOptItem_Click(index); });
    }
}

void frmMain::mnuOptItem_Click(int Index)
{
    if (BusyFlag)
        return;
    switch (Index) {
    case 21:
        if (!KaisaiFound) {
            MsgBox("データがありません");
            break;
        }
        QuizSound = 1;
        QuizCount = 0;
        QuizSeikai = 0;
        DispSub3();
        break;
    case 23:
        if (txtRno->text().isEmpty()) {
            MsgBox("先に出馬表を表示して下さい！");
            break;
        }
        if (!raceGame_)
            raceGame_ = new frmRace(Picture4Box, cardColumns, *txtRno, this);
        raceGame_->exec();
        if (raceGame_->Unloaded()) {
            delete raceGame_;
            raceGame_ = nullptr;
        }
        break;
    case 35:
        OddsMenu_Click();
        break;
    case 41:
        compaction();
        break;
    default:
        break;
    }
}

// The owners are read once for the run. Too few owners to fill three labels, or none whose
// silks can be drawn, end the run with the message of an empty owner table.
void frmMain::DispSub3()
{
    FukuX = 0;
    FukuY = 0;
    QuizSound = 1;
    std::unique_ptr<QuizOwners> owners;
    if (!reportingDbErrors([&] { owners = std::make_unique<QuizOwners>(DataCn); }))
        return;   // an owner table that cannot be read is not an empty one
    if (!owners || !owners->enoughChoices()) {
        MsgBox(kNoOwners);
        return;
    }
    for (;;) {
        const int asked = owners->pickQuestion(Picture5);
        if (asked < 0) {
            MsgBox(kNoOwners);
            return;
        }
        frmQuiz quiz(Picture5, this);
        fillQuestion(quiz, *owners, asked);
        quiz.exec();
        if (QuizUnloadMode == 0)
            return;
    }
}
