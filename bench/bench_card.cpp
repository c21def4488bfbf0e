// The race card of an 18-runner race drawn from its week's database, in both directions,
// beside the same 18 silks painted alone; and for the growth, the card and its silks at 8,
// 12 and 18 runners.
#include "BenchMain.h"

#include "access/CodeConv.h"
#include "access/Connections.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardPictures.h"
#include "card/RaceCard.h"
#include "platform/db/Connection.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "support/CardWeek.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Week {
    explicit Week(int runners = 18)
    {
        const QString built = QStringLiteral(TARVIK_PROGRAM_DIR);
        QDir(dir.path()).mkpath("data");
        QFile::copy(built + "/data/DataClr.mdb", dir.path() + "/data/Data.mdb");
        QFile(dir.path() + "/data/Data.mdb").setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        setProgramFolder(dir.path());
        setSettingsFolder(dir.path() + "/settings");
        CodeConv.FileName(built + "/CodeTable.csv");
        DataCn.Open(dir.path() + "/data/Data.mdb");
        cardweek::writeRace(DataCn, runners);
        cardweek::chooseRace();
        Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
        CardKubun = "2";
        DspItem.fill(0);
        for (int item : {1, 2, 3, 4, 9, 11, 12, 13})
            DspItem[item] = 1;
        canvas.setFontName("ＭＳ ゴシック");
        canvas.setFontSize(18);
        ukigo.PaintPicture(picUKigoImage(), 0, 0, kUKigoWidth, kUKigoHeight);
        bosi.PaintPicture(picBosiImage(), 0, 0, kBosiWidth, kBosiHeight);
    }
    ~Week() { DB_Close(); }

    QTemporaryDir dir;
    PictureBox canvas{1007, 560};
    PictureBox ukigo{kUKigoWidth, kUKigoHeight};
    PictureBox bosi{kBosiWidth, kBosiHeight};
    PictureBox bosi1{kBosiCellWidth, kBosiHeight};
};

void BM_RaceCard18(benchmark::State& state)
{
    Week week;
    CardDirection = static_cast<int>(state.range(0));
    CardPictures pictures{week.canvas, week.ukigo, week.bosi, week.bosi1};
    for (auto _ : state) {
        DispSub1(pictures);
        DispSub2(pictures);
    }
}
BENCHMARK(BM_RaceCard18)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Silks18Alone(benchmark::State& state)
{
    Week week;
    CardDirection = 1;
    CardPictures pictures{week.canvas, week.ukigo, week.bosi, week.bosi1};
    DispSub1(pictures);   // fills UmaFuku
    for (auto _ : state) {
        FukuX = 941;
        FukuY = 85;
        for (int k = 1; k <= 18; ++k) {
            FukuStr = UmaFuku[k];
            FukuDisp(week.canvas);
        }
    }
}
BENCHMARK(BM_Silks18Alone)->Unit(benchmark::kMillisecond);

void BM_RaceCardRunners(benchmark::State& state)
{
    Week week(static_cast<int>(state.range(0)));
    CardDirection = 1;
    CardPictures pictures{week.canvas, week.ukigo, week.bosi, week.bosi1};
    for (auto _ : state) {
        DispSub1(pictures);
        DispSub2(pictures);
    }
}
BENCHMARK(BM_RaceCardRunners)->Arg(8)->Arg(12)->Arg(18)->Unit(benchmark::kMillisecond);

void BM_SilksAlone(benchmark::State& state)
{
    const int runners = static_cast<int>(state.range(0));
    Week week(runners);
    CardDirection = 1;
    CardPictures pictures{week.canvas, week.ukigo, week.bosi, week.bosi1};
    DispSub1(pictures);   // fills UmaFuku
    for (auto _ : state) {
        FukuX = 941;
        FukuY = 85;
        for (int k = 1; k <= runners; ++k) {
            FukuStr = UmaFuku[k];
            FukuDisp(week.canvas);
        }
    }
}
BENCHMARK(BM_SilksAlone)->Arg(8)->Arg(12)->Arg(18)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
