#pragma once
#include "platform/db/Connection.h"
#include "platform/ui/PictureBox.h"

#include <QString>

#include <initializer_list>
#include <vector>

// State of a quiz run, shared by the option menu, the quiz routine and its window.
extern int QuizCount;        // questions answered
extern int QuizSeikai;       // right answers
extern float Ritu;           // whole percentage of right answers; the frame card print keeps its reduction ratio here
extern int QuizAnswer;       // label (0 to 2) of the right owner
extern int QuizSound;        // 1 sounds on, 0 off
extern int QuizUnloadMode;   // 0 the user closed the quiz window, 1 the program did

// The owners of table BANUSI as the quiz uses them, read once for a quiz run: names and
// silks texts trimmed, "・" in a silks text turned into "，". An owner whose name starts
// with a full-width capital "Ａ" to "Ｚ" is never used; one with an empty silks text never
// stands on a label; one whose silks the quiz renderer cannot draw is never asked about.
class QuizOwners {
public:
    struct Owner {
        QString name;
        QString fuku;
    };

    // Reads every row of BANUSI; a failed read throws DbError.
    explicit QuizOwners(Connection& cn);

    int RecordCount() const { return static_cast<int>(rows_.size()); }
    const Owner& owner(int position) const { return rows_.at(static_cast<std::size_t>(position)); }
    // At least three owners may stand on a label: a question can be made.
    bool enoughChoices() const { return choices_.size() >= 3; }

    // Draws the owner of a question and paints its silks at (0, 0) of Picture5, with
    // FukuStr left as its text; an owner whose silks fail is dropped for the rest of the
    // run. -1 when no owner's silks can be drawn.
    int pickQuestion(PictureBox& Picture5);
    // Draws an owner that may stand on a label, at none of the positions taken (at most
    // two, while enoughChoices holds).
    int pickChoice(std::initializer_list<int> taken) const;

private:
    std::vector<Owner> rows_;
    std::vector<int> askable_;   // positions that may still be asked about
    std::vector<int> choices_;   // positions that may stand on a label
};
