// The sample week that mksample writes tells one story: imported as by a new user's first
// update (with the real-time body weights and changes of both days), its masters count
// the results it holds, its body weights, ages, sexes, weights carried and prize money fit
// the races, and its odds of every bet follow from one set of win probabilities a race.
#include "sample/Calendar.h"
#include "sample/SampleCareer.h"

#include "access/CodeConv.h"
#include "access/Connections.h"
#include "access/GradeEdit.h"
#include "access/SharedState.h"
#include "download/clsDBConnect.h"
#include "download/frmDataImport.h"
#include "import/DownloadState.h"
#include "platform/db/Recordset.h"
#include "recordfolder/RecordFolderLink.h"
#include "platform/ui/MsgBox.h"
#include "support/QStringPrint.h"
#include "support/TestProgramFolder.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace {

using Row = std::map<QString, QString>;

const QString kRaceJoin = " JOIN RACE r ON r.Year = u.Year AND r.MonthDay = u.MonthDay AND r.JyoCD = u.JyoCD"
                          " AND r.Kaiji = u.Kaiji AND r.Nichiji = u.Nichiji AND r.RaceNum = u.RaceNum";

class SampleWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<TestProgramFolder>();
        folder->makeDataDb();
        folder->makeLinkDb();
        CodeConv.FileName(folder->path() + "/CodeTable.csv");
        setRecordFolder(TestProgramFolder::builtProgramFolder() + "/sample");
        {
            MsgBoxScript boxes;
            frmDataImport update(std::make_unique<RecordFolderLink>());
            update.today = [] { return QDate(); };  // as the first start
            update.Form_Load();
            update.cmdRead_Click();
            ASSERT_EQ(boxes.prompts(), QStringList{"データの更新を終了しました"});
        }
        DB_Close();
        LinkDB_Close();
        // The real-time data a user fetches from the windows: the body weights and the day-of
        // changes of both days, the odds of every race, Saturday's payouts.
        DownKind = "RACE";
        DownSpec = "HARAI";
        const QString rt = TestProgramFolder::builtProgramFolder() + "/sample/rt/";
        std::vector<std::pair<QString, QString>> reads;
        for (const char* spec : {"0B11", "0B14"})
            for (const char* day : {"20261219", "20261220"})
                reads.push_back({spec, day});
        for (const QString& file : QDir(rt + "0B30").entryList({"*.txt"}))
            reads.push_back({"0B30", file.left(12)});
        reads.push_back({"0B12", "20261219"});
        RecordFolderLink link;
        link.JVInit("SID");
        for (const auto& [spec, key] : reads) {
            ASSERT_EQ(link.JVRealTimeOpen(spec, key), JVOk);
            clsDBConnect db;
            for (;;) {
                QByteArray buff;
                QString file;
                const int r = link.JVRead(buff, 110000, file);
                if (r == JVEndOfFile)
                    continue;
                if (r <= 0)
                    break;
                db.SetData(buff, 110000);
            }
            EXPECT_EQ(db.NotStoredCount(), 0) << qPrintable(spec + " " + key);
            link.JVClose();
        }
        CnImport.Close();
        cn = std::make_unique<Connection>();
        cn->Open(folder->dataPath("Data.mdb"));
    }
    static void TearDownTestSuite()
    {
        cn.reset();
        folder.reset();
    }

    static std::vector<Row> rows(const QString& sql, const QVariantList& params = {})
    {
        std::vector<Row> all;
        for (Recordset rs(*cn, sql, params); !rs.Eof(); rs.MoveNext()) {
            Row row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row[rs.FieldName(i)] = rs.Text(i);
            all.push_back(row);
        }
        return all;
    }
    static int count(const QString& sql, const QVariantList& params = {})
    {
        return rows("SELECT count(*) AS n FROM " + sql, params).front().at("n").toInt();
    }

    // What a horse had before a day it was entered on: starts, wins, prize money and the
    // earnings that count for the class (half of each win's prize), from its master (which
    // counts every result the sample holds) less its listed starts of that day and after.
    // By registration number and day (yyyymmdd).
    struct Standing {
        int starts = 0;
        int wins = 0;
        long prize = 0;
        long earnings = 0;
        int jumpWins = 0;
    };
    static std::map<std::pair<QString, QString>, Standing> standings()
    {
        std::map<QString, Standing> total;
        for (const Row& uma : rows("SELECT KettoNum, RaceCount, SogoChakukaisu1, RuikeiHonsyoHeiti,"
                                   " RuikeiSyutokuHeichi, Ba7Chakukaisu1 FROM UMA"))
            total[uma.at("KettoNum")] = {uma.at("RaceCount").toInt(), uma.at("SogoChakukaisu1").toInt(),
                                         uma.at("RuikeiHonsyoHeiti").toLong(), uma.at("RuikeiSyutokuHeichi").toLong(),
                                         uma.at("Ba7Chakukaisu1").toInt()};
        const std::vector<Row> entries = rows("SELECT u.KettoNum, u.Year || u.MonthDay AS Day, u.DataKubun,"
                                              " u.KakuteiJyuni, u.Honsyokin, u.IJyoCD, r.TrackCD FROM UMA_RACE u"
                                              + kRaceJoin + " ORDER BY u.KettoNum, Day DESC");
        std::map<std::pair<QString, QString>, Standing> before;
        Standing later;  // the listed results from the day on
        QString horse;
        for (const Row& e : entries) {
            if (e.at("KettoNum") != horse) {
                horse = e.at("KettoNum");
                later = {};
            }
            const auto day = std::pair(horse, e.at("Day"));
            const bool started = e.at("IJyoCD") != "1" && e.at("IJyoCD") != "2" && e.at("IJyoCD") != "3";
            if (e.at("DataKubun") == "7" && started) {
                const bool won = e.at("KakuteiJyuni") == "01";
                later.starts += 1;
                later.wins += won;
                later.prize += e.at("Honsyokin").toLong();
                later.earnings += won ? e.at("Honsyokin").toLong() / 2 : 0;
                later.jumpWins += won && e.at("TrackCD").toInt() >= 51;
            }
            const Standing& t = total.at(horse);
            before[day] = {t.starts - later.starts, t.wins - later.wins, t.prize - later.prize,
                           t.earnings - later.earnings, t.jumpWins - later.jumpWins};
        }
        return before;
    }

    static inline std::unique_ptr<TestProgramFolder> folder;
    static inline std::unique_ptr<Connection> cn;
};

// A stored result as the master counts it, classified by the program's code table.
samplecareer::CareerRun runOf(const Row& run)
{
    const QString track = run.at("TrackCD");
    const bool dirt = CodeConv.GetCodeName("2009", track, 5) == "1";
    const int kyori = run.at("Kyori").toInt();
    if (CodeConv.GetCodeName("2009", track, 5) == "2")  // over the jumps: their own rows, no distance's
        return {7, 0, samplecareer::jumpGoingRow(run.at("SibaBabaCD").toInt()), run.at("KakuteiJyuni").toInt(),
                run.at("KyakusituKubun").toInt(), run.at("Honsyokin").toLong()};
    const int band = kyori <= 1600 ? 1 : kyori <= 2200 ? 2 : 3;
    const int going = (dirt ? run.at("DirtBabaCD") : run.at("SibaBabaCD")).toInt();
    return {CodeConv.GetCodeName("2009", track, 4).toInt(), (dirt ? 3 : 0) + band, (dirt ? 4 : 0) + going,
            run.at("KakuteiJyuni").toInt(), run.at("KyakusituKubun").toInt(), run.at("Honsyokin").toLong()};
}

QString counts(const Row& uma, const QString& prefix)
{
    QStringList c;
    for (int k = 1; k <= 6; ++k)
        c << QString::number(uma.at(prefix + QString::number(k)).toInt());
    return c.join('-');
}

QString counts(const samplecareer::Career::Counts& c)
{
    QStringList text;
    for (int k = 1; k <= 6; ++k)
        text << QString::number(c[k]);
    return text.join('-');
}

} // namespace

TEST_F(SampleWorld, EveryMasterCountsItsEarlierCareerAndTheResultsTheSampleHolds)
{
    const std::vector<Row> horses = rows("SELECT * FROM UMA ORDER BY KettoNum");
    ASSERT_GT(horses.size(), 600u);
    int withListedRuns = 0;
    for (const Row& uma : horses) {
        const QString ketto = uma.at("KettoNum");
        SCOPED_TRACE(ketto.toStdString() + " " + uma.at("Bamei").toStdString());
        samplecareer::Career listed, expected;
        for (const Row& run : rows("SELECT u.*, r.TrackCD, r.Kyori, r.SibaBabaCD, r.DirtBabaCD FROM UMA_RACE u"
                                   + kRaceJoin + " WHERE u.KettoNum = ? AND u.DataKubun = '7'"
                                   " AND u.IJyoCD NOT IN ('1', '2', '3')",
                                   {ketto})) {
            listed.add(runOf(run));
            expected.add(runOf(run));
        }
        for (const samplecareer::CareerRun& run : samplecareer::earlierCareer(ketto))
            expected.add(run);
        withListedRuns += listed.races > 0;
        EXPECT_EQ(counts(uma, "SogoChakukaisu"), counts(expected.sogo));
        EXPECT_EQ(counts(uma, "ChuoChakukaisu"), counts(expected.sogo));
        for (int k = 1; k <= 6; ++k)
            EXPECT_GE(uma.at("SogoChakukaisu" + QString::number(k)).toInt(), listed.sogo[k]) << "count " << k;
        for (int row = 1; row <= 7; ++row)
            EXPECT_EQ(counts(uma, "Ba" + QString::number(row) + "Chakukaisu"), counts(expected.ba[row])) << "Ba" << row;
        for (int row = 1; row <= 12; ++row)
            EXPECT_EQ(counts(uma, "Jyotai" + QString::number(row) + "Chakukaisu"), counts(expected.jyotai[row]))
                << "Jyotai" << row;
        for (int row = 1; row <= 6; ++row)
            EXPECT_EQ(counts(uma, "Kyori" + QString::number(row) + "Chakukaisu"), counts(expected.kyori[row]))
                << "Kyori" << row;
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(uma.at("Kyakusitu" + QString::number(k)).toInt(), expected.style[k]) << "style " << k;
        EXPECT_EQ(uma.at("RaceCount").toInt(), expected.races);
        EXPECT_EQ(uma.at("RuikeiHonsyoHeiti").toLong(), expected.honsyo);
        if (::testing::Test::HasFailure())
            break;  // one horse tells the fault
    }
    EXPECT_GT(withListedRuns * 10, static_cast<int>(horses.size()) * 8) << "most horses list past runs";
}

TEST_F(SampleWorld, EveryListedRunHasItsRaceAndItsValues)
{
    EXPECT_EQ(count("UMA_RACE u WHERE NOT EXISTS (SELECT 1 FROM RACE r WHERE r.Year = u.Year AND r.MonthDay ="
                    " u.MonthDay AND r.JyoCD = u.JyoCD AND r.Kaiji = u.Kaiji AND r.Nichiji = u.Nichiji AND"
                    " r.RaceNum = u.RaceNum)"),
              0);
    EXPECT_EQ(count("UMA_RACE WHERE DataKubun = '7' AND IJyoCD = '0' AND (Futan = '000' OR Time = '0000' OR"
                    " trim(Time) = '' OR BaTaijyu = '000' OR Odds = '0000' OR Ninki = '00' OR KakuteiJyuni = '00')"),
              0);
    // Each result's popularity is the rank of its win odds among the starters (not those
    // scratched or excluded at the gate), its prize that of its place.
    EXPECT_EQ(count("UMA_RACE u WHERE DataKubun = '7' AND IJyoCD NOT IN ('1', '2') AND CAST(Ninki AS INTEGER) <> 1 +"
                    " (SELECT count(*) FROM UMA_RACE o WHERE o.Year = u.Year AND o.MonthDay = u.MonthDay AND o.JyoCD ="
                    " u.JyoCD AND o.RaceNum = u.RaceNum AND o.IJyoCD NOT IN ('1', '2') AND CAST(o.Odds AS INTEGER) <"
                    " CAST(u.Odds AS INTEGER))"),
              0);
    EXPECT_EQ(count("UMA_RACE u" + kRaceJoin + " WHERE u.DataKubun = '7' AND u.KakuteiJyuni <> '00' AND"
                    " CAST(u.KakuteiJyuni AS INTEGER) <= 5"
                    " AND u.Honsyokin <> CASE u.KakuteiJyuni WHEN '01' THEN r.Honsyokin1 WHEN '02' THEN"
                    " r.Honsyokin2 WHEN '03' THEN r.Honsyokin3 WHEN '04' THEN r.Honsyokin4 ELSE r.Honsyokin5 END"),
              0);
    // The winner's time is the sum of the race's laps.
    for (const Row& race : rows("SELECT * FROM RACE WHERE DataKubun = '7'")) {
        int laps = 0;
        for (int f = 1; f <= 25; ++f)
            laps += race.at("LapTime" + QString::number(f)).toInt();
        const Row winner = rows("SELECT Time FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND"
                                " RaceNum = ? AND KakuteiJyuni = '01'",
                                {race.at("Year"), race.at("MonthDay"), race.at("JyoCD"), race.at("RaceNum")})
                               .front();
        const QString t = winner.at("Time");
        ASSERT_EQ(t.left(1).toInt() * 600 + t.mid(1).toInt(), laps) << qPrintable(race.at("MonthDay") + race.at("JyoCD") + race.at("RaceNum"));
    }
}

TEST_F(SampleWorld, TodaysBodyWeightChangeIsFromTheLastRun)
{
    int checked = 0;
    for (const Row& w : rows("SELECT * FROM BATAIJYU ORDER BY MonthDay, JyoCD, RaceNum")) {
        for (int p = 1; p <= 18; ++p) {
            const QString n = QString::number(p);
            if (w.at("Umaban" + n).trimmed().isEmpty() || w.at("Bataijyu" + n).trimmed().isEmpty())
                continue;
            const std::vector<Row> runner = rows("SELECT KettoNum FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND"
                                                 " JyoCD = ? AND RaceNum = ? AND Umaban = ?",
                                                 {w.at("Year"), w.at("MonthDay"), w.at("JyoCD"), w.at("RaceNum"),
                                                  w.at("Umaban" + n)});
            ASSERT_EQ(runner.size(), 1u);
            // The last run weighed: a runner scratched before the start was not.
            const std::vector<Row> last = rows("SELECT BaTaijyu FROM UMA_RACE WHERE KettoNum = ? AND DataKubun = '7'"
                                               " AND IJyoCD <> '1' AND Year || MonthDay < ?"
                                               " ORDER BY Year || MonthDay DESC LIMIT 1",
                                               {runner[0].at("KettoNum"), w.at("Year") + w.at("MonthDay")});
            if (last.empty())
                continue;  // a debut
            const int change = (w.at("ZogenFugo" + n) == "-" ? -1 : 1) * w.at("ZogenSa" + n).trimmed().toInt();
            EXPECT_EQ(w.at("Bataijyu" + n).toInt() - last[0].at("BaTaijyu").toInt(), change)
                << qPrintable(w.at("MonthDay") + w.at("JyoCD") + w.at("RaceNum") + " " + n);
            EXPECT_LE(std::abs(change), 24) << "the most after a long rest";
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
    // Saturday's results weigh what the day's body weights said.
    EXPECT_EQ(count("UMA_RACE u JOIN BATAIJYU b ON b.Year = u.Year AND b.MonthDay = u.MonthDay AND b.JyoCD = u.JyoCD"
                    " AND b.RaceNum = u.RaceNum WHERE u.MonthDay = '1219' AND u.Umaban = '01' AND"
                    " b.Bataijyu1 <> u.BaTaijyu"),
              0);
}

// A first start has no body weight before it: its change is not known ("999"), on the
// day's weights and in its result; every later run has one.
TEST_F(SampleWorld, AFirstStartHasNoBodyWeightChange)
{
    std::set<QString> raced;  // horses with a listed start before the row's day
    int firsts = 0;
    for (const Row& r : rows("SELECT u.KettoNum, u.Year || u.MonthDay AS Day, u.JyoCD, u.RaceNum, u.Umaban,"
                             " u.DataKubun, u.ZogenFugo, u.ZogenSa, u.IJyoCD, r.JyokenCD5 FROM UMA_RACE u" + kRaceJoin
                             + " ORDER BY u.KettoNum, Day")) {
        const QString ketto = r.at("KettoNum");
        const bool first = samplecareer::earlierCareer(ketto).empty() && !raced.contains(ketto);
        QString fugo = r.at("ZogenFugo"), sa = r.at("ZogenSa");
        if (r.at("DataKubun") == "7" && r.at("IJyoCD") == "1")
            continue;  // not weighed: scratched before the start
        if (r.at("DataKubun") != "7") {
            const std::vector<Row> day = rows("SELECT * FROM BATAIJYU WHERE Year || MonthDay = ? AND JyoCD = ? AND"
                                              " RaceNum = ?", {r.at("Day"), r.at("JyoCD"), r.at("RaceNum")});
            const QString n = QString::number(r.at("Umaban").toInt());
            if (day.empty() || day[0].at("Bataijyu" + n).trimmed().isEmpty())
                continue;  // not weighed: scratched
            fugo = day[0].at("ZogenFugo" + n);
            sa = day[0].at("ZogenSa" + n);
        }
        SCOPED_TRACE(qPrintable(ketto + " " + r.at("Day") + " " + r.at("JyoCD") + " " + r.at("RaceNum") + "R"));
        if (r.at("JyokenCD5") == "701") {
            EXPECT_TRUE(first) << "a debut race holds first starts only";
        }
        if (first) {
            ++firsts;
            EXPECT_EQ(sa, "999");
            EXPECT_EQ(fugo, " ");
        } else {
            EXPECT_NE(sa, "999");
        }
        if (r.at("DataKubun") == "7" && r.at("IJyoCD") != "1" && r.at("IJyoCD") != "2")
            raced.insert(ketto);
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(firsts, 40);
}

// Every graded race, this week's and next week's, is an international race and reads G, not
// Jpn; every race carries the symbol of its conditions, which name the races for fillies,
// those mixed with foreign-bred horses and those for designated horses and jockeys.
TEST_F(SampleWorld, GradedRacesReadGAndEveryRaceCarriesItsSymbol)
{
    int graded = 0;
    for (const char* table : {"RACE", "TOKU_RACE"})
        for (const Row& race : rows(QString("SELECT * FROM ") + table + " WHERE GradeCD IN ('A', 'B', 'C')")) {
            ++graded;
            const QString name = race.at("Hondai").trimmed();
            const QString label = Grade_Edit("2", race.at("DataKubun"), race.at("Year"), race.at("KigoCD"),
                                             race.at("GradeCD"), race.at("Ryakusyo6"));
            EXPECT_TRUE(label.startsWith("(G")) << qPrintable(name + label);
            EXPECT_EQ(Grade_Edit("4", race.at("DataKubun"), race.at("Year"), race.at("KigoCD"), race.at("GradeCD"),
                                 race.at("Ryakusyo6")),
                      CodeConv.GetCodeName("2003", race.at("GradeCD"), 3))
                << qPrintable(name);
        }
    EXPECT_GE(graded, 2);
    std::map<QString, int> shown;  // the symbols' texts as the card shows them
    for (const Row& race : rows("SELECT KigoCD, count(*) AS n FROM RACE GROUP BY KigoCD")) {
        const QString text = CodeConv.GetCodeName("2006", race.at("KigoCD"), 1);
        EXPECT_TRUE(!text.isEmpty() || race.at("KigoCD") == "000") << qPrintable(race.at("KigoCD"));
        for (const char* part : {"(混合)", "(国際)", "(特指)", "[指定]", "(指定)", "牝"})
            if (text.contains(QString::fromUtf8(part)))
                shown[QString::fromUtf8(part)] += race.at("n").toInt();
    }
    for (const char* part : {"(混合)", "(国際)", "(特指)", "[指定]", "(指定)", "牝"})
        EXPECT_GT(shown[QString::fromUtf8(part)], 0) << part;
    EXPECT_GT(shown[QString::fromUtf8("(混合)")] * 2, count("RACE")) << "most races mixed";
    EXPECT_EQ(count("RACE WHERE JyokenCD5 IN ('701', '703', '005', '010', '016') AND KigoCD LIKE 'N%'"), 0)
        << "international races are open ones";
}

TEST_F(SampleWorld, AgesSexesAndWeightsFitTheConditions)
{
    EXPECT_EQ(count("UMA_RACE u" + kRaceJoin + " WHERE r.SyubetuCD = '11' AND u.Barei <> '02'"), 0);
    EXPECT_EQ(count("UMA_RACE u" + kRaceJoin + " WHERE r.SyubetuCD = '12' AND u.Barei <> '03'"), 0);
    EXPECT_EQ(count("UMA_RACE u" + kRaceJoin + " WHERE r.SyubetuCD IN ('13', '18') AND CAST(u.Barei AS INTEGER) < 3"),
              0);
    EXPECT_GT(count("RACE WHERE SyubetuCD = '12' AND MonthDay < '0910'"), 0) << "three-year-olds' races in the summer";
    EXPECT_EQ(count("RACE WHERE SyubetuCD = '12' AND MonthDay >= '0910' AND GradeCD NOT IN ('A', 'B', 'C')"), 0)
        << "and none after it but their graded races";
    EXPECT_GT(count("RACE WHERE substr(KigoCD, 2, 1) = '2'"), 0) << "a fillies' race";
    EXPECT_EQ(count("UMA_RACE u" + kRaceJoin + " WHERE substr(r.KigoCD, 2, 1) = '2' AND u.SexCD <> '2'"), 0);
    EXPECT_EQ(count("UMA_RACE WHERE SexCD = '3' AND Barei = '02'"), 0) << "no two-year-old geldings";
    // By age and sex on today's scale: two-year-olds 56 kg, fillies 55, three-year-olds 57 kg
    // among themselves; among three-year-olds and up 58 kg, the three-year-olds 3 kg less in
    // July and August, 2 kg in September, 1 kg from October; fillies and mares 2 kg less; an
    // apprentice carries his allowance less (code 5, a woman's ◇, 2 kg). Over the jumps 60 kg,
    // in a J・GI 63 kg, the three-year-olds and the mares 2 kg less, no allowance.
    for (const Row& r : rows("SELECT u.Barei, u.SexCD, u.Futan, u.MinaraiCD, r.JyuryoCD, r.SyubetuCD, r.MonthDay,"
                             " r.GradeCD FROM UMA_RACE u" + kRaceJoin
                             + " WHERE r.JyuryoCD IN ('3', '4') AND u.FutanBefore = '000'")) {
        const int age = r.at("Barei").toInt(), month = r.at("MonthDay").left(2).toInt();
        const int younger = age > 3 ? 0 : month <= 8 ? 30 : month == 9 ? 20 : 10;
        const bool jump = r.at("SyubetuCD") == "18";
        const int jumpWeight = r.at("GradeCD") == "F" ? 630 : 600;
        const int byAge = jump ? jumpWeight - (age == 3 ? 20 : 0) : r.at("SyubetuCD") == "13" ? 580 - younger : age == 2 ? 560 : 570;
        const int minarai = r.at("MinaraiCD").toInt();
        const int expected = byAge - (r.at("SexCD") == "2" ? (age == 2 ? 10 : 20) : 0)
                             - (minarai == 5 ? 20 : 10 * minarai);
        EXPECT_TRUE(!jump || minarai == 0) << "no apprentice allowance over the jumps";
        ASSERT_EQ(r.at("Futan").toInt(), expected)
            << qPrintable(r.at("MonthDay") + " " + r.at("Barei") + r.at("SexCD") + r.at("JyuryoCD") + r.at("SyubetuCD"));
    }
    // Handicaps spread the weights.
    for (const Row& race : rows("SELECT * FROM RACE WHERE JyuryoCD = '1'"))
        EXPECT_GE(count("(SELECT DISTINCT Futan FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND"
                        " RaceNum = ?)",
                        {race.at("Year"), race.at("MonthDay"), race.at("JyoCD"), race.at("RaceNum")}),
                  4);
    // Prize money for five places, graded races with graded sums.
    EXPECT_EQ(count("RACE WHERE NOT (CAST(Honsyokin1 AS INTEGER) > CAST(Honsyokin2 AS INTEGER) AND"
                    " CAST(Honsyokin2 AS INTEGER) > CAST(Honsyokin3 AS INTEGER) AND CAST(Honsyokin3 AS INTEGER) >"
                    " CAST(Honsyokin4 AS INTEGER) AND CAST(Honsyokin4 AS INTEGER) > CAST(Honsyokin5 AS INTEGER) AND"
                    " CAST(Honsyokin5 AS INTEGER) > 0)"),
              0);
    EXPECT_EQ(count("RACE WHERE GradeCD IN ('A', 'B', 'C') AND CAST(Honsyokin1 AS INTEGER) <"
                    " CASE SyubetuCD WHEN '11' THEN 300000 ELSE 400000 END"),
              0) << "the two-year-olds' graded races pay less";
    EXPECT_GE(count("RACE WHERE GradeCD IN ('A', 'B', 'C')"), 40);
}

TEST_F(SampleWorld, TheChangesReferToRunnersAndEachKindIsShown)
{
    const QString runner = " EXISTS (SELECT 1 FROM UMA_RACE u WHERE u.Year = c.Year AND u.MonthDay = c.MonthDay"
                           " AND u.JyoCD = c.JyoCD AND u.RaceNum = c.RaceNum AND u.Umaban = c.Umaban AND"
                           " trim(u.Bamei) = trim(c.Bamei))";
    EXPECT_GT(count("TORIKESI_JYOGAI"), 0);
    EXPECT_EQ(count("TORIKESI_JYOGAI c WHERE NOT" + runner), 0);
    EXPECT_EQ(count("KISYU_CHANGE c WHERE NOT" + runner), 0);
    EXPECT_EQ(count("KISYU_CHANGE c WHERE NOT EXISTS (SELECT 1 FROM UMA_RACE u WHERE u.Year = c.Year AND u.MonthDay"
                    " = c.MonthDay AND u.JyoCD = c.JyoCD AND u.RaceNum = c.RaceNum AND u.Umaban = c.Umaban AND"
                    " (u.KisyuCode = c.MaeKisyuCode AND u.Futan = c.MaeFutan OR u.KisyuCode = c.AtoKisyuCode AND"
                    " u.Futan = c.AtoFutan))"),
              0)
        << "the card shows the runner before the change, a result after it";
    // Each change names another jockey; one of them, an apprentice, carries less.
    EXPECT_EQ(count("KISYU_CHANGE WHERE AtoKisyuCode = MaeKisyuCode"), 0);
    EXPECT_GT(count("KISYU_CHANGE WHERE AtoFutan < MaeFutan AND AtoMinaraiCD <> '0'"), 0);
    // The graded handicap of eighteen runners has a scratch and a jockey change.
    const std::vector<Row> all = rows(
        "SELECT r.MonthDay, r.JyoCD, r.RaceNum, r.TorokuTosu FROM RACE r WHERE r.GradeCD IN ('A', 'B', 'C') AND"
        " EXISTS (SELECT 1 FROM TORIKESI_JYOGAI c WHERE c.MonthDay = r.MonthDay AND c.JyoCD = r.JyoCD AND c.RaceNum = r.RaceNum)"
        " AND EXISTS (SELECT 1 FROM KISYU_CHANGE c WHERE c.MonthDay = r.MonthDay AND c.JyoCD = r.JyoCD AND"
        " c.RaceNum = r.RaceNum)");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].at("TorokuTosu"), "18");
    // No jockey rides two runners of a race.
    EXPECT_EQ(count("(SELECT 1 FROM UMA_RACE GROUP BY Year, MonthDay, JyoCD, RaceNum, KisyuCode HAVING count(*) > 1)"), 0);
}

TEST_F(SampleWorld, EveryEighteenRunnerRaceHasOddsAndItsCoursesRecord)
{
    const std::vector<Row> big = rows("SELECT * FROM RACE WHERE TorokuTosu = '18' AND MonthDay >= '1219'");
    ASSERT_GT(big.size(), 0u);
    for (const Row& race : big) {
        SCOPED_TRACE(race.at("MonthDay").toStdString() + race.at("JyoCD").toStdString() + race.at("RaceNum").toStdString());
        const QVariantList key{race.at("Year"), race.at("MonthDay"), race.at("JyoCD"), race.at("RaceNum")};
        const QString where = " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?";
        EXPECT_EQ(count("ODDS_TANPUKU" + where + " AND TanOdds > '0000'", key),
                  18 - count("TORIKESI_JYOGAI" + where, key)) << "odds for every runner that starts";
        const std::vector<Row> record = rows("SELECT RecTime FROM RECORD WHERE JyoCD = ? AND TrackCD = ? AND Kyori = ?",
                                             {race.at("JyoCD"), race.at("TrackCD"), race.at("Kyori")});
        ASSERT_EQ(record.size(), 1u);
    }
    // A course record is faster than every time of the sample on its course.
    EXPECT_EQ(count("UMA_RACE u" + kRaceJoin + " JOIN RECORD c ON c.JyoCD = r.JyoCD AND c.TrackCD = r.TrackCD AND"
                    " c.Kyori = r.Kyori WHERE u.DataKubun = '7' AND u.IJyoCD = '0' AND u.Time <= c.RecTime"),
              0);
}

namespace {

// The odds of a race's bets by combination, as stored.
std::map<QString, double> oddsOf(const std::vector<Row>& rows, const char* column = "Odds")
{
    std::map<QString, double> odds;
    for (const Row& r : rows)
        odds[r.at("Kumi")] = r.at(column).toDouble() / 10;
    return odds;
}

QString kumi(std::initializer_list<int> horses)
{
    QString text;
    for (int h : horses)
        text += QString::number(h).rightJustified(2, '0');
    return text;
}

// The highest odds of six digits in tenths: the exacta, quinella and trio odds stop there.
constexpr double kMostOdds = 99999.9;

// Whether two values agree within a relative tolerance.
bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance * std::max(std::abs(a), std::abs(b));
}

} // namespace

// The win odds give each runner's chance (the pay-back of 80% shared by the odds); the
// other bets pay back their own share of the chances that follow: an exacta i->j is i's
// chance times j's share of the rest, a quinella both orders, a trifecta and a trio the
// same for three, a wide bet the pair among the first three.
TEST_F(SampleWorld, EveryBetsOddsFollowFromTheWinOdds)
{
    const std::vector<Row> races = rows("SELECT * FROM ODDS_TANPUKUWAKU_HEAD");
    ASSERT_EQ(races.size(), 48u);
    for (const Row& head : races) {
        const QString where = " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND Kaiji = ? AND Nichiji = ? AND RaceNum = ?";
        const QVariantList key{head.at("Year"), head.at("MonthDay"), head.at("JyoCD"), head.at("Kaiji"),
                               head.at("Nichiji"), head.at("RaceNum")};
        SCOPED_TRACE(head.at("MonthDay").toStdString() + head.at("JyoCD").toStdString() + head.at("RaceNum").toStdString());
        const std::vector<Row> win = rows("SELECT * FROM ODDS_TANPUKU" + where + " ORDER BY Umaban", key);
        const int n = static_cast<int>(win.size());
        // A scratched runner has no odds ("****"), nor has any bet on it.
        const auto scratched = [&](int i) { return win[i - 1].at("TanOdds").startsWith('*'); };
        // Odds are rounded down to tenths: each runner's chance is known to 1 in its odds'
        // tenths, and a bet's odds to the sum of that of its runners (twice, for the shares
        // of the rest).
        std::vector<double> p(n + 1), rounding(n + 1);
        double sum = 0, slack = 0.01;
        for (int i = 1; i <= n; ++i)
            if (!scratched(i)) {
                const double tenths = win[i - 1].at("TanOdds").toDouble();
                sum += p[i] = 0.8 / (tenths / 10);
                slack += p[i] / tenths;
                rounding[i] = 1 / tenths;
            }
        EXPECT_TRUE(near(sum, 1.0, slack)) << sum;
        // Sharing the chances out to a sum of 1 moves each by the excess of the rounding.
        const double excess = std::abs(sum - 1);
        const auto tolerance = [&](std::initializer_list<int> horses) {
            double t = 0.03;
            for (int h : horses)
                t += 2 * rounding[h] + excess;
            return t;
        };
        for (double& x : p)
            x /= sum;
        for (int i = 1; i <= n; ++i)
            if (!scratched(i))
                EXPECT_EQ(win[i - 1].at("TanNinki").toInt(),
                          1 + std::count_if(win.begin(), win.end(), [&](const Row& o) {
                              return !o.at("TanOdds").startsWith('*') && o.at("TanOdds").toInt() < win[i - 1].at("TanOdds").toInt();
                          }));
        const auto exactaChance = [&](int i, int j) { return p[i] * p[j] / (1 - p[i]); };
        const auto trifectaChance = [&](int i, int j, int k) { return exactaChance(i, j) * p[k] / (1 - p[i] - p[j]); };
        const auto trioChance = [&](int i, int j, int k) {
            return trifectaChance(i, j, k) + trifectaChance(i, k, j) + trifectaChance(j, i, k)
                   + trifectaChance(j, k, i) + trifectaChance(k, i, j) + trifectaChance(k, j, i);
        };
        const auto exacta = oddsOf(rows("SELECT * FROM ODDS_UMATAN" + where, key));
        const auto quinella = oddsOf(rows("SELECT * FROM ODDS_UMAREN" + where, key));
        const auto wideRows = rows("SELECT * FROM ODDS_WIDE" + where, key);
        const auto wideLow = oddsOf(wideRows, "OddsLow"), wideHigh = oddsOf(wideRows, "OddsHigh");
        const auto trio = oddsOf(rows("SELECT * FROM ODDS_SANREN" + where, key));
        const auto trifecta = oddsOf(rows("SELECT * FROM ODDS_SANRENTAN" + where, key));
        ASSERT_EQ(exacta.size(), static_cast<std::size_t>(n * (n - 1)));
        ASSERT_EQ(trifecta.size(), static_cast<std::size_t>(n * (n - 1) * (n - 2)));
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                if (i == j || scratched(i) || scratched(j))
                    continue;
                ASSERT_TRUE(near(exacta.at(kumi({i, j})), std::min(0.75 / exactaChance(i, j), kMostOdds),
                                 tolerance({i, j})))
                    << i << "->" << j << ": " << exacta.at(kumi({i, j})) << " for " << 0.75 / exactaChance(i, j);
                if (i > j)
                    continue;
                const QString pair = kumi({i, j});
                const double quinellaOdds = 0.775 / (exactaChance(i, j) + exactaChance(j, i));
                ASSERT_TRUE(near(quinella.at(pair), std::min(quinellaOdds, kMostOdds), std::max(0.08, tolerance({i, j}))))
                    << pair.toStdString() << ": " << quinella.at(pair) << " for " << quinellaOdds;
                double wideChance = 0;
                for (int k = 1; k <= n; ++k)
                    if (k != i && k != j)
                        wideChance += trioChance(i, j, k);
                const double wide = 0.775 / wideChance;
                const double t = 1 + tolerance({i, j});
                ASSERT_LE(wideLow.at(pair), std::max(wide * t, 1.0)) << pair.toStdString();
                ASSERT_GE(wideHigh.at(pair) * t, std::min(wide, 9999.9)) << pair.toStdString();
                ASSERT_LE(wideHigh.at(pair), quinella.at(pair)) << "a wide bet pays less than the quinella";
            }
        // The exacta with the stronger runner first pays less.
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (!scratched(j) && p[i] > p[j] + 0.03)
                    ASSERT_LT(exacta.at(kumi({i, j})), exacta.at(kumi({j, i}))) << i << " " << j;
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                for (int k = j + 1; k <= n; ++k) {
                    if (scratched(i) || scratched(j) || scratched(k))
                        continue;
                    const double expected = 0.75 / trioChance(i, j, k);
                    if (expected < kMostOdds)
                        ASSERT_TRUE(near(trio.at(kumi({i, j, k})), expected, tolerance({i, j, k})))
                            << i << "-" << j << "-" << k << ": " << trio.at(kumi({i, j, k})) << " for " << expected;
                    const double ordered = 0.725 / trifectaChance(i, j, k);
                    if (ordered < 999999)
                        ASSERT_TRUE(near(trifecta.at(kumi({i, j, k})), ordered, tolerance({i, j, k})))
                            << i << "-" << j << "-" << k << ": " << trifecta.at(kumi({i, j, k})) << " for " << ordered;
                }
    }
}

// Saturday's payouts are the final odds of the winning bets.
TEST_F(SampleWorld, ThePayoutsAreTheFinalOddsOfTheWinners)
{
    const std::vector<Row> payouts = rows("SELECT * FROM HARAI WHERE MonthDay = '1219' AND RecordSpec = 'HR'");
    ASSERT_EQ(payouts.size(), 24u);
    for (const Row& hr : payouts) {
        const QVariantList key{hr.at("Year"), hr.at("MonthDay"), hr.at("JyoCD"), hr.at("RaceNum")};
        const QString where = " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?";
        const auto one = [&](const QString& sql, QVariantList params) {
            return rows(sql + where + " AND Kumi = ?", key + params).front();
        };
        const QString a = hr.at("PayTansyoUmaban1");
        EXPECT_EQ(hr.at("PayTansyoPay1").toLong(),
                  rows("SELECT TanOdds FROM ODDS_TANPUKU" + where + " AND Umaban = ?", key + QVariantList{a})
                          .front().at("TanOdds").toLong() * 10);
        EXPECT_EQ(hr.at("PayUmatanPay1").toLong(),
                  one("SELECT Odds FROM ODDS_UMATAN", {hr.at("PayUmatanKumi1")}).at("Odds").toLong() * 10);
        EXPECT_EQ(hr.at("PaySanrenpukuPay1").toLong(),
                  one("SELECT Odds FROM ODDS_SANREN", {hr.at("PaySanrenpukuKumi1")}).at("Odds").toLong() * 10);
        const Row wide = one("SELECT OddsLow, OddsHigh FROM ODDS_WIDE", {hr.at("PayWideKumi1")});
        EXPECT_GE(hr.at("PayWidePay1").toLong(), wide.at("OddsLow").toLong() * 10);
        EXPECT_LE(hr.at("PayWidePay1").toLong(), wide.at("OddsHigh").toLong() * 10);
    }
}

// The season behind the sample follows the rules of racing. A debut race holds only
// unraced horses, a maiden race only horses without a win, a class race only horses whose
// wins put them in its class (two-year-olds reach the open class with a second win, and
// the graded races of the two- or three-year-olds alone take any winner), and the winners of the sample's weeks run on in the
// next class. The earnings that count for
// the class tell the same class: up to 5 million yen the 1勝 class, to 10 million the 2勝
// (for two-year-olds the open class beyond 5 million), to 16 million the 3勝, then open.
TEST_F(SampleWorld, EveryRaceHoldsOnlyHorsesOfItsClass)
{
    const auto standing = standings();
    std::set<QString> conditions;
    for (const Row& r : rows("SELECT u.KettoNum, u.Bamei, u.Year || u.MonthDay AS Day, r.JyoCD, r.RaceNum, r.JyokenCD5,"
                             " r.SyubetuCD, r.GradeCD FROM UMA_RACE u" + kRaceJoin)) {
        const Standing& s = standing.at({r.at("KettoNum"), r.at("Day")});
        const QString jyoken = r.at("JyokenCD5");
        conditions.insert(jyoken);
        const bool young = r.at("SyubetuCD") == "11";
        const bool youngGraded = (young || r.at("SyubetuCD") == "12") && QStringList{"A", "B", "C"}.contains(r.at("GradeCD"));
        const int openFrom = youngGraded ? 1 : young ? 2 : 4;
        if (r.at("SyubetuCD") == "18") {
            // Over the jumps the jump wins make the class.
            ASSERT_TRUE(jyoken == "703" ? s.jumpWins == 0 : jyoken == "999" && s.jumpWins >= 1)
                << qPrintable(r.at("Day") + " " + r.at("JyoCD") + " " + r.at("RaceNum") + "R " + jyoken + ": "
                              + r.at("Bamei").trimmed())
                << " with " << s.jumpWins << " jump wins";
            continue;
        }
        const bool fits = jyoken == "701"   ? s.starts == 0
                          : jyoken == "703" ? s.wins == 0
                          : jyoken == "005" ? s.wins == 1
                          : jyoken == "010" ? s.wins == 2
                          : jyoken == "016" ? s.wins == 3
                                            : jyoken == "999" && s.wins >= openFrom;
        ASSERT_TRUE(fits) << qPrintable(r.at("Day") + " " + r.at("JyoCD") + " " + r.at("RaceNum") + "R " + jyoken + ": "
                                        + r.at("Bamei").trimmed())
                          << " with " << s.wins << " wins in " << s.starts << " starts";
        const long man = s.earnings / 100;  // ten thousands of yen
        const bool earned = jyoken == "701" || jyoken == "703" ? man == 0
                            : jyoken == "005"                  ? man > 0 && man <= 500
                            : jyoken == "010"                  ? man > 500 && man <= 1000
                            : jyoken == "016"                  ? man > 1000 && man <= 1600
                                                               : man > (youngGraded ? 0 : young ? 500 : 1600);
        ASSERT_TRUE(earned) << qPrintable(r.at("Day") + " " + r.at("JyoCD") + " " + r.at("RaceNum") + "R " + jyoken + ": "
                                          + r.at("Bamei").trimmed())
                            << " with earnings of " << man << " for the class";
    }
    EXPECT_EQ(conditions, (std::set<QString>{"005", "010", "016", "701", "703", "999"}));
    // Winners of the sample's weeks entered again, a class up.
    EXPECT_GT(count("UMA_RACE w" + QString(kRaceJoin).replace("u.", "w.") + " WHERE w.KakuteiJyuni = '01' AND"
                    " r.JyokenCD5 IN ('701', '703', '005', '010') AND EXISTS (SELECT 1 FROM UMA_RACE n WHERE"
                    " n.KettoNum = w.KettoNum AND n.Year || n.MonthDay > w.Year || w.MonthDay)"),
              20);
}

// Each special race of the six weeks is run once, under a name of its own; next week's
// specials are others again.
TEST_F(SampleWorld, EachSpecialRaceIsRunOnce)
{
    int venueDays = 0;
    for (int w = 0; w <= sample::kPastWeeks; ++w)
        venueDays += 2 * static_cast<int>(sample::meetingsOf(w).size());
    EXPECT_EQ(count("RACE WHERE trim(Hondai) <> '' AND SyubetuCD <> '18'"), venueDays * 3)
        << "races 9 to 11 of each venue and day";
    EXPECT_EQ(count("(SELECT Hondai FROM RACE WHERE trim(Hondai) <> '' GROUP BY Hondai HAVING count(*) > 1)"), 0);
    EXPECT_EQ(count("TOKU_RACE t WHERE EXISTS (SELECT 1 FROM RACE r WHERE r.Hondai = t.Hondai)"), 0);
}

// Every race is run at a distance its course has, turf and dirt apart (the longest only in
// open races, none beyond 2000 m for two-year-olds), and the two venues of a day do not run
// the same distances race by race.
TEST_F(SampleWorld, EveryDistanceIsOneItsCourseHas)
{
    const std::map<std::pair<QString, bool>, std::set<int>> kCourses = {
        {{"01", false}, {1200, 1500, 1800, 2000, 2600}},
        {{"01", true}, {1700, 2400}},
        {{"02", false}, {1200, 1800, 2000, 2600}},
        {{"02", true}, {1700, 2400}},
        {{"03", false}, {1200, 1800, 2000, 2600}},
        {{"03", true}, {1700, 2400}},
        {{"04", false}, {1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400}},
        {{"04", true}, {1200, 1800, 2500}},
        {{"05", false}, {1400, 1600, 1800, 2000, 2300, 2400, 2500, 3400}},
        {{"05", true}, {1300, 1400, 1600, 2100, 2400}},
        {{"06", false}, {1200, 1600, 1800, 2000, 2200, 2500, 3600}},
        {{"06", true}, {1200, 1800, 2400, 2500}},
        {{"07", false}, {1200, 1400, 1600, 2000, 2200, 3000}},
        {{"07", true}, {1200, 1400, 1800, 1900}},
        {{"08", false}, {1200, 1400, 1600, 1800, 2000, 2200, 2400, 3000, 3200}},
        {{"08", true}, {1200, 1400, 1800, 1900}},
        {{"09", false}, {1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 3000, 3200}},
        {{"09", true}, {1200, 1400, 1800, 2000}},
        {{"10", false}, {1200, 1700, 1800, 2000, 2600}},
        {{"10", true}, {1000, 1700, 2400}},
    };
    // The jump courses by venue and track code; none at the northern venues.
    const std::map<std::pair<QString, int>, std::set<int>> kJumpCourses = {
        {{"03", 54}, {2750}},       {{"03", 58}, {3380}},       {{"04", 53}, {2850, 3250, 3290}},
        {{"05", 52}, {3000, 3110}}, {{"06", 52}, {2880}},       {{"06", 55}, {3200}},
        {{"06", 58}, {3350}},       {{"06", 51}, {4100, 4250}}, {{"07", 52}, {3000}},
        {{"07", 54}, {3300, 3330}}, {{"08", 54}, {2910}},       {{"08", 56}, {3170}},
        {{"08", 55}, {3930}},       {{"09", 52}, {2970}},       {{"09", 57}, {3140}},
        {{"09", 59}, {3900}},       {{"10", 52}, {2860}},       {{"10", 58}, {3390}}};
    std::map<std::pair<QString, bool>, std::set<int>> run;
    for (const Row& race : rows("SELECT MonthDay, JyoCD, RaceNum, TrackCD, TrackCDBefore, Kyori FROM RACE")) {
        const int kyori = race.at("Kyori").toInt();
        for (const QString& track : {race.at("TrackCD"), race.at("TrackCDBefore")}) {
            if (track.toInt() == 0)
                continue;  // no course change
            if (track.toInt() >= 51) {
                const auto jump = std::pair(race.at("JyoCD"), track.toInt());
                ASSERT_TRUE(kJumpCourses.contains(jump) && kJumpCourses.at(jump).contains(kyori))
                    << qPrintable(race.at("MonthDay") + " " + race.at("JyoCD") + " " + race.at("RaceNum") + "R " + track)
                    << " " << kyori;
                continue;
            }
            const auto course = std::pair(race.at("JyoCD"), track.toInt() >= 23);
            ASSERT_TRUE(kCourses.at(course).contains(kyori))
                << qPrintable(race.at("MonthDay") + " " + race.at("JyoCD") + " " + race.at("RaceNum") + "R " + track)
                << " " << kyori;
            run[course].insert(kyori);
        }
    }
    for (const auto& [course, distances] : run)
        EXPECT_GE(distances.size(), std::min<std::size_t>(kCourses.at(course).size(), 3)) << qPrintable(course.first) << (course.second ? " dirt" : " turf");
    EXPECT_EQ(count("RACE WHERE CAST(Kyori AS INTEGER) > 2600 AND JyokenCD5 <> '999' AND SyubetuCD <> '18'"), 0)
        << "the longest for open races, the jumps apart";
    EXPECT_EQ(count("RACE WHERE CAST(Kyori AS INTEGER) > 2000 AND SyubetuCD = '11'"), 0) << "two-year-olds to 2000 m";
    const int alike = count("RACE a JOIN RACE b ON b.Year = a.Year AND b.MonthDay = a.MonthDay AND b.RaceNum ="
                            " a.RaceNum AND b.JyoCD > a.JyoCD WHERE b.Kyori = a.Kyori");
    EXPECT_LT(alike * 3, count("RACE") / 2) << "no more than a third of a day's race numbers alike at both venues";
}

// A horse rests between its runs: two weeks at least, mostly two to four, sometimes longer.
TEST_F(SampleWorld, AHorseRestsBetweenItsRuns)
{
    std::map<QString, std::vector<QDate>> days;
    for (const Row& e : rows("SELECT KettoNum, Year || MonthDay AS Day FROM UMA_RACE ORDER BY KettoNum, Day"))
        days[e.at("KettoNum")].push_back(QDate::fromString(e.at("Day"), "yyyyMMdd"));
    std::map<int, int> rests;  // weeks: horses
    for (const auto& [horse, entered] : days)
        for (std::size_t i = 1; i < entered.size(); ++i) {
            const int weeks = static_cast<int>(entered[i - 1].daysTo(entered[i]) + 3) / 7;
            ASSERT_GE(weeks, 2) << qPrintable(horse + " " + entered[i - 1].toString() + " " + entered[i].toString());
            ++rests[weeks];
        }
    for (int weeks = 2; weeks <= 5; ++weeks)
        EXPECT_GT(rests[weeks], 20) << weeks << " weeks";
    EXPECT_GT(rests[2] + rests[3] + rests[4], rests[5]);
}

// A handicapper weighs the runners by class and record: in a handicap a horse with a better
// graded win, or as good and more wins (or as many and more prize money), never carries less
// than one with fewer, fillies and
// mares a kilogram less and apprentices their allowance apart; the lightest weight rises
// with the class of the race.
TEST_F(SampleWorld, HandicapWeightsRiseWithClassAndRecord)
{
    const auto standing = standings();
    // The graded wins of each horse: the day and the rank of the grade (3 a GI, 1 a GIII).
    std::multimap<QString, std::pair<QString, int>> gradedWins;
    for (const Row& w : rows("SELECT u.KettoNum, u.Year || u.MonthDay AS Day, r.GradeCD FROM UMA_RACE u" + kRaceJoin
                             + " WHERE u.DataKubun = '7' AND u.KakuteiJyuni = '01' AND r.GradeCD IN ('A', 'B', 'C')"))
        gradedWins.insert({w.at("KettoNum"), {w.at("Day"), w.at("GradeCD") == "A" ? 3 : w.at("GradeCD") == "B" ? 2 : 1}});
    const auto bestGradeBefore = [&](const QString& kettoNum, const QString& day) {
        int best = 0;
        for (auto [at, end] = gradedWins.equal_range(kettoNum); at != end; ++at)
            best = at->second.first < day ? std::max(best, at->second.second) : best;
        return best;
    };
    const std::map<QString, int> kClass = {{"005", 1}, {"010", 2}, {"016", 3}, {"999", 4}};
    std::map<int, std::pair<int, int>> lightest;  // class: lowest and highest of the races' lightest weights
    const std::vector<Row> handicaps = rows("SELECT * FROM RACE WHERE JyuryoCD = '1'");
    ASSERT_GT(handicaps.size(), 40u);
    for (const Row& race : handicaps) {
        const QString name = race.at("MonthDay") + " " + race.at("JyoCD") + " " + race.at("RaceNum") + "R";
        struct Runner {
            std::tuple<int, int, long> record;  // the best grade won, wins, prize money
            int weight;
        };
        std::vector<Runner> runners;
        for (const Row& u : rows("SELECT * FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?"
                                 " AND FutanBefore = '000'",
                                 {race.at("Year"), race.at("MonthDay"), race.at("JyoCD"), race.at("RaceNum")})) {
            const Standing& s = standing.at({u.at("KettoNum"), u.at("Year") + u.at("MonthDay")});
            runners.push_back({{bestGradeBefore(u.at("KettoNum"), u.at("Year") + u.at("MonthDay")), s.wins, s.prize},
                               u.at("Futan").toInt() + (u.at("SexCD") == "2" ? 10 : 0) + (u.at("MinaraiCD") == "3" ? 30 : 0)});
        }
        for (const Runner& a : runners)
            for (const Runner& b : runners)
                ASSERT_FALSE(a.record > b.record && a.weight < b.weight)
                    << qPrintable(name) << ": " << std::get<1>(a.record) << " wins carry " << a.weight << ", "
                    << std::get<1>(b.record) << " wins " << b.weight;
        const int low = std::min_element(runners.begin(), runners.end(), [](const Runner& a, const Runner& b) {
                            return a.weight < b.weight;
                        })->weight;
        auto& range = lightest.try_emplace(kClass.at(race.at("JyokenCD5")), low, low).first->second;
        range = {std::min(range.first, low), std::max(range.second, low)};
    }
    ASSERT_EQ(lightest.size(), 4u) << "handicaps of the 1勝 to 3勝 classes and open ones";
    for (auto c = lightest.begin(); std::next(c) != lightest.end(); ++c)
        EXPECT_LT(c->second.second, std::next(c)->second.first) << "class " << c->first;
}

// The bracket quinella is sold from a pool of its own: a bet on two frames of one runner each
// is not priced as the quinella of the two, though near it.
TEST_F(SampleWorld, TheBracketQuinellaHasAPoolOfItsOwn)
{
    int pairs = 0, alike = 0;
    for (const Row& w : rows("SELECT o.*, (SELECT Odds FROM ODDS_UMAREN q WHERE q.Year = o.Year AND q.MonthDay ="
                             " o.MonthDay AND q.JyoCD = o.JyoCD AND q.RaceNum = o.RaceNum AND q.Kumi ="
                             " (SELECT a.Umaban FROM UMA_RACE a WHERE a.Year = o.Year AND a.MonthDay = o.MonthDay AND"
                             " a.JyoCD = o.JyoCD AND a.RaceNum = o.RaceNum AND a.Wakuban = substr(o.Kumi, 1, 1)) ||"
                             " (SELECT b.Umaban FROM UMA_RACE b WHERE b.Year = o.Year AND b.MonthDay = o.MonthDay AND"
                             " b.JyoCD = o.JyoCD AND b.RaceNum = o.RaceNum AND b.Wakuban = substr(o.Kumi, 2, 1))) AS"
                             " Quinella FROM ODDS_WAKU o WHERE substr(o.Kumi, 1, 1) <> substr(o.Kumi, 2, 1) AND"
                             " (SELECT count(*) FROM UMA_RACE u WHERE u.Year = o.Year AND u.MonthDay = o.MonthDay AND"
                             " u.JyoCD = o.JyoCD AND u.RaceNum = o.RaceNum AND u.Wakuban IN (substr(o.Kumi, 1, 1),"
                             " substr(o.Kumi, 2, 1))) = 2")) {
        const double bracket = w.at("Odds").toDouble(), quinella = w.at("Quinella").toDouble();
        if (bracket <= 0 || quinella <= 0 || bracket >= 99999)
            continue;  // a scratched runner's frame, or odds beyond the most the bracket shows
        ++pairs;
        alike += bracket == quinella;
        EXPECT_TRUE(bracket > quinella * 0.6 && bracket < quinella * 1.6)
            << qPrintable(w.at("MonthDay") + w.at("JyoCD") + w.at("RaceNum") + " " + w.at("Kumi")) << ": " << bracket
            << " for " << quinella;
    }
    EXPECT_GT(pairs, 100);
    EXPECT_LT(alike * 20, pairs);
}

// The sample holds the half season behind the week: most runners of the week list their
// last five runs, or all of them when they ran fewer (one back from a layoff in the half
// season lists fewer), and never more than its master counts (a runner scratched or excluded
// before the start did not run).
TEST_F(SampleWorld, TheWeeksRunnersListTheirLastFiveRuns)
{
    const auto standing = standings();
    int runners = 0, shown = 0, raced = 0;
    for (const Row& r : rows("SELECT u.KettoNum, u.Year || u.MonthDay AS Day, (SELECT count(*) FROM UMA_RACE p WHERE"
                             " p.KettoNum = u.KettoNum AND p.DataKubun = '7' AND p.IJyoCD NOT IN ('1', '2', '3') AND"
                             " p.Year || p.MonthDay < u.Year || u.MonthDay) AS Listed FROM UMA_RACE u WHERE u.MonthDay >= '1219'")) {
        const int career = standing.at({r.at("KettoNum"), r.at("Day")}).starts, listed = r.at("Listed").toInt();
        ASSERT_LE(listed, career) << qPrintable(r.at("KettoNum"));
        ++runners;
        raced += career > 0;
        shown += std::min(listed, 5) == std::min(career, 5);
    }
    EXPECT_GT(runners, 500);
    EXPECT_GT(raced * 10, runners * 8) << "most runners have raced";
    EXPECT_GT(shown * 100, runners * 85) << shown << " of " << runners;
}

// Each venue races in its season: the summer at the local venues, the autumn at the main
// ones, December at the venues of the year's end. A meeting's days follow one another two
// a week, and no venue holds two meetings at once.
TEST_F(SampleWorld, EachVenueRacesInItsSeason)
{
    const std::map<QString, std::set<int>> kMonths = {
        {"01", {7, 8}},         {"02", {6, 7}},          {"03", {4, 6, 7, 11}},      {"04", {5, 7, 8, 9, 10}},
        {"05", {1, 2, 4, 5, 6, 10, 11}}, {"06", {1, 3, 4, 9, 12}}, {"07", {1, 2, 3, 6, 7, 12}}, {"08", {1, 2, 4, 5, 10, 11}},
        {"09", {3, 4, 6, 9, 12}}, {"10", {1, 2, 7, 8, 9}}};
    std::map<std::pair<QString, QString>, std::vector<std::pair<QDate, int>>> meetings;
    for (const Row& r : rows("SELECT DISTINCT Year || MonthDay AS Day, JyoCD, Kaiji, Nichiji FROM RACE ORDER BY Day")) {
        const QDate day = QDate::fromString(r.at("Day"), "yyyyMMdd");
        EXPECT_TRUE(kMonths.at(r.at("JyoCD")).contains(day.month())) << qPrintable(r.at("Day") + " " + r.at("JyoCD"));
        meetings[{r.at("JyoCD"), r.at("Kaiji")}].push_back({day, r.at("Nichiji").toInt()});
    }
    std::map<QString, std::vector<std::pair<QDate, QDate>>> held;  // venue: first and last day of each meeting
    for (const auto& [meeting, days] : meetings) {
        for (std::size_t i = 1; i < days.size(); ++i) {
            EXPECT_EQ(days[i].second, days[i - 1].second + 1) << qPrintable(meeting.first + meeting.second);
            EXPECT_EQ(days[i - 1].first.daysTo(days[i].first), days[i].second % 2 == 0 ? 1 : 6);
        }
        held[meeting.first].push_back({days.front().first, days.back().first});
    }
    for (const auto& [venue, spans] : held)
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_LT(spans[i - 1].second, spans[i].first) << qPrintable(venue);
    EXPECT_EQ(count("RACE WHERE MonthDay >= '1201' AND JyoCD NOT IN ('06', '07', '09')"), 0);
    EXPECT_EQ(count("RACE WHERE MonthDay >= '1219' AND Kaiji = '05' AND Nichiji IN ('05', '06')"),
              count("RACE WHERE MonthDay >= '1219'"))
        << "the week is the fifth and sixth days of the fifth meetings";
    EXPECT_GT(held.size(), 6u);
}

// A jockey rides at one venue a day; each venue's day has its riders (fewer on a day of
// three venues, where the jump jockeys gather at the venues of the jump races), its posts apart from the other venues'; a race's jockeys are not dealt by horse number, and a horse often keeps
// its jockey from its last run.
TEST_F(SampleWorld, AJockeyRidesAtOneVenueADay)
{
    EXPECT_EQ(count("(SELECT 1 FROM UMA_RACE GROUP BY Year, MonthDay, KisyuCode HAVING count(DISTINCT JyoCD) > 1)"), 0);
    const std::vector<Row> days = rows("SELECT count(DISTINCT u.KisyuCode) AS n, (SELECT count(DISTINCT r.JyoCD) FROM RACE r"
                                       " WHERE r.Year = u.Year AND r.MonthDay = u.MonthDay) AS venues FROM UMA_RACE u"
                                       " GROUP BY u.Year, u.MonthDay, u.JyoCD");
    std::size_t venueDays = 0;
    for (int w = 0; w <= sample::kPastWeeks; ++w)
        venueDays += 2 * sample::meetingsOf(w).size();
    ASSERT_EQ(days.size(), venueDays);
    for (const Row& d : days)
        EXPECT_GE(d.at("n").toInt(), d.at("venues") == "3" ? 25 : 30) << "riders of a venue's day";
    EXPECT_GT(count("KISYU"), 90);
    EXPECT_EQ(count("RACE a JOIN RACE b ON b.Year = a.Year AND b.MonthDay = a.MonthDay AND b.JyoCD > a.JyoCD AND"
                    " b.HassoTime = a.HassoTime"),
              0) << "no two posts of a day at the same minute";
    // Jockeys in the order of their codes by horse number, as dealt from a roster.
    int races = 0, dealt = 0;
    for (const Row& r : rows("SELECT group_concat(KisyuCode) AS codes FROM (SELECT * FROM UMA_RACE ORDER BY Year,"
                             " MonthDay, JyoCD, RaceNum, Umaban) GROUP BY Year, MonthDay, JyoCD, RaceNum")) {
        const QStringList codes = r.at("codes").split(',');
        int falls = 0;
        for (int i = 1; i < codes.size(); ++i)
            falls += codes[i] < codes[i - 1];
        ++races;
        dealt += falls <= 1;
    }
    EXPECT_LT(dealt * 50, races) << dealt << " of " << races;
    // The jockey of the last run again.
    const std::vector<Row> runs = rows("SELECT KettoNum, KisyuCode FROM UMA_RACE ORDER BY KettoNum, Year || MonthDay");
    int again = 0, followed = 0;
    for (std::size_t i = 1; i < runs.size(); ++i)
        if (runs[i].at("KettoNum") == runs[i - 1].at("KettoNum")) {
            ++followed;
            again += runs[i].at("KisyuCode") == runs[i - 1].at("KisyuCode");
        }
    EXPECT_GT(again * 10, followed * 3) << again << " of " << followed;
    EXPECT_LT(again * 10, followed * 8) << again << " of " << followed;
}

// An apprentice carries his allowance less in the races that give it, not in a handicap nor
// in a special race; the card's apprentice mark says so.
TEST_F(SampleWorld, NoApprenticeAllowanceInHandicapsOrSpecials)
{
    const QString special = " (r.JyuryoCD = '1' OR trim(r.Hondai) <> '')";
    EXPECT_EQ(count("UMA_RACE u" + kRaceJoin + " WHERE" + special + " AND u.MinaraiCD <> '0'"), 0);
    EXPECT_GT(count("UMA_RACE u" + kRaceJoin + " JOIN KISYU k ON k.KisyuCode = u.KisyuCode WHERE" + special
                    + " AND k.MinaraiCD <> '0'"),
              20) << "apprentices ride in them";
    // Elsewhere the week's ride's mark is the jockey's (a mark of a week before follows the
    // wins by then).
    EXPECT_EQ(count("UMA_RACE u" + kRaceJoin + " JOIN KISYU k ON k.KisyuCode = u.KisyuCode WHERE NOT" + special
                    + " AND u.MinaraiCD <> k.MinaraiCD AND u.KisyuCodeBefore = '00000' AND u.Year || u.MonthDay >= '20261219'"),
              0);
    for (const char* code : {"1", "2", "3"})
        EXPECT_GT(count("UMA_RACE WHERE MinaraiCD = ?", {QString::fromLatin1(code)}), 10) << code << " kg";
}

// The texture of a real season: fields of many sizes, trainers of real stables, people of
// many names, colts' and fillies' names of their sex, weather apart from the going, the odds
// of a run race no longer on sale.
TEST_F(SampleWorld, TheSeasonHasTheTextureOfARealOne)
{
    std::map<int, int> fields;
    for (const Row& r : rows("SELECT CAST(TorokuTosu AS INTEGER) AS n, count(*) AS races FROM RACE GROUP BY n"))
        fields[r.at("n").toInt()] = r.at("races").toInt();
    EXPECT_GE(fields.size(), 9u);
    const int races = count("RACE");
    for (const auto& [field, n] : fields)
        EXPECT_LT(n * 3, races) << field << " runners";
    // Trainers of a few dozen horses, no more than four runners in a race.
    EXPECT_EQ(count("(SELECT 1 FROM UMA GROUP BY ChokyosiCode HAVING count(*) > 70)"), 0);
    EXPECT_GT(count("CHOKYO"), 90);
    EXPECT_EQ(count("(SELECT 1 FROM UMA_RACE GROUP BY Year, MonthDay, JyoCD, RaceNum, ChokyosiCode"
                    " HAVING count(*) > 4)"),
              0);
    // Many surnames, none with only two given names in turn.
    std::map<QString, std::set<QString>> given;
    for (const Row& k : rows("SELECT KisyuName FROM KISYU")) {
        const QStringList parts = k.at("KisyuName").trimmed().split(u'　');
        ASSERT_EQ(parts.size(), 2) << qPrintable(k.at("KisyuName"));
        given[parts[0]].insert(parts[1]);
    }
    EXPECT_GE(given.size(), 30u);
    std::set<QString> allGiven;
    for (const auto& [family, names] : given)
        allGiven.insert(names.begin(), names.end());
    EXPECT_GE(allGiven.size(), 20u);
    const QStringList colts = {"ヒメ", "ガール", "クイン", "レディ", "プリンセス"};
    const QStringList fillies = {"キング", "ボーイ", "プリンス", "オー", "タイガー"};
    int named = 0, wrongSex = 0;
    QString example;
    for (const Row& h : rows("SELECT trim(Bamei) AS name, SexCD FROM UMA")) {
        const auto endsIn = [&](const QStringList& tails) {
            return std::any_of(tails.begin(), tails.end(), [&](const QString& t) { return h.at("name").endsWith(t); });
        };
        const bool wrong = endsIn(h.at("SexCD") == "2" ? fillies : colts);
        wrongSex += wrong;
        if (wrong && example.isEmpty())
            example = h.at("name") + " " + h.at("SexCD");
        named += endsIn(colts) || endsIn(fillies);
    }
    EXPECT_EQ(wrongSex, 0) << qPrintable(example);
    EXPECT_GT(named, 100) << "names of their sex";
    EXPECT_GT(count("RACE WHERE TenkoCD <> SibaBabaCD"), races / 5) << "weather apart from the going";
    EXPECT_EQ(count("ODDS_TANPUKUWAKU_HEAD h WHERE h.DataKubun = '1' AND EXISTS (SELECT 1 FROM RACE r WHERE"
                    " r.Year = h.Year AND r.MonthDay = h.MonthDay AND r.JyoCD = h.JyoCD AND r.RaceNum = h.RaceNum"
                    " AND r.DataKubun = '7')"),
              0);
}

namespace {

// The lengths of each margin code: a nose to a neck, halves and quarters of a length, whole
// lengths, a distance (more than ten).
const std::map<QString, double> kMarginLengths = {
    {"D  ", 0},    {"H  ", 0.05}, {"A  ", 0.1},  {"K  ", 0.25}, {"Z12", 0.5}, {"Z34", 0.75}, {"1  ", 1},
    {"114", 1.25}, {"112", 1.5},  {"134", 1.75}, {"2  ", 2},    {"214", 2.25}, {"212", 2.5}, {"234", 2.75},
    {"3  ", 3},    {"312", 3.5},  {"4  ", 4},    {"5  ", 5},    {"6  ", 6},    {"7  ", 7},    {"8  ", 8},
    {"9  ", 9},    {"T  ", 10}};

int tenthsOf(const QString& time)
{
    return time.left(1).toInt() * 600 + time.mid(1).toInt();
}

QString raceName(const Row& r)
{
    return r.at("Year") + r.at("MonthDay") + " " + r.at("JyoCD") + " " + r.at("RaceNum") + "R";
}

} // namespace

// Every finisher after the winner has the margin to the one before it that the time between
// them gives: a nose, a head or a neck (or a dead heat) in the same tenth, about six lengths
// a second, a distance beyond ten lengths.
TEST_F(SampleWorld, EveryFinisherAfterTheWinnerHasTheMarginOfItsTime)
{
    int margins = 0;
    std::set<QString> codes;
    for (const Row& race : rows("SELECT * FROM RACE WHERE DataKubun = '7'")) {
        SCOPED_TRACE(qPrintable(raceName(race)));
        const std::vector<Row> finishers = rows(
            "SELECT * FROM UMA_RACE WHERE DataKubun = '7' AND IJyoCD = '0' AND Year = ? AND MonthDay = ? AND JyoCD = ?"
            " AND RaceNum = ? ORDER BY KakuteiJyuni, Time, Umaban",
            {race.at("Year"), race.at("MonthDay"), race.at("JyoCD"), race.at("RaceNum")});
        ASSERT_GT(finishers.size(), 3u);
        EXPECT_EQ(finishers[0].at("KakuteiJyuni"), "01");
        EXPECT_EQ(finishers[0].at("ChakusaCD").trimmed(), "") << "no margin for the winner";
        for (std::size_t i = 1; i < finishers.size(); ++i) {
            const Row& r = finishers[i];
            const QString margin = r.at("ChakusaCD");
            const double gap = (tenthsOf(r.at("Time")) - tenthsOf(finishers[i - 1].at("Time"))) / 10.0;
            ASSERT_TRUE(kMarginLengths.contains(margin)) << qPrintable(r.at("Umaban") + " [" + margin + "]");
            EXPECT_FALSE(CodeConv.GetCodeName("2102", margin, 2).isEmpty()) << qPrintable(margin);
            const double lengths = kMarginLengths.at(margin);
            if (margin == "T  ") {
                EXPECT_GE(gap, 1.7) << "a distance";
            } else if (gap == 0) {
                EXPECT_LE(lengths, 0.25) << qPrintable(r.at("Umaban") + " " + margin);
            } else {
                EXPECT_TRUE(lengths >= 5 * gap - 1 && lengths <= 7 * gap + 1)
                    << qPrintable(r.at("Umaban") + " " + margin) << " for " << gap << " s";
            }
            ++margins;
            codes.insert(margin);
        }
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(margins, 1000);
    EXPECT_GE(codes.size(), 18u) << "the margins of every kind";
}

// Now and then two runners dead-heat (each placed the same, the next runner a place further
// down), a runner does not finish (no place, no time, no prize, counted among the finishers
// of none) or, in a week before, is excluded at the gate (no start: no odds, no place).
TEST_F(SampleWorld, DeadHeatsAndRunnersThatDidNotFinish)
{
    const QString sameRace = " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?";
    int deadHeats = 0;
    for (const Row& r : rows("SELECT * FROM UMA_RACE WHERE DataKubun = '7' AND ChakusaCD = 'D  '")) {
        SCOPED_TRACE(qPrintable(raceName(r) + " " + r.at("Umaban")));
        const QVariantList key{r.at("Year"), r.at("MonthDay"), r.at("JyoCD"), r.at("RaceNum")};
        const std::vector<Row> both = rows("SELECT * FROM UMA_RACE" + sameRace + " AND KakuteiJyuni = ?",
                                           key + QVariantList{r.at("KakuteiJyuni")});
        ASSERT_EQ(both.size(), 2u);
        for (const Row& b : both) {
            EXPECT_EQ(b.at("Time"), r.at("Time"));
            EXPECT_EQ(b.at("DochakuKubun") + b.at("DochakuTosu"), "12");
        }
        const QString next = QString::number(r.at("KakuteiJyuni").toInt() + 1).rightJustified(2, '0');
        EXPECT_EQ(count("UMA_RACE" + sameRace + " AND KakuteiJyuni = ?", key + QVariantList{next}), 0);
        ++deadHeats;
    }
    EXPECT_GT(deadHeats, 0);
    EXPECT_EQ(count("UMA_RACE WHERE DataKubun = '7' AND DochakuKubun = '1' AND CAST(KakuteiJyuni AS INTEGER) <= 5"), 0)
        << "no dead heat among the placed, whose prizes and payouts it would split";

    const std::vector<Row> stopped = rows("SELECT * FROM UMA_RACE WHERE DataKubun = '7' AND IJyoCD = '4'");
    EXPECT_GT(stopped.size(), 0u);
    for (const Row& r : stopped) {
        SCOPED_TRACE(qPrintable(raceName(r) + " " + r.at("Umaban")));
        EXPECT_EQ(r.at("KakuteiJyuni") + r.at("Time") + r.at("Honsyokin"), "00000000000000");
        EXPECT_EQ(r.at("ChakusaCD").trimmed(), "");
        EXPECT_NE(r.at("Odds"), "0000") << "it started";
        EXPECT_NE(r.at("BaTaijyu"), "000");
        const Row race = rows("SELECT * FROM RACE" + sameRace, {r.at("Year"), r.at("MonthDay"), r.at("JyoCD"),
                                                                r.at("RaceNum")}).front();
        const int notFinished = count("UMA_RACE" + sameRace + " AND DataKubun = '7' AND IJyoCD = '4'",
                                      {r.at("Year"), r.at("MonthDay"), r.at("JyoCD"), r.at("RaceNum")});
        EXPECT_EQ(race.at("NyusenTosu").toInt() + notFinished, race.at("SyussoTosu").toInt());
    }
    const std::vector<Row> excluded = rows("SELECT * FROM UMA_RACE WHERE DataKubun = '7' AND IJyoCD = '2'");
    EXPECT_GT(excluded.size(), 0u);
    for (const Row& r : excluded) {
        SCOPED_TRACE(qPrintable(raceName(r) + " " + r.at("Umaban")));
        EXPECT_EQ(r.at("KakuteiJyuni") + r.at("Time") + r.at("Odds") + r.at("Ninki"), "000000000000");
        EXPECT_EQ(r.at("Jyuni1c") + r.at("Jyuni2c") + r.at("Jyuni3c") + r.at("Jyuni4c"), "00000000");
        EXPECT_LT(r.at("MonthDay"), "1219") << "a race of the weeks before, without payouts";
        const Row race = rows("SELECT * FROM RACE" + sameRace, {r.at("Year"), r.at("MonthDay"), r.at("JyoCD"),
                                                                r.at("RaceNum")}).front();
        EXPECT_EQ(race.at("SyussoTosu").toInt() + 1, race.at("TorokuTosu").toInt());
    }
}

// A race passes the corners its course gives: the sprints the third and fourth (新潟's
// straight course none), the races of 2000 m and more all four. At each the passing order lists every runner in the positions of
// its result; each horse runs to its style, near the front or further back race after race,
// and the winners come from everywhere.
TEST_F(SampleWorld, CornerPositionsFollowTheCourseAndEachHorsesStyle)
{
    std::map<QString, std::vector<double>> early;  // each horse's place in the field at the first corner
    std::map<int, int> winnersTurn;                 // the winners by their position at the last corner
    for (const Row& race : rows("SELECT * FROM RACE WHERE DataKubun = '7'")) {
        SCOPED_TRACE(qPrintable(raceName(race) + " " + race.at("Kyori")));
        std::set<int> corners;
        for (int k = 1; k <= 4; ++k)
            if (race.at("Corner" + QString::number(k)) != "0")
                corners.insert(race.at("Corner" + QString::number(k)).toInt());
        const int kyori = race.at("Kyori").toInt();
        if (kyori >= 2000) {
            EXPECT_EQ(corners, (std::set<int>{1, 2, 3, 4}));
        }
        if (race.at("TrackCD") == "10") {
            EXPECT_TRUE(corners.empty()) << "the straight course";
        } else if (kyori <= 1400) {
            EXPECT_EQ(corners, (std::set<int>{3, 4}));
        }
        const std::vector<Row> runners =
            rows("SELECT * FROM UMA_RACE WHERE DataKubun = '7' AND Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?",
                 {race.at("Year"), race.at("MonthDay"), race.at("JyoCD"), race.at("RaceNum")});
        for (int k = 1; k <= 4; ++k) {
            const QString c = race.at("Corner" + QString::number(k));
            if (c == "0")
                continue;
            QString passing = race.at("Jyuni" + QString::number(k));
            passing.replace('(', ',').replace(')', ',').replace('-', ',').replace('=', ',');
            QStringList listed = passing.split(',', Qt::SkipEmptyParts);
            std::map<int, QString> byPosition;
            for (const Row& r : runners) {
                const int position = r.at("Jyuni" + c + "c").toInt();
                if (r.at("IJyoCD") == "0") {
                    EXPECT_GT(position, 0) << qPrintable(r.at("Umaban") + " at corner " + c);
                }
                if (position > 0)
                    byPosition[position] = QString::number(r.at("Umaban").toInt());
            }
            QStringList expected;
            for (const auto& [position, umaban] : byPosition)
                expected << umaban;
            EXPECT_EQ(listed, expected) << qPrintable("corner " + c + ": " + race.at("Jyuni" + QString::number(k)));
        }
        const int field = race.at("SyussoTosu").toInt();
        for (const Row& r : runners) {
            const int first = corners.empty() ? 0 : r.at("Jyuni" + QString::number(*corners.begin()) + "c").toInt();
            if (r.at("IJyoCD") == "0" && first > 0)
                early[r.at("KettoNum")].push_back(static_cast<double>(first - 1) / (field - 1));
            if (r.at("KakuteiJyuni") == "01" && !corners.empty())
                ++winnersTurn[r.at("Jyuni" + QString::number(*corners.rbegin()) + "c").toInt()];
        }
        if (::testing::Test::HasFailure())
            break;
    }
    // Each horse's early places lie closer together than those of all horses.
    double all = 0, allSquares = 0, within = 0;
    int n = 0, horses = 0;
    for (const auto& [horse, places] : early) {
        double sum = 0;
        for (double p : places) {
            sum += p;
            all += p;
            allSquares += p * p;
        }
        n += static_cast<int>(places.size());
        if (places.size() < 2)
            continue;
        ++horses;
        const double mean = sum / places.size();
        double spread = 0;
        for (double p : places)
            spread += (p - mean) * (p - mean);
        within += spread / places.size();
    }
    ASSERT_GT(horses, 50);
    const double variance = allSquares / n - (all / n) * (all / n);
    EXPECT_LT(within / horses, 0.5 * variance) << "a horse keeps its running style";
    int winners = 0, fromBehind = 0;
    for (const auto& [position, count] : winnersTurn) {
        winners += count;
        fromBehind += position > 3 ? count : 0;
    }
    EXPECT_GE(winnersTurn.size(), 6u);
    EXPECT_GT(fromBehind * 5, winners) << "a fifth of the winners from further back than third at the last corner";
}

// Winning times follow the distance and the surface (turf faster, both slower a furlong the
// longer the race), the class (the debut and maiden races slowest, the open races fastest)
// and the going (a wet turf slower, a wet dirt track faster), each time against the usual
// time of its course.
TEST_F(SampleWorld, WinningTimesFollowDistanceSurfaceClassAndGoing)
{
    struct Won {
        QString course, klass;
        bool dirt;
        int going;
        double time;
    };
    std::vector<Won> won;
    std::map<QString, std::vector<double>> byCourse;
    for (const Row& r : rows("SELECT r.*, u.Time FROM RACE r JOIN UMA_RACE u ON u.Year = r.Year AND u.MonthDay ="
                             " r.MonthDay AND u.JyoCD = r.JyoCD AND u.RaceNum = r.RaceNum AND u.DataKubun = '7' AND"
                             " u.KakuteiJyuni = '01' WHERE r.DataKubun = '7'")) {
        const bool jump = r.at("TrackCD").toInt() >= 51, dirt = r.at("TrackCD").toInt() >= 23 && !jump;
        const int kyori = r.at("Kyori").toInt();
        const double furlong = tenthsOf(r.at("Time")) / 10.0 / (kyori / 200.0);
        SCOPED_TRACE(qPrintable(raceName(r) + " " + r.at("TrackCD") + " " + r.at("Kyori") + " " + r.at("Time")));
        if (jump) {
            EXPECT_TRUE(furlong >= 13.0 && furlong <= 14.8) << furlong << " over the jumps";
            continue;
        }
        if (dirt) {
            EXPECT_TRUE(furlong >= 11.5 && furlong <= 13.6) << furlong;
        } else {
            EXPECT_TRUE(furlong >= (kyori >= 2400 ? 11.8 : 11.0) && furlong <= 12.9) << furlong;
        }
        const QString course = r.at("JyoCD") + r.at("TrackCD") + r.at("Kyori");
        won.push_back({course, r.at("JyokenCD5"), dirt, (dirt ? r.at("DirtBabaCD") : r.at("SibaBabaCD")).toInt(),
                       furlong});
        byCourse[course].push_back(furlong);
    }
    std::map<QString, double> usual;  // the median of each course with three or more races
    for (auto& [course, times] : byCourse)
        if (times.size() >= 3) {
            std::sort(times.begin(), times.end());
            usual[course] = times[times.size() / 2];
        }
    std::map<QString, std::pair<double, int>> byClass, byGoing;
    for (const Won& w : won) {
        if (!usual.contains(w.course))
            continue;
        const double ratio = w.time / usual.at(w.course);
        auto& c = byClass[w.klass];
        c = {c.first + ratio, c.second + 1};
        auto& g = byGoing[QString(w.dirt ? "dirt" : "turf") + (w.going > 1 ? " wet" : " good")];
        g = {g.first + ratio, g.second + 1};
    }
    const auto mean = [](const std::map<QString, std::pair<double, int>>& m, const char* k) {
        const auto at = m.find(k);
        return at == m.end() || at->second.second == 0 ? 0.0 : at->second.first / at->second.second;
    };
    EXPECT_GT(mean(byClass, "701"), mean(byClass, "999") + 0.01) << "a debut race slower than an open one";
    EXPECT_GT(mean(byClass, "703"), mean(byClass, "016")) << "a maiden race slower than one of the 3勝 class";
    EXPECT_GT(mean(byGoing, "turf wet"), mean(byGoing, "turf good")) << "a wet turf slower";
    EXPECT_LT(mean(byGoing, "dirt wet"), mean(byGoing, "dirt good")) << "a wet dirt track faster";
    EXPECT_GT(mean(byGoing, "dirt wet"), 0);
}

// Each course record was set on a race day of years before, a Saturday or a Sunday; one set
// at a meeting the sample's season races too falls in the weeks of the year of that
// meeting; each a little faster than the best winner of the sample on its course, never
// impossibly so.
TEST_F(SampleWorld, CourseRecordsAreSetOnRaceDaysOfTheirVenuesMeetings)
{
    std::map<std::pair<QString, QString>, std::vector<QDate>> raceDays;  // by venue and meeting
    for (const Row& r : rows("SELECT DISTINCT JyoCD, Kaiji, Year || MonthDay AS Day FROM RACE"))
        raceDays[{r.at("JyoCD"), r.at("Kaiji")}].push_back(QDate::fromString(r.at("Day"), "yyyyMMdd"));
    const std::vector<Row> records = rows("SELECT * FROM RECORD WHERE RecInfoKubun = '1'");
    ASSERT_GT(records.size(), 10u);
    int inSampleMeetings = 0;
    for (const Row& c : records) {
        const QDate day = QDate::fromString(c.at("Year") + c.at("MonthDay"), "yyyyMMdd");
        SCOPED_TRACE(qPrintable(c.at("JyoCD") + " " + c.at("TrackCD") + " " + c.at("Kyori") + " " + day.toString()));
        ASSERT_TRUE(day.isValid());
        EXPECT_LT(day.year(), 2026);
        EXPECT_TRUE(day.dayOfWeek() == Qt::Saturday || day.dayOfWeek() == Qt::Sunday);
        const auto raced = raceDays.find({c.at("JyoCD"), c.at("Kaiji")});
        if (raced != raceDays.end()) {
            ++inSampleMeetings;
            const bool inSeason = std::any_of(raced->second.begin(), raced->second.end(), [&](const QDate& d) {
                return std::abs(day.addYears(d.year() - day.year()).daysTo(d)) <= 10;
            });
            EXPECT_TRUE(inSeason);
        }
        const std::vector<Row> best = rows("SELECT min(u.Time) AS Best FROM UMA_RACE u" + kRaceJoin
                                           + " WHERE u.DataKubun = '7' AND u.IJyoCD = '0' AND r.JyoCD = ? AND"
                                             " r.TrackCD = ? AND r.Kyori = ?",
                                           {c.at("JyoCD"), c.at("TrackCD"), c.at("Kyori")});
        if (best.empty() || best[0].at("Best").trimmed().isEmpty())
            continue;
        const double ratio = static_cast<double>(tenthsOf(c.at("RecTime"))) / tenthsOf(best[0].at("Best"));
        EXPECT_TRUE(ratio < 1 && ratio > 0.93) << qPrintable(c.at("RecTime") + " for " + best[0].at("Best"));
    }
    EXPECT_GT(inSampleMeetings, 3);
}

// A mare has one foal a year: no two horses share a dam and a year of birth. Each ancestor is
// one horse, the same in every pedigree it appears in: one name, one sex, the same parents;
// each name of racing length, no part of it said twice.
TEST_F(SampleWorld, OneFoalAYearPerDamAndOnePedigreePerAncestor)
{
    std::map<QString, QString> nameOf, numberOf;  // by breeding number, by name
    std::map<QString, std::pair<QString, QString>> parentsOf;
    std::map<QString, bool> mareOf;
    std::set<std::pair<QString, QString>> foals;  // dam and year of birth
    std::set<QString> birthDays;
    const std::vector<Row> horses = rows("SELECT * FROM UMA");
    for (const Row& uma : horses) {
        SCOPED_TRACE(qPrintable(uma.at("KettoNum") + " " + uma.at("Bamei")));
        const auto number = [&](int k) { return uma.at("Ketto3InfoHansyokuNum" + QString::number(k)); };
        const auto name = [&](int k) { return uma.at("Ketto3InfoBamei" + QString::number(k)); };
        EXPECT_TRUE(foals.insert({number(2), uma.at("BirthDate").left(4)}).second) << "a second foal of the year";
        birthDays.insert(uma.at("BirthDate"));
        for (int k = 1; k <= 14; ++k) {
            const QString n = number(k), bamei = name(k);
            EXPECT_EQ(nameOf.try_emplace(n, bamei).first->second, bamei) << "ancestor " << k;
            EXPECT_EQ(numberOf.try_emplace(bamei, n).first->second, n) << qPrintable(bamei);
            EXPECT_EQ(mareOf.try_emplace(n, k % 2 == 0).first->second, k % 2 == 0) << qPrintable(bamei);
            EXPECT_LE(bamei.size(), 9) << qPrintable(bamei);
            for (int len = 2; len * 2 <= bamei.size(); ++len)
                for (int at = 0; at + 2 * len <= bamei.size(); ++at)
                    EXPECT_NE(bamei.mid(at, len), bamei.mid(at + len, len)) << qPrintable(bamei);
            if (k <= 6) {
                const std::pair parents(number(2 * k + 1), number(2 * k + 2));
                EXPECT_EQ(parentsOf.try_emplace(n, parents).first->second, parents) << qPrintable(bamei);
            }
        }
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(nameOf.size(), 300u);
    EXPECT_GT(birthDays.size() * 10, horses.size()) << "foals born on many days";
}
