// Both reference lists of a two-course day of the sample week (24 races), each portrait and
// landscape, to PDF; beside the same pages drawn by the printer object on a picture, which
// leaves out the PDF writing.
#include "access/CodeConv.h"
#include "access/Connections.h"
#include "access/SharedState.h"
#include "download/frmDataImport.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/jvlink/RecordFolderLink.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "print/reference/ReferenceList.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The sample week in a program folder of its own, its newest day of two courses open.
struct SampleDay {
    SampleDay()
    {
        const QString built = QStringLiteral(TARVIK_PROGRAM_DIR);
        QDir(dir.path()).mkpath("data");
        for (const char* file : {"CodeTable.csv", "data/DataClr.mdb", "data/LinkClr.mdb"})
            QFile::copy(built + "/" + file, dir.path() + "/" + file);
        QFile::copy(built + "/data/LinkClr.mdb", dir.path() + "/data/Link.mdb");
        setProgramFolder(dir.path());
        setSettingsFolder(dir.path() + "/settings");
        CodeConv.FileName(dir.path() + "/CodeTable.csv");
        setRecordFolder(built + "/sample");
        {
            MsgBoxScript boxes;
            frmDataImport update(std::make_unique<RecordFolderLink>());
            update.today = [] { return QDate(2026, 12, 15); };
            update.Form_Load();
            update.cmdRead_Click();
            if (boxes.prompts() != QStringList{"データの更新を終了しました"})
                qFatal("sample update: %s", qPrintable(boxes.prompts().join("|")));
        }
        Connection link;
        link.Open(dir.path() + "/data/Link.mdb");
        const Recordset day(link, "SELECT * FROM KAISAI WHERE JyoCD2 <> '' ORDER BY Year DESC, MonthDay DESC");
        if (day.Eof())
            qFatal("the sample week has no day of two courses");
        KaisaiYear = day.Text("Year");
        KaisaiMonthDay = day.Text("MonthDay");
        KaisaiJyoCD = {QString(), day.Text("JyoCD1"), day.Text("JyoCD2"), QString()};
        link.Close();
        DB_Close();
        DataCn.Open(dir.path() + "/data/Data.mdb");
    }
    ~SampleDay()
    {
        DB_Close();
        setProgramFolder({});
    }

    // Both lists of both courses in one layout.
    void printBoth(int muki, Printer& printer = systemPrinter())
    {
        printer.setOrientation(muki == 0 ? vbPRORPortrait : vbPRORLandscape);
        for (ReferenceKind kind : {ReferenceKind::Syusso, ReferenceKind::FukuData}) {
            ReferenceJob job{kind, muki, "ＭＳ ゴシック", 7, {false, true, true, false}};
            printReferenceList(printer, job);
        }
    }

    QTemporaryDir dir;
};

SampleDay& sampleDay()
{
    static SampleDay day;
    return day;
}

void BM_ReferenceListsToPdf(benchmark::State& state)
{
    SampleDay& day = sampleDay();
    sendDocumentsToPdf(day.dir.path() + "/lists.pdf");
    for (auto _ : state)
        day.printBoth(static_cast<int>(state.range(0)));
    sendDocumentsToPdf({});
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);   // the sample update runs in its window
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
