#pragma once
#include "import/ImportEngine.h"

// Jockey master record KS into KISYU, keyed by KisyuCode; the yearly results are not stored.
class clsImportKS : public ImportEngine {
public:
    explicit clsImportKS(Connection& cn);
};
