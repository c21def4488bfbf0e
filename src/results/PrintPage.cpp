#include "results/PrintPage.h"

#include "platform/printer/Printer.h"
#include "platform/printer/PrinterError.h"
#include "platform/ui/MsgBox.h"

void beginPage(Printer& p, int orientation)
{
    if (p.Orientation() != orientation)
        p.setOrientation(orientation);
    const double x = p.CurrentX(), y = p.CurrentY();
    p.Print();
    p.setCurrentX(x);
    p.setCurrentY(y);
}

void setPrinterFont(Printer& p, const char* name, double size, bool bold)
{
    p.setFontName(name);
    p.setFontSize(size);
    p.setFontBold(bold);
}

void printReporting(const std::function<void()>& print)
{
    try {
        print();
    } catch (const PrinterError&) {
        systemPrinter().KillDoc();
        MsgBox("プリンターエラーが発生しました！");
    }
}
