// The main window's pictures on a page: where each routine puts them for every form,
// direction and kind, at the scale of the device, and what a failed read leaves.
#include "access/SharedState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/ui/PictureBox.h"
#include "print/card/PageUnits.h"
#include "print/card/PicturePrint.h"

#include <gtest/gtest.h>

namespace {

// The test pictures are filled with this colour, and each page starts white, so markedBox can find
// them. Any match on a page therefore comes from the print routine under test.
constexpr long kMark = 0x00FF00;   // a colour nothing else on the page has

// The box of the page's pixels of the mark colour.
QRect markedBox(const QImage& page)
{
    // A default QRect is null, and uniting a null rect with a 1x1 rect gives that rect. The loop
    // therefore grows the bounding box from the first match, and a page with no marked pixel gives
    // a null rect. Each call scans every pixel, 16 million on a 4000x4000 page.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) == toQRgb(kMark))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The two values placed() writes into PrtKeisiki and CardDirection before the routine prints.
struct Setting {
    int prtKeisiki;
    int direction;
};

class PicturePrintTest : public ::testing::Test {
protected:
    // These are shared globals that the tests overwrite. Putting them back to 1 keeps one test's
    // form, direction or scale from reaching the next.
    ~PicturePrintTest() override
    {
        PrtKeisiki = 1;
        CardDirection = 1;
        PrnScale = 1;
    }
    // The picture's place on a 360-dots page (one device pixel a layout unit).
    QRect placed(const Setting& s, const std::function<long(PrinterDC&, std::vector<quint32>&)>& print,
                 long* result = nullptr)
    {
        // The expected places differ from setting to setting, so these globals must be set before
        // print runs.
        PrtKeisiki = s.prtKeisiki;
        CardDirection = s.direction;
        // Large enough for the farthest expected picture: slot 18 left to right ends at x 3765 +
        // 195 = 3960.
        QImage page(4000, 4000, QImage::Format_RGB32);
        page.fill(Qt::white);
        PrinterDC dc(page, 360);
        // The scale can only be derived once the device exists, and it must be set before print
        // runs; at 360 it comes out as 1.
        PrnScale = layoutScale(dc);
        // The buffer starts with three entries, unlike the empty buffers of the other two tests.
        std::vector<quint32> buffer{1, 2, 3};
        // The routine's return value is handed back only when the caller asks for it; the page's
        // marked box is the test's real output.
        const long r = print(dc, buffer);
        if (result)
            *result = r;
        return markedBox(page);
    }
};

TEST_F(PicturePrintTest, SilksCapAndTitleStandWhereTheFormPutsThem)
{
    // Source sizes in picture pixels, all filled with kMark. On the race card the silks print at
    // 195 x 171 and the sheets at 170 x 158 or 170 x 162. The cap prints at 87.5 x 52.5 and the
    // title at 165 x 66.
    const PictureBox silks(53, 49, kMark), cap(25, 15, kMark), title(170, 68, kMark);
    // The outer lambda returns an inner one that keeps slot and kind by value, because the outer
    // call's parameters end when it returns. The pictures are taken by reference, and they live
    // for the whole test.
    auto fuku = [&](int slot, int kind) {
        return [&, slot, kind](PrinterDC& dc, std::vector<quint32>& b) { return FukuPic_Print(silks, b, dc, slot, kind); };
    };
    auto bosi = [&](int slot) {
        return [&, slot](PrinterDC& dc, std::vector<quint32>& b) { return BosiPic_Print(cap, b, dc, slot); };
    };
    auto titled = [&](int kind) {
        return [&, kind](PrinterDC& dc, std::vector<quint32>& b) { return TitlePic_Print(title, b, dc, kind); };
    };
    struct Case {
        const char* name;
        Setting setting;
        std::function<long(PrinterDC&, std::vector<quint32>&)> print;
        QRect want;
    };
    // Slot steps are 205 layout units. Right to left, slot 18 lies 17 x 205 = 3485 left of slot 1:
    // 3580 - 3485 = 95. Left to right, it lies the same distance to the right: 280 + 3485 = 3765.
    const Case cases[] = {
        {"silks slot 1, right to left", {1, 1}, fuku(1, 1), QRect(3580, 670, 195, 171)},
        {"silks slot 18, right to left", {1, 1}, fuku(18, 2), QRect(95, 670, 195, 171)},
        {"silks slot 1, left to right", {1, 2}, fuku(1, 1), QRect(280, 670, 195, 171)},
        {"silks slot 18, left to right", {1, 2}, fuku(18, 1), QRect(3765, 670, 195, 171)},
        {"silks, vertical sheet lane 2", {2, 2}, fuku(2, 1), QRect(3623 - 390, 720, 170, 158)},
        {"silks, horizontal sheet row 3", {2, 1}, fuku(3, 2), QRect(722, 585 + 273, 170, 162)},
        // 87.5 x 52.5 rounds to 88 x 52: 55 right of and 70 above the silks of its slot.
        {"cap slot 1, right to left", {1, 1}, bosi(1), QRect(3635, 600, 88, 52)},
        {"cap slot 1, left to right", {2, 2}, bosi(1), QRect(335, 600, 88, 52)},
        {"title, race card right to left", {1, 1}, titled(2), QRect(3790, 2430, 165, 66)},
        {"title, race card left to right", {1, 2}, titled(1), QRect(102, 2430, 165, 66)},
        {"title, vertical sheet", {2, 2}, titled(1), QRect(3792, 2130, 165, 66)},
        {"title, horizontal sheet", {2, 1}, titled(2), QRect(2035, 205, 165, 66)},
    };
    // SCOPED_TRACE adds the case's name to any failure inside this iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        long result = 0;
        EXPECT_EQ(placed(c.setting, c.print, &result), c.want);
        // A positive return marks a successful print; the last test shows -1 for a failed read.
        EXPECT_GT(result, 0);
    }
}

TEST_F(PicturePrintTest, TheScaleOfTheDeviceRoundsEachMeasureByItself)
{
    PrtKeisiki = 1;
    CardDirection = 1;
    const PictureBox cap(25, 15, kMark);
    // At 5/3 the cap reaches x 6058 + 146 = 6204, so the page is wider than the 4000 pixels of the
    // other tests.
    QImage page(7000, 2000, QImage::Format_RGB32);
    page.fill(Qt::white);
    PrinterDC dc(page, 600);
    // 600 dots give a scale of 600 / 360 = 5/3 device pixels a layout unit.
    PrnScale = layoutScale(dc);
    std::vector<quint32> buffer;
    // The cap routine returns the source's pixel count, 25 x 15 = 375, and leaves one buffer entry
    // for each of those pixels.
    EXPECT_EQ(BosiPic_Print(cap, buffer, dc, 1), 25 * 15);
    EXPECT_EQ(buffer.size(), 25u * 15u);
    // 3635, 600, 87.5 and 52.5 at 5/3: 6058.3, 1000, 145.8, 87.5.
    EXPECT_EQ(markedBox(page), QRect(6058, 1000, 146, 88));
}

TEST_F(PicturePrintTest, APictureWithoutPixelsReportsAFailedRead)
{
    // A default PictureBox has no pixels to read.
    const PictureBox none;
    long result = 0;
    PrtKeisiki = 1;
    CardDirection = 1;
    QImage page(4000, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);
    PrinterDC dc(page, 360);
    // Set directly rather than through layoutScale; at 360 dots both give 1.
    PrnScale = 1;
    std::vector<quint32> buffer;
    result = FukuPic_Print(none, buffer, dc, 1, 1);
    // -1 reports the failed read.
    EXPECT_EQ(result, -1);
    // Point (3600, 700) lies inside slot 1's right-to-left silks box (3580 to 3775, 670 to 841),
    // so a white pixel there shows nothing was drawn.
    EXPECT_EQ(page.pixel(3600, 700), qRgb(255, 255, 255)) << "an empty picture has nothing to stretch";
}

} // namespace
