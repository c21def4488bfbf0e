// The saved weeks of a folder of five weeks moved, archived and extracted by the settings
// window's routines, beside a plain copy of the same files.
#include "BenchMain.h"

#include "access/SharedState.h"
#include "platform/db/Connection.h"
#include "platform/ui/ProgramFolder.h"
#include "settings/SavedData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Each week is one database file in the saved folder, so the routines under test handle five files
// per iteration.
constexpr int kWeeks = 5;
constexpr int kRunnersPerWeek = 4000;

// A program folder and a saved-data folder of five weeks, each the template with a week
// of runner rows (about as large as a week of the sample).
class SavedWeeksFolder {
public:
    // Every week starts as a copy of the empty template and is filled before any timing starts, so
    // each benchmark starts from the same five files.
    SavedWeeksFolder()
    {
        const QString built = QStringLiteral(TARVIK_PROGRAM_DIR);
        QDir(dir_.path()).mkpath("data");
        QDir(dir_.path()).mkpath("saved");
        QDir(dir_.path()).mkpath("other");
        QFile::copy(built + "/data/DataClr.mdb", dir_.path() + "/data/DataClr.mdb");
        setProgramFolder(dir_.path());
        for (int w = 0; w < kWeeks; ++w) {
            // The day is 1 + 7 * w, padded to two digits: w = 0 gives Data20240101.mdb and w = 4
            // gives Data20240129.mdb.
            const QString path = saved() + QString("/Data202401%1.mdb").arg(1 + 7 * w, 2, 10, QChar('0'));
            QFile::copy(dir_.path() + "/data/DataClr.mdb", path);
            // The copy is made writable by its owner so the connection below can insert into it,
            // whatever permissions the template had.
            QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            Connection cn;
            cn.Open(path);
            // All 4000 inserts go in one transaction, which is committed and closed before the
            // next week's file is copied.
            cn.BeginTrans();
            // RaceNum is r / 16 % 12 + 1, so runners 0–15 go to race 1, 16–31 to race 2, and r =
            // 192 wraps back to race 1.
            for (int r = 0; r < kRunnersPerWeek; ++r)
                cn.Execute("INSERT INTO UMA_RACE (Year, MonthDay, JyoCD, RaceNum, Umaban, Bamei, Fukusyoku)"
                           " VALUES ('2024', ?, '06', ?, ?, ?, ?)",
                           {QString::number(101 + w), QString::number(r / 16 % 12 + 1), QString::number(r),
                            QString("ホース%1").arg(r), QString("青、白星散らし、袖赤一本輪%1").arg(r)});
            cn.CommitTrans();
            cn.Close();
        }
        // The total is read only after every file is written and closed, so it is the size each
        // iteration handles.
        bytes_ = 0;
        for (const QFileInfo& f : QDir(saved()).entryInfoList(QDir::Files))
            bytes_ += f.size();
    }
    QString saved() const { return dir_.path() + "/saved"; }
    QString other() const { return dir_.path() + "/other"; }
    qint64 bytes() const { return bytes_; }

private:
    // The temporary folder and everything in it are removed when the fixture is destroyed.
    QTemporaryDir dir_;
    qint64 bytes_ = 0;
};

void BM_MoveSavedWeeks(benchmark::State& state)
{
    SavedWeeksFolder folder;
    QString from = folder.saved(), to = folder.other();
    // Swapping source and target after each move lets the next iteration move the files back, so
    // every iteration moves all five weeks.
    for (auto _ : state) {
        SaveDir = from;
        if (SaveFile_Move(to).stopped)
            state.SkipWithError("move failed");
        std::swap(from, to);
    }
    state.SetBytesProcessed(state.iterations() * folder.bytes());
}

void BM_ArchiveSavedWeeks(benchmark::State& state)
{
    SavedWeeksFolder folder;
    SaveDir = folder.saved();
    for (auto _ : state) {
        if (SaveFile_Assyuku(folder.saved()).stopped)
            state.SkipWithError("archiving failed");
        // Extracting again untimed restores the uncompressed files, so each timed archive starts
        // from the same state.
        state.PauseTiming();
        SaveFile_Kaito(folder.saved());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * folder.bytes());
}

void BM_ExtractSavedWeeks(benchmark::State& state)
{
    SavedWeeksFolder folder;
    SaveDir = folder.saved();
    for (auto _ : state) {
        // Archiving untimed first gives each timed extraction an archive to unpack.
        state.PauseTiming();
        SaveFile_Assyuku(folder.saved());
        state.ResumeTiming();
        if (SaveFile_Kaito(folder.saved()).stopped)
            state.SkipWithError("extraction failed");
    }
    state.SetBytesProcessed(state.iterations() * folder.bytes());
}

// The same files copied into the other folder and removed where they were.
void BM_PlainCopyOfTheWeeks(benchmark::State& state)
{
    SavedWeeksFolder folder;
    QString from = folder.saved(), to = folder.other();
    for (auto _ : state) {
        // Each file is copied and then removed, the same work a move does, with the same swap-back
        // as the move benchmark.
        for (const QString& name : QDir(from).entryList(QDir::Files)) {
            QFile::copy(from + "/" + name, to + "/" + name);
            QFile::remove(from + "/" + name);
        }
        std::swap(from, to);
    }
    state.SetBytesProcessed(state.iterations() * folder.bytes());
}

BENCHMARK(BM_MoveSavedWeeks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveSavedWeeks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractSavedWeeks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopyOfTheWeeks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
