// The vertical newspaper sheet (frame, grid, title block and frame numbers) of the sample
// day's 24 races, through the print job into a PDF file; beside it the same pages drawn
// through the device context on an image of the page.
#include "access/CodeConv.h"
#include "access/Connections.h"
#include "access/SharedState.h"
#include "download/frmDataImport.h"
#include "platform/jvlink/RecordFolderLink.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "print/card/frmFKPrint.h"
#include "print/newspaper/NPPrintSub1.h"
#include "silks/SilksPalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A program folder holding the sample week after a new user's first update, its Sunday open.
class SampleDay {
public:
    SampleDay() : title(170, 68, 0xFF8000), silks(53, 49)
    {
        const QString built = QStringLiteral(TARVIK_PROGRAM_DIR);
        setProgramFolder(dir_.path());
        setSettingsFolder(dir_.path() + "/settings");
        QDir(dir_.path()).mkpath("data");
        for (const char* name : {"DataClr.mdb", "LinkClr.mdb"})
            QFile::copy(built + "/data/" + name, dir_.path() + "/data/" + name);
        QFile::copy(built + "/CodeTable.csv", dir_.path() + "/CodeTable.csv");
        QFile::copy(dir_.path() + "/data/DataClr.mdb", dataPath("Data.mdb"));
        QFile::copy(dir_.path() + "/data/LinkClr.mdb", dataPath("Link.mdb"));
        CodeConv.FileName(dir_.path() + "/CodeTable.csv");
        setRecordFolder(built + "/sample");
        {
            MsgBoxScript boxes;
            frmDataImport update(std::make_unique<RecordFolderLink>());
            update.today = [] { return QDate(2026, 12, 15); };
            update.Form_Load();
            update.cmdRead_Click();
        }
        DB_Close();
        DataCn.Open(dataPath("Data.mdb"));
        KaisaiYear = "2026";
        KaisaiMonthDay = "1220";
        KaisaiDataKubun = "2";
        KaisaiJyoCD = {QString(), "05", "09", QString()};
        ColorSet = "0";
        sendDocumentsToPdf(pdf());
    }
    ~SampleDay()
    {
        sendDocumentsToPdf({});
        DB_Close();
        setProgramFolder({});
    }

    QString pdf() const { return dir_.path() + "/job.pdf"; }
    void sheet(PrinterDC& hDC) { NPPrintSub1(hDC, {title, silks}, {}); }

    PictureBox title;
    PictureBox silks;

private:
    QTemporaryDir dir_;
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
        PrintDialogScript printers({pdfPrinterName()});
        PageRoutines pages{{}, [&](PrinterDC& hDC) { day.sheet(hDC); }, {}};
        frmFKPrint dialog(FKPrintHost{"2026年12月20日(日)", {QString(), "東京", "阪神", QString()}, pages, {},
                                      &mainWindow});
        dialog.Form_Load();
        dialog.optKeisiki[2]->click();
        dialog.optLayout[1]->setChecked(true);
        for (int v = 1; v <= 2; ++v) {
            dialog.chkJo[v]->setChecked(true);
            dialog.chkJoAll[v]->setChecked(true);
        }
        dialog.cmdStart->click();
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
        for (const QString& venue : {QStringLiteral("05"), QStringLiteral("09")}) {
            for (int race = 1; race <= 12; ++race) {
                CurJyoCD = venue;
                CurRaceNum = QString::number(race).rightJustified(2, '0');
                day.sheet(dc);
            }
        }
        dc.EndDoc();
    }
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_VerticalSheetPagesOnImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
