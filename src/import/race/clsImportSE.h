#pragma once
#include "import/ImportEngine.h"

// Runner record SE into UMA_RACE, keyed by the race, Umaban and KettoNum.
class clsImportSE : public ImportEngine {
public:
    explicit clsImportSE(Connection& cn);
};
