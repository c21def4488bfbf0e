// The colour chart of the settings window: the standard set and the two individual sets,
// each a row of named swatches, composed on picPrint and printed as one picture.
#include "settings/frmOption.h"

#include "platform/printer/PrintReporting.h"
#include "platform/printer/Printer.h"
#include "silks/basSyobu1.h"

namespace {

constexpr double kTwipsPerPixel = 15;

// Rows of the chart: title, its y in twips, and which set boxes 3 to 14 show.
enum class ChartSet { Standard, Display, Print };
constexpr struct {
    const char* title;
    double top;
    ChartSet set;
} kChartRows[] = {
    {"標準色", 0, ChartSet::Standard},
    {"個別・表示色", 1200, ChartSet::Display},
    {"個別・印刷色", 2400, ChartSet::Print},
};

int px(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

} // namespace

void frmOption::composeChart()
{
    picPrint.Cls();
    picPrint.setForeColor(0);
    picPrint.setFillStyle(vbFSTransparent);
    for (const auto& row : kChartRows) {
        const SilksPalette palette = row.set == ChartSet::Standard ? standardPalette()
                                   : row.set == ChartSet::Display  ? FKColor1
                                                                   : FKColor2;
        for (int n = 3; n <= 14; ++n)
            picCol1[n].setBackColor(palette[n - 2]);
        const double T = row.top;
        for (int i = 1; i <= 14; ++i) {
            paintBox(i);
            if (i == 1) {
                picPrint.Line(px(0), px(T + 500), px(400), px(T + 935), 0, LineKind::Box);
                continue;
            }
            const QImage& swatch = picCol1[i].image();
            picPrint.PaintPicture(swatch, px(500 * (i - 1)), px(T + 500), swatch.width(), swatch.height());
        }
    }
}

// The titles and the names over the swatches, as text on the page at their places on the
// chart: printed at the printer's own resolution, each name ending above its swatch.
void frmOption::printChartTexts(Printer& printer)
{
    printer.setFontName("ＭＳ ゴシック");
    printer.setFontSize(9);
    printer.setFontBold(false);
    for (const auto& row : kChartRows) {
        const double T = row.top;
        printer.setCurrentX(0);
        printer.setCurrentY(T);
        printer.Print(QString::fromUtf8(row.title));
        double x = -250;
        for (int i = 1; i <= 14; ++i) {
            x += 330;
            if (i == 9 || i == 10 || i == 14)
                x -= 140;   // two-character names stand centred
            printer.setCurrentX(x);
            printer.setCurrentY(T + 300);
            printer.Print(QString::fromUtf8(kBoxNames[i]), PrintEnd::StayOnLine);
            x = printer.CurrentX();
            if (i == 10)
                x -= 140;
            if (i == 1)
                x = 250;
        }
    }
}

void frmOption::cmdFKPrint_Click()
{
    Printer& printer = systemPrinter();
    printReporting(printer, [&] {
        printer.setOrientation(vbPRORPortrait);
        composeChart();
        const QImage& chart = picPrint.image();
        printer.PaintPicture(chart, 0, 0, chart.width() * kTwipsPerPixel, chart.height() * kTwipsPerPixel);
        printChartTexts(printer);
        printer.EndDoc();
    });
    restoreBoxes();
}
