// The lanes of the vertical newspaper sheet: a runner's rows from the horse name down to
// the odds row, and the marking of a scratched runner over the lane.
#include "print/newspaper/NPLane.h"

#include "access/HorseReader.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/text/Text.h"
#include "print/card/PageUnits.h"
#include "print/newspaper/LaneItems.h"
#include "print/newspaper/NPKako1.h"
#include "print/newspaper/NPSheet.h"
#include "silks/SilksPalette.h"

using namespace pagestyle;

namespace {

// The top of the name band's texts, the top of its sex and coat lines and its bottom rule.
constexpr double kNameTop = 205;
constexpr double kSexTop = 645;
constexpr double kNameBandBottom = 718;

// The lane being drawn: its runner row and the device x of its references.
struct Lane {
    PrinterDC& hDC;
    VerticalSheet& sheet;
    const Recordset& row;
    int i;
    int X;    // name and pedigree reference, L + 135
    int Xw;   // weight, jockey, trainer, owner and breeder, L + 15

    QString text(const char* column) const { return row.Text(QLatin1String(column)); }
};

// The marks in their circles and squares above the name.
void marks(const Lane& lane)
{
    const SheetMarks m = sheetMarks(lane.text("UmaKigoCD"));
    const int count = static_cast<int>(m.text.size());
    if (count == 0)
        return;
    static constexpr double kFrameLeft[][3] = {{-50}, {-83, -30}, {-103, -50, 3}};
    PrinterDC& hDC = lane.hDC;
    SelectedObject font(hDC, pageFont(hDC, kMincho, 6));
    for (int k = 0; k < count; ++k) {
        const int left = toDevice(lane.X, kFrameLeft[count - 1][k]);
        const int right = toDevice(lane.X, kFrameLeft[count - 1][k] + 44);
        if (m.frames[k] == '2')
            hDC.Rectangle(left, toDevice(kNameTop - 1), right, toDevice(kNameTop + 38));
        else
            hDC.Ellipse(left, toDevice(kNameTop - 2), right, toDevice(kNameTop + 39));
    }
    for (int k = 0; k < count; ++k)
        hDC.TextOut(toDevice(lane.X, kFrameLeft[count - 1][k] + 8), toDevice(kNameTop + 3), m.text.mid(k, 1));
}

// The horse name, narrowed by up to two points when it does not fit its room.
void horseName(const Lane& lane)
{
    PrinterDC& hDC = lane.hDC;
    const QString name = trimBlanks(lane.text("Bamei"));
    const int points = fittedNamePoints(hDC, name, kVPMincho, kDown);
    const int x = points >= 10 ? lane.X : toDevice(lane.X, -10);
    putText(hDC, pageFont(hDC, kVPMincho, points, kExtraBold, kDown), x, toDevice(kNameTop + 45), name);
}

// A vertical text of the name band down from (X + dx, top), ending above `bottom` (layout y).
void columnText(const Lane& lane, const GdiFont& font, double dx, double top, const QString& text, double bottom)
{
    PrinterDC& hDC = lane.hDC;
    SelectedObject selected(hDC, font);
    const int y = toDevice(top);
    hDC.TextOutFit(toDevice(lane.X, dx), y, text, toDevice(bottom) - 1 - y);
}

// A pedigree name down from its top, ending above `bottom` (a layout y).
void pedigreeName(const Lane& lane, const PedigreeName& name, double dx, double dy, double bottom)
{
    columnText(lane, pageFont(lane.hDC, name.sideways ? kPMincho : kVPMincho, 6, 0, kDown), dx, kNameTop + dy,
               name.text, bottom);
}

void sexAndAge(const Lane& lane)
{
    PrinterDC& hDC = lane.hDC;
    SelectedObject font(hDC, pageFont(hDC, kPMincho, 7));
    const QString sex = sexText(lane.text("SexCD"));
    hDC.TextOut(toDevice(lane.X, sex == QStringLiteral("ｾﾝ") ? 15 : 20), toDevice(kSexTop), sex);
    const QString age = ageText(lane.text("Barei"));
    hDC.TextOut(toDevice(lane.X, age.size() == 1 ? 30 : 20), toDevice(678), age);
}

// Marks, name, pedigree, sex and age, coat colour.
void nameBand(const Lane& lane)
{
    marks(lane);
    horseName(lane);
    if (UmaFound)
        pedigreeName(lane, parentName(UmaInfo.Ketto3Info[1].Bamei), 55, 70, kSexTop);
    sexAndAge(lane);
    if (UmaFound)
        pedigreeName(lane, parentName(UmaInfo.Ketto3Info[2].Bamei), -60, 70, kNameBandBottom);
    // The coat ends above the silks band's rule.
    columnText(lane, pageFont(lane.hDC, kVPMincho, 7, 0, kDown), -90, kSexTop,
               CodeConv.GetCodeName("2203", lane.text("KeiroCD"), 4), kNameBandBottom);
    if (UmaFound)
        pedigreeName(lane, damSireName(UmaInfo.Ketto3Info[5].Bamei), -95, 115, kSexTop);
}

// The silks picture: the runner's own text or its silks change, plain white without one.
void silks(const Lane& lane)
{
    sheetSilks(lane.hDC, lane.sheet.pictures, lane.sheet.buffer, lane.sheet.rows, lane.i, 1);
}

// The carried weight in blue when the day changed it, and the blinkers sign.
void weight(const Lane& lane)
{
    PrinterDC& hDC = lane.hDC;
    const SheetWeight w = sheetWeight(lane.row, lane.sheet.rows.jockeys.of(lane.i));
    const QString text = weightText(CodeConv.GetCodeName("2303", w.minaraiCD, 1), w.futan, w.tenthShown);
    if (w.changed)
        hDC.SetTextColor(FKColor[2]);
    const int y = toDevice(883);
    const int box = toDevice(lane.Xw, 145);
    SelectedObject font(hDC, pageFont(hDC, kGothic, 8, kBold));
    hDC.TextOut(lane.Xw, y, text);
    hDC.SetTextColor(kBlack);
    if (lane.text("Blinker") != "1")
        return;
    hDC.SetTextColor(kWhite);
    hDC.SetBkColor(kBlack);
    hDC.ExtTextOut(toDevice(lane.Xw, 150), y, ETO_OPAQUE, {box, y, toDevice(lane.Xw, 175), toDevice(883 + 42)},
                   QStringLiteral("B"));
    hDC.SetTextColor(kBlack);
    hDC.SetBkColor(kWhite);
}

// The jockey: the row's own at a result stage (blue when it was changed), else the newest
// change's.
void jockey(const Lane& lane)
{
    PrinterDC& hDC = lane.hDC;
    const SheetJockey rider = sheetJockey(lane.row, lane.sheet.rows.jockeys.of(lane.i));
    if (rider.changed)
        hDC.SetTextColor(FKColor[2]);
    putText(hDC, pageFont(hDC, kPGothic, 8), lane.Xw, toDevice(928), rider.name);
    hDC.SetTextColor(kBlack);
}

void trainerAndOwner(const Lane& lane)
{
    PrinterDC& hDC = lane.hDC;
    putText(hDC, pageFont(hDC, kPMincho, 6), lane.Xw, toDevice(978),
        CodeConv.GetCodeName("2301", lane.text("TozaiCD"), 3) + QStringLiteral("・") + lane.text("ChokyosiRyakusyo"));
    putText(hDC, pageFont(hDC, kPMincho, 7), lane.Xw, toDevice(1017), lane.text("BanusiName").left(5));
}

// Breeder, prizes and finishing counts of a horse with its master row.
void horseRecord(const Lane& lane)
{
    PrinterDC& hDC = lane.hDC;
    putText(hDC, pageFont(hDC, kPMincho, 7), lane.Xw, toDevice(1057), UmaInfo.BreederName.left(5));
    {
        SelectedObject font(hDC, pageFont(hDC, kPMincho, 6));
        const bool jump = NowRace.SyubetuCD == "18" || NowRace.SyubetuCD == "19";
        hDC.TextOut(laneX(3420, lane.i), toDevice(1097), earnedPrizeText(UmaInfo, jump));
        hDC.TextOut(toDevice(3520 - kLaneWidth * (lane.i - 1)), toDevice(1097), totalPrizeText(UmaInfo));
    }
    SelectedObject font(hDC, pageFont(hDC, kMincho, 6));
    for (const CountRow& row : countRows(UmaInfo, lane.sheet.surface))
        hDC.TextOut(laneX(3420, lane.i), toDevice(row.y), row.line);
}

// The win odds and the popularity mark.
void odds(const Lane& lane)
{
    if (!TanOddsFlag)
        return;
    PrinterDC& hDC = lane.hDC;
    SelectedObject font(hDC, pageFont(hDC, kMincho, 7));
    const QString& t = UmaOddsStr[lane.i];
    hDC.TextOut(laneX(3450, lane.i), toDevice(2758), t);
    if (!oddsWithoutMark(t))
        hDC.TextOut(laneX(3565, lane.i), toDevice(2758), popularityMark(UmaNinki[lane.i]));
}

// A withdrawn or excluded runner: two heavy rules down the lane and its reason in red.
void scratch(const Lane& lane)
{
    const QString state = scratchState(lane.row, lane.sheet.rows, lane.i);
    if (state == "0")
        return;
    PrinterDC& hDC = lane.hDC;
    {
        SelectedObject pen(hDC, CreatePen(PS_SOLID, 4, kBlack));
        for (double x : {3535, 3500}) {
            const int xd = laneX(x, lane.i);
            hDC.MoveToEx(xd, toDevice(155));
            hDC.LineTo(xd, toDevice(2800));
        }
    }
    hDC.SetBkMode(TRANSPARENT);
    hDC.SetTextColor(FKColor[1]);
    putText(hDC, pageFont(hDC, kVPGothic, 14, 0, kDown), laneX(3555, lane.i), toDevice(1133), scratchText(state));
    hDC.SetTextColor(kBlack);
}

} // namespace

void NPLane(PrinterDC& hDC, VerticalSheet& sheet)
{
    const Lane lane{hDC, sheet, sheet.rows.runners, UmaIdx, laneX(3550, UmaIdx), laneX(3430, UmaIdx)};
    const QString kettoNum = lane.text("KettoNum");
    Uma_Read(kettoNum);
    UmaKigo[lane.i] = static_cast<int>(Val(lane.text("UmaKigoCD")));
    nameBand(lane);
    silks(lane);
    weight(lane);
    jockey(lane);
    trainerAndOwner(lane);
    if (UmaFound) {
        horseRecord(lane);
        NPKako1(hDC, kettoNum, lane.i);
    }
    odds(lane);
    scratch(lane);
}

int laneX(double lane1, int slot)
{
    int x = toDevice(lane1);
    for (int k = 1; k < slot; ++k)
        x = nextLaneX(x);
    return x;
}

int nextLaneX(int deviceX)
{
    return toDevice(deviceX, -kLaneWidth);
}
