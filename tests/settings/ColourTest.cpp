/*
 * Exercises the colour options of frmOption: the choice between the standard palette and the
 * individual sets FKColor1 and FKColor2, editing swatches through a replaceable colour picker,
 * storing the choice in settings, and printing a chart of all three palettes. shown() reads the
 * twelve editable swatches back from their picture boxes. PickedColours scripts the picker for the
 * length of one test. ChartTest sends printing to a temporary PDF, whose rendered page is sampled
 * in twips.
 */
#include "OptionFixture.h"

#include "platform/printer/Printers.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Settings.h"
#include "silks/SilksPalette.h"
#include "support/Headlines.h"
#include "support/PdfPages.h"
#include "support/QStringPrint.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Colours are longs with red in the low byte, e.g. 0xFF is red; toQRgb converts them for
// comparison with Qt pixels.
constexpr long kWhite = 0xFFFFFF;
constexpr long kBlack = 0;

// The colours boxes 3 to 14 show.
SilksPalette shown(frmOption& w)
{
    SilksPalette palette{};
    // Box n holds palette entry n-2, so box 3 is entry 1 and box 14 is entry 12, each sampled at
    // its centre; boxes 1 and 2 are the fixed white and black.
    for (int n = 3; n <= 14; ++n)
        palette[n - 2] = w.picCol1[n].Point(w.picCol1[n].ScaleWidth() / 2, w.picCol1[n].ScaleHeight() / 2);
    return palette;
}

// The colour dialog answers with these colours, one a call; nothing (cancel) when used up.
struct PickedColours {
    explicit PickedColours(std::vector<long> colours) : left(std::move(colours))
    {
        // Logs the colour the dialog opens with and hands out the listed colours in order; once
        // the list is used up it returns nullopt, which the window takes as cancel.
        frmOption::setColorPicker([this](long initial) -> std::optional<long> {
            asked.push_back(initial);
            if (left.empty())
                return std::nullopt;
            const long c = left.front();
            left.erase(left.begin());
            return c;
        });
    }
    // The destructor installs an empty picker, so later tests do not use this one.
    ~PickedColours() { frmOption::setColorPicker({}); }
    std::vector<long> left;
    std::vector<long> asked;
};

TEST_F(OptionTest, WithoutStoredColoursTheStandardSetShowsAndIsTheIndividualOne)
{
    frmOption& w = open();
    // With no Color settings the standard set is chosen and the edit frame is hidden; both
    // individual sets then show the standard colours.
    EXPECT_TRUE(w.optSetColor[0]->isChecked());
    EXPECT_TRUE(w.framFKHenko->isHidden());
    EXPECT_EQ(shown(w), standardPalette());
    EXPECT_EQ(w.picCol1[1].Point(3, 3), kWhite);
    EXPECT_EQ(w.picCol1[2].Point(3, 3), kBlack);
    w.optSetColor[1]->click();
    EXPECT_FALSE(w.framFKHenko->isHidden());
    EXPECT_EQ(shown(w), standardPalette());
    w.optHenColor[1]->click();
    EXPECT_EQ(shown(w), standardPalette());
}

TEST_F(OptionTest, IndividualSetsAreStoredWholePrintSetFirst)
{
    // Set 1 with a stored red of 1234 opens on the first individual set. OK writes the choice,
    // every Color2 key and the Color1 value, and makes FKColor the first set.
    SaveSetting("Color1", "Red", "1234");
    SaveSetting("Color", "Set", "1");
    frmOption& w = open();
    EXPECT_TRUE(w.optSetColor[1]->isChecked());
    EXPECT_TRUE(w.optHenColor[0]->isChecked());
    EXPECT_EQ(shown(w)[1], 1234);
    w.cmdOK->click();
    EXPECT_EQ(stored("Color", "Set"), "1");
    // 16742400 is 0xFF7800, the standard blue, written because the whole second set is stored.
    EXPECT_EQ(stored("Color2", "Blue"), "16742400");
    EXPECT_EQ(stored("Color1", "Red"), "1234");
    for (const auto& e : kPaletteEntries)
        EXPECT_NE(stored("Color2", e.key), "<none>") << e.key;
    EXPECT_EQ(FKColor, FKColor1);
    EXPECT_EQ(FKColor[1], 1234);
}

TEST_F(OptionTest, TheStandardSetStoresOnlyTheChoice)
{
    // Choosing the standard set writes only Set 0: Color1 keeps its value, no Color2 key appears,
    // and FKColor returns to standard.
    SaveSetting("Color", "Set", "1");
    SaveSetting("Color1", "Red", "1234");
    FKColor[1] = 1234;
    frmOption& w = open();
    w.optSetColor[0]->click();
    w.cmdOK->click();
    EXPECT_EQ(stored("Color", "Set"), "0");
    EXPECT_EQ(FKColor, standardPalette());
    EXPECT_EQ(stored("Color1", "Red"), "1234");
    EXPECT_EQ(stored("Color2", "Red"), "<none>");
}

TEST_F(OptionTest, GivingUpAnEditedPrintSetIsAsked)
{
    SaveSetting("Color", "Set", "1");
    PickedColours picked({0x123456});
    frmOption& w = open();
    w.optHenColor[1]->click();
    // Box 4 maps to entry 2, so the picker opens at the standard blue 0xFF7800, and 0x123456 goes
    // into FKColor2 only.
    clickOn(*w.picCol1View[4]);   // 青
    ASSERT_EQ(picked.asked, std::vector<long>{0xFF7800});
    EXPECT_EQ(FKColor2[2], 0x123456);
    EXPECT_EQ(FKColor1[2], 0xFF7800);
    EXPECT_TRUE(frmOption::ColorChanged);

    // Answering No keeps the individual set and the edit. Yes shows the standard set and clears
    // ColorChanged, yet the edit stays in set 2 and FKColor is untouched.
    boxes.answer(vbNo);
    w.optSetColor[0]->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"色の変更を中止しますか？"});
    EXPECT_EQ(boxes.flags().back(), vbYesNo | vbQuestion);
    EXPECT_TRUE(w.optSetColor[1]->isChecked());
    EXPECT_TRUE(w.optHenColor[1]->isChecked());
    EXPECT_EQ(shown(w)[2], 0x123456);

    boxes.answer(vbYes);
    w.optSetColor[0]->click();
    EXPECT_EQ(shown(w), standardPalette());
    EXPECT_FALSE(frmOption::ColorChanged);
    w.optSetColor[1]->click();
    EXPECT_EQ(shown(w)[2], 0x123456) << "the edit stays in the set";
    EXPECT_EQ(FKColor, standardPalette()) << "nothing applied yet";
}

TEST_F(OptionTest, ACancelledOrSameColourChangesNothingAndTheFlagOutlivesCancel)
{
    SaveSetting("Color", "Set", "1");
    PickedColours picked({0xFF, 0x00FF00});
    frmOption& w = open();
    // Picking the same red leaves ColorChanged false, turning yellow to green sets it, and the
    // third pick finds the list empty and cancels, leaving entry 4 at 0xC000.
    clickOn(*w.picCol1View[3]);   // 赤, the same colour
    EXPECT_FALSE(frmOption::ColorChanged);
    clickOn(*w.picCol1View[5]);   // 黄 to green
    EXPECT_TRUE(frmOption::ColorChanged);
    clickOn(*w.picCol1View[6]);   // cancelled
    EXPECT_EQ(FKColor1[4], 0xC000);
    w.cmdCancel->click();
    EXPECT_EQ(stored("Color1", "Yellow"), "<none>");

    // Cancel stored nothing, but ColorChanged is still set, so the reopened window asks before
    // leaving the individual set.
    frmOption& again = open();
    again.optSetColor[0]->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"色の変更を中止しますか？"});
}

TEST_F(OptionTest, BoxesThatCannotBeEditedSaySo)
{
    // In the standard set every box refuses with one message; in an individual set boxes 1 and 2
    // refuse with another. No refusal opens the picker.
    PickedColours picked({});
    frmOption& w = open();
    clickOn(*w.picCol1View[1]);
    clickOn(*w.picCol1View[5]);
    w.optSetColor[1]->click();
    clickOn(*w.picCol1View[1]);
    clickOn(*w.picCol1View[2]);
    EXPECT_EQ(boxes.prompts(), (QStringList{"標準色は変更できません！", "標準色は変更できません！",
                                            "この色は変更できません！", "この色は変更できません！"}));
    EXPECT_EQ(boxes.flags().front(), vbExclamation);
    EXPECT_TRUE(picked.asked.empty());
}

// ---- the chart --------------------------------------------------------------------------

class ChartTest : public OptionTest {
protected:
    // Every print in a chart test goes to chart.pdf in the test's own folder; the destructor
    // clears the redirection.
    ChartTest() { sendDocumentsToPdf(pdf()); }
    ~ChartTest() override { sendDocumentsToPdf({}); }
    QString pdf() const { return dir.filePath("chart.pdf"); }
    // Keeps the chart and its picture beside the test program, to be looked at.
    void keep(const QImage& page) const
    {
        const QString kept = keepPdf(pdf(), "printer", "colour_chart");
        // chopped(4) drops ".pdf", so the PNG sits beside the kept PDF under the same name.
        page.save(kept.chopped(4) + ".png");
    }
    QTemporaryDir dir;
};

// The page at 96 dpi: one pixel is 15 twips, from the printable area's corner.
constexpr int kDpi = 96;
// Points are 1/72 inch, so the PDF margin in pixels at 96 dpi is points * 96 / 72.
constexpr double kMarginPixels = kPdfMarginPoints * kDpi / 72.0;

QRgb at(const QImage& page, double xTwips, double yTwips)
{
    // 96 dpi makes one pixel 15 twips (1440 / 96); e.g. 700 twips is about 46.7 pixels past the
    // margin, truncated to a whole pixel.
    return page.pixel(static_cast<int>(kMarginPixels + xTwips / 15), static_cast<int>(kMarginPixels + yTwips / 15));
}

// The rendered page's colours may differ from the printed ones by a step or two.
::testing::AssertionResult near(QRgb got, long want)
{
    const QRgb w = toQRgb(want);
    // Each channel may differ by at most 3.
    if (std::abs(qRed(got) - qRed(w)) <= 3 && std::abs(qGreen(got) - qGreen(w)) <= 3
        && std::abs(qBlue(got) - qBlue(w)) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "got " << (got & 0xFFFFFF) << ", want " << (w & 0xFFFFFF);
}

// Whether any pixel of the twips rectangle is dark: printed text.
bool inked(const QImage& page, double x1, double y1, double x2, double y2)
{
    // Steps 15 twips (one pixel) at a time and stops at the first pixel darker than grey 128.
    for (double y = y1; y < y2; y += 15)
        for (double x = x1; x < x2; x += 15)
            if (qGray(at(page, x, y)) < 128)
                return true;
    return false;
}

const char* const kChartTitles[] = {"標準色", "個別・表示色", "個別・印刷色"};

TEST_F(ChartTest, ThreeRowsOfNamedSwatchesOnOnePortraitPage)
{
    // The two individual reds differ and FKColor is emptied, so each chart row must come from its
    // own set; row r starts at T = 1200 * r twips.
    SaveSetting("Color", "Set", "1");
    SaveSetting("Color1", "Red", QString::number(0x00FF80));
    SaveSetting("Color2", "Red", QString::number(0x808000));
    FKColor = SilksPalette{};   // the active palette plays no part
    frmOption& w = open();
    w.optHenColor[1]->click();
    w.cmdFKPrint->click();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(" / ").toStdString();

    const PdfText text = pdfText(pdf());
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_LT(text.pages[0].width(), text.pages[0].height());
    const QImage page = pdfPage(pdf(), 1, kDpi);
    ASSERT_FALSE(page.isNull());
    keep(page);

    const SilksPalette rows[] = {standardPalette(), FKColor1, FKColor2};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r + 1);
        const double T = 1200.0 * r;
        EXPECT_TRUE(inked(page, 0, T, 600, T + 240)) << "title";
        // White: an outline 400 x 435 with nothing inside.
        EXPECT_TRUE(inked(page, 200, T + 485, 215, T + 530));
        EXPECT_TRUE(inked(page, 0, T + 700, 45, T + 715));
        EXPECT_TRUE(inked(page, 390, T + 700, 430, T + 715));
        EXPECT_TRUE(inked(page, 200, T + 920, 215, T + 965));
        // Twips 200 across and 715 down sits inside the white swatch's outline, which must read
        // white.
        EXPECT_TRUE(near(at(page, 200, T + 715), kWhite));
        // 白 over its outline at x 80, 黒 at 580.
        EXPECT_TRUE(inked(page, 80, T + 300, 260, T + 480));
        EXPECT_TRUE(inked(page, 580, T + 300, 760, T + 480));
        // Box 2, black, is filled at its centre, 500 twips from the left.
        EXPECT_TRUE(near(at(page, 500 + 200, T + 500 + 200), kBlack));
        for (int i = 3; i <= 14; ++i)
            EXPECT_TRUE(near(at(page, 500 * (i - 1) + 200, T + 500 + 200), rows[r][i - 2])) << i;
        // The title and the names are text on the page; each name stands centred over its
        // swatch (within 50 twips) and ends above it.
        const auto onRow = [&](const QString& name, double y) {
            for (const PdfWord& word : text.wordsOn(1))
                if (word.text == name && std::abs(word.yMin - (kPdfMarginPoints + y / 20)) < 3)
                    return word;
            return PdfWord{};
        };
        EXPECT_NEAR(onRow(QString::fromUtf8(kChartTitles[r]), T).xMin, kPdfMarginPoints, 0.5);
        for (int i = 1; i <= 14; ++i) {
            SCOPED_TRACE(kBoxNames[i]);
            const PdfWord name = onRow(QString::fromUtf8(kBoxNames[i]), T + 300);
            ASSERT_FALSE(name.text.isEmpty());
            // White's name centres at 200; each other name centres 217.5 twips past its swatch's
            // left edge.
            const double centre = i == 1 ? 200 : 500 * (i - 1) + 217.5;
            EXPECT_NEAR((name.xMin + name.xMax) / 2, kPdfMarginPoints + centre / 20, 50 / 20.0);
            EXPECT_LE(name.yMax, kPdfMarginPoints + (T + 500) / 20 - 0.5);
        }
    }
    // Box 3 of the standard row reads 0xFF, the standard red, even though FKColor was emptied.
    EXPECT_TRUE(near(at(page, 500 * 2 + 200, 700), 0xFF));
    EXPECT_EQ(shown(w), FKColor2) << "the boxes show the print set again";
}

TEST_F(ChartTest, AFailingPrinterPrintsNothingAndPutsTheBoxesBack)
{
    SaveSetting("Color", "Set", "1");
    // A red of 4660 (0x1234) is set; printing into a missing folder then fails with one headline,
    // writes no file, keeps the window open and returns the boxes to set 1.
    SaveSetting("Color1", "Red", "4660");
    frmOption& w = open();
    const QString missing = dir.filePath("missing/folder/chart.pdf");
    sendDocumentsToPdf(missing);
    w.cmdFKPrint->click();
    EXPECT_EQ(headlines(boxes.prompts()), QStringList{"プリンターエラーが発生しました！"});
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(shown(w), FKColor1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(stored("Color", "Set"), "1") << "nothing stored";
}

} // namespace
