#pragma once
#include "import/ImportEngine.h"

// Owner master record BN into BANUSI, keyed by BanusiCode, with the owner's registered silks.
class clsImportBN : public ImportEngine {
public:
    explicit clsImportBN(Connection& cn);
};
