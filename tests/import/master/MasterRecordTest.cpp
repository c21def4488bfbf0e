// Master records: horses (both layouts), jockeys, trainers, owners, breeders, course
// records and special registrations, built byte by byte at their record positions.
#include "access/SharedState.h"
#include "import/master/clsImportBN.h"
#include "import/master/clsImportBR.h"
#include "import/master/clsImportCH.h"
#include "import/master/clsImportKS.h"
#include "import/master/clsImportRC.h"
#include "import/master/clsImportTK.h"
#include "import/master/clsImportUM.h"
#include "import/ImportFixture.h"

#include <memory>

namespace {

// Storage-mode shorthands for the layout tables below. T marks a field whose stored value is its
// trimmed text, as OwnerSilksAndBreederNames shows for BanusiName. E marks an English-name field;
// EnglishNamesAndTheBreedersAddress shows what those columns hold.
constexpr auto T = Stored::Trimmed;
constexpr auto E = Stored::English;

// Appends one 8-byte date field for each (name, start) pair. The list is taken by value and
// returned, so callers write l = dates(l, ...).
std::vector<TestField> dates(std::vector<TestField> l, const std::vector<std::pair<std::string, int>>& names)
{
    for (const auto& [name, pos] : names)
        l.push_back({name, pos, 8});
    return l;
}

// The horse record at the positions of the newer layout.
std::vector<TestField> umLayout()
{
    // Every master layout opens the same way: two bytes of record type, one of data kind, the
    // 8-byte MakeDate at 4, and the record's key from 12.
    std::vector<TestField> l = {{"RecordSpec", 1, 2}, {"DataKubun", 3, 1}, {"MakeDate", 4, 8},
                                {"KettoNum", 12, 10}, {"DelKubun", 22, 1}};
    l = dates(l, {{"RegDate", 23}, {"DelDate", 31}, {"BirthDate", 39}});
    const std::vector<TestField> names = {{"Bamei", 47, 36, T}, {"BameiKana", 83, 36, T}, {"BameiEng", 119, 80, T},
                                          {"UmaKigoCD", 199, 2}, {"SexCD", 201, 1}, {"HinsyuCD", 202, 1},
                                          {"KeiroCD", 203, 2}};
    l.insert(l.end(), names.begin(), names.end());
    // Fourteen 46-byte ancestor blocks run from 205 to 848. Each holds an 8-byte number at offset
    // 0 and a 36-byte name at offset 10, which leaves bytes 8 and 9 as the piece umNewerPieces
    // lists. Block 14 starts at 803 and ends just before TozaiCD at 849.
    addGroup(l, 205, 14, 46, {{"Ketto3InfoHansyokuNum", "", 0, 8}, {"Ketto3InfoBamei", "", 10, 36, T}});
    // BreederCode ends at 888, BreederName starts at 891 and SanchiName at 963. The 2-byte gaps at
    // 889 and 961 are the two loose newer-layout pieces.
    const std::vector<TestField> people = {
        {"TozaiCD", 849, 1}, {"ChokyosiCode", 850, 5}, {"ChokyosiRyakusyo", 855, 8}, {"Syotai", 863, 20, T},
        {"BreederCode", 883, 6}, {"BreederName", 891, 70, T}, {"SanchiName", 963, 20, T},
        {"BanusiCode", 983, 6}, {"BanusiName", 989, 64, T}, {"RuikeiHonsyoHeiti", 1053, 9},
        {"RuikeiHonsyoSyogai", 1062, 9}, {"RuikeiFukaHeichi", 1071, 9}, {"RuikeiFukaSyogai", 1080, 9},
        {"RuikeiSyutokuHeichi", 1089, 9}, {"RuikeiSyutokuSyogai", 1098, 9}};
    l.insert(l.end(), people.begin(), people.end());
    // Six 3-byte counts from 1107 to 1124. HorseMatricesNamedRowByRow expects them as
    // SogoChakukaisu1 to SogoChakukaisu6.
    addGroup(l, 1107, 6, 3, {{"SogoChakukaisu", "", 0, 3}});
    addGroup(l, 1125, 6, 3, {{"ChuoChakukaisu", "", 0, 3}});
    // Adds a block of rows, each 18 bytes wide with six 3-byte counts, named word + row +
    // Chakukaisu + column. For example, Ba7Chakukaisu6 sits at 1143 + 6·18 + 15 = 1266.
    const auto matrix = [&](const std::string& word, int start, int rows) {
        std::vector<GroupField> counts;
        for (int j = 1; j <= 6; ++j)
            counts.push_back({word, "Chakukaisu" + std::to_string(j), (j - 1) * 3, 3});
        addGroup(l, start, rows, 18, counts);
    };
    // Ba rows fill 1143–1268, Jyotai rows 1269–1484 and Kyori rows 1485–1592, each block starting
    // where the one before ends.
    matrix("Ba", 1143, 7);
    matrix("Jyotai", 1269, 12);
    matrix("Kyori", 1485, 6);
    addGroup(l, 1593, 4, 3, {{"Kyakusitu", "", 0, 3}});
    // The columns add up to 225: 15 head and name fields, 28 ancestor fields, 15 people and prize
    // fields, 12 overall counts, 150 matrix cells, 4 Kyakusitu counts and RaceCount.
    l.push_back({"RaceCount", 1605, 3});
    return l;
}

// The two-byte pieces only the newer horse layout has.
std::vector<int> umNewerPieces()
{
    // Sixteen 2-byte pieces: offset 8 of each of the 14 ancestor blocks (213, 259, … 811), plus
    // 889 and 961. Their 32 bytes are the difference between the 1609-byte and the 1577-byte horse
    // record.
    std::vector<int> pieces;
    for (int n = 1; n <= 14; ++n)
        pieces.push_back(205 + 46 * (n - 1) + 8);
    pieces.push_back(889);
    pieces.push_back(961);
    return pieces;
}

// Maps a newer-layout position to the older one by dropping 2 bytes for each piece that starts
// before it. BreederName at 891 has 15 pieces before it (the 14 block pieces and 889), so it moves
// to 861. A field before the first piece keeps its position.
int olderPosition(int pos, const std::vector<int>& newerPieces)
{
    int older = pos;
    for (int p : newerPieces)
        if (p < pos)
            older -= 2;
    return older;
}

// One of the three most recent graded-race wins of the jockey and trainer records.
std::vector<GroupField> saikinJyusyo()
{
    // One 163-byte block: the offsets run up to 127, and Bamei's 36 bytes end it at 163. That is
    // the stride both ksLayout and chLayout use for the three blocks.
    return {{"SaikinJyusyo", "SaikinJyusyoid", 0, 16}, {"SaikinJyusyo", "Hondai", 16, 60, T},
            {"SaikinJyusyo", "Ryakusyo10", 76, 20, T}, {"SaikinJyusyo", "Ryakusyo6", 96, 12},
            {"SaikinJyusyo", "Ryakusyo3", 108, 6}, {"SaikinJyusyo", "GradeCD", 114, 1},
            {"SaikinJyusyo", "SyussoTosu", 115, 2}, {"SaikinJyusyo", "KettoNum", 117, 10},
            {"SaikinJyusyo", "Bamei", 127, 36, T}};
}

std::vector<TestField> ksLayout()
{
    // Jockey record: 20 single fields, two HatuKiJyo blocks, two HatuSyori blocks and three
    // SaikinJyusyo blocks, 20 + 12 + 8 + 27 = 67 columns.
    std::vector<TestField> l = {{"RecordSpec", 1, 2}, {"DataKubun", 3, 1}, {"MakeDate", 4, 8},
                                {"KisyuCode", 12, 5}, {"DelKubun", 17, 1}};
    l = dates(l, {{"IssueDate", 18}, {"DelDate", 26}, {"BirthDate", 34}});
    const std::vector<TestField> f = {
        {"KisyuName", 42, 34, T}, {"reserved", 76, 34, T}, {"KisyuNameKana", 110, 30, T},
        {"KisyuRyakusyo", 140, 8}, {"KisyuNameEng", 148, 80, E}, {"SexCD", 228, 1}, {"SikakuCD", 229, 1},
        {"MinaraiCD", 230, 1}, {"TozaiCD", 231, 1}, {"Syotai", 232, 20, T}, {"ChokyosiCode", 252, 5},
        {"ChokyosiRyakusyo", 257, 8}};
    l.insert(l.end(), f.begin(), f.end());
    // The HatuKiJyo blocks are 67 bytes wide, so 265 + 2·67 = 399, where the HatuSyori blocks
    // start. Those are 64 bytes wide, so 399 + 2·64 = 527 for the SaikinJyusyo blocks.
    addGroup(l, 265, 2, 67, {{"HatuKiJyo", "Hatukijyoid", 0, 16}, {"HatuKiJyo", "SyussoTosu", 16, 2},
                             {"HatuKiJyo", "KettoNum", 18, 10}, {"HatuKiJyo", "Bamei", 28, 36, T},
                             {"HatuKiJyo", "KakuteiJyuni", 64, 2}, {"HatuKiJyo", "IJyoCD", 66, 1}});
    addGroup(l, 399, 2, 64, {{"HatuSyori", "Hatusyoriid", 0, 16}, {"HatuSyori", "SyussoTosu", 16, 2},
                             {"HatuSyori", "KettoNum", 18, 10}, {"HatuSyori", "Bamei", 28, 36, T}});
    // The three blocks end at 527 + 3·163 − 1 = 1015. JockeyColumnByColumn writes text from 1016
    // on to show that those bytes reach no column.
    addGroup(l, 527, 3, 163, saikinJyusyo());
    return l;
}

std::vector<TestField> chLayout()
{
    // Trainer record: 15 single fields, then three SaikinJyusyo blocks from 216 that end at 704,
    // for 15 + 27 = 42 columns.
    std::vector<TestField> l = {{"RecordSpec", 1, 2}, {"DataKubun", 3, 1}, {"MakeDate", 4, 8},
                                {"ChokyosiCode", 12, 5}, {"DelKubun", 17, 1}};
    l = dates(l, {{"IssueDate", 18}, {"DelDate", 26}, {"BirthDate", 34}});
    const std::vector<TestField> f = {
        {"ChokyosiName", 42, 34, T}, {"ChokyosiNameKana", 76, 30, T}, {"ChokyosiRyakusyo", 106, 8},
        {"ChokyosiNameEng", 114, 80, E}, {"SexCD", 194, 1}, {"TozaiCD", 195, 1}, {"Syotai", 196, 20, T}};
    l.insert(l.end(), f.begin(), f.end());
    addGroup(l, 216, 3, 163, saikinJyusyo());
    return l;
}

// The owner's and the breeder's year and cumulative results: prefix H_ or R_.
void results(std::vector<TestField>& l, int start, const std::string& prefix, const std::string& countWord)
{
    // Each results section is 60 bytes: a 4-byte year, two 10-byte amounts, then six 6-byte counts
    // from start + 24. countWord is passed in because owners spell the counts Chakukaisu and
    // breeders ChakuKaisu.
    l.push_back({prefix + "SetYear", start, 4});
    l.push_back({prefix + "HonSyokinTotal", start + 4, 10});
    l.push_back({prefix + "FukaSyokin", start + 14, 10});
    addGroup(l, start + 24, 6, 6, {{prefix + countWord, "", 0, 6}});
}

std::vector<TestField> bnLayout()
{
    // Owner record: 9 fields, then the H_ section at 356 and the R_ section at 416, ending at 475
    // inside the 477-byte record. That gives 9 + 2·9 = 27 columns.
    std::vector<TestField> l = {
        {"RecordSpec", 1, 2}, {"DataKubun", 3, 1}, {"MakeDate", 4, 8}, {"BanusiCode", 12, 6},
        {"BanusiName_Co", 18, 64, T}, {"BanusiName", 82, 64, T}, {"BanusiNameKana", 146, 50, T},
        {"BanusiNameEng", 196, 100, E}, {"Fukusyoku", 296, 60, T}};
    results(l, 356, "H_", "Chakukaisu");
    results(l, 416, "R_", "Chakukaisu");
    return l;
}

// The breeder record at the positions of the newer layout.
std::vector<TestField> brLayout()
{
    // A 2-byte gap sits before each name field, at 18, 90, 162 and 234;
    // BreederInTheNewerAndTheOlderLayout treats these as newer-layout pieces. The results sections
    // at 424 and 484 end at 543.
    std::vector<TestField> l = {
        {"RecordSpec", 1, 2}, {"DataKubun", 3, 1}, {"MakeDate", 4, 8}, {"BreederCode", 12, 6},
        {"BreederName_Co", 20, 70, T}, {"BreederName", 92, 70, T}, {"BreederNameKana", 164, 70, T},
        {"BreederNameEng", 236, 168, E}, {"Address", 404, 20, T}};
    results(l, 424, "H_", "ChakuKaisu");
    results(l, 484, "R_", "ChakuKaisu");
    return l;
}

// The special race, then horse slots 1 and 2 as columns "1:Num" ... "2:Koryu".
std::vector<TestField> tkLayout()
{
    // 26 race fields, five 3-byte JyokenCD codes from 622 and five course fields make the 36
    // TOKU_RACE columns.
    std::vector<TestField> l = {
        {"RecordSpec", 1, 2}, {"DataKubun", 3, 1}, {"MakeDate", 4, 8}, {"Year", 12, 4}, {"MonthDay", 16, 4},
        {"JyoCD", 20, 2}, {"Kaiji", 22, 2}, {"Nichiji", 24, 2}, {"RaceNum", 26, 2}, {"YoubiCD", 28, 1},
        {"TokuNum", 29, 4}, {"Hondai", 33, 60, T}, {"Fukudai", 93, 60, T}, {"Kakko", 153, 60, T},
        {"HondaiEng", 213, 120, E}, {"FukudaiEng", 333, 120, E}, {"KakkoEng", 453, 120, E},
        {"Ryakusyo10", 573, 20, T}, {"Ryakusyo6", 593, 12, T}, {"Ryakusyo3", 605, 6, T}, {"Kubun", 611, 1},
        {"Nkai", 612, 3}, {"GradeCD", 615, 1}, {"SyubetuCD", 616, 2}, {"KigoCD", 618, 3}, {"JyuryoCD", 621, 1}};
    addGroup(l, 622, 5, 3, {{"JyokenCD", "", 0, 3}});
    const std::vector<TestField> course = {{"Kyori", 637, 4}, {"TrackCD", 641, 2}, {"CourseKubunCD", 643, 2},
                                           {"HandiDate", 645, 8}, {"TorokuTosu", 653, 3}};
    l.insert(l.end(), course.begin(), course.end());
    // Ten fields fill each 70-byte slot exactly (3+10+36+2+1+1+5+8+3+1). Slot k starts at 656 +
    // 70(k − 1), the same step tk() in SpecialRegistrations uses.
    addGroup(l, 656, 2, 70,
             {{"", ":Num", 0, 3}, {"", ":KettoNum", 3, 10}, {"", ":Bamei", 13, 36, T}, {"", ":UmaKigoCD", 49, 2},
              {"", ":SexCD", 51, 1}, {"", ":TozaiCD", 52, 1}, {"", ":ChokyosiCode", 53, 5},
              {"", ":ChokyosiRyakusyo", 58, 8}, {"", ":Futan", 66, 3}, {"", ":Koryu", 69, 1}});
    return l;
}

std::vector<TestField> rcLayout()
{
    // No field here is marked T: CourseRecordTrimsNothing expects every text, Hondai included,
    // back at full width.
    std::vector<TestField> l = {
        {"RecordSpec", 1, 2}, {"DataKubun", 3, 1}, {"MakeDate", 4, 8}, {"RecInfoKubun", 12, 1}, {"Year", 13, 4},
        {"MonthDay", 17, 4}, {"JyoCD", 21, 2}, {"Kaiji", 23, 2}, {"Nichiji", 25, 2}, {"RaceNum", 27, 2},
        {"TokuNum", 29, 4}, {"Hondai", 33, 60}, {"GradeCD", 93, 1}, {"SyubetuCD", 94, 2}, {"Kyori", 96, 4},
        {"TrackCD", 100, 2}, {"RecKubun", 102, 1}, {"RecTime", 103, 4}, {"TenkoCD", 107, 1},
        {"SibaBabaCD", 108, 1}, {"DirtBabaCD", 109, 1}};
    // Three 130-byte record-holder blocks run from 110 to 499, nine fields each, for 21 + 27 = 48
    // columns. RecUmaBamei of block 1 is at 120, where several tests write a horse name.
    addGroup(l, 110, 3, 130,
             {{"RecUmaKettoNum", "", 0, 10}, {"RecUmaBamei", "", 10, 36}, {"RecUmaUmaKigoCD", "", 46, 2},
              {"RecUmaSexCD", "", 48, 1}, {"RecUmaChokyosiCode", "", 49, 5}, {"RecUmaChokyosiName", "", 54, 34},
              {"RecUmaFutan", "", 88, 3}, {"RecUmaKisyuCode", "", 91, 5}, {"RecUmaKisyuName", "", 96, 34}});
    return l;
}

// Fixed head and key values handed to fillDistinct for the horse record. MakeDate and KettoNum are
// plain digits filling their widths of 8 and 10.
const QMap<QString, QString> kHorseHead = {{"RecordSpec", "UM"}, {"DataKubun", "1"}, {"MakeDate", "20240601"},
                                           {"KettoNum", "2021100001"}};

} // namespace

// Fixture for the master importers. Several tests switch NewSpec to false to feed older-layout
// records.
class MasterRecords : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // Every test starts on the newer layout, whatever an earlier test left in NewSpec.
        NewSpec = true;
    }
    // Puts NewSpec back after tests that switched it to false, so the older layout does not carry
    // into the next test.
    void TearDown() override { NewSpec = true; }
};

TEST_F(MasterRecords, TablesHoldTheColumnsOfTheLayoutsInOrder)
{
    struct Case {
        const char* table;
        // A factory pointer, so every importer type runs through the same loop.
        std::unique_ptr<ImportEngine> (*make)(Connection&);
        int columns;
    };
    const Case cases[] = {
        {"UMA", makeImporter<clsImportUM>, 225},
        {"KISYU", makeImporter<clsImportKS>, 67},
        {"CHOKYO", makeImporter<clsImportCH>, 42},
        {"BANUSI", makeImporter<clsImportBN>, 27},
        {"SEISAN", makeImporter<clsImportBR>, 27},
        {"RECORD", makeImporter<clsImportRC>, 48},
        {"TOKU_RACE", makeImporter<clsImportTK>, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const auto importer = c.make(cn);
        // The importer's column list must match the table's columns as listed. Its length must
        // match the count the layout functions above add up to.
        EXPECT_EQ(importer->Columns(), tableColumns(c.table));
        EXPECT_EQ(importer->Columns().size(), c.columns);
    }
    // The special-race importer has a second, detail column list for TOKU: the 10 slot fields plus
    // 7 race fields.
    EXPECT_EQ(clsImportTK(cn).DetailColumns(0), tableColumns("TOKU"));
    EXPECT_EQ(tableColumns("TOKU").size(), 17);
}

// The same horse in both layouts gives the same row; the pieces only the newer one has
// land nowhere.
TEST_F(MasterRecords, HorseInTheNewerAndTheOlderLayout)
{
    const auto layout = umLayout();
    const auto pieces = umNewerPieces();
    RecordBuilder newer(1609);
    // fillDistinct writes a different value into every layout field and returns the
    // column-to-value map the row must hold. The count of 225 confirms that no field was lost.
    const auto expected = fillDistinct(newer, layout, kHorseHead);
    ASSERT_EQ(expected.size(), 225);
    // The pieces are overwritten only after the fill, so if the importer read any of them, "##"
    // would show up in some column.
    for (int p : pieces)
        newer.set(p, 2, "##");

    RecordBuilder older(1577);
    // The older record gets each field's bytes copied to its shifted position; mid takes a 0-based
    // offset, hence pos − 1. Bytes at the pieces are not copied, which gives 1609 − 32 = 1577.
    for (const TestField& f : layout)
        older.setBytes(olderPosition(f.pos, pieces), newer.bytes().mid(f.pos - 1, f.len));

    NewSpec = true;
    clsImportUM um(cn);
    EXPECT_TRUE(um.Add(newer.bytes(), 110000));
    const auto fromNewer = row("SELECT * FROM UMA");
    expectRow(fromNewer, expected);
    for (const QString& v : fromNewer)
        EXPECT_FALSE(v.contains("##")) << qPrintable(v);

    // Emptying the table makes the second Add produce a row of its own, which must equal the first
    // one column for column.
    cn.Execute("DELETE FROM UMA");
    // The same importer object reads the older record after NewSpec is switched, and the row is
    // expected to follow the switch.
    NewSpec = false;
    EXPECT_TRUE(um.Add(older.bytes(), 110000));
    EXPECT_EQ(row("SELECT * FROM UMA"), fromNewer);
}

TEST_F(MasterRecords, HorseMatricesNamedRowByRow)
{
    RecordBuilder r(1609);
    // Only the head and KettoNum are written. Every other byte stays as the builder leaves it,
    // which is what Ba1Chakukaisu3 is checked against at the end.
    r.head("UM", "1", "20240601").set(12, 10, "2021100001");
    struct Cell {
        const char* column;
        int pos;
    };
    // The positions are the first and last cells of each matrix, plus a few inner ones.
    // Kyori3Chakukaisu4 is row 3 (offset 36) and column 4 (offset 9) of the block at 1485, so 1485
    // + 45 = 1530.
    const Cell cells[] = {
        {"SogoChakukaisu1", 1107}, {"ChuoChakukaisu6", 1140}, {"Ba1Chakukaisu1", 1143},
        {"Ba1Chakukaisu2", 1146}, {"Ba2Chakukaisu1", 1161}, {"Ba7Chakukaisu6", 1266},
        {"Jyotai1Chakukaisu1", 1269}, {"Jyotai12Chakukaisu6", 1482}, {"Kyori3Chakukaisu4", 1485 + 15 * 3},
        {"Kyori6Chakukaisu6", 1590}, {"Kyakusitu4", 1602}, {"RaceCount", 1605},
    };
    // The values 100 to 111 each fill the 3-byte width exactly and all differ, so a cell read from
    // the wrong position cannot match.
    int n = 100;
    for (const Cell& c : cells)
        r.set(c.pos, 3, QString::number(n++));
    clsImportUM(cn).Add(r.bytes(), 110000);
    const auto stored = row("SELECT * FROM UMA");
    n = 100;
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(stored[c.column], QString::number(n++));
    }
    // A cell that was never written comes back as three spaces, because the counts are stored
    // untrimmed.
    EXPECT_EQ(stored["Ba1Chakukaisu3"], "   ");
}

TEST_F(MasterRecords, JockeyColumnByColumn)
{
    RecordBuilder r(4173);
    const auto expected = fillDistinct(r, ksLayout(), {{"RecordSpec", "KS"}, {"DataKubun", "1"},
                                                       {"MakeDate", "20240601"}, {"KisyuCode", "01126"}});
    ASSERT_EQ(expected.size(), 67);
    // The 4173-byte record reaches far past 1015, where the layout ends. Text from 1016 must land
    // in no column, and expectRow checks the 67 layout columns.
    r.set(1016, 100, "yearly results are not stored");
    clsImportKS(cn).Add(r.bytes(), 110000);
    expectRow(row("SELECT * FROM KISYU"), expected);
}

TEST_F(MasterRecords, TrainerAndOwnerColumnByColumn)
{
    struct Case {
        const char* name;
        std::unique_ptr<ImportEngine> (*make)(Connection&);
        int length;
        std::vector<TestField> layout;
        QMap<QString, QString> head;
        const char* table;
        int columns;
    };
    // Each case pairs a record length with the layout that must fit inside it: the trainer blocks
    // end at 704 of 3862 bytes, the owner's results at 475 of 477.
    const Case cases[] = {
        {"trainer", makeImporter<clsImportCH>, 3862, chLayout(),
         {{"RecordSpec", "CH"}, {"DataKubun", "1"}, {"MakeDate", "20240601"}, {"ChokyosiCode", "01061"}}, "CHOKYO",
         42},
        {"owner", makeImporter<clsImportBN>, 477, bnLayout(),
         {{"RecordSpec", "BN"}, {"DataKubun", "1"}, {"MakeDate", "20240601"}, {"BanusiCode", "123456"}}, "BANUSI",
         27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordBuilder r(c.length);
        const auto expected = fillDistinct(r, c.layout, c.head);
        ASSERT_EQ(expected.size(), c.columns);
        EXPECT_TRUE(c.make(cn)->Add(r.bytes(), 110000));
        expectRow(row(QString("SELECT * FROM ") + c.table), expected);
    }
}

// The same breeder in both layouts gives the same row; the pieces only the newer one has
// land nowhere.
TEST_F(MasterRecords, BreederInTheNewerAndTheOlderLayout)
{
    const auto layout = brLayout();
    // The 2-byte gaps between the breeder's code and name fields. 4·2 = 8 is why the older record
    // is 537 bytes against 545.
    const std::vector<int> pieces = {18, 90, 162, 234};
    RecordBuilder newer(545);
    const auto expected = fillDistinct(newer, layout, {{"RecordSpec", "BR"}, {"DataKubun", "1"},
                                                       {"MakeDate", "20240601"}, {"BreederCode", "654321"}});
    ASSERT_EQ(expected.size(), 27);
    for (int p : pieces)
        newer.set(p, 2, "##");

    RecordBuilder older(537);
    // BreederName moves from 92 to 88 and the address from 404 to 396: two bytes less for each
    // piece before them.
    for (const TestField& f : layout)
        older.setBytes(olderPosition(f.pos, pieces), newer.bytes().mid(f.pos - 1, f.len));

    clsImportBR br(cn);
    NewSpec = true;
    EXPECT_TRUE(br.Add(newer.bytes(), 110000));
    const auto fromNewer = row("SELECT * FROM SEISAN");
    expectRow(fromNewer, expected);
    for (const QString& v : fromNewer)
        EXPECT_FALSE(v.contains("##")) << qPrintable(v);

    cn.Execute("DELETE FROM SEISAN");
    NewSpec = false;
    EXPECT_TRUE(br.Add(older.bytes(), 110000));
    EXPECT_EQ(row("SELECT * FROM SEISAN"), fromNewer);
}

TEST_F(MasterRecords, CourseRecordTrimsNothing)
{
    // 501 bytes: the last record-holder block ends at 499.
    RecordBuilder r(501);
    const auto expected = fillDistinct(r, rcLayout(), {{"RecordSpec", "RC"}, {"DataKubun", "1"},
                                                       {"MakeDate", "20240601"}, {"Year", "2019"}});
    ASSERT_EQ(expected.size(), 48);
    // Hondai gets a leading and a trailing space, and block 1's horse name gets a name shorter
    // than its 36 bytes.
    r.set(33, 60, " 若駒優駿 ").set(120, 36, "ロジャーバローズ");
    clsImportRC(cn).Add(r.bytes(), 110000);
    auto want = expected;
    // The expected widths count each of these characters as two bytes: 1 + 4·2 + 51 = 60 for
    // Hondai and 8·2 + 20 = 36 for the name. The leading space and all padding stay.
    want["Hondai"] = QString::fromUtf8(" 若駒優駿") + QString(51, ' ');
    want["RecUmaBamei1"] = QString::fromUtf8("ロジャーバローズ") + QString(20, ' ');
    expectRow(row("SELECT * FROM RECORD"), want);
}

TEST_F(MasterRecords, CourseRecordKeyOfTenColumns)
{
    // Builds a course record in which only the arguments vary; Kyori 2400 and TrackCD 11 are the
    // same in every call.
    const auto rc = [](const QString& infoKubun, const QString& makeDate, const QString& tokuNum,
                       const QString& syubetu, const QString& time) -> QByteArray {
        RecordBuilder r(501);
        // The 16 characters at 13 fill Year, MonthDay, JyoCD, Kaiji, Nichiji and RaceNum. With
        // TokuNum, SyubetuCD, Kyori and TrackCD, these are the ten key columns the test name
        // counts.
        r.head("RC", "1", makeDate).set(12, 1, infoKubun).set(13, 16, "2019052605020210");
        r.set(29, 4, tokuNum).set(94, 2, syubetu).set(96, 4, "2400").set(100, 2, "11").set(103, 4, time);
        return r.bytes();
    };
    clsImportRC importer(cn);
    importer.Add(rc("1", "20240601", "0001", "11", "2225"), 110000);
    // Same key with a later MakeDate: the row is replaced even though RecInfoKubun differs, so
    // RecInfoKubun is not part of the key.
    importer.Add(rc("2", "20240602", "0001", "11", "2221"), 110000);
    EXPECT_EQ(count("RECORD"), 1);
    EXPECT_EQ(row("SELECT RecInfoKubun, RecTime FROM RECORD"),
              (QMap<QString, QString>{{"RecInfoKubun", "2"}, {"RecTime", "2221"}}));
    // An older MakeDate for the same key leaves the stored time alone.
    importer.Add(rc("1", "20240530", "0001", "11", "2299"), 110000);
    EXPECT_EQ(row("SELECT RecTime FROM RECORD")["RecTime"], "2221");
    // Changing TokuNum, then SyubetuCD, gives a new key each time, so each adds a row: 1 + 2 = 3.
    importer.Add(rc("1", "20240601", "0002", "11", "2230"), 110000);
    importer.Add(rc("1", "20240601", "0001", "12", "2230"), 110000);
    EXPECT_EQ(count("RECORD"), 3);
}

TEST_F(MasterRecords, EnglishNamesAndTheBreedersAddress)
{
    struct Case {
        const char* name;
        std::unique_ptr<ImportEngine> (*make)(Connection&);
        int length;
        const char* type;
        int keyLen;
        int engPos;
        int engLen;
        const char* table;
        const char* column;
        const char* value;
        const char* want;
    };
    // BameiEng is stored trimmed, and a blank one becomes a single space. The jockey, trainer,
    // owner and breeder English names come back as a single space for the text given. The address
    // loses ASCII and full-width spaces alike, and a blank address leaves an empty string.
    const Case cases[] = {
        {"horse: trimmed", makeImporter<clsImportUM>, 1609, "UM", 10, 119, 80, "UMA", "BameiEng", "  Deep Harbor  ",
         "Deep Harbor"},
        {"horse: blank", makeImporter<clsImportUM>, 1609, "UM", 10, 119, 80, "UMA", "BameiEng", "", " "},
        {"jockey", makeImporter<clsImportKS>, 4173, "KS", 5, 148, 80, "KISYU", "KisyuNameEng", "Yutaka Take", " "},
        {"trainer", makeImporter<clsImportCH>, 3862, "CH", 5, 114, 80, "CHOKYO", "ChokyosiNameEng", "Kazuo Fujisawa",
         " "},
        {"owner", makeImporter<clsImportBN>, 477, "BN", 6, 196, 100, "BANUSI", "BanusiNameEng", "Sunday Racing", " "},
        {"breeder", makeImporter<clsImportBR>, 545, "BR", 6, 236, 168, "SEISAN", "BreederNameEng", "Northern Farm",
         " "},
        {"breeder's blank address", makeImporter<clsImportBR>, 545, "BR", 6, 404, 20, "SEISAN", "Address", "   　", ""},
        {"breeder's address", makeImporter<clsImportBR>, 545, "BR", 6, 404, 20, "SEISAN", "Address", " 安平町 ", "安平町"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cn.Execute(QString("DELETE FROM ") + c.table);
        const auto importer = c.make(cn);
        // Two passes with a rising MakeDate: the column is checked after the insert and again
        // after the update, and the last result must be Updated.
        for (const char* makeDate : {"20240601", "20240602"}) {
            RecordBuilder r(c.length);
            // The key is '1' repeated to its width, so the second pass finds the row the first
            // pass made.
            r.head(c.type, "1", makeDate).set(12, c.keyLen, QString("1").repeated(c.keyLen));
            r.set(c.engPos, c.engLen, QString::fromUtf8(c.value));
            importer->Add(r.bytes(), 110000);
            EXPECT_EQ(row(QString("SELECT * FROM ") + c.table)[c.column], QString::fromUtf8(c.want)) << makeDate;
        }
        EXPECT_EQ(importer->LastResult(), ImportResult::Updated);
    }
}

TEST_F(MasterRecords, OwnerSilksAndBreederNames)
{
    RecordBuilder bn(477);
    // The owner's name is wrapped in full-width spaces, which the stored value must lose.
    // BanusiName_Co is left blank and comes back as one space.
    bn.head("BN", "1", "20240601").set(12, 6, "123456").set(82, 64, "　ソレイユレーシング　");
    bn.set(296, 60, "  黒，赤十字襷，黄袖  ");
    clsImportBN(cn).Add(bn.bytes(), 110000);
    const auto owner = row("SELECT * FROM BANUSI");
    EXPECT_EQ(owner["BanusiName"], QString::fromUtf8("ソレイユレーシング"));
    EXPECT_EQ(owner["BanusiName_Co"], " ");
    EXPECT_EQ(owner["Fukusyoku"], QString::fromUtf8("黒，赤十字襷，黄袖"));

    // The breeder record below uses the older layout: 537 bytes, with the names at 18 and 88.
    // TearDown sets NewSpec back.
    NewSpec = false;
    RecordBuilder br(537);
    br.head("BR", "1", "20240601").set(12, 6, "654321").set(18, 70, "ノーブルファーム株式会社").set(88, 70, "ノーブルファーム");
    clsImportBR(cn).Add(br.bytes(), 110000);
    const auto breeder = row("SELECT * FROM SEISAN");
    EXPECT_EQ(breeder["BreederName_Co"], QString::fromUtf8("ノーブルファーム株式会社"));
    EXPECT_EQ(breeder["BreederName"], QString::fromUtf8("ノーブルファーム"));
    EXPECT_EQ(breeder["BreederNameKana"], " ");
}

TEST_F(MasterRecords, NameWithApostropheInEveryTable)
{
    struct Case {
        const char* name;
        std::unique_ptr<ImportEngine> (*make)(Connection&);
        int length;
        const char* type;
        int keyLen;
        int namePos;
        int nameLen;
        const char* select;
    };
    // keyLen 0 leaves the key bytes alone: the course record keeps the builder's default bytes,
    // and the special race gets its key from raceKey below. The course record is read through
    // trim() because its text is stored untrimmed.
    const Case cases[] = {
        {"horse", makeImporter<clsImportUM>, 1609, "UM", 10, 47, 36, "SELECT Bamei AS v FROM UMA"},
        {"jockey", makeImporter<clsImportKS>, 4173, "KS", 5, 42, 34, "SELECT KisyuName AS v FROM KISYU"},
        {"trainer", makeImporter<clsImportCH>, 3862, "CH", 5, 42, 34, "SELECT ChokyosiName AS v FROM CHOKYO"},
        {"owner", makeImporter<clsImportBN>, 477, "BN", 6, 82, 64, "SELECT BanusiName AS v FROM BANUSI"},
        {"breeder", makeImporter<clsImportBR>, 545, "BR", 6, 92, 70, "SELECT BreederName AS v FROM SEISAN"},
        {"course record", makeImporter<clsImportRC>, 501, "RC", 0, 120, 36,
         "SELECT trim(RecUmaBamei1) AS v FROM RECORD"},
        {"special race", makeImporter<clsImportTK>, 21657, "TK", 0, 33, 60, "SELECT Hondai AS v FROM TOKU_RACE"},
        {"registered horse", makeImporter<clsImportTK>, 21657, "TK", 0, 669, 36, "SELECT Bamei AS v FROM TOKU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TOKU_RACE and TOKU are shared by the last two cases, so they are cleared before each;
        // every other table belongs to one case.
        cn.ExecuteScript("DELETE FROM TOKU_RACE; DELETE FROM TOKU;");
        const auto importer = c.make(cn);
        // Both names carry single quotes, the SQL string delimiter, and the second has three. The
        // first gets the earlier MakeDate, so the second import is an update over the same key and
        // must also keep its text unchanged.
        for (const char* name : {"O'Reilly", "Don't 'Stop'"}) {
            RecordBuilder r(c.length);
            r.head(c.type, "1", name[0] == 'O' ? "20240601" : "20240602");
            if (c.keyLen > 0)
                r.set(12, c.keyLen, QString("7").repeated(c.keyLen));
            if (QLatin1String(c.type) == QLatin1String("TK"))
                r.raceKey(12, "2024060905030411").set(653, 3, "001").set(656, 3, "001");
            r.set(c.namePos, c.nameLen, name);
            EXPECT_TRUE(importer->Add(r.bytes(), 110000));
            EXPECT_EQ(row(c.select)["v"], name);
        }
    }
}

class SpecialRegistrations : public MasterRecords {
protected:
    // Builds a 21657-byte special-race record with TorokuTosu as given and the first `horses`
    // slots filled; the tests pass counts that differ from the number of filled slots.
    static QByteArray tk(const QString& makeDate, const QString& torokuTosu, int horses, const QString& name = "ウマ")
    {
        RecordBuilder r(21657);
        r.head("TK", "1", makeDate).raceKey(12, "2024060905030411").set(33, 60, "春凪記念").set(653, 3, torokuTosu);
        for (int k = 1; k <= horses; ++k) {
            const int pos = 656 + 70 * (k - 1);
            r.set(pos, 3, QString::number(k).rightJustified(3, '0'));
            // KettoNum is 20201 followed by k in 5 digits, so k = 18 gives 2020100018. Futan 580
            // goes at offset 66, and the other slot fields stay blank.
            r.set(pos + 3, 10, QString("20201%1").arg(k, 5, 10, QChar('0')));
            r.set(pos + 13, 36, name + QString::number(k));
            r.set(pos + 66, 3, "580");
        }
        return r.bytes();
    }
    QStringList nums()
    {
        QStringList out;
        // Num of every TOKU row in ascending order, compared against numbered(n) to see which
        // slots were stored.
        Recordset rs(cn, "SELECT Num, MakeDate FROM TOKU ORDER BY Num");
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Text("Num");
        return out;
    }
    // Returns 001 through n, zero-padded to the 3-byte Num width; the list is empty for n of 0 or
    // less.
    static QStringList numbered(int n)
    {
        QStringList out;
        for (int k = 1; k <= n; ++k)
            out << QString::number(k).rightJustified(3, '0');
        return out;
    }
};

TEST_F(SpecialRegistrations, OneRaceRowAndItsHorses)
{
    clsImportTK importer(cn);
    // Twenty slots are filled but the count says 18, so only Num 001 to 018 are stored.
    EXPECT_TRUE(importer.Add(tk("20240601", "018", 20), 110000));
    EXPECT_EQ(count("TOKU_RACE"), 1);
    EXPECT_EQ(nums(), numbered(18));
    const auto race = row("SELECT * FROM TOKU_RACE");
    EXPECT_EQ(race["Hondai"], QString::fromUtf8("春凪記念"));
    EXPECT_EQ(race["HondaiEng"], " ");
    EXPECT_EQ(race["TorokuTosu"], "018");
    // Slot 18's row carries the values tk wrote for k = 18, MakeDate from the head and RaceNum 11
    // from the last two characters of the race key. Koryu was never written and comes back as one
    // space.
    const auto horse = row("SELECT * FROM TOKU WHERE Num = '018'");
    EXPECT_EQ(horse["Bamei"], QString::fromUtf8("ウマ18"));
    EXPECT_EQ(horse["KettoNum"], "2020100018");
    EXPECT_EQ(horse["MakeDate"], "20240601");
    EXPECT_EQ(horse["Futan"], "580");
    EXPECT_EQ(horse["Koryu"], " ");
    EXPECT_EQ(horse["RaceNum"], "11");
}

TEST_F(SpecialRegistrations, RaceAndHorsesColumnByColumn)
{
    RecordBuilder r(21657);
    // TorokuTosu 002 and the two fixed Nums make both laid-out slots stored and let each be found
    // by Num.
    const auto filled = fillDistinct(r, tkLayout(), {{"RecordSpec", "TK"}, {"DataKubun", "1"}, {"MakeDate", "20240601"},
                                                     {"TorokuTosu", "002"}, {"1:Num", "001"}, {"2:Num", "002"}});
    QMap<QString, QString> race;
    QMap<QString, QString> horses[3];
    // Keys with one ':' are slot fields, split into slot number and column. horses[0] stays
    // unused, so the index equals the slot number.
    for (auto it = filled.begin(); it != filled.end(); ++it) {
        const QStringList parts = it.key().split(':');
        if (parts.size() == 2)
            horses[parts[0].toInt()].insert(parts[1], it.value());
        else
            race.insert(it.key(), it.value());
    }
    ASSERT_EQ(race.size(), 36);
    clsImportTK importer(cn);
    EXPECT_TRUE(importer.Add(r.bytes(), 110000));
    expectRow(row("SELECT * FROM TOKU_RACE"), race);
    EXPECT_EQ(count("TOKU"), 2);
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        // Each TOKU row also carries MakeDate and six race key fields, taken from the race map: 10
        // slot fields + 7 = 17 columns.
        for (const char* lead : {"MakeDate", "Year", "MonthDay", "JyoCD", "Kaiji", "Nichiji", "RaceNum"})
            horses[k].insert(lead, race[lead]);
        ASSERT_EQ(horses[k].size(), 17);
        expectRow(row("SELECT * FROM TOKU WHERE Num = ?", {horses[k]["Num"]}), horses[k]);
    }
}

TEST_F(SpecialRegistrations, NewerRecordsReplaceTheListOlderOnesLeaveIt)
{
    clsImportTK importer(cn);
    importer.Add(tk("20240601", "018", 18), 110000);

    // The newer record with 16 horses drops 017 and 018 and renames the rest, so the whole list is
    // replaced, not merged.
    importer.Add(tk("20240603", "016", 16, "新"), 110000);
    EXPECT_EQ(importer.LastResult(), ImportResult::Updated);
    EXPECT_EQ(nums(), numbered(16));
    EXPECT_EQ(row("SELECT Bamei, MakeDate FROM TOKU WHERE Num = '001'"),
              (QMap<QString, QString>{{"Bamei", QString::fromUtf8("新1")}, {"MakeDate", "20240603"}}));
    EXPECT_EQ(row("SELECT TorokuTosu FROM TOKU_RACE")["TorokuTosu"], "016");

    // A stale record neither replaces nor adds horses, even with a longer list.
    importer.Add(tk("20240602", "020", 20, "旧"), 110000);
    EXPECT_EQ(importer.LastResult(), ImportResult::Kept);
    EXPECT_EQ(nums(), numbered(16));
    EXPECT_EQ(row("SELECT Bamei FROM TOKU WHERE Num = '001'")["Bamei"], QString::fromUtf8("新1"));
    EXPECT_EQ(row("SELECT MakeDate FROM TOKU_RACE")["MakeDate"], "20240603");

    // A newer record with a count of 000 keeps the race row but leaves no horses, though five
    // slots are filled.
    importer.Add(tk("20240604", "000", 5), 110000);
    EXPECT_EQ(count("TOKU_RACE"), 1);
    EXPECT_EQ(count("TOKU"), 0);
}

TEST_F(SpecialRegistrations, ABadCountChangesNothing)
{
    clsImportTK importer(cn);
    importer.Add(tk("20240601", "003", 3), 110000);
    // A blank count, a non-digit, 301 and a negative value each make Add return false with
    // NotStored. The 3 stored horses and the race's MakeDate stay as they were.
    for (const char* bad : {"   ", "0a1", "301", "-01"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(importer.Add(tk("20240605", bad, 3, "悪"), 110000));
        EXPECT_EQ(importer.LastResult(), ImportResult::NotStored);
        EXPECT_EQ(nums(), numbered(3));
        EXPECT_EQ(row("SELECT MakeDate FROM TOKU_RACE")["MakeDate"], "20240601");
    }
    // With empty tables, 999 is rejected and stores no race row, while 300 with all 300 slots
    // filled is accepted. Slot 300 runs from 656 + 70·299 = 21586 to 21655, inside the 21657
    // bytes.
    cn.Execute("DELETE FROM TOKU_RACE");
    cn.Execute("DELETE FROM TOKU");
    EXPECT_FALSE(importer.Add(tk("20240605", "999", 3), 110000));
    EXPECT_EQ(count("TOKU_RACE"), 0);
    EXPECT_TRUE(importer.Add(tk("20240605", "300", 300), 110000));
    EXPECT_EQ(count("TOKU"), 300);
}
