/*
 * Draws a race's title block with one routine, titleBlock, fed by one of two fixed layout tables:
 * the vertical column or the horizontal band. It draws the ruled cells first, then date and
 * meeting, venue, race number, start time, names, title picture, course, course record and prize
 * money, in that order. Each step reads NowRace or shared readers and places its texts at the
 * table's positions. Every step that changes the text or background colour puts back black on
 * white before it returns, and each font is selected only for the one text it draws.
 */
#include "print/newspaper/NPRaceNm.h"

#include "access/GradeEdit.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrinterDC.h"
#include "platform/text/Text.h"
#include "print/card/CardPageHeader.h"
#include "print/card/PageUnits.h"
#include "print/card/PicturePrint.h"
#include "print/newspaper/NPTitleTexts.h"
#include "silks/SilksPalette.h"

#include <array>
#include <vector>

using namespace pagestyle;

namespace {

// A position: a reference plus an offset, the reference made a device value once and the
// offset scaled and added to it. A plain position is the reference 0 with the position
// as its offset.
struct Pos {
    double ref_x, dx, ref_y, dy;
};
struct Line {
    double x1, y1, x2, y2;
};
struct Box {
    Pos from, to;
};
// A font by face and size in twips, bold or not; a face with "@" is set vertically.
struct Font {
    const QString* face;
    int twips;
    bool bold = false;
};

// Where the block's items stand in one of its two geometries.
struct TitleLayout {
    // Picks the date grouping in titleBlock: true joins year with month, day with weekday, and
    // kaiji with nichiji into one text each.
    bool vertical;
    // Handed to TitlePic_Print as its kind: 1 in the vertical table, 2 in the horizontal.
    int pictureKind;
    std::vector<Line> rules;
    Pos date[4];         // year, month, day, weekday (vertical: year with month, day with weekday)
    Pos kaiji, nichiji;  // vertical: one text at kaiji
    Pos venue;
    Box oneBox;
    Pos oneDigit;
    Box twoBoxes[2];
    Pos twoDigits[2];
    Pos hassoLabel, timeUnchanged, timeChanged, cancelled;
    Pos edition[2];      // without, with a subtitle
    Pos subtitle[2];     // without, with an edition
    // names indexes it with two bools, so an edition without a subtitle puts the name at
    // name[1][0].
    Pos name[2][2];      // [edition][subtitle]
    Pos conditions;
    Pos track, distance, note;
    Pos recordLabel, recordTimeMinutes, recordTimeSeconds, recordHorse[2], recordFutanKisyu, recordDate;
    Pos prizeHead;
    Pos prizeLine;       // of prize line 0; line i is 30·i lower
    // Vertical 1, horizontal 0: the vertical table's five prize lines sit at dy 30 to 150 below
    // prizeLine, the horizontal's at dy 0 to 120.
    int firstPrizeLine;  // the i of the first prize line's offset
    Font subtitleFont, nameFont, conditionsFont, prizeHeadFont;
    int recordHorseLength[2];   // characters of each piece of the record horse's name
};

// References of the vertical column.
constexpr double X = 3790, YD = 105, YM = 205, YN = 310, XN = 3850, XA = 3810, XB = 3880, YS = 415, YR = 510,
                 XR = 3930, YC = 2230, YK = 2410, YP = 2610;
// References of the horizontal band.
constexpr double hXD = 120, hY = 115, hYN = 170, hXN = 270, hXA = 230, hXB = 300, hXS = 400, hYR = 115, hXR = 510,
                 hXR2 = hXR + 150, hXC = 2210, hXK = 2390, hXP = 2600;

// Aggregate-initialized in TitleLayout's member order, so every entry must keep that order; the
// empty entries (date[1], date[3], nichiji) go unused in this grouping.
const TitleLayout& verticalLayout()
{
    static const TitleLayout layout{
        true,
        1,
        {{3785, 200, 3960, 200},
         {3785, 300, 3960, 300},
         {3785, 500, 3960, 500},
         {3785, 2204, 3960, 2204},
         {3785, 2400, 3960, 2400},
         {3785, 2600, 3960, 2600}},
        {{X, 10, YD, 0}, {}, {X, 10, YD, 50}, {}},
        {X, 0, YM, 0},
        {},
        {X, 30, YM, 40},
        {{X, 0, YN, -5}, {X, 165, YN, 100}},
        {XN, 0, YN, 0},
        {{{XA, -20, YN, -5}, {XA, 70, YN, 100}}, {{XB, -10, YN, -5}, {XB, 75, YN, 100}}},
        {{XA, 0, YN, 0}, {XB, 0, YN, 0}},
        {X, 50, YS, 0},
        {X, 40, YS, 40},
        {X, 35, YS, 37},
        {X, 35, YS, 38},
        {{X, 25, YR, 0}, {X, 25, YR, 0}},
        {{XR, 25, YR, 50}, {XR, 25, YR, 50}},
        {{{XR, 0, YR, 50}, {XR, -25, YR, 50}}, {{XR, 0, YR, 50}, {XR, -25, YR, 50}}},
        {X, 50, YR, 100},
        {X, 15, YC, 0},
        {X, 25, YC, 50},
        {X, 35, YC, 110},
        {X, 30, YK, -5},
        {X, 35, YK, 25},
        {X, 50, YK, 25},
        {{X, 15, YK, 60}, {X, 40, YK, 90}},
        {X, 20, YK, 120},
        {X, 20, YK, 150},
        {X, 40, YP, 0},
        {X, 0, YP, 0},
        1,
        {&kVMincho, 160},
        {&kVGothic, 240},
        {&kVMincho, 200},
        {&kMincho, 120},
        {5, 4},
    };
    return layout;
}

const TitleLayout& horizontalLayout()
{
    // Built once on first call like verticalLayout; recordHorse[1] is empty because its length is
    // 0, so the whole name goes at recordHorse[0].
    static const TitleLayout layout{
        false,
        2,
        {{200, 100, 200, 275},
         {500, 100, 500, 275},
         {2204, 100, 2204, 275},
         {2380, 100, 2380, 275},
         {2580, 100, 2580, 275},
         {200, 158, 500, 158}},
        {{hXD, 0, hY, 0}, {hXD, 0, hY, 40}, {hXD, 0, hY, 80}, {hXD, 0, hY, 120}},
        {0, 210, hY, 0},
        {0, 390, hY, 0},
        {0, 290, hY, -10},
        {{0, 210, hYN, -5}, {0, 375, hYN, 100}},
        {hXN, 0, hYN, 0},
        {{{hXA, -20, hYN, -5}, {hXA, 70, hYN, 100}}, {{hXB, -10, hYN, -5}, {hXB, 75, hYN, 100}}},
        {{hXA, 0, hYN, 0}, {hXB, 0, hYN, 0}},
        {hXS, 0, hY, 60},
        {hXS, -15, hY, 110},
        {hXS, -25, hY, 110},
        {hXS, -25, hY, 110},
        {{hXR, 0, hYR, 10}, {hXR, 0, hYR, 40}},
        {{hXR, 0, hYR, -10}, {hXR2, 0, hYR, -10}},
        {{{hXR, 0, hYR, 0}, {hXR, 0, hYR, 30}}, {{hXR2, 0, hYR, 0}, {hXR2, 0, hYR, 30}}},
        {hXR, 100, hY, 100},
        {hXC, 10, hY, 0},
        {hXC, 20, hY, 50},
        {hXC, 20, hY, 110},
        {hXK, 20, hY, -5},
        {hXK, 20, hY, 28},
        {hXK, 50, hY, 28},
        {{hXK, 0, hY, 60}, {}},
        {hXK, 10, hY, 90},
        {hXK, 10, hY, 120},
        {hXP, 20, hY, 30},
        {hXP, 25, hY, 0},
        0,
        {&kMincho, 160},
        {&kGothic, 240},
        {&kMincho, 200},
        {&kVGothic, 120},
        {6, 0},
    };
    return layout;
}

int deviceX(const Pos& p)
{
    // The reference becomes a device value alone, and the two-argument toDevice then applies the
    // offset to it.
    return toDevice(toDevice(p.ref_x), p.dx);
}

int deviceY(const Pos& p)
{
    return toDevice(toDevice(p.ref_y), p.dy);
}

GdiFont makeFont(const PrinterDC& hDC, const Font& font)
{
    // Twips over 20 give points, e.g. 160 twips makes an 8-point font; a face starting with '@'
    // also gets the kDown direction.
    return pageFont(hDC, *font.face, font.twips / 20.0, font.bold ? kBold : 0,
                    font.face->startsWith('@') ? kDown : 0);
}

void put(PrinterDC& hDC, const Font& font, const Pos& at, const QString& text)
{
    // Empty texts return before any font is made, so a missing field leaves its cell blank.
    if (text.isEmpty())
        return;
    SelectedObject selected(hDC, makeFont(hDC, font));
    hDC.TextOut(deviceX(at), deviceY(at), text);
}

RECT deviceRect(const Box& box)
{
    return {deviceX(box.from), deviceY(box.from), deviceX(box.to), deviceY(box.to)};
}

// The race number white on black: one box for one digit, a box a digit for two.
void raceNumber(PrinterDC& hDC, const TitleLayout& layout)
{
    const QString number = raceNumberText(CurRaceNum);
    SelectedObject font(hDC, makeFont(hDC, {&kPGothic, 400, true}));
    hDC.SetTextColor(kWhite);
    hDC.SetBkColor(kBlack);
    // ETO_OPAQUE fills the box with the black background behind the white digit. A two-character
    // number such as "12" gets one box per digit; any characters past the second are not drawn,
    // and an empty number draws nothing.
    if (number.size() == 1) {
        hDC.ExtTextOut(deviceX(layout.oneDigit), deviceY(layout.oneDigit), ETO_OPAQUE, deviceRect(layout.oneBox),
                       number);
    } else {
        for (int k = 0; k < 2 && k < number.size(); ++k)
            hDC.ExtTextOut(deviceX(layout.twoDigits[k]), deviceY(layout.twoDigits[k]), ETO_OPAQUE,
                           deviceRect(layout.twoBoxes[k]), number.mid(k, 1));
    }
    hDC.SetTextColor(kBlack);
    hDC.SetBkColor(kWhite);
}

// "発走" and the start time: blue and larger when changed, "中 止" in red for a cancelled race.
void startTime(PrinterDC& hDC, const TitleLayout& layout)
{
    put(hDC, {&kGothic, 160}, layout.hassoLabel, QStringLiteral("発走"));
    // Called before any branch because it writes a changed time into NowRace.HassoTime, which
    // startTimeText reads below.
    const bool changed = applyPostTimeChange();
    // A cancelled race ("9") wins over a changed time.
    if (NowRace.DataKubun == "9") {
        hDC.SetTextColor(FKColor[1]);
        put(hDC, {&kGothic, 160}, layout.cancelled, QStringLiteral("中 止"));
    } else if (changed) {
        hDC.SetTextColor(FKColor[2]);
        put(hDC, {&kGothic, 180}, layout.timeChanged, startTimeText(NowRace.HassoTime));
    } else {
        put(hDC, {&kGothic, 160}, layout.timeUnchanged, startTimeText(NowRace.HassoTime));
    }
    hDC.SetTextColor(kBlack);
}

void names(PrinterDC& hDC, const TitleLayout& layout)
{
    const TitleNames t = titleNames();
    // Each bool picks the position of the other text, so every text moves depending on whether its
    // neighbour is present.
    const bool edition = !t.edition.isEmpty(), subtitle = !t.subtitle.isEmpty();
    put(hDC, {&kGothic, 160}, layout.edition[subtitle], t.edition);
    put(hDC, layout.subtitleFont, layout.subtitle[edition], t.subtitle);
    put(hDC, layout.nameFont, layout.name[edition][subtitle], t.name);
    put(hDC, layout.conditionsFont, layout.conditions, t.conditions);
}

void course(PrinterDC& hDC, const TitleLayout& layout)
{
    // Writes a changed TrackCD and Kyori into NowRace before the labels below read them; a change
    // turns all three texts the same colour as a changed start time.
    if (applyCourseChange())
        hDC.SetTextColor(FKColor[2]);
    put(hDC, {&kMincho, 180}, layout.track, trackLabel());
    put(hDC, {&kGothic, 200}, layout.distance, NowRace.Kyori + "m");
    put(hDC, {&kMincho, 140}, layout.note, courseNote());
    hDC.SetTextColor(kBlack);
}

void courseRecord(PrinterDC& hDC, const TitleLayout& layout)
{
    const std::optional<CourseRecord> record = readCourseRecord();
    // An unreadable record leaves the record cell empty.
    if (!record)
        return;
    const Font small{&kMincho, 120};
    put(hDC, small, layout.recordLabel, record->label);
    put(hDC, {&kGothic, 140, true}, record->withMinutes ? layout.recordTimeMinutes : layout.recordTimeSeconds,
        record->time);
    // Splits the horse name by recordHorseLength. Vertically {5, 4}: a nine-character name puts
    // characters 0 to 4 at recordHorse[0] and 5 to 8 at recordHorse[1]. Horizontally {6, 0}: six
    // characters, and the empty second piece is skipped by put.
    int from = 0;
    for (int k = 0; k < 2; ++k) {
        put(hDC, small, layout.recordHorse[k], record->horse.mid(from, layout.recordHorseLength[k]));
        from += layout.recordHorseLength[k];
    }
    put(hDC, small, layout.recordFutanKisyu, record->futanKisyu);
    put(hDC, small, layout.recordDate, record->date);
}

void prizeMoney(PrinterDC& hDC, const TitleLayout& layout)
{
    put(hDC, layout.prizeHeadFont, layout.prizeHead, QStringLiteral("賞　金"));
    const Font small{&kMincho, 120};
    // Prize places 1 to 5, each with Honsyokin of the same index.
    for (int i = 1; i <= 5; ++i) {
        Pos at = layout.prizeLine;
        at.dy += 30 * (i - 1 + layout.firstPrizeLine);
        put(hDC, small, at, prizeLineText(i, NowRace.Honsyokin[i]));
    }
}

void titleBlock(PrinterDC& hDC, const PictureBox& picTitle, const TitleLayout& layout)
{
    // Drawn with whatever pen is selected at entry, before any text.
    for (const Line& rule : layout.rules) {
        hDC.MoveToEx(toDevice(rule.x1), toDevice(rule.y1));
        hDC.LineTo(toDevice(rule.x2), toDevice(rule.y2));
    }

    const TitleDate date = titleDate();
    const Font mincho{&kMincho, 140};
    if (layout.vertical) {
        put(hDC, mincho, layout.date[0], date.year + date.month);
        put(hDC, mincho, layout.date[2], date.day + date.weekday);
        put(hDC, mincho, layout.kaiji, date.kaiji + date.nichiji);
    } else {
        const QString parts[] = {date.year, date.month, date.day, date.weekday};
        for (int k = 0; k < 4; ++k)
            put(hDC, mincho, layout.date[k], parts[k]);
        put(hDC, mincho, layout.kaiji, date.kaiji);
        put(hDC, mincho, layout.nichiji, date.nichiji);
    }
    put(hDC, {&kGothic, 200, true}, layout.venue, CodeConv.GetCodeName("2001", NowRace.JyoCD, 3));

    raceNumber(hDC, layout);
    startTime(hDC, layout);
    names(hDC, layout);
    // A fresh pixel buffer for each block, used only by TitlePic_Print.
    std::vector<quint32> buffer;
    TitlePic_Print(picTitle, buffer, hDC, layout.pictureKind);
    course(hDC, layout);
    courseRecord(hDC, layout);
    prizeMoney(hDC, layout);
    // Restored once more after all steps, so the caller always gets black on white.
    hDC.SetTextColor(kBlack);
    hDC.SetBkColor(kWhite);
}

} // namespace

void NPRaceNm1(PrinterDC& hDC, const PictureBox& picTitle)
{
    titleBlock(hDC, picTitle, verticalLayout());
}

void NPRaceNm2(PrinterDC& hDC, const PictureBox& picTitle)
{
    titleBlock(hDC, picTitle, horizontalLayout());
}
