/*
 * Holds the shared flags and the per-runner entry arrays of a frame-only card job.
 */
#include "print/card/WakuState.h"

bool WakPrintMode = false;
bool HenkoOpen = false;
long SaveBackColor = 0xFFFFFF;

std::array<QString, 19> WakuBamei;
std::array<QString, 19> WakuKisyu;
std::array<QString, 19> WakuYomi;
std::array<QString, 19> WakuFuku;
std::array<QString, 19> WakuChuou;
std::array<QString, 19> WakuBanusi;

void clearWakuEntries()
{
    // fill writes all 19 slots, index 0 included, with empty strings.
    for (auto* entries : {&WakuBamei, &WakuKisyu, &WakuYomi, &WakuFuku, &WakuChuou, &WakuBanusi})
        entries->fill(QString());
}
