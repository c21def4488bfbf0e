#pragma once
#include "import/ImportEngine.h"

// Special-registration record TK: the race into TOKU_RACE and its first TorokuTosu horse
// slots into TOKU. A record not older than the stored race replaces the race row and its
// whole list of horses; a TorokuTosu that is no count of the record's slots stores nothing.
class clsImportTK : public ImportEngine {
public:
    explicit clsImportTK(Connection& cn);
};
