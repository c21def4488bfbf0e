/*
 * Builds one race day as a single byte stream: 12 races, each an RA record followed by the SE
 * records of its 10 runners.
 */
#include "support/RaceDayRecords.h"

#include "support/RecordBuilder.h"

QByteArray raceDayRecords(const QString& day, const QString& makeDate, const QString& nichiji)
{
    QByteArray bytes;
    for (int race = 1; race <= 12; ++race) {
        const QString num = QString::number(race).rightJustified(2, '0');
        // Year and MonthDay from `day`, JyoCD 05, Kaiji 03, then Nichiji and race number: race 7
        // with the defaults gives 2024060205030807.
        const QString key = day + "0503" + nichiji + num;
        RecordBuilder ra(1272);
        ra.head("RA", "2", makeDate).raceKey(12, key);
        bytes += ra.bytes();
        for (int h = 1; h <= 10; ++h) {
            const QString umaban = QString::number(h).rightJustified(2, '0');
            RecordBuilder se(555);
            // The runner's two-digit number at byte 29 and a ten-byte value at 31, "2021100003"
            // for runner 3.
            se.head("SE", "2", makeDate).raceKey(12, key).set(29, 2, umaban).set(31, 10, "20211000" + umaban);
            bytes += se.bytes();
        }
    }
    return bytes;
}
