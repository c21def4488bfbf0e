// The past-performance block of a lane of the vertical newspaper sheet: five boxes of
// nine items, the newest run at the bottom, tinted by class, a heavy rule under a rest of
// 90 days or more, the birth lines when the horse has fewer than five runs.
#include "print/newspaper/NPKako1.h"

#include "access/SharedState.h"
#include "platform/printer/PrinterDC.h"
#include "print/card/PageUnits.h"
#include "print/newspaper/NPSheet.h"
#include "print/newspaper/PastRunItems.h"

using namespace pagestyle;

namespace {

// Draws with whatever pen is currently selected into the DC.
void rule(PrinterDC& hDC, int x1, int x2, int y)
{
    hDC.MoveToEx(x1, y);
    hDC.LineTo(x2, y);
}

// The five thin rules between the boxes, across every lane.
void blockRules(PrinterDC& hDC)
{
    // Lanes are 195 units wide and run leftward from 3610, so with 18 lanes the rules start at
    // 100.
    const int left = toDevice(3610 - 195 * PageUmaCnt);
    for (int y : {1658, 1931, 2477})
        rule(hDC, left, toDevice(3610), toDevice(y));
    // These two rules run on to 3785, past the lanes.
    for (int y : {2204, 2750})
        rule(hDC, left, toDevice(3785), toDevice(y));
}

void tint(PrinterDC& hDC, int x0, int y, long color)
{
    // With kNoTint nothing is filled and the box stays white.
    if (color == kNoTint)
        return;
    hDC.FillRect(RECT{x0, y, toDevice(x0, 187), toDevice(y, 270)}, CreateSolidBrush(color));
}

void restRule(PrinterDC& hDC, int x0, int y)
{
    // The heavy pen is selected only inside this function. The rule lies 273 below the box top,
    // which is also the spacing between boxes.
    SelectedObject pen(hDC, CreatePen(PS_SOLID, 5, 0));
    rule(hDC, x0, toDevice(x0, 190), toDevice(y, 273));
}

void blinkers(PrinterDC& hDC, int x0, int y)
{
    SelectedObject font(hDC, pageFont(hDC, kGothic, 6, kBold));
    // Draws white on black with an opaque box, then sets the DC back to black on white, because
    // later boxes share the DC.
    hDC.SetTextColor(0xFFFFFF);
    hDC.SetBkColor(0);
    hDC.ExtTextOut(toDevice(x0, 170), toDevice(y, 120), ETO_OPAQUE,
                   RECT{toDevice(x0, 167), toDevice(y, 120), toDevice(x0, 188), toDevice(y, 150)}, "B");
    hDC.SetTextColor(0);
    hDC.SetBkColor(0xFFFFFF);
}

// The name of an abnormal result in place of the place, ending inside the box's tint.
void abnormalResult(PrinterDC& hDC, int x0, int y, const QString& name)
{
    SelectedObject font(hDC, pageFont(hDC, kPGothic, 10, kBold));
    // The name is squeezed into the room from 135 to 187, the right edge of the tint.
    const int x = toDevice(x0, 135);
    hDC.TextOutFit(x, toDevice(y, 5), name, toDevice(x0, 187) - x);
}

// One box at device origin (x0, y).
void drawBox(PrinterDC& hDC, int x0, int y, const PastBox& box)
{
    const RaceUmaRec& run = box.run;
    const RaceRec& race = KakoRace;
    // Transparent mode keeps text drawn over the tint from painting a background behind it.
    hDC.SetBkMode(TRANSPARENT);
    tint(hDC, x0, y, kakoTint(race, box.raceFound, NowRace.JyokenCD[5]));

    putText(hDC, kPMincho, 120, 0, x0, y, kakoDate(run));
    if (box.rest)
        restRule(hDC, x0, y);
    // A normal place is set in large Gothic type at 130; any other result goes to abnormalResult
    // instead.
    if (kakoShowsPlace(run))
        putText(hDC, kPGothic, 220, kBold, toDevice(x0, 130), y, kakoPlace(run));
    else
        abnormalResult(hDC, x0, y, kakoPlace(run));
    putText(hDC, kPMincho, 120, 0, x0, toDevice(y, 30), kakoMeeting(run, race, box.raceFound));
    // The race name, class and distance need the race row, so they are left out when it was not
    // found.
    if (box.raceFound) {
        putText(hDC, kPMincho, 120, 0, x0, toDevice(y, 60), kakoRaceName(race));
        const KakoLabel label = kakoClass(race, KakoForm::Vertical);
        // The class text takes its own colour, and black is restored right after for the lines
        // that follow.
        hDC.SetTextColor(label.color);
        putText(hDC, kPMincho, 120, 0, toDevice(x0, 95), toDevice(y, 60), label.text);
        hDC.SetTextColor(0);
        putText(hDC, kPMincho, 120, 0, toDevice(x0, 5), toDevice(y, 90), kakoDistance(race));
    }
    // A record time gets an "R" in front and starts 15 units further left.
    if (kakoRecord(run))
        putText(hDC, kGothic, 140, kBold, toDevice(x0, 95), toDevice(y, 88), "R" + kakoTime(run));
    else
        putText(hDC, kGothic, 140, kBold, toDevice(x0, 110), toDevice(y, 88), kakoTime(run));
    putText(hDC, kPMincho, 120, 0, toDevice(x0, 5), toDevice(y, 120), kakoWeight(run) + " " + run.KisyuRyakusyo);
    if (run.Blinker == "1")
        blinkers(hDC, x0, y);
    if (box.raceFound)
        putText(hDC, kMincho, 120, 0, toDevice(x0, 5), toDevice(y, 150), kakoTwo(race.TorokuTosu), 2);
    putText(hDC, kMincho, 120, 0, toDevice(x0, 60), toDevice(y, 150), kakoTwo(run.Umaban), 2);
    putText(hDC, kMincho, 120, 0, toDevice(x0, 120), toDevice(y, 150), kakoTwo(run.Ninki), 2);
    {
        SelectedObject small(hDC, pageFont(hDC, kPMincho, 4));
        hDC.TextOut(toDevice(x0, 37), toDevice(y, 156), QStringLiteral("頭"));
        hDC.TextOut(toDevice(x0, 92), toDevice(y, 156), QStringLiteral("ﾜｸ"));
        hDC.TextOut(toDevice(x0, 150), toDevice(y, 156), QStringLiteral("人気"));
        hDC.TextOut(toDevice(x0, 170), toDevice(y, 186), QStringLiteral("倍"));
    }
    putText(hDC, kPMincho, 120, 0, toDevice(x0, 5), toDevice(y, 180),
        kakoBodyWeight(run) + kakoChange(run) + kakoOdds(run));
    putText(hDC, kPMincho, 120, 0, toDevice(x0, 5), toDevice(y, 210), kakoCorners(run));
    putText(hDC, kPMincho, 120, 0, toDevice(x0, 130), toDevice(y, 210), kakoLast3F(run));
    // The winner's name, cut to six characters, in a smaller size.
    putText(hDC, kPMincho, 100, 0, toDevice(x0, 5), toDevice(y, 240), run.ChakuUma[1].Bamei.left(6));
    putText(hDC, kPMincho, 120, 0, toDevice(x0, 135), toDevice(y, 236), kakoMargin(run));
}

} // namespace

void NPKako1(PrinterDC& hDC, const QString& KettoNum, int Cnt1)
{
    blockRules(hDC);
    // Lane 1 starts at 3418, lane 2 at 3223, and so on 195 units to the left.
    const int x0 = toDevice(3418 - 195 * (Cnt1 - 1));
    // Boxes go upward from 2479, 273 each, so the box Kako_Walk passes first is drawn lowest.
    int y = toDevice(2479);
    const int boxes = Kako_Walk(KettoNum, [&](const PastBox& box) {
        drawBox(hDC, x0, y, box);
        y = toDevice(y, -273);
    });
    // With fewer than five boxes drawn, the birth date and place lines are printed near the top of
    // the block.
    if (boxes < 5) {
        SelectedObject font(hDC, pageFont(hDC, kPMincho, 6));
        hDC.TextOut(toDevice(x0, 15), toDevice(1487), birthDateText(UmaInfo));
        hDC.TextOut(toDevice(x0, 20), toDevice(1537), birthPlaceText(UmaInfo));
    }
}
