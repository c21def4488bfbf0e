/*
 * Builds the trio importer from kO5Odds: 816 15-byte slots, total at 12281.
 */
#include "import/race/clsImportO5.h"

#include "import/race/CombinationOdds.h"

clsImportO5::clsImportO5(Connection& cn) : ImportEngine(cn, CombinationOddsSpec<kO5Odds>::spec) {}
