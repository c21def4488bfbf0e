#pragma once
#include "import/ImportEngine.h"

// Trio odds record O5 into ODDS_SANREN_HEAD and ODDS_SANREN.
class clsImportO5 : public ImportEngine {
public:
    explicit clsImportO5(Connection& cn);
};
