/*
 * Manages the day and link connections and answers table and odds checks against DataCn.
 * openDayDatabase finds the meeting day's file through dayDatabasePath, extracting an archived
 * saved week first. The odds checks query the head table for the race held in NowRace.
 */
#include "access/Connections.h"

#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ProgramFolder.h"

#include <QDir>


namespace {

bool isDayDatabaseName(const QString& name)
{
    return name == "Data.mdb" || isSavedWeekName(name, ".mdb");
}

QVariantList nowRaceKey()
{
    return {NowRace.Year, NowRace.MonthDay, NowRace.JyoCD, NowRace.RaceNum};
}

// The head row of the race in NowRace; with a flag column, a "0" there means no odds.
bool oddsHeadCheck(const QString& table, const QString& flagColumn)
{
    // The four values of nowRaceKey bind the placeholders in this order; only the first matching
    // row's flag is examined.
    Recordset rs(DataCn, "SELECT * FROM " + table + " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?",
                 nowRaceKey());
    if (rs.RecordCount() == 0)
        return false;
    return flagColumn.isEmpty() || rs.Text(flagColumn) != "0";
}

} // namespace

QString heldDatabaseText(const QString& path, const QString& again)
{
    return "別のプログラムが次のファイルを開いています。\r" + QDir::toNativeSeparators(path) + "\r"
         + "そのプログラムを終了してから、もう一度" + again + "をして下さい。";
}

void DB_Close()
{
    DataCn.Close();
}

void LinkDB_Close()
{
    LinkCn.Close();
}

QString dayDatabasePath()
{
    if (!isDayDatabaseName(DBFileName))
        return {};
    if (KaisaiDataKubun == "9")
        return SaveDir + "/" + DBFileName;
    return dataPath(DBFileName);
}

void openDayDatabase()
{
    // Closed first so that a failing open never leaves DataCn on the previous day's file.
    DB_Close();
    if (KaisaiDataKubun == "9" && isArchivedWeek(DBFileName))
        Lzh_Kaito(DBFileName.left(12) + ".lzh");
    const QString path = dayDatabasePath();
    if (path.isEmpty())
        throw DbError(DbError::Kind::Missing, DBFileName, "no database of a meeting day");
    DataCn.Open(path);
}

bool SanTanTbl_Check()
{
    return DataCn.TableExists("ODDS_SANRENTAN_HEAD");
}

bool CourseTbl_Check()
{
    return DataCn.TableExists("COURSE_CHANGE");
}

bool HassouTbl_Check()
{
    return DataCn.TableExists("HASSOU_JIKOKU_CHANGE");
}

bool SanTanOdds_Check()
{
    return oddsHeadCheck("ODDS_SANRENTAN_HEAD", {});
}

bool UmarenOdds_Check()
{
    return oddsHeadCheck("ODDS_UMAREN_HEAD", "UmarenFlag");
}

bool WideOdds_Check()
{
    return oddsHeadCheck("ODDS_WIDE_HEAD", "WideFlag");
}
