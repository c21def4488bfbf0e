// The bands of the horizontal newspaper sheet: who the runner is (marks, name, pedigree,
// silks, weight) and its records (jockey and connections, prizes, figures, past
// performances, win odds, scratch overlay).
#include "print/newspaper/NPPrintSub2.h"

#include "access/HorseReader.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/text/Text.h"
#include "print/card/PageUnits.h"
#include "print/newspaper/LaneItems.h"
#include "print/newspaper/NPKako2.h"
#include "silks/SilksPalette.h"

#include <cmath>

using namespace pagestyle;

namespace {

// The device x of an x reference plus d.
int xOf(double ref, double d = 0)
{
    return toDevice(toDevice(ref), d);
}

// The band being drawn: its runner row, its slot and its references.
struct Band {
    PrinterDC& hDC;
    HorizontalSheet& sheet;
    const Recordset& row;
    int n;
    const BandRefs& y;

    QString text(const char* column) const { return row.Text(QLatin1String(column)); }
    // The newest jockey and weight change of the runner, or null.
    const Recordset* jockeyChange() const { return sheet.rows.jockeys.of(n); }
};

// Where each mark of one, two or three stands below the 510 reference: the character's y
// and the enclosure's top and bottom; a square's left and right edge from the 205
// reference.
struct MarkPlace {
    double text, top, bottom, squareLeft, squareRight;
};
constexpr MarkPlace kMarkPlaces[][3] = {
    {{14, 6, 50, -2, 37}},
    {{-9, -14, 30, -1, 38}, {44, 39, 83, -1, 38}},
    {{-39, -47, -3, -1, 38}, {14, 6, 50, -1, 37}, {67, 59, 103, -1, 38}},
};

// The marks in their circles and squares left of the name.
void marks(const Band& band)
{
    const SheetMarks m = sheetMarks(band.text("UmaKigoCD"));
    const int count = static_cast<int>(m.text.size());
    if (count == 0)
        return;
    PrinterDC& hDC = band.hDC;
    const int y = band.y.y510;
    for (int k = 0; k < count; ++k) {
        const MarkPlace& p = kMarkPlaces[count - 1][k];
        if (m.frames[k] == '2')
            hDC.Rectangle(xOf(205, p.squareLeft), toDevice(y, p.top), xOf(205, p.squareRight), toDevice(y, p.bottom));
        else
            hDC.Ellipse(xOf(205, -2), toDevice(y, p.top), xOf(205, 39), toDevice(y, p.bottom));
    }
    SelectedObject font(hDC, pageFont(hDC, kMincho, 6));
    for (int k = 0; k < count; ++k)
        hDC.TextOut(xOf(205, 4), toDevice(y, kMarkPlaces[count - 1][k].text), m.text.mid(k, 1));
}

// The horse name, narrowed by up to two points when it does not fit its room, at the
// height of its size by length.
void horseName(const Band& band)
{
    PrinterDC& hDC = band.hDC;
    const QString name = trimBlanks(band.text("Bamei"));
    const int byLength = nameStartPoints(static_cast<int>(name.size()));
    const int points = fittedNamePoints(hDC, name, kPMincho);
    const int y = byLength >= 10 ? band.y.y510 : toDevice(band.y.y510, 5);
    putText(hDC, pageFont(hDC, kPMincho, points, kExtraBold), xOf(205, 45), y, name);
}

// Sire and dam: a name in Latin letters whole, any other its first 13 characters.
QString parentText(const QString& bamei)
{
    const PedigreeName name = parentName(bamei);
    return name.sideways ? name.text : name.text.left(13);
}

void pedigree(const Band& band)
{
    PrinterDC& hDC = band.hDC;
    const int y = band.y.y510;
    putText(hDC, pageFont(hDC, kPMincho, 6), xOf(205, 70), toDevice(y, -45), parentText(UmaInfo.Ketto3Info[1].Bamei));
    putText(hDC, pageFont(hDC, kPMincho, 6), xOf(205, 70), toDevice(y, 65), parentText(UmaInfo.Ketto3Info[2].Bamei));
    hDC.SetTextAlign(TA_LEFT | TA_TOP);
    putText(hDC, pageFont(hDC, kPMincho, 6), xOf(205, 115), toDevice(y, 100),
            damSireName(UmaInfo.Ketto3Info[5].Bamei).text);
}

void sexAgeAndCoat(const Band& band)
{
    PrinterDC& hDC = band.hDC;
    SelectedObject font(hDC, pageFont(hDC, kPMincho, 7));
    hDC.TextOut(xOf(645), toDevice(band.y.y510, -45), sexText(band.text("SexCD")) + ageText(band.text("Barei")));
    const QString coat = CodeConv.GetCodeName("2203", band.text("KeiroCD"), 4);
    const int x = lenB(coat) == 4 ? xOf(640) : xOf(640, 5);
    // The silks column's rule at 718 ends the coat's room.
    hDC.TextOutFit(x, toDevice(band.y.y510, 65), coat, xOf(718) - 3 - x);
}

// The silks picture: the runner's own text or its silks change, plain white without one.
void silks(const Band& band)
{
    sheetSilks(band.hDC, band.sheet.pictures, band.sheet.buffer, band.sheet.rows, band.n, 2);
}

void blinkers(const Band& band)
{
    PrinterDC& hDC = band.hDC;
    SelectedObject font(hDC, pageFont(hDC, kGothic, 8, kBold));
    if (band.text("Blinker") != "1")
        return;
    const int top = toDevice(band.y.y510, -50);
    hDC.SetTextColor(kWhite);
    hDC.SetBkColor(kBlack);
    hDC.ExtTextOut(xOf(164, 2), top, ETO_OPAQUE, {xOf(164), top, xOf(164, 30), toDevice(band.y.y510, -8)},
                   QStringLiteral("B"));
    hDC.SetTextColor(kBlack);
    hDC.SetBkColor(kWhite);
}

// The apprentice mark, the changed one in blue when the day changed the weight.
void apprenticeMark(const Band& band)
{
    PrinterDC& hDC = band.hDC;
    QString mark = CodeConv.GetCodeName("2303", band.text("MinaraiCD"), 1);
    if (const Recordset* change = band.jockeyChange(); change && change->Text("AtoFutan") != "000") {
        mark = CodeConv.GetCodeName("2303", change->Text("AtoMinaraiCD"), 1);
        hDC.SetTextColor(FKColor[2]);
    }
    putText(hDC, pageFont(hDC, kGothic, 6, kBold), xOf(900, 20), toDevice(band.y.y605, -34), mark);
    hDC.SetTextColor(kBlack);
}

// "57" or "57.5": the kilograms and, when shown, the tenth.
QString weightFigure(const QString& futan, bool tenthShown)
{
    return futan.left(2) + (tenthShown ? "." + futan.mid(2, 1) : QString());
}

// The carried weight, in blue when the day changed it.
void carriedWeight(const Band& band)
{
    PrinterDC& hDC = band.hDC;
    const SheetWeight w = sheetWeight(band.row, band.jockeyChange());
    const QString text = weightFigure(w.futan, w.tenthShown);
    if (w.changed)
        hDC.SetTextColor(FKColor[2]);
    const int y = toDevice(band.y.y605, -4);
    if (text.mid(2, 1) == ".")
        putText(hDC, pageFont(hDC, kPGothic, 8, kBold), xOf(900), y, text);
    else
        putText(hDC, pageFont(hDC, kGothic, 8, kBold), xOf(900, 15), y, text);
    hDC.SetTextColor(kBlack);
}

// The jockey down its column: the row's own at a result stage (blue when it was changed),
// else the newest change's.
void jockey(const Band& band)
{
    PrinterDC& hDC = band.hDC;
    const SheetJockey rider = sheetJockey(band.row, band.jockeyChange());
    if (rider.changed)
        hDC.SetTextColor(FKColor[2]);
    putText(hDC, pageFont(hDC, kVPGothic, 8, 0, kDown), xOf(955), toDevice(band.y.y457, -2), rider.name.left(3));
    hDC.SetTextColor(kBlack);
}

void trainerAndOwner(const Band& band)
{
    PrinterDC& hDC = band.hDC;
    SelectedObject font(hDC, pageFont(hDC, kPMincho, 7));
    hDC.TextOut(xOf(985), band.y.y457,
                CodeConv.GetCodeName("2301", band.text("TozaiCD"), 3) + QStringLiteral("・")
                    + band.text("ChokyosiRyakusyo"));
    hDC.TextOut(xOf(985), toDevice(band.y.y457, 38), band.text("BanusiName").left(5));
}

// A count right-aligned in `width` characters.
QString countIn(double count, int width)
{
    return QString::number(std::llround(count)).rightJustified(width, QLatin1Char(' '));
}

// The career record: wins, seconds and thirds in two characters each, the unplaced
// finishes in two below ten, else three.
QString careerRecord(const ChakukaisuRec& c)
{
    const double unplaced = Val(c[4]) + Val(c[5]) + Val(c[6]);
    return countIn(Val(c[1]), 2) + countIn(Val(c[2]), 2) + countIn(Val(c[3]), 2)
           + countIn(unplaced, unplaced < 10 ? 2 : 3);
}

// The statistics figures of the race's surface group at their offsets below the 455
// reference: course directions, distance bands (the turf ones for every group but dirt)
// and the heavy going.
struct FigureRow {
    double dy;
    QString line;
};
std::vector<FigureRow> figureRows(const UmaRec& uma, const QString& group)
{
    const auto& ba = uma.BaChakukaisu;
    const auto& going = uma.JyotaiChakukaisu;
    std::vector<FigureRow> rows;
    if (group == "0")
        rows = {{0, countLine(ba[2])}, {29, countLine(ba[3])}};
    else if (group == "1")
        rows = {{0, countLine(ba[5])}, {29, countLine(ba[6])}};
    else if (group == "2")
        rows = {{0, countLine(ba[7])}};
    const int first = group == "1" ? 4 : 1;
    for (int k = 0; k < 3; ++k)
        rows.push_back({63 + 29.0 * k, countLine(uma.KyoriChakukaisu[first + k])});
    const int heavy = group == "0" ? 3 : group == "1" ? 7 : group == "2" ? 11 : 0;
    if (heavy != 0)
        rows.push_back({155, countLine(going[heavy], going[heavy + 1])});
    return rows;
}

// Breeder, prizes, career record and figures of a horse with its master row.
void horseRecord(const Band& band)
{
    PrinterDC& hDC = band.hDC;
    const int y = band.y.y457;
    putText(hDC, pageFont(hDC, kPMincho, 7), xOf(985), toDevice(y, 76), UmaInfo.BreederName.left(5));
    hDC.MoveToEx(toDevice(975), toDevice(y, 112));
    hDC.LineTo(toDevice(1180), toDevice(y, 112));
    {
        SelectedObject font(hDC, pageFont(hDC, kMincho, 6));
        const bool jump = NowRace.SyubetuCD == "18" || NowRace.SyubetuCD == "19";
        hDC.TextOut(xOf(985), toDevice(y, 115), earnedPrizeText(UmaInfo, jump));
        hDC.TextOut(xOf(1085), toDevice(y, 115), totalPrizeText(UmaInfo));
    }
    putText(hDC, pageFont(hDC, kMincho, 8, kBold), xOf(985), toDevice(y, 145), careerRecord(UmaInfo.SogoChakukaisu));
    SelectedObject font(hDC, pageFont(hDC, kMincho, 6));
    for (const FigureRow& row : figureRows(UmaInfo, band.sheet.surface))
        hDC.TextOut(xOf(1185), toDevice(band.y.y455, row.dy), row.line);
    for (double dy : {59, 151}) {
        hDC.MoveToEx(toDevice(1180), toDevice(band.y.y455, dy));
        hDC.LineTo(toDevice(1385), toDevice(band.y.y455, dy));
    }
}

// The odds of the win-odds column: one decimal below 10, whole numbers from 10, at x 2752
// in three characters or at 2760 in two.
struct OddsPlace {
    double x;
    QString text;
};
OddsPlace oddsPlace(double odds)
{
    if (odds < 10)
        return {2752, QString::number(odds, 'f', 1).rightJustified(3, QLatin1Char(' '))};
    const double whole = std::floor(odds);
    if (whole < 100)
        return {2760, countIn(whole, 2)};
    return {2752, countIn(whole, 3)};
}

// Popularity and odds, or "取" "消" for a runner without odds.
void winOdds(const Band& band)
{
    if (!TanOddsFlag)
        return;
    PrinterDC& hDC = band.hDC;
    SelectedObject font(hDC, pageFont(hDC, kMincho, 6));
    const QString& odds = UmaOddsStr[band.n];
    const int y = band.y.y455;
    if (oddsWithoutMark(odds)) {
        hDC.TextOut(toDevice(2752), toDevice(y, 30), QStringLiteral("取"));
        hDC.TextOut(toDevice(2752), toDevice(y, 80), QStringLiteral("消"));
        return;
    }
    // Both end inside the outer frame's pen.
    const int inside = toDevice(kOuterFrameRight) - kOuterFramePen / 2 - 1;
    hDC.TextOutFit(toDevice(2760), toDevice(y, 20), popularityMark(UmaNinki[band.n]), inside - toDevice(2760));
    const OddsPlace place = oddsPlace(Val(odds));
    hDC.TextOutFit(toDevice(place.x), toDevice(y, 85), place.text, inside - toDevice(place.x));
}

// A withdrawn or excluded runner: two heavy rules across the band and its reason in red.
void scratch(const Band& band)
{
    const QString state = scratchState(band.row, band.sheet.rows, band.n);
    if (state == "0")
        return;
    PrinterDC& hDC = band.hDC;
    const int y = band.y.y510;
    {
        SelectedObject pen(hDC, CreatePen(PS_SOLID, 4, kBlack));
        for (int ry : {y, toDevice(y, 50)}) {
            hDC.MoveToEx(xOf(205, -50), ry);
            hDC.LineTo(toDevice(2800), ry);
        }
    }
    hDC.SetBkMode(TRANSPARENT);
    hDC.SetTextColor(FKColor[1]);
    putText(hDC, pageFont(hDC, kPGothic, 14), xOf(985, 5), toDevice(y, -10), scratchText(state));
    hDC.SetTextColor(kBlack);
}

} // namespace

void NPBand(PrinterDC& hDC, HorizontalSheet& sheet)
{
    const Band band{hDC, sheet, sheet.rows.runners, UmaIdx, sheet.band};
    const QString kettoNum = band.text("KettoNum");
    Uma_Read(kettoNum);
    UmaKigo[band.n] = static_cast<int>(Val(band.text("UmaKigoCD")));
    marks(band);
    horseName(band);
    if (UmaFound)
        pedigree(band);
    sexAgeAndCoat(band);
    silks(band);
    blinkers(band);
    apprenticeMark(band);
    carriedWeight(band);
    jockey(band);
    trainerAndOwner(band);
    if (UmaFound) {
        horseRecord(band);
        NPKako2(hDC, kettoNum, band.n);
    }
    winOdds(band);
    scratch(band);
}
