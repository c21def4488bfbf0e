#pragma once
#include "import/ImportEngine.h"

// Breeder master record BR into SEISAN, keyed by BreederCode; the record's layout (newer or
// older data sets) follows NewSpec at the time of cutting.
class clsImportBR : public ImportEngine {
public:
    explicit clsImportBR(Connection& cn);

protected:
    bool newerLayout() const override;
};
