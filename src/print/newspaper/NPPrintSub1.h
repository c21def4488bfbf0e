#pragma once
#include "print/newspaper/NPSheet.h"

// Prints the race CurRaceNum of venue CurJyoCD on the meeting day as one vertical sheet
// page on hDC (begun and ended here): frame, grid and frame colour boxes, title block,
// row heads and legends, frame and runner numbers, then the lanes. Database and device
// failures reach the print job.
void NPPrintSub1(PrinterDC& hDC, const SheetPictures& pictures, const ShowPrintedRace& showRace);
