// The main window's side of the reference lists: File item 32.
#include "mainwin/frmMain.h"

#include "detail/frmMeisai.h"
#include "mainwin/MainState.h"
#include "odds/frmOdds3.h"
#include "print/reference/frmPrint.h"

#include <QLineEdit>
#include <QPushButton>

void frmMain::referencePrint()
{
    cardReset(32);
    unloadMeisai();
    unloadOddsForm();
    PrintDayView day{txtYMD->text(), {}};
    for (int i = 1; i <= 3; ++i)
        day.cmdKai[i] = cmdKai[i]->text();
    {
        frmPrint window(std::move(day), PrnMuki, this);
        window.Form_Load();
        window.exec();
        PrnMuki = window.PrnMuki;
    }
    unsetCursor();
}
