#pragma once
// The programme of the season's weeks: the races of each day with their conditions,
// distances, fields and going.
#include "sample/Race.h"

#include <QString>

#include <vector>

namespace sample {

// One race of a day's programme: the ages it is for (2 two-year-olds, 3 three-year-olds,
// 4 three-year-olds and up) and its class.
struct Entry {
    int ages;
    const char* klass;
};

std::vector<Entry> programmeOptions(int r, int w, bool saturday);
void setConditions(Race& race, int w, bool saturday, int shift = 0);
std::vector<Race> racesOfWeek(int w);

} // namespace sample
