/*
 * Printer helpers shared by the payout list and the result sheet: page setup, setting a font, and
 * the ruled frame that closes each table.
 */
#include "results/PrintPage.h"

#include "platform/printer/Printer.h"

void beginPage(Printer& p, int orientation)
{
    if (p.Orientation() != orientation)
        p.setOrientation(orientation);
    const double x = p.CurrentX(), y = p.CurrentY();
    // The empty Print opens the page. The position saved before it is put back, so it adds no
    // line.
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

void ruledFrame(Printer& p, double left, double top, double right, const std::vector<double>& rules)
{
    p.setDrawWidth(2);
    p.Line(left, top, right, p.CurrentY() - 20, LineKind::Box);
    const double bottom = p.CurrentY();
    p.setDrawWidth(1);
    for (double x : rules)
        p.Line(x, top, x, bottom);
}
