#pragma once
#include <QString>

class PrinterDC;

// The past-performance block of runner slot Cnt1 (1 to PageUmaCnt) on the vertical
// newspaper sheet: the thin rules between the boxes across all lanes (with the pen selected
// in hDC), then the horse's five newest runs in boxes from y 2479 (box 1, the newest) up
// to 1387, each with its nine items; a run whose race row is missing shows only its own
// items. With fewer than five runs the birth date and birthplace of UmaInfo stand in box
// 5. Precondition: NowRace, UmaInfo, PrnScale and PageUmaCnt are set, the page is begun.
// Leaves the background mode transparent, the text colour black.
void NPKako1(PrinterDC& hDC, const QString& KettoNum, int Cnt1);
