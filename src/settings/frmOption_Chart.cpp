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
    picPrint.setFontName("ＭＳ ゴシック");
    picPrint.setFontSize(9);
    picPrint.setFontBold(false);
    picPrint.setForeColor(0);
    picPrint.setFillStyle(vbFSTransparent);
    for (const auto& row : kChartRows) {
        const SilksPalette palette = row.set == ChartSet::Standard ? standardPalette()
                                   : row.set == ChartSet::Display  ? FKColor1
                                                                   : FKColor2;
        for (int n = 3; n <= 14; ++n)
            picCol1[n].setBackColor(palette[n - 2]);
        const double T = row.top;
        if (T > 0) {
            picPrint.setCurrentX(0);
            picPrint.setCurrentY(T / kTwipsPerPixel);
        }
        picPrint.Print(QString::fromUtf8(row.title));
        double x = -250;   // twips
        for (int i = 1; i <= 14; ++i) {
            paintBox(i);
            x += 330;
            if (i == 9 || i == 10 || i == 14)
                x -= 140;   // two-character names stand centred
            picPrint.setCurrentX(x / kTwipsPerPixel);
            picPrint.setCurrentY((T + 300) / kTwipsPerPixel);
            picPrint.Print(QString::fromUtf8(kBoxNames[i]), PrintEnd::StayOnLine);
            x = picPrint.CurrentX() * kTwipsPerPixel;
            if (i == 10)
                x -= 140;
            if (i == 1) {
                picPrint.Line(px(0), px(T + 500), px(400), px(T + 935), 0, LineKind::Box);
                x = 250;
                continue;
            }
            const QImage& swatch = picCol1[i].image();
            picPrint.PaintPicture(swatch, px(500 * (i - 1)), px(T + 500), swatch.width(), swatch.height());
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
        printer.EndDoc();
    });
    restoreBoxes();
}
