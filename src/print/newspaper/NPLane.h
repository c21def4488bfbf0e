#pragma once
#include "print/newspaper/NPSheet.h"

#include <vector>

// The vertical newspaper sheet: one race on a landscape page, a vertical lane per runner
// (slot 1 next to the row heads at the right, later slots further left), bands across
// the lanes, the row heads, and the title strip at the right edge.
//
// Geometry in layout units. Lane of slot i: x from laneLeft(i) = 3610 − 195·i to
// laneLeft(i) + 195; row heads 3610 to 3785; title strip 3785 to 3963; outer frame from
// 3607 − 195·PageUmaCnt to 3963, y 97 to 2802; lanes run from y 100 to 2800.
constexpr double kLaneWidth = 195;
constexpr double laneLeft(int slot)
{
    return 3610 - kLaneWidth * slot;
}
// The device x of a lane position in lane `slot`: the lane-1 value `lane1` in device
// pixels, lowered lane by lane by 195 units rounded to whole pixels each time (as the
// lanes keep their positions).
int laneX(double lane1, int slot);
// One lane further left.
int nextLaneX(int deviceX);

// The band rules (y) from the right of the last lane to the row heads.
constexpr double kBandRules[] = {150, 200, 718, 880, 925, 970, 1015, 1055, 1095, 1130, 1225, 1320, 1385};

// What the set-up hands to the lanes.
struct VerticalSheet {
    SheetPictures pictures;
    SheetRows rows;
    // The surface group of the race, code 2009 name 5 of NowRace.TrackCD after the title
    // block ("0" turf, "1" dirt, "2" jumps, anything else none).
    QString surface;
    // Pixel buffer for FukuPic_Print.
    std::vector<quint32> buffer;
};

// One lane: slot UmaIdx (1 to PageUmaCnt) from the current row of sheet.rows.runners,
// everything below the frame and runner numbers down to the odds row and the scratch
// marking. The 1-pixel black pen is selected and stays; RsUma is open on the horse
// master. The lane leaves the runners cursor where it is (the sheet moves it), the text
// colour black and the background white; it may leave the background mode transparent.
void NPLane(PrinterDC& hDC, VerticalSheet& sheet);
