// The importer pattern as every record type shares it: the tables it writes, the choice
// between insert and update, and what a failure leaves.
#include "import/ImportFixture.h"
#include "import/race/clsImportHR.h"
#include "import/race/clsImportO1.h"
#include "import/race/clsImportO2.h"
#include "import/race/clsImportO3.h"
#include "import/race/clsImportO4.h"
#include "import/race/clsImportO5.h"
#include "import/race/clsImportO6.h"
#include "import/race/clsImportRA.h"
#include "import/race/clsImportSE.h"

#include <memory>

namespace {

// Race key written at byte 12 of the records here, so every RA record built with it names the same
// race and a second Add meets the first one's row.
constexpr auto kKey = "2024060105030111";

// A 1272-byte RA record with the head fields, the race key at 12, Hondai in the 60 bytes from 33
// and Kyori in the 4 bytes from 698.
QByteArray raRecord(const QString& dataKubun, const QString& makeDate, const QString& hondai = "若駒ダービー")
{
    RecordBuilder r(1272);
    r.head("RA", dataKubun, makeDate).raceKey(12, kKey).set(33, 60, hondai).set(698, 4, "2400");
    return r.bytes();
}

} // namespace

class ImportPattern : public ImportFixture {
protected:
    // The tests keep at most one row in RACE, so the first row is the row.
    QMap<QString, QString> race() { return row("SELECT * FROM RACE"); }
};

TEST_F(ImportPattern, TablesHoldTheColumnsOfTheLayoutsInOrder)
{
    struct Case {
        const char* name;
        std::unique_ptr<ImportEngine> (*make)(Connection&);
        std::vector<const char*> tables;
    };
    const Case cases[] = {
        {"RA", makeImporter<clsImportRA>, {"RACE"}},
        {"SE", makeImporter<clsImportSE>, {"UMA_RACE"}},
        {"HR", makeImporter<clsImportHR>, {"HARAI"}},
        {"O1", makeImporter<clsImportO1>, {"ODDS_TANPUKUWAKU_HEAD", "ODDS_TANPUKU", "ODDS_WAKU"}},
        {"O2", makeImporter<clsImportO2>, {"ODDS_UMAREN_HEAD", "ODDS_UMAREN"}},
        {"O3", makeImporter<clsImportO3>, {"ODDS_WIDE_HEAD", "ODDS_WIDE"}},
        {"O4", makeImporter<clsImportO4>, {"ODDS_UMATAN_HEAD", "ODDS_UMATAN"}},
        {"O5", makeImporter<clsImportO5>, {"ODDS_SANREN_HEAD", "ODDS_SANREN"}},
        {"O6", makeImporter<clsImportO6>, {"ODDS_SANRENTAN_HEAD", "ODDS_SANRENTAN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto importer = c.make(cn);
        EXPECT_EQ(importer->Columns(), tableColumns(c.tables[0]));
        for (std::size_t d = 1; d < c.tables.size(); ++d)
            EXPECT_EQ(importer->DetailColumns(static_cast<int>(d) - 1), tableColumns(c.tables[d])) << c.tables[d];
    }
    EXPECT_EQ(tableColumns("RACE").size(), 110);
    EXPECT_EQ(tableColumns("UMA_RACE").size(), 73);
    EXPECT_EQ(tableColumns("HARAI").size(), 199);
}

// Each case empties RACE, inserts MakeDate 20240601 and adds a second record. An equal or later
// MakeDate updates the row, DataKubun included; an earlier one leaves it and reports Kept, yet Add
// still returns true.
TEST_F(ImportPattern, InsertOrUpdateByMakeDate)
{
    struct Case {
        const char* name;
        const char* secondDataKubun;
        const char* secondMakeDate;
        ImportResult result;
        const char* storedDataKubun;
        const char* storedMakeDate;
        const char* storedHondai;
    };
    const Case cases[] = {
        {"same MakeDate rewrites", "1", "20240601", ImportResult::Updated, "1", "20240601", "第二"},
        {"newer MakeDate replaces", "2", "20240602", ImportResult::Updated, "2", "20240602", "第二"},
        {"older MakeDate is kept out", "2", "20240531", ImportResult::Kept, "1", "20240601", "第一"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cn.Execute("DELETE FROM RACE");
        clsImportRA ra(cn);
        EXPECT_TRUE(ra.Add(raRecord("1", "20240601", "第一"), 110000));
        EXPECT_EQ(ra.LastResult(), ImportResult::Inserted);
        EXPECT_TRUE(ra.Add(raRecord(c.secondDataKubun, c.secondMakeDate, "第二"), 110000));
        EXPECT_EQ(ra.LastResult(), c.result);
        EXPECT_EQ(count("RACE"), 1);
        const auto stored = race();
        EXPECT_EQ(stored["DataKubun"], c.storedDataKubun);
        EXPECT_EQ(stored["MakeDate"], c.storedMakeDate);
        EXPECT_EQ(stored["Hondai"], QString::fromUtf8(c.storedHondai));
    }
}

// Stages 1, 2 and 7 arrive with rising MakeDates and each replaces the row; stage 2 replayed with
// its older MakeDate 20240530 is Kept, so a late arrival cannot undo a later stage.
TEST_F(ImportPattern, StagesReplaceEachOtherAndALateCardStaysOut)
{
    clsImportRA ra(cn);
    ra.Add(raRecord("1", "20240527"), 110000);
    ra.Add(raRecord("2", "20240530"), 110000);
    EXPECT_EQ(race()["DataKubun"], "2");
    ra.Add(raRecord("7", "20240602"), 110000);
    EXPECT_EQ(race()["DataKubun"], "7");
    ra.Add(raRecord("2", "20240530"), 110000);
    EXPECT_EQ(ra.LastResult(), ImportResult::Kept);
    EXPECT_EQ(race()["DataKubun"], "7");
    EXPECT_EQ(race()["MakeDate"], "20240602");
    EXPECT_EQ(count("RACE"), 1);
}

// Text that would break an SQL statement built by joining strings must reach the row unchanged on
// both the insert and the update path.
TEST_F(ImportPattern, AnApostropheSurvivesInsertAndUpdate)
{
    clsImportRA ra(cn);
    ra.Add(raRecord("1", "20240601", "O'Brien's Cup"), 110000);
    EXPECT_EQ(race()["Hondai"], "O'Brien's Cup");
    ra.Add(raRecord("2", "20240602", "'; DROP TABLE RACE; --'"), 110000);
    EXPECT_EQ(ra.LastResult(), ImportResult::Updated);
    EXPECT_EQ(race()["Hondai"], "'; DROP TABLE RACE; --'");
}

// A failure other than a stored key is no duplicate: the stored row stays untouched.
TEST_F(ImportPattern, AnotherFailureIsNotStoredAndNeverUpdates)
{
    clsImportRA ra(cn);
    ra.Add(raRecord("1", "20240601", "第一"), 110000);
    // The trigger refuses only inserts whose Hondai is 'bad', so the second Add fails on its
    // insert for a reason other than a stored key; it must return false, report NotStored, leave
    // the first row as it was and leave no transaction open.
    cn.ExecuteScript("CREATE TRIGGER refuse BEFORE INSERT ON RACE WHEN NEW.Hondai = 'bad'"
                     " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_FALSE(ra.Add(raRecord("2", "20240602", "bad"), 110000));
    EXPECT_EQ(ra.LastResult(), ImportResult::NotStored);
    EXPECT_EQ(race()["Hondai"], QString::fromUtf8("第一"));
    EXPECT_FALSE(cn.InTransaction());

    // The refusal leaves the importer usable: the next record takes the update path.
    EXPECT_TRUE(ra.Add(raRecord("2", "20240602", "第二"), 110000));
    EXPECT_EQ(race()["Hondai"], QString::fromUtf8("第二"));
}

TEST_F(ImportPattern, AMissingTableOrAClosedConnectionStoresNothing)
{
    // Without RACE the insert fails, and Add returns false with NotStored instead of throwing.
    cn.ExecuteScript("DROP TABLE RACE;");
    clsImportRA ra(cn);
    EXPECT_FALSE(ra.Add(raRecord("1", "20240601"), 110000));
    EXPECT_EQ(ra.LastResult(), ImportResult::NotStored);

    // A Connection that was never opened.
    Connection closed;
    clsImportSE se(closed);
    RecordBuilder r(555);
    r.head("SE", "1", "20240601").raceKey(12, kKey);
    EXPECT_FALSE(se.Add(r.bytes(), 110000));
}

// A database locked by another program is no refused record: the importer rolls its record
// back and lets the error through to the download, which stops (a record of one row and one
// with detail rows).
TEST_F(ImportPattern, ALockedDatabaseIsPassedUp)
{
    // So the lock held by the other connection surfaces as DbError within the test's time.
    cn.ExecuteScript("PRAGMA busy_timeout = 50;");   // not the program's long wait
    Connection other;
    other.Open(cn.Path());
    // The second connection on the same file holds a transaction, and that is what keeps cn's
    // writes from going through.
    other.BeginTrans();
    clsImportRA ra(cn);
    EXPECT_THROW(ra.Add(raRecord("1", "20240601"), 110000), DbError);
    clsImportO1 o1(cn);
    RecordBuilder r(962);
    r.head("O1", "1", "20240601").raceKey(12, kKey);
    EXPECT_THROW(o1.Add(r.bytes(), 110000), DbError);
    // Both throws left cn with no transaction open.
    EXPECT_FALSE(cn.InTransaction());
    other.RollbackTrans();
    // Once the other transaction is rolled back, the same record inserts.
    EXPECT_TRUE(ra.Add(raRecord("1", "20240601"), 110000));
}

TEST_F(ImportPattern, BufferSizeAndAShortRecord)
{
    clsImportRA ra(cn);
    RecordBuilder full(1272);
    full.head("RA", "1", "20240601").raceKey(12, kKey).set(33, 60, "若駒優駿").set(698, 4, "2400");
    // Both buffer sizes exceed the record's 1272 bytes, and the stored row must not depend on
    // which one was passed.
    ra.Add(full.bytes(), 30000);
    const auto fromFull = race();
    cn.Execute("DELETE FROM RACE");
    ra.Add(full.bytes(), 110000);
    EXPECT_EQ(race(), fromFull);

    // Cut off inside Kyori: the cut digits, then blanks for the missing bytes.
    cn.Execute("DELETE FROM RACE");
    // truncated(699) keeps bytes 1 to 699: Kyori spans 698 to 701, so "24" survives; HassoTime
    // gets four blanks, and Jyuni4 and RecordUpKubun one each.
    ra.Add(full.truncated(699), 110000);
    const auto shortRow = race();
    EXPECT_EQ(shortRow["Hondai"], QString::fromUtf8("若駒優駿"));
    EXPECT_EQ(shortRow["Kyori"], "24  ");
    EXPECT_EQ(shortRow["HassoTime"], "    ");
    EXPECT_EQ(shortRow["Jyuni4"], " ");
    EXPECT_EQ(shortRow["RecordUpKubun"], " ");
}

// Trimmed fields as stored, their bytes at the edges of the field and of pairs: blanks of
// both widths shed, a lead byte cut by the field's end or by the record's end one U+FFFD, a
// trail byte that starts a field read on its own.
TEST_F(ImportPattern, FieldsAreStoredByTheirRulesAtTheirByteEdges)
{
    struct Case {
        const char* name;
        QByteArray hondai;  // bytes 33 to 92, blanks after
        QByteArray fukudai;  // bytes 93 to 152
        int length;         // of the record; 0: whole
        const char* wantHondai;
        const char* wantFukudai;
    };
    // The lead byte is the last byte of Hondai, so its trail byte is the first byte of Fukudai at
    // 93 and is read in its own field.
    const QByteArray lead60 = QByteArray(59, ' ') + '\x94';  // the first half of 馬 in byte 92
    const Case cases[] = {
        {"blanks of both widths at both ends", " \x81\x40 \x8E\xE1\x8B\xEE \x81\x40", "\x81\x40\x81\x40", 0, "若駒", " "},
        {"inner blanks stay", "\x8E\xE1 \x81\x40\x8B\xEE", "A  B", 0, "若 　駒", "A  B"},
        {"a lead byte before the blanks", "  AB\x94  ", "", 0, "AB\uFFFD", " "},
        {"a pair cut by the field's end", lead60, "\x6E" "C", 0, "\uFFFD", "nC"},
        {"half-width katakana trail starting a field", "", "\xB6\xDE ", 0, " ", "ｶﾞ"},
        {"a record cut inside a pair", "\x8E\xE1\x8B\xEE", "", 35, "若\uFFFD", " "},
        {"a record cut before the field", "\x8E\xE1", "X", 40, "若", " "},
        {"a pair without a character", " \x85\x40 ", "", 0, "\uFFFD", " "},
    };
    clsImportRA ra(cn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cn.Execute("DELETE FROM RACE");
        RecordBuilder r(1272);
        r.head("RA", "1", "20240601").raceKey(12, kKey).set(698, 4, "2400");
        // Each field is padded to its 60 bytes, so Fukudai always starts at 93.
        r.setBytes(33, c.hondai + QByteArray(60 - c.hondai.size(), ' '));
        r.setBytes(93, c.fukudai + QByteArray(60 - c.fukudai.size(), ' '));
        r.setBytes(213, toCp932(QString::fromUtf8("ワカゴマダービー")));  // HondaiEng: always one blank
        // Length 35 cuts the second kanji of Hondai after its lead byte, giving 若 and U+FFFD.
        // Length 40 ends before Fukudai, so its "X" is lost and the field stores one blank.
        ra.Add(c.length ? r.truncated(c.length) : r.bytes(), 110000);
        const auto stored = race();
        EXPECT_EQ(stored["Hondai"], QString::fromUtf8(c.wantHondai));
        EXPECT_EQ(stored["Fukudai"], QString::fromUtf8(c.wantFukudai));
        EXPECT_EQ(stored["HondaiEng"], " ");
    }
}
