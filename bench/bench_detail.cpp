// The detail sheets of all 18 runners of a race to PDF, one of them with a 200-line list
// of past performances.
#include "BenchMain.h"

#include "access/CodeConv.h"
#include "access/Connections.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/db/Connection.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "print/detail/frmMeisaiPrint.h"
#include "support/CardWeek.h"
#include "support/TableRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Like the race card's folder, but with 18 runners and no pictures. It adds 200 past-performance
// rows for one horse and sends printed documents to sheets.pdf in the folder. The destructor
// clears that destination before it closes the databases.
struct Week {
    Week()
    {
        const QString built = QStringLiteral(TARVIK_PROGRAM_DIR);
        QDir(dir.path()).mkpath("data");
        QFile::copy(built + "/data/DataClr.mdb", dir.path() + "/data/Data.mdb");
        QFile(dir.path() + "/data/Data.mdb").setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        setProgramFolder(dir.path());
        setSettingsFolder(dir.path() + "/settings");
        CodeConv.FileName(built + "/CodeTable.csv");
        DataCn.Open(dir.path() + "/data/Data.mdb");
        cardweek::writeRace(DataCn, 18);
        QDate d(2026, 12, 22);
        // d steps back 7 days each time: 2026-12-22, then 2026-12-15, and so on, so every row has
        // its own Year and MonthDay.
        for (int k = 0; k < 200; ++k, d = d.addDays(-7))
            insertValues(DataCn, "UMA_RACE",
                         {{"Year", d.toString("yyyy")}, {"MonthDay", d.toString("MMdd")}, {"JyoCD", "05"},
                          {"Kaiji", "01"}, {"Nichiji", "01"}, {"RaceNum", "01"}, {"DataKubun", "7"},
                          {"KettoNum", "2023001110"}, {"Umaban", "01"}, {"KakuteiJyuni", "02"}, {"IJyoCD", "0"},
                          {"Time", "1345"}, {"HaronTimeL3", "345"}, {"Futan", "550"}, {"TimeDiff", "+001"}});
        cardweek::chooseRace();
        Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
        CardKubun = "2";
        for (int i = 1; i <= 18; ++i)
            UmaTorikesi[i] = "0";
        sendDocumentsToPdf(dir.path() + "/sheets.pdf");
    }
    ~Week()
    {
        sendDocumentsToPdf({});
        DB_Close();
    }

    QTemporaryDir dir;
};

// Each iteration builds, loads and prints a fresh dialog with every runner checked through chkAll;
// every print goes to the same sheets.pdf.
void BM_DetailSheets18(benchmark::State& state)
{
    Week week;
    for (auto _ : state) {
        frmMeisaiPrint dialog(nullptr);
        dialog.Form_Load();
        dialog.chkAll->click();
        dialog.Meisai_Print();
    }
}
BENCHMARK(BM_DetailSheets18)->Unit(benchmark::kMillisecond);

// The same sheets drawn by the printer object on an A4 picture at the printer's resolution.
void BM_DetailSheets18OnAPicture(benchmark::State& state)
{
    Week week;
    // A4 at 600 dots per inch: 210 mm is 4961 pixels and 297 mm is 7016. The page is made once,
    // and each iteration draws over the last.
    QImage page(4961, 7016, QImage::Format_RGB32);
    Printer picture(page);
    for (auto _ : state) {
        frmMeisaiPrint dialog(nullptr, &picture);
        dialog.Form_Load();
        dialog.chkAll->click();
        dialog.Meisai_Print();
    }
}
BENCHMARK(BM_DetailSheets18OnAPicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // QApplication, not QGuiApplication, because the dialog is built from widgets such as its
    // check box.
    return runBenchmarks<QApplication>(argc, argv);
}
