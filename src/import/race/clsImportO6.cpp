/*
 * Builds the trifecta importer from kO6Odds: 4896 17-byte slots, total at 83273.
 */
#include "import/race/clsImportO6.h"

#include "import/race/CombinationOdds.h"

clsImportO6::clsImportO6(Connection& cn) : ImportEngine(cn, CombinationOddsSpec<kO6Odds>::spec) {}
