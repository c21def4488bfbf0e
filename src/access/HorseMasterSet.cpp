#include "access/HorseMasterSet.h"

void HorseMasterSet::Open(Connection& cn)
{
    Close();
    Recordset probe(cn, "SELECT KettoNum FROM UMA LIMIT 1");
    cn_ = &cn;
}

void HorseMasterSet::Close()
{
    cn_ = nullptr;
    current_.Close();
}

bool HorseMasterSet::Filter(const QString& kettoNum)
{
    if (!cn_)
        throw DbError(DbError::Kind::Other, "UMA", "the horse master is not open");
    current_.Open(*cn_, "SELECT * FROM UMA WHERE KettoNum = ?", {kettoNum});
    return !current_.Eof();
}
