#pragma once
#include <functional>

class PrinterDC;

// A page routine of the race-card and newspaper print job. It prints the race CurRaceNum
// of venue CurJyoCD on the meeting day KaisaiYear, KaisaiMonthDay as one page on hDC: it
// sets PrnScale = layoutScale(hDC), reads the race into NowRace itself, begins its page
// (hDC.StartPage) before its first item and ends it (hDC.EndPage) after its last. It never
// begins, ends or aborts the document and never reads PrnCancel; a failure (PrinterError,
// DbError) passes up to the job, which discards the document and reports it.
using PageRoutine = std::function<void(PrinterDC& hDC)>;

// The page routines the job calls by the chosen form and layout; the main window sets
// them, a test puts its own. A form without its routine prints an empty page per race.
struct PageRoutines {
    PageRoutine NewPrintSub1;   // race card with silks
    PageRoutine NPPrintSub1;    // vertical newspaper sheet
    PageRoutine NPPrintSub2;    // horizontal newspaper sheet
};
