// The three odds sheets of an 18-runner race, every runner an axis horse (six trio pages),
// printed to PDF through the odds print dialog.
#include "BenchMain.h"

#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "odds/OddsWeek.h"
#include "odds/OddsWork.h"
#include "odds/frmOdds3.h"
#include "platform/db/Recordset.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/text/Text.h"
#include "platform/ui/Sleep.h"
#include "print/odds/OddsSheetWindow.h"
#include "print/odds/frmOddsPrint.h"
#include "support/CardWeek.h"
#include "support/TestProgramFolder.h"

#include <QApplication>
#include <QImage>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <optional>

namespace {

// An 18-runner race with every bet type's odds, its odds window open, and the three kinds
// ticked with every runner as axis horse.
struct OddsRace {
    OddsRace()
    {
        DataCn.Open(folder.makeDataDb());
        cardweek::writeRace(DataCn, 18);
        oddsweek::writeOdds(DataCn, 18);
        cardweek::chooseRace();
        Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
        Recordset rs(DataCn, "SELECT Umaban, Bamei FROM UMA_RACE ORDER BY Umaban");
        for (; !rs.Eof(); rs.MoveNext())
            UmaBamei[rs.Text("Umaban").toInt()] = rs.Text("Bamei");
        Recordset odds(DataCn, "SELECT Umaban, TanOdds FROM ODDS_TANPUKU");
        for (; !odds.Eof(); odds.MoveNext()) {
            const int i = odds.Text("Umaban").toInt();
            UmaTanOdds[i] = odds.Text("TanOdds");
            UmaOddsStr[i] = QString::number(Val(UmaTanOdds[i]) / 10, 'f', 1).rightJustified(5);
        }
        setSleepHandler([](int) {});
        OddsSel_Make(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
        showOddsForm({"2027年 1月 5日(日)", " 1回中山 2日  ", "１１Ｒ", "ニューイヤーステークス"}, nullptr);
        window.emplace(oddsForm()->sheetWindow());
    }
    ~OddsRace()
    {
        unloadOddsForm();
        DataCn.Close();
    }
    static void tickAll(frmOddsPrint& dialog)
    {
        dialog.Form_Load();
        dialog.chkTan->setChecked(true);
        dialog.chkUmatan->setChecked(true);
        dialog.chkSanren->setChecked(true);
        dialog.optJiku[0]->setChecked(true);
    }

    TestProgramFolder folder;
    std::optional<OddsSheetWindow> window;
};

} // namespace

static void BM_OddsSheetsToPdf(benchmark::State& state)
{
    OddsRace race;
    frmOddsPrint dialog(*race.window, nullptr);
    OddsRace::tickAll(dialog);
    sendDocumentsToPdf(race.folder.path() + "/sheets.pdf");
    for (auto _ : state)
        dialog.cmdStart->click();
    sendDocumentsToPdf({});
}
BENCHMARK(BM_OddsSheetsToPdf)->Unit(benchmark::kMillisecond);

// The same pages drawn by the printer object on an A4 picture at the printer's resolution.
static void BM_OddsSheetsOnAPicture(benchmark::State& state)
{
    OddsRace race;
    QImage page(4961, 7016, QImage::Format_RGB32);
    Printer picture(page);
    frmOddsPrint dialog(*race.window, nullptr, &picture);
    OddsRace::tickAll(dialog);
    for (auto _ : state)
        dialog.cmdStart->click();
}
BENCHMARK(BM_OddsSheetsOnAPicture)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
