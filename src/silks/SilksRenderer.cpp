#include "silks/SilksRenderer.h"

#include "access/SharedState.h"
#include "platform/ui/DrawingRecord.h"
#include "platform/ui/MsgBoxHook.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/basSyobu1.h"

#include <algorithm>
#include <optional>
#include <vector>

int FukuX = 0;
int FukuY = 0;
int PixX = 0;
int PixY = 0;
long PixColor = 0;

PictureBox Picture1(kFukuWidth, kFukuHeight, 0xC0C0C0);
PictureBox Picture2(kFukuWidth, kFukuHeight, 0xC0C0C0);

namespace {

constexpr int kColumnStep = 55;

// A design name and its cell of the atlas; `quiz` marks the cells the quiz draws.
struct DesignCell {
    const char16_t* name;
    int column;
    int row;
    bool quiz;
};

// In the order the names are compared; the first match wins.
constexpr DesignCell kBodyCells[] = {
    {u"一本輪", 0, 1, true},     {u"二本輪", 0, 2, true},     {u"三本輪", 0, 3, true},
    {u"一文字", 0, 1, true},     {u"菱山形", 2, 0, true},     {u"山形一本輪", 2, 1, true},
    {u"山形二本輪", 2, 2, true}, {u"山形三本輪", 2, 3, true}, {u"山形一文字", 2, 1, true},
    {u"鋸歯形", 6, 1, true},     {u"襷", 6, 2, true},         {u"十字襷", 7, 2, true},
    {u"縦縞", 0, 4, true},       {u"格子", 6, 3, true},       {u"元禄", 4, 4, true},
    {u"ダイヤモンド", 6, 0, true}, {u"玉霰", 4, 1, true},     {u"星散", 4, 0, true},
    {u"蛇目散", 4, 2, true},     {u"銭形散", 4, 3, true},     {u"うろこ", 7, 3, true},
    {u"井桁絣", 2, 4, true},     {u"帯", 6, 4, true},         {u"四ツ割", 7, 4, false},
    {u"斜縞", 8, 0, false},
};

constexpr DesignCell kSleeveCells[] = {
    {u"一本輪", 1, 1, true},     {u"二本輪", 1, 2, true},     {u"三本輪", 1, 3, true},
    {u"一文字", 1, 1, true},     {u"菱山形", 3, 0, true},     {u"山形一本輪", 3, 1, true},
    {u"山形二本輪", 3, 2, true}, {u"山形三本輪", 3, 3, true}, {u"山形一文字", 3, 1, true},
    {u"鋸歯形", 7, 1, true},     {u"鋸一輪", 8, 1, true},     {u"鋸二輪", 8, 2, true},
    {u"鋸三輪", 8, 3, true},     {u"縦縞", 1, 4, true},       {u"格子", 9, 2, true},
    {u"元禄", 5, 4, true},       {u"ダイヤモンド", 7, 0, true}, {u"玉霰", 5, 1, true},
    {u"星散", 5, 0, true},       {u"蛇目散", 5, 2, true},     {u"銭形散", 5, 3, true},
    {u"井桁絣", 3, 4, true},     {u"うろこ", 9, 1, true},     {u"斜縞", 9, 0, false},
};

// The cells without mask: no design, or a design without a cell of its own.
constexpr DesignCell kPlainBody{u"", 0, 0, true};
constexpr DesignCell kPlainSleeve{u"", 1, 0, true};

// The pieces of the sleeve outlines laid over the body outline, at the same place.
struct Piece {
    int x;
    int y;
    int width;
    int height;
};

constexpr Piece kSleevePieces[] = {
    {10, 9, 2, 2},   {1, 11, 13, 26},  {1, 37, 11, 11},    // left tip, upper, cuff
    {41, 9, 2, 2},   {39, 11, 13, 26}, {40, 37, 12, 11},   // right tip, upper, cuff
};

// The flood fills, in order, each bounded by black.
struct Fill {
    int x;
    int y;
    const long* color;
};

constexpr Fill kFills[] = {
    {1, 1, &CardBackColor},   // around the outline
    {26, 26, &DoColor},       // body
    {24, 2, &DoColor},        // left collar compartment
    {28, 2, &DoColor},        // right collar compartment
    {7, 25, &SodeColor},      // left sleeve
    {45, 25, &SodeColor},     // right sleeve
};

// The scan rectangles of the mask passes (inclusive).
constexpr int kBodyLeft = 13, kBodyRight = 39, kBodyTop = 1, kBodyBottom = 47;
constexpr int kSleeveLeft = 1, kSleeveRight = 14, kSleeveTop = 8, kSleeveBottom = 47;
constexpr int kRightSleeveLeft = 38, kRightSleeveRight = 51;
// Where the second sleeve colour replaces the first: the hoops of the sawtooth hoops.
constexpr int kHoopTop = 27, kHoopBottom = 44, kHoopRight = 11;

constexpr QStringView kDiagonalStripes = u"斜縞";

enum class Painted { Complete, BodyColorMissing, SleeveColorMissing };

template <size_t N>
const DesignCell* findCell(const DesignCell (&cells)[N], const QString& name)
{
    for (const auto& cell : cells)
        if (name == QStringView(cell.name))
            return &cell;
    return nullptr;
}

template <size_t N>
const DesignCell& cellOf(const DesignCell (&cells)[N], const DesignCell& plain, const QString& name)
{
    const DesignCell* cell = findCell(cells, name);
    return cell ? *cell : plain;
}

// The cell the quiz draws for a design, or none when it cannot draw it.
template <size_t N>
const DesignCell* quizCellOf(const DesignCell (&cells)[N], const DesignCell& plain, const QString& name)
{
    if (name.isEmpty())
        return &plain;
    const DesignCell* cell = findCell(cells, name);
    return cell && cell->quiz ? cell : nullptr;
}

void copyCell(PictureBox& scratch, const DesignCell& cell)
{
    scratch.PaintPicture(imgFKPtn(), 0, 0, kFukuWidth, kFukuHeight, cell.column * kFukuWidth,
                         cell.row * kFukuHeight, kFukuWidth, kFukuHeight);
}

bool isMask(long color)
{
    return color == 0x008000 || color == 0x008200;
}

bool stripedBody()
{
    return DoDes == kDiagonalStripes;
}

void stepColumn()
{
    FukuX += CardDirection == 1 ? -kColumnStep : kColumnStep;
}

void paintOutline(PictureBox& canvas, int left, int top)
{
    canvas.PaintPicture(imgNod(), left, top, kFukuWidth, kFukuHeight, 0, 0, kFukuWidth, kFukuHeight);
    for (const auto& piece : kSleevePieces)
        canvas.PaintPicture(imgNos(), left + piece.x, top + piece.y, piece.width, piece.height, piece.x,
                            piece.y, piece.width, piece.height);
}

// The rows each fill paints on the outline alone, in its order; none for a fill whose
// region reaches the edge of the outline (the one around it), which runs out into the
// canvas. The others are bounded by the outline's own black, so they are the same wherever
// the outline is drawn, and their earlier fills leave them one colour or black.
using FillRows = std::optional<std::vector<QRect>>;

std::vector<FillRows> findFillRows()
{
    PictureBox outline(kFukuWidth, kFukuHeight);
    paintOutline(outline, 0, 0);
    const QRect inner(1, 1, kFukuWidth - 2, kFukuHeight - 2);
    std::vector<FillRows> found;
    for (const auto& fill : kFills) {
        DrawingRecord record;
        outline.setRecord(&record);
        Pic_Fill(outline, fill.x, fill.y, kArtWhite, 0);
        outline.setRecord(nullptr);
        std::vector<QRect> rows;
        for (const DrawingRecord::Step& step : record.steps())
            rows.push_back(std::get<DrawingRecord::Fill>(step).rect);
        const bool enclosed =
            std::all_of(rows.begin(), rows.end(), [&](const QRect& row) { return inner.contains(row); });
        found.push_back(enclosed ? FillRows(std::move(rows)) : std::nullopt);
    }
    return found;
}

void paintOutlineAndFills(PictureBox& canvas)
{
    static const std::vector<FillRows> fillRows = findFillRows();
    paintOutline(canvas, FukuX, FukuY);
    for (size_t i = 0; i < std::size(kFills); ++i) {
        const Fill& fill = kFills[i];
        if (fillRows[i])
            Pic_Fill(canvas, FukuX + fill.x, FukuY + fill.y, *fill.color, 0, QPoint(FukuX, FukuY), *fillRows[i]);
        else
            Pic_Fill(canvas, FukuX + fill.x, FukuY + fill.y, *fill.color, 0);
    }
}

// A row of a scratch picture, read straight from its pixels: the colour of a pixel is what
// Point gives (the scan rectangles lie inside the picture).
class ScratchRow {
public:
    ScratchRow(const PictureBox& scratch, int y)
        : pixels_(reinterpret_cast<const QRgb*>(scratch.image().constScanLine(y)))   // RGB32
    {
    }
    long operator[](int x) const { return fromQRgb(pixels_[x]); }

private:
    const QRgb* pixels_;
};

// The scans count in locals, which no PSet can change; the shared counters are left as the
// scan over the rectangle leaves them.
void endScan(int right, int bottom)
{
    PixX = right + 1;
    PixY = bottom + 1;
}

void bodyMaskPass(PictureBox& canvas)
{
    const int left = FukuX, top = FukuY;
    const long color = DoDesColor;
    const PictureBox::PixelWriter pixels = canvas.pixelWriter();
    for (int y = kBodyTop; y <= kBodyBottom; ++y) {
        const ScratchRow row(Picture1, y);
        for (int x = kBodyLeft; x <= kBodyRight; ++x)
            if (isMask(row[x]))
                pixels.PSet(left + x, top + y, color);
    }
    endScan(kBodyRight, kBodyBottom);
}

void sleeveMaskPass(PictureBox& canvas, bool mirror)
{
    const int mirrorX = kFukuWidth - 1;
    const int left = FukuX, top = FukuY;
    const long color = SodeDesColor, hoopColor = SodeDesColor2;
    const PictureBox::PixelWriter pixels = canvas.pixelWriter();
    for (int y = kSleeveTop; y <= kSleeveBottom; ++y) {
        const ScratchRow row(Picture2, y);
        for (int x = kSleeveLeft; x <= kSleeveRight; ++x) {
            if (!isMask(row[x]))
                continue;
            const bool hoop = hoopColor != -1 && y >= kHoopTop && y <= kHoopBottom && x <= kHoopRight;
            pixels.PSet(left + x, top + y, hoop ? hoopColor : color);
            if (mirror)
                pixels.PSet(left + mirrorX - x, top + y, hoop ? hoopColor : color);
        }
    }
    endScan(kSleeveRight, kSleeveBottom);
}

// The right sleeve drawn from the right half of its cell, so that its stripes slant
// like those of the body instead of being mirrored.
void diagonalStripePass(PictureBox& canvas)
{
    const PictureBox::PixelWriter pixels = canvas.pixelWriter();
    for (PixY = kSleeveTop; PixY <= kSleeveBottom; ++PixY) {
        const ScratchRow row(Picture2, PixY);
        for (PixX = kRightSleeveLeft; PixX <= kRightSleeveRight; ++PixX) {
            PixColor = row[PixX];
            if (PixColor == kArtBlack)
                pixels.PSet(FukuX + PixX, FukuY + PixY, kArtBlack);
            else if (isMask(PixColor))
                pixels.PSet(FukuX + PixX, FukuY + PixY, SodeDesColor);
            else if (PixColor == kArtWhite)
                pixels.PSet(FukuX + PixX, FukuY + PixY, SodeColor);
        }
    }
}

// Everything after the parse for the card and the scratch picture.
Painted paintSilks(PictureBox& canvas)
{
    copyCell(Picture1, cellOf(kBodyCells, kPlainBody, DoDes));
    copyCell(Picture2, cellOf(kSleeveCells, kPlainSleeve, SodeDes));
    paintOutlineAndFills(canvas);
    if (DoColor == -1)
        return Painted::BodyColorMissing;
    bodyMaskPass(canvas);
    if (SodeColor == -1)
        return Painted::SleeveColorMissing;
    sleeveMaskPass(canvas, !stripedBody());
    if (stripedBody())
        diagonalStripePass(canvas);
    return Painted::Complete;
}

void reportColorError(Painted painted)
{
    if (painted == Painted::Complete)
        return;
    const QString message = painted == Painted::BodyColorMissing ? "胴色エラー" : "袖色エラー";
    CoreMsgBox(message, vbOKOnly | vbCritical, "エラーメッセージ");
}

// Parses and paints FukuStr on the canvas for the card and the scratch picture.
void drawSilks(PictureBox& canvas)
{
    FukuCheck();
    FukuParse();
    reportColorError(paintSilks(canvas));
    canvas.setFillStyle(vbFSTransparent);
}

// The quiz's painting; false as soon as a step cannot be done in full.
bool paintQuizSilks(PictureBox& canvas)
{
    const DesignCell* body = quizCellOf(kBodyCells, kPlainBody, DoDes);
    if (!body)
        return false;
    copyCell(Picture1, *body);
    const DesignCell* sleeve = quizCellOf(kSleeveCells, kPlainSleeve, SodeDes);
    if (!sleeve)
        return false;
    copyCell(Picture2, *sleeve);
    paintOutlineAndFills(canvas);
    if (DoColor == -1)
        return false;
    bodyMaskPass(canvas);
    if (SodeColor == -1)
        return false;
    sleeveMaskPass(canvas, true);
    return true;
}

} // namespace

void FukuDisp(PictureBox& Picture4)
{
    SodeDesColor2 = -1;
    if (FukuStr.isEmpty()) {
        stepColumn();
        return;
    }
    drawSilks(Picture4);
    stepColumn();
    clearFukuParse();
}

void FukuDisp2(PictureBox& Picture5)
{
    SodeDesColor2 = -1;
    if (FukuStr.isEmpty()) {
        FukuX -= kColumnStep;
        return;
    }
    FukuX = 0;
    FukuY = 0;
    drawSilks(Picture5);
    clearFukuParse();
}

void FukuDisp3(PictureBox& Picture5)
{
    SodeDesColor2 = -1;
    if (FukuStr.isEmpty()) {
        FukuX -= kColumnStep;
        QuizFukuOK = false;
        return;
    }
    FukuX = 0;
    FukuY = 0;
    FukuCheck();
    clearFukuParse();
    if (FukuStr == u"白") {
        QuizFukuOK = false;
        return;
    }
    quizFukuParse();
    if (!QuizFukuOK)
        return;
    if (!paintQuizSilks(Picture5)) {
        QuizFukuOK = false;
        return;
    }
    Picture5.setFillStyle(vbFSTransparent);
    clearFukuParse();
}
