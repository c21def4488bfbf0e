#pragma once
#include "import/ImportEngine.h"

// Payout record HR into HARAI. Every insert sets HaraiUpdated; in the payout fetch
// (DownKind "HARAI") a race already stored keeps its row.
class clsImportHR : public ImportEngine {
public:
    explicit clsImportHR(Connection& cn);

protected:
    bool updateAllowed() const override;
    void afterInsert() override;
};
