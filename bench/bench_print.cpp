// The race-card print job over the sample day's 24 races, each a page of the printed race
// card, into a PDF file; beside it the same pages drawn through the device context on an
// image of the page.
#include "BenchMain.h"
#include "SampleDayPrintJob.h"
#include "SampleWeekFolder.h"

#include "card/CardPictures.h"
#include "platform/printer/PrinterDC.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/PictureBox.h"
#include "print/card/RaceCardPage.h"

#include <QApplication>

namespace {

// The sample day with the card's pictures and its usual rows.
class SampleDay : public SampleWeekFolder {
public:
    SampleDay()
        : SampleWeekFolder("job.pdf"), title(170, 68, 0xFF8000), picture5(53, 49), bosi(kBosiWidth, kBosiHeight),
          bosi1(kBosiCellWidth, kBosiHeight), host{picture5, bosi, bosi1, title, QString(), {}}
    {
        bosi.PaintPicture(picBosiImage(), 0, 0, kBosiWidth, kBosiHeight);
        // The card's usual rows: jockey, trainer, recent results, sire and dam, name, silks.
        DspItem.fill(0);
        for (int item : {3, 4, 9, 11, 12, 13})
            DspItem[item] = 1;
    }

    PictureBox title;
    PictureBox picture5;
    PictureBox bosi;
    PictureBox bosi1;
    CardPrintHost host;
};

SampleDay& sampleDay()
{
    static SampleDay day;
    return day;
}

void BM_CardJobToPdf(benchmark::State& state)
{
    SampleDay& day = sampleDay();
    QWidget mainWindow;
    for (auto _ : state) {
        const PageRoutines pages{[&](PrinterDC& hDC) { NewPrintSub1(hDC, day.host); }, {}, {}};
        printSampleDayJob(pages, [](frmFKPrint& dialog) { dialog.optKeisiki[1]->setChecked(true); }, mainWindow);
    }
    if (!QFile::exists(day.pdf()))
        state.SkipWithError("the job printed nothing");
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_CardJobToPdf)->Unit(benchmark::kMillisecond);

void BM_CardPagesOnImage(benchmark::State& state)
{
    SampleDay& day = sampleDay();
    PrtKeisiki = 1;
    // An A4 landscape page at the printer's resolution.
    QImage page(7016, 4961, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        PrinterDC dc(page, kPrinterDpi);
        dc.StartDoc("MorlinPRO 出馬表印刷");
        SampleWeekFolder::forEachRace([&] { NewPrintSub1(dc, day.host); });
        dc.EndDoc();
    }
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_CardPagesOnImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, installFontSubstitutions);
}
