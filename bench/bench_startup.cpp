// Start-up to the main window shown with a meeting day reopened (a card of Nakayama on the
// screen), beside an empty main window shown the same way; the derivation of a database
// key, which a process does once per file and password, is measured apart.
#include "BenchMain.h"

#include "access/CodeConv.h"
#include "access/Connections.h"
#include "access/SharedState.h"
#include "mainwin/frmMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "support/CardWeek.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A program folder with the built templates, a current week and its meeting index (or,
// without a week, the templates alone).
class WeekFolder {
public:
    explicit WeekFolder(bool withWeek = true)
    {
        const QString built = QStringLiteral(TARVIK_PROGRAM_DIR);
        QDir(dir_.path()).mkpath("data");
        for (const char* name : {"DataClr.mdb", "LinkClr.mdb"})
            QFile::copy(built + "/data/" + name, dataFile(name));
        QFile::copy(built + "/CodeTable.csv", dir_.path() + "/CodeTable.csv");
        QFile::copy(dataFile("DataClr.mdb"), dataFile("Data.mdb"));
        QFile::copy(dataFile("LinkClr.mdb"), dataFile("Link.mdb"));
        for (const char* name : {"Data.mdb", "Link.mdb"})
            QFile(dataFile(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QDir(dir_.path()).mkpath("data/origin");
        setProgramFolder(dir_.path());
        setSettingsFolder(dir_.path() + "/settings");
        // Updated once and with the origin texts set up: start-up offers and reads nothing.
        SaveSetting("JVData", "JVFromTime", "20270104160000");
        if (!withWeek)
            return;

        Connection week;
        week.Open(dataFile("Data.mdb"));
        for (int race = 1; race <= 11; ++race)
            cardweek::writeRace(week, 16, cardweek::twoDigits(race));
        week.Close();

        Connection link;
        link.Open(dataFile("Link.mdb"));
        link.Execute("INSERT INTO KAISAI VALUES ('2027', '0105', '2', 'Data.mdb', '06', '08', NULL, '2027/ 1/ 5(日)',"
                     " '中山', '京都', NULL, '中山金杯', '京都金杯', NULL, NULL, '11', '11', NULL)");
        link.Close();
        SaveSetting("File", "LastYMD", "20270105");
    }

private:
    QString dataFile(const char* name) const { return dir_.path() + "/data/" + name; }
    QTemporaryDir dir_;
};

// The folder's keys are derived while it is made (as a process derives them at its first
// open of each template's copies); derivations within the timer are counted apart.
void mainWindow(benchmark::State& state, bool withWeek)
{
    WeekFolder folder(withWeek);
    MsgBoxScript boxes;   // a box would wait for an answer: the run fails instead
    const int derivedBefore = databaseKeyDerivations();
    for (auto _ : state) {
        frmMain main;
        if (!main.Form_Load() || KaisaiFound != withWeek)
            state.SkipWithError("start-up failed or opened the wrong day");
        QApplication::processEvents();
        DB_Close();
        releaseInstanceLock();
    }
    if (!boxes.prompts().isEmpty())
        state.SkipWithError(qPrintable("start-up asked: " + boxes.prompts().join("|")));
    state.counters["key_derivations"] = benchmark::Counter(databaseKeyDerivations() - derivedBefore,
                                                           benchmark::Counter::kAvgIterations);
}

void BM_MainWindowWithAWeek(benchmark::State& state)
{
    mainWindow(state, true);
}
BENCHMARK(BM_MainWindowWithAWeek)->Unit(benchmark::kMillisecond);

// The same start-up on a folder without a week: no day to reopen, no card.
void BM_MainWindowWithoutAWeek(benchmark::State& state)
{
    mainWindow(state, false);
}
BENCHMARK(BM_MainWindowWithoutAWeek)->Unit(benchmark::kMillisecond);

// One derivation of a page key from a password, as the first open of a file in a process
// makes it (a password not used before, so nothing kept is reused).
void BM_KeyDerivation(benchmark::State& state)
{
    WeekFolder folder;
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(databaseRawKey(dataPath("Data.mdb"), "never used " + QString::number(++n)));
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond);

// The parts of it that are not the window: the two databases opened, and the code table.
void BM_OpenIndexAndWeek(benchmark::State& state)
{
    WeekFolder folder;
    for (auto _ : state) {
        Connection link;
        link.Open(dataPath("Link.mdb"));
        Connection week;
        week.Open(dataPath("Data.mdb"));
    }
}
BENCHMARK(BM_OpenIndexAndWeek)->Unit(benchmark::kMillisecond);

void BM_LoadCodeTable(benchmark::State& state)
{
    WeekFolder folder;
    for (auto _ : state) {
        clsCodeConv table;
        table.FileName(ProgramFolder() + "/CodeTable.csv");
    }
}
BENCHMARK(BM_LoadCodeTable)->Unit(benchmark::kMillisecond);

void BM_EmptyMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow main;
        main.resize(800, 575);
        main.show();
        main.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EmptyMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, installFontSubstitutions);
}
