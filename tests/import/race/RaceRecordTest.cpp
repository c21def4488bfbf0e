// Worked records of the race detail, runner and payout types, built byte by byte at the
// positions of the record definitions, and the payout mode of the payout fetch.
#include "import/ImportFixture.h"
#include "import/race/clsImportHR.h"
#include "import/race/clsImportRA.h"
#include "import/race/clsImportSE.h"
#include "support/FileSizeLimit.h"

namespace {

// T marks a column the tests expect trimmed: a blank trimmed column reads back as one space, while
// a blank untrimmed column keeps its full width of spaces.
constexpr auto T = Stored::Trimmed;
constexpr auto E = Stored::English;

// This is the race key shared by the three record types. headOf adds the two-letter record type,
// which raceHead places at positions 1–2.
const QMap<QString, QString> kHead = {
    {"DataKubun", "2"}, {"MakeDate", "20240601"}, {"Year", "2024"}, {"MonthDay", "0601"},
    {"JyoCD", "05"}, {"Kaiji", "03"}, {"Nichiji", "01"}, {"RaceNum", "11"},
};

QMap<QString, QString> headOf(const QString& type)
{
    QMap<QString, QString> head = kHead;
    head.insert("RecordSpec", type);
    return head;
}

// Positions are 1-based, and each header field starts where the one before it ends. For example,
// MakeDate at 4 for 8 bytes ends at 11, so Year starts at 12. The 16 bytes from Year to RaceNum
// (12–27) are what raceKey(12, ...) writes in the tests.
std::vector<TestField> raceHead()
{
    return {{"RecordSpec", 1, 2}, {"DataKubun", 3, 1}, {"MakeDate", 4, 8}, {"Year", 12, 4}, {"MonthDay", 16, 4},
            {"JyoCD", 20, 2}, {"Kaiji", 22, 2}, {"Nichiji", 24, 2}, {"RaceNum", 26, 2}};
}

// Each block starts where the previous one ends, so a wrong width shifts every later column.
// addGroup(l, start, times, width, fields) lays out `times` repeats of `width` bytes from `start`,
// with field offsets inside one repeat. For example, the JyokenCD group covers 623 + 5×3 = 638,
// where JyokenName begins. The whole layout gives 110 columns, the count RaceDetailColumnByColumn
// asserts.
std::vector<TestField> raLayout()
{
    auto l = raceHead();
    const std::vector<TestField> names = {
        {"YoubiCD", 28, 1}, {"TokuNum", 29, 4}, {"Hondai", 33, 60, T}, {"Fukudai", 93, 60, T},
        {"Kakko", 153, 60, T}, {"HondaiEng", 213, 120, E}, {"FukudaiEng", 333, 120, E}, {"KakkoEng", 453, 120, E},
        {"Ryakusyo10", 573, 20, T}, {"Ryakusyo6", 593, 12, T}, {"Ryakusyo3", 605, 6, T}, {"Kubun", 611, 1},
        {"Nkai", 612, 3}, {"GradeCD", 615, 1}, {"GradeCDBefore", 616, 1}, {"SyubetuCD", 617, 2},
        {"KigoCD", 619, 3}, {"JyuryoCD", 622, 1}};
    l.insert(l.end(), names.begin(), names.end());
    addGroup(l, 623, 5, 3, {{"JyokenCD", "", 0, 3}});
    const std::vector<TestField> course = {
        {"JyokenName", 638, 60, T}, {"Kyori", 698, 4}, {"KyoriBefore", 702, 4}, {"TrackCD", 706, 2},
        {"TrackCDBefore", 708, 2}, {"CourseKubunCD", 710, 2}, {"CourseKubunCDBefore", 712, 2}};
    l.insert(l.end(), course.begin(), course.end());
    // The prize groups run back to back: 714 + 7×8 = 770, 770 + 5×8 = 810, 810 + 5×8 = 850, and
    // 850 + 3×8 = 874, where HassoTime starts.
    addGroup(l, 714, 7, 8, {{"Honsyokin", "", 0, 8}});
    addGroup(l, 770, 5, 8, {{"HonsyokinBefore", "", 0, 8}});
    addGroup(l, 810, 5, 8, {{"Fukasyokin", "", 0, 8}});
    addGroup(l, 850, 3, 8, {{"FukasyokinBefore", "", 0, 8}});
    const std::vector<TestField> start = {
        {"HassoTime", 874, 4}, {"HassoTimeBefore", 878, 4}, {"TorokuTosu", 882, 2}, {"SyussoTosu", 884, 2},
        {"NyusenTosu", 886, 2}, {"TenkoCD", 888, 1}, {"SibaBabaCD", 889, 1}, {"DirtBabaCD", 890, 1}};
    l.insert(l.end(), start.begin(), start.end());
    // Twenty-five lap times of 3 bytes fill 891–965, so the furlong times begin at 966.
    addGroup(l, 891, 25, 3, {{"LapTime", "", 0, 3}});
    const std::vector<TestField> furlongs = {{"SyogaiMileTime", 966, 4}, {"HaronTimeS3", 970, 3},
                                             {"HaronTimeS4", 973, 3}, {"HaronTimeL3", 976, 3},
                                             {"HaronTimeL4", 979, 3}};
    l.insert(l.end(), furlongs.begin(), furlongs.end());
    // Four corner entries of 72 bytes (1 + 1 + 70) end at 982 + 4×72 = 1270. That is the position
    // of RecordUpKubun, the last column within the 1272-byte buffer the tests build.
    addGroup(l, 982, 4, 72, {{"Corner", "", 0, 1}, {"Syukaisu", "", 1, 1}, {"Jyuni", "", 2, 70, T}});
    l.push_back({"RecordUpKubun", 1270, 1});
    return l;
}

// The runner layout has 9 header fields, 50 single fields, 3 pairs and 8 tail fields, which makes
// 73 columns, the count RunnerColumnByColumn asserts.
std::vector<TestField> seLayout()
{
    auto l = raceHead();
    const std::vector<TestField> f = {
        {"Wakuban", 28, 1}, {"Umaban", 29, 2}, {"KettoNum", 31, 10}, {"Bamei", 41, 36, T},
        {"UmaKigoCD", 77, 2}, {"SexCD", 79, 1}, {"HinsyuCD", 80, 1}, {"KeiroCD", 81, 2}, {"Barei", 83, 2},
        {"TozaiCD", 85, 1}, {"ChokyosiCode", 86, 5}, {"ChokyosiRyakusyo", 91, 8}, {"BanusiCode", 99, 6},
        {"BanusiName", 105, 64, T}, {"Fukusyoku", 169, 60, T}, {"reserved1", 229, 60, T}, {"Futan", 289, 3},
        {"FutanBefore", 292, 3}, {"Blinker", 295, 1}, {"reserved2", 296, 1}, {"KisyuCode", 297, 5},
        {"KisyuCodeBefore", 302, 5}, {"KisyuRyakusyo", 307, 8}, {"KisyuRyakusyoBefore", 315, 8},
        {"MinaraiCD", 323, 1}, {"MinaraiCDBefore", 324, 1}, {"BaTaijyu", 325, 3}, {"ZogenFugo", 328, 1},
        {"ZogenSa", 329, 3}, {"IJyoCD", 332, 1}, {"NyusenJyuni", 333, 2}, {"KakuteiJyuni", 335, 2},
        {"DochakuKubun", 337, 1}, {"DochakuTosu", 338, 1}, {"Time", 339, 4}, {"ChakusaCD", 343, 3},
        {"ChakusaCDP", 346, 3}, {"ChakusaCDPP", 349, 3}, {"Jyuni1c", 352, 2}, {"Jyuni2c", 354, 2},
        {"Jyuni3c", 356, 2}, {"Jyuni4c", 358, 2}, {"Odds", 360, 4}, {"Ninki", 364, 2}, {"Honsyokin", 366, 8},
        {"Fukasyokin", 374, 8}, {"reserved3", 382, 3}, {"reserved4", 385, 3}, {"HaronTimeL4", 388, 3},
        {"HaronTimeL3", 391, 3}};
    l.insert(l.end(), f.begin(), f.end());
    // KettoNum and Bamei return here as three 46-byte pairs (10 + 36). They are read back by
    // numbered names such as KettoNum2 and Bamei2, separate from the single columns at 31 and 41.
    // The group ends at 394 + 3×46 = 532, where TimeDiff starts.
    addGroup(l, 394, 3, 46, {{"KettoNum", "", 0, 10}, {"Bamei", "", 10, 36, T}});
    const std::vector<TestField> tail = {
        {"TimeDiff", 532, 4}, {"RecordUpKubun", 536, 1}, {"DMKubun", 537, 1}, {"DMTime", 538, 5},
        {"DMGosaP", 543, 4}, {"DMGosaM", 547, 4}, {"DMJyuni", 551, 2}, {"KyakusituKubun", 553, 1}};
    l.insert(l.end(), tail.begin(), tail.end());
    return l;
}

// The columns add up as 9 header + 2 counts + 27 flags + 44 refund bytes + 117 payout columns =
// 199, the count PayoutColumnByColumn asserts.
std::vector<TestField> hrLayout()
{
    auto l = raceHead();
    l.push_back({"TorokuTosu", 28, 2});
    l.push_back({"SyussoTosu", 30, 2});
    addGroup(l, 32, 9, 1, {{"FuseirituFlag", "", 0, 1}});
    addGroup(l, 41, 9, 1, {{"TokubaraiFlag", "", 0, 1}});
    addGroup(l, 50, 9, 1, {{"HenkanFlag", "", 0, 1}});
    addGroup(l, 59, 28, 1, {{"HenkanUma", "", 0, 1}});
    addGroup(l, 87, 8, 1, {{"HenkanWaku", "", 0, 1}});
    addGroup(l, 95, 8, 1, {{"HenkanDoWaku", "", 0, 1}});
    // A payout block has `times` entries. Each entry is a combination of combLen bytes, a 9-byte
    // amount and a ninkiLen-byte rank, so an entry is combLen + 9 + ninkiLen wide.
    struct Pay {
        const char* stem;
        const char* comb;
        int start, times, combLen, ninkiLen;
    };
    // The starts chain: 103 + 3×13 = 142, 142 + 5×13 = 207, 246 + 3×16 = 294, 294 + 7×16 = 406,
    // 550 + 3×18 = 604. The last block, six 19-byte entries, ends at 718, inside the 719-byte
    // record.
    const Pay pays[] = {
        {"PayTansyo", "Umaban", 103, 3, 2, 2}, {"PayFukusyo", "Umaban", 142, 5, 2, 2},
        {"PayWakuren", "Kumi", 207, 3, 2, 2}, {"PayUmaren", "Kumi", 246, 3, 4, 3},
        {"PayWide", "Kumi", 294, 7, 4, 3}, {"PayReserved1", "Kumi", 406, 3, 4, 3},
        {"PayUmatan", "Kumi", 454, 6, 4, 3}, {"PaySanrenpuku", "Kumi", 550, 3, 6, 3},
        {"PayReserved2", "Kumi", 604, 6, 6, 4},
    };
    for (const Pay& p : pays) {
        const std::string stem = p.stem;
        addGroup(l, p.start, p.times, p.combLen + 9 + p.ninkiLen,
                 {{stem + p.comb, "", 0, p.combLen}, {stem + "Pay", "", p.combLen, 9},
                  {stem + "Ninki", "", p.combLen + 9, p.ninkiLen}});
    }
    return l;
}

} // namespace

class RaceRecords : public ImportFixture {};

TEST_F(RaceRecords, RaceDetailColumnByColumn)
{
    // fillDistinct fills the record along the layout with headOf("RA") as the header, and returns
    // the column values the stored row must match, one per field.
    RecordBuilder r(1272);
    const auto expected = fillDistinct(r, raLayout(), headOf("RA"));
    ASSERT_EQ(expected.size(), 110);
    clsImportRA ra(cn);
    EXPECT_TRUE(ra.Add(r.bytes(), 110000));
    expectRow(row("SELECT * FROM RACE"), expected);
    // After Add, the Ra* values hold the key fields of the imported record.
    EXPECT_EQ(RaDataKubun, "2");
    EXPECT_EQ(RaMonthDay, "0601");
    EXPECT_EQ(RaJyoCD, "05");
    EXPECT_EQ(RaRaceNum, "11");
}

TEST_F(RaceRecords, RaceNotYetRunKeepsItsBlanks)
{
    RecordBuilder r(1272);
    // Apart from the header and race key, only the bytes from 213 are written, so the columns
    // checked below stay blank, as for a race not yet run.
    r.head("RA", "1", "20240601").raceKey(12, "2024060105030111").set(213, 120, "Tokyo Yushun");
    clsImportRA ra(cn);
    ra.Add(r.bytes(), 110000);
    const auto stored = row("SELECT * FROM RACE");
    // Blank trimmed columns come back as one space. Blank untrimmed columns keep their width:
    // LapTime1 and HaronTimeL3 are 3 bytes, Corner1 is 1.
    EXPECT_EQ(stored["Fukudai"], " ");
    EXPECT_EQ(stored["JyokenName"], " ");
    EXPECT_EQ(stored["HondaiEng"], " ");
    EXPECT_EQ(stored["LapTime1"], "   ");
    EXPECT_EQ(stored["Corner1"], " ");
    EXPECT_EQ(stored["Jyuni1"], " ");
    EXPECT_EQ(stored["HaronTimeL3"], "   ");
}

TEST_F(RaceRecords, RunnerColumnByColumn)
{
    RecordBuilder r(555);
    const auto expected = fillDistinct(r, seLayout(), headOf("SE"));
    ASSERT_EQ(expected.size(), 73);
    clsImportSE se(cn);
    EXPECT_TRUE(se.Add(r.bytes(), 110000));
    expectRow(row("SELECT * FROM UMA_RACE"), expected);
}

TEST_F(RaceRecords, RunnerNamesTrimmedShortNamesAsCut)
{
    RecordBuilder r(555);
    // The second Add changes only Umaban to 03 and still yields a second row, so Umaban helps
    // separate runner rows of the same race.
    r.head("SE", "1", "20240601").raceKey(12, "2024060105030111").set(29, 2, "01").set(31, 10, "2021100001");
    // ChokyosiRyakusyo (8 bytes, untrimmed) keeps its padding, while Fukusyoku (trimmed) loses the
    // full-width spaces on both sides.
    r.set(91, 8, "ﾀｹ").set(169, 60, "　青，赤襷　");
    clsImportSE se(cn);
    se.Add(r.bytes(), 110000);
    r.set(29, 2, "03");
    se.Add(r.bytes(), 110000);
    EXPECT_EQ(count("UMA_RACE"), 2);
    const auto stored = row("SELECT * FROM UMA_RACE WHERE Umaban = '01'");
    EXPECT_EQ(stored["Bamei"], " ");
    EXPECT_EQ(stored["KisyuRyakusyo"], "        ");
    EXPECT_EQ(stored["ChokyosiRyakusyo"], QString::fromUtf8("ﾀｹ      "));
    EXPECT_EQ(stored["Fukusyoku"], QString::fromUtf8("青，赤襷"));
    EXPECT_EQ(stored["Bamei2"], " ");
    EXPECT_EQ(stored["KettoNum2"], "          ");
}

TEST_F(RaceRecords, PayoutColumnByColumn)
{
    RecordBuilder r(719);
    const auto expected = fillDistinct(r, hrLayout(), headOf("HR"));
    ASSERT_EQ(expected.size(), 199);
    clsImportHR hr(cn);
    EXPECT_TRUE(hr.Add(r.bytes(), 110000));
    expectRow(row("SELECT * FROM HARAI"), expected);
    // A stored payout row sets HaraiUpdated.
    EXPECT_TRUE(HaraiUpdated);
}

TEST_F(RaceRecords, TrifectaPayoutsFromPosition604)
{
    RecordBuilder r(719);
    r.head("HR", "2", "20240601").raceKey(12, "2024060105030111");
    // Three whole entries are written. At 406 is the first PayReserved1 entry: 0102 / 000000123 /
    // 004. At 604 is the first PayReserved2 entry, split as 010203 / 000012345 / 0001. Position
    // 699 = 604 + 5×19 is the sixth entry, giving Kumi6 180317 and Ninki6 1234.
    r.set(406, 16, "0102000000123004").set(604, 19, "0102030000123450001").set(699, 19, "1803170009876541234");
    // Position 59 is the first byte of the HenkanUma group, so it lands in HenkanUma1.
    r.set(59, 1, "1");
    clsImportHR hr(cn);
    hr.Add(r.bytes(), 110000);
    const auto stored = row("SELECT * FROM HARAI");
    EXPECT_EQ(stored["PayReserved2Kumi1"], "010203");
    EXPECT_EQ(stored["PayReserved2Pay1"], "000012345");
    EXPECT_EQ(stored["PayReserved2Ninki1"], "0001");
    EXPECT_EQ(stored["PayReserved2Kumi6"], "180317");
    EXPECT_EQ(stored["PayReserved2Ninki6"], "1234");
    EXPECT_EQ(stored["PayReserved1Kumi1"], "0102");
    EXPECT_EQ(stored["PayReserved1Pay1"], "000000123");
    // Blocks left untouched stay as spaces at their full width.
    EXPECT_EQ(stored["PaySanrenpukuKumi1"], "      ");
    EXPECT_EQ(stored["PayTansyoPay3"], "         ");
    EXPECT_EQ(stored["HenkanUma1"], "1");
}

class PayoutMode : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // The tests below show the effect of this mode: RA records keep a marker row in HARAI, and
        // HR records are only inserted, never updated.
        DownKind = "HARAI";
        DownSpec = "HARAI";
    }
    // The key differs only in RaceNum, so each raceNum names another race on the same day at the
    // same venue.
    static QByteArray ra(const QString& dataKubun, const QString& makeDate, const QString& raceNum = "11")
    {
        RecordBuilder r(1272);
        r.head("RA", dataKubun, makeDate).raceKey(12, "20240601050301" + raceNum);
        return r.bytes();
    }
    // The 13 bytes at 103 form the first PayTansyo entry: Umaban 01, the 9-digit pay, then Ninki
    // 01.
    static QByteArray hr(const QString& makeDate, const QString& pay)
    {
        RecordBuilder r(719);
        r.head("HR", "2", makeDate).raceKey(12, "2024060105030111").set(103, 13, "01" + pay + "01");
        return r.bytes();
    }
    // Marker rows are the HARAI rows whose Year is 0000.
    QMap<QString, QString> marker() { return row("SELECT * FROM HARAI WHERE Year = '0000'"); }
};

TEST_F(PayoutMode, RaceRecordsKeepOneMarkerRowPerRace)
{
    clsImportRA importer(cn);
    EXPECT_TRUE(importer.Add(ra("3", "20240601"), 30000));
    auto m = marker();
    // The marker takes DataKubun, MonthDay, JyoCD and RaceNum from the RA record. Kaiji and
    // Nichiji are 00, and MakeDate and the payouts are null.
    EXPECT_EQ(m["RecordSpec"], "HR");
    EXPECT_EQ(m["DataKubun"], "3");
    EXPECT_EQ(m["MonthDay"], "0601");
    EXPECT_EQ(m["JyoCD"], "05");
    EXPECT_EQ(m["RaceNum"], "11");
    EXPECT_EQ(m["Kaiji"], "00");
    EXPECT_EQ(m["Nichiji"], "00");
    EXPECT_EQ(m["MakeDate"], "<NULL>");
    EXPECT_EQ(m["PayTansyoPay1"], "<NULL>");

    // Importing the same race again adds no second marker.
    importer.Add(ra("3", "20240601"), 30000);
    EXPECT_EQ(count("HARAI"), 1);
    // An older record stores no race row, and still moves the marker on.
    importer.Add(ra("7", "20240520"), 30000);
    EXPECT_EQ(importer.LastResult(), ImportResult::Kept);
    EXPECT_EQ(marker()["DataKubun"], "7");
    EXPECT_EQ(row("SELECT DataKubun FROM RACE")["DataKubun"], "3");
    // A different RaceNum is another race, so a second marker row appears.
    importer.Add(ra("7", "20240602", "12"), 30000);
    EXPECT_EQ(count("HARAI"), 2);
}

// A marker that a full disk cannot take is a failure of the storage, which stops the fetch,
// not one refused record.
TEST_F(PayoutMode, AMarkerThatTheStorageCannotTakeStopsTheFetch)
{
    clsImportRA importer(cn);
    ASSERT_TRUE(importer.Add(ra("3", "20240601"), 30000));
    try {
        // While `full` lives, the marker write must throw a DbError marked as a storage failure
        // rather than return a refusal.
        FileSizeLimit full(1);
        importer.Add(ra("7", "20240520"), 30000);   // older: only the marker is written
        ADD_FAILURE() << "the marker was taken";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isStorageFailure()) << e.what();
    }
    // The failed write leaves the earlier marker as it was.
    EXPECT_EQ(marker()["DataKubun"], "3");
}

TEST_F(PayoutMode, PayoutsOnlyInsert)
{
    clsImportHR importer(cn);
    importer.Add(hr("20240601", "000000150"), 30000);
    EXPECT_TRUE(HaraiUpdated);
    HaraiUpdated = false;
    // A later MakeDate for the same race is only kept in payout mode: no update, no flag, and the
    // first pay stays.
    importer.Add(hr("20240602", "000000990"), 30000);
    EXPECT_EQ(importer.LastResult(), ImportResult::Kept);
    EXPECT_FALSE(HaraiUpdated);
    EXPECT_EQ(row("SELECT PayTansyoPay1 FROM HARAI")["PayTansyoPay1"], "000000150");

    // Outside the payout fetch, the same record replaces the stored row, including its pay and
    // MakeDate.
    DownKind = "RACE";
    importer.Add(hr("20240602", "000000990"), 110000);
    EXPECT_EQ(row("SELECT PayTansyoPay1 FROM HARAI")["PayTansyoPay1"], "000000990");
    EXPECT_EQ(row("SELECT MakeDate FROM HARAI")["MakeDate"], "20240602");
}

TEST_F(PayoutMode, MarkerPayoutAndCompletionRowsStandSideBySide)
{
    // This row of zeros with DataKubun 8 is the completion row. Adding the RA marker and the HR
    // payout gives three rows, none replacing another.
    cn.Execute("INSERT INTO HARAI (RecordSpec, DataKubun, MakeDate, Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum)"
               " VALUES ('HR', '8', '0', '0', '0', '0', '0', '0', '0')");
    clsImportRA(cn).Add(ra("5", "20240601"), 30000);
    clsImportHR(cn).Add(hr("20240601", "000000150"), 30000);
    EXPECT_EQ(count("HARAI"), 3);
}

TEST_F(PayoutMode, OutsideThePayoutFetchRaceRecordsLeaveHaraiAlone)
{
    // In RACE mode, RA records go to RACE only.
    DownKind = "RACE";
    clsImportRA(cn).Add(ra("3", "20240601"), 110000);
    EXPECT_EQ(count("HARAI"), 0);
    EXPECT_EQ(count("RACE"), 1);
}
