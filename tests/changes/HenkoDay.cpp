/*
 * Helpers that write rows straight into the change tables for one fixed Year and MonthDay, and the
 * fixture that opens that day's database. Each add function starts from dayRow's shared key
 * columns and adds its own columns, splitting comma lists or "hhmm" strings into separate columns.
 * It then inserts one row through insertValues. writeEveryKind writes the fixed set of rows that
 * the display and download tests read back, and filled counts the non-empty cells of a change
 * table. DayTest::SetUp sets the shared Kaisai values and empties the change arrays before each
 * test, and TearDown closes the database and empties them again.
 */
#include "HenkoDay.h"

#include "access/Connections.h"
#include "support/TableRows.h"

#include <QStringList>

namespace henkoday {

namespace {

// The key columns every change row starts from; Kaiji and Nichiji are the same for every row, so
// rows written here differ in their keys only by JyoCD and HappyoTime.
QMap<QString, QString> dayRow(const QString& jyoCD, const QString& happyoTime)
{
    return {{"Year", kYear}, {"MonthDay", kMonthDay}, {"JyoCD", jyoCD}, {"Kaiji", "05"}, {"Nichiji", "06"},
            {"HappyoTime", happyoTime}};
}

} // namespace

void addWeather(Connection& cn, const QString& jyoCD, const QString& happyoTime, const QString& henkoID,
                const QString& ato, const QString& mae)
{
    auto row = dayRow(jyoCD, happyoTime);
    row["HenkoID"] = henkoID;
    // Both strings need at least three comma-separated parts, or the indexing below runs past the
    // list. ato fills the Ato columns and mae the Mae columns; for example "2,1,2" gives
    // AtoTenkoCD "2", AtoSibaBabaCD "1" and AtoDirtBabaCD "2".
    const QStringList a = ato.split(','), m = mae.split(',');
    row["AtoTenkoCD"] = a[0];
    row["AtoSibaBabaCD"] = a[1];
    row["AtoDirtBabaCD"] = a[2];
    row["MaeTenkoCD"] = m[0];
    row["MaeSibaBabaCD"] = m[1];
    row["MaeDirtBabaCD"] = m[2];
    insertValues(cn, "TENKO_BABA", row);
}

void addStartTime(Connection& cn, const QString& jyoCD, const QString& raceNum, const QString& happyoTime,
                  const QString& mae, const QString& ato)
{
    auto row = dayRow(jyoCD, happyoTime);
    row["RaceNum"] = raceNum;
    // "1535" splits into MaeJi "15" and MaeFun "35"; mid(2) keeps everything after the first two
    // characters.
    row["MaeJi"] = mae.left(2);
    row["MaeFun"] = mae.mid(2);
    row["AtoJi"] = ato.left(2);
    row["AtoFun"] = ato.mid(2);
    insertValues(cn, "HASSOU_JIKOKU_CHANGE", row);
}

void addCourse(Connection& cn, const QString& jyoCD, const QString& raceNum, const QString& happyoTime,
               const QString& maeTruck, const QString& maeKyori, const QString& atoTruck, const QString& atoKyori)
{
    auto row = dayRow(jyoCD, happyoTime);
    row["RaceNum"] = raceNum;
    row["MaeTruckCD"] = maeTruck;
    row["MaeKyori"] = maeKyori;
    row["AtoTruckCD"] = atoTruck;
    row["AtoKyori"] = atoKyori;
    insertValues(cn, "COURSE_CHANGE", row);
}

void addScratch(Connection& cn, const QString& jyoCD, const QString& raceNum, const QString& umaban,
                const QString& happyoTime, const QString& dataKubun, const QString& bamei)
{
    auto row = dayRow(jyoCD, happyoTime);
    row["RaceNum"] = raceNum;
    row["Umaban"] = umaban;
    row["DataKubun"] = dataKubun;
    row["Bamei"] = bamei;
    insertValues(cn, "TORIKESI_JYOGAI", row);
}

void addJockey(Connection& cn, const QString& jyoCD, const QString& raceNum, const QString& umaban,
               const QString& happyoTime, const QString& bamei, const QString& mae, const QString& ato)
{
    auto row = dayRow(jyoCD, happyoTime);
    row["RaceNum"] = raceNum;
    row["Umaban"] = umaban;
    row["Bamei"] = bamei;
    // The same three-part split as addWeather; the name part keeps its full-width padding, because
    // only commas are split on.
    const QStringList m = mae.split(','), a = ato.split(',');
    row["MaeKisyuName"] = m[0];
    row["MaeMinaraiCD"] = m[1];
    row["MaeFutan"] = m[2];
    row["AtoKisyuName"] = a[0];
    row["AtoMinaraiCD"] = a[1];
    row["AtoFutan"] = a[2];
    insertValues(cn, "KISYU_CHANGE", row);
}

void writeEveryKind(Connection& cn)
{
    // Per venue, the first row by HappyoTime shows in the display test as the venue's state line,
    // and each later row shows as a timed change.
    addWeather(cn, "05", "12200830", "1", "1,1,2", "0,0,0");
    addWeather(cn, "05", "12201130", "2", "2,1,2", "1,1,2");
    addWeather(cn, "05", "12201300", "3", "2,2,2", "2,1,2");
    addWeather(cn, "09", "12200830", "1", "2,1,1", "0,0,0");
    addWeather(cn, "09", "12201400", "3", "3,1,3", "3,1,1");

    // Two changes for the same venue and race, written out of time order; the display test expects
    // them listed by time, with the later one's value "1545" in HassoChange.
    addStartTime(cn, "05", "11", "12201210", "1535", "1545");
    addStartTime(cn, "05", "11", "12201040", "1525", "1535");
    addStartTime(cn, "09", "03", "12201100", "1105", "1120");
    addCourse(cn, "09", "09", "12200900", "17", "2000", "18", "2000");

    addScratch(cn, "05", "01", "05", "12201025", "1", "アオノミチドリームスター");
    // HappyoTime "00000000" here, and "99999999" on the second jockey row, are the rows the
    // display test shows as 変00:00.
    addScratch(cn, "05", "03", "12", "00000000", "1", "ハルカナタ");
    addScratch(cn, "09", "10", "07", "12201340", "2", "ミナボシ");

    // The "1219" at the front of this HappyoTime is before kMonthDay "1220"; the display test
    // lists this row with the 前 mark.
    addJockey(cn, "05", "07", "03", "12191600", "ソラノウタ", "風間　太郎　　　,0,560", "星野　翔　　　　,1,550");
    addJockey(cn, "05", "07", "03", "99999999", "ソラノウタ", "星野　翔　　　　,1,550", "月岡　健　　　　,0,560");
    addJockey(cn, "09", "05", "10", "12201015", "カゼワタリ", "水沢　勇　　　　,3,540", "森下　歩　　　　,2,550");
}

// Counts every non-empty cell over all venues and races, so a default-constructed ChangeTable
// counts 0.
int filled(const ChangeTable& table)
{
    int count = 0;
    for (const auto& venue : table)
        for (const QString& cell : venue)
            count += cell.isEmpty() ? 0 : 1;
    return count;
}

void DayTest::SetUp()
{
    // DataCn opens the database that the folder creates under this file name. KaisaiDataKubun "2"
    // lets the update button download, while the download test sets "9" to get the saved-week
    // refusal.
    DBFileName = "Data.mdb";
    DataCn.Open(folder.makeDataDb(DBFileName));
    CodeConv.FileName(folder.path() + "/CodeTable.csv");
    KaisaiYear = kYear;
    KaisaiMonthDay = kMonthDay;
    KaisaiDataKubun = "2";
    HassoChange = {};
    CourseChange = {};
}

void DayTest::TearDown()
{
    // TearDown closes through DB_Close and clears the shared globals, because they outlive the
    // fixture and would otherwise carry into the next test.
    DB_Close();
    DBFileName.clear();
    HassoChange = {};
    CourseChange = {};
}

} // namespace henkoday
