#pragma once
#include "import/ImportEngine.h"

// Weather and going record WE into TENKO_BABA, one row per venue-day and announcement; a
// new row raises HenkoGot.
class clsImportWE : public ImportEngine {
public:
    explicit clsImportWE(Connection& cn);

protected:
    void afterInsert() override;
};
