#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// What the payout list print takes from the payout window: its three labels and the
// grid's data rows (row 1 on, every column, in the grid's layout).
struct HaraiPrintSource {
    QString txtYMD;
    QString lblJo;
    QString lblTyui;
    std::vector<QStringList> rows;
    bool sanTan = true;   // layout A, with the trifecta column
};

// Prints the list on landscape pages of the system printer, the page head repeated on
// every page. Throws PrinterError; the caller discards the document then.
void HaraiList_Print(const HaraiPrintSource& source);
