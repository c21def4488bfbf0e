/*
 * Prints one race as a horizontal newspaper sheet page: it begins the page, draws the outer frame,
 * reads the win odds, draws the rules and frame colour cells, the title block, the column rules,
 * the header row and the frame and runner numbers, then draws one band per runner with NPBand.
 * Header labels are placed from the header reference 277 plus an offset. Runner bands are
 * kBandHeight tall and stack down from y 450. UmaIdx is the shared slot counter: frameNumbers runs
 * it from 1 to PageUmaCnt, then the band loop runs it again.
 */
#include "print/newspaper/NPPrintSub2.h"

#include "access/SharedState.h"
#include "card/CardDrawing.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "platform/printer/PrinterDC.h"
#include "print/card/PageUnits.h"
#include "print/newspaper/NPRaceNm.h"

using namespace pagestyle;

namespace {

constexpr double kLeft = 100;
constexpr double kRight = 2800;
constexpr double kHeaderTop = 275;
constexpr double kHeaderBottom = 450;
// The right edge of the frame colour column. A separator that starts here leaves the column open
// between two runners of the same frame.
constexpr double kFrameColumnRight = 150;
// The y base of the header row's labels.
constexpr double kHeaderRef = 277;

// These rules run through the header and every band. kHeaderOnlyRules run through the header row
// only.
constexpr double kColumnRules[] = {150, 200, 718, 895, 975, 1180, 1385};
constexpr double kHeaderOnlyRules[] = {2204, 2750};

// A label at the x reference `xRef` plus dx and the header reference plus dy.
struct Label {
    double xRef, dx, dy;
    const char* text;
};

constexpr Label kFrameHeads[] = {{110, 30, 30, "枠　番"}, {164, 30, 30, "馬　番"}};
constexpr Label kOddsHead[] = {{2790, 0, 7, "単勝オッズ"}};
constexpr Label kNameHead[] = {{205, 10, 60, "馬　　名"}};
constexpr Label kColumnHeads[] = {
    {205, 60, 20, "父"},        {205, 60, 130, "母・（母の父）"}, {640, 0, 20, "性齢"},       {640, 0, 130, "毛色"},
    {640, 120, 70, "服　色"},   {900, 0, 50, "騎手"},             {900, 0, 120, "重量"},      {985, 30, 5, "調教師"},
    {985, 30, 38, "馬主名"},    {985, 30, 71, "生産者"},          {985, 30, 137, "全成績"},
};
constexpr Label kPrizeHead[] = {{985, 10, 109, "賞金・総賞金"}};

// The statistics labels by surface group "0", "1", "2" (an empty text: not printed); the
// going label of the last row is put out with 12 bytes in every group.
constexpr struct {
    double dy;
    const char* bySurface[3];
} kStatisticsLabels[] = {
    {0, {"芝・右", "ダ・右", "障害"}},
    {27, {"芝・左", "ダ・左", ""}},
    {58, {"芝・～1600", "ダ・～1600", "芝・～1600"}},
    {85, {"芝・～2200", "ダ・～2200", "芝・～2200"}},
    {112, {"芝・2201～", "ダ・2201～", "芝・2201～"}},
    {142, {"芝・重．不良", "ダ・重．不良", "障害・重．不良"}},
};
constexpr int kGoingLabelBytes = 12;

constexpr struct {
    double dy;
    const char* text;
} kLegend[] = {
    {2, "１行目=年月日,レース名,着順。"},
    {34, "２行目=開催場日,馬場状態,レース条件。"},
    {66, "３行目=距離,ﾀｲﾑ,上がり３Ｆ。４行目=重量,騎手,通過順。"},
    {98, "５行目=頭数,馬番,人気,単勝ｵｯｽﾞ。"},
    {130, "６行目=1(2)着馬及びﾀｲﾑ差,馬体重。 縦太罫は90日以上休養"},
};

void line(PrinterDC& hDC, int x1, int y1, int x2, int y2)
{
    hDC.MoveToEx(x1, y1);
    hDC.LineTo(x2, y2);
}

void line(PrinterDC& hDC, double x1, double y1, double x2, double y2)
{
    line(hDC, toDevice(x1), toDevice(y1), toDevice(x2), toDevice(y2));
}

// Rounds the header reference to device pixels first and then offsets it by dy, so every header
// label is placed from the same rounded base.
int headerY(double dy)
{
    return toDevice(toDevice(kHeaderRef), dy);
}

template <std::size_t N>
void labels(PrinterDC& hDC, const GdiFont& font, const Label (&items)[N])
{
    SelectedObject selected(hDC, font);
    for (const Label& l : items)
        hDC.TextOut(toDevice(toDevice(l.xRef), l.dx), headerY(l.dy), QString::fromUtf8(l.text));
}

// Reads UmaWaku[slot + 1], so callers pass only slots below PageUmaCnt. With frames 1, 1, 2 it is
// false after slot 1 and true after slot 2.
bool frameChangesAfter(int slot)
{
    return UmaWaku[slot + 1] != UmaWaku[slot];
}

void outerFrame(PrinterDC& hDC)
{
    SelectedObject pen(hDC, CreatePen(PS_SOLID, kOuterFramePen, kBlack));
    // The bottom edge sits 3 units below the last band's bottom, which is at 450 +
    // kBandHeight·PageUmaCnt.
    hDC.Rectangle(toDevice(97), toDevice(97), toDevice(kOuterFrameRight), toDevice(kBandHeight * PageUmaCnt + 453));
}

// The thin header lines, and per runner the separator under its band (from the number
// column inside a frame) and its frame colour cell.
void thinRulesAndCells(PrinterDC& hDC)
{
    SelectedObject pen(hDC, CreatePen(PS_SOLID, 1, kBlack));
    line(hDC, kLeft, kHeaderTop, kRight, kHeaderTop);
    line(hDC, kLeft, kHeaderBottom, kRight, kHeaderBottom);
    for (int i = 1; i <= PageUmaCnt; ++i) {
        const double bottom = bandTop(i) + kBandHeight;
        if (i < PageUmaCnt)
            line(hDC, frameChangesAfter(i) ? kLeft : kFrameColumnRight, bottom, kRight, bottom);
        frameCell(hDC, i, {toDevice(kLeft), toDevice(bandTop(i)), toDevice(kFrameColumnRight), toDevice(bottom)});
    }
}

// The heavy line under the header row and between frames.
void heavyRules(PrinterDC& hDC)
{
    SelectedObject pen(hDC, CreatePen(PS_SOLID, 5, kBlack));
    line(hDC, kLeft, kHeaderBottom, kRight, kHeaderBottom);
    for (int i = 1; i < PageUmaCnt; ++i)
        if (frameChangesAfter(i))
            line(hDC, kLeft, bandTop(i) + 193, kRight, bandTop(i) + 193);
}

void columnRules(PrinterDC& hDC)
{
    // The header bottom plus every band, which is the same bottom that thinRulesAndCells reaches.
    const double bottom = kBandHeight * PageUmaCnt + kHeaderBottom;
    for (double x : kColumnRules)
        line(hDC, x, kHeaderTop, x, bottom);
    for (double x : kHeaderOnlyRules)
        line(hDC, x, kHeaderTop, x, kHeaderBottom);
}

void statisticsLabels(PrinterDC& hDC, int surface)
{
    SelectedObject font(hDC, pageFont(hDC, kMincho, 5));
    // These two separators of the statistics header are drawn even when the surface group is
    // unknown.
    for (double dy : {55, 138})
        line(hDC, toDevice(1180), headerY(dy), toDevice(1385), headerY(dy));
    // A negative index means the surface name is outside groups "0" to "2", so no statistics
    // labels are printed.
    if (surface < 0)
        return;
    const int x = toDevice(toDevice(1185), 30);
    for (const auto& row : kStatisticsLabels) {
        // The last row is found by its address, and only that row is cut to kGoingLabelBytes.
        const bool going = &row == &kStatisticsLabels[std::size(kStatisticsLabels) - 1];
        hDC.TextOut(x, headerY(row.dy), QString::fromUtf8(row.bySurface[surface]), going ? kGoingLabelBytes : -1);
    }
}

void legend(PrinterDC& hDC)
{
    SelectedObject font(hDC, pageFont(hDC, kMincho, 6));
    for (const auto& row : kLegend)
        hDC.TextOut(toDevice(1387), headerY(row.dy), QString::fromUtf8(row.text));
}

// The notice of the product's home page and its address under it, when one is set: the
// sentence without an address would end in the air.
void notice(PrinterDC& hDC)
{
    const QString address = homePageAddress();
    if (address.isEmpty())
        return;
    {
        SelectedObject font(hDC, pageFont(hDC, kPMincho, 7));
        hDC.TextOut(toDevice(2220), headerY(40), QStringLiteral("「MorlinＰＲＯ」のホームページは"));
    }
    SelectedObject font(hDC, pageFont(hDC, kGothic, 5));
    hDC.TextOut(toDevice(2230), headerY(100), address);
}

void headerRow(PrinterDC& hDC, const QString& surface)
{
    labels(hDC, pageFont(hDC, kVMincho, 7, 0, kDown), kFrameHeads);
    labels(hDC, pageFont(hDC, kVMincho, 6, 0, kDown), kOddsHead);
    labels(hDC, pageFont(hDC, kMincho, 10), kNameHead);
    labels(hDC, pageFont(hDC, kMincho, 7), kColumnHeads);
    line(hDC, toDevice(975), headerY(105), toDevice(1180), headerY(105));
    labels(hDC, pageFont(hDC, kPMincho, 6), kPrizeHead);
    statisticsLabels(hDC, surfaceIndex(surface));
    legend(hDC);
    notice(hDC);
}

// The frame number of slot i over its box (x from `left` to `right`, top `top`), in place
// or raised onto the boundary with the band before.
void frameNumber(PrinterDC& hDC, int i, int left, int right, int top)
{
    // Called without the table argument that the vertical sheet passes.
    const FramePlace place = framePlacement(i, PageUmaCnt, UmaWaku);
    if (place == FramePlace::None)
        return;
    int bottom = toDevice(top, 43);
    // A Shifted number is raised 100 units, box and text together, onto the boundary with the band
    // before.
    if (place == FramePlace::Shifted) {
        top = toDevice(top, -100);
        bottom = toDevice(bottom, -100);
    }
    const FrameColors colors = frameColors(UmaWaku[i]);
    hDC.SetTextColor(colors.text);
    hDC.SetBkColor(colors.box);
    hDC.ExtTextOut(left, top, ETO_OPAQUE, {left, top, right, bottom}, UmaWaku[i]);
    hDC.SetTextColor(kBlack);
    hDC.SetBkColor(kWhite);
}

// Frame numbers and runner numbers of every band; none on an entries list.
void frameNumbers(PrinterDC& hDC)
{
    if (CardKubun == "1")
        return;
    SelectedObject font(hDC, pageFont(hDC, kGothic, 9, kBold));
    // The colour box is 27 units wide, from layout x 110.
    const int left = toDevice(110), right = toDevice(left, 27);
    const int number = toDevice(164);
    int y = toDevice(520);
    // y steps one band at a time from the previous device value, so the rounding matches
    // BandRefs::advance.
    for (UmaIdx = 1; UmaIdx <= PageUmaCnt; ++UmaIdx, y = toDevice(y, kBandHeight)) {
        frameNumber(hDC, UmaIdx, left, right, y);
        // Numbers from 10 upward start 12 units further left, so both digits fit the column.
        hDC.TextOut(UmaIdx <= 9 ? number : toDevice(number, -12), y, QString::number(UmaIdx));
    }
}

} // namespace

BandRefs BandRefs::first()
{
    // The four band references of slot 1, in device pixels at layout y 455, 457, 510 and 605.
    return {toDevice(455), toDevice(457), toDevice(510), toDevice(605)};
}

void BandRefs::advance()
{
    // Each reference moves down one band height, rounded from its own previous device value rather
    // than recomputed from the layout value.
    for (int* ref : {&y455, &y457, &y510, &y605})
        *ref = toDevice(*ref, kBandHeight);
}

void NPPrintSub2(PrinterDC& hDC, const SheetPictures& pictures, const ShowPrintedRace& showRace)
{
    beginSheetPage(hDC, showRace);
    outerFrame(hDC);
    readWinOdds();
    // The band references start at slot 1. The surface is filled once the title block is drawn.
    HorizontalSheet sheet{pictures, SheetRows(), {}, {}, BandRefs::first()};
    thinRulesAndCells(hDC);
    heavyRules(hDC);
    {
        // The thin pen stays selected through the title, header, numbers and every band, and is
        // released when this block ends.
        SelectedObject thinPen(hDC, CreatePen(PS_SOLID, 1, kBlack));
        NPRaceNm2(hDC, pictures.picTitle);
        sheet.surface = CodeConv.GetCodeName("2009", NowRace.TrackCD, 5);
        columnRules(hDC);
        headerRow(hDC, sheet.surface);
        frameNumbers(hDC);
        // The horse master stays open only while the bands are drawn.
        HorseMasterOpen horses;
        // UmaIdx, the runners cursor and the band references advance together, so NPBand for slot
        // i reads row i at band i.
        for (UmaIdx = 1; UmaIdx <= PageUmaCnt; ++UmaIdx, sheet.rows.runners.MoveNext(), sheet.band.advance())
            NPBand(hDC, sheet);
    }
    hDC.SetTextColor(kBlack);
    hDC.EndPage();
}
