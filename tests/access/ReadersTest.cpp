/*
 * Tests the readers that fill shared records and flags from DataCn: the race readers, the runner
 * readers, Uma_Read through RsUma, the name lookups, the weights, the origin text, the table and
 * odds checks, and the choice of the day database. The members helpers flatten a record in the
 * column order of its table. Comparing them with rowOf(columnsOf(...)) checks that every column
 * lands in its own member, since insertRow gives each column it is not given its own name as
 * value. SetUp resets every shared record and flag and sets the day 2026/1213, venue 05 and race
 * 11, so no value left by another test can pass a check.
 */
#include "support/TableRows.h"
#include "access/Connections.h"
#include "access/HorseReader.h"
#include "access/NameLookups.h"
#include "access/RaceReaders.h"
#include "access/RunnerReaders.h"
#include "access/SharedState.h"
#include "platform/text/Text.h"
#include "platform/ui/ProgramFolder.h"
#include "support/TestProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Element 0 of these arrays is never filled: the members start at 1, so the list skips it, and the
// race test checks that JyokenCD[0] stays empty.
template <std::size_t N, class T>
void appendFrom1(QStringList& list, const std::array<T, N>& entries)
{
    for (std::size_t k = 1; k < N; ++k)
        list << entries[k];
}

// The members of the records in column order, dates left out.
QStringList raceMembers(const RaceRec& r)
{
    // The order must follow the RACE columns exactly, or the comparison with rowOf fails even when
    // every value is right.
    QStringList v{r.RecordSpec, r.DataKubun, r.Year, r.MonthDay, r.JyoCD, r.Kaiji, r.Nichiji, r.RaceNum,
                  r.YoubiCD, r.TokuNum, r.Hondai, r.Fukudai, r.Kakko, r.HondaiEng, r.FukudaiEng, r.KakkoEng,
                  r.Ryakusyo10, r.Ryakusyo6, r.Ryakusyo3, r.Kubun, r.Nkai, r.GradeCD, r.GradeCDBefore,
                  r.SyubetuCD, r.KigoCD, r.JyuryoCD};
    appendFrom1(v, r.JyokenCD);
    v << r.JyokenName << r.Kyori << r.KyoriBefore << r.TrackCD << r.TrackCDBefore << r.CourseKubunCD
      << r.CourseKubunCDBefore;
    appendFrom1(v, r.Honsyokin);
    appendFrom1(v, r.HonsyokinBefore);
    appendFrom1(v, r.Fukasyokin);
    appendFrom1(v, r.FukasyokinBefore);
    v << r.HassoTime << r.HassoTimeBefore << r.TorokuTosu << r.SyussoTosu << r.NyusenTosu << r.TenkoCD
      << r.SibaBabaCD << r.DirtBabaCD;
    appendFrom1(v, r.LapTime);
    v << r.SyogaiMileTime << r.HaronTimeS3 << r.HaronTimeS4 << r.HaronTimeL3 << r.HaronTimeL4;
    // Each corner adds three values, in the order of their columns.
    for (std::size_t k = 1; k < r.CornerInfo.size(); ++k)
        v << r.CornerInfo[k].Corner << r.CornerInfo[k].Syukaisu << r.CornerInfo[k].Jyuni;
    v << r.RecordUpKubun;
    return v;
}

QStringList runnerMembers(const RaceUmaRec& r)
{
    QStringList v{r.RecordSpec, r.DataKubun, r.Year, r.MonthDay, r.JyoCD, r.Kaiji, r.Nichiji, r.RaceNum,
                  r.Wakuban, r.Umaban, r.KettoNum, r.Bamei, r.UmaKigoCD, r.SexCD, r.HinsyuCD, r.KeiroCD,
                  r.Barei, r.TozaiCD, r.ChokyosiCode, r.ChokyosiRyakusyo, r.BanusiCode, r.BanusiName,
                  r.Fukusyoku, r.reserved1, r.Futan, r.FutanBefore, r.Blinker, r.reserved2, r.KisyuCode,
                  r.KisyuCodeBefore, r.KisyuRyakusyo, r.KisyuRyakusyoBefore, r.MinaraiCD, r.MinaraiCDBefore,
                  r.BaTaijyu, r.ZogenFugo, r.ZogenSa, r.IJyoCD, r.NyusenJyuni, r.KakuteiJyuni,
                  r.DochakuKubun, r.DochakuTosu, r.Time, r.ChakusaCD, r.ChakusaCDP, r.ChakusaCDPP,
                  r.Jyuni1c, r.Jyuni2c, r.Jyuni3c, r.Jyuni4c, r.Odds, r.Ninki, r.Honsyokin, r.Fukasyokin,
                  r.reserved3, r.reserved4, r.HaronTimeL4, r.HaronTimeL3};
    for (std::size_t k = 1; k < r.ChakuUma.size(); ++k)
        v << r.ChakuUma[k].KettoNum << r.ChakuUma[k].Bamei;
    v << r.TimeDiff << r.RecordUpKubun << r.DMKubun << r.DMTime << r.DMGosaP << r.DMGosaM << r.DMJyuni
      << r.KyakusituKubun;
    return v;
}

QStringList horseMembers(const UmaRec& h)
{
    QStringList v{h.RecordSpec, h.DataKubun, h.KettoNum, h.DelKubun, h.Bamei, h.BameiKana, h.BameiEng,
                  h.UmaKigoCD, h.SexCD, h.HinsyuCD, h.KeiroCD};
    for (std::size_t k = 1; k < h.Ketto3Info.size(); ++k)
        v << h.Ketto3Info[k].HansyokuNum << h.Ketto3Info[k].Bamei;
    v << h.TozaiCD << h.ChokyosiCode << h.ChokyosiRyakusyo << h.Syotai << h.BreederCode << h.BreederName
      << h.SanchiName << h.BanusiCode << h.BanusiName << h.RuikeiHonsyoHeiti << h.RuikeiHonsyoSyogai
      << h.RuikeiFukaHeichi << h.RuikeiFukaSyogai << h.RuikeiSyutokuHeichi << h.RuikeiSyutokuSyogai;
    appendFrom1(v, h.SogoChakukaisu);
    appendFrom1(v, h.ChuoChakukaisu);
    for (std::size_t i = 1; i < h.BaChakukaisu.size(); ++i)
        appendFrom1(v, h.BaChakukaisu[i]);
    for (std::size_t i = 1; i < h.JyotaiChakukaisu.size(); ++i)
        appendFrom1(v, h.JyotaiChakukaisu[i]);
    for (std::size_t i = 1; i < h.KyoriChakukaisu.size(); ++i)
        appendFrom1(v, h.KyoriChakukaisu[i]);
    appendFrom1(v, h.Kyakusitu);
    v << h.RaceCount;
    return v;
}

QStringList weightMembers(const BataijyuRec& w)
{
    QStringList v{w.RecordSpec, w.DataKubun, w.Year, w.MonthDay, w.JyoCD, w.Kaiji, w.Nichiji, w.RaceNum};
    for (std::size_t k = 1; k < w.BataijyuInfo.size(); ++k) {
        const auto& g = w.BataijyuInfo[k];
        v << g.Umaban << g.Bamei << g.Bataijyu << g.ZogenFugo << g.ZogenSa;
    }
    return v;
}

// Dates are read into parts (Year, Month, Day and so on) rather than into one member, so the
// members lists leave them out and rowOf skips their columns.
const QStringList kDates{"MakeDate", "RegDate", "DelDate", "BirthDate", "HappyoTime"};

// What a row of insertRow holds, column by column: its own name or the value given.
QStringList rowOf(const QStringList& columns, const QMap<QString, QString>& values)
{
    // A column that was not given a value holds its own name, which is what insertRow stores.
    QStringList row;
    for (const QString& column : columns)
        if (!kDates.contains(column))
            row << values.value(column, column);
    return row;
}

// DataKubun defaults to "2", a post-position card row, and MakeDate 20261210 gives the date parts
// 2026, 12 and 10.
QMap<QString, QString> raceKey(const QString& jyoCD, const QString& raceNum, const QString& dataKubun = "2")
{
    return {{"Year", "2026"}, {"MonthDay", "1213"}, {"JyoCD", jyoCD}, {"Kaiji", "05"}, {"Nichiji", "03"},
            {"RaceNum", raceNum}, {"DataKubun", dataKubun}, {"MakeDate", "20261210"}};
}

class ReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataCn.Open(folder.makeDataDb());
        NowRace = {};
        KakoRace = {};
        NowUma = {};
        UmaInfo = {};
        TaijuInfo = {};
        RaceFound = UmaFound = TaijuFound = false;
        KaisaiYear = "2026";
        KaisaiMonthDay = "1213";
        CurJyoCD = "05";
        CurRaceNum = "11";
        CardKubun = "2";
    }
    void TearDown() override
    {
        // RsUma is closed before DB_Close.
        RsUma.Close();
        DB_Close();
    }

    TestProgramFolder folder;
};

TEST_F(ReadersTest, RaceReadTakesTheRowOfTheHighestDataKubunIntoEveryMember)
{
    // Two rows of the same race, DataKubun 7 and 9. The 9 row also has Kaiji 06, so the comparison
    // shows that exactly that row was read.
    QMap<QString, QString> cancelled = raceKey("05", "11", "9");
    cancelled.insert("Kaiji", "06");
    insertRow(DataCn, "RACE", raceKey("05", "11", "7"));
    insertRow(DataCn, "RACE", cancelled);

    Race_Read("2026", "1213", "05", "11");
    ASSERT_TRUE(RaceFound);
    EXPECT_EQ(raceMembers(NowRace), rowOf(columnsOf(DataCn, "RACE"), cancelled));
    EXPECT_EQ(NowRace.MakeDate.Year, "2026");
    EXPECT_EQ(NowRace.MakeDate.Month, "12");
    EXPECT_EQ(NowRace.MakeDate.Day, "10");
    // LapTime25 and Jyuni4 are the names of the last lap and the last corner's columns: the arrays
    // are read to their ends.
    EXPECT_EQ(NowRace.LapTime[25], "LapTime25");
    EXPECT_EQ(NowRace.CornerInfo[4].Jyuni, "Jyuni4");
    EXPECT_TRUE(NowRace.JyokenCD[0].isEmpty());
}

TEST_F(ReadersTest, RaceReadWithoutARowKeepsNowRaceAndClearsRaceFound)
{
    insertRow(DataCn, "RACE", raceKey("05", "11"));
    struct Case { const char* what; const char* jyoCD; const char* raceNum; };
    // Keys must match exactly, with no zero padding added. A quoted OR clause that would match
    // every row if it were spliced into the query must find nothing.
    const Case cases[] = {
        {"race 13 of a day of 12", "05", "13"},
        {"a race number without its zero", "05", "1"},
        {"a venue without its zero", "5", "11"},
        {"a quote in a key stays a value", "05' OR '1'='1", "11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first reads the real race, so that a miss can be seen to clear RaceFound while
        // keeping NowRace as it was.
        Race_Read("2026", "1213", "05", "11");
        ASSERT_TRUE(RaceFound);
        Race_Read("2026", "1213", c.jyoCD, c.raceNum);
        EXPECT_FALSE(RaceFound);
        EXPECT_EQ(NowRace.RaceNum, "11");
        EXPECT_EQ(NowRace.Hondai, "Hondai");
    }
}

TEST_F(ReadersTest, MakeDateIsCutByPosition)
{
    struct Case { const char* makeDate; const char* year; const char* month; const char* day; };
    // The parts are cut by position: Year is the first four characters, Month the fifth and sixth,
    // and Day the last two. So " " gives " ", "" and " ", and "202612" gives 2026, 12 and 12.
    const Case cases[] = {
        {"20261213", "2026", "12", "13"},
        {" ", " ", "", " "},
        {"202612", "2026", "12", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.makeDate);
        DataCn.Execute("DELETE FROM RACE");
        QMap<QString, QString> row = raceKey("05", "11");
        row.insert("MakeDate", c.makeDate);
        insertRow(DataCn, "RACE", row);
        Race_Read("2026", "1213", "05", "11");
        EXPECT_EQ(NowRace.MakeDate.Year, c.year);
        EXPECT_EQ(NowRace.MakeDate.Month, c.month);
        EXPECT_EQ(NowRace.MakeDate.Day, c.day);
    }
}

TEST_F(ReadersTest, TokuRaceReadFillsWhatTheSpecialRaceHasAndEmptiesTheRest)
{
    insertRow(DataCn, "RACE", raceKey("05", "11"));
    QMap<QString, QString> special = raceKey("06", "11", "1");
    special.insert("RecordSpec", "TK");
    insertRow(DataCn, "TOKU_RACE", special);
    Race_Read("2026", "1213", "05", "11");

    TokuRace_Read("2026", "1213", "06", "11");
    const QStringList tokuColumns = columnsOf(DataCn, "TOKU_RACE");
    QStringList want;
    // A special race overwrites all of NowRace: each RACE column that TOKU_RACE also has takes its
    // value, and every other member is emptied.
    for (const QString& column : columnsOf(DataCn, "RACE"))
        if (column != "MakeDate")
            want << (tokuColumns.contains(column) ? special.value(column, column) : QString());
    EXPECT_EQ(raceMembers(NowRace), want);
    EXPECT_EQ(NowRace.RecordSpec, "TK");
    EXPECT_EQ(NowRace.MakeDate.Month, "12");
    EXPECT_TRUE(NowRace.HassoTime.isEmpty());
    EXPECT_TRUE(NowRace.LapTime[1].isEmpty());

    // A special race with no row keeps NowRace from the last read (venue 06, RecordSpec TK).
    TokuRace_Read("2026", "1213", "06", "12");
    EXPECT_EQ(NowRace.JyoCD, "06");
    EXPECT_EQ(NowRace.RecordSpec, "TK");
}

TEST_F(ReadersTest, KakoRaceReadFillsOnlyKakoRaceAndEmptiesItWithoutARow)
{
    insertRow(DataCn, "RACE", raceKey("05", "11"));
    QMap<QString, QString> past = raceKey("09", "10", "7");
    past.insert("MonthDay", "1129");
    insertRow(DataCn, "RACE", past);
    Race_Read("2026", "1213", "05", "11");

    // KakoRace_Read fills KakoRace only: NowRace and RaceFound are left as Race_Read set them. A
    // miss empties KakoRace and clears KakoRaceFound.
    KakoRace_Read("2026", "1129", "09", "10");
    EXPECT_EQ(KakoRace.JyoCD, "09");
    EXPECT_EQ(KakoRace.DataKubun, "7");
    EXPECT_TRUE(KakoRaceFound);
    EXPECT_EQ(NowRace.JyoCD, "05");
    const bool found = RaceFound;
    KakoRace_Read("2025", "1129", "09", "10");
    EXPECT_FALSE(KakoRaceFound);
    EXPECT_EQ(KakoRace.MonthDay, "");
    EXPECT_EQ(KakoRace.Ryakusyo6, "");
    EXPECT_EQ(RaceFound, found);
}

TEST_F(ReadersTest, RaceUmaReadFindsThePostPositionOrOnAnEntriesListTheHorse)
{
    auto runner = [](const QString& raceNum, const QString& umaban, const QString& kettoNum,
                     const QString& dataKubun) {
        QMap<QString, QString> row = raceKey("05", raceNum, dataKubun);
        row.insert("Umaban", umaban);
        row.insert("KettoNum", kettoNum);
        return row;
    };
    const QMap<QString, QString> five = runner("11", "05", "2021100005", "2");
    insertRow(DataCn, "UMA_RACE", runner("10", "05", "2021100010", "2"));
    insertRow(DataCn, "UMA_RACE", five);
    insertRow(DataCn, "UMA_RACE", runner("11", "00", "2021100099", "1"));
    insertRow(DataCn, "UMA_RACE", runner("09", "00", "2021100077", "1"));

    // On a post-position card the key is the post position within CurRaceNum, so "05" finds race
    // 11 and not race 10. An unknown position ("06") keeps NowUma.
    RaceUma_Read("05");
    EXPECT_EQ(runnerMembers(NowUma), rowOf(columnsOf(DataCn, "UMA_RACE"), five));
    EXPECT_EQ(NowUma.ChakuUma[3].Bamei, "Bamei3");
    EXPECT_EQ(NowUma.MakeDate.Day, "10");

    RaceUma_Read("06");
    EXPECT_EQ(NowUma.KettoNum, "2021100005");

    // On an entries list (CardKubun "1") the key is the KettoNum, and only DataKubun 1 rows of the
    // current race answer. So a horse of DataKubun 2, or an entry of race 09, leaves NowUma as it
    // was.
    CardKubun = "1";
    RaceUma_Read("2021100099");
    EXPECT_EQ(NowUma.KettoNum, "2021100099");
    EXPECT_EQ(NowUma.DataKubun, "1");
    RaceUma_Read("2021100005");   // not an entry row
    EXPECT_EQ(NowUma.KettoNum, "2021100099");
    RaceUma_Read("2021100077");   // an entry of another race
    EXPECT_EQ(NowUma.KettoNum, "2021100099");
}

TEST_F(ReadersTest, TokuUmaReadFillsOnlyWhatARegistrationCarries)
{
    insertRow(DataCn, "UMA_RACE", [] {
        QMap<QString, QString> row = raceKey("05", "11");
        row.insert("Umaban", "05");
        return row;
    }());
    // The registration row is keyed by TokuYear, TokuMonthDay, TokuJyoCD, TokuRaceNum and its Num.
    // The "2" that KyakusituKubun must show can come only from the Koryu column, as every column
    // not given here holds its own name.
    insertRow(DataCn, "TOKU", {{"Year", "2026"}, {"MonthDay", "1220"}, {"JyoCD", "06"}, {"RaceNum", "11"},
                               {"Num", "007"}, {"Koryu", "2"}, {"MakeDate", "20261214"}});
    TokuYear = "2026";
    TokuMonthDay = "1220";
    TokuJyoCD = "06";
    TokuRaceNum = "11";
    RaceUma_Read("05");

    TokuUma_Read("007");
    EXPECT_EQ(NowUma.KyakusituKubun, "2");
    EXPECT_EQ(NowUma.MonthDay, "1220");
    EXPECT_EQ(NowUma.JyoCD, "06");
    EXPECT_EQ(NowUma.Futan, "Futan");
    EXPECT_EQ(NowUma.MakeDate.Day, "14");
    EXPECT_EQ(NowUma.Umaban, "05");           // kept from the runner read before
    EXPECT_EQ(NowUma.Fukusyoku, "Fukusyoku");
    EXPECT_EQ(NowUma.RecordSpec, "RecordSpec");

    const QStringList before = runnerMembers(NowUma);
    // An unknown number changes no member.
    TokuUma_Read("008");
    EXPECT_EQ(runnerMembers(NowUma), before);
}

TEST_F(ReadersTest, UmaReadOfAKnownThenAnUnknownThenADeletedHorse)
{
    const QMap<QString, QString> known{{"KettoNum", "2021100001"}, {"DelKubun", "0"}, {"Bamei", "アルファ"},
                                       {"BirthDate", "20210405"}, {"MakeDate", "20261201"}};
    insertRow(DataCn, "UMA", known);
    insertRow(DataCn, "UMA", {{"KettoNum", "2021100003"}, {"DelKubun", "1"}, {"Bamei", "ガンマ"}});
    RsUma.Open(DataCn);

    Uma_Read("2021100001");
    EXPECT_TRUE(UmaFound);
    EXPECT_EQ(horseMembers(UmaInfo), rowOf(columnsOf(DataCn, "UMA"), known));
    EXPECT_EQ(UmaInfo.BirthDate.Year, "2021");
    EXPECT_EQ(UmaInfo.BirthDate.Month, "04");
    EXPECT_EQ(UmaInfo.BirthDate.Day, "05");
    EXPECT_EQ(UmaInfo.BaChakukaisu[2][6], "Ba2Chakukaisu6");
    EXPECT_EQ(UmaInfo.JyotaiChakukaisu[12][1], "Jyotai12Chakukaisu1");

    // An unknown horse clears UmaFound and leaves UmaInfo as it was.
    Uma_Read("2021100002");
    EXPECT_FALSE(UmaFound);
    EXPECT_EQ(UmaInfo.Bamei, "アルファ");

    // A deleted horse (DelKubun 1) also clears UmaFound, but its row is still read into UmaInfo.
    Uma_Read("2021100003");
    EXPECT_FALSE(UmaFound);
    EXPECT_EQ(UmaInfo.KettoNum, "2021100003");

    // With RsUma closed the read finds nothing and does not throw, and UmaInfo keeps the deleted
    // horse.
    RsUma.Close();
    UmaFound = true;
    Uma_Read("2021100001");
    EXPECT_FALSE(UmaFound);
    EXPECT_EQ(UmaInfo.KettoNum, "2021100003");
}

// The horses of a race read at once give the rows the lookups one by one give; only the
// horses of other races are still looked up.
TEST_F(ReadersTest, UmaReadOfTheHorsesOfARaceReadAtOnce)
{
    // Two runners of race 05/11, with post positions taken from the last two digits: 01 and 03.
    for (const char* ketto : {"2021100001", "2021100003"}) {
        QMap<QString, QString> runner = raceKey("05", "11");
        runner.insert("Umaban", QString(ketto).right(2));
        runner.insert("KettoNum", ketto);
        insertRow(DataCn, "UMA_RACE", runner);
    }
    insertRow(DataCn, "UMA", {{"KettoNum", "2021100001"}, {"DelKubun", "0"}, {"Bamei", "アルファ"}});
    insertRow(DataCn, "UMA", {{"KettoNum", "2021100003"}, {"DelKubun", "1"}, {"Bamei", "ガンマ"}});
    insertRow(DataCn, "UMA", {{"KettoNum", "2021100004"}, {"DelKubun", "0"}, {"Bamei", "デルタ"}});
    const QStringList keys{"2021100001", "2021100002", "2021100003", "2021100004"};
    RsUma.Open(DataCn);
    std::vector<std::pair<bool, QStringList>> oneByOne;
    for (const QString& k : keys) {
        Uma_Read(k);
        oneByOne.emplace_back(UmaFound, horseMembers(UmaInfo));
    }

    // The UPDATE runs after ReadRace. Runners 01 and 03 must still answer with their earlier rows,
    // which shows they come from what ReadRace read, while horse 04, not a runner, is looked up
    // again and shows "changed". Horse 02 is found by neither way.
    RsUma.ReadRace("2026", "1213", "05", "11");
    DataCn.Execute("UPDATE UMA SET Bamei = 'changed'");   // read already for the race's horses
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].toStdString());
        Uma_Read(keys[i]);
        EXPECT_EQ(UmaFound, oneByOne[i].first);
        if (keys[i] == "2021100004")
            EXPECT_EQ(UmaInfo.Bamei, "changed");
        else
            EXPECT_EQ(horseMembers(UmaInfo), oneByOne[i].second);
    }
}

TEST_F(ReadersTest, NameLookupsTrimAndGiveEmptyTextsForUnknownCodes)
{
    insertRow(DataCn, "KISYU", {{"KisyuCode", "01234"}, {"KisyuName", "　竹　丘  "}});
    insertRow(DataCn, "CHOKYO", {{"ChokyosiCode", "00111"}, {"ChokyosiName", " 調教 師 "}, {"Syotai", "  "}});
    insertRow(DataCn, "BANUSI", {{"BanusiCode", "000222"}, {"BanusiName", "馬主"}, {"Fukusyoku", " 赤，白襷 "}});

    Kisyu_Read("01234");
    Chokyo_Read("00111");
    Banusi_Read("000222");
    EXPECT_EQ(KisyuFullName, "竹　丘");
    EXPECT_EQ(ChokyoName, "調教 師");
    EXPECT_EQ(ChokyoSyotai, "");
    EXPECT_EQ(BanusiNm, "馬主");
    EXPECT_EQ(BanusiFuku, "赤，白襷");

    // Unknown codes clear every output rather than keeping the previous names.
    Kisyu_Read("99999");
    Chokyo_Read("99999");
    Banusi_Read("999999");
    EXPECT_EQ(KisyuFullName, "");
    EXPECT_EQ(ChokyoName, "");
    EXPECT_EQ(BanusiNm, "");
    EXPECT_EQ(BanusiFuku, "");
}

TEST_F(ReadersTest, BataijyuReadWithoutARowClearsTaijuFoundAndKeepsTheWeights)
{
    QMap<QString, QString> row = raceKey("05", "11");
    // HappyoTime is MMDDhhmm: 12131005 gives month 12, day 13, hour 10 and minute 05.
    row.insert("HappyoTime", "12131005");
    insertRow(DataCn, "BATAIJYU", row);

    Bataijyu_Read("2026", "1213", "05", "11");
    ASSERT_TRUE(TaijuFound);
    EXPECT_EQ(weightMembers(TaijuInfo), rowOf(columnsOf(DataCn, "BATAIJYU"), row));
    EXPECT_EQ(TaijuInfo.HappyoTime.Month, "12");
    EXPECT_EQ(TaijuInfo.HappyoTime.Day, "13");
    EXPECT_EQ(TaijuInfo.HappyoTime.Hour, "10");
    EXPECT_EQ(TaijuInfo.HappyoTime.Minute, "05");
    EXPECT_EQ(TaijuInfo.BataijyuInfo[18].ZogenSa, "ZogenSa18");

    // A miss clears TaijuFound and keeps the weights of race 11.
    Bataijyu_Read("2026", "1213", "05", "12");
    EXPECT_FALSE(TaijuFound);
    EXPECT_EQ(TaijuInfo.RaceNum, "11");
}

TEST_F(ReadersTest, OriginReadTakesTheFirstLineOfTheHorseFromItsGroupFile)
{
    // Each line holds the KettoNum (10 characters), an 18-character name (36 CP932 bytes) and then
    // the text. The cases show that the file is origin/<year>/HY<year><last digit>.dat, so
    // 2015100001 and 2015100011 both use HY20151.dat, and the first line of the horse answers.
    const QString name = QString(18, QChar(0x30A2));   // 18 full-width characters: 36 bytes
    auto line = [&](const QString& kettoNum, const QString& text) {
        return toCp932(kettoNum + name + text) + "\r\n";
    };
    writeBytes(dataPath("origin/2015/HY20151.dat"),
               line("2015100011", "別の馬") + line("2015100001", "最初の由来") + line("2015100001", "二番目")
                   + toCp932("2015100021short\r\n"));

    struct Case { const char* kettoNum; const char* want; };
    const Case cases[] = {
        {"2015100001", "最初の由来"},
        {"2015100011", "別の馬"},
        {"2015100031", ""},      // not in its file
        {"2015100002", ""},      // no file HY20152.dat
        {"2015100021", ""},      // a line too short for its text
        {"../../2015100001", ""},
        {"201510000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kettoNum);
        // A value set before every read shows that each miss clears OriginText.
        OriginText = "previous";
        Origin_Read(c.kettoNum);
        EXPECT_EQ(OriginText, QString::fromUtf8(c.want));
    }
}

TEST_F(ReadersTest, TableChecksAndOddsChecksOfTheRaceInNowRace)
{
    // A fresh database has all three tables, so each table check is true.
    EXPECT_TRUE(SanTanTbl_Check());
    EXPECT_TRUE(CourseTbl_Check());
    EXPECT_TRUE(HassouTbl_Check());

    insertRow(DataCn, "RACE", raceKey("05", "11"));
    Race_Read("2026", "1213", "05", "11");
    // The odds checks look at the race in NowRace. With no head rows all three are false.
    // UmarenFlag "0" then keeps umaren false, WideFlag "1" makes wide true, and a sanrentan head
    // row alone makes that check true.
    EXPECT_FALSE(SanTanOdds_Check());
    EXPECT_FALSE(UmarenOdds_Check());
    EXPECT_FALSE(WideOdds_Check());

    QMap<QString, QString> umaren = raceKey("05", "11");
    umaren.insert("UmarenFlag", "0");
    insertRow(DataCn, "ODDS_UMAREN_HEAD", umaren);
    QMap<QString, QString> wide = raceKey("05", "11");
    wide.insert("WideFlag", "1");
    insertRow(DataCn, "ODDS_WIDE_HEAD", wide);
    insertRow(DataCn, "ODDS_SANRENTAN_HEAD", raceKey("05", "11"));
    EXPECT_TRUE(SanTanOdds_Check());
    EXPECT_FALSE(UmarenOdds_Check());
    EXPECT_TRUE(WideOdds_Check());

    DataCn.ExecuteScript("DROP TABLE ODDS_SANRENTAN_HEAD; DROP TABLE COURSE_CHANGE;");
    // Dropped tables turn the table checks false, while the sanrentan odds check throws on its
    // missing table.
    EXPECT_FALSE(SanTanTbl_Check());
    EXPECT_FALSE(CourseTbl_Check());
    EXPECT_THROW(SanTanOdds_Check(), DbError);
}

// A day whose database cannot be opened: nothing is created, and the readers behave as
// they do on a closed connection: they throw, except the horse reader, which finds none.
TEST_F(ReadersTest, AMissingDayDatabaseIsNotCreatedAndTheReadersSeeAClosedConnection)
{
    // The race, weight and jockey are read first, so the failed reads below can be seen to clear
    // some results and keep others.
    insertRow(DataCn, "RACE", raceKey("05", "11"));
    Race_Read("2026", "1213", "05", "11");
    insertRow(DataCn, "BATAIJYU", raceKey("05", "11"));
    Bataijyu_Read("2026", "1213", "05", "11");
    insertRow(DataCn, "KISYU", {{"KisyuCode", "01234"}, {"KisyuName", "騎手"}});
    Kisyu_Read("01234");

    // DataKubun 9 with SaveMode 1 points the day database at SaveDir, where no file exists.
    KaisaiDataKubun = "9";
    SaveMode = 1;
    SaveDir = folder.path() + "/save";
    DBFileName = "Data20261213.mdb";
    try {
        openDayDatabase();
        FAIL() << "a missing saved week opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Missing);
    }
    EXPECT_FALSE(DataCn.IsOpen());
    EXPECT_FALSE(QFile::exists(SaveDir + "/Data20261213.mdb"));

    EXPECT_THROW(Race_Read("2026", "1213", "05", "11"), DbError);
    // A failed race read clears RaceFound and keeps NowRace.
    EXPECT_FALSE(RaceFound);
    EXPECT_EQ(NowRace.Hondai, "Hondai");
    // A lookup that cannot read is no unknown name: it throws, its results cleared.
    EXPECT_THROW(Bataijyu_Read("2026", "1213", "05", "11"), DbError);
    EXPECT_FALSE(TaijuFound);
    EXPECT_THROW(Kisyu_Read("01234"), DbError);
    EXPECT_EQ(KisyuFullName, "");
    EXPECT_THROW(RsUma.Open(DataCn), DbError);
    // Uma_Read does not throw on the closed connection: it only reports no horse.
    Uma_Read("2021100001");
    EXPECT_FALSE(UmaFound);
    EXPECT_THROW(CourseTbl_Check(), DbError);
    // Closing twice, and closing Link while it is closed, must not throw.
    DB_Close();
    DB_Close();
    LinkDB_Close();
}

TEST_F(ReadersTest, TheDayDatabaseComesFromTheDataFolderOrTheSavedDataFolder)
{
    SaveDir = folder.path() + "/save dir";
    SaveMode = 1;
    struct Case { const char* dataKubun; const char* dbFileName; QString want; };
    // Worked cases: DataKubun 9 with SaveMode 1 takes the file from SaveDir, and the space in
    // "save dir" must survive. Other kinds take it from the data folder. A name that leaves the
    // folder, a date one digit short, or Link.mdb gives "".
    const Case cases[] = {
        {"2", "Data.mdb", dataPath("Data.mdb")},
        {"9", "Data20261213.mdb", SaveDir + "/Data20261213.mdb"},
        {"1", "Data20261206.mdb", dataPath("Data20261206.mdb")},
        {"9", "../Data.mdb", ""},
        {"9", "Data2026121.mdb", ""},
        {"2", "Link.mdb", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dbFileName);
        KaisaiDataKubun = c.dataKubun;
        DBFileName = c.dbFileName;
        EXPECT_EQ(dayDatabasePath(), c.want);
    }

    KaisaiDataKubun = "2";
    DBFileName = "Data.mdb";
    openDayDatabase();
    EXPECT_EQ(DataCn.Path(), dataPath("Data.mdb"));
}

} // namespace
