// The roads from the main window to the runner detail window: a click on a runner of the
// card and the detail command of the menu and toolbar.
#include "access/SharedState.h"
#include "card/CardState.h"
#include "detail/basMeisai.h"
#include "detail/frmMeisai.h"
#include "mainwin/frmMain.h"
#include "odds/frmOdds3.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/frmSplash.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

void frmMain::buildDetail()
{
    for (QObject* command : {static_cast<QObject*>(cmdTbSho), static_cast<QObject*>(mnuOptItem[31])}) {
        builtCommands_.insert(command);
        setCommandEnabled(command, CommandEnabled(command));
    }
    connect(cmdTbSho, &QToolButton::clicked, this, &frmMain::mnuOptDetail_Click);
    connect(mnuOptItem[31], &QAction::triggered, this, &frmMain::mnuOptDetail_Click);
}

void frmMain::Meisai_CardClick()
{
    if (CardKubun == "T")
        TokuUmaNum = QString::number(static_cast<int>(TokuFrom.toInt()) + SelUmaban - 1).rightJustified(3, '0');
    Meisai_Show();
}

void frmMain::mnuOptDetail_Click()
{
    if (BusyFlag || txtRno->text().isEmpty())
        return;
    SelUmaban = MeisaiUmaban != 0 ? MeisaiUmaban : 1;
    Meisai_Show();
}

void frmMain::Meisai_Show()
{
    PointerWhile pointer(this, Qt::WaitCursor);
    reportingDbErrors([this] {
        WaitBoxWhile waitBox;
        const bool loading = meisaiForm() == nullptr;
        frmMeisai& w = loadMeisai(this);
        w.picDtlBox.Cls();
        w.highlight(SelUmaban);
        Meisai_Disp(w);
        if (w.isMinimized())
            w.showNormal();
        else
            w.show();
        w.raise();
        // A newly loaded detail window stays below the odds window.
        if (frmOdds3* odds = oddsForm(); loading && odds)
            odds->raise();
    });
}

void frmMain::Meisai_FollowMain()
{
    if (frmMeisai* w = meisaiForm(); w && MeisaiOpen)
        w->setVisible(!isMinimized());
}
