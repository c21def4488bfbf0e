// The meeting index around a race-week download: the new-week step in each saved-data
// mode and its failures, and the rebuild of days, venues, main races and states.
#include "access/SharedState.h"
#include "support/TableRows.h"
#include "download/MeetingIndex.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "support/LhasaCommand.h"
#include "support/QStringPrint.h"
#include "support/TestProgramFolder.h"
#include "support/UnwritableFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace {

class MeetingIndex : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Venue names in the rebuilt index are checked against CodeConv lookups in the venue test,
        // so the code table must be this folder's own CodeTable.csv.
        CodeConv.FileName(folder.path() + "/CodeTable.csv");
        // Tests that loop over cases call makeDataDb and makeLinkDb again at the top of each case
        // to start from the same two empty databases.
        folder.makeDataDb();
        folder.makeLinkDb();
        // The save folder exists by default. The failed-save test shows that a save folder that is
        // not there makes Link_Check return false.
        SaveDir = folder.path() + "/saved";
        QDir().mkpath(SaveDir);
        // Mode 1 is the copy mode: the saved-data mode test expects a plain Data<newest day>.mdb
        // copy under this mode.
        SaveMode = 1;
    }
    void TearDown() override
    {
        // Closed here so that no connection opened by the code under test carries over into the
        // next test's folder.
        DataCn.Close();
        LinkCn.Close();
    }

    // JyoCD1 is always '05'. A LinkDB of "Data.mdb" marks a day of the current week, and the tests
    // give a saved week's days a file name with DataKubun 9. The year defaults to 2026 so that
    // only the cross-year case has to pass it.
    void dayRow(const char* monthDay, const char* dataKubun, const char* linkDb, const char* year = "2026")
    {
        Connection cn;
        cn.Open(folder.dataPath("Link.mdb"));
        cn.Execute("INSERT INTO KAISAI (Year, MonthDay, DataKubun, LinkDB, JyoCD1) VALUES (?, ?, ?, ?, '05')",
                   {year, monthDay, dataKubun, linkDb});
    }
    // Every KAISAI row as "Year MonthDay DataKubun LinkDB", in key order.
    QStringList days()
    {
        Connection cn;
        cn.Open(folder.dataPath("Link.mdb"));
        QStringList rows;
        // Ordering by Year before MonthDay lists a 2025 row ahead of 2026 rows, as the saved-data
        // mode cases expect.
        for (Recordset rs(cn, "SELECT * FROM KAISAI ORDER BY Year, MonthDay"); !rs.Eof(); rs.MoveNext())
            rows << QStringList{rs.Text("Year"), rs.Text("MonthDay"), rs.Text("DataKubun"), rs.Text("LinkDB")}.join(' ');
        return rows;
    }
    // The columns of one day's row, NULL as "<NULL>".
    QMap<QString, QString> day(const char* monthDay)
    {
        Connection cn;
        cn.Open(folder.dataPath("Link.mdb"));
        Recordset rs(cn, "SELECT * FROM KAISAI WHERE MonthDay = ?", {monthDay});
        QMap<QString, QString> row;
        // The Eof check leaves the map empty for a day with no row. The "<NULL>" text keeps NULL
        // apart from a blank " ", which the rebuild writes as the main race of a day without one.
        for (int i = 0; !rs.Eof() && i < rs.FieldCount(); ++i)
            row[rs.FieldName(i)] = rs.IsNull(rs.FieldName(i)) ? "<NULL>" : rs.Text(i);
        return row;
    }
    // A race of the week: the fields the index reads, the rest their own names.
    void race(const char* monthDay, const char* jyoCD, const char* raceNum, const char* dataKubun,
              const char* hassoTime = "1005", const char* gradeCD = " ", const char* ryakusyo6 = " ",
              const char* youbiCD = "1")
    {
        Connection cn;
        cn.Open(folder.dataPath("Data.mdb"));
        // Kaiji, Nichiji and KigoCD are fixed, so two calls with the same day, venue and race
        // number make rows with the same key. Ryakusyo6 goes through fromUtf8 because the tests
        // pass Japanese race names.
        insertRow(cn, "RACE",
                  {{"Year", "2026"}, {"MonthDay", monthDay}, {"JyoCD", jyoCD}, {"Kaiji", "02"}, {"Nichiji", "03"},
                   {"RaceNum", raceNum}, {"DataKubun", dataKubun}, {"HassoTime", hassoTime},
                   {"GradeCD", gradeCD}, {"Ryakusyo6", QString::fromUtf8(ryakusyo6)}, {"YoubiCD", youbiCD},
                   {"KigoCD", "000"}});
    }
    void runner(const char* monthDay, const char* jyoCD, const char* raceNum, const char* dataKubun,
                const char* umaban)
    {
        Connection cn;
        cn.Open(folder.dataPath("Data.mdb"));
        // Each runner gets KettoNum "20230000" plus its Umaban; for example, Umaban "01" gives
        // "2023000001". Entries ("1") and cards ("2") of one race are told apart by DataKubun.
        insertRow(cn, "UMA_RACE",
                  {{"Year", "2026"}, {"MonthDay", monthDay}, {"JyoCD", jyoCD}, {"Kaiji", "02"}, {"Nichiji", "03"},
                   {"RaceNum", raceNum}, {"DataKubun", dataKubun}, {"Umaban", umaban},
                   {"KettoNum", QString("20230000") + umaban}});
    }
    int count(const QString& db, const QString& table, const QString& where = "1 = 1")
    {
        Connection cn;
        cn.Open(folder.dataPath(db));
        // The table and condition are pasted into the SQL, so only literal text from the tests
        // goes here. The default "1 = 1" counts every row.
        Recordset rs(cn, "SELECT count(*) AS n FROM " + table + " WHERE " + where);
        return rs.Value("n").toInt();
    }
    // Marks the current week's database so that a test sees whether it was replaced.
    void markWeek() { race("0509", "05", "01", "2"); }
    // This reads true only for exactly one row, so it is meant only for tests that add no other
    // races.
    bool weekMarked() { return count("Data.mdb", "RACE") == 1; }

    TestProgramFolder folder;
};

} // namespace

// ---- new week ----------------------------------------------------------------------------

TEST_F(MeetingIndex, DataOfAKnownDayChangeNothing)
{
    // Two days of the current week and one day of a saved week (DataKubun 9, its own file) are
    // already indexed.
    markWeek();
    dayRow("0509", "2", "Data.mdb");
    dayRow("0510", "2", "Data.mdb");
    dayRow("0516", "9", "Data20260503.mdb");
    // Each date is either an indexed day of the current or a saved week, or, as with 0501, earlier
    // than the current week. None of them asks anything, replaces the database or changes the
    // index.
    for (const char* ymd : {"20260510", "20260509", "20260516", "20260501"}) {
        SCOPED_TRACE(ymd);
        MsgBoxScript boxes;
        EXPECT_TRUE(Link_Check(ymd));
        EXPECT_TRUE(boxes.prompts().isEmpty());
        EXPECT_TRUE(weekMarked());
        EXPECT_EQ(days(), QStringList({"2026 0509 2 Data.mdb", "2026 0510 2 Data.mdb", "2026 0516 9 Data20260503.mdb"}));
    }
}

TEST_F(MeetingIndex, WithoutACurrentWeekTheTemplateStartsTheWeek)
{
    markWeek();
    // The only row belongs to a saved week, so there is no current week to save. The expected
    // result is a template week with nothing written to SaveDir and no Data.mdb.new left behind.
    dayRow("0502", "9", "Data20260502.mdb");
    MsgBoxScript boxes;
    EXPECT_TRUE(Link_Check("20260509"));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_FALSE(weekMarked());
    EXPECT_TRUE(QDir(SaveDir).isEmpty());
    EXPECT_FALSE(QFile::exists(folder.dataPath("Data.mdb.new")));
}

TEST_F(MeetingIndex, ADayOneToThreeDaysOnAsksWhetherItBelongsToTheWeek)
{
    const QString question = QString::fromUtf8("代替競馬または続行競馬がありますか？\r\n"
                                               "「はい」　は今週のデータとします。\r\n"
                                               "「いいえ」は翌週のデータとみなし、今週データは保存します。");
    struct Case { const char* ymd; bool asked; int answer; bool saved; };
    // The newest day is 0510. Dates 0511 to 0513 (one to three days on) ask the question: Yes
    // keeps the week and No saves it. 0514 is four days on, and 2027-01-05 is far later, so both
    // save without asking. The answer 0 is never read because no box appears.
    const Case cases[] = {
        {"20260511", true, vbYes, false}, {"20260513", true, vbYes, false}, {"20260512", true, vbNo, true},
        {"20260514", false, 0, true},     {"20270105", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ymd);
        folder.makeDataDb();
        folder.makeLinkDb();
        QDir(SaveDir).removeRecursively();
        QDir().mkpath(SaveDir);
        markWeek();
        dayRow("0509", "2", "Data.mdb");
        dayRow("0510", "2", "Data.mdb");
        // The scripted answer is given to the first box only.
        MsgBoxScript boxes({c.answer});
        EXPECT_TRUE(Link_Check(c.ymd));
        EXPECT_EQ(boxes.prompts(), c.asked ? QStringList{question} : QStringList{});
        if (c.asked) {
            EXPECT_EQ(boxes.flags().front(), vbYesNo | vbExclamation);
        }
        EXPECT_EQ(weekMarked(), !c.saved);
        // Both days 0509 and 0510 go into one file, named by 0510.
        EXPECT_EQ(QFile::exists(SaveDir + "/Data20260510.mdb"), c.saved) << "named by the newest day";
    }
}

TEST_F(MeetingIndex, TheOldWeekIsPutAsideByTheSavedDataMode)
{
    struct Case { int mode; QStringList rows; const char* savedFile; };
    const Case cases[] = {
        {0, {"2025 1227 9 Data20251227.mdb"}, nullptr},
        {1, {"2025 1227 9 Data20251227.mdb", "2026 0509 9 Data20260510.mdb", "2026 0510 9 Data20260510.mdb"},
         "Data20260510.mdb"},
        {2, {"2025 1227 9 Data20251227.mdb", "2026 0509 9 Data20260510.mdb", "2026 0510 9 Data20260510.mdb"},
         "Data20260510.lzh"},
        {7, {"2025 1227 9 Data20251227.mdb", "2026 0509 9 Data20260510.mdb", "2026 0510 9 Data20260510.mdb"},
         "Data20260510.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SaveMode = c.mode;
        folder.makeDataDb();
        folder.makeLinkDb();
        QDir(SaveDir).removeRecursively();
        QDir().mkpath(SaveDir);
        markWeek();
        dayRow("1227", "9", "Data20251227.mdb", "2025");
        dayRow("0509", "2", "Data.mdb");
        dayRow("0510", "3", "Data.mdb");
        // A saved copy of the same name is replaced.
        if (c.mode == 1 || c.mode == 7)
            writeBytes(SaveDir + "/Data20260510.mdb", "old copy");

        EXPECT_TRUE(Link_Check("20260516"));
        EXPECT_EQ(days(), c.rows);
        EXPECT_FALSE(weekMarked()) << "a fresh week from the template";
        // After the swap the data folder holds exactly the four databases, with no temporary or
        // renamed file left over.
        EXPECT_EQ(QDir(folder.path() + "/data").entryList(QDir::Files),
                  QStringList({"Data.mdb", "DataClr.mdb", "Link.mdb", "LinkClr.mdb"}));
        if (c.mode == 1 || c.mode == 7) {
            Connection saved;
            saved.Open(SaveDir + "/Data20260510.mdb");
            Recordset rs(saved, "SELECT count(*) AS n FROM RACE");
            EXPECT_EQ(rs.Value("n").toInt(), 1) << "the old week in the copy";
        }
        if (c.mode == 2) {
            // The archive must hold the week under its saved name, stored as a member that lhasa
            // can read.
            EXPECT_TRUE(lhasaReadsStoredMember(SaveDir + "/Data20260510.lzh", "Data20260510.mdb"));
        }
        EXPECT_EQ(QDir(SaveDir).entryList(QDir::Files), c.savedFile ? QStringList{c.savedFile} : QStringList{})
            << "the saved week and nothing else";
    }
}

TEST_F(MeetingIndex, AFailedSaveKeepsTheWeekAndTheIndexAndStops)
{
    struct Case {
        const char* name;
        int mode;
        // In the blocked case a folder sits at the archive's path, Data20260509.lzh, which is
        // named by the newest day 0509.
        bool archiveBlocked;   // the folder is there, the archive cannot be written
    };
    const Case cases[] = {
        {"copy, no folder", 1, false}, {"archive, no folder", 2, false}, {"archive cannot be written", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveMode = c.mode;
        // The "/missing" folder is never made, so modes 1 and 2 have nowhere to write.
        SaveDir = folder.path() + (c.archiveBlocked ? "/saved" : "/missing");
        if (c.archiveBlocked)
            QDir().mkpath(SaveDir + "/Data20260509.lzh");
        folder.makeDataDb();
        folder.makeLinkDb();
        markWeek();
        dayRow("0509", "2", "Data.mdb");
        MsgBoxScript boxes;
        // Each failure must return false, show one critical OK box whose text ends with the abort
        // sentence, and leave the week, the index and the data folder as they were.
        EXPECT_FALSE(Link_Check("20260516"));
        ASSERT_EQ(boxes.prompts().size(), 1);
        EXPECT_TRUE(boxes.prompts()[0].endsWith(QString::fromUtf8("データ更新を中止しました。")));
        EXPECT_EQ(boxes.flags().front(), vbOKOnly | vbCritical);
        EXPECT_TRUE(weekMarked());
        EXPECT_EQ(days(), QStringList({"2026 0509 2 Data.mdb"}));
        EXPECT_EQ(QDir(folder.path() + "/data").entryList(QDir::Files),
                  QStringList({"Data.mdb", "DataClr.mdb", "Link.mdb", "LinkClr.mdb"}));
        // Only files are listed here, so the blocking folder in the archive case does not count.
        EXPECT_TRUE(QDir(SaveDir).entryList(QDir::Files).isEmpty()) << "no copy of the week stays unlisted";
    }
}

TEST_F(MeetingIndex, AMissingTemplateStopsBeforeAnythingChanges)
{
    // Without DataClr.mdb no new week can start. In every mode the check stops before saving or
    // touching the index.
    QFile::remove(folder.dataPath("DataClr.mdb"));
    markWeek();
    dayRow("0509", "2", "Data.mdb");
    // The state is not reset between modes, so each mode also relies on the modes before it having
    // changed nothing.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        SaveMode = mode;
        MsgBoxScript boxes;
        EXPECT_FALSE(Link_Check("20260516"));
        EXPECT_EQ(boxes.prompts().size(), 1);
        EXPECT_TRUE(weekMarked());
        EXPECT_EQ(days(), QStringList({"2026 0509 2 Data.mdb"}));
        EXPECT_TRUE(QDir(SaveDir).isEmpty());
    }
}

// A week saved in place of a saved week of another record folder of that name is this
// folder's own: the list of the other folder's weeks loses it. A settings file that cannot
// take the shorter list stops the update and is named.
TEST_F(MeetingIndex, AWeekSavedOverAnotherFoldersWeekLeavesItsList)
{
    // The second name is the one the week about to be saved takes, because its newest day is 0510.
    const QStringList others{"Data20251227.mdb", "Data20260510.mdb"};
    const QString settings = folder.dataPath("Settings.ini");
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "written" : "not written");
        folder.makeDataDb();
        folder.makeLinkDb();
        QDir(SaveDir).removeRecursively();
        QDir().mkpath(SaveDir);
        markWeek();
        // DataKubun 3 on the only current day is enough for 20260516 to start a new week without a
        // question.
        dayRow("0510", "3", "Data.mdb");
        ASSERT_TRUE(SaveSetting("JVData", "OtherFolderWeeks", others.join(' ')));
        MsgBoxScript boxes;
        std::optional<UnwritableFile> locked;
        if (!writable) {
            // The settings file is made read-only only in the second case. When the process can
            // still write it (for example, with elevated rights), the case cannot be shown and is
            // skipped.
            locked.emplace(settings, UnwritableFile::ReadOnly);
            if (!locked->holds())
                GTEST_SKIP() << "this process writes a read-only file";
        }
        // A writable file gives true, and a locked one makes Link_Check return false.
        EXPECT_EQ(Link_Check("20260516", others), writable);
        // The lock is released straight after the call so that the settings are read below through
        // a normal file.
        locked.reset();
        if (writable) {
            EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join('|'));
            // Only the name matching the newly saved week leaves the list.
            EXPECT_EQ(GetSetting("JVData", "OtherFolderWeeks"), "Data20251227.mdb");
        } else {
            EXPECT_EQ(boxes.prompts(),
                      QStringList{"保存した週がどのレコードフォルダのものかを、\r設定ファイルに書き込めません。\r" + settings
                                  + "\rデータ更新を中止しました。"});
            EXPECT_EQ(GetSetting("JVData", "OtherFolderWeeks"), others.join(' '));
        }
    }
}

// ---- a program folder that moves -----------------------------------------------------------

namespace {

// Copies a folder with everything in it, hidden files too.
void copyFolder(const QString& from, const QString& to)
{
    // QDir::Hidden is needed so the dot-named identity file .Tarvik3-id travels with the copy.
    // Subdirectories takes the data folder along.
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // mid(from.size()) keeps the path below the source, starting with its separator. For
        // example, "/a/b/data/x" copied from "/a/b" to "/c" becomes "/c/data/x".
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite an existing file, so the target should not already hold
        // these files.
        QFile::copy(file, target);
    }
}

// The program folder renamed for a while; the one at its old place (a copy) goes when it ends.
struct RenamedProgramFolder {
    RenamedProgramFolder(QString from, QString to) : home(std::move(from)), renamed(std::move(to))
    {
        // The program folder is switched to the new name even when the rename fails. Tests check
        // moved before relying on the move.
        moved = QDir().rename(home, renamed);
        setProgramFolder(renamed);
    }
    ~RenamedProgramFolder()
    {
        if (moved) {
            // The copy a test made at the old place has to go first, because renaming back needs
            // that path free.
            QDir(home).removeRecursively();
            QDir().rename(renamed, home);
        }
        // The program folder is reset whether or not the rename worked, so later tests see the
        // fixture's folder.
        setProgramFolder(home);
    }
    QString home, renamed;
    bool moved = false;
};

// A day row of the meeting index of the program folder where it is now.
void indexDay(const char* year, const char* monthDay, const char* dataKubun, const char* linkDb)
{
    Connection cn;
    // Unlike dayRow, this goes through the current program folder. After a rename or a switch to a
    // copy, rows land in whichever folder is current. JyoCD1 is left NULL.
    cn.Open(dataPath("Link.mdb"));
    cn.Execute("INSERT INTO KAISAI (Year, MonthDay, DataKubun, LinkDB) VALUES (?, ?, ?, ?)",
               {year, monthDay, dataKubun, linkDb});
}

QStringList indexRows()
{
    Connection cn;
    cn.Open(dataPath("Link.mdb"));
    QStringList rows;
    for (Recordset rs(cn, "SELECT * FROM KAISAI ORDER BY Year, MonthDay"); !rs.Eof(); rs.MoveNext())
        rows << QStringList{rs.Text("MonthDay"), rs.Text("DataKubun"), rs.Text("LinkDB")}.join(' ');
    return rows;
}

} // namespace

// A program folder that saved a week into a folder of its own and was then renamed saves
// the next week there too, also when an earlier build recorded it there by its path; a copy
// of it made while it stands is refused that folder.
TEST_F(MeetingIndex, AProgramFolderRenamedAfterItSavedAWeekSavesTheNextWeekIntoItsFolder)
{
    struct Case {
        const char* name;
        int mode;
        bool recordedByPath;   // by an earlier build, before this week change
        QStringList saved;
    };
    const Case cases[] = {
        {"copies", 1, false, {"Data20241215.mdb", "Data20241222.mdb"}},
        {"archives", 2, false, {"Data20241215.lzh", "Data20241222.lzh"}},
        {"copies, recorded by an earlier build", 1, true, {"Data20241215.mdb", "Data20241222.mdb"}},
        {"archives, recorded by an earlier build", 2, true, {"Data20241215.lzh", "Data20241222.lzh"}},
    };
    // The canonical path makes home and renamed match the paths the refusal message prints.
    const QString home = QFileInfo(folder.path()).canonicalFilePath();
    const QString renamed = home + "-renamed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir savedFolder;
        SaveDir = savedFolder.path();
        SaveMode = c.mode;
        folder.makeDataDb();
        folder.makeLinkDb();
        // With no identity file, the first save has to set up the folder's claim on SaveDir from
        // nothing.
        QFile::remove(folder.dataPath(".Tarvik3-id"));   // a folder that never saved anywhere
        if (c.recordedByPath)
            writeBytes(SaveDir + "/.Tarvik3-owner", home.toUtf8());
        indexDay("2024", "1215", "2", "Data.mdb");
        MsgBoxScript boxes;
        // The first week change saves 1215 while the folder is still at home.
        ASSERT_TRUE(Link_Check("20241222")) << boxes.prompts().join(" | ").toStdString();

        // The move is undone when the iteration ends, after the assertions below. It is declared
        // after savedFolder, so it is destroyed before that folder.
        RenamedProgramFolder move(home, renamed);
        ASSERT_TRUE(move.moved);
        indexDay("2024", "1222", "2", "Data.mdb");
        // The second week change happens under the new name and must save 1222 into the same
        // SaveDir without a box.
        EXPECT_TRUE(Link_Check("20241229"));
        EXPECT_EQ(boxes.prompts(), QStringList{});
        EXPECT_EQ(QDir(SaveDir).entryList(QDir::Files), c.saved);
        EXPECT_EQ(indexRows(), QStringList({"1215 9 Data20241215.mdb", "1222 9 Data20241222.mdb"}));

        // The copy at the old place carries the data folder, identity file included. It is removed
        // again when the move ends.
        copyFolder(renamed, home);
        setProgramFolder(home);
        indexDay("2024", "1229", "2", "Data.mdb");
        // The copy is refused, and the message names the renamed folder as the one using SaveDir.
        EXPECT_FALSE(Link_Check("20250105"));
        EXPECT_EQ(boxes.prompts(),
                  QStringList{"保存先のフォルダは、別のプログラムフォルダが使用しています。\r" + SaveDir + "\r"
                              + "使用しているプログラムフォルダ：" + renamed + "\r" + "データ更新を中止しました。"});
        EXPECT_EQ(QDir(SaveDir).entryList(QDir::Files), c.saved);
        // Because of the refusal, the copy's 1229 row stays a current-week row (DataKubun 2,
        // Data.mdb).
        EXPECT_EQ(indexRows().last(), "1229 2 Data.mdb") << "the copy's week stays its current week";
    }
}

// A program folder that saved a week and then lost its identity (its data folder made anew)
// saves the next week into its folder; a copy of it made before is refused that folder while
// the folder stands at the recorded path.
TEST_F(MeetingIndex, AProgramFolderWhoseIdentityIsGoneSavesTheNextWeekIntoItsFolder)
{
    struct Case { int mode; QStringList saved; };
    const Case cases[] = {
        {1, {"Data20241215.mdb", "Data20241222.mdb"}},
        {2, {"Data20241215.lzh", "Data20241222.lzh"}},
    };
    const QString home = QFileInfo(folder.path()).canonicalFilePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        QTemporaryDir savedFolder;
        SaveDir = savedFolder.path();
        SaveMode = c.mode;
        folder.makeDataDb();
        folder.makeLinkDb();
        QFile::remove(folder.dataPath(".Tarvik3-id"));
        indexDay("2024", "1215", "2", "Data.mdb");
        MsgBoxScript boxes;
        // This save writes an identity file, which the remove below then asserts was there.
        ASSERT_TRUE(Link_Check("20241222")) << boxes.prompts().join(" | ").toStdString();
        QTemporaryDir copy;
        // The copy is taken while home still has its identity, so the copy holds it too.
        copyFolder(home, copy.path());
        // Home's identity is removed, which stands for a data folder made anew.
        ASSERT_TRUE(QFile::remove(folder.dataPath(".Tarvik3-id")));

        setProgramFolder(copy.path());
        indexDay("2024", "1222", "2", "Data.mdb");
        // The copy has the identity but stands at a different path from the owner recorded in
        // SaveDir, so it is refused and the message names home.
        EXPECT_FALSE(Link_Check("20241229"));
        EXPECT_EQ(boxes.prompts(),
                  QStringList{"保存先のフォルダは、別のプログラムフォルダが使用しています。\r" + SaveDir + "\r"
                              + "使用しているプログラムフォルダ：" + home + "\r" + "データ更新を中止しました。"});
        // The shared connections may have been opened on the copy's databases, so they are closed
        // before Link_Check runs for home.
        DataCn.Close();
        LinkCn.Close();

        setProgramFolder(home);
        // The copy's 1222 row went into the copy's index, so home needs its own row.
        indexDay("2024", "1222", "2", "Data.mdb");
        EXPECT_TRUE(Link_Check("20241229"));
        // The single prompt is the copy's refusal from before. Home's save adds no box.
        EXPECT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(" | ").toStdString();
        EXPECT_EQ(QDir(SaveDir).entryList(QDir::Files), c.saved);
        EXPECT_EQ(indexRows(), QStringList({"1215 9 Data20241215.mdb", "1222 9 Data20241222.mdb"}));
        EXPECT_TRUE(QFileInfo(folder.dataPath(".Tarvik3-id")).isFile()) << "its identity written anew";
    }
}

// ---- index rebuild -----------------------------------------------------------------------

TEST_F(MeetingIndex, ANewWeekGetsItsDaysVenuesAndMainRaces)
{
    race("0509", "09", "01", "2");
    // Venue 09's main race is race 11 at 15:35 with grade E.
    race("0509", "09", "11", "2", "1535", "E", "ツワブキ特");
    race("0509", "05", "01", "2");
    race("0509", "05", "10", "2", "1450");
    // Race 11 at 15:25 falls in the window, and race 12 at 16:10 is past it, so race 11 is venue
    // 05's main race.
    race("0509", "05", "11", "2", "1525", "C", "サザンカ賞");
    race("0509", "05", "12", "2", "1610");
    // An entry-stage day far from 0509 still gets its own row with DataKubun 1.
    race("1108", "05", "01", "1", "1005", " ", " ", "2");
    race("0510", "05", "01", "7", "1005", " ", " ", "2");  // past the card stage: no row of its own

    ASSERT_TRUE(Link_Edit());
    // 0510 has only a results race (DataKubun 7), so it has no row here.
    EXPECT_EQ(days(), QStringList({"2026 0509 2 Data.mdb", "2026 1108 1 Data.mdb"}));
    const QMap<QString, QString> saturday = day("0509");
    // The venue codes sort ascending, so 05 takes slot 1 ahead of 09, and names and main races
    // follow their slots. The expected name of the grade C race ends with "(JpnⅢ) ", while the
    // grade E race has no label, only the trailing blank.
    const QMap<QString, QString> want = {
        {"Year", "2026"}, {"MonthDay", "0509"}, {"DataKubun", "2"}, {"LinkDB", "Data.mdb"},
        {"JyoCD1", "05"}, {"JyoCD2", "09"}, {"JyoCD3", "<NULL>"}, {"開催日", "2026/ 5/ 9(土)"},
        {"場1", "東京"}, {"場2", "阪神"}, {"場3", "<NULL>"}, {"メイン1", "サザンカ賞(JpnⅢ) "},
        {"メイン2", "ツワブキ特 "}, {"メイン3", "<NULL>"}, {"成績", "<NULL>"}, {"RaceNum1", "11"},
        {"RaceNum2", "11"}, {"RaceNum3", "<NULL>"}};
    EXPECT_EQ(saturday, want);
    EXPECT_EQ(day("1108")["開催日"], "2026/11/ 8(日)");
    // 1108's only race is blank-named, so its main is a blank " " and not NULL, with race 01.
    EXPECT_EQ(day("1108")["メイン1"], " ");
    EXPECT_EQ(day("1108")["RaceNum1"], "01");

    ASSERT_TRUE(Link_Edit());
    // Running the rebuild twice over the same data must change nothing.
    EXPECT_EQ(day("0509"), want) << "a second rebuild over the same data leaves the same rows";
}

TEST_F(MeetingIndex, VenuesKeepAscendingSlotsAsTheyArrive)
{
    struct Case { const char* name; std::vector<const char*> arrivals; QStringList venues; };
    const Case cases[] = {
        {"after the first", {"06", "09"}, {"06", "09", "<NULL>"}},
        {"before the first", {"06", "03"}, {"03", "06", "<NULL>"}},
        {"after the second", {"03", "06", "09"}, {"03", "06", "09"}},
        {"between", {"03", "09", "06"}, {"03", "06", "09"}},
        {"before both", {"06", "09", "03"}, {"03", "06", "09"}},
        {"a fourth after the second replaces the third", {"03", "06", "09", "07"}, {"03", "06", "07"}},
        {"a fourth first moves the third out", {"03", "06", "09", "01"}, {"01", "03", "06"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.makeDataDb();
        folder.makeLinkDb();
        // Each venue's races arrive in a download of their own, and each rebuild meets one
        // new venue: the races met before are taken out of the week's database.
        for (const char* venue : c.arrivals) {
            // Race 01 at the default time is the only race of the venue, so the venue's main race
            // does not depend on the window.
            race("0509", venue, "01", "2");
            ASSERT_TRUE(Link_Edit());
            Connection cn;
            cn.Open(folder.dataPath("Data.mdb"));
            cn.Execute("DELETE FROM RACE");
        }
        const QMap<QString, QString> row = day("0509");
        EXPECT_EQ(QStringList({row["JyoCD1"], row["JyoCD2"], row["JyoCD3"]}), c.venues);
        // Each 場 slot must hold the name of the code in the same JyoCD slot, so a shift moves the
        // code and the name together.
        for (int n = 1; n <= 3; ++n) {
            const QString jyo = row[QString("JyoCD%1").arg(n)];
            const QString name = jyo == "<NULL>" ? "<NULL>" : CodeConv.GetCodeName("2001", jyo, 3);
            EXPECT_EQ(row[QString::fromUtf8("場%1").arg(n)], name) << "slot " << n << " moves whole";
        }
    }
}

// A day whose results come in the same download as its cards has no race left at the card
// stage; it is listed all the same, as a card day with results. Results of an earlier week
// (past runs) and cancelled races name no day.
TEST_F(MeetingIndex, TheNewestWeeksDaysAreListedAtEveryStageUpToResults)
{
    race("1219", "05", "01", "7", "1005", " ", " ", "6");
    race("1219", "05", "11", "7", "1535", "C", "サザンカ賞", "6");
    // Venue 09 has races at DataKubun 5 and 3, and neither is at card stage 2. The day still lists
    // the venue, with race 01 as its main race.
    race("1219", "09", "01", "5", "1005", " ", " ", "6");
    race("1219", "09", "02", "3", "1035", " ", " ", "6");
    // Venue 06's only race has DataKubun 9. The expected venues leave it out, so a cancelled race
    // names no venue.
    race("1219", "06", "01", "9", "1005", " ", " ", "6");
    race("1220", "05", "01", "2", "1005", " ", " ", "7");
    race("1213", "05", "01", "7", "1005", " ", " ", "7");  // a week before the newest day
    race("1214", "05", "01", "4", "1005", " ", " ", "1");  // six days before: the same week
    runner("1219", "05", "01", "1", "00");
    runner("1219", "05", "01", "7", "01");

    ASSERT_TRUE(Link_Edit());
    // The newest day is 1220. 1214 is six days before it and is listed even though its only race
    // is at DataKubun 4. 1219 has no race at DataKubun 2 but is listed with 2, and 1213 is not
    // listed.
    EXPECT_EQ(days(), QStringList({"2026 1214 2 Data.mdb", "2026 1219 2 Data.mdb", "2026 1220 2 Data.mdb"}));
    const QMap<QString, QString> saturday = day("1219");
    EXPECT_EQ(QStringList({saturday["JyoCD1"], saturday["JyoCD2"], saturday["JyoCD3"]}),
              QStringList({"05", "09", "<NULL>"}));
    EXPECT_EQ(saturday["RaceNum1"], "11");
    EXPECT_EQ(saturday["メイン1"], "サザンカ賞(JpnⅢ) ");
    EXPECT_EQ(saturday["RaceNum2"], "01");
    // 済 is set only on 1219, the day with results races. 1220 and 1214 have none and stay NULL.
    EXPECT_EQ(saturday["成績"], "済");
    EXPECT_EQ(day("1220")["成績"], "<NULL>");
    EXPECT_EQ(day("1214")["成績"], "<NULL>");
    // Race 05/01 on 1219 has results, so its entry-stage runner (Umaban 00) is deleted.
    EXPECT_EQ(count("Data.mdb", "UMA_RACE", "DataKubun = '1'"), 0) << "entries of a race with results";

    ASSERT_TRUE(Link_Edit());
    EXPECT_EQ(day("1219"), saturday) << "a second rebuild over the same data leaves the same row";
}

TEST_F(MeetingIndex, TheMainRaceIsTheLastThatPassesTheRule)
{
    struct Race { const char* num; const char* time; const char* grade; };
    struct Case { const char* name; std::vector<Race> races; const char* main; };
    // The first listed race is the main race until a later race passes. A later race passes when
    // it starts from 15:15 to 15:50 inclusive and, as the cases show, is not of a lower grade than
    // the current main race. For example, in the lower-grade case race 10 (C) is first, and race
    // 11 (E) at 15:30 is in the window but lower, so 10 stays.
    const Case cases[] = {
        {"none in 15:15 to 15:50", {{"01", "1005", " "}, {"12", "1610", " "}}, "01"},
        {"15:15 after a plain race", {{"01", "1005", " "}, {"11", "1515", "E"}}, "11"},
        {"15:50 with the same grade", {{"10", "1450", "E"}, {"11", "1550", "E"}}, "11"},
        {"15:51 is too late", {{"01", "1005", " "}, {"11", "1551", " "}}, "01"},
        {"a lower grade after a higher one", {{"10", "1450", "C"}, {"11", "1530", "E"}}, "10"},
        {"a jump race after a special", {{"10", "1450", "E"}, {"11", "1530", "F"}}, "11"},
        {"the later of two in the window", {{"01", "1005", " "}, {"10", "1515", " "}, {"11", "1540", " "}}, "11"},
        {"the first listed is never tested", {{"11", "1530", "C"}, {"12", "1610", " "}}, "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.makeDataDb();
        folder.makeLinkDb();
        for (const Race& r : c.races)
            race("0509", "05", r.num, "2", r.time, r.grade);
        ASSERT_TRUE(Link_Edit());
        EXPECT_EQ(day("0509")["RaceNum1"], c.main);
    }
}

TEST_F(MeetingIndex, DayStatesAndEntryRunnersOfRacesPastTheEntryStage)
{
    // Saturday: entries, one race already carded.
    race("0509", "05", "01", "1");
    // Saturday's first race is still at entries and its second is carded. The expected day state
    // is 3.
    race("0509", "05", "02", "2");
    // Sunday: carded, one race still at entries.
    race("0510", "05", "01", "2", "1005", " ", " ", "2");
    // Sunday's first race is carded and its second is at entries. The expected day state is 2.
    race("0510", "05", "02", "1", "1035", " ", " ", "2");
    for (const char* md : {"0509", "0510"})
        for (const char* num : {"01", "02"}) {
            runner(md, "05", num, "1", "00");
            runner(md, "05", num, "2", "01");
        }
    ASSERT_TRUE(Link_Edit());
    EXPECT_EQ(days(), QStringList({"2026 0509 3 Data.mdb", "2026 0510 2 Data.mdb"}));
    // On Saturday only race 01, still at the entry stage, keeps its DataKubun 1 runner. Race 02's
    // entry runner is removed.
    EXPECT_EQ(count("Data.mdb", "UMA_RACE", "DataKubun = '1' AND MonthDay = '0509'"), 1);
    EXPECT_EQ(count("Data.mdb", "UMA_RACE", "DataKubun = '1' AND RaceNum = '01' AND MonthDay = '0509'"), 1);
    EXPECT_EQ(count("Data.mdb", "UMA_RACE", "DataKubun = '1' AND MonthDay = '0510'"), 1)
        << "the entries of the race still at the entry stage stay";
    EXPECT_EQ(count("Data.mdb", "UMA_RACE", "DataKubun = '1' AND RaceNum = '02' AND MonthDay = '0510'"), 1);
    // Card-stage runners are never removed, so all four stay.
    EXPECT_EQ(count("Data.mdb", "UMA_RACE", "DataKubun = '2'"), 4);

    // Results of a Saturday race: the day is a card day with results.
    {
        Connection cn;
        cn.Open(folder.dataPath("Data.mdb"));
        // A results race added to the Saturday makes the expected day state 2 with 済.
        cn.Execute("UPDATE RACE SET DataKubun = '7' WHERE MonthDay = '0509' AND RaceNum = '02'");
    }
    ASSERT_TRUE(Link_Edit());
    EXPECT_EQ(day("0509")["DataKubun"], "2");
    EXPECT_EQ(day("0509")["成績"], "済");
    EXPECT_EQ(day("0510")["成績"], "<NULL>");
}

TEST_F(MeetingIndex, ADayOfASavedWeekIsLeftAlone)
{
    // The day belongs to a saved week (DataKubun 9 with its own file). Neither a new venue, a
    // results race nor an entry runner of that day may change its row or the runners.
    dayRow("0509", "9", "Data20260509.mdb");
    race("0509", "09", "01", "2");
    race("0509", "05", "11", "7", "1530");
    runner("0509", "09", "01", "1", "00");
    const QMap<QString, QString> before = day("0509");
    ASSERT_TRUE(Link_Edit());
    EXPECT_EQ(day("0509"), before);
    EXPECT_EQ(count("Data.mdb", "UMA_RACE", "DataKubun = '1'"), 1);
}

// The rebuild goes on with a connection left open on the week's database only while the
// file is the same: a week put in its place since is read from the new file.
TEST_F(MeetingIndex, TheRebuildReadsTheWeekInPlaceNotOneReplacedUnderItsConnection)
{
    race("0509", "05", "01", "2");
    // The shared connection is opened on the old file before that file is replaced underneath it.
    DataCn.Open(folder.dataPath("Data.mdb"));
    // The replacement holds only a 0516 entry race, so any trace of 0509 in the index would mean
    // the old file was read.
    const QString fresh = folder.makeDataDb("Data.mdb.new");
    {
        Connection cn;
        cn.Open(fresh);
        insertRow(cn, "RACE",
                  {{"Year", "2026"}, {"MonthDay", "0516"}, {"JyoCD", "09"}, {"Kaiji", "02"}, {"Nichiji", "05"},
                   {"RaceNum", "01"}, {"DataKubun", "1"}, {"HassoTime", "1005"}, {"GradeCD", " "},
                   {"Ryakusyo6", " "}, {"YoubiCD", "1"}, {"KigoCD", "000"}});
    }
    // On platforms that refuse to delete an open file this assert stops the test, rather than
    // leaving the old file in place.
    ASSERT_TRUE(QFile::remove(folder.dataPath("Data.mdb")));
    ASSERT_TRUE(QFile::rename(fresh, folder.dataPath("Data.mdb")));

    ASSERT_TRUE(Link_Edit());
    EXPECT_EQ(days(), QStringList{"2026 0516 1 Data.mdb"});
    // The shared connection must not stay open after the rebuild.
    EXPECT_FALSE(DataCn.IsOpen());
}

TEST_F(MeetingIndex, ARebuildThatCannotOpenTheIndexSaysSoAndChangesNothing)
{
    race("0509", "05", "01", "2");
    runner("0509", "05", "01", "1", "00");
    // With the index gone, Link_Edit must fail with one box and delete no runner. The carded
    // race's entry runner is still there afterwards.
    QFile::remove(folder.dataPath("Link.mdb"));
    MsgBoxScript boxes;
    EXPECT_FALSE(Link_Edit());
    EXPECT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(count("Data.mdb", "UMA_RACE"), 1);
    EXPECT_FALSE(DataCn.IsOpen());
    // Both shared connections must be closed after the failure.
    EXPECT_FALSE(LinkCn.IsOpen());
}
