/*
 * Keeps one process-wide handler that CoreMsgBox forwards to; with none set, the prompt is logged
 * and the default answer returned.
 */
#include "platform/ui/MsgBoxHook.h"

#include <QtGlobal>

namespace {
MsgBoxHandler installedHandler = nullptr;
} // namespace

void setMsgBoxHandler(MsgBoxHandler handler)
{
    installedHandler = handler;
}

int CoreMsgBox(const QString& prompt, int buttons, const QString& title)
{
    if (installedHandler)
        return installedHandler(prompt, buttons, title);
    qWarning("%s", qUtf8Printable(prompt));
    return defaultMsgBoxAnswer(buttons);
}

int defaultMsgBoxAnswer(int buttons)
{
    // The low three bits pick the button set, dropping icon and default-button bits: 260 (vbYesNo
    // | vbDefaultButton2) gives kind 4 and answers vbNo.
    const int kind = buttons & 7;
    if (kind == vbYesNo)
        return (buttons & vbDefaultButton2) ? vbNo : vbYes;
    if (kind == vbOKCancel)
        return (buttons & vbDefaultButton2) ? vbCancel : vbOK;
    if (kind == vbYesNoCancel)
        return vbCancel;
    return vbOK;
}
