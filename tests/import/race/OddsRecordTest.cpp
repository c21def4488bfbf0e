// Odds records: the head row and one row per filled slot, every value at its full width,
// and the update path that brings a race's stored odds up to date.
#include "import/ImportFixture.h"
#include "import/race/clsImportO1.h"
#include "import/race/clsImportO2.h"
#include "import/race/clsImportO6.h"

namespace {

// Race key written from position 12: Year 2024, MonthDay 0601, JyoCD 05, Kaiji 03, Nichiji 01 and
// RaceNum 11, as the expected head rows spell out.
constexpr auto kKey = "2024060105030111";

RecordBuilder o1(const QString& makeDate, const QString& tansyoFlag)
{
    // Builds a 962-byte record whose listed fields can be set by name. The three 11-byte vote
    // totals start at 928, right after the last bracket slot: 604 + 36·9 = 928.
    RecordBuilder r(962, {{"HappyoTime", 28, 8}, {"TorokuTosu", 36, 2}, {"SyussoTosu", 38, 2},
                          {"TansyoFlag", 40, 1}, {"FukusyoFlag", 41, 1}, {"WakurenFlag", 42, 1},
                          {"FukuChakuBaraiKey", 43, 1}, {"TotalHyosuTansyo", 928, 11},
                          {"TotalHyosuFukusyo", 939, 11}, {"TotalHyosuWakuren", 950, 11}});
    r.head("O1", "1", makeDate).raceKey(12, kKey).set("TansyoFlag", tansyoFlag);
    return r;
}

// Win slot n at 44 + 8(n - 1), place slot n at 268 + 12(n - 1), bracket slot n at 604 + 9(n - 1).
void win(RecordBuilder& r, int n, const QString& umaban, const QString& odds, const QString& ninki)
{
    // A win slot is umaban 2 + odds 4 + ninki 2 = 8 bytes. The 28 win slots run from 44 to 267, so
    // the place slots start at 268.
    r.set(44 + 8 * (n - 1), 8, umaban + odds + ninki);
}
void place(RecordBuilder& r, int n, const QString& umaban, const QString& low, const QString& high,
           const QString& ninki)
{
    // A place slot is 12 bytes: umaban 2, low 4, high 4 and ninki 2. The 28 slots fill 268 to 603.
    r.set(268 + 12 * (n - 1), 12, umaban + low + high + ninki);
}
void bracket(RecordBuilder& r, int n, const QString& kumi, const QString& odds, const QString& ninki)
{
    // A bracket slot is 9 bytes: kumi 2, odds 5 and ninki 2. The 36 slots fill 604 to 927.
    r.set(604 + 9 * (n - 1), 9, kumi + odds + ninki);
}

RecordBuilder o2(const QString& makeDate, const QString& flag)
{
    RecordBuilder r(2042);
    // A 2042-byte quinella record. The flag at 40 is stored as UmarenFlag, and the slots begin at
    // 41.
    r.head("O2", "1", makeDate).raceKey(12, kKey).set(40, 1, flag);
    return r;
}
void quinella(RecordBuilder& r, int n, const QString& kumi, const QString& odds, const QString& ninki)
{
    // Each slot is kumi 4 + odds 6 + ninki 3 = 13 bytes.
    r.set(41 + 13 * (n - 1), 13, kumi + odds + ninki);
}

} // namespace

class OddsRecords : public ImportFixture {
protected:
    QMap<QString, QString> horse(const QString& umaban)
    {
        // The horse number is bound as a parameter, so a value with a blank such as " 4" is looked
        // up as is.
        return row("SELECT * FROM ODDS_TANPUKU WHERE Umaban = ?", {umaban});
    }
};

TEST_F(OddsRecords, WinPlaceBracketRecordColumnByColumn)
{
    RecordBuilder r = o1("20240601", "1");
    r.set("HappyoTime", "06011530").set("TorokuTosu", "16").set("SyussoTosu", "15");
    r.set("FukusyoFlag", "1").set("WakurenFlag", "0").set("FukuChakuBaraiKey", "3");
    r.set("TotalHyosuTansyo", "00001234567").set("TotalHyosuFukusyo", "00000765432");
    r.set("TotalHyosuWakuren", "00000000011");
    // Slot 1 is a plain horse with win and place values; the other slots test markers, blanks and
    // how slots pair up.
    win(r, 1, "01", "0035", "02");
    place(r, 1, "01", "0011", "0015", "01");
    win(r, 2, "02", "****", "**");
    // Place slot 2 names horse 99, yet its values end up on horse 02's row. Win and place slots
    // pair by slot number, and the win slot's horse number keys the row.
    place(r, 2, "99", "----", "----", "  ");
    win(r, 3, "  ", "9999", "99");  // no horse in this slot: no row
    // Place slot 3 has values, but win slot 3 has no horse, so 0101 must appear nowhere.
    place(r, 3, "03", "0101", "0202", "03");
    // A horse number with one blank still counts as filled, and its blank odds are kept at full
    // width.
    win(r, 4, " 4", "    ", "03");
    // Two full-width dashes fill the 4-byte odds field.
    win(r, 5, "05", "－－", "  ");
    // Bracket slots 1 and 36 are stored. Slot 2 has a blank combination and is skipped, giving 2
    // ODDS_WAKU rows.
    bracket(r, 1, "12", "00123", "05");
    bracket(r, 2, "  ", "00999", "09");
    bracket(r, 36, "88", "00000", "36");

    clsImportO1 importer(cn);
    EXPECT_TRUE(importer.Add(r.bytes(), 110000));
    // The announcement time is left in OddsFileName after the import.
    EXPECT_EQ(OddsFileName, "06011530");

    expectRow(row("SELECT * FROM ODDS_TANPUKUWAKU_HEAD"),
              {{"RecordSpec", "O1"}, {"DataKubun", "1"}, {"MakeDate", "20240601"}, {"Year", "2024"},
               {"MonthDay", "0601"}, {"JyoCD", "05"}, {"Kaiji", "03"}, {"Nichiji", "01"}, {"RaceNum", "11"},
               {"HappyoTime", "06011530"}, {"TorokuTosu", "16"}, {"SyussoTosu", "15"}, {"TansyoFlag", "1"},
               {"FukusyoFlag", "1"}, {"WakurenFlag", "0"}, {"FukuChakuBaraiKey", "3"},
               {"TotalHyosuTansyo", "00001234567"}, {"TotalHyosuFukusyo", "00000765432"},
               {"TotalHyosuWakuren", "00000000011"}});
    // Four rows, one each for win slots 1, 2, 4 and 5.
    EXPECT_EQ(count("ODDS_TANPUKU"), 4);
    expectRow(horse("01"), {{"MakeDate", "20240601"}, {"Year", "2024"}, {"MonthDay", "0601"}, {"JyoCD", "05"},
                            {"Kaiji", "03"}, {"Nichiji", "01"}, {"RaceNum", "11"}, {"Umaban", "01"},
                            {"TanOdds", "0035"}, {"TanNinki", "02"}, {"FukuOddsLow", "0011"},
                            {"FukuOddsHigh", "0015"}, {"FukuNinki", "01"}});
    const auto scratched = horse("02");
    EXPECT_EQ(scratched["TanOdds"], "****");
    EXPECT_EQ(scratched["FukuOddsLow"], "----");
    EXPECT_EQ(scratched["FukuNinki"], "  ");
    EXPECT_EQ(horse(" 4")["TanOdds"], "    ");
    EXPECT_EQ(horse("05")["TanOdds"], QString::fromUtf8("－－"));
    EXPECT_EQ(count("ODDS_TANPUKU", "FukuOddsLow = '0101'"), 0);

    EXPECT_EQ(count("ODDS_WAKU"), 2);
    EXPECT_EQ(row("SELECT Odds, Ninki FROM ODDS_WAKU WHERE Kumi = '12'"),
              (QMap<QString, QString>{{"Odds", "00123"}, {"Ninki", "05"}}));
    EXPECT_EQ(row("SELECT Odds FROM ODDS_WAKU WHERE Kumi = '88'")["Odds"], "00000");
}

TEST_F(OddsRecords, WinSaleFlagZeroStoresTheHeadAlone)
{
    // TansyoFlag 0: win and bracket slots are filled, but only the head row is stored.
    RecordBuilder r = o1("20240601", "0");
    win(r, 1, "01", "0035", "02");
    bracket(r, 1, "12", "00123", "05");
    clsImportO1(cn).Add(r.bytes(), 110000);
    EXPECT_EQ(count("ODDS_TANPUKUWAKU_HEAD"), 1);
    EXPECT_EQ(count("ODDS_TANPUKU"), 0);
    EXPECT_EQ(count("ODDS_WAKU"), 0);
}

// A later announcement adds the horses the first one lacked; an older one changes nothing.
TEST_F(OddsRecords, UpdatesRewriteAndAddWhatTheFirstAnnouncementLacked)
{
    clsImportO1 importer(cn);
    RecordBuilder first = o1("20240601", "1");
    win(first, 1, "01", "0035", "02");
    win(first, 2, "02", "0050", "03");
    importer.Add(first.bytes(), 110000);

    RecordBuilder later = o1("20240602", "1");
    // The later record has win slots 1 and 3 and one bracket combination. Horse 01 is rewritten
    // with the new MakeDate, and 03 is added.
    win(later, 1, "01", "0041", "01");
    win(later, 3, "03", "0099", "05");
    bracket(later, 1, "12", "00123", "05");
    importer.Add(later.bytes(), 110000);
    EXPECT_EQ(importer.LastResult(), ImportResult::Updated);
    EXPECT_EQ(horse("01")["TanOdds"], "0041");
    EXPECT_EQ(horse("01")["MakeDate"], "20240602");
    EXPECT_EQ(horse("02")["TanOdds"], "0050");  // left empty by the later record: kept
    EXPECT_EQ(horse("02")["MakeDate"], "20240601");
    EXPECT_EQ(horse("03")["TanOdds"], "0099");
    EXPECT_EQ(count("ODDS_WAKU"), 1);

    // An older announcement is Kept: horse 01 keeps 0041, horse 04 is not added, and the head
    // keeps 20240602.
    RecordBuilder older = o1("20240531", "1");
    win(older, 1, "01", "0011", "09");
    win(older, 4, "04", "0011", "09");
    importer.Add(older.bytes(), 110000);
    EXPECT_EQ(importer.LastResult(), ImportResult::Kept);
    EXPECT_EQ(horse("01")["TanOdds"], "0041");
    EXPECT_EQ(count("ODDS_TANPUKU"), 3);
    EXPECT_EQ(row("SELECT MakeDate FROM ODDS_TANPUKUWAKU_HEAD")["MakeDate"], "20240602");
}

// A later record that names a combination twice leaves the last of its values, for a
// stored combination and for one it adds; a stored row whose key is no plain text, or
// that is newer than the record, is found by its key as ever.
TEST_F(OddsRecords, ALaterRecordNamingACombinationTwiceLeavesItsLastValues)
{
    clsImportO2 importer(cn);
    RecordBuilder first = o2("20240601", "1");
    quinella(first, 1, "0102", "000123", "001");
    importer.Add(first.bytes(), 110000);
    // Two rows to tell apart: one keyed by the full-width ０１, and 0105 with MakeDate 20240603,
    // newer than the coming record.
    cn.Execute("INSERT INTO ODDS_UMAREN (MakeDate, Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, Kumi, Odds, Ninki)"
               " VALUES ('20240601', '2024', '0601', '05', '03', '01', '11', '０１', '000999', '009'),"
               " ('20240603', '2024', '0601', '05', '03', '01', '11', '0105', '000999', '009')");

    // 0102 and 0103 each appear twice, and the later slot wins, for 0102 already stored and for
    // 0103 newly added. ０１ is older than the record and takes its values; 0105 is newer and keeps
    // its own. That leaves 4 rows, with 0103 only once.
    RecordBuilder later = o2("20240602", "1");
    quinella(later, 1, "0102", "000200", "002");
    quinella(later, 2, "0103", "000300", "003");
    quinella(later, 3, "0102", "000201", "004");
    quinella(later, 4, "0103", "000301", "005");
    quinella(later, 5, "０１", "000400", "006");
    quinella(later, 6, "0105", "000500", "007");
    importer.Add(later.bytes(), 110000);
    EXPECT_EQ(importer.LastResult(), ImportResult::Updated);
    auto stored = [&](const QString& kumi) {
        return row("SELECT MakeDate, Odds, Ninki FROM ODDS_UMAREN WHERE Kumi = ?", {kumi});
    };
    EXPECT_EQ(stored("0102"), (QMap<QString, QString>{{"MakeDate", "20240602"}, {"Odds", "000201"}, {"Ninki", "004"}}));
    EXPECT_EQ(stored("0103"), (QMap<QString, QString>{{"MakeDate", "20240602"}, {"Odds", "000301"}, {"Ninki", "005"}}));
    EXPECT_EQ(stored("０１"), (QMap<QString, QString>{{"MakeDate", "20240602"}, {"Odds", "000400"}, {"Ninki", "006"}}));
    EXPECT_EQ(stored("0105"), (QMap<QString, QString>{{"MakeDate", "20240603"}, {"Odds", "000999"}, {"Ninki", "009"}}));
    EXPECT_EQ(count("ODDS_UMAREN"), 4);
}

TEST_F(OddsRecords, QuinellaFlagZeroThenCombinations)
{
    clsImportO2 importer(cn);
    // With UmarenFlag 0, the filled slot is not stored.
    RecordBuilder closed = o2("20240601", "0");
    quinella(closed, 1, "0102", "000123", "001");
    importer.Add(closed.bytes(), 110000);
    EXPECT_EQ(count("ODDS_UMAREN"), 0);

    // The same MakeDate with flag 1 now stores the combinations. 01 3, with a blank inside, is
    // kept; the all-blank slot 3 is skipped.
    RecordBuilder open = o2("20240601", "1");
    quinella(open, 1, "0102", "000123", "001");
    quinella(open, 2, "01 3", "000456", "002");
    quinella(open, 3, "    ", "000789", "003");
    importer.Add(open.bytes(), 110000);
    EXPECT_EQ(row("SELECT UmarenFlag FROM ODDS_UMAREN_HEAD")["UmarenFlag"], "1");
    EXPECT_EQ(count("ODDS_UMAREN"), 2);
    EXPECT_EQ(row("SELECT Odds FROM ODDS_UMAREN WHERE Kumi = '01 3'")["Odds"], "000456");
}

TEST_F(OddsRecords, ADetailRowStoredWithoutItsHead)
{
    // A detail row exists with no head row. The import with the same MakeDate still reports
    // Updated, adds the head, overwrites 0102 and adds 0103.
    cn.Execute("INSERT INTO ODDS_UMAREN (MakeDate, Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, Kumi, Odds, Ninki)"
               " VALUES ('20240601', '2024', '0601', '05', '03', '01', '11', '0102', '000999', '009')");
    RecordBuilder r = o2("20240601", "1");
    quinella(r, 1, "0102", "000123", "001");
    quinella(r, 2, "0103", "000456", "002");
    clsImportO2 importer(cn);
    importer.Add(r.bytes(), 110000);
    EXPECT_EQ(importer.LastResult(), ImportResult::Updated);
    EXPECT_EQ(count("ODDS_UMAREN_HEAD"), 1);
    EXPECT_EQ(row("SELECT Odds FROM ODDS_UMAREN WHERE Kumi = '0102'")["Odds"], "000123");
    EXPECT_EQ(count("ODDS_UMAREN"), 2);
}

TEST_F(OddsRecords, TrifectaRecordKeepsItsMarkers)
{
    // 4896 slots of 17 bytes (kumi 6, odds 7, ninki 4) run from 41 to 83272, and the 11-byte total
    // follows at 83273. 4896 = 18·17·16, the count of ordered triples of 18 horse numbers.
    RecordBuilder r(83285);
    // '1818' at 36 fills TorokuTosu and SyussoTosu, 2 bytes each. SanrentanFlag at 40 is stored as
    // given, 7.
    r.head("O6", "3", "20240601").raceKey(12, kKey).set(28, 8, "06011545").set(36, 4, "1818").set(40, 1, "7");
    const auto slot = [&](int n, const QString& value) { r.set(41 + 17 * (n - 1), 17, value); };
    slot(1, "01020300012340001");
    // Slot 2's marker odds and blank ninki are stored as written. Slot 3 is left blank and gives
    // no row, so there are 3 rows.
    slot(2, "010204*******    ");
    slot(4896, "181716-------4896");
    r.set(83273, 11, "00000123456");
    clsImportO6 importer(cn);
    EXPECT_TRUE(importer.Add(r.bytes(), 110000));
    expectRow(row("SELECT * FROM ODDS_SANRENTAN_HEAD"),
              {{"RecordSpec", "O6"}, {"DataKubun", "3"}, {"MakeDate", "20240601"}, {"Year", "2024"},
               {"MonthDay", "0601"}, {"JyoCD", "05"}, {"Kaiji", "03"}, {"Nichiji", "01"}, {"RaceNum", "11"},
               {"HappyoTime", "06011545"}, {"TorokuTosu", "18"}, {"SyussoTosu", "18"}, {"SanrentanFlag", "7"},
               {"TotalHyosuSanrentan", "00000123456"}});
    EXPECT_EQ(count("ODDS_SANRENTAN"), 3);
    expectRow(row("SELECT * FROM ODDS_SANRENTAN WHERE Kumi = '010203'"),
              {{"MakeDate", "20240601"}, {"Year", "2024"}, {"MonthDay", "0601"}, {"JyoCD", "05"}, {"Kaiji", "03"},
               {"Nichiji", "01"}, {"RaceNum", "11"}, {"Kumi", "010203"}, {"Odds", "0001234"}, {"Ninki", "0001"}});
    EXPECT_EQ(row("SELECT Odds, Ninki FROM ODDS_SANRENTAN WHERE Kumi = '010204'"),
              (QMap<QString, QString>{{"Odds", "*******"}, {"Ninki", "    "}}));
    EXPECT_EQ(row("SELECT Odds, Ninki FROM ODDS_SANRENTAN WHERE Kumi = '181716'"),
              (QMap<QString, QString>{{"Odds", "-------"}, {"Ninki", "4896"}}));
    EXPECT_EQ(OddsFileName, "");  // only the win/place/bracket record leaves its time

    // Importing the identical record again reports Updated and still leaves 3 rows, one per
    // combination.
    importer.Add(r.bytes(), 110000);
    EXPECT_EQ(importer.LastResult(), ImportResult::Updated);
    EXPECT_EQ(count("ODDS_SANRENTAN"), 3);
}
