#pragma once
#include "import/ImportEngine.h"

// Scratch or exclusion record AV into TORIKESI_JYOGAI, one row per runner; a new row
// raises HenkoGot.
class clsImportAV : public ImportEngine {
public:
    explicit clsImportAV(Connection& cn);

protected:
    void afterInsert() override;
};
