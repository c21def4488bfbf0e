/*
 * Builds the wide importer from kO3Odds: 153 17-byte slots, total at 2642.
 */
#include "import/race/clsImportO3.h"

#include "import/race/CombinationOdds.h"

clsImportO3::clsImportO3(Connection& cn) : ImportEngine(cn, CombinationOddsSpec<kO3Odds>::spec) {}
