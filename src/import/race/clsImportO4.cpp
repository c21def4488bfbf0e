/*
 * Builds the exacta importer from kO4Odds: 306 13-byte slots, total at 4019.
 */
#include "import/race/clsImportO4.h"

#include "import/race/CombinationOdds.h"

clsImportO4::clsImportO4(Connection& cn) : ImportEngine(cn, CombinationOddsSpec<kO4Odds>::spec) {}
