// `cmake --install` into a prefix of the test's own lays out a whole program folder, and the
// program started from there offscreen, as a new user starts it, reads the sample week
// installed beside it into its own data folder.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/TestProgramFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The meeting days of the index, oldest first; empty while it cannot be read (the program
// may be writing it).
QStringList meetingDays(const QString& linkDb)
{
    QStringList days;
    try {
        Connection cn;
        cn.Open(linkDb);
        Recordset rs(cn, "SELECT Year, MonthDay FROM KAISAI ORDER BY Year, MonthDay");
        for (; !rs.Eof(); rs.MoveNext())
            days << rs.Text("Year") + rs.Text("MonthDay");
    } catch (const DbError&) {
        days.clear();
    }
    return days;
}

int raceCount(const QString& dataDb)
{
    Connection cn;
    cn.Open(dataDb);
    Recordset rs(cn, "SELECT COUNT(*) AS n FROM RACE");
    return rs.Text("n").toInt();
}

} // namespace

TEST(Install, TheInstalledProgramStartsOnTheSampleWeek)
{
    TestProgramFolder settings;   // the test's own settings store: the database password
    QTemporaryDir prefix;
    QProcess install;
    install.start(QStringLiteral(TARVIK_CMAKE),
                  {"--install", QStringLiteral(TARVIK_BUILD_DIR), "--prefix", prefix.path()});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QDir folder(prefix.path());
    for (const char* file : {"tarvik3", "CodeTable.csv", "pinpon.wav", "boo.wav", "gate.wav", "data/DataClr.mdb",
                             "data/LinkClr.mdb", "data/fukup.dat", "davozor/index.html", "davozor/contents.html",
                             "davozor/images/main.png", "sample/RACE/20261218160000-cards.txt"}) {
        EXPECT_TRUE(QFileInfo(folder.filePath(file)).isFile()) << file;
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("data/Data.mdb"))) << "no week is installed";
    EXPECT_TRUE(QFileInfo(folder.filePath("tarvik3")).isExecutable());

    // A new user: a home and settings of their own, no display.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(folder.filePath("tarvik3"));
    ASSERT_TRUE(program.waitForStarted());

    // The first start reads the installed sample week and rebuilds the meeting index; a
    // program that never gets there is stopped after a long wait.
    const QStringList sampleDays{"20261219", "20261220"};
    QStringList days;
    for (QDeadlineTimer deadline(180000); !deadline.hasExpired() && program.state() == QProcess::Running;) {
        days = meetingDays(folder.filePath("data/Link.mdb"));
        if (days == sampleDays)
            break;
        QThread::msleep(200);
    }
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    ASSERT_TRUE(running) << "the program ended: " << program.readAllStandardError().toStdString();
    ASSERT_EQ(days, sampleDays);
    EXPECT_GT(raceCount(folder.filePath("data/Data.mdb")), 0);
}
