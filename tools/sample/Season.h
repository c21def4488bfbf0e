#pragma once
// The season of the sample, week by week: its races entered, run and counted in the
// horses' records, and each horse's career.
#include "sample/Entries.h"
#include "sample/Race.h"
#include "sample/SampleCareer.h"

#include <vector>

namespace sample {

// The week and the weeks before, settled: every horse with its age and sex, every race with
// its changes, runners, results and body weights, and each horse's record after Saturday.
struct World {
    std::vector<Race> races;
    std::vector<Race> past;
    std::vector<Form> form;
    int horses = 0;
    int owners = 0;    // the owners and breeders of its horses, by number from 0
    int breeders = 0;
};

World makeWorld();
std::vector<samplecareer::Career> careers(const World& w);

} // namespace sample
