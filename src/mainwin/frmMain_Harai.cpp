// The main window's side of the payout window: its Option command and toolbar button.
#include "mainwin/frmMain.h"

#include "access/SharedState.h"
#include "platform/ui/MsgBox.h"
#include "results/frmHarai.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

// Registers both the toolbar button and Option item 33 as built commands and sets each one's
// enabled state from CommandEnabled. Both are connected to Harai_Show, so either one opens the
// same window.
void frmMain::buildPayouts()
{
    for (QObject* command : {static_cast<QObject*>(cmdTbHarai), static_cast<QObject*>(mnuOptItem[33])}) {
        builtCommands_.insert(command);
        setCommandEnabled(command, CommandEnabled(command));
    }
    connect(cmdTbHarai, &QToolButton::clicked, this, &frmMain::Harai_Show);
    connect(mnuOptItem[33], &QAction::triggered, this, &frmMain::Harai_Show);
}

void frmMain::Harai_Show()
{
    if (BusyFlag)
        return;
    // Data kinds "1" and "3" carry no payouts, so the user is told and no window opens.
    if (KaisaiDataKubun == QLatin1String("1") || KaisaiDataKubun == QLatin1String("3")) {
        MsgBox("払戻金データはありません");
        return;
    }
    if (txtYMD->text().isEmpty())
        return;
    // Only one payout window exists at a time. The first call creates, loads and maximizes it, and
    // later calls only bring it forward.
    if (!harai_) {
        harai_ = new frmHarai(this);
        harai_->Form_Load();
        harai_->showMaximized();
    }
    harai_->raise();
    harai_->activateWindow();
}

void frmMain::unloadHarai()
{
    if (harai_)
        harai_->close();
    // Cleared even when no window was open, so the next Harai_Show builds a fresh window.
    harai_ = nullptr;
}
