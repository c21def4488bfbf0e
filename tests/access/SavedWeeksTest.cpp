/*
 * Tests how a week's database is saved: copied into the saved-data folder, archived into an LZH
 * file by Lzh_Assyuku, extracted back by Lzh_Kaito, and cleaned up at exit by removeExtractedWeeks
 * and removeCopyModeMarks. The code under test reads globals such as SaveDir, SaveMode and
 * DBFileName, so the fixture resets them before every test and each test changes only what its
 * case needs. Most checks compare file bytes against a snapshot of the week taken in SetUp.
 * Archives are also checked against the external lhasa command. Other checks cover file locks held
 * by this process or another, and who owns the saved-data folder.
 */
#include "support/TableRows.h"
#include "access/Connections.h"
#include "access/SaveDirOwner.h"
#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/lha/LhaWriter.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "support/DatabaseHolder.h"
#include "support/DatabaseLock.h"
#include "support/LhasaCommand.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <unistd.h>

namespace {

class SavedWeeksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SaveDir is a global shared with the code under test, so every test gets a new folder
        // under its own test program folder.
        SaveDir = folder.path() + "/saved weeks";
        QDir().mkpath(SaveDir);
        SaveMode = 2;
        // DBFileName names the database that Lzh_Kaito and openDayDatabase look for; tests that
        // change it rely on this reset.
        DBFileName = "Data20261213.mdb";
        KaisaiDataKubun = "9";
        // A week's database under its saved name.
        week = folder.makeDataDb("Data20261213.mdb");
        Connection cn;
        cn.Open(week);
        insertRow(cn, "RACE", {{"Year", "2026"}, {"MonthDay", "1213"}, {"JyoCD", "05"}, {"RaceNum", "11"}});
        cn.Close();
        // The snapshot is taken after Close, so it holds the RACE row; every later byte comparison
        // is against this.
        bytes = readBytes(week);
    }
    // Closing DataCn here keeps a database opened by openDayDatabase from staying open into the
    // next test.
    void TearDown() override { DB_Close(); }

    QString saved(const QString& name) const { return SaveDir + "/" + name; }

    TestProgramFolder folder;
    QString week;
    QByteArray bytes;
};

TEST_F(SavedWeeksTest, AnArchivedWeekIsExtractedToTheSameBytesHereAndByTheLhasaCommand)
{
    // Removing the original after archiving means the later database can only have come from the
    // archive.
    ASSERT_TRUE(Lzh_Assyuku("Data20261213.lzh", week));
    ASSERT_TRUE(QFile::exists(saved("Data20261213.lzh")));
    EXPECT_FALSE(LzhBuffer.isEmpty());
    QFile::remove(week);

    EXPECT_TRUE(Lzh_Kaito("Data20261213.lzh"));
    EXPECT_EQ(readBytes(saved("Data20261213.mdb")), bytes);

    // The archive is checked both ways: lhasa must read the member as stored, and lhasa's own
    // extraction must match the original bytes.
    EXPECT_TRUE(lhasaReadsStoredMember(saved("Data20261213.lzh"), "Data20261213.mdb"));
    EXPECT_TRUE(lhasaExtracts(saved("Data20261213.lzh"), folder.path() + "/lhasa"));
    EXPECT_EQ(readBytes(folder.path() + "/lhasa/Data20261213.mdb"), bytes);
}

TEST_F(SavedWeeksTest, TheSavedWeekOpensFromItsArchiveWhenItsDatabaseIsMissing)
{
    ASSERT_TRUE(Lzh_Assyuku("Data20261213.lzh", week));
    QFile::remove(week);

    // With the .mdb gone, opening the day's database must extract DBFileName from its archive into
    // SaveDir.
    openDayDatabase();
    ASSERT_TRUE(DataCn.IsOpen());
    EXPECT_EQ(DataCn.Path(), saved("Data20261213.mdb"));
    EXPECT_EQ(Recordset(DataCn, "SELECT * FROM RACE").RecordCount(), 1);
}

// A week extracted for reading that then stays in copy mode is a plain week: the exit keeps
// it and removes its mark, which no longer tells anything true.
TEST_F(SavedWeeksTest, InCopyModeTheExitKeepsAnExtractedWeekAndRemovesItsMark)
{
    ASSERT_TRUE(Lzh_Assyuku("Data20261213.lzh", week));
    QFile::remove(week);
    openDayDatabase();
    DB_Close();
    // Extraction leaves a mark file beside the database, named by extractionMark.
    ASSERT_TRUE(QFileInfo::exists(extractionMark(saved("Data20261213.mdb"))));
    SaveMode = 1;
    // The exit steps run in copy mode in this order: removing extracted weeks must keep the
    // database, then removing marks drops its mark.
    removeExtractedWeeks();
    removeCopyModeMarks();
    EXPECT_EQ(readBytes(saved("Data20261213.mdb")), bytes);
    EXPECT_FALSE(QFileInfo::exists(extractionMark(saved("Data20261213.mdb"))));
}

TEST_F(SavedWeeksTest, ADatabaseAlreadyInTheSavedDataFolderNeedsNoArchive)
{
    // A quote in the folder only keeps the archiver from being called.
    struct Case { const char* what; QString saveDir; };
    // The second case puts a double quote in the folder path; the database is already there, so no
    // archiver call is needed.
    const Case cases[] = {
        {"a plain folder", SaveDir},
        {"a quote in the folder", folder.path() + "/week \"13\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveDir = c.saveDir;
        QDir().mkpath(SaveDir);
        writeBytes(saved("Data20261213.mdb"), bytes);
        // No archive exists, so success can only come from finding the database already in place.
        EXPECT_FALSE(QFile::exists(saved("Data20261213.lzh")));
        EXPECT_TRUE(Lzh_Kaito("Data20261213.lzh"));
        EXPECT_EQ(readBytes(saved("Data20261213.mdb")), bytes);
    }
}

TEST_F(SavedWeeksTest, ExtractionWritesOnlyTheWeeksDatabase)
{
    {
        // An archive is built by hand with two members, each holding the 2 bytes "db"; the scope
        // closes the writer before extraction reads it.
        LhaWriter writer(saved("Data20261213.lzh"));
        for (const char* name : {"Data20261213.mdb", "notes.txt"}) {
            writer.beginMember(name, {}, 0);
            writer.write("db", 2);
            writer.endMember();
        }
        writer.finish();
    }
    EXPECT_TRUE(Lzh_Kaito("Data20261213.lzh"));
    // Only the week's database and its mark appear beside the archive; notes.txt is not written.
    // entryList returns names sorted.
    EXPECT_EQ(QDir(SaveDir).entryList(QDir::Files),
              (QStringList{"Data20261213.lzh", "Data20261213.mdb", "Data20261213.mdb.extracted"}));
}

TEST_F(SavedWeeksTest, ALinkInPlaceOfTheWeeksDatabaseIsReplacedNotWrittenThrough)
{
    ASSERT_TRUE(Lzh_Assyuku("Data20261213.lzh", week));
    QDir().mkpath(folder.path() + "/outside");
    const QString outside = folder.path() + "/outside/Data20261213.mdb";
    // The link dangles, so following it would create the outside file; extraction must replace the
    // link itself.
    ASSERT_TRUE(QFile::link(outside, saved("Data20261213.mdb")));   // to a file not there yet

    EXPECT_TRUE(Lzh_Kaito("Data20261213.lzh"));
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_FALSE(QFileInfo(saved("Data20261213.mdb")).isSymLink());
    EXPECT_EQ(readBytes(saved("Data20261213.mdb")), bytes);
}

TEST_F(SavedWeeksTest, ExtractionFailsWithoutTheWeekOrForNamesThatAreNoSavedWeek)
{
    // Each archive made here holds Data20261213.mdb.
    struct Case { const char* what; QString madeArchive; QString dbFileName; QString archive; };
    const Case cases[] = {
        {"no archive", "", "Data20261213.mdb", "Data20261213.lzh"},
        {"an archive without the week", "Data20261206.lzh", "Data20261206.mdb", "Data20261206.lzh"},
        {"a stored name with a folder", "Data20261213.lzh", "../Data20261213.mdb", "Data20261213.lzh"},
        {"an archive name with a folder", "Data20261213.lzh", "Data20261213.mdb", "../Data20261213.lzh"},
        {"a name of no saved week", "Data20261213.lzh", "Data.mdb", "Data.mdb.lzh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Archives left by earlier cases are removed, so each case sees only the archive it made.
        for (const QString& archive : QDir(SaveDir).entryList({"*.lzh"}, QDir::Files))
            QFile::remove(saved(archive));
        if (!c.madeArchive.isEmpty()) {
            ASSERT_TRUE(Lzh_Assyuku(c.madeArchive, week));
        }
        DBFileName = c.dbFileName;
        // Each failure must leave no .mdb in SaveDir and nothing one level up, which the "../"
        // cases would reach.
        EXPECT_FALSE(Lzh_Kaito(c.archive));
        EXPECT_EQ(QDir(SaveDir).entryList({"*.mdb"}, QDir::Files), QStringList{});
        EXPECT_FALSE(QFile::exists(folder.path() + "/Data20261213.mdb"));
    }
}

TEST_F(SavedWeeksTest, AFailedArchiveIsReportedSoThatTheWeekIsKept)
{
    struct Case { const char* what; QString saveDir; QString file; };
    // Cases: the file to add does not exist, SaveDir does not exist, or the folder name has a
    // quote. Each must fail and leave no archive.
    const Case cases[] = {
        {"file to add missing", SaveDir, folder.dataPath("Data20261206.mdb")},
        {"saved-data folder missing", folder.path() + "/gone", week},
        {"a quote in the folder", folder.path() + "/a\"b", week},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveDir = c.saveDir;
        EXPECT_FALSE(Lzh_Assyuku("Data20261213.lzh", c.file));
        EXPECT_FALSE(QFile::exists(c.saveDir + "/Data20261213.lzh"));
    }
    // None of the failed attempts touched the week's own database.
    EXPECT_EQ(readBytes(week), bytes);
}

// The copy, the archive and the extracted database of a week are the user's alone, whatever
// the mode of the file they were made from.
TEST_F(SavedWeeksTest, EveryWeekFileItMakesIsTheUsersAlone)
{
    // own is read and write for the file's owner only; the User flags mean the same bits for the
    // current user.
    const QFileDevice::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // Opening the source to group and other readers shows that the copy does not take the source's
    // mode.
    ASSERT_TRUE(QFile(week).setPermissions(own | QFile::ReadGroup | QFile::ReadOther));
    const QString copy = saved("Data20261213.mdb");
    ASSERT_TRUE(copyWeekFile(week, copy));
    EXPECT_EQ(QFileInfo(copy).permissions(), own);
    // The copy is opened again before archiving, so the archive's mode cannot come from it either.
    ASSERT_TRUE(QFile(copy).setPermissions(own | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(Lzh_Assyuku("Data20261213.lzh", copy));
    EXPECT_EQ(QFileInfo(saved("Data20261213.lzh")).permissions(), own);
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(Lzh_Kaito("Data20261213.lzh"));
    EXPECT_EQ(QFileInfo(copy).permissions(), own);
    const QString fresh = folder.path() + "/fresh.mdb";
    // extractWeekDatabase writes the named member to any path; here it goes outside SaveDir and
    // must still be owner-only.
    ASSERT_TRUE(extractWeekDatabase(saved("Data20261213.lzh"), "Data20261213.mdb", fresh));
    EXPECT_EQ(QFileInfo(fresh).permissions(), own);
    EXPECT_EQ(readBytes(fresh), readBytes(copy));
}

// A saved week that the program holds open is not copied, archived or read against its
// archive through a descriptor of the program's own, whose close would drop the lock the
// process holds on the file: each step declines, the lock stays, and once the week is
// closed each step does its work.
TEST_F(SavedWeeksTest, AWeekHeldOpenIsLeftToTheEngine)
{
    SaveMode = 1;
    const QString database = saved("Data20261213.mdb");
    ASSERT_TRUE(copyWeekFile(week, database));
    // The archive is made before the week is opened, so "archive check" has an archive to compare
    // against.
    ASSERT_TRUE(archiveWeekDatabase(database, saved("Data20261213.lzh")));
    struct Step {
        const char* name;
        std::function<bool()> run;
    };
    const Step steps[] = {
        {"copy", [&] { return bool(copyWeekFile(database, folder.path() + "/copy.mdb")); }},
        {"archive", [&] { return bool(archiveWeekDatabase(database, folder.path() + "/other.lzh")); }},
        {"archive check", [&] { return archiveHoldsWeek(database); }},
    };
    openDayDatabase();
    ASSERT_EQ(DataCn.Path(), database);
    ASSERT_EQ(Recordset(DataCn, "SELECT * FROM RACE").RecordCount(), 1);
    // databaseLockHolder reports the process holding the lock; matching getpid shows this process
    // holds it through DataCn.
    ASSERT_EQ(databaseLockHolder(database), ::getpid());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_FALSE(step.run());
        // The lock must still be this process's after each declined step, so no own descriptor was
        // opened and closed.
        EXPECT_EQ(databaseLockHolder(database), ::getpid());
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/copy.mdb"));
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/other.lzh"));
    DB_Close();
    // After DB_Close the same steps must succeed, proving they declined only because the week was
    // open.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(step.run());
    }
}

// Another program reads the week in a transaction begun before its newest rows: the copy
// holds them all the same.
TEST_F(SavedWeeksTest, ACopyBesideAnotherProgramsReaderHoldsEveryCommittedRow)
{
    // The reader's transaction starts before the ten inserts, so it sees an older state of the
    // file.
    DatabaseHolder reader(week, DatabaseHolder::Hold::ReadTransaction);
    ASSERT_TRUE(reader.holding());
    {
        Connection cn;
        cn.Open(week);
        cn.BeginTrans();
        for (int race = 1; race <= 10; ++race)
            insertRow(cn, "RACE", {{"Year", "2026"}, {"MonthDay", "1214"}, {"JyoCD", "05"},
                                   {"RaceNum", QString::number(race)}});
        // The ten rows commit in one transaction; with the row from SetUp the copy must hold 11.
        cn.CommitTrans();
    }
    const QString database = saved("Data20261213.mdb");
    ASSERT_TRUE(copyWeekFile(week, database));
    Connection copy;
    copy.Open(database);
    EXPECT_EQ(Recordset(copy, "SELECT * FROM RACE").RecordCount(), 11);
    // The copy leaves no temporary .part files behind.
    EXPECT_TRUE(QDir(SaveDir).entryList({"*.part*"}, QDir::Files).isEmpty());
}

// A saved week that another program holds open is neither copied over, archived nor
// removed: it stays as it was, logs and all, until that program has closed it.
TEST_F(SavedWeeksTest, ASavedWeekThatAnotherProgramHoldsStaysAsItWasUntilItCloses)
{
    SaveMode = 1;
    const QString database = saved("Data20261213.mdb");
    ASSERT_TRUE(copyWeekFile(week, database));
    struct Step {
        const char* name;
        std::function<bool()> run;
    };
    const Step steps[] = {
        {"copy over it", [&] { return bool(copyWeekFile(week, database)); }},
        {"archive", [&] { return bool(archiveWeekDatabase(database, saved("Data20261213.lzh"))); }},
        {"remove", [&] { return removeWeekDatabase(database); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const QByteArray savedBytes = readBytes(database);
        {
            // The holder keeps the database open for its scope; the -wal file shows that its log
            // must survive the step.
            DatabaseHolder holder(database, DatabaseHolder::Hold::Open);
            ASSERT_TRUE(holder.holding());
            EXPECT_FALSE(step.run());
            EXPECT_EQ(readBytes(database), savedBytes);
            EXPECT_TRUE(QFileInfo::exists(database + "-wal"));
            EXPECT_FALSE(QFileInfo::exists(saved("Data20261213.lzh")));
        }
        // Once the holder's scope ends, the same step must succeed.
        EXPECT_TRUE(step.run());
        QFile::remove(saved("Data20261213.lzh"));
        // The remove step deletes the database, so it is copied again whenever a step leaves it
        // gone.
        if (!QFileInfo::exists(database))
            ASSERT_TRUE(copyWeekFile(week, database));
    }
}

// A saved-data folder that serves another program folder, which archived two weeks there and
// extracted one of them for reading: opening the other week and the exit of either mode
// write nothing there.
TEST_F(SavedWeeksTest, NoStepWritesInAFolderThatServesAnotherProgramFolder)
{
    const QString other = folder.makeDataDb("Data20261206.mdb");
    {
        // While this second program folder exists, it claims SaveDir and makes two archives there,
        // extracting only the first.
        TestProgramFolder owner;
        ASSERT_TRUE(claimSaveDir(SaveDir));
        ASSERT_TRUE(Lzh_Assyuku("Data20261213.lzh", week));
        ASSERT_TRUE(Lzh_Assyuku("Data20261206.lzh", other));
        ASSERT_TRUE(Lzh_Kaito("Data20261213.lzh"));
        ASSERT_TRUE(QFileInfo::exists(extractionMark(saved("Data20261213.mdb"))));
    }
    // Back in the test's own program folder and settings, SaveDir now serves the other folder.
    setProgramFolder(folder.path());
    setSettingsFolder(folder.path() + "/settings");
    const auto contents = [&] {
        std::map<QString, QByteArray> files;
        // Hidden files are included so that marks and any dot-files count toward the unchanged
        // contents.
        for (const QString& name : QDir(SaveDir).entryList(QDir::Files | QDir::Hidden))
            files[name] = readBytes(saved(name));
        return files;
    };
    const auto before = contents();

    const struct {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"opening the week that was not extracted",
         [] {
             SaveMode = 2;
             DBFileName = "Data20261206.mdb";
             // Lzh_Kaito must decline, because extracting here would write into the other folder's
             // SaveDir.
             EXPECT_FALSE(Lzh_Kaito("Data20261206.lzh"));
         }},
        {"the exit of copy mode",
         [] {
             SaveMode = 1;
             removeCopyModeMarks();
         }},
        {"the exit of archive mode",
         [] {
             SaveMode = 2;
             removeExtractedWeeks();
         }},
    };
    // Every step is compared with the same first snapshot, so any write by any step fails the
    // test.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        EXPECT_EQ(contents(), before);
    }
}

} // namespace
