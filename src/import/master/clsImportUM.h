#pragma once
#include "import/ImportEngine.h"

// Horse master record UM into UMA, keyed by KettoNum; the record's layout (newer or older
// data sets) follows NewSpec at the time of cutting.
class clsImportUM : public ImportEngine {
public:
    explicit clsImportUM(Connection& cn);

protected:
    bool newerLayout() const override;
};
