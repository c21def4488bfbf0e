#include "print/newspaper/NPPrintSub1.h"

#include "access/SharedState.h"
#include "card/CardDrawing.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "platform/printer/PrinterDC.h"
#include "print/card/PageUnits.h"
#include "print/newspaper/NPLane.h"
#include "print/newspaper/NPRaceNm.h"
#include "silks/SilksPalette.h"

using namespace pagestyle;

namespace {

constexpr double kLanesTop = 100;
constexpr double kLanesBottom = 2800;
constexpr double kFrameBandBottom = 150;
constexpr double kRowHeadsRight = 3785;
constexpr double kFrameRight = 3963;
// The rule above the win-odds row, across the lanes and the row heads.
constexpr double kOddsRowTop = 2750;

// A text at a layout position.
struct Item {
    double x, y;
    const char* text;
};

constexpr Item kRowHeads[] = {
    {3650, 102, "枠　番"}, {3650, 155, "馬　番"}, {3650, 780, "服　色"},   {3650, 928, "騎　手"},  {3650, 973, "調教師"},
    {3650, 1017, "馬主名"}, {3650, 1057, "生産者"}, {3625, 1398, "成績欄の"}, {3700, 1438, "見方"},
};

// The statistics key by surface group "0", "1", "2" (an empty text: not printed).
constexpr struct {
    double x, y;
    const char* bySurface[3];
} kStatisticsKey[] = {
    {3650, 1163, {"芝・右", "ダ・右", "障害"}},
    {3650, 1193, {"芝・左", "ダ・左", ""}},
    {3620, 1230, {"芝・～1600", "ダ・～1600", "芝・～1600"}},
    {3620, 1260, {"芝・～2200", "ダ・～2200", "芝・～2200"}},
    {3620, 1290, {"芝・2201～", "ダ・2201～", "芝・2201～"}},
};
constexpr struct {
    double x, y;
    const char* bySurface[3];
} kGoingKey[] = {
    {3620, 1323, {"芝・良．稍重", "ダ・良．稍重", "障害・良．稍重"}},
    {3620, 1353, {"芝・重．不良", "ダ・重．不良", "障害・重．不良"}},
};

constexpr Item kVerticalHeads[] = {
    {3780, 255, "父"}, {3780, 645, "性齢"}, {3660, 255, "母・（母の父）"}, {3660, 645, "毛色）"},
};

constexpr Item kLegends[] = {
    {3615, 888, "重量ブリンカ"}, {3620, 1099, "賞金・総賞金"},
};
constexpr Item kPastKey[] = {
    {3620, 1488, "①年月日・"},   {3700, 1518, "着順"},       {3620, 1558, "②開催場日・"}, {3660, 1588, "馬場状態"},
    {3620, 1628, "③レース名・"}, {3710, 1658, "条件"},       {3620, 1698, "④距離・ﾀｲﾑ"},  {3620, 1738, "⑤重量・騎手"},
    {3650, 1768, "ブリンカー"},   {3620, 1808, "⑥頭数・馬番"}, {3710, 1838, "人気"},        {3620, 1878, "⑦体重・増減"},
    {3660, 1908, "単勝ｵｯｽﾞ"},     {3620, 1948, "⑧通過順・"},   {3660, 1978, "上がり３Ｆ"},   {3620, 2018, "⑨１(２)着馬・"},
    {3710, 2048, "秒差"},         {3620, 2088, "太枠区切り"},   {3680, 2118, "は休養"},       {3630, 2148, "(90日以上)"},
};

void line(PrinterDC& hDC, double x1, double y1, double x2, double y2)
{
    hDC.MoveToEx(toDevice(x1), toDevice(y1));
    hDC.LineTo(toDevice(x2), toDevice(y2));
}

void put(PrinterDC& hDC, double x, double y, const QString& text)
{
    hDC.TextOut(toDevice(x), toDevice(y), text);
}

template <std::size_t N>
void putAll(PrinterDC& hDC, const GdiFont& font, const Item (&items)[N])
{
    SelectedObject selected(hDC, font);
    for (const Item& item : items)
        put(hDC, item.x, item.y, QString::fromUtf8(item.text));
}

bool frameStartsAt(int slot)
{
    return slot == 1 || UmaWaku[slot - 1] != UmaWaku[slot];
}

// Step 6 of the page: the outer frame in a 6-pixel pen, white inside.
void outerFrame(PrinterDC& hDC)
{
    SelectedObject pen(hDC, CreatePen(PS_SOLID, 6, kBlack));
    hDC.Rectangle(toDevice(3607 - kLaneWidth * PageUmaCnt), toDevice(97), toDevice(kFrameRight), toDevice(2802));
}

// Lane rules and frame colour boxes, from the last slot to the first, so that a box covers
// the thin rule of the next slot on its left edge.
void laneRules(PrinterDC& hDC)
{
    SelectedObject pen(hDC, CreatePen(PS_SOLID, 1, kBlack));
    for (int i = PageUmaCnt; i >= 1; --i) {
        const double right = laneLeft(i) + kLaneWidth;
        line(hDC, right, frameStartsAt(i) ? kLanesTop : kFrameBandBottom, right, kLanesBottom);
        frameCell(hDC, i, {toDevice(laneLeft(i)), toDevice(99), toDevice(right), toDevice(kFrameBandBottom)});
    }
}

void heavyRules(PrinterDC& hDC)
{
    SelectedObject pen(hDC, CreatePen(PS_SOLID, 5, kBlack));
    for (int i = PageUmaCnt; i >= 1; --i)
        if (frameStartsAt(i))
            line(hDC, 3804 - kLaneWidth * i, 97, 3804 - kLaneWidth * i, kLanesBottom);
}

void bandRules(PrinterDC& hDC)
{
    const double left = laneLeft(PageUmaCnt);
    for (double y : kBandRules)
        line(hDC, left, y, kRowHeadsRight, y);
}

void statisticsKey(PrinterDC& hDC, int surface)
{
    SelectedObject font(hDC, pageFont(hDC, kMincho, 6));
    put(hDC, 3650, 1133, QStringLiteral("全成績"));
    if (surface >= 0)
        for (const auto& row : kStatisticsKey)
            put(hDC, row.x, row.y, QString::fromUtf8(row.bySurface[surface]));
    put(hDC, 3625, 2758, QStringLiteral("単勝オッズ"));
}

void legends(PrinterDC& hDC, int surface)
{
    SelectedObject font(hDC, pageFont(hDC, kPMincho, 6));
    for (const Item& item : kLegends)
        put(hDC, item.x, item.y, QString::fromUtf8(item.text));
    if (surface >= 0)
        for (const auto& row : kGoingKey)
            put(hDC, row.x, row.y, QString::fromUtf8(row.bySurface[surface]));
    for (const Item& item : kPastKey)
        put(hDC, item.x, item.y, QString::fromUtf8(item.text));
}

// A column down from (x, y) that ends above the rule of the win-odds row.
void putAboveOddsRow(PrinterDC& hDC, double x, double y, const QString& text)
{
    const int top = toDevice(y);
    hDC.TextOutFit(toDevice(x), top, text, toDevice(kOddsRowTop) - 1 - top);
}

// The notice of the product's home page and its address under it, when one is set: the
// sentence without an address would end in the air.
void notice(PrinterDC& hDC)
{
    const QString address = homePageAddress();
    if (PrnKind != 5 || address.isEmpty())
        return;
    {
        SelectedObject font(hDC, pageFont(hDC, kVPMincho, 7, 0, kDown));
        putAboveOddsRow(hDC, 3750, 2218, QStringLiteral("「MorlinＰＲＯ」のホームページは"));
    }
    SelectedObject font(hDC, pageFont(hDC, kGothic, 5, 0, kDown));
    putAboveOddsRow(hDC, 3680, 2238, address);
}

// Steps 1 to 11 of the grid: rules, frame boxes, the title block, heads and legends.
void drawGrid(PrinterDC& hDC, VerticalSheet& sheet)
{
    laneRules(hDC);
    heavyRules(hDC);
    line(hDC, kRowHeadsRight, kLanesTop, kRowHeadsRight, kLanesBottom);
    NPRaceNm1(hDC, sheet.pictures.picTitle);
    sheet.surface = CodeConv.GetCodeName("2009", NowRace.TrackCD, 5);
    const int surface = surfaceIndex(sheet.surface);
    bandRules(hDC);
    putAll(hDC, pageFont(hDC, kMincho, 7), kRowHeads);
    statisticsKey(hDC, surface);
    putAll(hDC, pageFont(hDC, kVMincho, 7, 0, kDown), kVerticalHeads);
    {
        SelectedObject font(hDC, pageFont(hDC, kVMincho, 10, kBold, kDown));
        put(hDC, 3725, 205, QStringLiteral("馬　　名"));
    }
    legends(hDC, surface);
    notice(hDC);
}

// The frame number of slot i at device x `x`: over its box in place, moved onto the
// boundary with the lane before, or as plain text on the frame colour.
void frameNumber(PrinterDC& hDC, int i, int x)
{
    const FramePlace place = framePlacement(i, PageUmaCnt, UmaWaku, FrameTable::VerticalSheet);
    if (place == FramePlace::None)
        return;
    const FrameColors colors = frameColors(UmaWaku[i]);
    hDC.SetTextColor(colors.text);
    hDC.SetBkColor(colors.box);
    const int top = toDevice(102), bottom = toDevice(145);
    if (place == FramePlace::Shifted) {
        hDC.ExtTextOut(toDevice(x, 100), top, ETO_OPAQUE, {toDevice(x, 100), top, toDevice(x, 127), bottom},
                       UmaWaku[i]);
    } else if (place == FramePlace::Plain) {
        hDC.TextOut(toDevice(x, 10), top, UmaWaku[i]);
    } else {
        hDC.ExtTextOut(toDevice(x, 10), top, ETO_OPAQUE, {x, top, toDevice(x, 27), bottom}, UmaWaku[i]);
    }
    hDC.SetTextColor(kBlack);
    hDC.SetBkColor(kWhite);
}

// Frame numbers and runner numbers of every lane; none on an entries list.
void frameNumbers(PrinterDC& hDC)
{
    if (CardKubun == "1")
        return;
    SelectedObject font(hDC, pageFont(hDC, kGothic, 9, kBold));
    for (UmaIdx = 1; UmaIdx <= PageUmaCnt; ++UmaIdx) {
        const int x = laneX(3500, UmaIdx);
        frameNumber(hDC, UmaIdx, x);
        hDC.TextOut(toDevice(x, UmaIdx < 10 ? 10 : -5), toDevice(155), QString::number(UmaIdx));
    }
}

} // namespace

void NPPrintSub1(PrinterDC& hDC, const SheetPictures& pictures, const ShowPrintedRace& showRace)
{
    beginSheetPage(hDC, showRace);
    outerFrame(hDC);
    readWinOdds();
    VerticalSheet sheet{pictures, SheetRows(), {}, {}};
    {
        SelectedObject gridPen(hDC, CreatePen(PS_SOLID, 1, kBlack));
        drawGrid(hDC, sheet);
        frameNumbers(hDC);
        if (PageUmaCnt > 0) {
            HorseMasterOpen horses;
            for (UmaIdx = 1; UmaIdx <= PageUmaCnt; ++UmaIdx, sheet.rows.runners.MoveNext())
                NPLane(hDC, sheet);
        }
    }
    hDC.SetTextColor(kBlack);
    hDC.EndPage();
}
