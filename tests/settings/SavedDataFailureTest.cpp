// A change of the saved-data mode and folder on a user's bad day: a damaged archive beside
// a copy, an archiver that fails half way, a full disk, a process killed at a random point
// and started again, a start whose finish of the change stops in its turn. After each,
// every saved week opens in the mode and folder stored. And the week change inside an
// update over two race weeks, killed at each of its steps in each saved-data mode: after
// the next start and the same update, the state is that of an undisturbed run.
#include "access/Connections.h"
#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "download/MeetingIndex.h"
#include "download/frmDataImport.h"
#include "mainwin/MainSettings.h"
#include "mainwin/WorkingDatabases.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lha/Unlha.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "recordfolder/RecordFolderLink.h"
#include "settings/SavedData.h"
#include "support/DatabaseHolder.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrint.h"
#include "support/RaceDayRecords.h"
#include "support/SmallDisk.h"
#include "support/TableRows.h"
#include "support/TestProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

namespace {

const QStringList kWeeks{"Data20240107", "Data20240114", "Data20240121"};
constexpr int kRowsOfFirstWeek = 120;   // week i holds kRowsOfFirstWeek + i rows
const char* const kChildEnv = "TARVIK_SAVED_DATA_CHILD";

// ---- the child that converts and is killed ------------------------------------------------

QJsonObject toJson(const SavedDataChange& c)
{
    return {{"oldMode", c.oldMode}, {"oldDir", c.oldDir}, {"newMode", c.newMode},
            {"newDir", c.newDir},   {"step", int(c.step)}, {"program", ProgramFolder()}};
}

// What the parent told a child process in `env`; the child works in the parent's program
// folder and settings from then on.
QJsonObject childOrders(const char* env)
{
    const QJsonObject o = QJsonDocument::fromJson(qgetenv(env)).object();
    setProgramFolder(o.value("program").toString());
    setSettingsFolder(o.value("program").toString() + "/settings");
    return o;
}

// Run by the parent as a process of its own: the change of the environment, from the
// parent's program folder, announced on stdout once it starts.
TEST(SavedDataChild, ConvertsAsTold)
{
    if (!qEnvironmentVariableIsSet(kChildEnv))
        GTEST_SKIP() << "only as the child of SavedDataFailure";
    const QJsonObject o = childOrders(kChildEnv);
    MsgBoxScript boxes;
    const SavedDataChange change{o.value("oldMode").toInt(), o.value("oldDir").toString(), o.value("newMode").toInt(),
                                 o.value("newDir").toString(), SavePendingStep(o.value("step").toInt())};
    SaveMode = change.oldMode;
    SaveDir = change.oldDir;
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    out.write("start\n");
    out.flush();
    QElapsedTimer timer;
    timer.start();
    applySavedDataChange(change);
    out.write(QByteArray::number(timer.nsecsElapsed() / 1000) + "\n");
    out.flush();
}

const char* const kOpenWeekChildEnv = "TARVIK_OPEN_WEEK_CHILD";
const char* const kWorkRowYear = "work";

// Run by the parent as a process of its own: opens the saved week as the main window does,
// commits a row into it, says so on stdout and waits to be killed.
TEST(SavedDataChild, HoldsAWeekOpen)
{
    if (!qEnvironmentVariableIsSet(kOpenWeekChildEnv))
        GTEST_SKIP() << "only as the child of SavedDataFailure";
    const QJsonObject o = childOrders(kOpenWeekChildEnv);
    SaveMode = o.value("mode").toInt();
    SaveDir = o.value("dir").toString();
    DBFileName = o.value("week").toString() + ".mdb";
    KaisaiDataKubun = "9";
    openDayDatabase();
    DataCn.Execute("INSERT INTO RACE (Year, MonthDay, JyoCD, RaceNum) VALUES (?, '0101', '06', '01')", {kWorkRowYear});
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    out.write("open\n");
    out.flush();
    QThread::sleep(60);
}

const char* const kUpdateChildEnv = "TARVIK_WEEK_CHANGE_CHILD";

// One click of 更新開始 in a freshly loaded data-update window, on a Tuesday; the boxes it showed.
QStringList runUpdate()
{
    MsgBoxScript boxes;
    CodeConv.FileName(ProgramFolder() + "/CodeTable.csv");
    setSleepHandler([](int) {});
    NewSpec = true;
    frmDataImport window(std::make_unique<RecordFolderLink>());
    window.today = [] { return QDate(2024, 6, 4); };
    window.Form_Load();
    window.show();
    window.cmdRead->click();
    setSleepHandler({});
    return boxes.prompts();
}

// How a run is cut short at its kill point.
enum class Cut {
    AtTheStep,       // killed there
    InArchive,       // killed with the start of the archive of the week told written beside it
    WritingOnward,   // killed by the first write past half of the week's size from there on
    WritingLast,     // killed by the first write that reaches the week's size from there on
};

void killedAtOnce(int)
{
    ::raise(SIGKILL);
}

// Run by the parent as a process of its own: an update of the parent's program folder in
// the saved-data mode stored there, cut short as told when it reaches the step told for
// the time told.
TEST(SavedDataChild, UpdatesUntilKilled)
{
    if (!qEnvironmentVariableIsSet(kUpdateChildEnv))
        GTEST_SKIP() << "only as the child of SavedDataFailure";
    const QJsonObject o = childOrders(kUpdateChildEnv);
    readSaveSettings();
    const auto step = WeekChangeStep(o.value("step").toInt());
    const int time = o.value("time").toInt();   // 0: killed by the parent instead
    const auto cut = Cut(o.value("cut").toInt());
    int reached = 0;
    setWeekChangeWatch([&](WeekChangeStep s) {
        if (time == 0 || s != step || ++reached < time)
            return;
        if (cut == Cut::WritingOnward || cut == Cut::WritingLast) {
            std::signal(SIGXFSZ, killedAtOnce);
            const qint64 size = QFileInfo(dataPath("Data.mdb")).size();
            const rlimit below{static_cast<rlim_t>(cut == Cut::WritingOnward ? size / 2 : size - 1), RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &below);
            return;
        }
        if (cut == Cut::InArchive) {
            QFile part(SaveDir + "/" + o.value("week").toString() + ".lzh.part");
            part.open(QIODevice::WriteOnly);
            part.write(QByteArray(200, '\0'));
            part.close();
        }
        ::raise(SIGKILL);
    });
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    out.write("start\n");
    out.flush();
    runUpdate();
}

// ---- the bad days ------------------------------------------------------------------------

enum class Trouble {
    DamagedArchive,
    FailingHalfWay,
    StoppedThenChangedAgain,
    FullDisk,
    Killed,
    TwoDoneFinishStops,
    KilledFinishStops,
    WeekShown,
    ArchivedCopyGoneDamagedLeft,
    TwoDoneFinishStopsOnCopy,
    OldArchiveStaysThenFailingHalfWay,
};

const char* troubleName(Trouble t)
{
    switch (t) {
    case Trouble::DamagedArchive:
        return "a damaged archive beside a copy";
    case Trouble::FailingHalfWay:
        return "the second week cannot be written";
    case Trouble::StoppedThenChangedAgain:
        return "the second week cannot be written, then a change into another folder";
    case Trouble::FullDisk:
        return "a full disk";
    case Trouble::Killed:
        return "killed and started again";
    case Trouble::TwoDoneFinishStops:
        return "killed after two weeks, and the finish at the next start stops on the third";
    case Trouble::KilledFinishStops:
        return "killed, and the finish at the next start stops";
    case Trouble::WeekShown:
        return "a saved week shown";
    case Trouble::ArchivedCopyGoneDamagedLeft:
        return "killed after a copy beside a damaged archive was archived and removed";
    case Trouble::TwoDoneFinishStopsOnCopy:
        return "killed after two weeks, and the finish stops on the third, a copy without an archive";
    case Trouble::OldArchiveStaysThenFailingHalfWay:
        return "the old archive beside the first copy cannot be removed, and the second week cannot be written";
    }
    return "";
}

struct Conversion {
    const char* name;
    int from, to;
    bool newFolder;
    SavePendingStep step;
};

// Whether the conversion meets the trouble: some only meet some conversions.
bool meets(Trouble t, const Conversion& c)
{
    switch (t) {
    case Trouble::ArchivedCopyGoneDamagedLeft:
        return c.step == SaveAssyuku && c.newFolder;
    case Trouble::TwoDoneFinishStopsOnCopy:
        return c.from == 2 && c.newFolder && c.step != SaveKill;
    case Trouble::OldArchiveStaysThenFailingHalfWay:
        return c.step == SaveAssyuku && c.newFolder;
    default:
        return true;
    }
}

const Conversion kConversions[] = {
    {"1 to 2, same folder", 1, 2, false, SaveAssyuku},
    {"1 to 2, new folder", 1, 2, true, SaveAssyuku},
    {"2 to 1, same folder", 2, 1, false, SaveKaito},
    {"2 to 1, new folder", 2, 1, true, SaveKaito},
    {"1 to 1, new folder", 1, 1, true, SaveNothing},
    {"2 to 2, new folder", 2, 2, true, SaveNothing},
    {"0 to 1, new folder", 0, 1, true, SaveNothing},
    {"1 to 0, kept", 1, 0, false, SaveNothing},
    {"2 to 0, kept", 2, 0, false, SaveNothing},
    {"1 to 0, deleted", 1, 0, false, SaveKill},
    {"2 to 0, deleted", 2, 0, false, SaveKill},
};

// The race weeks of the updates: three weekends of a Saturday and a Sunday, each in a file
// of the record folder stamped on its Friday, and the name of the first week once saved.
struct Calendar {
    const char* name;
    const char* stamps[3];
    const char* days[3][2];
    const char* firstSaved;
};
const Calendar kJune{"June",
                     {"20240601130000", "20240607120000", "20240614120000"},
                     {{"20240601", "20240602"}, {"20240608", "20240609"}, {"20240615", "20240616"}},
                     "Data20240602"};
const Calendar kYearEnd{"over the new year",
                        {"20241227120000", "20250103120000", "20250110120000"},
                        {{"20241228", "20241229"}, {"20250104", "20250105"}, {"20250111", "20250112"}},
                        "Data20241229"};

class SavedDataFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::make_unique<TestProgramFolder>();
        folder->makeDataDb();
        folder->makeLinkDb();
    }
    void TearDown() override
    {
        DB_Close();
        LinkDB_Close();
        disk.reset();
        folder.reset();
    }

    // A saved week: the template with its own number of rows, each row large, so that a
    // week is a file of some size.
    void makeWeek(const QString& path, int rows) const
    {
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(folder->dataPath("DataClr.mdb"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Connection cn;
        cn.Open(path);
        cn.BeginTrans();
        const QString filler(2000, QChar('w'));
        for (int n = 0; n < rows; ++n)
            cn.Execute("INSERT INTO RACE (Year, MonthDay, JyoCD, RaceNum, Hondai) VALUES (?, ?, '06', ?, ?)",
                       {QFileInfo(path).baseName(), QString::number(n), QString::number(n), filler});
        cn.CommitTrans();
        cn.Close();
        settleDatabaseFile(path);
    }

    // The three weeks in the stored form of `mode` (copies for 0 and 1, archives for 2),
    // each in the meeting index.
    void makeWeeks(int mode, const QString& dir)
    {
        QDir().mkpath(dir);
        QTemporaryDir work;
        for (int i = 0; i < kWeeks.size(); ++i) {
            const QString name = kWeeks[i] + ".mdb";
            if (mode == 2) {
                makeWeek(work.filePath(name), kRowsOfFirstWeek + i);
                ASSERT_EQ(UnlhaAdd(dir + "/" + kWeeks[i] + ".lzh", {work.filePath(name)}), UnlhaOk);
            } else {
                makeWeek(dir + "/" + name, kRowsOfFirstWeek + i);
            }
        }
        Connection cn;
        cn.Open(dataPath("Link.mdb"));
        cn.Execute("DELETE FROM KAISAI");
        cn.Execute("INSERT INTO KAISAI (Year, MonthDay, DataKubun, LinkDB) VALUES ('2024', '0128', '2', 'Data.mdb')");
        for (const QString& week : kWeeks)
            cn.Execute("INSERT INTO KAISAI (Year, MonthDay, DataKubun, LinkDB) VALUES (?, ?, '9', ?)",
                       {week.mid(4, 4), week.mid(8, 4), week + ".mdb"});
    }

    qint64 weekSize() const
    {
        QTemporaryDir work;
        const QString path = work.filePath("Data20240101.mdb");
        const_cast<SavedDataFailure*>(this)->makeWeek(path, kRowsOfFirstWeek);
        return QFileInfo(path).size();
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The file a step writes for a week, in the folder it writes to.
    static QString targetOf(const Conversion& c, const QString& target, const QString& week)
    {
        const bool archives = c.step == SaveAssyuku || (c.step == SaveNothing && c.from == 2);
        return target + "/" + week + (archives ? ".lzh" : ".mdb");
    }

    // What the step does with one week, done by hand, as a run killed after it leaves it: a
    // run of an earlier build, which converted week by week, or one renaming its weeks on one
    // file system.
    static void convertByHand(const Conversion& c, const QString& old, const QString& target, const QString& week)
    {
        const QString copy = week + ".mdb", archive = week + ".lzh";
        switch (c.step) {
        case SaveNothing:
            for (const QString& name : {copy, archive})
                if (QFileInfo::exists(old + "/" + name))
                    ASSERT_TRUE(QFile::rename(old + "/" + name, target + "/" + name));
            break;
        case SaveAssyuku:
            ASSERT_EQ(UnlhaAdd(target + "/" + archive, {old + "/" + copy}), UnlhaOk);
            ASSERT_TRUE(QFile::remove(old + "/" + copy));
            break;
        case SaveKaito:
            ASSERT_EQ(UnlhaExtract(old + "/" + archive, target, {copy}), UnlhaOk);
            ASSERT_TRUE(QFile::remove(old + "/" + archive));
            break;
        case SaveKill:
            QFile::remove(old + "/" + copy);
            QFile::remove(old + "/" + archive);
            break;
        }
    }

    // The journal that the change writes before it touches a file; `phase` 2 once every new
    // file stands in its place.
    static void writeJournal(const SavedDataChange& change, int phase = 0)
    {
        QJsonObject o = toJson(change);
        o.insert("weeks", QJsonArray::fromStringList(kWeeks));
        o.insert("phase", phase);
        write(dataPath("SavedDataChange.json"), QJsonDocument(o).toJson());
    }

    // A new start: the settings read as start-up reads them, an unfinished change finished.
    // What it told.
    QStringList startAgain()
    {
        MsgBoxScript boxes;
        readSaveSettings();
        finishSavedDataChange();
        readSaveSettings();
        finishWeekChange();
        makeWorkingDatabases();
        return boxes.prompts();
    }

    // Runs the change in a child that is killed after `delayUs`; false when it had ended by
    // itself, with its run time in `ranUs`.
    bool runKilled(const SavedDataChange& change, qint64 delayUs, qint64& ranUs)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildEnv, QString::fromUtf8(QJsonDocument(toJson(change)).toJson(QJsonDocument::Compact)));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SavedDataChild.ConvertsAsTold"});
        EXPECT_TRUE(child.waitForStarted());
        QByteArray line;
        while (line != "start\n" && (child.canReadLine() || child.waitForReadyRead(10000)))
            line = child.canReadLine() ? child.readLine() : QByteArray();
        EXPECT_EQ(line, "start\n") << "the child said: " << child.readAllStandardError().toStdString();
        QThread::usleep(static_cast<unsigned long>(delayUs));
        child.kill();   // SIGKILL
        child.waitForFinished();
        const QByteArray rest = child.readAllStandardOutput().trimmed();
        bool ok = false;
        ranUs = rest.split('\n').value(0).toLongLong(&ok);
        return !ok;
    }

    // A run killed while it shows the saved week, after it committed a row into it.
    void killWhileOpen(int mode, const QString& dir, const QString& week)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QJsonObject o{{"program", ProgramFolder()}, {"mode", mode}, {"dir", dir}, {"week", week}};
        env.insert(kOpenWeekChildEnv, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SavedDataChild.HoldsAWeekOpen"});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray line;
        while (line != "open\n" && (child.canReadLine() || child.waitForReadyRead(10000)))
            line = child.canReadLine() ? child.readLine() : QByteArray();
        child.kill();   // SIGKILL
        child.waitForFinished();
        ASSERT_EQ(line, "open\n") << "the child said: " << child.readAllStandardError().toStdString();
    }

    // Every week opens from the stored mode and folder, whole (integrity and row count),
    // also after the exit step (which removes the copies extracted from archives); no partial
    // file is left.
    void expectEveryWeekOpens(const QStringList& weeks, const QStringList& folders)
    {
        MsgBoxScript boxes;
        readSaveSettings();
        const auto opensWhole = [&](const char* when) {
            for (const QString& week : weeks) {
                SCOPED_TRACE(testing::Message() << week.toStdString() << " " << when);
                DBFileName = week + ".mdb";
                KaisaiDataKubun = "9";
                try {
                    openDayDatabase();
                    Recordset check(DataCn, "PRAGMA integrity_check");
                    EXPECT_EQ(check.Text(0), "ok");
                    Recordset rows(DataCn, "SELECT count(*) FROM RACE WHERE Year = ?", {week});
                    EXPECT_EQ(rows.Text(0).toInt(), kRowsOfFirstWeek + kWeeks.indexOf(week));
                } catch (const DbError& e) {
                    ADD_FAILURE() << "does not open in mode " << SaveMode << " from " << SaveDir.toStdString()
                                  << ": " << e.message().toStdString();
                }
                DB_Close();
            }
        };
        opensWhole("as stored");
        removeExtractedWeeks();
        opensWhole("after the exit step");
        for (const QString& dir : folders)
            EXPECT_TRUE(QDir(dir).entryList({"*.part"}, QDir::Files).isEmpty()) << dir.toStdString();
        expectNothingBesideWeeks(folders);
        EXPECT_FALSE(QFileInfo::exists(dataPath("SavedDataChange.json")));
    }

    // Every file of the folder by name, with its bytes.
    static std::map<QString, QByteArray> folderContents(const QString& dir)
    {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(dir).entryList(QDir::Files)) {
            QFile file(dir + "/" + name);
            files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
        return files;
    }

    // Every file of the folder that stands for a week is a whole one: each database passes
    // its integrity check, each archive holds a whole database; no part of a file is left.
    static void expectOnlyWholeWeeks(const QString& dir)
    {
        for (const QString& name : QDir(dir).entryList({"Data20*"}, QDir::Files)) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(name.endsWith(".mdb") || name.endsWith(".lzh"));
            QTemporaryDir work;
            QString database = dir + "/" + name;
            if (name.endsWith(".lzh")) {
                ASSERT_EQ(UnlhaExtract(database, work.path()), UnlhaOk);
                database = work.filePath(name.left(12) + ".mdb");
            }
            try {
                Connection cn;
                cn.Open(database);
                Recordset check(cn, "PRAGMA integrity_check");
                EXPECT_EQ(check.Text(0), "ok");
            } catch (const DbError& e) {
                ADD_FAILURE() << "does not open whole: " << e.message().toStdString();
            }
        }
    }

    // The saved week shown as the main window shows it: DataCn stays open on it.
    static void showWeek(const QString& week)
    {
        DBFileName = week + ".mdb";
        KaisaiDataKubun = "9";
        openDayDatabase();
        Recordset rows(DataCn, "SELECT count(*) FROM RACE");
        ASSERT_GT(rows.Text(0).toInt(), 0);
    }

    // Nothing stands beside a week but the mark of a database extracted from the archive
    // beside it, in a mode that reads archives.
    static void expectNothingBesideWeeks(const QStringList& folders)
    {
        for (const QString& dir : folders) {
            for (const QString& name : QDir(dir).entryList({"Data20*.mdb?*"}, QDir::Files)) {
                const QString week = dir + "/" + name.left(12);
                EXPECT_TRUE(name.endsWith(".mdb.extracted") && SaveMode != 1 && QFileInfo::exists(week + ".mdb")
                            && QFileInfo::exists(week + ".lzh"))
                    << "beside a week: " << (dir + "/" + name).toStdString();
            }
        }
    }

    static QStringList savedFiles(const QString& dir)
    {
        return QDir(dir).entryList({"Data20*"}, QDir::Files | QDir::Dirs, QDir::Name);
    }

    static QStringList indexNames()
    {
        Connection cn;
        cn.Open(dataPath("Link.mdb"));
        QStringList names;
        for (Recordset rs(cn, "SELECT LinkDB FROM KAISAI ORDER BY LinkDB"); !rs.Eof(); rs.MoveNext())
            names << rs.Text("LinkDB");
        return names;
    }

    void runCase(const Conversion& c, Trouble trouble, QRandomGenerator& random, qint64& longestUs);

    // The updates over the first two race weeks of the calendar in the record folder
    // "records", in the saved-data mode given, with the folder "saved", which holds an earlier
    // file of the first week's name; the saved-data folder. With `firstWeekRead` an update of
    // its own has read the first week, so that the next update reads the second alone.
    QString prepareUpdates(int mode, const Calendar& calendar, bool firstWeekRead = false) const
    {
        const QString saved = folder->path() + "/saved";
        QDir().mkpath(saved);
        const QString earlier = saved + "/" + calendar.firstSaved + ".mdb";
        QFile::copy(dataPath("DataClr.mdb"), earlier);
        QFile(earlier).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        SaveSettings("File", {{"SaveKubun", QString::number(mode)}, {"SaveDir", saved}});
        readSaveSettings();
        QDir().mkpath(folder->path() + "/records/RACE");
        setRecordFolder(folder->path() + "/records");
        layWeek(calendar, 0);
        if (firstWeekRead)
            EXPECT_EQ(runUpdate(), QStringList{"データの更新を終了しました"});
        layWeek(calendar, 1);
        return saved;
    }

    // The file of the record folder with the cards of the calendar's week i.
    void layWeek(const Calendar& calendar, int i) const
    {
        const QString stamp = calendar.stamps[i];
        writeBytes(folder->path() + "/records/RACE/" + stamp + ".txt",
                   raceDayRecords(calendar.days[i][0], stamp.left(8), "01")
                       + raceDayRecords(calendar.days[i][1], stamp.left(8), "02"));
    }

    // The update run in a child that kills itself at the kill point (the step's time-th
    // time), or is killed `delayUs` after it starts (time 0); whether it was killed.
    bool killUpdateAt(WeekChangeStep step, int time, Cut cut, const QString& week, qint64 delayUs = 0) const
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QJsonObject o{{"program", ProgramFolder()}, {"step", int(step)}, {"time", time},
                            {"cut", int(cut)},            {"week", week}};
        env.insert(kUpdateChildEnv, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SavedDataChild.UpdatesUntilKilled"});
        if (!child.waitForStarted())
            return false;
        if (time == 0) {
            QByteArray line;
            while (line != "start\n" && (child.canReadLine() || child.waitForReadyRead(10000)))
                line = child.canReadLine() ? child.readLine() : QByteArray();
            QThread::usleep(static_cast<unsigned long>(delayUs));
            child.kill();   // SIGKILL
        }
        return child.waitForFinished(120000) && child.exitStatus() == QProcess::CrashExit;
    }

    // What a user and the next update meet: the from-time, the files of the data and the
    // saved-data folder, each index row with the races of its day in the database it names
    // (opened as the meeting selection opens it), and the days each of those databases
    // holds. The exit follows, as after a run.
    QStringList weekState(const QString& saved) const
    {
        MsgBoxScript boxes;
        QStringList state{"from-time " + GetSetting("JVData", "JVFromTime")};
        for (const QString& dir : {dataPath(""), saved})
            state << QDir(dir).entryList(QDir::Files, QDir::Name).filter(QRegularExpression("^(?!Settings\\.ini$)")).join(' ');
        struct Row {
            QString Year, MonthDay, DataKubun, LinkDB;
        };
        std::vector<Row> rows;
        {
            Connection link;
            link.Open(dataPath("Link.mdb"));
            for (Recordset rs(link, "SELECT * FROM KAISAI ORDER BY Year, MonthDay"); !rs.Eof(); rs.MoveNext())
                rows.push_back({rs.Text("Year"), rs.Text("MonthDay"), rs.Text("DataKubun"), rs.Text("LinkDB")});
        }
        const auto inDatabase = [](const Row& row, const QString& sql, const QVariantList& values) {
            DBFileName = row.LinkDB;
            KaisaiDataKubun = row.DataKubun;
            QString found;
            try {
                openDayDatabase();
                for (Recordset rs(DataCn, sql, values); !rs.Eof(); rs.MoveNext())
                    found += " " + rs.Text(0);
            } catch (const DbError& e) {
                found = " does not open: " + e.message();
            }
            DB_Close();
            return found;
        };
        QStringList databases;
        for (const Row& row : rows) {
            state << row.MonthDay + " " + row.DataKubun + " " + row.LinkDB + ", races:"
                         + inDatabase(row, "SELECT count(*) FROM RACE WHERE Year = ? AND MonthDay = ?",
                                      {row.Year, row.MonthDay});
            if (!databases.contains(row.LinkDB)) {
                databases << row.LinkDB;
                state << row.LinkDB + " holds days:"
                             + inDatabase(row, "SELECT DISTINCT MonthDay FROM RACE ORDER BY MonthDay", {});
            }
        }
        removeExtractedWeeks();
        return state;
    }

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<SmallDisk> disk;
};

void SavedDataFailure::runCase(const Conversion& c, Trouble trouble, QRandomGenerator& random, qint64& longestUs)
{
    const QString old = folder->path() + "/saved";
    const QString fresh = folder->path() + (trouble == Trouble::FullDisk ? "/small" : "/fresh");
    const QString target = c.newFolder ? fresh : old;
    const qint64 week = trouble == Trouble::FullDisk ? weekSize() : 0;
    std::optional<FileSizeLimit> limit;
    if (trouble == Trouble::FullDisk) {
        // New folder: room for one week and a half. Same folder: the weeks and half a week.
        const QString small = c.newFolder ? fresh : old;
        disk = SmallDisk::mount(small, c.newFolder ? week * 3 / 2 : week * 4);
        if (!disk)
            std::cout << "(no tmpfs: writes are limited to half a week instead)\n";
    }
    makeWeeks(c.from, old);
    QDir().mkpath(fresh);
    QStringList obstacles;   // what the user clears away before the weeks are opened
    if (trouble == Trouble::FullDisk && disk && !c.newFolder) {
        const qint64 free = week * 4 - QFileInfo(old + "/" + kWeeks[0] + (c.from == 2 ? ".lzh" : ".mdb")).size() * 3;
        obstacles << old + "/filler";
        QFile filler(obstacles.back());
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(static_cast<int>(std::max<qint64>(0, free - week / 2)), 'f'));
    }
    if (trouble == Trouble::DamagedArchive || trouble == Trouble::ArchivedCopyGoneDamagedLeft) {
        // The first week as a copy beside an archive of its name that cannot be read.
        if (c.from == 2) {
            QFile::remove(old + "/" + kWeeks[0] + ".lzh");
            makeWeek(old + "/" + kWeeks[0] + ".mdb", kRowsOfFirstWeek);
        }
        write(old + "/" + kWeeks[0] + ".lzh", "a damaged archive");
    } else if ((trouble == Trouble::FailingHalfWay || trouble == Trouble::StoppedThenChangedAgain
                || trouble == Trouble::OldArchiveStaysThenFailingHalfWay)
               && c.to != 0) {
        obstacles << targetOf(c, target, kWeeks[1]);
        QDir().mkpath(obstacles.back());
    }
    if (trouble == Trouble::OldArchiveStaysThenFailingHalfWay) {
        // Where the first week's old archive would be removed stands what cannot be removed.
        obstacles << old + "/" + kWeeks[0] + ".lzh";
        QDir().mkpath(obstacles.back());
    }

    if (trouble == Trouble::TwoDoneFinishStopsOnCopy) {
        // The third week a copy alone, as one saved while the mode was 1.
        ASSERT_TRUE(QFile::remove(old + "/" + kWeeks[2] + ".lzh"));
        makeWeek(old + "/" + kWeeks[2] + ".mdb", kRowsOfFirstWeek + 2);
    }

    const SavedDataChange change{c.from, old, c.to, c.to == 0 ? QString() : target, c.step};
    SaveSettings("File", {{"SaveKubun", QString::number(c.from)}, {"SaveDir", old}});
    SaveMode = c.from;
    SaveDir = old;
    if (trouble == Trouble::WeekShown)
        showWeek(kWeeks[0]);
    const bool finishStops = trouble == Trouble::KilledFinishStops || trouble == Trouble::TwoDoneFinishStops
                          || trouble == Trouble::TwoDoneFinishStopsOnCopy;
    if (trouble == Trouble::Killed || trouble == Trouble::ArchivedCopyGoneDamagedLeft || finishStops) {
        // A change that moves no file (the weeks kept in their folder) writes no journal.
        const bool movesFiles = c.step != SaveNothing || c.newFolder;
        if ((trouble == Trouble::TwoDoneFinishStops || trouble == Trouble::TwoDoneFinishStopsOnCopy) && movesFiles) {
            writeJournal(change);
            for (int i = 0; i < 2; ++i)
                convertByHand(c, old, target, kWeeks[i]);
        } else if (trouble == Trouble::ArchivedCopyGoneDamagedLeft) {
            writeJournal(change);
            ASSERT_EQ(UnlhaAdd(target + "/" + kWeeks[0] + ".lzh", {old + "/" + kWeeks[0] + ".mdb"}), UnlhaOk);
            ASSERT_TRUE(QFile::remove(old + "/" + kWeeks[0] + ".mdb"));
        } else {
            const qint64 delay = random.bounded(std::max<qint64>(longestUs, 1000));
            SCOPED_TRACE(testing::Message() << "killed after " << delay << " us");
            qint64 ran = 0;
            if (!runKilled(change, delay, ran))
                longestUs = std::max(longestUs, ran);
        }
        // The finish stops at the first week that it still has to write.
        if (trouble == Trouble::TwoDoneFinishStopsOnCopy) {
            obstacles << target + "/" + kWeeks[2] + ".mdb";
            QDir().mkpath(obstacles.back());
        } else if (finishStops && c.to != 0) {
            for (const QString& week : kWeeks) {
                if (!QFileInfo::exists(targetOf(c, target, week))) {
                    obstacles << targetOf(c, target, week);
                    QDir().mkpath(obstacles.back());
                    break;
                }
            }
        }
        const bool unfinished = QFileInfo::exists(dataPath("SavedDataChange.json"));
        const QStringList said = startAgain();
        if (unfinished && !obstacles.isEmpty()) {
            // One message, naming the week that stopped the finish.
            ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
            EXPECT_TRUE(said[0].startsWith(
                "前回中断された保存データの変換を完了できませんでした。保存データは元の保存先で開けます。\r"))
                << said[0].toStdString();
            EXPECT_TRUE(said[0].split('\r').contains(QFileInfo(obstacles.back()).fileName())) << said[0].toStdString();
        }
        if (trouble == Trouble::ArchivedCopyGoneDamagedLeft)
            EXPECT_EQ(said, QStringList{"前回中断された保存データの変換を完了しました。"});
    } else {
        MsgBoxScript boxes;
        if (trouble == Trouble::FullDisk && !disk)
            limit.emplace(static_cast<rlim_t>(week / 2));
        applySavedDataChange(change);
        limit.reset();
    }
    for (const QString& obstacle : obstacles) {
        QFile::remove(obstacle);
        QDir(obstacle).removeRecursively();
    }
    if (disk)
        disk->grow(week * 10);
    QStringList folders{old, fresh};
    if (trouble == Trouble::StoppedThenChangedAgain && c.to != 0) {
        // Whatever the folder holds after the stop (copies, archives, both) goes along.
        folders << folder->path() + "/other";
        QDir().mkpath(folders.back());
        const int mode = SaveMode == 2 ? 1 : 2;
        MsgBoxScript boxes;
        applySavedDataChange({SaveMode, SaveDir, mode, folders.back(), savedDataStep(SaveMode, mode, false)});
        EXPECT_EQ(SaveDir, folders.back());
    }

    if (c.step == SaveKill && GetSetting("File", "SaveKubun") == "0") {
        EXPECT_TRUE(savedFiles(old).isEmpty()) << savedFiles(old).join(' ').toStdString();
        EXPECT_EQ(indexNames(), QStringList{"Data.mdb"});
    } else {
        expectEveryWeekOpens(kWeeks, folders);
    }
}

TEST_F(SavedDataFailure, EveryWeekOpensInTheStoredModeAndFolderAfterEachTrouble)
{
    const quint32 seed = qEnvironmentVariableIsSet("TARVIK_KILL_SEED") ? qEnvironmentVariableIntValue("TARVIK_KILL_SEED")
                                                                       : QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "kill seed " << seed << " (TARVIK_KILL_SEED repeats it)");
    QRandomGenerator random(seed);
    qint64 longestUs = 20000;
    for (const Trouble trouble : {Trouble::DamagedArchive, Trouble::FailingHalfWay, Trouble::StoppedThenChangedAgain,
                                  Trouble::FullDisk, Trouble::Killed, Trouble::TwoDoneFinishStops,
                                  Trouble::KilledFinishStops, Trouble::WeekShown, Trouble::ArchivedCopyGoneDamagedLeft,
                                  Trouble::TwoDoneFinishStopsOnCopy, Trouble::OldArchiveStaysThenFailingHalfWay}) {
        for (const Conversion& c : kConversions) {
            if (!meets(trouble, c))
                continue;
            const int runs = trouble == Trouble::Killed || trouble == Trouble::KilledFinishStops ? 3 : 1;
            for (int run = 0; run < runs; ++run) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << troubleName(trouble));
                TearDown();
                SetUp();
                runCase(c, trouble, random, longestUs);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// Where an update over two race weeks is cut short: at a step of its week change, or when
// the index is rebuilt (the first time inside the week change, the second time at its end,
// before its from-time is stored), in the saved-data modes that reach the step. The rows
// and the fresh week each have their kill point right after them, whichever comes first;
// the first fresh week is the one the update starts from.
struct KillPoint {
    const char* name;
    WeekChangeStep step;
    int time;
    Cut cut;
    bool savedFolderAsBefore;   // after the next start, as the update found it
    std::vector<int> modes;
    bool firstWeekRead = false;   // by an update of its own before: the week change is the first step
};
const KillPoint kKillPoints[] = {
    {"after the first week is indexed", WeekChangeStep::Indexed, 1, Cut::AtTheStep, true, {0, 1, 2}},
    {"once no other program holds its files", WeekChangeStep::WeekFree, 1, Cut::AtTheStep, true, {0, 1, 2}},
    {"inside the old week's copy", WeekChangeStep::WeekCopying, 1, Cut::WritingOnward, true, {1, 2}},
    {"at the last page of the old week's copy", WeekChangeStep::WeekCopying, 1, Cut::WritingLast, true, {1, 2}},
    {"after the old week's copy", WeekChangeStep::WeekCopied, 1, Cut::AtTheStep, false, {1, 2}},
    {"during its archive", WeekChangeStep::WeekCopied, 1, Cut::InArchive, false, {2}},
    {"after its archive", WeekChangeStep::WeekArchived, 1, Cut::AtTheStep, false, {2}},
    {"after its index rows moved", WeekChangeStep::RowsMoved, 1, Cut::AtTheStep, false, {0, 1, 2}},
    {"after the fresh week", WeekChangeStep::FreshWeek, 2, Cut::AtTheStep, false, {0, 1, 2}},
    {"after its index rows moved, the first week read before", WeekChangeStep::RowsMoved, 1, Cut::AtTheStep, false,
     {0, 1, 2}, true},
    {"after the fresh week, the first week read before", WeekChangeStep::FreshWeek, 1, Cut::AtTheStep, false,
     {0, 1, 2}, true},
    {"after the next week is stored, before its index", WeekChangeStep::Indexing, 2, Cut::AtTheStep, false, {0, 1, 2}},
    {"after the index, before the from-time", WeekChangeStep::Indexed, 2, Cut::AtTheStep, false, {0, 1, 2}},
    {"at a random moment", WeekChangeStep::Indexed, 0, Cut::AtTheStep, false, {0, 1, 2}},
};

TEST_F(SavedDataFailure, AnUpdateKilledInItsWeekChangeEndsAsAnUndisturbedOneAfterTheNextStart)
{
    const quint32 seed = qEnvironmentVariableIsSet("TARVIK_KILL_SEED") ? qEnvironmentVariableIntValue("TARVIK_KILL_SEED")
                                                                       : QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "kill seed " << seed << " (TARVIK_KILL_SEED repeats it)");
    QRandomGenerator random(seed);
    const QString done = "データの更新を終了しました";
    for (const Calendar* calendar : {&kJune, &kYearEnd}) {
        SCOPED_TRACE(calendar->name);
        const QString first = calendar->firstSaved;
        for (const int mode : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode);
            TearDown();
            SetUp();
            const QString saved = prepareUpdates(mode, *calendar);
            QElapsedTimer timer;
            timer.start();
            ASSERT_EQ(runUpdate(), QStringList{done});
            const qint64 updateUs = timer.nsecsElapsed() / 1000;
            const QStringList undisturbed = weekState(saved);
            const auto monthDay = [&](int week, int day) { return QString(calendar->days[week][day]).mid(4); };
            QStringList days{monthDay(1, 0) + " 2 Data.mdb, races: 12",
                             "Data.mdb holds days: " + monthDay(1, 0) + " " + monthDay(1, 1),
                             monthDay(1, 1) + " 2 Data.mdb, races: 12"};
            if (mode != 0) {
                const QString name = first + ".mdb";
                days = QStringList{monthDay(0, 0) + " 9 " + name + ", races: 12",
                                   name + " holds days: " + monthDay(0, 0) + " " + monthDay(0, 1),
                                   monthDay(0, 1) + " 9 " + name + ", races: 12"}
                     + days;
            }
            ASSERT_EQ(undisturbed.mid(3), days);
            layWeek(*calendar, 2);
            ASSERT_EQ(runUpdate(), QStringList{done});
            const QStringList undisturbedNext = weekState(saved);
            TearDown();
            SetUp();
            const QString savedAfterFirst = prepareUpdates(mode, *calendar, true);
            ASSERT_EQ(runUpdate(), QStringList{done});
            ASSERT_EQ(weekState(savedAfterFirst), undisturbed) << "the first week read by an update of its own";

            for (const KillPoint& k : kKillPoints) {
                if (std::find(k.modes.begin(), k.modes.end(), mode) == k.modes.end())
                    continue;
                const int runs = k.time != 0 ? 1 : calendar == &kJune ? 4 : 0;
                for (int run = 0; run < runs; ++run) {
                    const qint64 delay = k.time == 0 ? random.bounded(updateUs) : 0;
                    SCOPED_TRACE(testing::Message() << k.name << (k.time == 0 ? ", after " : "")
                                                    << (k.time == 0 ? std::to_string(delay) + " us" : ""));
                    TearDown();
                    SetUp();
                    const QString savedHere = prepareUpdates(mode, *calendar, k.firstWeekRead);
                    const std::map<QString, QByteArray> found = folderContents(savedHere);
                    ASSERT_TRUE(killUpdateAt(k.step, k.time, k.cut, first, delay) || k.time == 0)
                        << "the update did not reach the step";
                    EXPECT_EQ(startAgain(), QStringList{});
                    expectOnlyWholeWeeks(savedHere);
                    if (k.savedFolderAsBefore)
                        EXPECT_EQ(folderContents(savedHere), found) << "the earlier file of the week's name stays";
                    const QStringList told = runUpdate();
                    // Killed after its from-time was stored, the update finds nothing new.
                    if (told != QStringList{"対象データはありませんでした"}) {
                        EXPECT_EQ(told, QStringList{done});
                    }
                    EXPECT_EQ(weekState(savedHere), undisturbed);
                    layWeek(*calendar, 2);
                    EXPECT_EQ(runUpdate(), QStringList{done});
                    EXPECT_EQ(weekState(savedHere), undisturbedNext);
                }
            }
        }
    }
}

// The update of a new race week beside another program that holds a database of its week
// change: the current week open, or read in a transaction, in each mode; or the saved week
// of the current week's name. The update stops at the change before it touches a file,
// naming that file: the saved-data folder and the from-time are as they were, the index
// lists the week in data/Data.mdb alone, and that week holds every race of it. Once the
// other program has closed, the next update ends as an undisturbed one.
TEST_F(SavedDataFailure, AWeekChangeBesideAProgramHoldingItsFileChangesNothingUntilItCloses)
{
    using Hold = DatabaseHolder::Hold;
    struct Case {
        const char* name;
        int mode;
        bool savedWeek;
        Hold hold;
    };
    const Case cases[] = {
        {"mode 0, the week open", 0, false, Hold::Open},
        {"mode 1, the week open", 1, false, Hold::Open},
        {"mode 2, the week open", 2, false, Hold::Open},
        {"mode 1, the week read", 1, false, Hold::ReadTransaction},
        {"mode 2, the week read", 2, false, Hold::ReadTransaction},
        {"mode 1, the saved week of its name open", 1, true, Hold::Open},
        {"mode 2, the saved week of its name open", 2, true, Hold::Open},
    };
    std::map<int, QStringList> undisturbed;
    for (const int mode : {0, 1, 2}) {
        TearDown();
        SetUp();
        const QString saved = prepareUpdates(mode, kJune, true);
        ASSERT_EQ(runUpdate(), QStringList{"データの更新を終了しました"});
        undisturbed[mode] = weekState(saved);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const QString saved = prepareUpdates(c.mode, kJune, true);
        const QString held = c.savedWeek ? saved + "/" + kJune.firstSaved + ".mdb" : dataPath("Data.mdb");
        const QString fromTime = GetSetting("JVData", "JVFromTime");
        {
            DatabaseHolder holder(held, c.hold);
            ASSERT_TRUE(holder.holding());
            const std::map<QString, QByteArray> found = folderContents(saved);
            EXPECT_EQ(runUpdate(), QStringList{heldDatabaseText(held, "データ更新") + "\rデータ更新を中止しました。"});
            EXPECT_EQ(GetSetting("JVData", "JVFromTime"), fromTime);
            EXPECT_EQ(indexNames(), QStringList({"Data.mdb", "Data.mdb"}));
            EXPECT_EQ(folderContents(saved), found);
        }
        Connection week;
        week.Open(dataPath("Data.mdb"));
        EXPECT_EQ(Recordset(week, "SELECT count(*) FROM RACE").Text(0), "24");
        week.Close();
        EXPECT_EQ(runUpdate(), QStringList{"データの更新を終了しました"});
        EXPECT_EQ(weekState(saved), undisturbed[c.mode]);
    }
}

// Another program writing in the week's database or in the index longer than the update
// waits for the lock: the update says which file that program holds and to close it, not
// that the disk is full; the from-time stays, so that the next update reads the same again.
// So too for an update within the week, whose days the week's database holds already.
TEST_F(SavedDataFailure, AnUpdateThatAnotherProgramsWriteHoldsUpNamesTheFileItHolds)
{
    const struct {
        const char* name;
        const char* file;
        bool withinTheWeek;
    } cases[] = {
        {"the fresh week", "Data.mdb", false},
        {"the index", "Link.mdb", false},
        {"within the week", "Data.mdb", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        prepareUpdates(1, kJune, c.withinTheWeek);
        if (c.withinTheWeek) {
            // Instead of the next week, the week's Sunday once more, the cards made again.
            ASSERT_TRUE(QFile::remove(folder->path() + "/records/RACE/" + kJune.stamps[1] + ".txt"));
            writeBytes(folder->path() + "/records/RACE/20240601180000.txt", raceDayRecords("20240602", "20240601", "02"));
        }
        const QString fromTime = GetSetting("JVData", "JVFromTime");
        const QString path = dataPath(c.file);
        DatabaseHolder writer(path, DatabaseHolder::Hold::WriteTransaction);
        ASSERT_TRUE(writer.holding());
        const QStringList told = runUpdate();
        ASSERT_FALSE(told.isEmpty());
        const QString& text = told.front();
        EXPECT_TRUE(text.contains("別のプログラムが次のファイルを開いて")) << text.toStdString();
        EXPECT_TRUE(text.split('\r').contains(QDir::toNativeSeparators(path))) << text.toStdString();
        EXPECT_TRUE(text.contains("そのプログラムを終了してから")) << text.toStdString();
        EXPECT_FALSE(text.contains("空き")) << text.toStdString();
        EXPECT_FALSE(told.contains("データの更新を終了しました"));
        EXPECT_EQ(GetSetting("JVData", "JVFromTime"), fromTime);
        if (c.withinTheWeek)
            EXPECT_EQ(indexNames(), QStringList({"Data.mdb", "Data.mdb"})) << "no week change";
    }
}

// The week change saves the old week into a saved-data folder that cannot take it: a full
// disk, or one mounted read-only. The update stops before the week changes, naming the file
// and why; the week stays in data/Data.mdb, nothing of the copy stands in the folder, and the
// next update, once there is room, ends as an undisturbed one.
TEST_F(SavedDataFailure, AWeekChangeIntoAFolderThatCannotTakeTheWeekTellsWhy)
{
    const struct {
        const char* name;
        bool readOnly;
        const char* reason;
    } cases[] = {
        {"a full disk", false, "ディスクの空きが足りません。"},
        {"a read-only disk", true, "書き込みが禁止されています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        disk = SmallDisk::mount(folder->path() + "/saved", 4 << 20);
        if (!disk)
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const QString saved = prepareUpdates(1, kJune, true);
        const std::map<QString, QByteArray> found = folderContents(saved);
        if (c.readOnly)
            ASSERT_TRUE(disk->setReadOnly(true));
        else
            disk->fillUpTo(0);
        const std::map<QString, QByteArray> full = folderContents(saved);
        const QStringList told = runUpdate();
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        const QStringList lines = told[0].split('\r');
        EXPECT_EQ(lines.value(0), "前週のデータを保存できません。");
        EXPECT_EQ(lines.value(1), QDir::toNativeSeparators(saved + "/" + kJune.firstSaved + ".mdb"));
        EXPECT_TRUE(lines.value(2).startsWith(c.reason)) << told[0].toStdString();
        EXPECT_EQ(folderContents(saved), full);
        EXPECT_EQ(indexNames(), QStringList({"Data.mdb", "Data.mdb"}));
        if (c.readOnly)
            ASSERT_TRUE(disk->setReadOnly(false));
        else
            QFile::remove(saved + "/filler");
        EXPECT_EQ(folderContents(saved), found);
        EXPECT_EQ(runUpdate(), QStringList{"データの更新を終了しました"});
        EXPECT_EQ(indexNames(), QStringList({"Data.mdb", "Data.mdb", QString(kJune.firstSaved) + ".mdb",
                                             QString(kJune.firstSaved) + ".mdb"}));
        disk.reset();
    }
}

// The saved weeks moved onto a disk that cannot take them all, in copy and in archive mode,
// or out of a folder on a read-only disk, whose weeks cannot go: the move stops before any
// week goes, names the file or folder that stopped it and why, and leaves nothing in the new
// folder; the old folder is as it was, its mode and folder stored, and every week opens.
TEST_F(SavedDataFailure, AMoveThatCannotBeDoneWholeLeavesEveryWeekWhereItWas)
{
    const struct {
        const char* name;
        int mode;
        bool readOnlyOld;
    } cases[] = {
        {"copies onto a small disk", 1, false},
        {"archives onto a small disk", 2, false},
        {"copies out of a read-only disk", 1, true},
        {"archives out of a read-only disk", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const QString old = folder->path() + "/saved", fresh = folder->path() + "/stick";
        const qint64 week = weekSize();
        disk = SmallDisk::mount(c.readOnlyOld ? old : fresh, c.readOnlyOld ? week * 10 : week * 3 / 2);
        if (!disk)
            GTEST_SKIP() << "no tmpfs can be mounted here";
        QDir().mkpath(fresh);
        makeWeeks(c.mode, old);
        SaveSettings("File", {{"SaveKubun", QString::number(c.mode)}, {"SaveDir", old}});
        SaveMode = c.mode;
        SaveDir = old;
        if (c.readOnlyOld)
            ASSERT_TRUE(disk->setReadOnly(true));
        const std::map<QString, QByteArray> before = folderContents(old);
        MsgBoxScript boxes;
        const SavedDataResult result = applySavedDataChange({c.mode, old, c.mode, fresh, SaveNothing});
        EXPECT_TRUE(result.stopped);
        ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(" | ").toStdString();
        const QStringList lines = boxes.prompts()[0].split('\r');
        EXPECT_EQ(lines.value(0), "次の保存データを移動できません。保存先は変更しません。");
        const QString extension = c.mode == 2 ? ".lzh" : ".mdb";
        if (c.readOnlyOld) {
            EXPECT_EQ(lines.value(1), QDir::toNativeSeparators(old));
            EXPECT_TRUE(lines.value(2).contains("書き込みが禁止されたディスクです。")) << lines.value(2).toStdString();
        } else {
            // The first week fits, the second does not.
            EXPECT_EQ(lines.value(1), QDir::toNativeSeparators(fresh + "/" + kWeeks[1] + extension));
            EXPECT_TRUE(lines.value(2).startsWith("ディスクの空きが足りません。")) << lines.value(2).toStdString();
        }
        EXPECT_TRUE(QDir(fresh).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << QDir(fresh).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
        EXPECT_EQ(folderContents(old), before);
        EXPECT_EQ(GetSetting("File", "SaveDir"), old);
        EXPECT_EQ(GetSetting("File", "SaveKubun"), QString::number(c.mode));
        EXPECT_FALSE(QFileInfo::exists(dataPath("SavedDataChange.json")));
        if (c.readOnlyOld)
            ASSERT_TRUE(disk->setReadOnly(false));
        expectEveryWeekOpens(kWeeks, {old, fresh});
        disk.reset();
    }
}

// A move killed once every week stood whole in the new folder, while the old ones were being
// removed, onto a disk that has no room left for another copy: the next start only removes
// the old weeks and stores the new folder, where every week opens.
TEST_F(SavedDataFailure, AMoveKilledOnceEveryWeekStoodIsFinishedOnAFullDisk)
{
    const QString old = folder->path() + "/saved", fresh = folder->path() + "/stick";
    disk = SmallDisk::mount(fresh, weekSize() * 4);
    if (!disk)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    makeWeeks(1, old);
    const SavedDataChange change{1, old, 1, fresh, SaveNothing};
    SaveSettings("File", {{"SaveKubun", "1"}, {"SaveDir", old}});
    writeJournal(change, 2);
    for (const QString& week : kWeeks)
        ASSERT_TRUE(copyWeekFile(old + "/" + week + ".mdb", fresh + "/" + week + ".mdb"));
    ASSERT_TRUE(QFile::remove(old + "/" + kWeeks[0] + ".mdb"));   // the first old week went
    disk->fillUpTo(0);
    EXPECT_EQ(startAgain(), QStringList{"前回中断された保存データの変換を完了しました。"});
    EXPECT_TRUE(savedFiles(old).isEmpty()) << savedFiles(old).join(' ').toStdString();
    EXPECT_EQ(GetSetting("File", "SaveDir"), fresh);
    QFile::remove(fresh + "/filler");
    expectEveryWeekOpens(kWeeks, {old, fresh});
}

TEST_F(SavedDataFailure, AWeekOpenWhenTheRunWasKilledKeepsNothingBesideItAfterTheNextStartAndExit)
{
    struct Case {
        const char* name;
        int mode;
        bool copyStays;   // a plain week stays; an extracted one goes at the exit
    };
    const Case cases[] = {
        {"mode 1, a saved copy", 1, true},
        {"mode 2, a week extracted for reading", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const QString dir = folder->path() + "/saved";
        const QString database = dir + "/" + kWeeks[0] + ".mdb";
        makeWeeks(c.mode, dir);
        SaveSettings("File", {{"SaveKubun", QString::number(c.mode)}, {"SaveDir", dir}});
        killWhileOpen(c.mode, dir, kWeeks[0]);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QFileInfo::exists(database + "-wal"));
        for (int run = 0; run < 2; ++run) {
            EXPECT_TRUE(startAgain().isEmpty());
            if (SaveMode == 2)
                removeExtractedWeeks();   // the exit
        }
        EXPECT_EQ(QFileInfo::exists(database), c.copyStays);
        for (const char* suffix : {"-wal", "-shm", "-journal", ".extracted"})
            EXPECT_FALSE(QFileInfo::exists(database + suffix)) << suffix;
        if (c.copyStays) {
            Connection cn;
            cn.Open(database);
            Recordset work(cn, "SELECT count(*) FROM RACE WHERE Year = ?", {kWorkRowYear});
            EXPECT_EQ(work.Text(0), "1") << "the row its log held";
        }
        expectEveryWeekOpens(kWeeks, {dir});
    }
}

} // namespace
