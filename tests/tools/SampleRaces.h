// Every race of a generated season, the past ones and this week's, in the order of their
// days (the races of one day keep the order they were made in).
#pragma once

#include "sample/Season.h"

#include <algorithm>
#include <vector>

inline std::vector<const sample::Race*> racesByDay(const sample::World& world)
{
    std::vector<const sample::Race*> all;
    for (const std::vector<sample::Race>* list : {&world.past, &world.races})
        for (const sample::Race& race : *list)
            all.push_back(&race);
    std::stable_sort(all.begin(), all.end(), [](const sample::Race* a, const sample::Race* b) { return a->day < b->day; });
    return all;
}
