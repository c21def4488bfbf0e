// The loaned-silks sheet (88 pictures) and a 16-runner frame-only card in 50 copies,
// printed to PDF, beside the same pages drawn by the printer object on a picture.
#include "BenchMain.h"

#include "access/SharedState.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/ui/VbScrollBar.h"
#include "print/card/WakPictures.h"
#include "print/card/frmKasifk.h"
#include "print/card/frmWakPrint.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksPalette.h"
#include "support/TestProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A landscape A4 sheet at the printer's resolution.
QImage landscapePage()
{
    return QImage(7016, 4961, QImage::Format_RGB32);
}

void loanedSilks(benchmark::State& state, Printer& printer)
{
    TestProgramFolder folder;
    ColorSet = "0";
    FKColor = standardPalette();
    PictureBox Picture5(kFukuWidth, kFukuHeight);
    frmKasifk window(Picture5, printer);
    for (auto _ : state)
        window.cmdPrint->click();
}

// 16 runners on the card, 50 copies, printed without entries at Start.
void frameCard(benchmark::State& state, Printer& printer)
{
    TestProgramFolder folder;
    ColorSet = "0";
    CardDirection = 1;
    WakPictures pictures;
    frmWakPrint dialog(pictures.host(), printer);
    dialog.Form_Load();
    dialog.chkEnt->setChecked(false);
    dialog.vsbTosu->setValue(16);
    dialog.vsbBusu->setValue(50);
    for (auto _ : state)
        dialog.cmdStart->click();
}

} // namespace

static void BM_LoanedSilksToPdf(benchmark::State& state)
{
    QTemporaryDir out;
    sendDocumentsToPdf(out.path() + "/kasifk.pdf");
    Printer printer;
    loanedSilks(state, printer);
    sendDocumentsToPdf({});
}
BENCHMARK(BM_LoanedSilksToPdf)->Unit(benchmark::kMillisecond);

static void BM_LoanedSilksOnAPicture(benchmark::State& state)
{
    QImage page = landscapePage();
    Printer printer(page);
    loanedSilks(state, printer);
}
BENCHMARK(BM_LoanedSilksOnAPicture)->Unit(benchmark::kMillisecond);

static void BM_FrameCard16x50ToPdf(benchmark::State& state)
{
    QTemporaryDir out;
    sendDocumentsToPdf(out.path() + "/card.pdf");
    Printer printer;
    frameCard(state, printer);
    sendDocumentsToPdf({});
}
BENCHMARK(BM_FrameCard16x50ToPdf)->Unit(benchmark::kMillisecond);

// A picture holds one page: the copies are not repeated on it.
static void BM_FrameCard16OnAPicture(benchmark::State& state)
{
    QImage page = landscapePage();
    Printer printer(page);
    frameCard(state, printer);
}
BENCHMARK(BM_FrameCard16OnAPicture)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
