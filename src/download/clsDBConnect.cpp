/*
 * Routes each downloaded record by its first two bytes to an importer chosen from a table of
 * routes, which also decides under which download spec a route applies and what progress text it
 * shows. Importers are made at a route's first record and kept for the dispatcher's life. Stored
 * records build up in a batch on CnImport's transaction, committed every kBatchRecords records, at
 * the end of each read and on destruction. Records that are not kept are counted by type, and the
 * first storage failure is latched so that nothing after it is stored.
 */
#include "download/clsDBConnect.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "import/DownloadState.h"
#include "import/change/clsImportAV.h"
#include "import/change/clsImportCC.h"
#include "import/change/clsImportJC.h"
#include "import/change/clsImportTC.h"
#include "import/change/clsImportWE.h"
#include "import/change/clsImportWH.h"
#include "import/master/clsImportBN.h"
#include "import/master/clsImportBR.h"
#include "import/master/clsImportCH.h"
#include "import/master/clsImportKS.h"
#include "import/master/clsImportRC.h"
#include "import/master/clsImportTK.h"
#include "import/master/clsImportUM.h"
#include "import/race/clsImportHR.h"
#include "import/race/clsImportO1.h"
#include "import/race/clsImportO2.h"
#include "import/race/clsImportO3.h"
#include "import/race/clsImportO4.h"
#include "import/race/clsImportO5.h"
#include "import/race/clsImportO6.h"
#include "import/race/clsImportRA.h"
#include "import/race/clsImportSE.h"
#include "platform/ui/ProgramFolder.h"

#include <QDir>
#include <QRegularExpression>

#include <exception>

namespace {

// RaceWeekSpec routes apply only while DownSpec is the race-week spec ("RCVN" or "RCOV" by
// NewSpec); PayoutSpec routes apply only while it is "HARAI".
enum class When { Always, RaceWeekSpec, PayoutSpec };
// ByMode picks the special-registration label when TokuMode is set, else the data-import label;
// None shows nothing.
enum class Label { None, DataImport, TokuDown, ByMode };

template <class T>
std::unique_ptr<ImportEngine> create(Connection& cn)
{
    return std::make_unique<T>(cn);
}

// The tables ClearData empties when it is given no name.
constexpr const char* kImportTables[] = {
    "BANUSI", "BATAIJYU", "CHOKYO", "CHOKYO_SEISEKI", "HANRO", "HANSYOKU", "HARAI", "HYOSU", "HYOSU_SANREN",
    "HYOSU_TANPUKU", "HYOSU_UMARENWIDE", "HYOSU_UMATAN", "HYOSU_WAKU", "KISYU", "KISYU_CHANGE", "KISYU_SEISEKI",
    "MINING", "ODDS_SANREN", "ODDS_SANREN_HEAD", "ODDS_TANPUKU", "ODDS_TANPUKUWAKU_HEAD", "ODDS_UMAREN",
    "ODDS_UMAREN_HEAD", "ODDS_UMATAN", "ODDS_UMATAN_HEAD", "ODDS_WAKU", "ODDS_WIDE", "ODDS_WIDE_HEAD", "RACE",
    "RECORD", "SANKU", "SCHEDULE", "SEISAN", "TENKO_BABA", "TOKU", "TOKU_RACE", "TORIKESI_JYOGAI", "UMA",
    "UMA_RACE",
};

bool raceWeekSpec()
{
    return DownSpec == QLatin1String(NewSpec ? "RCVN" : "RCOV");
}

void rollbackQuietly()
{
    try {
        CnImport.RollbackTrans();
    } catch (const DbError&) {
        // nothing open to roll back
    }
}

// A type may have several rows, one per condition; the first row whose condition holds serves it.
struct Route {
    const char* type;
    When when;
    std::unique_ptr<ImportEngine> (*create)(Connection&);
    const char* progress;  // nullptr: none
    Label label;
    // Sets DataUpdated when a run of this type begins, not once per record.
    bool setsDataUpdated;
};

using enum When;
using enum Label;

// Which importer a record type gets, when, and what the download window shows for it.
constexpr Route kRoutes[] = {
    {"TK", Always, create<clsImportTK>, "更新中　特別登録馬", TokuDown, false},
    {"RA", RaceWeekSpec, create<clsImportRA>, "更新中　レース詳細", ByMode, true},
    {"RA", PayoutSpec, create<clsImportRA>, nullptr, None, false},
    {"SE", RaceWeekSpec, create<clsImportSE>, "更新中　馬毎レース情報", ByMode, false},
    {"SE", PayoutSpec, create<clsImportSE>, nullptr, None, false},
    {"HR", Always, create<clsImportHR>, "更新中　払戻", DataImport, false},
    {"O1", Always, create<clsImportO1>, "更新中　オッズ（単複枠）", DataImport, false},
    {"O2", Always, create<clsImportO2>, "更新中　オッズ（馬連）", DataImport, false},
    {"O3", Always, create<clsImportO3>, "更新中　オッズ（ワイド）", DataImport, false},
    {"O4", Always, create<clsImportO4>, "更新中　オッズ（馬単）", DataImport, false},
    {"O5", Always, create<clsImportO5>, "更新中　オッズ（3連複）", DataImport, false},
    {"O6", Always, create<clsImportO6>, "更新中　オッズ（3連単）", DataImport, false},
    {"UM", Always, create<clsImportUM>, "更新中　競走馬マスタ", ByMode, false},
    {"KS", Always, create<clsImportKS>, "更新中　騎手マスタ", ByMode, true},
    {"CH", Always, create<clsImportCH>, "更新中　調教師マスタ", ByMode, false},
    {"BR", Always, create<clsImportBR>, "更新中　生産者マスタ", ByMode, false},
    {"BN", Always, create<clsImportBN>, "更新中　馬主マスタ", ByMode, false},
    {"RC", Always, create<clsImportRC>, "更新中　レコードマスタ", ByMode, false},
    {"WH", Always, create<clsImportWH>, nullptr, None, false},
    {"WE", Always, create<clsImportWE>, nullptr, None, false},
    {"AV", Always, create<clsImportAV>, nullptr, None, false},
    {"JC", Always, create<clsImportJC>, nullptr, None, false},
    {"TC", Always, create<clsImportTC>, nullptr, None, false},
    {"CC", Always, create<clsImportCC>, nullptr, None, false},
};

// Scans in table order, so "RA" under "HARAI" skips the race-week row and gets the row without
// progress text. A type with no row, or none whose condition holds, gets nullptr and its records
// are passed over.
const Route* routeOf(const QString& type)
{
    for (const Route& r : kRoutes) {
        if (type != QLatin1String(r.type))
            continue;
        if (r.when == Always || (r.when == RaceWeekSpec && raceWeekSpec())
            || (r.when == PayoutSpec && DownSpec == QLatin1String("HARAI")))
            return &r;
    }
    return nullptr;
}

void showProgress(ProgressSink* progress, const Route& route)
{
    if (!progress || !route.progress)
        return;
    // Example: a "UM" run shows as a special-registration label while TokuMode is set, and as a
    // data-import label otherwise.
    const bool toku = route.label == TokuDown || (route.label == ByMode && TokuMode);
    progress->ShowProgress(toku ? ProgressLabel::TokuDown : ProgressLabel::DataImport,
                           QString::fromUtf8(route.progress));
}

} // namespace

// An open failure is kept in connectError_ instead of thrown, so the caller checks IsConnected()
// before handing it records.
clsDBConnect::clsDBConnect(ProgressSink* progress) : progress_(progress)
{
    try {
        CnImport.Open(DatabasePath());
        // A negative cache_size is read by SQLite as KiB rather than pages.
        CnImport.ExecuteScript(QString("PRAGMA cache_size = -%1; PRAGMA wal_autocheckpoint = %2;")
                                   .arg(kCacheKiB)
                                   .arg(kCheckpointPages));
    } catch (const DbError& e) {
        connectError_ = e.message() + " [" + e.statement() + "]";
    }
}

// The open batch is committed first, while its importers still exist; Importer is cleared before
// the importers it points into are freed.
clsDBConnect::~clsDBConnect()
{
    CommitData();
    Importer = nullptr;
    importers_.clear();
    CnImport.Close();
}

// The importer of a route: kept from the route's first record on, so that a run of its
// type after another type finds its prepared statements and cut buffers again.
ImportEngine* clsDBConnect::importerOf(std::size_t route)
{
    // One slot per row of kRoutes, indexed by the row's position, so the two "RA" rows keep
    // separate importers.
    if (importers_.empty())
        importers_.resize(std::size(kRoutes));
    std::unique_ptr<ImportEngine>& importer = importers_[route];
    if (!importer)
        importer = kRoutes[route].create(CnImport);
    return importer.get();
}

QString clsDBConnect::DatabasePath()
{
    // The week's downloads always belong to the current week, whatever day is shown.
    if (DownKind == QLatin1String("RACE") || DownKind == QLatin1String("TOKU"))
        return dataPath("Data.mdb");
    // Other downloads use the meeting day already open, or the day's database when none is.
    if (DataCn.IsOpen())
        return DataCn.Path();
    return dayDatabasePath();
}

// Byte 2 is the record's DataKubun: "RA0…" returns PassedOver without touching RecType, LastType
// or any count, while "RA1…" goes on.
clsDBConnect::Outcome clsDBConnect::SetData(const QByteArray& strBuff, int lngBuffSize)
{
    if (strBuff.size() >= 3 && strBuff[2] == '0')
        return Outcome::PassedOver;
    RecType = QString::fromLatin1(strBuff.left(2));
    // After a storage failure every record is still counted as not stored, by its type.
    if (storageFailed_)
        return notStored(Outcome::StorageFailed);
    Outcome outcome = Outcome::PassedOver;
    try {
        // The route is looked up only when the type changes; a run of one type reuses Importer.
        // LastType is updated even when the record failed.
        if (RecType != LastType) {
            Importer = nullptr;
            if (const Route* route = routeOf(RecType)) {
                Importer = importerOf(static_cast<std::size_t>(route - kRoutes));
                showProgress(progress_, *route);
                if (route->setsDataUpdated)
                    DataUpdated = true;
                if (progress_)
                    progress_->DoEvents();
            }
        }
        if (Importer) {
            // No open transaction means a new batch; any count left in batch_ is from a
            // transaction the engine ended, so it moves to not stored first.
            if (!CnImport.InTransaction()) {
                loseBatch();   // none, unless the engine ended the batch on a failure
                CnImport.BeginTrans();
            }
            outcome = Importer->Add(strBuff, lngBuffSize) ? stored() : notStored(Outcome::Refused);
        }
    } catch (const DbError& e) {
        // A storage failure latches and tries to keep the batch; any other database error counts
        // only this record as Refused.
        if (e.isStorageFailure()) {
            storageFailure(e);
            CommitData();   // what the batch holds is kept when it can be
        }
        outcome = notStored(e.isStorageFailure() ? Outcome::StorageFailed : Outcome::Refused);
    } catch (const std::exception&) {
        outcome = notStored(Outcome::Refused);
    }
    LastType = RecType;
    // batch_ counts stored records only, so the 1000th stored record since the last commit
    // triggers a commit; a failed commit turns this record's outcome into StorageFailed.
    if (batch_ >= kBatchRecords && !CommitData())
        outcome = Outcome::StorageFailed;
    return outcome;
}

// The batch's transaction is opened first when none is, so the nested begin and commit around the
// deletes leave them inside the batch that the following records join.
bool clsDBConnect::EmptyBeforeRecords(const QStringList& tables)
{
    if (storageFailed_)
        return false;
    try {
        if (!CnImport.InTransaction()) {
            loseBatch();
            CnImport.BeginTrans();
        }
        CnImport.BeginTrans();
        for (const QString& t : tables)
            CnImport.Execute("DELETE FROM " + t);
        CnImport.CommitTrans();
        return true;
    } catch (const DbError& e) {
        // Any failed delete is taken as a storage failure; the batch so far is still committed
        // when it can be.
        rollbackQuietly();
        storageFailure(e);
        CommitData();   // what the batch holds is kept when it can be
        return false;
    }
}

// Returns false once storage has failed, even when this commit itself succeeds, so callers see the
// latch.
bool clsDBConnect::CommitData()
{
    if (!CnImport.InTransaction()) {
        loseBatch();   // the engine ended it on a failure: nothing of it was kept
        return !storageFailed_;
    }
    try {
        CnImport.CommitTrans();
        batch_ = 0;
        batchByType_.clear();
        return !storageFailed_;
    } catch (const DbError& e) {
        // A failed commit rolls back, and its batch's records move to the not-stored counts.
        rollbackQuietly();
        loseBatch();
        storageFailure(e);
        return false;
    }
}

clsDBConnect::Outcome clsDBConnect::stored()
{
    ++batch_;
    ++batchByType_[RecType];
    return Outcome::Stored;
}

// After a failure of the storage nothing more is stored; the first failure is told.
void clsDBConnect::storageFailure(const DbError& e)
{
    // Only the first failure's message, kind and path are kept for NotStoredText.
    if (storageFailed_)
        return;
    storageFailed_ = true;
    // Busy picks the message naming the locked file in NotStoredText.
    storageBusy_ = e.kind() == DbError::Kind::Busy;
    storageError_ = e.message();
    storagePath_ = CnImport.Path();
}

// The records of a batch that was not committed count as not stored.
void clsDBConnect::loseBatch()
{
    notStored_ += batch_;
    for (auto it = batchByType_.cbegin(); it != batchByType_.cend(); ++it)
        notStoredByType_[it.key()] += it.value();
    batch_ = 0;
    batchByType_.clear();
}

clsDBConnect::Outcome clsDBConnect::notStored(Outcome outcome)
{
    ++notStored_;
    ++notStoredByType_[RecType];
    return outcome;
}

// Example: three records not stored, two SE and one HR, end in "：3件（HR 1件、SE 2件）"; QMap keeps the
// types in key order.
QString clsDBConnect::NotStoredText() const
{
    if (notStored_ == 0 && !storageFailed_)
        return {};
    // Without a storage failure only the generic line is shown; a busy failure adds the file's
    // path, any other failure only the engine's message.
    const QString what = !storageFailed_ ? QString("保存できなかったレコードがあります。\r")
                       : storageBusy_
        ? "データベースに書き込めなくなりました（別のプログラムが次のファイルを開いて書き込み中です）。\r"
              + QDir::toNativeSeparators(storagePath_) + "\r" + storageError_ + "\r"
        : "データベースに書き込めなくなりました（ディスクの空きが足りないか、書き込みが禁止されています）。\r"
              + storageError_ + "\r";
    QStringList byType;
    for (auto it = notStoredByType_.cbegin(); it != notStoredByType_.cend(); ++it)
        byType << it.key() + " " + QString::number(it.value()) + "件";
    return what + "保存できなかったレコード：" + QString::number(notStored_) + "件（" + byType.join("、") + "）";
}

// A given name must be only letters, digits and underscores, else false with nothing run. An empty
// name takes every kImportTables entry the database has.
bool clsDBConnect::ClearData(const QString& strTBLName)
{
    static const QRegularExpression tableName("^[A-Za-z0-9_]+$");
    QStringList tables;
    if (!strTBLName.isEmpty()) {
        if (!tableName.match(strTBLName).hasMatch())
            return false;
        tables << strTBLName;
    } else {
        for (const char* t : kImportTables)
            tables << t;
    }
    try {
        CnImport.BeginTrans();
        for (const QString& t : tables) {
            // Only the full list skips missing tables; a named table that is missing makes the
            // DELETE fail and the whole call return false.
            if (strTBLName.isEmpty() && !CnImport.TableExists(t))
                continue;
            CnImport.Execute("DELETE FROM [" + t + "]");
        }
        CnImport.CommitTrans();
        return true;
    } catch (const DbError&) {
        // All the deletes roll back together, so a false return leaves every table as it was.
        rollbackQuietly();
        return false;
    }
}
