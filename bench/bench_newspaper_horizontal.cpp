// The horizontal newspaper sheets of the sample day's 24 races into one PDF document; beside
// it the same pages drawn through the device context on an image of an A4 page at the
// printer's resolution, which leaves out the PDF writing.
#include "access/CodeConv.h"
#include "access/Connections.h"
#include "access/SharedState.h"
#include "download/frmDataImport.h"
#include "platform/jvlink/RecordFolderLink.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "print/newspaper/NPPrintSub2.h"
#include "silks/SilksPalette.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
        FKColor = standardPalette();
        PrnKind = 5;
        PrtKeisiki = 2;
        sendDocumentsToPdf(pdf());
    }
    ~SampleDay()
    {
        sendDocumentsToPdf({});
        DB_Close();
        setProgramFolder({});
    }

    QString pdf() const { return dir_.path() + "/sheets.pdf"; }

    // The 24 races of the day's two venues, a page each.
    void printDay(PrinterDC& dc)
    {
        dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
        for (const QString& venue : {QStringLiteral("05"), QStringLiteral("09")}) {
            for (int race = 1; race <= 12; ++race) {
                CurJyoCD = venue;
                CurRaceNum = QString::number(race).rightJustified(2, '0');
                NPPrintSub2(dc, {title, silks}, {});
            }
        }
        dc.EndDoc();
    }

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
