#pragma once
#include "import/ImportEngine.h"

// Trainer master record CH into CHOKYO, keyed by ChokyosiCode; the yearly results are not stored.
class clsImportCH : public ImportEngine {
public:
    explicit clsImportCH(Connection& cn);
};
