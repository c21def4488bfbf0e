#pragma once
#include "import/ImportEngine.h"

// Course-change record CC into COURSE_CHANGE, one row per race and announcement; a record
// always rewrites the stored row of its key.
class clsImportCC : public ImportEngine {
public:
    explicit clsImportCC(Connection& cn);
};
