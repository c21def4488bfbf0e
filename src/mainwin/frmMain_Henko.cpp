// The main window's side of the change information window: File item 41 and the toolbar
// button 変更情報.
#include "mainwin/frmMain.h"

#include "changes/frmHenkojoho.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

void frmMain::buildHenko()
{
    for (QObject* command : {static_cast<QObject*>(cmdTbHenko), static_cast<QObject*>(mnuFileItem[41])}) {
        builtCommands_.insert(command);
        setCommandEnabled(command, CommandEnabled(command));
    }
    connect(cmdTbHenko, &QToolButton::clicked, this, [this] { mnuFileItem_Click(41); });
    connect(mnuFileItem[41], &QAction::triggered, this, [this] { mnuFileItem_Click(41); });
}

void frmMain::Henkojoho_Show()
{
    if (!txtYMD->text().isEmpty()) {
        frmHenkojoho window(this);
        window.ShowModal();
    }
    unsetCursor();
}
