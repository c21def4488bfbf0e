#pragma once
#include "import/ImportEngine.h"

// Quinella odds record O2 into ODDS_UMAREN_HEAD and ODDS_UMAREN.
class clsImportO2 : public ImportEngine {
public:
    explicit clsImportO2(Connection& cn);
};
