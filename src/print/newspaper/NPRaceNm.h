#pragma once

class PictureBox;
class PrinterDC;

// The race title block of a newspaper sheet for NowRace: date and weekday, meeting and
// venue, race number, start time, edition, race name and grade, conditions, the title
// picture, track and distance with the course note, the course record and the prize
// money, in ruled cells.
//
// NPRaceNm1 draws it as the column right of x 3785 of the vertical sheet (rules from
// x 3785 to 3960 at y 200, 300, 500, 2204, 2400, 2600); NPRaceNm2 as the band across the
// top of the horizontal sheet (y 100 to 275; rules at x 200, 500, 2204, 2380, 2580 and
// from x 200 to 500 at y 158).
//
// Precondition: NowRace holds the page's race, CardKubun is set, PrnScale is set for hDC
// and the 1-pixel black pen is selected (the rules use it). A day-of change of start time
// or course of a race at the card stage ("1" or "2", not a registrant list) is written
// into NowRace (HassoTime; TrackCD and Kyori), where the rest of the page finds it.
// Makes and releases its own fonts; on return the text colour is black, the background
// white, and pen and font as at entry. A course record that cannot be read leaves the
// record cell empty.
void NPRaceNm1(PrinterDC& hDC, const PictureBox& picTitle);
void NPRaceNm2(PrinterDC& hDC, const PictureBox& picTitle);
