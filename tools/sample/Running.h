#pragma once
// How a race of the sample is run: the weights carried, the win chances, the finishing
// order, times, margins and positions at the corners, and the body weights.
#include "sample/Race.h"

#include <QString>

#include <vector>

namespace sample {

QString minaraiOf(const Race& race, int j);
int futanOf(const Race& race, int umaban, int jockey);
std::vector<double> winProbabilities(const Race& race, bool withScratched = false);
double paceOf(const QString& klass, const QString& grade, bool twoYearOld, bool dirt, int going);
double standardTime(const Venue& venue, bool dirt, int distance, bool jump = false);
void settle(Race& race);

// The weight change of a horse's first start: there is no weight before it to change from.
constexpr int kFirstStart = 999;

void weighIn(std::vector<Race*>& runs);

} // namespace sample
