#pragma once
// The day-of changes of this week's races, and their records: the body weights (WH),
// weather and going (WE), scratches (AV), changes of jockey or weight (JC), course (CC)
// and start time (TC).
#include "sample/Race.h"

#include <QByteArray>
#include <QDate>

#include <vector>

namespace sample {

// The day-of changes of the week, which differ by venue and day: scratches on both days,
// changes of jockey (one to an apprentice, whose allowance lowers the weight), a later
// start on Saturday and a turf race switched to the dirt on Sunday's heavy turf; Sunday's
// graded handicap has a scratch and a jockey change.
void announce(std::vector<Race>& races);

QByteArray whRecord(const Race& race);
std::vector<QByteArray> changeRecords(const std::vector<Race>& races, const QDate& day);

} // namespace sample
