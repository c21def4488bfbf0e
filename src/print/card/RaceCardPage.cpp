/*
 * Prints a race card page, or the pages of a special race's registrant list, on a printer device
 * context. NewPrintSub1 sets the scale and hands off to a CardPrint. Its raceCard or registrants
 * opens the runner rows, fills each slot's frame, then draws each page: grid, header, frame
 * numbers, then each runner's column of silks, cap, marks, names, sex and age, coat, weight,
 * optional rows and scratch overlay. Each column reads the runner row that page() last moved
 * runners_ to. Much shared state is global: NowRace, CardKubun, UmaWaku, UmaFuku, UmaIdx, FukuStr,
 * DspLine and the horse that Uma_Read loads.
 */
#include "print/card/RaceCardPage.h"

#include "access/HorseReader.h"
#include "access/NameLookups.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardDrawing.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "card/CardText.h"
#include "card/RaceCard.h"
#include "card/RaceRows.h"
#include "card/TokuCard.h"
#include "import/DownloadState.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrinterDC.h"
#include "platform/text/Text.h"
#include "platform/ui/PictureBox.h"
#include "print/card/CardPageHeader.h"
#include "print/card/PageUnits.h"
#include "print/card/PicturePrint.h"
#include "silks/SilksParser.h"
#include "silks/SilksPalette.h"
#include "silks/SilksRenderer.h"
#include "silks/basSyobu1.h"

#include <QPoint>

#include <algorithm>
#include <memory>
#include <vector>

using namespace pagestyle;

namespace {

// Width of one runner column in layout units; slot n lies kPitch × (n - 1) from slot 1, leftward
// in direction 1 and rightward otherwise.
constexpr int kPitch = 205;
// optionalRows stops once this many rows have printed in a column.
constexpr int kOptionalRows = 3;

// A row's anchor of runner 1, layout units: x in direction 1 and in direction 2, and y.
struct Anchor {
    double x1, x2, y;
};
constexpr Anchor kFrameRow{3660, 355, 390};
constexpr Anchor kNumberRow{3660, 355, 495};
constexpr Anchor kNameRow{3720, 420, 880};
constexpr Anchor kBlinkerRow{3740, 290, 520};
constexpr Anchor kSexRow{3580, 290, 1680};
constexpr Anchor kWeightRow{3580, 290, 1740};
constexpr Anchor kLineRow{3770, 470, 1810};

// The anchor of slot n as device values.
QPoint at(const Anchor& a, int n)
{
    // For example kNameRow, slot 3, direction 1: x = 3720 - 205 × 2 = 3310 and y = 880, both then
    // scaled to the device.
    return {toDevice(CardDirection == 1 ? a.x1 - kPitch * (n - 1) : a.x2 + kPitch * (n - 1)), toDevice(a.y)};
}

// The device x where the text of slot n's column ends: three pixels clear of its right
// rule and the widest pen drawn on it (the outer frame's, 7 pixels), so that it does not
// touch the rule.
int columnEnd(int n)
{
    // The rule meant is the column line that grid() draws for slot n; for slot 1 in direction 1 it
    // lies at 3985 - 205 = 3780.
    return toDevice(CardDirection == 1 ? 3985 - kPitch * n : kPitch * n + 275) - 4 - 3;
}

// The outer frame's bottom rule, and the device y where a vertical text must end: above
// that rule and its pen (7 pixels).
constexpr double kFrameBottom = 2502;
int frameInside()
{
    // The 4 pixels take in the half of the 7-pixel outer pen that lies inside the frame.
    return toDevice(kFrameBottom) - 4;
}

// The horizontal rules between the row bands.
constexpr double kRowRules[] = {480, 580, 860, 1730, 1800};

// Mark places by the count of marks (1 to 3) and the mark's place: left and right of the
// circle and of the box, and the character's x, from the name anchor.
struct MarkPlace {
    int circleLeft, circleRight, boxLeft, boxRight, charX;
};
// Indexed by mark count minus one, then by the mark's place; values are layout offsets from the
// name anchor's x, so a lone mark's circle spans x - 75 to x - 7.
constexpr MarkPlace kMarkPlaces[3][3] = {
    {{-75, -7, -72, -12, -64}},
    {{-115, -47, -115, -55, -105}, {-44, 24, -42, 18, -34}},
    {{-140, -75, -140, -80, -132}, {-78, -10, -75, -15, -67}, {-9, 56, -9, 51, 0}},
};

// Horse-name size and x offset by the name's length.
struct NameSize {
    int maxLength;
    double points;
    int dx;
};
// horseName takes the first entry whose maxLength is at least the name's length, so a 12-character
// name prints at 12 points, 10 units left; the last entry's huge limit means a match is always
// found.
constexpr NameSize kNameSizes[] = {{9, 16, 0}, {11, 14, -7}, {13, 12, -10}, {1 << 30, 9, -20}};

// Scratch labels by TorikesiKubun.
const char* scratchLabel(const QString& kubun)
{
    // Any other kubun, 0 included, gives nullptr, and scratch() then draws nothing.
    if (kubun == "1")
        return "出　走　取　消";
    if (kubun == "2")
        return "競　走　除　外";
    if (kubun == "3")
        return "発　走　除　外";
    return nullptr;
}

QString trim(const QString& text)
{
    return trimBlanks(text);
}

QString wholeNumber(const QString& text)
{
    return QString::number(static_cast<long long>(Val(text)));
}

bool isResultStage(const QString& dataKubun)
{
    // Compared as strings, so among single characters only 3 to 7 qualify; A and B sort after 7
    // and do not.
    return dataKubun >= "3" && dataKubun <= "7";
}

bool exchangeRace(const QString& koryu)
{
    // In a registrant list such a race gets mark 21 or 26, a blank sex and no trainer row.
    return koryu == "1" || koryu == "2";
}

// A name that begins with a full-width Latin letter lies on its side in the horizontal
// face; any other stands upright in the vertical one.
QString faceFor(const QString& name, const QString& horizontal, const QString& vertical)
{
    const bool latin = !name.isEmpty() && name[0] >= QChar(0xFF21) && name[0] <= QChar(0xFF5A);
    return latin ? horizontal : vertical;
}

bool latinStart(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QChar c = name[0];
    // Unlike faceFor, half-width letters also count here; breederRow uses this test.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('z')) || (c >= QChar(0xFF21) && c <= QChar(0xFF5A));
}

// Weight carried as printed: "53.5", "55" and two blanks, a full-width blank for none.
QString printedWeight(const QString& futan)
{
    QString weight = weightText(futan);
    // A weight that trims to 00 is treated as none.
    if (trim(weight) == "00")
        return QStringLiteral("　");
    if (!weight.contains(QLatin1Char('.')))
        weight += "  ";
    return weight;
}

void put(PrinterDC& hDC, const GdiFont& font, int x, int y, const QString& text)
{
    // The font stays selected for the scope of `selected`, covering this one TextOut.
    SelectedObject selected(hDC, font);
    hDC.TextOut(x, y, text);
}

// The same for a text that must end inside `right`, a device x.
void putFit(PrinterDC& hDC, const GdiFont& font, int x, int y, const QString& text, int right)
{
    SelectedObject selected(hDC, font);
    // The width allowed is the distance from x to the right limit.
    hDC.TextOutFit(x, y, text, right - x);
}

// The same for a vertical text that must end above `bottom`, a device y.
void putDownFit(PrinterDC& hDC, const GdiFont& font, int x, int y, const QString& text, int bottom)
{
    SelectedObject selected(hDC, font);
    // A vertical text runs downward, so the extent allowed is the distance from y to the bottom
    // limit.
    hDC.TextOutFit(x, y, text, bottom - y);
}

// The page, or the pages of a registrant list, on one device context.
class CardPrint {
public:
    CardPrint(PrinterDC& hDC, const CardPrintHost& host) : hDC_(hDC), host_(host) {}

    void raceCard()
    {
        // Fills NowRace and RaceFound for the current race.
        Race_Read(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
        if (!RaceFound)
            NowRace = RaceRec{};   // another race's header would mislead
        // CardKubun 1 is an entries list; any other value is treated as a drawn card with post
        // positions.
        CardKubun = NowRace.DataKubun;
        const QString select = "SELECT * FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?";
        const QVariantList keys{KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum};
        // Ordered by Umaban first so the first row's Wakuban can show whether the draw has
        // happened.
        runners_.Open(DataCn, select + " ORDER BY Umaban", keys);
        hDC_.StartPage();
        if (CardKubun == "1" && !runners_.Eof() && runners_.Text("Wakuban") != "0")
            CardKubun = "2";   // drawn, though the race record still says entries
        // With no post positions yet, an entries list shows its runners in name order.
        if (CardKubun == "1")
            runners_.Open(DataCn, select + " ORDER BY Bamei", keys);
        // When false, fillFrames gives every slot a pseudo frame of its own and grid() paints no
        // frame bands.
        postPositions_ = CardKubun != "1";
        // The smaller of the declared count and the rows found, kept within 0 and kCardMaxColumns;
        // a TorokuTosu of 16 with 18 rows gives 16 columns.
        const int columns =
            std::clamp(std::min(static_cast<int>(Val(NowRace.TorokuTosu)), runners_.RecordCount()), 0, kCardMaxColumns);
        fillFrames();

        scratches_ = std::make_unique<RaceRows>("TORIKESI_JYOGAI", "Umaban");
        // Ordered so that a runner's newest announcement comes first among its rows.
        jockeys_ = std::make_unique<RaceRows>("KISYU_CHANGE", "Umaban, HappyoTime DESC");
        silks_ = std::make_unique<RaceRows>("FUKU_CHANGE", "Umaban");
        if (host_.showPrintedRace)
            host_.showPrintedRace();

        page(1, 0, columns);
        hDC_.EndPage();
    }

    void registrants()
    {
        registrants_ = true;
        postPositions_ = false;
        runners_.Open(DataCn,
                      "SELECT * FROM TOKU WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ? ORDER BY Num",
                      {TokuYear, TokuMonthDay, TokuJyoCD, TokuRaceNum});
        // Same bound as a race card, but up to kTokuMaxNum registrants spread over several pages.
        const int total = std::clamp(std::min(static_cast<int>(Val(NowRace.TorokuTosu)), runners_.RecordCount()), 0,
                                     kTokuMaxNum);
        fillFrames();
        // Each page takes up to kCardMaxColumns rows from `first`; with a total of 2 ×
        // kCardMaxColumns + 1 the pages hold kCardMaxColumns, kCardMaxColumns and 1. A total of 0
        // still prints one empty grid before the break.
        for (int pageNo = 1, first = 0;; ++pageNo) {
            const int columns = std::min(kCardMaxColumns, total - first);
            page(pageNo, first, columns);
            first += columns;
            if (first >= total)
                break;
            // Pages after the first are closed and opened here; the last one is closed after the
            // loop.
            hDC_.EndPage();
            hDC_.StartPage();
        }
        hDC_.EndPage();
    }

private:
    QString text(const char* column) const { return runners_.Text(QLatin1String(column)); }

    // The frame of every slot: the Wakuban at its Umaban, or a pseudo frame of its own.
    void fillFrames()
    {
        UmaWaku.fill({});
        // Bounded both by the table's size and by the rows found; UmaWaku[0] is never written.
        for (int i = 1; i < static_cast<int>(UmaWaku.size()) && i <= runners_.RecordCount(); ++i) {
            runners_.Move(i - 1);
            if (postPositions_) {
                // With post positions the slot is the horse number, so frames land at their
                // Umaban; numbers outside the table are dropped.
                const int slot = static_cast<int>(Val(text("Umaban")));
                if (slot >= 1 && slot < static_cast<int>(UmaWaku.size()))
                    UmaWaku[slot] = text("Wakuban");
            } else {
                // Row 1 gets 11, row 2 gets 12 and so on, so no two slots share a frame and
                // frameStarts is true for every column.
                UmaWaku[i] = QString::number(i + 10);
            }
        }
        // Later reads by row index start from a known position.
        runners_.MoveFirst();
    }

    // One page of `columns` runner columns from row `first` of the runner rows.
    void page(int pageNo, int first, int columns)
    {
        // grid(), frameNumber and cap read the column count from here.
        columns_ = columns;
        // This 1-pixel pen stays selected for the whole page; the mark circles and boxes are drawn
        // with it.
        SelectedObject pen(hDC_, CreatePen(PS_SOLID, 1, kBlack));
        grid();
        // The header may write a day-of change of post time or course into NowRace, so it runs
        // before the columns.
        NewRaceNm(hDC_, pageNo, host_.picTitle, host_.txtTokubetu);
        hDC_.SetTextColor(kBlack);
        // An entries list (CardKubun 1) has no frame or number row.
        if (CardKubun != "1") {
            for (int n = 1; n <= columns_; ++n) {
                runners_.Move(first + n - 1);
                if (registrants_) {
                    otherRegistrationRows(n);
                    number(n, static_cast<int>(Val(text("Num"))));
                } else {
                    frameNumber(n);
                    number(n, n);
                }
            }
        }
        HorseMasterOpen horses;
        // Cleared per page; silks(n) fills slot n before cap(n) reads it through capCell.
        UmaFuku.fill({});
        // UmaIdx is global; trainerRow and resultsRow read it as the current slot.
        for (UmaIdx = 1; UmaIdx <= columns_; ++UmaIdx) {
            runners_.Move(first + UmaIdx - 1);
            column(UmaIdx);
        }
        hDC_.SetTextColor(kBlack);
        hDC_.SetBkColor(kWhite);
    }

    void line(int x1, int y1, int x2, int y2)
    {
        hDC_.MoveToEx(x1, y1);
        hDC_.LineTo(x2, y2);
    }

    // Slot 1 always starts a frame, and any other slot starts one when its frame differs from the
    // slot before.
    bool frameStarts(int n) const { return n == 1 || UmaWaku[n - 1] != UmaWaku[n]; }

    // Outer frame, column lines, frame bands, frame boundaries and the row rules.
    void grid()
    {
        const bool d1 = CardDirection == 1;
        const int N = columns_;
        {
            // The frame's far edge follows the column count; in direction 1 with 16 columns it
            // starts at 3778 - 205 × 16 = 498.
            SelectedObject outer(hDC_, CreatePen(PS_SOLID, 7, kBlack));
            if (d1)
                hDC_.Rectangle(toDevice(3778 - kPitch * N), toDevice(376), toDevice(3963), toDevice(kFrameBottom));
            else
                hDC_.Rectangle(toDevice(94), toDevice(376), toDevice(kPitch * N + 275), toDevice(kFrameBottom));
        }
        // Walking from the last slot down, a slot whose frame has no colour keeps the band colour
        // of the slot drawn just before it, or white when none had one.
        long band = kWhite;
        for (int n = N; n >= 1; --n) {
            const int x = toDevice(d1 ? 3985 - kPitch * n : kPitch * n + 70);
            // Inside a frame the line starts below the band at 480, so slots that share a frame
            // share one band.
            line(x, toDevice(frameStarts(n) ? 380 : 480), x, toDevice(2500));
            if (const auto color = frameColor(UmaWaku[n]))
                band = *color;
            if (postPositions_) {
                const RECT r = d1 ? RECT{toDevice(3779 - kPitch * n), toDevice(378), toDevice(3984 - kPitch * n),
                                         toDevice(480)}
                                  : RECT{toDevice(kPitch * n + 69), toDevice(378),
                                         toDevice(kPitch * n + (n == N ? 272 : 274)), toDevice(480)};
                hDC_.FillRect(r, CreateSolidBrush(band));
            }
        }
        {
            // Frame boundaries go one unit outside the column line, in a 6-pixel pen, and only
            // where a frame starts.
            SelectedObject bounds(hDC_, CreatePen(PS_SOLID, 6, kBlack));
            for (int n = N; n >= 1; --n) {
                if (!frameStarts(n))
                    continue;
                const int x = toDevice(d1 ? 3984 - kPitch * n : kPitch * n + 69);
                line(x, toDevice(378), x, toDevice(2500));
            }
        }
        for (double y : kRowRules) {
            if (d1)
                line(toDevice(3782 - kPitch * N), toDevice(y), toDevice(3780), toDevice(y));
            else
                line(toDevice(275), toDevice(y), toDevice(kPitch * N + 275), toDevice(y));
        }
    }

    // The frame number over the middle of its frame, on a box of the frame colour.
    void frameNumber(int n)
    {
        const QString& waku = UmaWaku[n];
        // framePlacement decides whether this slot carries its frame's number at all and whether
        // it moves between the frame's slots.
        const FramePlace place = framePlacement(n, columns_, UmaWaku, FrameTable::PrintedCard);
        if (place == FramePlace::None)
            return;
        int x = at(kFrameRow, n).x();
        if (place == FramePlace::Shifted)
            x = toDevice(x, CardDirection == 1 ? 100 : -100);
        // A frame with no colour keeps the text and background colours already set.
        if (const auto color = frameColor(waku)) {
            hDC_.SetTextColor(frameNumberColor(waku));
            hDC_.SetBkColor(*color);
        }
        SelectedObject font(hDC_, pageFont(hDC_, kPGothic, 18, kBold));
        // ETO_OPAQUE fills this box, x - 20 to x + 60 and 390 to 460, with the background colour
        // behind the number.
        const RECT box{toDevice(x, -20), toDevice(390), toDevice(x, 60), toDevice(460)};
        hDC_.ExtTextOut(x, toDevice(390), ETO_OPAQUE, box, waku);
    }

    void number(int n, int value)
    {
        hDC_.SetTextColor(kBlack);
        hDC_.SetBkColor(kWhite);
        int x = at(kNumberRow, n).x();
        // Two digits move 25 units back so they stay centred with one.
        if (value >= 10)
            x = toDevice(x, -25);
        put(hDC_, pageFont(hDC_, kGothic, 16, kBold), x, toDevice(495) - 2, QString::number(value));
    }

    // Up to three other registrations of the registrant in its frame row.
    void otherRegistrationRows(int n)
    {
        const int num = static_cast<int>(Val(text("Num")));
        // TokuLabel 0 turns the list off for this registrant; a Num outside 1 to kTokuMaxNum still
        // prints it.
        if (num >= 1 && num <= kTokuMaxNum && TokuLabel[num] == "0")
            return;
        const OtherRegistrations others =
            otherRegistrationLines(text("KettoNum"), TokuYear, TokuMonthDay, TokuJyoCD, TokuRaceNum);
        hDC_.SetTextColor(kBlack);
        hDC_.SetBkColor(kWhite);
        SelectedObject font(hDC_, pageFont(hDC_, kGothic, 7));
        const int x = toDevice(at(kNumberRow, n).x(), -50);
        for (int k = 1; k <= others.lines.size(); ++k)
            hDC_.TextOut(x, toDevice(390 - 45 + 33 * k), others.lines[k - 1]);
    }

    int umaban() const { return static_cast<int>(Val(text("Umaban"))); }

    void column(int n)
    {
        // Sets UmaFound and UmaInfo, which the name, age, coat and optional rows read.
        Uma_Read(text("KettoNum"));
        // silks comes before cap, which needs UmaFuku[n].
        silks(n);
        if (postPositions_)
            cap(n);
        if (DspItem[12] != 0) {
            marks(n);
            horseName(n);
        }
        // A registrant list always shows the parents; a race card does only when item 11 is on.
        if ((registrants_ || DspItem[11] != 0) && UmaFound)
            sireAndDam(n);
        sexAndAge(n);
        coat(n);
        weight(n);
        if (!registrants_ && text("Blinker") == "1")
            put(hDC_, pageFont(hDC_, kGothic, 12, kBold), at(kBlinkerRow, n).x(), toDevice(at(kBlinkerRow, n).y(), -2),
                QStringLiteral("B"));
        optionalRows(n);
        // Drawn last so the strike lines and label lie over the whole column.
        if (!registrants_)
            scratch(n);
    }

    void silks(int n)
    {
        silksChanged_ = false;
        QString own;
        // A registrant's silks come from TokuFuku by Num; a runner's come from Fukusyoku, or from
        // the announced change, which also turns the silks row blue through silksChanged_.
        if (registrants_) {
            const int num = static_cast<int>(Val(text("Num")));
            own = num >= 1 && num <= kTokuMaxNum ? trim(TokuFuku[num]) : QString();
        } else {
            own = trim(text("Fukusyoku"));
            if (const Recordset* change = silks_->of(umaban())) {
                own = trim(change->Text("AtoFukusyoku"));
                silksChanged_ = true;
            }
        }
        FukuStr = own;
        // A text holding both separators falls back to 白; otherwise each ・ becomes ，.
        if (FukuStr.contains("・") && FukuStr.contains("，"))
            FukuStr = "白";
        FukuStr.replace("・", "，");
        if (DspItem[13] == 0 || FukuStr.isEmpty())
            FukuStr = "白";
        // FukuStr holds the text to draw only around FukuDisp2. It is then reset to the runner's
        // own text, which silksRow prints.
        FukuDisp2(host_.Picture5);
        FukuPic_Print(host_.Picture5, buffer_, hDC_, n, 1);
        FukuStr = own;
        // The raw text, not the fallback, is what capCell compares.
        UmaFuku[n] = own;
    }

    void cap(int n)
    {
        // A frame with no colour leaves WakuColor as the previous slot set it.
        if (const auto color = frameColor(UmaWaku[n]))
            WakuColor = *color;
        // Cell k of the cap strip is 25 pixels wide, so cell 2 is copied from x 50.
        const int cell = capCell(n, columns_, UmaFuku, UmaWaku);
        host_.picBosi1.BitBlt(0, 0, 25, 15, host_.picBosi, 25 * cell, 0, SRCCOPY);
        if (cell == 0)
            Pic_Fill(host_.picBosi1, 10, 10, WakuColor, kBlack);
        else
            Some2_sub(host_.picBosi1);
        BosiPic_Print(host_.picBosi1, buffer_, hDC_, n);
    }

    void marks(int n)
    {
        QString code = text("UmaKigoCD");
        // In a registrant list an exchange race replaces the stored mark with 21 or 26.
        if (registrants_ && text("Koryu") == "1")
            code = "21";
        else if (registrants_ && text("Koryu") == "2")
            code = "26";
        UmaKigo[n] = static_cast<int>(Val(code));
        // The code is padded to two digits; no cells, or more than three, print nothing.
        const std::vector<MarkCell> cells = markCells(QString::number(UmaKigo[n]).rightJustified(2, QLatin1Char('0')));
        if (cells.empty() || cells.size() > 3)
            return;
        const QPoint a = at(kNameRow, n);
        const auto& places = kMarkPlaces[cells.size() - 1];
        hDC_.SetTextColor(kBlack);
        hDC_.SetBkColor(kWhite);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const MarkPlace& p = places[k];
            // Boxed marks get a rectangle and the others a circle, both drawn with the page's
            // 1-pixel pen around the name anchor.
            if (markBoxed(cells[k]))
                hDC_.Rectangle(toDevice(a.x(), p.boxLeft), toDevice(a.y(), -1), toDevice(a.x(), p.boxRight),
                               toDevice(a.y(), 54));
            else
                hDC_.Ellipse(toDevice(a.x(), p.circleLeft), toDevice(a.y(), -5), toDevice(a.x(), p.circleRight),
                             toDevice(a.y(), 56));
        }
        SelectedObject font(hDC_, pageFont(hDC_, kPMincho, 9, kBold));
        for (std::size_t k = 0; k < cells.size(); ++k)
            hDC_.TextOut(toDevice(a.x(), places[k].charX), toDevice(a.y(), 3), markCharacter(cells[k]));
    }

    void horseName(int n)
    {
        const QString name = trim(text("Bamei"));
        const NameSize* size = std::find_if(std::begin(kNameSizes), std::end(kNameSizes),
                                            [&](const NameSize& s) { return name.size() <= s.maxLength; });
        const QPoint a = at(kNameRow, n);
        hDC_.SetTextColor(kBlack);
        // The name starts 70 units below its anchor; a 10-character name gets 14 points and moves
        // 7 units left.
        put(hDC_, pageFont(hDC_, kVPGothic, size->points, kBold, kDown), toDevice(a.x(), size->dx), toDevice(a.y(), 70),
            name);
    }

    void sireAndDam(int n)
    {
        const QPoint a = at(kNameRow, n);
        const struct {
            int entry;
            int dx;
        } parents[] = {{1, 50}, {2, -90}};
        for (const auto& p : parents) {
            const QString name = toFullWidth(trim(UmaInfo.Ketto3Info[p.entry].Bamei));
            put(hDC_, pageFont(hDC_, faceFor(name, kPMincho, kVPMincho), 7, 0, kDown), toDevice(a.x(), p.dx),
                toDevice(a.y(), 130), name);
        }
    }

    void sexAndAge(int n)
    {
        const int sexCD = static_cast<int>(Val(text("SexCD")));
        QString sex = sexCD == 1 ? "牡" : sexCD == 2 ? "牝" : sexCD == 3 ? "ｾﾝ" : "　";
        QString age;
        if (!registrants_) {
            age = wholeNumber(text("Barei"));
        } else {
            // A registrant in an exchange race prints no sex.
            if (exchangeRace(text("Koryu")))
                sex = "　";
            const QString kettoNum = text("KettoNum");
            // A registrant's age is TokuYear less the birth year, taken from the horse record or
            // else from the first four digits of KettoNum; 0000 there gives two blanks.
            if (UmaFound)
                age = QString::number(static_cast<long long>(Val(TokuYear) - Val(UmaInfo.BirthDate.Year)));
            else if (kettoNum.left(4) == "0000")
                age = "  ";
            else
                age = QString::number(static_cast<long long>(Val(TokuYear) - Val(kettoNum.left(4))));
        }
        const QString line = sex + age;
        const QPoint a = at(kSexRow, n);
        put(hDC_, pageFont(hDC_, kPGothic, lenB(line) == 4 ? 9 : 10, kBold), a.x(), toDevice(a.y(), -2), line);
    }

    void coat(int n)
    {
        QString name;
        if (!registrants_)
            name = CodeConv.GetCodeName("2203", text("KeiroCD"), 4);
        else if (UmaFound)
            name = CodeConv.GetCodeName("2203", UmaInfo.KeiroCD, 4);
        const QPoint a = at(kSexRow, n);
        putFit(hDC_, pageFont(hDC_, kPMincho, 8, kBold), toDevice(a.x(), 105), toDevice(a.y(), 3), name, columnEnd(n));
    }

    // Apprentice mark and weight carried; a change of the day in blue.
    void weight(int n)
    {
        QString mark = registrants_ ? QString() : CodeConv.GetCodeName("2303", text("MinaraiCD"), 1);
        QString weight = printedWeight(text("Futan"));
        long color = kBlack;
        if (!registrants_) {
            if (const Recordset* change = jockeys_->of(umaban())) {
                const QString ato = change->Text("AtoFutan");
                // An AtoFutan of 000 keeps the stored weight; the blue only marks a new weight
                // that differs from MaeFutan.
                if (ato != "000") {
                    if (ato != change->Text("MaeFutan"))
                        color = FKColor[2];
                    weight = printedWeight(ato);
                }
                // The apprentice mark follows the announcement even when the weight does not.
                mark = CodeConv.GetCodeName("2303", change->Text("AtoMinaraiCD"), 1);
            }
        }
        const QPoint a = at(kWeightRow, n);
        hDC_.SetTextColor(color);
        put(hDC_, pageFont(hDC_, kGothic, 10), a.x(), a.y() - 1, mark);
        // The weight goes 60 units right of the apprentice mark and 4 pixels higher.
        put(hDC_, pageFont(hDC_, kGothic, 12, kBold), toDevice(a.x(), 60), a.y() - 5, weight);
        hDC_.SetTextColor(kBlack);
    }

    // A vertical text of an optional row at the row x.
    void rowText(const QString& face, double points, const QString& line, long color = kBlack)
    {
        hDC_.SetTextColor(color);
        // rowX_ and lineY_ are the current row's device position, set by optionalRows; the text
        // ends above the frame's inside edge.
        putDownFit(hDC_, pageFont(hDC_, face, points, 0, kDown), rowX_, lineY_, line, frameInside());
        hDC_.SetTextColor(kBlack);
    }

    // Up to three rows side by side from the right, by the display switches.
    void optionalRows(int n)
    {
        // DspLine is global and counts the rows printed in this column.
        DspLine = 0;
        rowX_ = at(kLineRow, n).x();
        lineY_ = at(kLineRow, n).y();
        // Pedigree rows need the horse record that Uma_Read found.
        const bool horse = UmaFound;
        const struct {
            bool shown;
            bool (CardPrint::*row)();
        } rows[] = {
            {!registrants_ && DspItem[3] != 0, &CardPrint::jockeyRow},
            {(registrants_ || DspItem[4] != 0) && !(registrants_ && exchangeRace(text("Koryu"))), &CardPrint::trainerRow},
            {registrants_ || DspItem[1] != 0, &CardPrint::ownerRow},
            {registrants_ || DspItem[2] != 0, &CardPrint::silksRow},
            {!registrants_ && DspItem[5] != 0 && horse, &CardPrint::breederRow},
            {!registrants_ && DspItem[6] != 0 && horse, &CardPrint::birthDateRow},
            {!registrants_ && DspItem[7] != 0 && horse, &CardPrint::damSireRow},
            {!registrants_ && DspItem[8] != 0 && horse, &CardPrint::damDamRow},
            {!registrants_ && DspItem[9] != 0, &CardPrint::resultsRow},
        };
        // Rows are tried in table order. Each one printed moves rowX_ 65 units left, so a race
        // card shows at most the first three shown rows. A registrant list shows trainer (unless
        // an exchange race), owner and silks.
        for (const auto& r : rows) {
            if (DspLine >= kOptionalRows)
                break;
            // A row returning false, as resultsRow does with no past runs, uses no place.
            if (r.shown && (this->*r.row)()) {
                ++DspLine;
                rowX_ = toDevice(rowX_, -65);
            }
            if (registrants_ && r.row == &CardPrint::silksRow)
                break;   // the registrant list ends its rows with the silks text
        }
    }

    bool jockeyRow()
    {
        QString name = trim(text("KisyuRyakusyo"));
        // KisyuNmKubun 0 asks for the full name, used when it is not blank.
        if (KisyuNmKubun == 0) {
            Kisyu_Read(text("KisyuCode"));
            if (!trim(KisyuFullName).isEmpty())
                name = trim(KisyuFullName);
        }
        long color = kBlack;
        // At a result stage the stored before-code marks a change; earlier, an announced change
        // replaces the name. Either way the row prints in FKColor[2].
        if (isResultStage(text("DataKubun"))) {
            if (text("KisyuCodeBefore") != "00000")
                color = FKColor[2];
        } else if (const Recordset* change = jockeys_->of(umaban())) {
            name = trim(change->Text("AtoKisyuName"));
            color = FKColor[2];
        }
        rowText(kVPGothic, 12, name, color);
        return true;
    }

    bool trainerRow()
    {
        // Code table 2301 gives the affiliation; with ChokyoNmKubun 0 the trainer's Syotai, when
        // set, replaces it with its first two characters.
        QString prefix = CodeConv.GetCodeName("2301", text("TozaiCD"), 3) + "・";
        QString name = text("ChokyosiRyakusyo");
        if (ChokyoNmKubun == 0) {
            Chokyo_Read(text("ChokyosiCode"));
            if (!ChokyoName.isEmpty()) {
                name = trim(ChokyoName);
                // The full trainer name is also kept per slot in UmaChokyo.
                if (UmaIdx >= 1 && UmaIdx < static_cast<int>(UmaChokyo.size()))
                    UmaChokyo[UmaIdx] = name;
            }
            if (!trim(ChokyoSyotai).isEmpty())
                prefix = ChokyoSyotai.left(2) + "・";
        }
        QString line = prefix + name;
        if (line == "・　　　　" || trim(line) == "・")
            line.clear();   // neither affiliation nor name
        rowText(kVPMincho, 10, line);
        return true;
    }

    bool ownerRow()
    {
        QString owner;
        if (!registrants_)
            owner = trim(text("BanusiName")).left(20);
        else if (UmaFound)
            owner = trim(UmaInfo.BanusiName).left(20);
        // An owner text with a lenB of 30 or more drops to 9 points.
        rowText(kVPMincho, lenB(owner) >= 30 ? 9 : 10, owner);
        return true;
    }

    bool silksRow()
    {
        // The 白 fallback is not printed as silks; the row stays blank.
        QString silks = FukuStr == "白" ? QString() : FukuStr;
        const bool long_ = lenB(silks) >= 30;
        // A lenB of 30 or more prints only the first 18 characters at 8 points.
        rowText(kVPMincho, long_ ? 8 : 10, long_ ? silks.left(18) : silks, silksChanged_ ? FKColor[2] : kBlack);
        return true;
    }

    bool breederRow()
    {
        // The place of birth with ・ comes first; the breeder follows 200 units lower in the same
        // row.
        rowText(kVMincho, 10, trim(UmaInfo.SanchiName) + "・");
        const QString breeder = UmaInfo.BreederName;
        const bool latin = latinStart(trim(breeder));
        // A breeder name that starts with a Latin letter lies on its side and keeps 18 characters;
        // any other stands upright with 10.
        putDownFit(hDC_, pageFont(hDC_, latin ? kPMincho : kVPMincho, 10, 0, kDown), rowX_, toDevice(lineY_, 200),
                   breeder.left(latin ? 18 : 10), frameInside());
        return true;
    }

    bool birthDateRow()
    {
        // The template's blanks take the digits drawn below at 5, 110 and 220 units.
        rowText(kVPMincho, 10, QStringLiteral("   年    月    日生"));
        const GdiFont digits = pageFont(hDC_, kVPMincho, 8, 0, kDown);
        const DateParts& born = UmaInfo.BirthDate;
        auto group = [&](const QString& two, double dy, bool both) {
            const int y = toDevice(lineY_, dy);
            if (both) {
                put(hDC_, digits, toDevice(rowX_, -20), y, toFullWidth(two.left(1)));
                put(hDC_, digits, toDevice(rowX_, 5), y, toFullWidth(two.mid(1, 1)));
            } else {
                put(hDC_, digits, toDevice(rowX_, -5), y, toFullWidth(two.mid(1, 1)));
            }
        };
        group(born.Year.mid(2, 2), 5, true);
        // A month or day with a leading zero prints only its second digit, centred at -5; 07
        // prints ７ alone, while 11 prints two １ side by side.
        group(born.Month, 110, !born.Month.startsWith(QLatin1Char('0')));
        group(born.Day, 220, !born.Day.startsWith(QLatin1Char('0')));
        return true;
    }

    bool damSireRow() { return ancestorRow(5); }
    bool damDamRow() { return ancestorRow(6); }

    bool ancestorRow(int entry)
    {
        const QString name = trim(UmaInfo.Ketto3Info[entry].Bamei);
        rowText(faceFor(name, kPMincho, kVPMincho), 10, name);
        return true;
    }

    // Places and popularity of the horse's five newest runs, the printed race among them.
    bool resultsRow()
    {
        // Only runs with DataKubun 7, A or B count, newest first.
        Recordset runs(DataCn,
                       "SELECT KakuteiJyuni, IJyoCD, Ninki FROM UMA_RACE WHERE KettoNum = ?"
                       " AND (DataKubun = '7' OR DataKubun = 'A' OR DataKubun = 'B')"
                       " ORDER BY Year DESC, MonthDay DESC",
                       {text("KettoNum")});
        if (runs.Eof())
            return false;
        QStringList places, popularity;
        for (; !runs.Eof() && places.size() < 5; runs.MoveNext()) {
            const QString code = runs.Text("IJyoCD");
            // An IJyoCD other than 0, 6 or 7 prints its name from table 2101 in place of the
            // finishing place.
            places.append(code != "0" && code != "6" && code != "7" ? CodeConv.GetCodeName("2101", code, 5)
                                                                     : placeText(runs.Text("KakuteiJyuni")));
            popularity.append(placeText(runs.Text("Ninki")));
        }
        // Heading first, then one line per run 45 units apart; the fifth place line sits at 100 +
        // 4 × 45 = 280, before the popularity heading at 340.
        auto column = [&](const QString& heading, double headingY, double firstY, const QStringList& lines) {
            put(hDC_, pageFont(hDC_, kVPMincho, 10, 0, kDown), rowX_, toDevice(lineY_, headingY), heading);
            const GdiFont font = pageFont(hDC_, kMincho, 8);
            int y = toDevice(lineY_, firstY);
            for (const QString& line : lines) {
                putFit(hDC_, font, toDevice(rowX_, -50), y, line, columnEnd(UmaIdx));
                y = toDevice(y, 45);
            }
        };
        hDC_.SetTextColor(kBlack);
        column(QStringLiteral("着順"), 0, 100, places);
        column(QStringLiteral("人気"), 340, 450, popularity);
        return true;
    }

    // The scratch state of the runner and its overlay across the column.
    void scratch(int n)
    {
        QString kubun = "0";
        // A result record maps IJyoCD 1, 2 and 3 to labels 1, 3 and 2; otherwise an announced
        // scratch row supplies the kubun.
        if (text("DataKubun") == "7") {
            const QString code = text("IJyoCD");
            kubun = code == "1" ? "1" : code == "2" ? "3" : code == "3" ? "2" : "0";
        } else if (const Recordset* row = scratches_->of(umaban())) {
            kubun = row->Text("DataKubun");
        }
        const char* label = scratchLabel(kubun);
        if (!label)
            return;
        const int x = at(kNameRow, n).x();
        {
            SelectedObject pen(hDC_, CreatePen(PS_SOLID, 4, kBlack));
            // Two 4-pixel strike lines run down the column from 500 to 2450.
            for (int dx : {-25, -60})
                line(toDevice(x, dx), toDevice(500), toDevice(x, dx), toDevice(2450));
        }
        // Transparent, so the label shows the strike lines behind it.
        hDC_.SetBkMode(TRANSPARENT);
        hDC_.SetTextColor(FKColor[1]);
        // lineY_ was set by optionalRows, which runs before scratch in column().
        put(hDC_, pageFont(hDC_, kVPGothic, 14, 0, kDown), toDevice(x, -5), toDevice(lineY_, 50),
            QString::fromUtf8(label));
        hDC_.SetTextColor(kBlack);
        hDC_.SetBkMode(OPAQUE);
    }

    PrinterDC& hDC_;
    const CardPrintHost& host_;
    // Its current row is the runner being drawn; the column methods read it through text().
    Recordset runners_;
    std::unique_ptr<RaceRows> scratches_;
    std::unique_ptr<RaceRows> jockeys_;
    std::unique_ptr<RaceRows> silks_;
    // Scratch pixels, reused for every picture put on the page.
    std::vector<quint32> buffer_;
    bool registrants_ = false;
    bool postPositions_ = true;
    bool silksChanged_ = false;
    int columns_ = 0;
    // Device position of the current optional row; moves 65 units left per printed row.
    int rowX_ = 0;
    int lineY_ = 0;
};

} // namespace

void NewPrintSub1(PrinterDC& hDC, const CardPrintHost& host)
{
    // Set before anything converts layout units for this device.
    PrnScale = layoutScale(hDC);
    CardPrint print(hDC, host);
    // TokuMode selects the registrant list in place of the race card.
    if (TokuMode)
        print.registrants();
    else
        print.raceCard();
}
