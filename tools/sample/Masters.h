#pragma once
// The masters of the sample: horses (UM), jockeys (KS), trainers (CH), breeders (BR),
// owners (BN), the course records (RC), the coming week's special registrations (TK) and
// the origins of the horses' names (HY).
#include "sample/Calendar.h"
#include "sample/Horses.h"
#include "sample/Race.h"
#include "sample/SampleCareer.h"
#include "sample/Season.h"

#include <QByteArray>
#include <QString>

#include <compare>
#include <tuple>
#include <vector>

namespace sample {

QByteArray umRecord(const Horse& h, const samplecareer::Career& career, bool newer, const char* stamp);
QByteArray ksRecord(int j);
QByteArray chRecord(int t, const char* stamp = kMastersStamp);
QByteArray brRecord(int b, bool newer, const char* stamp = kMastersStamp);
QByteArray bnRecord(int o, const char* stamp = kMastersStamp);

// A course of the week: its venue, track and distance, the best time raced on it and a race
// of the sample run on it.
struct Course {
    const Venue* venue;
    QString track;
    int distance;
    int best;
    const Race* race;
    auto operator<=>(const Course& o) const
    {
        return std::tie(venue->jyoCD, track, distance) <=> std::tie(o.venue->jyoCD, o.track, o.distance);
    }
};

std::vector<Course> courses(const World& w);
QByteArray rcRecord(const Course& c, int n);

std::vector<int> registrants(const World& world, int s);
QByteArray tkRecord(int s, const std::vector<int>& entered);
QByteArray hyRecord(const Horse& h);

} // namespace sample
