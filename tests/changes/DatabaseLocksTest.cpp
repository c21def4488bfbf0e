// The program keeps its lock on the day's database through every second connection it opens
// on it: an outside reader then leaves the live log in place, and a change of the user's
// written afterwards is there after a kill.
#include "access/Connections.h"
#include "access/SharedState.h"
#include "changes/HenkoRows.h"
#include "download/basDudirIZ.h"
#include "download/clsDBConnect.h"
#include "import/DownloadState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "support/DatabaseLock.h"
#include "support/RecordBuilder.h"
#include "support/ScriptedJVLink.h"
#include "support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <functional>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr auto kChildEnv = "TARVIK_DATABASE_LOCKS_CHILD";
const QString kSavedWeek = "Data20261213.mdb";

const HenkoRunner kRunner{"2026", "1213", "05", "05", "04", "11", "01", "テストホース"};

// One way the program opens a second connection on the day's database while it shows the
// day; `saved` when the day is one of a saved week.
struct Way {
    const char* name;
    bool saved;
    std::function<void()> open;
};

// A real-time fetch against a data service that opens its data and has no record.
void fetchWith(const std::function<bool()>& fetch)
{
    ScriptedJVLink link;
    link.realTimeOpen(0);
    const ScriptedJVLinkInPlace inPlace(link);
    MsgBoxScript boxes;
    fetch();
}

const Way kWays[] = {
    {"the import connection of an update", false,
     [] {
         DownKind = "RACE";
         RecordBuilder race(1272);
         race.head("RA", "2", "20261212").raceKey(12, "2026121305050411");
         clsDBConnect db;
         db.SetData(race.bytes(), 110000);
     }},
    {"the odds fetch", false, [] { fetchWith([] { return JVOdds_Get("2026", "1213", "05", "11"); }); }},
    {"the body weight fetch", false, [] { fetchWith([] { return JVTaiju_Get("2026", "1213"); }); }},
    {"the change fetch", false, [] { fetchWith([] { return JVHenko_Get("2026", "1213"); }); }},
    {"the payout fetch of a saved week", true, [] { fetchWith([] { return JVHarai_Get("2026", "1213"); }); }},
};

void chooseDay(const QString& program, bool saved)
{
    SaveMode = 1;
    SaveDir = program + "/data";
    KaisaiDataKubun = saved ? "9" : "2";
    DBFileName = saved ? kSavedWeek : "Data.mdb";
}

// Whether the child said `word` on a line of its own (its test runner says more).
bool childSaid(QProcess& child, const QByteArray& word)
{
    while (child.canReadLine() || child.waitForReadyRead(20000))
        if (child.readLine().trimmed() == word)
            return true;
    return false;
}

} // namespace

// Run by the test below as a process of its own: the program showing the day, a second
// connection opened the way told, then the user's scratch of a runner written on word.
TEST(DatabaseLocksChild, HoldsTheDayAsTold)
{
    if (!qEnvironmentVariableIsSet(kChildEnv))
        GTEST_SKIP() << "only as the child of DatabaseLocks";
    const QStringList told = qEnvironmentVariable(kChildEnv).split('\n');
    const Way& way = kWays[told.at(1).toInt()];
    setProgramFolder(told.at(0));
    setSettingsFolder(told.at(0) + "/settings");
    chooseDay(told.at(0), way.saved);
    openDayDatabase();
    Recordset(DataCn, "SELECT count(*) FROM RACE");
    way.open();
    std::cout << "opened" << std::endl;
    std::string word;
    std::getline(std::cin, word);
    addScratchRow(DataCn, kRunner);
    std::cout << "written" << std::endl;
    std::getline(std::cin, word);   // killed meanwhile
}

TEST(DatabaseLocks, TheProgramKeepsItsLockThroughEachSecondConnection)
{
    for (std::size_t i = 0; i < std::size(kWays); ++i) {
        const Way& way = kWays[i];
        SCOPED_TRACE(way.name);
        TestProgramFolder folder;
        folder.makeLinkDb();
        const QString day = way.saved ? folder.makeDataDb(kSavedWeek) : folder.makeDataDb();
        folder.makeDataDb(way.saved ? "Data.mdb" : kSavedWeek);

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildEnv, folder.path() + "\n" + QString::number(i));
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DatabaseLocksChild.HoldsTheDayAsTold"});
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(childSaid(program, "opened")) << program.readAllStandardError().toStdString();

        EXPECT_EQ(databaseLockHolder(day), program.processId());
        {
            Connection outside;
            outside.Open(day);
            EXPECT_EQ(Recordset(outside, "SELECT count(*) FROM RACE").RecordCount(), 1);
            outside.Close();
        }
        EXPECT_TRUE(QFileInfo::exists(day + "-wal")) << "the program's live log";

        program.write("write\n");
        EXPECT_TRUE(childSaid(program, "written"));
        program.kill();   // SIGKILL
        program.waitForFinished();

        Connection next;
        next.Open(day);
        EXPECT_TRUE(scratchRowTime(next, kRunner).has_value()) << "the user's scratch after the kill";
    }
}
