#pragma once
#include <QString>

class PrinterDC;

// The past-performance block of runner slot Cnt1 (1 to PageUmaCnt) on the horizontal
// newspaper sheet, in its band (y from 195·Cnt1 + 255, 195 units high): the thin rules at
// x 1658, 1931, 2204, 2477 and 2750 through the band (with the pen selected in hDC), then
// the horse's five newest runs side by side, box 1 (the newest) from x 2479 and each older
// one 273 units further left, each in six lines; a heavy rule right of a run after which
// the horse rested 90 days or more. A run whose race row is missing shows only its own
// items. With fewer than five runs the birth date and birthplace of UmaInfo stand in box
// 5. Precondition: NowRace, UmaInfo and PrnScale are set, the page is begun. Leaves the
// background mode transparent, the text colour black and the pen and brush as it found
// them.
void NPKako2(PrinterDC& hDC, const QString& KettoNum, int Cnt1);
