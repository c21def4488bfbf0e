#pragma once
#include "import/ImportLayout.h"

// One of the three most recent graded-race wins of the jockey and trainer records: the race
// (its six key parts joined into one 16-character identifier), names, grade and the horse.
inline constexpr Field kSaikinJyusyo[] = {
    {0, 4, Rule::AsCut, "SaikinJyusyo#SaikinJyusyoid"},
    {4, 4, Rule::Joined, "SaikinJyusyo#SaikinJyusyoid"},
    {8, 2, Rule::Joined, "SaikinJyusyo#SaikinJyusyoid"},
    {10, 2, Rule::Joined, "SaikinJyusyo#SaikinJyusyoid"},
    {12, 2, Rule::Joined, "SaikinJyusyo#SaikinJyusyoid"},
    {14, 2, Rule::Joined, "SaikinJyusyo#SaikinJyusyoid"},
    {16, 60, Rule::TrimOrBlank, "SaikinJyusyo#Hondai"},
    {76, 20, Rule::TrimOrBlank, "SaikinJyusyo#Ryakusyo10"},
    {96, 12, Rule::AsCut, "SaikinJyusyo#Ryakusyo6"},
    {108, 6, Rule::AsCut, "SaikinJyusyo#Ryakusyo3"},
    {114, 1, Rule::AsCut, "SaikinJyusyo#GradeCD"},
    {115, 2, Rule::AsCut, "SaikinJyusyo#SyussoTosu"},
    {117, 10, Rule::AsCut, "SaikinJyusyo#KettoNum"},
    {127, 36, Rule::TrimOrBlank, "SaikinJyusyo#Bamei"},
};
static_assert(groupWidth(kSaikinJyusyo, true) == 163);
