/*
 * Holds the page state and helpers that both newspaper sheets share. beginSheetPage sets the
 * scale, reads the race, sets the stage and counts the runners. readWinOdds fills the per-number
 * odds arrays. SheetRows opens the runner rows and the change tables and fills UmaWaku. The rest
 * choose one runner's jockey, weight, scratch state, silks, frame colour or name size from its row
 * and its change rows. beginSheetPage has to run before SheetRows is built, because SheetRows' row
 * order and UmaWaku depend on the CardKubun it sets.
 */
#include "print/newspaper/NPSheet.h"

#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "oddstext/OddsText.h"
#include "platform/printer/PrinterDC.h"
#include "platform/text/Text.h"
#include "platform/ui/Settings.h"
#include "print/card/PageUnits.h"
#include "print/card/PicturePrint.h"
#include "print/newspaper/LaneItems.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"

#include <algorithm>
#include <cmath>

int PageUmaCnt = 0;
bool TanOddsFlag = false;
long PrnWakuColor = 0xFFFFFF;

namespace {

// Ends in "ORDER BY ", so each caller appends its sort column: "Umaban", or "Bamei" for an entries
// list.
const QString kRunnersQuery = QStringLiteral(
    "SELECT * FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ? ORDER BY ");

QVariantList runnerKeys()
{
    // In the order of the query's four placeholders.
    return {KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum};
}

} // namespace

void beginSheetPage(PrinterDC& hDC, const ShowPrintedRace& showRace)
{
    PrnScale = layoutScale(hDC);
    Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
    if (!RaceFound)
        NowRace = RaceRec{};   // the title of another race would mislead
    // Taken before the runner rows are read, because the first row's frame may raise stage 1 to
    // "2".
    CardKubun = NowRace.DataKubun;
    const long long entered = std::llround(Val(NowRace.TorokuTosu));
    hDC.StartPage();

    const Recordset runners(DataCn, kRunnersQuery + "Umaban", runnerKeys());
    if (!runners.Eof() && runners.Text("Wakuban") != "0" && Val(CardKubun) == 1)
        CardKubun = "2";
    // E.g. TorokuTosu 16 with 14 rows gives 14; 20 with 20 rows gives 18; a negative count gives
    // 0.
    PageUmaCnt = static_cast<int>(std::clamp<long long>(
        std::min<long long>(entered, runners.RecordCount()), 0, kSheetMaxRunners));

    // An empty std::function skips the meeting text.
    if (showRace)
        showRace(meetingText(NowRace.Kaiji, NowRace.JyoCD, NowRace.Nichiji) + "  ");
}

void readWinOdds()
{
    Recordset odds;
    if (DataCn.TableExists("ODDS_TANPUKU"))   // a week's database of an older layout has no odds
        odds.Open(DataCn,
                  "SELECT * FROM ODDS_TANPUKU WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?"
                  " ORDER BY Umaban",
                  {NowRace.Year, NowRace.MonthDay, CurJyoCD, CurRaceNum});
    TanOddsFlag = odds.RecordCount() > 0;
    // Without rows, UmaOddsStr and UmaNinki keep the previous race's values, so TanOddsFlag is
    // what tells the bands whether to use them.
    if (!TanOddsFlag)
        return;
    const OddsStyle style = oddsStyle(1, 5, 5);
    UmaOddsStr.fill({});
    UmaNinki.fill(0);
    // Every slot starts as style.none, so a runner without an odds row prints blanks.
    for (int slot = 1; slot <= kSheetMaxRunners; ++slot)
        UmaOddsStr[slot] = style.none;
    for (; !odds.Eof(); odds.MoveNext()) {
        const int umaban = static_cast<int>(Val(odds.Text("Umaban")));
        // Numbers outside 1 to 18 have no slot and are skipped.
        if (umaban < 1 || umaban > kSheetMaxRunners)
            continue;
        UmaOddsStr[umaban] = oddsText(odds.Text("TanOdds"), style);
        UmaNinki[umaban] = static_cast<float>(Val(odds.Text("TanNinki")));
    }
}

SheetRows::SheetRows()
    : runners(DataCn, kRunnersQuery + (CardKubun == "1" ? "Bamei" : "Umaban"), runnerKeys()),
      scratches("TORIKESI_JYOGAI", "Umaban"), jockeys("KISYU_CHANGE", "Umaban, HappyoTime DESC"),
      silks("FUKU_CHANGE", "Umaban")
{
    const bool entries = CardKubun == "1";
    UmaWaku.fill({});
    for (int n = 1; !runners.Eof(); runners.MoveNext(), ++n) {
        // An entries list has no numbers yet, so rows are numbered by name order: the third row
        // gets slot 3 and frame "13".
        const int slot = entries ? n : static_cast<int>(Val(runners.Text("Umaban")));
        if (slot >= 1 && slot < static_cast<int>(UmaWaku.size()))
            UmaWaku[slot] = entries ? QString::number(n + 10) : runners.Text("Wakuban");
    }
    // Rewound so that band 1 starts on the first row.
    runners.MoveFirst();
}

FrameColors frameColors(const QString& waku)
{
    // The digit is black for a frame with no colour and for frames "1" and "5"; otherwise it is
    // white.
    const bool blackDigit = !frameColor(waku) || waku == "1" || waku == "5";
    return {blackDigit ? 0x000000 : 0xFFFFFF, frameBoxColor(waku)};
}

QString homePageAddress()
{
    return trimBlanks(GetSetting("Help", "MorlinPage"));
}

int surfaceIndex(const QString& surface)
{
    if (surface == "0")
        return 0;
    if (surface == "1")
        return 1;
    if (surface == "2")
        return 2;
    return -1;
}

void frameCell(PrinterDC& hDC, int slot, const RECT& box)
{
    if (CardKubun == "1")
        return;
    // A frame with no colour keeps PrnWakuColor from the previous slot, so its box repeats the
    // last colour filled.
    if (const auto color = frameColor(UmaWaku[slot]))
        PrnWakuColor = *color;
    hDC.FillRect(box, CreateSolidBrush(PrnWakuColor));
}

void putText(PrinterDC& hDC, const GdiFont& font, int x, int y, const QString& text, int count)
{
    SelectedObject selected(hDC, font);
    hDC.TextOut(x, y, text, count);
}

void putText(PrinterDC& hDC, const QString& face, int twips, int weight, int x, int y, const QString& text, int count)
{
    putText(hDC, pageFont(hDC, face, twips / 20.0, weight), x, y, text, count);
}

int fittedNamePoints(PrinterDC& hDC, const QString& name, const QString& face, int escapement)
{
    constexpr double kNameRoom = 470;
    // At most two steps down. E.g. starting at 20 points, if both 20 and 19 are too wide, it
    // returns 18 without measuring it.
    int points = nameStartPoints(static_cast<int>(name.size()));
    for (int step = 0; step < 2; ++step) {
        SelectedObject font(hDC, pageFont(hDC, face, points, pagestyle::kExtraBold, escapement));
        if (hDC.GetTextExtentPoint32(name).width() <= kNameRoom * PrnScale)
            break;
        --points;
    }
    return points;
}

bool isResultStage(const QString& dataKubun)
{
    return dataKubun >= "3" && dataKubun <= "7";
}

SheetJockey sheetJockey(const Recordset& row, const Recordset* change)
{
    // A result row's own fields already hold the change, so the change table is consulted only
    // before results.
    if (isResultStage(row.Text("DataKubun")))
        return {row.Text("KisyuRyakusyo"), row.Text("KisyuCodeBefore") != "00000"};
    if (change)
        return {changedJockeyName(change->Text("AtoKisyuName")), true};
    return {row.Text("KisyuRyakusyo"), false};
}

SheetWeight sheetWeight(const Recordset& row, const Recordset* change)
{
    const QString futan = row.Text("Futan");
    SheetWeight own{row.Text("MinaraiCD"), futan, ownTenthShown(futan), false};
    if (isResultStage(row.Text("DataKubun"))) {
        own.changed = row.Text("FutanBefore") != "000";
        return own;
    }
    // A change with AtoFutan "000" changes only the jockey, so the row's own weight stands.
    if (change && change->Text("AtoFutan") != "000") {
        const QString ato = change->Text("AtoFutan");
        return {change->Text("AtoMinaraiCD"), ato, changedTenthShown(ato), true};
    }
    return own;
}

QString scratchState(const Recordset& row, SheetRows& rows, int n)
{
    if (row.Text("DataKubun") == "7")
        return finalScratchState(row.Text("IJyoCD"));
    if (const Recordset* scratch = rows.scratches.of(n))
        return scratch->Text("DataKubun");
    return QStringLiteral("0");
}

void sheetSilks(PrinterDC& hDC, const SheetPictures& pictures, std::vector<quint32>& buffer, SheetRows& rows,
                int n, int kind)
{
    QString text = rows.runners.Text("Fukusyoku");
    if (const Recordset* change = rows.silks.of(n))
        text = change->Text("AtoFukusyoku");
    FukuStr = laneSilksText(text);
    const bool none = FukuStr.isEmpty();
    // A runner without silks text is drawn plain white; FukuStr is then cleared so UmaFuku[n]
    // records it as empty.
    if (none)
        FukuStr = QStringLiteral("白");
    FukuDisp2(pictures.Picture5);
    FukuPic_Print(pictures.Picture5, buffer, hDC, n, kind);
    if (none)
        FukuStr.clear();
    UmaFuku[n] = FukuStr;
}
