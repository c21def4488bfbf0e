#pragma once
#include "import/ImportEngine.h"

// Race detail record RA into RACE. In the payout fetch (DownKind "HARAI") it also keeps the
// race's payout marker row in HARAI: Year "0000" and the DataKubun of its latest RA record.
class clsImportRA : public ImportEngine {
public:
    explicit clsImportRA(Connection& cn);

protected:
    void afterCut() override;
    bool afterAdd() override;
};

// Of the last RA record cut, kept for the payout marker step.
extern QString RaDataKubun;
extern QString RaMonthDay;
extern QString RaJyoCD;
extern QString RaRaceNum;
