// The vertical newspaper sheet (frame, grid, title block and frame numbers) of the sample
// day's 24 races, through the print job into a PDF file; beside it the same pages drawn
// through the device context on an image of the page.
#include "BenchMain.h"
#include "SampleDayPrintJob.h"
#include "SampleWeekFolder.h"

#include "platform/printer/PrinterDC.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/PictureBox.h"
#include "print/newspaper/NPPrintSub1.h"

#include <QApplication>

namespace {

// The sample day with the pictures the sheet puts on the page.
class SampleDay : public SampleWeekFolder {
public:
    SampleDay() : SampleWeekFolder("job.pdf"), title(170, 68, 0xFF8000), silks(53, 49) {}

    void sheet(PrinterDC& hDC) { NPPrintSub1(hDC, {title, silks}, {}); }

    PictureBox title;
    PictureBox silks;
};

SampleDay& sampleDay()
{
    static SampleDay day;
    return day;
}

void BM_VerticalSheetJobToPdf(benchmark::State& state)
{
    SampleDay& day = sampleDay();
    QWidget mainWindow;
    for (auto _ : state) {
        const PageRoutines pages{{}, [&](PrinterDC& hDC) { day.sheet(hDC); }, {}};
        printSampleDayJob(pages,
                          [](frmFKPrint& dialog) {
                              dialog.optKeisiki[2]->click();
                              dialog.optLayout[1]->setChecked(true);
                          },
                          mainWindow);
    }
    if (!QFile::exists(day.pdf()))
        state.SkipWithError("the job printed nothing");
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_VerticalSheetJobToPdf)->Unit(benchmark::kMillisecond);

void BM_VerticalSheetPagesOnImage(benchmark::State& state)
{
    SampleDay& day = sampleDay();
    PrtKeisiki = 2;
    PrnKind = 5;
    // An A4 landscape page at the printer's resolution.
    QImage page(7016, 4961, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        PrinterDC dc(page, kPrinterDpi);
        dc.StartDoc("MorlinPRO 新聞印刷");
        SampleWeekFolder::forEachRace([&] { day.sheet(dc); });
        dc.EndDoc();
    }
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_VerticalSheetPagesOnImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, installFontSubstitutions);
}
