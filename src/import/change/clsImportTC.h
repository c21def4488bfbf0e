#pragma once
#include "import/ImportEngine.h"

// Start-time change record TC into HASSOU_JIKOKU_CHANGE, one row per race and
// announcement; a record always rewrites the stored row of its key.
class clsImportTC : public ImportEngine {
public:
    explicit clsImportTC(Connection& cn);
};
