#pragma once
#include "import/ImportEngine.h"

// Jockey-change record JC into KISYU_CHANGE, one row per runner and announcement; a new
// row raises HenkoGot.
class clsImportJC : public ImportEngine {
public:
    explicit clsImportJC(Connection& cn);

protected:
    void afterInsert() override;
};
