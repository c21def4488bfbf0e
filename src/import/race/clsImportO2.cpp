/*
 * Builds the quinella importer from kO2Odds: 153 13-byte slots, total at 2030.
 */
#include "import/race/clsImportO2.h"

#include "import/race/CombinationOdds.h"

clsImportO2::clsImportO2(Connection& cn) : ImportEngine(cn, CombinationOddsSpec<kO2Odds>::spec) {}
