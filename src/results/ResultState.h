#pragma once
#include <QString>

// Module-level state of the payout and result windows.

// Venue code and race number (two characters each) of the race the result window shows.
extern QString SeisekiJyoCD;
extern QString SeisekiRaceNum;
// Race number, as stored, of the last race in the payout list of the venue shown: the
// upper bound of the result window's navigation.
extern QString HaraiRaceNum;
