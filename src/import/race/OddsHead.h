#pragma once
#include "import/race/ImportLayout.h"

// Bytes 28 to 39, the same in every odds record after the record head and race key: the
// announcement time (month, day, hour, minute joined) and the runner counts.
inline constexpr Field kOddsHead[] = {
    {0, 2, Rule::AsCut, "HappyoTime"},
    {2, 2, Rule::Joined, "HappyoTime"},
    {4, 2, Rule::Joined, "HappyoTime"},
    {6, 2, Rule::Joined, "HappyoTime"},
    {8, 2, Rule::AsCut, "TorokuTosu"},
    {10, 2, Rule::AsCut, "SyussoTosu"},
};
