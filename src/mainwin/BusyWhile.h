#pragma once
#include "access/SharedState.h"

// BusyFlag set for the length of a card drawing or print, and cleared on every way out.
struct BusyWhile {
    BusyWhile() { BusyFlag = true; }
    ~BusyWhile() { BusyFlag = false; }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;
};
