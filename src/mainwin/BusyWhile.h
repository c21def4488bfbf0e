#pragma once
#include "access/SharedState.h"

// BusyFlag set for the length of a card drawing or print, and set back to what it was on
// every way out.
struct BusyWhile {
    BusyWhile() : was(BusyFlag) { BusyFlag = true; }
    ~BusyWhile() { BusyFlag = was; }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;
    bool was;
};
