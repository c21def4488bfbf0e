#pragma once
#include "card/RaceRows.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrinterDC.h"

#include <QString>

#include <functional>
#include <vector>

class PictureBox;

// What the vertical and the horizontal newspaper sheet share: the state of the page being
// printed, the steps every page begins with, and the rows its runners are drawn from.
// Positions are layout units (print/card/PageUnits.h); drawing follows the conventions
// there: a font, pen or brush is selected for one step by SelectedObject, texts are
// drawn with TextOut at the reference point, colours are 24-bit with red in the low byte.

// Runners a sheet has room for.
constexpr int kSheetMaxRunners = 18;

// Runners of the page: the least of the race's TorokuTosu, its runner rows and 18; 0 for
// a race without runner rows. Lanes (bands) 1 to PageUmaCnt are drawn.
extern int PageUmaCnt;
// The race has win odds rows (UmaOddsStr and UmaNinki are then those of this race).
extern bool TanOddsFlag;
// Fill colour of the frame box drawn last.
extern long PrnWakuColor;

// The main window's pictures a sheet puts on the page.
struct SheetPictures {
    const PictureBox& picTitle;   // the title picture (TitlePic_Print)
    PictureBox& Picture5;         // the scratch picture FukuDisp2 draws a runner's silks into
};

// Shows the meeting text of the race being printed ("5回中山8日  ") in the main window's
// txtKaisai (black), refreshes the main window's race header texts and lets pending
// window messages through once. The sheet reads none of it back.
using ShowPrintedRace = std::function<void(const QString& txtKaisai)>;

// The steps a newspaper page begins with: PrnScale for hDC; the race CurRaceNum of venue
// CurJyoCD on the meeting day into NowRace (Race_Read); CardKubun its stage, "2" when the
// stage is "1" but the first runner row (by Umaban) has a frame other than "0";
// PageUmaCnt; the page begun (StartPage); the meeting text shown through `showRace`. Database failures reach the caller.
void beginSheetPage(PrinterDC& hDC, const ShowPrintedRace& showRace);

// Win odds of the race (ODDS_TANPUKU): TanOddsFlag; with rows, UmaOddsStr and UmaNinki
// cleared and slot n given the odds row of runner number n: its TanOdds as five
// characters ("  1.5", "123.4", " ﾄﾘｹｼ" for "----" and "****", five blanks for "0000" and
// blanks) and its TanNinki; a slot without a row gets five blanks. Without rows (or
// without the table) both arrays keep what they held.
void readWinOdds();

// The runner rows of the race and the day's changes, as the runners are drawn from them.
// Construction fills UmaWaku (cleared first): by Umaban the row's Wakuban, for an entries
// list (CardKubun "1") the n-th row in name order "n + 10" ("11", "12", ...).
struct SheetRows {
    SheetRows();

    // UMA_RACE of the race by Umaban (by Bamei for an entries list), on its first row;
    // runner slot k (UmaIdx) is drawn from the k-th row.
    Recordset runners;
    // By runner number: the scratch (TORIKESI_JYOGAI), the newest jockey and weight
    // change (KISYU_CHANGE, HappyoTime DESC) and the silks change (FUKU_CHANGE) of a
    // runner, or null: scratches.of(n), jockeys.of(n), silks.of(n).
    RaceRows scratches;
    RaceRows jockeys;
    RaceRows silks;
};

// The frame number's colours: text and box by the frame text ("1" black on white, "2"
// white on black, "3" to "8" on FKColor(1) to FKColor(6), "5" black digits; any other
// black on white).
struct FrameColors {
    long text;
    long box;
};
FrameColors frameColors(const QString& waku);

// The web address printed under the notice of the home page: the address of the Help
// menu's page of the product (setting Help/MorlinPage), empty when none is set.
QString homePageAddress();

// The index of a surface group "0" to "2", or -1 for none.
int surfaceIndex(const QString& surface);

// The frame colour box of slot i, none on an entries list (CardKubun "1"): PrnWakuColor
// takes the colour of the slot's frame (and keeps its colour for a frame without one), and
// `box` is filled with it.
void frameCell(PrinterDC& hDC, int slot, const RECT& box);

// A text in `font` at a device point; `count` the bytes put out (-1 all).
void putText(PrinterDC& hDC, const GdiFont& font, int x, int y, const QString& text, int count = -1);
// The same in `face` at `twips` (twentieths of a point) and `weight`.
void putText(PrinterDC& hDC, const QString& face, int twips, int weight, int x, int y, const QString& text,
             int count = -1);

// The size in points of a horse name: its start size by length, one point less (twice at
// the most) while it is wider than its room of 470 layout units in `face` at extra bold
// with `escapement`.
int fittedNamePoints(PrinterDC& hDC, const QString& name, const QString& face, int escapement = 0);

// A runner row at a result stage (DataKubun "3" to "7") carries the day's changes itself.
bool isResultStage(const QString& dataKubun);

// The jockey of a runner row: at a result stage the row's own, changed when its
// KisyuCodeBefore is not "00000"; else the newest jockey change's (`change`, null for
// none) when there is one, else the row's own.
struct SheetJockey {
    QString name;
    bool changed = false;
};
SheetJockey sheetJockey(const Recordset& row, const Recordset* change);

// The carried weight of a runner row: at a result stage the row's own, changed when its
// FutanBefore is not "000"; else the newest change's when it holds a weight (AtoFutan not
// "000"), else the row's own. The tenth is shown by ownTenthShown / changedTenthShown.
struct SheetWeight {
    QString minaraiCD;
    QString futan;
    bool tenthShown = false;
    bool changed = false;
};
SheetWeight sheetWeight(const Recordset& row, const Recordset* change);

// The scratch state of runner n from its row: at the final result (DataKubun "7") by its
// IJyoCD, else the DataKubun of its scratch row; "0" for a runner that runs.
QString scratchState(const Recordset& row, SheetRows& rows, int n);

// The silks picture of runner n from its row of rows.runners (the current one) or its silks
// change, plain white without either, printed by FukuPic_Print of `kind` (1 vertical, 2
// horizontal sheet) at slot n; UmaFuku[n] keeps the text drawn (empty for the plain white).
void sheetSilks(PrinterDC& hDC, const SheetPictures& pictures, std::vector<quint32>& buffer, SheetRows& rows,
                int n, int kind);
