#pragma once
#include "import/ImportEngine.h"

// Body-weight record WH into BATAIJYU: one row per race holding the newest announcement,
// its 18 runner groups as numbered columns.
class clsImportWH : public ImportEngine {
public:
    explicit clsImportWH(Connection& cn);
};
