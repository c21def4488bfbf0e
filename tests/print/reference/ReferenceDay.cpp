/*
 * Fills the day's RACE, UMA_RACE and change tables through insertValues on DataCn. Each writer
 * starts from a full row of default columns, and the caller's Row then overwrites or adds keys
 * before the insert. The fixture opens DataCn on a fresh data database and sets the shared Kaisai
 * values and the PDF target before each test, then resets them afterwards. The writers need that
 * open DataCn, so they are only called from inside a test body.
 */
#include "ReferenceDay.h"

#include "access/SharedState.h"
#include "platform/printer/Printers.h"
#include "platform/ui/ProgramFolder.h"
#include "support/PdfPages.h"
#include "support/TableRows.h"

#include <QFile>

namespace referenceday {

QString two(int n)
{
    // Zero-pads to two digits: 3 gives "03" and 12 stays "12". rightJustified does not truncate
    // here, so 123 stays "123".
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

void writeRace(const QString& jyoCD, int num, const Row& values)
{
    Row row{{"Year", "2027"},          {"MonthDay", "0105"},      {"JyoCD", jyoCD},      {"Kaiji", "01"},
            {"Nichiji", "08"},         {"YoubiCD", "2"},          {"RaceNum", two(num)}, {"TorokuTosu", "02"},
            {"Ryakusyo10", "テスト特別"}, {"Ryakusyo6", "テスト"},   {"DataKubun", "2"},    {"KigoCD", "000"},
            {"GradeCD", " "},          {"SyubetuCD", "13"},       {"JyokenCD5", "005"},  {"JyuryoCD", "3"},
            {"TrackCD", "24"},         {"Kyori", "1200"},         {"TrackCDBefore", "00"}, {"KyoriBefore", "0000"},
            {"HassoTime", "1005"},     {"HassoTimeBefore", "0000"}};
    // Caller values are applied after the defaults. A key in `values` replaces its default, and a
    // key the defaults lack adds a column; QMap keeps one value per key.
    for (auto it = values.begin(); it != values.end(); ++it)
        row[it.key()] = it.value();
    insertValues(DataCn, "RACE", row);
}

void writeRunner(const QString& jyoCD, int num, int umaban, const Row& values)
{
    // The frame is capped at 8 while the number keeps counting, so runner 10 gets Wakuban "8" and
    // Umaban "10".
    Row row{{"Year", "2027"},
            {"MonthDay", "0105"},
            {"JyoCD", jyoCD},
            {"RaceNum", two(num)},
            {"Wakuban", QString::number(std::min(umaban, 8))},
            {"Umaban", two(umaban)},
            {"UmaKigoCD", "  "},
            {"Bamei", QStringLiteral("ウマ%1").arg(umaban)},
            {"SexCD", "1"},
            {"Barei", "03"},
            {"TozaiCD", "1"},
            {"Futan", "570"},
            {"MinaraiCD", "0"},
            {"KisyuRyakusyo", "青木"},
            {"BanusiName", QStringLiteral("馬主%1").arg(umaban)},
            {"Fukusyoku", QStringLiteral("赤，白星散%1").arg(umaban)}};
    for (auto it = values.begin(); it != values.end(); ++it)
        row[it.key()] = it.value();
    insertValues(DataCn, "UMA_RACE", row);
}

void writeCourse(const QString& jyoCD, int races, int runners)
{
    // Numbering starts at 1. races=3 with runners=2 writes three RACE rows, each with TorokuTosu
    // "02", and six UMA_RACE rows.
    for (int r = 1; r <= races; ++r) {
        writeRace(jyoCD, r, {{"TorokuTosu", two(runners)}});
        for (int u = 1; u <= runners; ++u)
            writeRunner(jyoCD, r, u);
    }
}

void writeChange(const QString& table, const QString& jyoCD, int num, int umaban, const Row& values)
{
    // Only the keys that tie a change to its runner are defaulted; every other column of the
    // change comes from `values`.
    Row row{{"Year", "2027"}, {"MonthDay", "0105"}, {"JyoCD", jyoCD}, {"RaceNum", two(num)}, {"Umaban", two(umaban)}};
    for (auto it = values.begin(); it != values.end(); ++it)
        row[it.key()] = it.value();
    insertValues(DataCn, table, row);
}

} // namespace referenceday

ReferenceDayTest::ReferenceDayTest()
{
    // DataCn must be open before any writer runs, since every writer inserts through it.
    DataCn.Open(folder.makeDataDb());
    CodeConv.FileName(ProgramFolder() + "/CodeTable.csv");
    KaisaiYear = "2027";
    KaisaiMonthDay = "0105";
    // Slot 0 stays empty so that indexes 1 to 3 line up with the chkJo indexes the tests set.
    KaisaiJyoCD = {QString(), "06", "08", "05"};
    KaisaiDataKubun = "2";
    HassoChange = {};
    CourseChange = {};
    // Every document printed during the test goes to pdf(). The destructor passes an empty target
    // to end this routing.
    sendDocumentsToPdf(pdf());
}

ReferenceDayTest::~ReferenceDayTest()
{
    // The destructor undoes each setting of the constructor so the next test starts from the same
    // shared state. The PDF is kept, under the running test's name, only when some print produced
    // it.
    sendDocumentsToPdf({});
    DataCn.Close();
    KaisaiYear.clear();
    KaisaiMonthDay.clear();
    KaisaiJyoCD = {};
    KaisaiDataKubun.clear();
    HassoChange = {};
    CourseChange = {};
    if (QFile::exists(pdf()))
        keepPdf(pdf(), "results", QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
}

double points(double twips)
{
    // Twenty twips make a point (1440 per inch against 72). For example, 1000 twips give 50 points
    // plus kPdfMarginPoints.
    return twips / 20 + kPdfMarginPoints;
}
