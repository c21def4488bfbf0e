#include "platform/ui/MsgBox.h"

#include "platform/ui/LineBreaks.h"
#include "platform/ui/frmSplash.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>

namespace {

MsgBoxScript* activeScript = nullptr;

QMessageBox::Icon iconOf(int buttons)
{
    switch (buttons & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A box whose text, copied (a selection of it, or the box's own copy key where the platform
// has one), is the message itself, without the marks that lay its lines out.
void copiesTheMessageItself(QMessageBox& box)
{
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &box, [] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString copied = clipboard->text();
        if (const QString message = withoutBreakMarks(copied); message != copied)
            clipboard->setText(message);
    });
}

int showBox(const QString& prompt, int buttons, const QString& title)
{
    QMessageBox box(iconOf(buttons), title.isEmpty() ? QCoreApplication::applicationName() : title,
                    breakingAtPhrases(prompt));
    box.setTextFormat(Qt::PlainText);
    copiesTheMessageItself(box);
    const int kind = buttons & 7;
    QPushButton* second = nullptr;
    if (kind == vbYesNo) {
        box.addButton(QMessageBox::Yes);
        second = box.addButton(QMessageBox::No);
    } else if (kind == vbYesNoCancel) {
        box.addButton(QMessageBox::Yes);
        second = box.addButton(QMessageBox::No);
        box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    } else if (kind == vbOKCancel) {
        box.addButton(QMessageBox::Ok);
        second = box.addButton(QMessageBox::Cancel);
    } else {
        box.addButton(QMessageBox::Ok);
    }
    if (second && (buttons & vbDefaultButton2))
        box.setDefaultButton(second);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    case QMessageBox::Cancel: return vbCancel;
    default: return kind == vbYesNo || kind == vbYesNoCancel ? defaultMsgBoxAnswer(buttons) : vbOK;
    }
}

// Core code reaches the boxes (and a test's script) through the hook.
const bool handlerInstalled = (setMsgBoxHandler(&MsgBox), true);

} // namespace

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    // A message ends the wait of the job that shows it: the wait box, which stays above
    // every window, goes first, so that it never covers the message.
    frmSplash::Unload();
    if (activeScript)
        return activeScript->take(prompt, buttons, title);
    return showBox(prompt, buttons, title);
}

MsgBoxScript::MsgBoxScript(std::deque<int> answers) : answers_(std::move(answers))
{
    activeScript = this;
}

MsgBoxScript::~MsgBoxScript()
{
    activeScript = nullptr;
}

int MsgBoxScript::take(const QString& prompt, int buttons, const QString& title)
{
    prompts_ << prompt;
    titles_ << title;
    flags_.push_back(buttons);
    if (onPrompt_)
        onPrompt_(prompt);
    if (answers_.empty())
        return defaultMsgBoxAnswer(buttons);
    const int result = answers_.front();
    answers_.pop_front();
    return result;
}
