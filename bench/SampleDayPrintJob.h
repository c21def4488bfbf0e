#pragma once
// The print dialog's job over the sample day, shared by the race-card and newspaper
// benchmarks.
#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printers.h"
#include "print/card/frmFKPrint.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <functional>

// One job of "出馬表（勝負服）の印刷" to the PDF printer: every race of both venues of
// the sample Sunday with the page routines `pages`, the form picked by `chooseForm` on the
// loaded dialog.
inline void printSampleDayJob(const PageRoutines& pages, const std::function<void(frmFKPrint&)>& chooseForm,
                              QWidget& mainWindow)
{
    PrintDialogScript printers({pdfPrinterName()});
    frmFKPrint dialog(FKPrintHost{"2026年12月20日(日)", {QString(), "中山", "阪神", QString()}, pages, {},
                                  &mainWindow});
    dialog.Form_Load();
    chooseForm(dialog);
    for (int v = 1; v <= 2; ++v) {
        dialog.chkJo[v]->setChecked(true);
        dialog.chkJoAll[v]->setChecked(true);
    }
    dialog.cmdStart->click();
}
