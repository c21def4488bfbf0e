#pragma once
#include "print/newspaper/NPSheet.h"

#include <vector>

// The horizontal newspaper sheet: one race on a portrait page, a band across the page per
// runner under the title strip and the header row of labels.
//
// Geometry in layout units. Outer frame x 97 to 2802, y 97 to 195·PageUmaCnt + 453; title
// strip y 97 to 275; header row y 275 to 450; band of slot i y bandTop(i) = 195·i + 255 to
// bandTop(i) + 195. Columns: frame 100–150, number 150–200, name 200–718, silks 718–895,
// jockey 895–975, connections 975–1180, statistics 1180–1385, past performances 1385–2750,
// win odds 2750–2800.
constexpr double kBandHeight = 195;
// The right side of the outer frame, drawn with a 6-pixel pen.
constexpr double kOuterFrameRight = 2802;
constexpr int kOuterFramePen = 6;
constexpr double bandTop(int slot)
{
    return kBandHeight * slot + 255;
}

// The band references of the band being drawn, in device pixels: band 1's values 455, 457,
// 510 and 605, each band one band height lower, rounded to whole pixels band by band.
struct BandRefs {
    int y455, y457, y510, y605;

    static BandRefs first();
    void advance();
};

// What the page hands to its bands.
struct HorizontalSheet {
    SheetPictures pictures;
    SheetRows rows;
    // The surface group of the race, code 2009 name 5 of NowRace.TrackCD after the title
    // block ("0" turf, "1" dirt, "2" jumps, anything else none).
    QString surface;
    // Pixel buffer for FukuPic_Print.
    std::vector<quint32> buffer;
    BandRefs band;
};

// One band: slot UmaIdx (1 to PageUmaCnt) from the current row of sheet.rows.runners, at the
// references sheet.band: the horse's marks, name, pedigree, sex and age, coat, silks,
// blinkers, apprentice mark and weight, then jockey, trainer, owner, breeder, prizes,
// record and figures, the past-performance block, the win odds and the scratch overlay.
// The 1-pixel black pen is selected and stays; RsUma is open on the horse master. The band
// leaves the runners cursor and the references where they are (the page moves them), the
// text colour black and the background white; it may leave the background mode
// transparent.
void NPBand(PrinterDC& hDC, HorizontalSheet& sheet);

// Prints the race CurRaceNum of venue CurJyoCD on the meeting day as one horizontal sheet
// page on hDC (begun and ended here): frame, grid and frame colour cells, title block,
// header labels, legend and notice, frame and runner numbers, then the bands. Database and
// device failures reach the print job.
void NPPrintSub2(PrinterDC& hDC, const SheetPictures& pictures, const ShowPrintedRace& showRace);
