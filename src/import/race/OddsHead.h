#pragma once
#include "import/race/ImportLayout.h"

// Bytes 1 to 39, the same in every odds record: record head, race key, announcement time
// (month, day, hour, minute joined) and the runner counts.
inline constexpr Field kOddsHead[] = {
    {0, 2, Rule::AsCut, "RecordSpec"},
    {2, 1, Rule::AsCut, "DataKubun"},
    {3, 4, Rule::AsCut, "MakeDate"},
    {7, 2, Rule::Joined, "MakeDate"},
    {9, 2, Rule::Joined, "MakeDate"},
    {11, 4, Rule::AsCut, "Year"},
    {15, 4, Rule::AsCut, "MonthDay"},
    {19, 2, Rule::AsCut, "JyoCD"},
    {21, 2, Rule::AsCut, "Kaiji"},
    {23, 2, Rule::AsCut, "Nichiji"},
    {25, 2, Rule::AsCut, "RaceNum"},
    {27, 2, Rule::AsCut, "HappyoTime"},
    {29, 2, Rule::Joined, "HappyoTime"},
    {31, 2, Rule::Joined, "HappyoTime"},
    {33, 2, Rule::Joined, "HappyoTime"},
    {35, 2, Rule::AsCut, "TorokuTosu"},
    {37, 2, Rule::AsCut, "SyussoTosu"},
};
