// The race card of an 18-runner race drawn from its week's database, in both directions,
// beside the same 18 silks painted alone and beside its floor: the card's text runs, lines,
// fills and pictures, recorded from one real drawing, painted straight with one painter on
// a picture of the card's size. For the growth, the card and its silks at 8, 12 and 18
// runners.
#include "BenchMain.h"

#include "access/CodeConv.h"
#include "access/Connections.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardPictures.h"
#include "card/RaceCard.h"
#include "platform/db/Connection.h"
#include "platform/ui/DrawingRecord.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "support/CardWeek.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// A temporary program folder holding a fresh copy of the empty data template with one race of
// `runners` written into it, that race read into the shared state, and the canvas and pictures the
// card draws on and from. Members are destroyed in reverse order, so `dir` and its files go last,
// after the destructor has closed the databases.
struct Week {
    explicit Week(int runners = 18)
    {
        const QString built = QStringLiteral(TARVIK_PROGRAM_DIR);
        QDir(dir.path()).mkpath("data");
        QFile::copy(built + "/data/DataClr.mdb", dir.path() + "/data/Data.mdb");
        // The copy may carry over the template's permissions; owner read and write lets the
        // connection below open the file and writeRace write into it.
        QFile(dir.path() + "/data/Data.mdb").setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        setProgramFolder(dir.path());
        setSettingsFolder(dir.path() + "/settings");
        CodeConv.FileName(built + "/CodeTable.csv");
        DataCn.Open(dir.path() + "/data/Data.mdb");
        cardweek::writeRace(DataCn, runners);
        cardweek::chooseRace();
        // Race_Read is given the shared key fields as they stand after chooseRace, so the two
        // calls must keep this order.
        Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
        CardKubun = "2";
        // DspItem is shared state, so it is cleared before items 1, 2, 3, 4, 9, 11, 12 and 13 are
        // turned on; anything an earlier Week left set would otherwise stay.
        DspItem.fill(0);
        for (int item : {1, 2, 3, 4, 9, 11, 12, 13})
            DspItem[item] = 1;
        canvas.setFontName("ＭＳ ゴシック");
        canvas.setFontSize(18);
        // The two source pictures are painted once here, outside any timer, so each benchmark
        // times only the drawing that uses them.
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

// range(0) becomes CardDirection, registered as 1 and 2. Everything before the loop is untimed
// setup; each iteration redraws the whole card on the same canvas.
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

// What one drawing of the card puts on its canvas, and how many of its pixels a replay of
// that record on a fresh picture gets wrong (0 when the floor paints the card itself).
struct CardRecord {
    DrawingRecord record;
    long wrongPixels = 0;
};

// Attaches the record to the canvas for one drawing of the card only, then detaches it so that
// later drawings are not recorded.
CardRecord recordCard(Week& week, CardPictures& pictures)
{
    CardRecord made;
    week.canvas.setRecord(&made.record);
    DispSub1(pictures);
    DispSub2(pictures);
    week.canvas.setRecord(nullptr);
    const QImage& card = week.canvas.image();
    QImage replayed(card.size(), QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised; black gives every pixel the replay leaves alone a
    // fixed value to compare against.
    replayed.fill(Qt::black);
    {
        // The block ends the painter before the pixels are read back.
        QPainter painter(&replayed);
        made.record.replay(painter);
    }
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x)
            made.wrongPixels += card.pixel(x, y) != replayed.pixel(x, y);
    return made;
}

// Records the card once outside the timer and then times only the replay of that record onto a
// picture of the canvas's size, with a new painter on each iteration.
void BM_RaceCard18Floor(benchmark::State& state)
{
    Week week;
    CardDirection = static_cast<int>(state.range(0));
    CardPictures pictures{week.canvas, week.ukigo, week.bosi, week.bosi1};
    const CardRecord card = recordCard(week, pictures);
    QImage picture(week.canvas.ScaleWidth(), week.canvas.ScaleHeight(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&picture);
        card.record.replay(painter);
    }
    std::map<int, double> kinds;
    for (const DrawingRecord::Step& step : card.record.steps())
        ++kinds[static_cast<int>(step.index())];
    // The step's alternative index chooses the counter: 0 texts, 1 glyph runs, 2 fills, 3
    // pictures; a kind with no steps reads as 0 through operator[].
    state.counters["texts"] = kinds[0];
    state.counters["glyph_runs"] = kinds[1];
    state.counters["fills"] = kinds[2];
    state.counters["pictures"] = kinds[3];
    state.counters["wrong_pixels"] = static_cast<double>(card.wrongPixels);
}
BENCHMARK(BM_RaceCard18Floor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Silks18Alone(benchmark::State& state)
{
    Week week;
    CardDirection = 1;
    CardPictures pictures{week.canvas, week.ukigo, week.bosi, week.bosi1};
    DispSub1(pictures);   // fills UmaFuku
    for (auto _ : state) {
        // FukuX and FukuY are shared, so they are reset on each iteration to start every pass at
        // the same spot, whatever FukuDisp leaves in them.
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
    // The race is written with range(0) runners, so the card is drawn for 8, 12 and 18.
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
        // UmaFuku is read from 1 up to the runner count that Week wrote.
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
    // A QGuiApplication suffices for painting on pictures; no font routine is passed.
    return runBenchmarks<QGuiApplication>(argc, argv);
}
