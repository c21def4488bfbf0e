/*
 * Exercises the race-card frame files Waku.dat and Wakukisi.dat. Each test starts from an empty
 * TestProgramFolder, writes through the save, replace, discard or file calls, and then checks the
 * file's exact CP932 bytes or text and what the readers return. Both line kinds begin with the
 * race number, matched as a whole field. A race line has 0 in its second field, and a runner line
 * has its horse number there. Lines the readers cannot split are skipped on reading and carried
 * over unchanged by every rewrite, while MsgBoxScript records the message each refused or failed
 * write shows.
 */
#include "print/card/WakuFile.h"

#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "support/Cp932File.h"
#include "support/FileSizeLimit.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Builds a runner of race 11 whose jockey name carries its number, so lines told apart by umaban
// stay distinct; chuou defaults to "0", which drops any owner on writing.
WakuRunnerLine runner(int umaban, const QString& bamei, const QString& chuou = "0", const QString& banusi = {})
{
    // Field order is RaceNo, Umaban, Bamei, Kisyu, Yomi, Fuku, Chuou, Banusi; the silks already
    // use a full-width comma, so they pass through the comma rule unchanged.
    return {"11", umaban, bamei, "騎手" + QString::number(umaban), "ｷ", "白，赤袖", chuou, banusi};
}

} // namespace

TEST(WakuFile, WritesRaceAndRunnerLinesInCp932WithCrLf)
{
    TestProgramFolder folder;
    ASSERT_TRUE(saveWakuRaceLine({"11", "16", "冬凪記念", 1, 13}));
    // Chuou "0" means the owner "持ち主" is written as an empty last field, as the expected bytes
    // show.
    ASSERT_TRUE(replaceWakuRunners("11", {{"11", 3, "テストホース", "竹丘", "ﾀ", "白，赤袖", "0", "持ち主"}}));
    EXPECT_EQ(fileBytes(WakuDatPath()),
              toCp932("11,0,16,冬凪記念,1,13\r\n11,3,テストホース,竹丘,ﾀ,白，赤袖,0,\r\n"));

    const auto race = readWakuRaceLine("11");
    ASSERT_TRUE(race);
    EXPECT_EQ(race->Tosu, "16");
    EXPECT_EQ(race->RName, "冬凪記念");
    EXPECT_EQ(race->Trk, 1);
    EXPECT_EQ(race->Kyori, 13);
    // Race "1" does not match the "11" lines, so race numbers are not matched by prefix.
    EXPECT_FALSE(readWakuRaceLine("1"));
}

TEST(WakuFile, CommasSurviveOnlyInTheLastField)
{
    TestProgramFolder folder;
    // Line ends are removed and a comma becomes a full-width comma: "A,B\r\nC" is stored as
    // "A，BC".
    ASSERT_TRUE(saveWakuRaceLine({"11", "16", "A,B\r\nC", 0, 0}));
    // Only the last field, the owner, keeps its plain commas ("X,Y"); runner 2's owner is dropped
    // because its chuou is "0".
    ASSERT_TRUE(replaceWakuRunners("11", {runner(1, "A,B", "1", "X,Y"), runner(2, "馬", "0", "捨てる")}));
    EXPECT_EQ(cp932FileText(WakuDatPath()),
              "11,0,16,A，BC,0,0|11,1,A，B,騎手1,ｷ,白，赤袖,1,X,Y|11,2,馬,騎手2,ｷ,白，赤袖,0,|");

    const auto runners = readWakuRunners("11", 16);
    ASSERT_EQ(runners.size(), 2u);
    EXPECT_EQ(runners[0].Bamei, "A，B");
    EXPECT_EQ(runners[0].Banusi, "X,Y");
    EXPECT_EQ(runners[1].Banusi, "");
}

TEST(WakuFile, ReadersPassOverLinesThatCannotBeCutAndRewritesKeepThem)
{
    TestProgramFolder folder;
    // Lines that cannot be cut are a lone field, a non-numeric umaban, a non-numeric head count or
    // track, and a runner line with too few fields.
    writeCp932File(WakuDatPath(), "11\r\n"
                             "11,x,馬,騎手,ｷ,白,0,\r\n"
                             "11,0,abc,名,x,1\r\n"
                             "11,0,30,長い,1,2\r\n"
                             "11,0,12,後,0,0\r\n"
                             "11,2,二,騎,ｷ,白,0,\r\n"
                             "11,4,四,騎,ｷ,白,1,主\r\n"
                             "11,2,二の後,騎,ｷ,白,0,\r\n"
                             "11,5,上,騎,ｷ\r\n"
                             "1,0,8,一,2,5\r\n");
    // Two race lines for 11 parse, and the first in file order is the one returned.
    const auto race = readWakuRaceLine("11");
    ASSERT_TRUE(race);
    EXPECT_EQ(race->RName, "長い");
    EXPECT_EQ(race->Tosu, "10");  // 30 is beyond 18

    // Both umaban-2 lines are returned in file order, so duplicates are not merged.
    const auto runners = readWakuRunners("11", 3);  // runner 4 is beyond the count
    ASSERT_EQ(runners.size(), 2u);
    EXPECT_EQ(runners[0].Bamei, "二");
    EXPECT_EQ(runners[1].Bamei, "二の後");

    // Discarding removes only the parseable runner lines of race 11; the unparseable "11,x" and
    // "11,5,上" lines and race 1's line stay where they were.
    ASSERT_TRUE(discardWakuRunners("11"));
    EXPECT_EQ(cp932FileText(WakuDatPath()),
              "11|11,x,馬,騎手,ｷ,白,0,|11,0,abc,名,x,1|11,0,30,長い,1,2|11,0,12,後,0,0|11,5,上,騎,ｷ|1,0,8,一,2,5|");

    // Saving a race line removes every parseable race line of 11, both the "30" and the "12" ones,
    // and appends the new line at the end.
    ASSERT_TRUE(saveWakuRaceLine({"11", "14", "新", 2, 3}));
    EXPECT_EQ(cp932FileText(WakuDatPath()), "11|11,x,馬,騎手,ｷ,白,0,|11,0,abc,名,x,1|11,5,上,騎,ｷ|1,0,8,一,2,5|11,0,14,新,2,3|");
}

TEST(WakuFile, RunnerLinesOfARaceAreReplacedTogetherAtTheEnd)
{
    TestProgramFolder folder;
    writeCp932File(WakuDatPath(), "11,0,10,名,0,0\r\n11,1,旧,騎,ｷ,白,0,\r\n12,1,他,騎,ｷ,白,0,\r\n");
    // The old runner lines of 11 go, race 12's line keeps its place, and the new runners are
    // appended in the order given.
    ASSERT_TRUE(replaceWakuRunners("11", {runner(1, "一"), runner(2, "二"), runner(4, "四")}));
    EXPECT_EQ(cp932FileText(WakuDatPath()),
              "11,0,10,名,0,0|12,1,他,騎,ｷ,白,0,|11,1,一,騎手1,ｷ,白，赤袖,0,|11,2,二,騎手2,ｷ,白，赤袖,0,|"
              "11,4,四,騎手4,ｷ,白，赤袖,0,|");
    // Race 12 has only a runner line, which is enough to count as having lines.
    EXPECT_TRUE(wakuRaceHasLines("12"));
    EXPECT_FALSE(wakuRaceHasLines("1"));
}

// What a runner line reads back as once written: the same, but for the characters a line
// of the file cannot hold (a comma before the last field, a character CP932 lacks).
TEST(WakuFile, RunnerLinesReadBackAsWritten)
{
    // Each case pairs a runner as written with the runner it is expected to read back as.
    struct Case {
        const char* what;
        WakuRunnerLine written;
        WakuRunnerLine read;
    };
    const Case cases[] = {
        {"not central", {"11", 1, "馬", "騎手", "ｷ", "赤", "0", ""}, {"11", 1, "馬", "騎手", "ｷ", "赤", "0", ""}},
        {"not central, an owner dropped", {"11", 1, "馬", "騎手", "ｷ", "赤", "0", "主"}, {"11", 1, "馬", "騎手", "ｷ", "赤", "0", ""}},
        {"central", {"11", 2, "馬", "騎手", "ｷ", "赤", "1", "主"}, {"11", 2, "馬", "騎手", "ｷ", "赤", "1", "主"}},
        {"flag 2 keeps its owner", {"11", 3, "馬", "", "", "", "2", "主"}, {"11", 3, "馬", "", "", "", "2", "主"}},
        {"never confirmed", {"11", 4, "", "騎手", "ｷ", "", "", "主"}, {"11", 4, "", "騎手", "ｷ", "", "", ""}},
        {"commas", {"11", 5, "A,B", "騎,手", ",", "白,赤", "1", "X,Y,"}, {"11", 5, "A，B", "騎，手", "，", "白，赤", "1", "X,Y,"}},
        {"outside CP932", {"11", 6, "馬🐎", "髙𠮷", "ｷ", "赤", "1", "主😀"}, {"11", 6, "馬?", "髙?", "ｷ", "赤", "1", "主?"}},
        {"line ends", {"11", 7, "馬\r\n", "騎手", "ｷ", "赤\n", "1", "主\r"}, {"11", 7, "馬", "騎手", "ｷ", "赤", "1", "主"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestProgramFolder folder;
        ASSERT_TRUE(replaceWakuRunners("11", {c.written}));
        // The second pass reads what the first rewrote, so any change made on reading would show
        // up as a mismatch here.
        for (int pass = 1; pass <= 2; ++pass) {   // what was read writes back unchanged
            const auto runners = readWakuRunners("11", 18);
            ASSERT_EQ(runners.size(), 1u);
            const WakuRunnerLine& r = runners[0];
            // Comparing as string lists makes a failure print every field of both runners at once.
            EXPECT_EQ(QStringList({r.RaceNo, QString::number(r.Umaban), r.Bamei, r.Kisyu, r.Yomi, r.Fuku, r.Chuou, r.Banusi}),
                      QStringList({c.read.RaceNo, QString::number(c.read.Umaban), c.read.Bamei, c.read.Kisyu, c.read.Yomi,
                                   c.read.Fuku, c.read.Chuou, c.read.Banusi}));
            ASSERT_TRUE(replaceWakuRunners("11", runners));
        }
    }
}

// Race numbers are matched by their stored bytes: a line whose number does not decode is
// no race's and stays byte for byte; a number the file cannot hold is not written.
TEST(WakuFile, ALineWhoseRaceNumberDoesNotDecodeIsKeptAsItIs)
{
    TestProgramFolder folder;
    // A runner line whose race-number bytes are written raw, bypassing the CP932 encoder.
    const QByteArray undecodable = QByteArray("\x85\x40,1,") + toCp932("馬,騎手,ｷ,赤,0,") + "\r\n";
    const QByteArray other = toCp932("?,1,問,騎手,ｷ,赤,0,\r\n");   // the number it would be written back as
    {
        QFile file(WakuDatPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(undecodable + other);
    }
    const QString decoded = fromCp932("\x85\x40");
    ASSERT_EQ(decoded, QString(QChar(0xFFFD)));
    // The decoded number matches no line, because lines are matched by their stored bytes.
    EXPECT_TRUE(readWakuRunners(decoded, 18).empty());
    EXPECT_FALSE(wakuRaceHasLines(decoded));
    const auto question = readWakuRunners("?", 18);
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(question[0].Bamei, "問");

    MsgBoxScript script;
    // Each of these three writes is refused with a message: two carry a race number that cannot be
    // encoded, and "1,2" would add a field to the line.
    EXPECT_FALSE(replaceWakuRunners(decoded, {{decoded, 1, "新", "騎手", "ｷ", "赤", "0", ""}}));
    EXPECT_FALSE(saveWakuRaceLine({decoded, "10", "名", 0, 0}));
    EXPECT_FALSE(replaceWakuRunners("1,2", {}));
    EXPECT_EQ(script.prompts().size(), 3);
    // None of the refused writes touched the file.
    EXPECT_EQ(fileBytes(WakuDatPath()), undecodable + other);

    // Writing and then discarding race 11 leaves both foreign lines byte for byte.
    ASSERT_TRUE(replaceWakuRunners("11", {runner(1, "一")}));
    ASSERT_TRUE(discardWakuRunners("11"));
    EXPECT_EQ(fileBytes(WakuDatPath()), undecodable + other);
}

TEST(WakuFile, DiscardWithoutAFileCreatesNone)
{
    TestProgramFolder folder;
    // Discarding with no file succeeds, and no empty file is created.
    EXPECT_TRUE(discardWakuRunners("11"));
    EXPECT_FALSE(QFile::exists(WakuDatPath()));
    EXPECT_FALSE(wakuRaceHasLines("11"));
    EXPECT_TRUE(readWakuRunners("11", 18).empty());
}

TEST(WakuFile, AFailedRewriteLeavesTheOldFileWholeAndNamesIt)
{
    TestProgramFolder folder;
    // Two hundred double-byte kanji make this line alone over 400 bytes, so any rewrite that keeps
    // it exceeds the 100-byte limit.
    const QString old = QString("12,0,10,%1,0,0\r\n").arg(QString(200, QChar(u'名')));
    writeCp932File(WakuDatPath(), old);
    writeCp932File(WakuKisiPath(), "ﾀ,竹丘,白\r\n");
    MsgBoxScript script;
    {
        FileSizeLimit limit(100);  // the new file cannot be written whole
        EXPECT_FALSE(saveWakuRaceLine({"11", "16", "名", 1, 13}));
        // The silks string of 200 kanji is likewise too long to fit, which makes the Wakukisi.dat
        // rewrite fail.
        EXPECT_FALSE(fileWakuKisi({"ｱ", "安藤", QString(200, QChar(u'白'))}));
    }
    EXPECT_EQ(fileBytes(WakuDatPath()), toCp932(old));
    EXPECT_EQ(fileBytes(WakuKisiPath()), toCp932("ﾀ,竹丘,白\r\n"));
    ASSERT_EQ(script.prompts().size(), 2);
    EXPECT_TRUE(script.prompts()[0].contains("Waku.dat"));
    EXPECT_TRUE(script.prompts()[1].contains("Wakukisi.dat"));
    EXPECT_EQ(script.flags()[0] & vbCritical, vbCritical);
    // Only the database files and the two data files remain, so a failed rewrite leaves no extra
    // file in the data folder.
    EXPECT_EQ(QDir(folder.dataPath("")).entryList(QDir::Files), QStringList({"DataClr.mdb", "LinkClr.mdb", "Waku.dat", "Wakukisi.dat"}));
}

TEST(WakuFile, AnUnreadableFileIsNotReplaced)
{
    TestProgramFolder folder;
    ASSERT_TRUE(QDir().mkpath(WakuDatPath()));  // a folder where the file should be
    MsgBoxScript script;
    EXPECT_FALSE(saveWakuRaceLine({"11", "16", "名", 1, 13}));
    // The folder survives the refused write; it is neither removed nor replaced by a file.
    EXPECT_TRUE(QFileInfo(WakuDatPath()).isDir());
    ASSERT_EQ(script.prompts().size(), 1);
    EXPECT_TRUE(script.prompts()[0].contains("Waku.dat"));
}

TEST(WakuFile, JockeysAreFiledOncePerNameAndSorted)
{
    TestProgramFolder folder;
    ASSERT_TRUE(fileWakuKisi({"ﾀ", "竹丘", "白"}));
    ASSERT_TRUE(fileWakuKisi({"ｱ", "安藤", "青，赤袖"}));
    // Filing ﾀ again replaces its earlier line instead of adding a second one; its silks, as the
    // last field, keep their plain comma.
    ASSERT_TRUE(fileWakuKisi({"ﾀ", "竹丘", "黄,緑"}));
    // The ｱ line comes first even though it was filed after ﾀ, so the file is sorted rather than
    // kept in filing order.
    EXPECT_EQ(cp932FileText(WakuKisiPath()), "ｱ,安藤,青，赤袖|ﾀ,竹丘,黄,緑|");

    const auto jockeys = readWakuKisi();
    ASSERT_EQ(jockeys.size(), 2u);
    EXPECT_EQ(jockeys[1].Kisyu, "竹丘");
    EXPECT_EQ(jockeys[1].Fuku, "黄,緑");
}

TEST(WakuFile, StoredCountsOutOfRangeLoadAsDefaults)
{
    struct Case { const char* stored; const char* tosu; const char* busu; const char* rno; };
    // Head count keeps 5 to 18 and otherwise gives "10"; copies keep 1 to 50, otherwise "1"; race
    // number keeps 0 to 12, otherwise "1". For example, "13" gives "13", "13", "1", and "0" gives
    // "10", "1", "0".
    const Case cases[] = {
        {"5", "5", "5", "5"}, {"18", "18", "18", "1"}, {"4", "10", "4", "4"}, {"19", "10", "19", "1"},
        {"1", "10", "1", "1"}, {"50", "10", "50", "1"}, {"0", "10", "1", "0"}, {"51", "10", "1", "1"},
        {"", "10", "1", "1"}, {"abc", "10", "1", "1"}, {"-3", "10", "1", "1"}, {"1.5", "10", "1", "1"},
        {"12", "12", "12", "12"}, {"13", "13", "13", "1"}, {"-1", "10", "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(loadedWakuTosu(c.stored), c.tosu);
        EXPECT_EQ(loadedWakuBusu(c.stored), c.busu);
        EXPECT_EQ(loadedWakuRNo(c.stored), c.rno);
    }
}
