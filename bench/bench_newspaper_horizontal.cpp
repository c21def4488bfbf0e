// The horizontal newspaper sheets of the sample day's 24 races into one PDF document; beside
// it the same pages drawn through the device context on an image of an A4 page at the
// printer's resolution, which leaves out the PDF writing.
#include "BenchMain.h"
#include "SampleWeekFolder.h"

#include "platform/printer/PrinterDC.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/PictureBox.h"
#include "print/newspaper/NPPrintSub2.h"
#include "silks/SilksPalette.h"

#include <QApplication>

namespace {

// The sample day with the pictures the sheet puts on the page, the standard palette and
// the newspaper sheet chosen.
class SampleDay : public SampleWeekFolder {
public:
    SampleDay() : SampleWeekFolder("sheets.pdf"), title(170, 68, 0xFF8000), silks(53, 49)
    {
        FKColor = standardPalette();
        PrnKind = 5;
        PrtKeisiki = 2;
    }

    // The 24 races of the day's two venues, a page each.
    void printDay(PrinterDC& dc)
    {
        dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
        forEachRace([&] { NPPrintSub2(dc, {title, silks}, {}); });
        dc.EndDoc();
    }

    PictureBox title;
    PictureBox silks;
};

SampleDay& sampleDay()
{
    static SampleDay day;
    return day;
}

void BM_HorizontalSheetsToPdf(benchmark::State& state)
{
    SampleDay& day = sampleDay();
    for (auto _ : state) {
        PrinterDC dc(vbPRORPortrait);
        day.printDay(dc);
    }
    if (!QFile::exists(day.pdf()))
        state.SkipWithError("no document was written");
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_HorizontalSheetsToPdf)->Unit(benchmark::kMillisecond);

void BM_HorizontalSheetsOnImage(benchmark::State& state)
{
    SampleDay& day = sampleDay();
    QImage page(4961, 7016, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        PrinterDC dc(page, kPrinterDpi);
        day.printDay(dc);
    }
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_HorizontalSheetsOnImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, installFontSubstitutions);
}
