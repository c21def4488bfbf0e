/*
 * Places silks pictures on one landscape page of its own printer. The page position lives in the
 * globals HenkoPrnX and HenkoPrnCnt across calls, and endSilksPage or dropSilksPage resets it.
 */
#include "changes/HenkoPrint.h"

#include "platform/printer/Printer.h"

int HenkoPrnX = 0;
std::array<int, 2> HenkoPrnCnt{};

namespace {

void emptyPage()
{
    HenkoPrnX = 0;
    HenkoPrnCnt = {};
}

} // namespace

Printer& henkoPrinter()
{
    static Printer printer;
    return printer;
}

bool placeSilksPrints(const QImage& cell, int columns, int pictures)
{
    Printer& printer = henkoPrinter();
    if (printer.Orientation() != vbPRORLandscape)
        printer.setOrientation(vbPRORLandscape);
    for (int c = 0; c < columns; ++c) {
        // x moves before each column is placed, so the first column of an empty page lands at 815,
        // not 0.
        HenkoPrnX += kSilksColumnStep;
        HenkoPrnCnt[0] = 0;
        for (int p = 0; p < pictures; ++p) {
            HenkoPrnCnt[0] += kSilksPrintHeight;
            printer.PaintPicture(cell, HenkoPrnX, HenkoPrnCnt[0], kSilksPrintWidth, kSilksPrintHeight);
        }
    }
    HenkoPrnCnt[1] += 1;
    // With 4 columns per click, after the third click (3 + 1) * 4 = 16 is not above 16; after the
    // fourth, 20 is, so the page is full.
    return (HenkoPrnCnt[1] + 1) * columns > kSilksColumnsPerPage;
}

void endSilksPage()
{
    // The position is reset before EndDoc, so it is empty even when EndDoc throws.
    emptyPage();
    henkoPrinter().EndDoc();
}

void dropSilksPage()
{
    emptyPage();
    henkoPrinter().KillDoc();
}
