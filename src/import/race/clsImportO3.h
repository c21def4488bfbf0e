#pragma once
#include "import/ImportEngine.h"

// Wide odds record O3 into ODDS_WIDE_HEAD and ODDS_WIDE.
class clsImportO3 : public ImportEngine {
public:
    explicit clsImportO3(Connection& cn);
};
