// Both reference lists of the sample week's Sunday of two courses (24 races), each portrait
// and landscape, to PDF; beside the same pages drawn by the printer object on a picture,
// which leaves out the PDF writing.
#include "BenchMain.h"
#include "SampleWeekFolder.h"

#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "print/reference/ReferenceList.h"

#include <QApplication>
#include <QImage>

namespace {

// The sample week's Sunday, its two courses open.
struct SampleDay : SampleWeekFolder {
    SampleDay() : SampleWeekFolder("lists.pdf") {}

    // Both lists of both courses in one layout.
    void printBoth(int muki, Printer& printer = systemPrinter())
    {
        printer.setOrientation(muki == 0 ? vbPRORPortrait : vbPRORLandscape);
        for (ReferenceKind kind : {ReferenceKind::Syusso, ReferenceKind::FukuData}) {
            ReferenceJob job{kind, muki, "ＭＳ ゴシック", 7, {false, true, true, false}};
            printReferenceList(printer, job);
        }
    }
};

SampleDay& sampleDay()
{
    static SampleDay day;
    return day;
}

void BM_ReferenceListsToPdf(benchmark::State& state)
{
    SampleDay& day = sampleDay();
    for (auto _ : state)
        day.printBoth(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ReferenceListsToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReferenceListsOnAPicture(benchmark::State& state)
{
    SampleDay& day = sampleDay();
    // An A4 page at the printer's resolution, the longer side across for landscape.
    const bool landscape = state.range(0) == 1;
    QImage page(landscape ? 7016 : 4961, landscape ? 4961 : 7016, QImage::Format_RGB32);
    Printer picture(page);
    for (auto _ : state)
        day.printBoth(static_cast<int>(state.range(0)), picture);
}
BENCHMARK(BM_ReferenceListsOnAPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);  // the sample update runs in its window
}
