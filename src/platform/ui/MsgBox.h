#pragma once
#include <QString>
#include <QStringList>

#include <deque>

// Button and icon flags, values as the program names them.
enum VbMsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
};

enum VbMsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbYes = 6,
    vbNo = 7,
};

// A modal message box with the prompt and no title; returns the button pressed.
int MsgBox(const QString& prompt, int buttons = vbOKOnly);

// While one of these lives, no box is shown: every prompt is recorded with its flags,
// and the answers are taken from the script in order. With the script used up, a box
// answers its default button (OK; Yes, or No under vbDefaultButton2; OK under vbOKCancel).
class MsgBoxScript {
public:
    explicit MsgBoxScript(std::deque<int> answers = {});
    ~MsgBoxScript();
    MsgBoxScript(const MsgBoxScript&) = delete;
    MsgBoxScript& operator=(const MsgBoxScript&) = delete;

    void answer(int result) { answers_.push_back(result); }
    const QStringList& prompts() const { return prompts_; }
    const std::deque<int>& flags() const { return flags_; }

    int take(const QString& prompt, int buttons);

private:
    std::deque<int> answers_;
    QStringList prompts_;
    std::deque<int> flags_;
};
