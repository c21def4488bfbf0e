#pragma once
#include <QByteArray>
#include <QString>

// The race and runner records of one race day at one venue (Tokyo, 05) as the data service
// serves them: 12 races of 10 runners at the card stage, made on `makeDate`, the day's
// number in the meeting `nichiji`.
QByteArray raceDayRecords(const QString& day = "20240602", const QString& makeDate = "20240601",
                          const QString& nichiji = "08");
