// The past-performance block of a band of the horizontal newspaper sheet: five boxes of six
// lines side by side, the newest run at the right, tinted by class, a heavy rule after a
// rest of 90 days or more, the birth lines when the horse has fewer than five runs.
#include "print/newspaper/NPKako2.h"

#include "access/SharedState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/text/Text.h"
#include "print/card/PageUnits.h"
#include "print/newspaper/NPSheet.h"
#include "print/newspaper/PastRunItems.h"

using namespace pagestyle;

namespace {

constexpr double kBoxWidth = 273;
// Where the texts at a box's right end: three pixels clear of its right rule, which is the
// next box's, 271 from its origin.
constexpr double kTextRight = 268;

void upright(PrinterDC& hDC, int x, int y1, int y2)
{
    hDC.MoveToEx(x, y1);
    hDC.LineTo(x, y2);
}

// A box at device origin (x, G): its run's six lines.
struct BoxAt {
    PrinterDC& hDC;
    int x, g;

    int X(double d) const { return toDevice(x, d); }
    int Y(double d) const { return toDevice(g, d); }
    void text(const QString& face, int twips, int weight, double dx, double dy, const QString& t, int count = -1) const
    {
        putText(hDC, face, twips, weight, X(dx), Y(dy), t, count);
    }
    // A text that reaches the box's right: condensed where it would run past kTextRight.
    void textToRight(const QString& face, int twips, int weight, double dx, double dy, const QString& t) const
    {
        SelectedObject font(hDC, pageFont(hDC, face, twips / 20.0, weight));
        hDC.TextOutFit(X(dx), Y(dy), t, X(kTextRight) - X(dx));
    }
};

void blinkers(const BoxAt& at)
{
    PrinterDC& hDC = at.hDC;
    SelectedObject font(hDC, pageFont(hDC, kGothic, 6, kBold));
    hDC.SetTextColor(0xFFFFFF);
    hDC.SetBkColor(0);
    hDC.ExtTextOut(at.X(133), at.Y(95), ETO_OPAQUE, RECT{at.X(130), at.Y(95), at.X(150), at.Y(125)}, "B");
    hDC.SetTextColor(0);
    hDC.SetBkColor(0xFFFFFF);
}

void drawBox(const BoxAt& at, const PastBox& box)
{
    PrinterDC& hDC = at.hDC;
    const RaceUmaRec& run = box.run;
    const RaceRec& race = KakoRace;
    hDC.SetBkMode(TRANSPARENT);
    if (const long tint = kakoTint(race, box.raceFound, NowRace.JyokenCD[5]); tint != kNoTint)
        hDC.FillRect(RECT{at.X(3), at.Y(3), at.X(270), at.Y(187)}, CreateSolidBrush(tint));

    // 1: date, race name, finishing position.
    at.text(kPMincho, 120, 0, 3, 2, kakoDate(run));
    if (box.rest) {
        SelectedObject pen(hDC, CreatePen(PS_SOLID, 5, 0));
        upright(hDC, at.X(kBoxWidth), at.g, at.Y(190));
    }
    if (box.raceFound)
        at.text(kPMincho, 120, 0, 130, 2, kakoRaceName(race));
    if (kakoShowsPlace(run)) {
        at.text(kPGothic, 220, kBold, 212, 0, kakoPlace(run));
    } else {
        // An abnormal result's name, ending inside the box's tint.
        SelectedObject font(hDC, pageFont(hDC, kPGothic, 10, kBold));
        hDC.TextOutFit(at.X(217), at.Y(3), kakoPlace(run), at.X(270) - at.X(217));
    }
    // 2: meeting and going, grade or class.
    at.text(kPMincho, 120, 0, 0, 30, kakoMeeting(run, race, box.raceFound));
    if (box.raceFound) {
        const KakoLabel label = kakoClass(race, KakoForm::Horizontal);
        hDC.SetTextColor(label.color);
        at.text(kPMincho, 120, 0, 130, 30, label.text);
        hDC.SetTextColor(0);
        // 3: distance.
        at.text(kPMincho, 120, 0, 3, 60, kakoDistance(race));
    }
    // 3: time (no record mark in this form), last three furlongs.
    at.text(kGothic, 140, kBold, 110, 60, kakoTime(run));
    at.textToRight(kPMincho, 120, 0, 200, 62, kakoLast3F(run));
    // 4: weight and jockey, blinkers, corners.
    at.text(kPMincho, 120, 0, 3, 95, kakoWeight(run) + " " + run.KisyuRyakusyo.left(3));
    if (run.Blinker == "1")
        blinkers(at);
    at.textToRight(kMincho, 120, 0, 150, 95, kakoCorners(run));
    // 5: field size, runner number, popularity with their labels, win odds.
    if (box.raceFound)
        at.text(kMincho, 120, 0, 5, 130, kakoTwo(race.TorokuTosu), 2);
    at.text(kMincho, 120, 0, 60, 130, kakoTwo(run.Umaban), 2);
    at.text(kMincho, 120, 0, 120, 130, kakoTwo(run.Ninki), 2);
    {
        SelectedObject small(hDC, pageFont(hDC, kPMincho, 4));
        hDC.TextOut(at.X(37), at.Y(136), QStringLiteral("頭"));
        hDC.TextOut(at.X(92), at.Y(136), QStringLiteral("ゲ"));
        hDC.TextOut(at.X(150), at.Y(136), QStringLiteral("人"));
    }
    at.textToRight(kPMincho, 120, 0, 180, 130, kakoOdds(run) + QStringLiteral("倍"));
    // 6: the winner's name then the margin, or for a winner the margin then the runner-up's;
    // the body weight.
    const bool won = Val(run.KakuteiJyuni) == 1;
    at.text(kPMincho, 120, 0, won ? 5 : 165, 160, kakoMargin(run));
    at.text(kPMincho, 100, 0, won ? 50 : 5, 165, run.ChakuUma[1].Bamei.left(7));
    at.textToRight(kPMincho, 120, 0, 220, 160, kakoBodyWeight(run));
}

} // namespace

void NPKako2(PrinterDC& hDC, const QString& KettoNum, int Cnt1)
{
    const int g = toDevice(195.0 * Cnt1 + 255);
    for (double x : {1658, 1931, 2204, 2477, 2750})
        upright(hDC, toDevice(x), g, toDevice(g, 195));
    int x = toDevice(2479);
    const int boxes = Kako_Walk(KettoNum, [&](const PastBox& box) {
        drawBox(BoxAt{hDC, x, g}, box);
        x = toDevice(x, -kBoxWidth);
    });
    if (boxes < 5) {
        SelectedObject font(hDC, pageFont(hDC, kPMincho, 6));
        hDC.TextOut(toDevice(1437), toDevice(g, 60), birthDateText(UmaInfo));
        hDC.TextOut(toDevice(1437), toDevice(g, 110), birthPlaceText(UmaInfo));
    }
}
