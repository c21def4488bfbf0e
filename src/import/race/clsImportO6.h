#pragma once
#include "import/ImportEngine.h"

// Trifecta odds record O6 into ODDS_SANRENTAN_HEAD and ODDS_SANRENTAN.
class clsImportO6 : public ImportEngine {
public:
    explicit clsImportO6(Connection& cn);
};
