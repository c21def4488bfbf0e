#pragma once
// The entries of the season's races: the horses each race takes from the stable, with
// their weights, and the jockeys booked for them.
#include "sample/Horses.h"
#include "sample/Race.h"
#include "sample/SampleCareer.h"

#include <vector>

namespace sample {

// A horse's record as the season goes: its starts, wins and prize money (in hundreds of
// yen) so far, the week from which it may run again and the week it last ran in the
// sample, both counted back from this week (0; -1 for none); and what its trainer looks
// for: its surface and distance, the distance it last ran over (0 for none) and the
// venues of its stable's side (east or west).
struct Form {
    int starts = 0;
    int wins = 0;
    int jumpWins = 0;  // the wins over the jumps, which give a jump horse its class there
    int openRuns = 0;  // the runs in open races on the flat in the sample's weeks
    int gradeWon = 0;  // the best grade it won in the sample's weeks: 3 a GI, 2 a GII, 1 a GIII, 0 none
    long prize = 0;
    int ready = 0;
    int lastRun = -1;
    samplecareer::Aptitude bent{};
    int lastKyori = 0;
    bool east = true;
};

// The week a retired horse is ready from: none of the season's.
constexpr int kNever = -1000;

Form earlierForm(int h);
int raceClass(const Race& race);
int horseClass(const Horse& h, const Form& f);
int jumpClass(const Form& f);
void enter(Race& race, int w, std::vector<Form>& form, std::vector<bool>& busy);
void tally(const Race& race, int w, std::vector<Form>& form);
double demandOf(int j);
bool jumpJockey(int j);
double jumpStanding(int j);
void bookJockeys(std::vector<Race>& races, std::vector<int>& lastJockey);

} // namespace sample
