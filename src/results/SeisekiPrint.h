#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// What the result sheet takes from the result window: the header labels and the cells of
// its three grids (every row, every column).
struct SeisekiPrintSource {
    QString lblYMD, lblRNo, lblRnm, lblTenko, lblRnm3, lblRnm2, lblDataKubun;
    std::vector<QStringList> seiseki;   // row 0 the headings
    std::vector<QStringList> harai;
    std::vector<QStringList> halon;
};

// Prints the sheet on one portrait page of the system printer. Throws PrinterError; the
// caller discards the document then.
void Seiseki_Print(const SeisekiPrintSource& source);
