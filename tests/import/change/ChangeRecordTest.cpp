// Day-of change records: each stored column by column as cut, the insert-then-update rule of
// each type, HenkoGot, and records that are short or carry bytes CP932 lacks.
#include "import/ImportFixture.h"
#include "import/change/clsImportAV.h"
#include "import/change/clsImportCC.h"
#include "import/change/clsImportJC.h"
#include "import/change/clsImportTC.h"
#include "import/change/clsImportWE.h"
#include "import/change/clsImportWH.h"

namespace {

constexpr auto kRace = "2024060105030111";  // 2024-06-01, venue 05, meeting 03, day 01, race 11
// kRace without its race number: the key of a WE record, written in the 14 bytes from 12.
constexpr auto kDay = "20240601050301";

// The value as a field of `len` bytes holds it: filled up with half-width blanks.
QString padded(const QString& value, int len)
{
    return value + QString(len - lenB(value), u' ');
}

// The columns every race change row begins with.
QMap<QString, QString> raceHead(const QString& type, const QString& makeDate, const QString& happyoTime)
{
    // Every record here uses DataKubun "1" and the race key kRace, so only the record type,
    // MakeDate and HappyoTime vary.
    return {{"RecordSpec", type}, {"DataKubun", "1"}, {"MakeDate", makeDate}, {"Year", "2024"},
            {"MonthDay", "0601"}, {"JyoCD", "05"}, {"Kaiji", "03"}, {"Nichiji", "01"},
            {"RaceNum", "11"}, {"HappyoTime", happyoTime}};
}

} // namespace

class ChangeRecords : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // HenkoGot is a flag outside the fixture that some importers raise; each test starts with
        // it false, so it reflects only that test's own records.
        HenkoGot = false;
    }
};

// Each change importer's columns in table order, and the column count of its table.
TEST_F(ChangeRecords, TablesHoldTheColumnsOfTheLayoutsInOrder)
{
    struct Case {
        const char* table;
        std::unique_ptr<ImportEngine> (*make)(Connection&);
        int columns;
    };
    const Case cases[] = {
        {"TORIKESI_JYOGAI", makeImporter<clsImportAV>, 13}, {"KISYU_CHANGE", makeImporter<clsImportJC>, 20},
        {"TENKO_BABA", makeImporter<clsImportWE>, 16},      {"BATAIJYU", makeImporter<clsImportWH>, 100},
        {"HASSOU_JIKOKU_CHANGE", makeImporter<clsImportTC>, 14}, {"COURSE_CHANGE", makeImporter<clsImportCC>, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(c.make(cn)->Columns(), tableColumns(c.table));
        EXPECT_EQ(tableColumns(c.table).size(), c.columns);
    }
    // The work tables the detail window and the temporary changes fill exist in every week.
    for (const char* table : {"FUKU_CHANGE", "KAKO", "TIMEALL"})
        EXPECT_TRUE(cn.TableExists(table)) << table;
    // Of the work tables, only KAKO and TIMEALL have their column counts fixed here.
    EXPECT_EQ(tableColumns("KAKO").size(), 25);
    EXPECT_EQ(tableColumns("TIMEALL").size(), 13);
}

TEST_F(ChangeRecords, ScratchRecordColumnByColumn)
{
    RecordBuilder r(78);
    // AV layout: HappyoTime in bytes 28 to 35, Umaban 36 to 37, Bamei 38 to 73 and JiyuKubun 74 to
    // 76. Bamei is stored as cut, so the expected value carries its trailing blanks out to 36
    // bytes.
    r.head("AV", "1", "20240601").raceKey(12, kRace).set(28, 8, "06011230");
    r.set(36, 2, "05").set(38, 36, "サクラ　バクシンオー").set(74, 3, "001");
    EXPECT_TRUE(clsImportAV(cn).Add(r.bytes(), 30000));
    auto want = raceHead("AV", "20240601", "06011230");
    want.insert({{"Umaban", "05"}, {"Bamei", padded("サクラ　バクシンオー", 36)}, {"JiyuKubun", "001"}});
    expectRow(row("SELECT * FROM TORIKESI_JYOGAI"), want);
    EXPECT_TRUE(HenkoGot);
}

TEST_F(ChangeRecords, JockeyChangeRecordColumnByColumn)
{
    RecordBuilder r(161);
    r.head("JC", "1", "20240601").raceKey(12, kRace).set(28, 8, "06010915");
    // After Bamei, JC has the later weight, code, name and apprentice code at 74, 77, 82 and 116,
    // then the earlier four at 117, 120, 125 and 159; both names are 34-byte fields stored with
    // their blanks.
    r.set(36, 2, "07").set(38, 36, "ｱｲﾈｽﾌｳｼﾞﾝ").set(74, 3, "570").set(77, 5, "01126").set(82, 34, "竹　丘");
    r.set(116, 1, "0").set(117, 3, "560").set(120, 5, "05339").set(125, 34, "Ｃ．ルナール").set(159, 1, "1");
    EXPECT_TRUE(clsImportJC(cn).Add(r.bytes(), 30000));
    auto want = raceHead("JC", "20240601", "06010915");
    want.insert({{"Umaban", "07"}, {"Bamei", padded("ｱｲﾈｽﾌｳｼﾞﾝ", 36)}, {"AtoFutan", "570"},
                 {"AtoKisyuCode", "01126"}, {"AtoKisyuName", padded("竹　丘", 34)}, {"AtoMinaraiCD", "0"},
                 {"MaeFutan", "560"}, {"MaeKisyuCode", "05339"}, {"MaeKisyuName", padded("Ｃ．ルナール", 34)},
                 {"MaeMinaraiCD", "1"}});
    expectRow(row("SELECT * FROM KISYU_CHANGE"), want);
    EXPECT_TRUE(HenkoGot);
}

TEST_F(ChangeRecords, WeatherRecordColumnByColumn)
{
    RecordBuilder r(42);
    // WE has no race number: the day key sits at 12 and HappyoTime at 26. The seven bytes from 34
    // are HenkoID, then the later weather, turf and dirt codes, then the earlier three, so
    // "3121211" gives 3, then 1, 2, 1, then 2, 1, 1.
    r.head("WE", "1", "20240601").set(12, 14, kDay).set(26, 8, "06011005").set(34, 7, "3121211");
    EXPECT_TRUE(clsImportWE(cn).Add(r.bytes(), 30000));
    const QMap<QString, QString> want = {
        {"RecordSpec", "WE"}, {"DataKubun", "1"}, {"MakeDate", "20240601"}, {"Year", "2024"},
        {"MonthDay", "0601"}, {"JyoCD", "05"}, {"Kaiji", "03"}, {"Nichiji", "01"},
        {"HappyoTime", "06011005"}, {"HenkoID", "3"}, {"AtoTenkoCD", "1"}, {"AtoSibaBabaCD", "2"},
        {"AtoDirtBabaCD", "1"}, {"MaeTenkoCD", "2"}, {"MaeSibaBabaCD", "1"}, {"MaeDirtBabaCD", "1"}};
    expectRow(row("SELECT * FROM TENKO_BABA"), want);
    EXPECT_TRUE(HenkoGot);
}

// Groups 1, 2 and 18 filled; the groups between stay blanks of their widths.
TEST_F(ChangeRecords, BodyWeightRecordGroupsAtTheirStrides)
{
    RecordBuilder r(847);
    r.head("WH", "1", "20240601").raceKey(12, kRace).set(28, 8, "06011040");
    struct Group {
        int n;
        const char* umaban;
        const char* bamei;
        const char* weight;
        const char* sign;
        const char* change;
    };
    const Group groups[] = {{1, "01", "ハヤテノックス", "492", "+", "  4"},
                            {2, "02", "Ｏ’ｈａｒａ　ブルー", "510", "-", " 12"},
                            {18, "18", "ﾄﾞｳﾃﾞｭｰｽ", "480", " ", "  0"}};
    for (const Group& g : groups) {
        // Group n starts at 36 + 45 × (n - 1): group 2 at 81 and group 18 at 801, whose last byte,
        // 845, lies inside the 847-byte record. Within a group, Umaban takes 2 bytes, Bamei 36,
        // the weight 3 at +38, the sign 1 at +41 and the change 3 at +42.
        const int at = 36 + 45 * (g.n - 1);
        r.set(at, 2, g.umaban).set(at + 2, 36, QString::fromUtf8(g.bamei)).set(at + 38, 3, g.weight);
        r.set(at + 41, 1, g.sign).set(at + 42, 3, g.change);
    }
    EXPECT_TRUE(clsImportWH(cn).Add(r.bytes(), 30000));
    auto want = raceHead("WH", "20240601", "06011040");
    // Every group is first expected as blanks of its widths, and the three filled groups are then
    // written over those.
    for (int n = 1; n <= 18; ++n) {
        const QString k = QString::number(n);
        want.insert({{"Umaban" + k, "  "}, {"Bamei" + k, QString(36, u' ')}, {"Bataijyu" + k, "   "},
                     {"ZogenFugo" + k, " "}, {"ZogenSa" + k, "   "}});
    }
    for (const Group& g : groups) {
        const QString k = QString::number(g.n);
        want.insert({{"Umaban" + k, g.umaban}, {"Bamei" + k, padded(QString::fromUtf8(g.bamei), 36)},
                     {"Bataijyu" + k, g.weight}, {"ZogenFugo" + k, g.sign}, {"ZogenSa" + k, g.change}});
    }
    expectRow(row("SELECT * FROM BATAIJYU"), want);
    EXPECT_FALSE(HenkoGot);
}

TEST_F(ChangeRecords, StartTimeAndCourseChangeColumnByColumn)
{
    RecordBuilder tc(45);
    // "15501540" splits into the later hour and minute, then the earlier hour and minute.
    tc.head("TC", "1", "20240601").raceKey(12, kRace).set(28, 8, "06011300").set(36, 8, "15501540");
    EXPECT_TRUE(clsImportTC(cn).Add(tc.bytes(), 30000));
    auto want = raceHead("TC", "20240601", "06011300");
    want.insert({{"AtoJi", "15"}, {"AtoFun", "50"}, {"MaeJi", "15"}, {"MaeFun", "40"}});
    expectRow(row("SELECT * FROM HASSOU_JIKOKU_CHANGE"), want);

    RecordBuilder cc(50);
    // "1600241400232" is read as AtoKyori 1600, AtoTruckCD 24, MaeKyori 1400, MaeTruckCD 23 and
    // JiyuCD 2.
    cc.head("CC", "1", "20240601").raceKey(12, kRace).set(28, 8, "06011310").set(36, 13, "1600241400232");
    EXPECT_TRUE(clsImportCC(cn).Add(cc.bytes(), 30000));
    want = raceHead("CC", "20240601", "06011310");
    want.insert({{"AtoKyori", "1600"}, {"AtoTruckCD", "24"}, {"MaeKyori", "1400"}, {"MaeTruckCD", "23"},
                 {"JiyuCD", "2"}});
    expectRow(row("SELECT * FROM COURSE_CHANGE"), want);
    // Weight, start-time and course records leave HenkoGot false.
    EXPECT_FALSE(HenkoGot);
}

// The record enters as the service's bytes: a pair CP932 has no character for becomes one
// replacement character in its own field, and every later field stays where it is.
TEST_F(ChangeRecords, ABytePairCp932LacksKeepsTheLaterFieldsInPlace)
{
    RecordBuilder r(161);
    r.head("JC", "1", "20240601").raceKey(12, kRace).set(28, 8, "06010915").set(36, 2, "07");
    // All inside the one 36-byte Bamei field: タイキ in bytes 38 to 43, the pair at 44 and 45, and
    // ﾛﾝﾄﾞ from 46. The pair keeps its two-byte width, so the field's last 28 bytes and every
    // later field are cut at their own positions.
    r.set(38, 36, "タイキ").setBytes(44, QByteArray("\x85\x40", 2)).set(46, 4, "ﾛﾝﾄﾞ");
    r.set(74, 3, "570").set(77, 5, "01126").set(82, 34, "竹　丘").set(116, 1, "0");
    r.set(117, 3, "560").set(120, 5, "05339").set(125, 34, "横沢典昭").set(159, 1, "1");
    clsImportJC(cn).Add(r.bytes(), 30000);
    const auto stored = row("SELECT * FROM KISYU_CHANGE");
    EXPECT_EQ(stored["Bamei"], padded("タイキ", 6) + QChar(0xFFFD) + padded("ﾛﾝﾄﾞ", 28));
    EXPECT_EQ(stored["AtoFutan"], "570");
    EXPECT_EQ(stored["AtoKisyuCode"], "01126");
    EXPECT_EQ(stored["AtoKisyuName"], padded("竹　丘", 34));
    EXPECT_EQ(stored["MaeKisyuName"], padded("横沢典昭", 34));
    EXPECT_EQ(stored["MaeMinaraiCD"], "1");
}

// Missing bytes read as blanks: no group beyond the record's end is read from anywhere else.
TEST_F(ChangeRecords, AShortRecordGivesBlanksForItsMissingBytes)
{
    RecordBuilder r(847);
    r.head("WH", "1", "20240601").raceKey(12, kRace).set(28, 8, "06011040");
    // Group 1 fills 45 bytes: 01, ウマ and 32 blanks make 38 bytes, followed by 480, + and "  2".
    // Group 2 begins at 81.
    r.set(36, 45, "01ウマ" + QString(32, ' ') + "480+  2").set(81, 2, "02").set(83, 36, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // truncated(100) keeps bytes 1 to 100: the first 18 letters of Bamei2, and nothing of ZogenSa2
    // at 123 or of any later group.
    EXPECT_TRUE(clsImportWH(cn).Add(r.truncated(100), 30000));
    const auto stored = row("SELECT * FROM BATAIJYU");
    EXPECT_EQ(stored["Bataijyu1"], "480");
    EXPECT_EQ(stored["Umaban2"], "02");
    EXPECT_EQ(stored["Bamei2"], padded("ABCDEFGHIJKLMNOPQR", 36));  // bytes 83 to 100 lie in the record
    EXPECT_EQ(stored["ZogenSa2"], "   ");
    EXPECT_EQ(stored["Umaban18"], "  ");
    EXPECT_EQ(stored["ZogenSa18"], "   ");
}

namespace {

// One change type of the matrix below: a record of it with a payload field that tells the
// records apart.
struct ChangeType {
    const char* name;
    std::unique_ptr<ImportEngine> (*make)(Connection&);
    const char* table;
    int length;
    bool raceRecord;  // with RaceNum; WE has none
    // Where changeRecord writes the value that tells two records apart; payload names the column
    // that value is stored in.
    int payloadPos;
    int payloadLen;
    const char* payload;
    bool raisesHenkoGot;
    bool guarded;  // by MakeDate
};

// WE's payload at 35 is AtoTenkoCD, right after HenkoID at 34. TC and CC are the types not guarded
// by MakeDate, and AV, JC and WE are expected to raise HenkoGot.
const ChangeType kTypes[] = {
    {"AV", makeImporter<clsImportAV>, "TORIKESI_JYOGAI", 78, true, 74, 3, "JiyuKubun", true, true},
    {"JC", makeImporter<clsImportJC>, "KISYU_CHANGE", 161, true, 82, 34, "AtoKisyuName", true, true},
    {"WE", makeImporter<clsImportWE>, "TENKO_BABA", 42, false, 35, 1, "AtoTenkoCD", true, true},
    {"WH", makeImporter<clsImportWH>, "BATAIJYU", 847, true, 74, 3, "Bataijyu1", false, true},
    {"TC", makeImporter<clsImportTC>, "HASSOU_JIKOKU_CHANGE", 45, true, 36, 2, "AtoJi", false, false},
    {"CC", makeImporter<clsImportCC>, "COURSE_CHANGE", 50, true, 36, 4, "AtoKyori", false, false},
};

// Race types get the race key, HappyoTime at 28 and Umaban 03 at 36; WE gets the day key,
// HappyoTime at 26 and HenkoID 1 at 34. The payload is written last, so for TC and CC it covers
// the Umaban bytes.
QByteArray changeRecord(const ChangeType& t, const QString& makeDate, const QString& payload,
                        const QString& happyoTime = "06011000")
{
    RecordBuilder r(t.length);
    r.head(t.name, "1", makeDate);
    if (t.raceRecord) {
        r.raceKey(12, kRace).set(28, 8, happyoTime).set(36, 2, "03");
    } else {
        r.set(12, 14, kDay).set(26, 8, happyoTime).set(34, 1, "1");
    }
    r.set(t.payloadPos, t.payloadLen, payload);
    return r.bytes();
}

} // namespace

// The same bytes added again take the update path: Inserted then Updated, one row, and HenkoGot
// raised only by the first Add.
TEST_F(ChangeRecords, TheSameRecordTwiceGivesOneRowAndRaisesHenkoGotOnce)
{
    for (const ChangeType& t : kTypes) {
        SCOPED_TRACE(t.name);
        HenkoGot = false;
        const auto importer = t.make(cn);
        const QByteArray r = changeRecord(t, "20240601", "1");
        EXPECT_TRUE(importer->Add(r, 30000));
        EXPECT_EQ(importer->LastResult(), ImportResult::Inserted);
        EXPECT_EQ(HenkoGot, t.raisesHenkoGot);
        HenkoGot = false;
        EXPECT_TRUE(importer->Add(r, 30000));
        EXPECT_EQ(importer->LastResult(), ImportResult::Updated);
        EXPECT_FALSE(HenkoGot);
        EXPECT_EQ(count(t.table), 1);
    }
}

TEST_F(ChangeRecords, AnOlderRecordChangesNothingUnlessItIsATimeOrCourseChange)
{
    struct Order {
        const char* name;
        const char* first;
        const char* second;
        bool secondIsOlder;
    };
    const Order orders[] = {{"older second", "20240602", "20240601", true},
                            {"newer second", "20240601", "20240602", false}};
    for (const ChangeType& t : kTypes)
        for (const Order& o : orders) {
            SCOPED_TRACE(std::string(t.name) + ", " + o.name);
            cn.Execute(QString("DELETE FROM ") + t.table);
            const auto importer = t.make(cn);
            importer->Add(changeRecord(t, o.first, "1"), 30000);
            EXPECT_TRUE(importer->Add(changeRecord(t, o.second, "2"), 30000));
            // Only a guarded type with an older second record keeps the first one; TC and CC take
            // the second either way, and Add returns true in every case.
            const bool kept = t.guarded && o.secondIsOlder;
            const auto stored = row(QString("SELECT * FROM ") + t.table);
            // trimBlanks is needed because payload fields such as the 34-byte AtoKisyuName are
            // stored with their blanks.
            EXPECT_EQ(trimBlanks(stored[t.payload]), kept ? "1" : "2");
            EXPECT_EQ(stored["MakeDate"], kept ? o.first : o.second);
            EXPECT_EQ(count(t.table), 1);
        }
}

TEST_F(ChangeRecords, AnnouncementTimeAddsAJockeyRowAndUpdatesTheWeightRow)
{
    struct Case {
        int type;  // into kTypes
        int rows;
    };
    // Indexes into kTypes: JC, WH, WE, TC and CC. Of these, WH updates its one row when HappyoTime
    // changes, while the rest add a row.
    const Case cases[] = {{1, 2}, {3, 1}, {2, 2}, {4, 2}, {5, 2}};
    for (const Case& c : cases) {
        const ChangeType& t = kTypes[c.type];
        SCOPED_TRACE(t.name);
        const auto importer = t.make(cn);
        importer->Add(changeRecord(t, "20240601", "1", "06010900"), 30000);
        importer->Add(changeRecord(t, "20240601", "2", "06011100"), 30000);
        EXPECT_EQ(count(t.table), c.rows);
        // Descending HappyoTime puts the later announcement first; its payload must be the second
        // record's.
        const auto newest = row(QString("SELECT * FROM ") + t.table + " ORDER BY HappyoTime DESC");
        EXPECT_EQ(newest["HappyoTime"], "06011100");
        EXPECT_EQ(trimBlanks(newest[t.payload]), "2");
    }
}

// A runner's own scratch row (MakeDate "00000000", or none at all) gives way to the
// official announcement of the same runner.
TEST_F(ChangeRecords, AnOfficialScratchReplacesTheUsersOwnRow)
{
    // A user row for the same runner 03, with HappyoTime "00000000" and MakeDate either "00000000"
    // or NULL.
    for (const QVariant& makeDate : {QVariant(QString("00000000")), QVariant()}) {
        SCOPED_TRACE(makeDate.isNull() ? "no MakeDate" : "MakeDate 00000000");
        cn.Execute("DELETE FROM TORIKESI_JYOGAI");
        cn.Execute("INSERT INTO TORIKESI_JYOGAI (RecordSpec, DataKubun, MakeDate, Year, MonthDay, JyoCD, Kaiji,"
                   " Nichiji, RaceNum, HappyoTime, Umaban, Bamei, JiyuKubun)"
                   " VALUES ('AV', '1', ?, '2024', '0601', '05', '03', '01', '11', '00000000', '03', 'ウマ', '000')",
                   {makeDate});
        RecordBuilder r(78);
        r.head("AV", "2", "20240531").raceKey(12, kRace).set(28, 8, "06010830").set(36, 2, "03");
        r.set(38, 36, "ウマ").set(74, 3, "002");
        // The official record must replace the user row, leaving one row with its own DataKubun,
        // HappyoTime and MakeDate.
        EXPECT_TRUE(clsImportAV(cn).Add(r.bytes(), 30000));
        const auto stored = row("SELECT * FROM TORIKESI_JYOGAI");
        EXPECT_EQ(stored["DataKubun"], "2");
        EXPECT_EQ(stored["HappyoTime"], "06010830");
        EXPECT_EQ(stored["MakeDate"], "20240531");
        EXPECT_EQ(count("TORIKESI_JYOGAI"), 1);
    }
}

TEST_F(ChangeRecords, AQuoteIsStoredAsItIs)
{
    clsImportAV av(cn);
    RecordBuilder r(78);
    r.head("AV", "1", "20240601").raceKey(12, kRace).set(28, 8, "06011230").set(36, 2, "05");
    r.set(38, 36, "O'Reilly's Pride").set(74, 3, "001");
    av.Add(r.bytes(), 30000);
    EXPECT_EQ(row("SELECT Bamei FROM TORIKESI_JYOGAI")["Bamei"], padded("O'Reilly's Pride", 36));
    // Reusing the builder changes only MakeDate and Bamei, so the key stays the same and the
    // second Add updates the row.
    r.head("AV", "1", "20240602").set(38, 36, "'; DROP TABLE UMA; --'");
    av.Add(r.bytes(), 30000);
    EXPECT_EQ(av.LastResult(), ImportResult::Updated);
    EXPECT_EQ(row("SELECT Bamei FROM TORIKESI_JYOGAI")["Bamei"], padded("'; DROP TABLE UMA; --'", 36));
    // The stored text names a table to drop, yet UMA is still there.
    EXPECT_TRUE(cn.TableExists("UMA"));
}
