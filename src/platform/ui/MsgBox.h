#pragma once
#include "platform/ui/MsgBoxHook.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

// A modal message box with the prompt (and no title unless one is given); returns the
// button pressed.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});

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
    // Runs at every prompt before it is answered, so a test can look at the windows then.
    void onPrompt(std::function<void(const QString& prompt)> look) { onPrompt_ = std::move(look); }
    const QStringList& prompts() const { return prompts_; }
    const std::deque<int>& flags() const { return flags_; }
    const QStringList& titles() const { return titles_; }

    int take(const QString& prompt, int buttons, const QString& title);

private:
    std::deque<int> answers_;
    QStringList prompts_;
    QStringList titles_;
    std::deque<int> flags_;
    std::function<void(const QString&)> onPrompt_;
};
