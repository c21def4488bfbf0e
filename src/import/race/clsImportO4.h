#pragma once
#include "import/ImportEngine.h"

// Exacta odds record O4 into ODDS_UMATAN_HEAD and ODDS_UMATAN.
class clsImportO4 : public ImportEngine {
public:
    explicit clsImportO4(Connection& cn);
};
