// Every race of a generated season, the past ones and this week's, in the order of their
// days (the races of one day keep the order they were made in).
#pragma once

#include "platform/text/Text.h"
#include "sample/Season.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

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

// A test suite over a season generated for it: the world and every race of it by day.
class GeneratedSeason : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        world = sample::makeWorld();
        all = racesByDay(world);
    }

    static inline sample::World world;
    static inline std::vector<const sample::Race*> all;
};

// A field of a generated record by its 1-based byte position, as text.
inline QString recordField(const QByteArray& record, int pos, int len)
{
    return fromCp932(record.mid(pos - 1, len)).trimmed();
}
