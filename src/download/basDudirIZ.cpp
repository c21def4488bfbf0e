#include "download/basDudirIZ.h"

#include "access/SharedState.h"
#include "download/clsDBConnect.h"
#include "download/frmDataImport.h"
#include "import/DownloadState.h"
#include "platform/jvlink/RecordFolderDialog.h"
#include "platform/ui/MsgBox.h"

#include <QSet>

#include <memory>

namespace {

enum class Member { Odds, Taiju, Henko, Harai };

struct Fetch {
    Member member;
    const char* downKind;
    const char* dataKind;
    const char* noDataText;  // nullptr: no data is not reported
    int bufferSize;
};

constexpr Fetch kOdds{Member::Odds, "ODDS", "0B30", "オッズデータはありません", 110000};
constexpr Fetch kTaiju{Member::Taiju, "TAIJU", "0B11", nullptr, 30000};
constexpr Fetch kHenko{Member::Henko, "HENKO", "0B14", "変更情報はありません", 30000};
constexpr Fetch kHarai{Member::Harai, "HARAI", "0B12", "払戻情報はありません", 30000};

QString field(const QByteArray& record, int from, int length)
{
    return QString::fromLatin1(record.mid(from - 1, length));
}

// Empties a race's trio or trifecta odds when the first record of that kind for the race
// arrives, so that a fetch that brings none leaves them as they were.
class SanrenClearing {
public:
    void before(const QByteArray& record)
    {
        const QByteArray type = record.left(2);
        if (type != "O5" && type != "O6")
            return;
        const QString race = field(record, 12, 16);
        QSet<QString>& cleared = type == "O5" ? sanren_ : sanrentan_;
        if (cleared.contains(race))
            return;
        cleared.insert(race);
        const QVariantList key{field(record, 12, 4), field(record, 16, 4), field(record, 20, 2), field(record, 26, 2)};
        const char* const tables[2][2] = {{"ODDS_SANREN_HEAD", "ODDS_SANREN"},
                                          {"ODDS_SANRENTAN_HEAD", "ODDS_SANRENTAN"}};
        for (const char* table : tables[type == "O5" ? 0 : 1])
            CnImport.Execute(QString("DELETE FROM ") + table
                                 + " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?",
                             key);
    }

private:
    QSet<QString> sanren_;
    QSet<QString> sanrentan_;
};

// Whether a race or runner record of the payout data goes on: when its DataKubun differs
// from the payout marker of its race. A race outside the table has no marker.
bool haraiPasses(const QByteArray& record)
{
    const int jyo = field(record, 20, 2).toInt();
    const int race = field(record, 26, 2).toInt();
    if (jyo < 1 || jyo > 10 || race < 1 || race > 12)
        return true;
    return HaraiDataKubun[jyo][race].compare(field(record, 3, 1), Qt::CaseInsensitive) != 0;
}

void addPayoutMarker()
{
    DataCn.Execute("INSERT INTO HARAI (RecordSpec, DataKubun, MakeDate, Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum)"
                   " VALUES ('HR', '8', '0', '0', '0', '0', '0', '0', '0')");
}

// Reads every record into the dispatcher; false when the read ended on an error.
bool readAll(JVLink& link, const Fetch& f, clsDBConnect& ImportDB, bool& got)
{
    SanrenClearing clearing;
    for (int idle = 0; idle < kMaxIdleReads;) {
        QByteArray buff;
        QString fileName;
        const int r = link.JVRead(buff, f.bufferSize, fileName);
        switch (readOutcome(r)) {
        case ReadOutcome::End:
            return true;
        case ReadOutcome::Stop:
            return false;
        case ReadOutcome::FileEnd:
            idle = 0;
            continue;
        case ReadOutcome::Downloading:
        case ReadOutcome::Other:
            ++idle;
            continue;
        case ReadOutcome::Record:
            break;
        }
        idle = 0;
        got = true;
        const QByteArray type = buff.left(2).toUpper();
        if (f.member == Member::Harai && (type == "RA" || type == "SE")) {
            if (!haraiPasses(buff))
                continue;
            SeisekiUpdated = true;
        }
        if (f.member == Member::Odds)
            clearing.before(buff);
        ImportDB.SetData(buff, f.bufferSize);
        if (ImportDB.StorageFailed())
            return false;
    }
    return false;
}

// Everything after a successful open: the fetch's own steps, the dispatcher and its read.
// Database errors pass to the caller; `got` tells whether a record was read.
void readOpened(JVLink& link, const Fetch& f, bool& got, QString& notStored)
{
    if (f.member != Member::Odds)
        Dialup_Cut();
    if (f.member == Member::Harai)
        DataCn.Execute("DELETE FROM HARAI WHERE RecordSpec = 'HR' AND DataKubun = '8'");
    if (f.member != Member::Odds)
        DataUpdated = false;
    auto ImportDB = std::make_unique<clsDBConnect>();
    if (!ImportDB->IsConnected()) {
        showConnectError(*ImportDB);
        return;
    }
    if (f.member == Member::Odds)
        OddsGot = true;
    const bool normal = readAll(link, f, *ImportDB, got);
    if (f.member == Member::Odds && !normal)
        OddsGot = false;
    notStored = ImportDB->NotStoredText();
    ImportDB.reset();
    if (f.member == Member::Harai && got)
        addPayoutMarker();
}

bool fetch(const Fetch& f, const QString& key)
{
    DownKind = f.downKind;
    const std::unique_ptr<JVLink> JVLink1 = newJVLink();
    if (JVLink1->JVInit(SoftwareId()) != 0) {
        MsgBox("JVLink - JVInitエラー");
        return false;
    }
    const int opened = JVLink1->JVRealTimeOpen(f.dataKind, key);
    if (opened < 0) {
        if (opened != JVNoData)
            MsgBox(openErrorText(opened, true), vbCritical);
        else if (f.noDataText)
            MsgBox(QString::fromUtf8(f.noDataText));
        closeReporting(*JVLink1);
        return false;
    }
    bool got = false;
    QString notStored;
    QString failure;
    try {
        readOpened(*JVLink1, f, got, notStored);
    } catch (const DbError& e) {
        failure = e.message();
        if (f.member == Member::Odds)
            OddsGot = false;
    }
    closeReporting(*JVLink1);
    if (!failure.isEmpty())
        MsgBox(failure);
    if (!notStored.isEmpty())
        MsgBox(notStored, vbExclamation);
    return got;
}

} // namespace

void closeReporting(JVLink& link)
{
    if (link.JVClose() != 0)
        MsgBox("JVCloseエラー");
}

bool JVOdds_Get(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum)
{
    return fetch(kOdds, Year + MonthDay + JyoCD + RaceNum);
}

bool JVTaiju_Get(const QString& Year, const QString& MonthDay)
{
    return fetch(kTaiju, Year + MonthDay);
}

bool JVHenko_Get(const QString& Year, const QString& MonthDay)
{
    HenkoGot = false;
    return fetch(kHenko, Year + MonthDay);
}

bool JVHarai_Get(const QString& Year, const QString& MonthDay)
{
    HaraiUpdated = false;
    SeisekiUpdated = false;
    DownSpec = "HARAI";
    return fetch(kHarai, Year + MonthDay);
}
