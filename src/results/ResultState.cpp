/*
 * Storage for the race selection strings that the payout and result windows share.
 */
#include "results/ResultState.h"

QString SeisekiJyoCD;
QString SeisekiRaceNum;
QString HaraiRaceNum;
