#pragma once
#include "import/ImportEngine.h"

// Win, place and bracket-quinella odds record O1 into ODDS_TANPUKUWAKU_HEAD, ODDS_TANPUKU
// and ODDS_WAKU. Every cut leaves the announcement time in OddsFileName.
class clsImportO1 : public ImportEngine {
public:
    explicit clsImportO1(Connection& cn);

protected:
    void afterCut() override;
};
