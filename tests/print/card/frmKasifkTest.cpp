// The loaned-silks sheet: its columns of frame colours on a landscape PDF page, the design
// and same-frame choices, and the palette around the print.
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "print/card/frmKasifk.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "support/Headlines.h"
#include "support/PdfPages.h"
#include "support/Screenshot.h"
#include "support/TestProgramFolder.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sums the absolute red, green and blue differences and calls two colours near when the sum is
// below 12, so slightly shifted PDF rendering still matches; (255,0,0) against (250,3,0) differs
// by 8 and matches, while against (240,0,0) it differs by 15 and does not.
bool near(QRgb a, long color)
{
    const QRgb b = toQRgb(color);
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 12;
}

class Kasifk : public ::testing::Test {
protected:
    // Each test starts from colour set 0 with the standard palette and routes every printed
    // document into the test folder's PDF; the destructor undoes both, so globals changed by one
    // test do not reach the next.
    Kasifk()
    {
        ColorSet = "0";
        FKColor = standardPalette();
        sendDocumentsToPdf(pdf());
    }
    ~Kasifk() override
    {
        sendDocumentsToPdf({});
        ColorSet = "0";
        FKColor = standardPalette();
    }
    QString pdf() const { return folder.path() + "/kasifk.pdf"; }

    // Pixels of a colour in picture k (1 to 11) of frame f's column, the page at 72 dpi
    // (a point a pixel; the printable area begins 12 points in).
    int countIn(const QImage& page, int f, int k, long color) const
    {
        // Columns are 790/20 points wide and rows 730/20 tall, using integer division; for f = 3
        // and k = 1 the cell starts at (130, 48), x runs 132 to 166 and y runs 50 to 81, so 35 by
        // 32 = 1120 pixels are tested, two points in from each edge to keep borders out.
        const int left = 12 + 790 * f / 20, top = 12 + 730 * k / 20;
        int n = 0;
        for (int x = left + 2; x < left + 790 / 20 - 2; ++x)
            for (int y = top + 2; y < top + 730 / 20 - 2; ++y)
                n += near(page.pixel(x, y), color);
        return n;
    }

    TestProgramFolder folder;
    PictureBox Picture5{kFukuWidth, kFukuHeight};
    Printer printer;
};

} // namespace

TEST_F(Kasifk, TheSilksTextsOfEachFrameAndDesign)
{
    EXPECT_EQ(loanedSilks(3, 0, false), "赤，白斜縞");
    EXPECT_EQ(loanedSilks(3, 0, true), "赤，薄紫斜縞");
    EXPECT_EQ(loanedSilks(3, 1, false), "白，赤四ツ割，袖赤一本輪");
    EXPECT_EQ(loanedSilks(3, 1, true), "薄紫，赤四ツ割，袖赤一本輪");
    EXPECT_EQ(loanedSilks(1, 0, false), "水色，白斜縞");
    EXPECT_EQ(loanedSilks(2, 0, false), "黒，白斜縞");
}

TEST_F(Kasifk, EightColumnsOfTenPicturesAndTheSameFramePicture)
{
    frmKasifk window(Picture5, printer);
    EXPECT_TRUE(window.optFuku[0]->isChecked());
    EXPECT_TRUE(window.chkDowaku->isChecked());
    // No empty preview is seen before the print.
    EXPECT_FALSE(window.picFuku->isVisibleTo(&window));
    EXPECT_FALSE(window.picFuku2->isVisibleTo(&window));
    saveScreenshot(window, "frmKasifk");
    window.cmdPrint->click();
    EXPECT_TRUE(window.picFuku->isVisibleTo(&window));
    EXPECT_TRUE(window.picFuku2->isVisibleTo(&window));
    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_GT(text.pages[0].width(), text.pages[0].height());
    const QImage page = pdfPage(pdf(), 1, 72);
    const QString kept = keepPdf(pdf(), "screenshots", "Kasifk");
    pdfPage(pdf(), 1, 100).save(kept.chopped(4) + ".png");

    // Indexed by frame: slot 0 is unused, frame 1 prints in FKColor[7], frame 2 in black and
    // frames 3 to 8 in FKColor[1] to FKColor[6]; each of rows 1 to 10 must match on more than 100
    // of its 1120 pixels.
    const long colours[] = {0, FKColor[7], 0x000000, FKColor[1], FKColor[2], FKColor[3], FKColor[4], FKColor[5],
                            FKColor[6]};
    for (int f = 1; f <= 8; ++f) {
        SCOPED_TRACE(f);
        for (int k = 1; k <= 10; ++k)
            EXPECT_GT(countIn(page, f, k, colours[f]), 100) << "picture " << k;
        EXPECT_GT(countIn(page, f, 11, FKColor[12]), 20);   // light-purple stripes
        EXPECT_EQ(countIn(page, f, 12, 0x000000), 0);       // nothing below
    }
    EXPECT_EQ(countIn(page, 0, 1, 0x000000) + countIn(page, 9, 1, 0x000000), 0);   // nothing beside
    // FukuStr keeps the text of the last frame drawn, which is frame 8 in its same-frame form.
    EXPECT_EQ(FukuStr, "桃，薄紫斜縞");

    // The previews show frame 8's two pictures whole inside the window.
    saveScreenshot(window, "frmKasifk_previews");
    const QImage shown = window.grab().toImage();
    // The fit is asserted before the pixel loop so that no pixel outside the grabbed image is
    // read; each preview must then equal its box's image exactly.
    for (const auto& [view, box] : {std::pair{window.picFuku, &window.picFukuBox}, {window.picFuku2, &window.picFuku2Box}}) {
        const QRect at = view->geometry();
        ASSERT_LE(at.y() + kFukuHeight, shown.height());
        ASSERT_LE(at.x() + kFukuWidth, shown.width());
        for (int y = 0; y < kFukuHeight; ++y)
            for (int x = 0; x < kFukuWidth; ++x)
                ASSERT_EQ(shown.pixel(at.x() + x, at.y() + y), box->image().pixel(x, y)) << x << " " << y;
    }
}

TEST_F(Kasifk, QuarteredWithoutTheSameFrameHasTenRows)
{
    frmKasifk window(Picture5, printer);
    window.optFuku[1]->setChecked(true);
    window.chkDowaku->setChecked(false);
    window.cmdPrint->click();
    EXPECT_TRUE(window.picFuku->isVisibleTo(&window));
    EXPECT_FALSE(window.picFuku2->isVisibleTo(&window));   // no same-frame picture drawn
    const QImage page = pdfPage(pdf(), 1, 72);
    EXPECT_GT(countIn(page, 3, 10, FKColor[1]), 100);
    EXPECT_GT(countIn(page, 3, 10, 0xFFFFFF), 100);   // white quartered with red
    // With the same-frame choice off, row 11 holds neither the frame colour nor black.
    EXPECT_EQ(countIn(page, 3, 11, FKColor[1]) + countIn(page, 3, 11, 0x000000), 0);
    EXPECT_GT(countIn(page, 1, 5, FKColor[7]), 100);   // frame 1 in light blue
}

TEST_F(Kasifk, TheUsersColourSetsPrintInThePrintColoursAndComeBack)
{
    ColorSet = "1";
    FKColor1 = standardPalette();
    FKColor2 = standardPalette();
    FKColor2[1] = 0x40A000;   // a print red unlike any other colour
    // The screen set FKColor1 is active, but the print must use FKColor2, so its altered red shows
    // up in frame 3's first picture and FKColor is back to FKColor1 afterwards.
    FKColor = FKColor1;
    frmKasifk window(Picture5, printer);
    window.cmdPrint->click();
    EXPECT_GT(countIn(pdfPage(pdf(), 1, 72), 3, 1, 0x40A000), 100);
    EXPECT_EQ(FKColor, FKColor1);

    // A PDF path inside a folder that does not exist makes the print fail; exactly one error box
    // appears, the screen colours still come back and no document is left open.
    sendDocumentsToPdf(folder.path() + "/missing/kasifk.pdf");
    MsgBoxScript boxes;
    window.cmdPrint->click();
    EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
    EXPECT_EQ(FKColor, FKColor1);
    EXPECT_FALSE(printer.hasDocument());
}
