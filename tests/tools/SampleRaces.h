// Every race of a generated season, the past ones and this week's, in the order of their
// days (the races of one day keep the order they were made in).
#pragma once

#include "platform/text/Text.h"
#include "sample/Season.h"

#include <QByteArray>
#include <QString>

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

// A field of a generated record by its 1-based byte position, as text.
inline QString recordField(const QByteArray& record, int pos, int len)
{
    return fromCp932(record.mid(pos - 1, len)).trimmed();
}
