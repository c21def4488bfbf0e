#pragma once
// The day-of changes of this week's races, and their records: the body weights (WH),
// weather and going (WE), scratches (AV), changes of jockey or weight (JC), course (CC)
// and start time (TC).
#include "sample/Race.h"

#include <QByteArray>
#include <QDate>

#include <vector>

namespace sample {

// The day-of changes: at each venue a jockey change in race 5 (on Sunday at the western
// venue to an apprentice, whose allowance lowers the weight), a course change in race 8 and
// a later start of race 12 on both days, a scratch in race 3 on Sunday; Sunday's graded
// handicap has a scratch and a jockey change.
void announce(std::vector<Race>& races);

QByteArray whRecord(const Race& race);
std::vector<QByteArray> changeRecords(const std::vector<Race>& races, const QDate& day);

} // namespace sample
