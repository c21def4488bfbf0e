#pragma once
#include <QString>

// Button and icon flags, values as the program names them.
enum VbMsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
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

// Message boxes asked for by code that links no widgets (the core). The window layer
// installs its MsgBox as the handler; without a handler the prompt is only logged and
// the default button is the answer.
using MsgBoxHandler = int (*)(const QString& prompt, int buttons, const QString& title);
void setMsgBoxHandler(MsgBoxHandler handler);

int CoreMsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});

// The button a box answers when nobody presses one: OK; Yes, or No under
// vbDefaultButton2; OK, or Cancel under vbDefaultButton2, for OK/Cancel; Cancel, which
// closing the box also answers, for Yes/No/Cancel.
int defaultMsgBoxAnswer(int buttons);
