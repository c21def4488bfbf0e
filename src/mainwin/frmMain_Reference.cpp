// The main window's side of the reference lists: File item 32.
#include "mainwin/frmMain.h"

#include "access/MainState.h"
#include "print/reference/frmPrint.h"

#include <QLineEdit>
#include <QPushButton>

void frmMain::referencePrint()
{
    cardReset(32);   // the detail and odds windows go with the card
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
