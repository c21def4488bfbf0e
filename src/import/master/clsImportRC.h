#pragma once
#include "import/ImportEngine.h"

// Course-record record RC into RECORD, nothing trimmed, keyed by the race key, TokuNum,
// SyubetuCD, TrackCD and Kyori.
class clsImportRC : public ImportEngine {
public:
    explicit clsImportRC(Connection& cn);
};
