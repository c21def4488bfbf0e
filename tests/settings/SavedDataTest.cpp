#include "OptionFixture.h"

#include "access/Connections.h"
#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "download/MeetingIndex.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lha/Unlha.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "settings/SavedData.h"
#include "support/DatabaseHolder.h"
#include "support/QStringPrint.h"
#include "support/TableRows.h"
#include "support/UnwritableFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <map>

namespace {

const QString kMoveMessage = "保存データを変更後のフォルダに移動します";

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The saved weeks of a stored folder: two databases, one archive, a file of its own; the
// meeting index has the current week's day and a day of each saved week.
class SavedDataTest : public OptionTest {
protected:
    SavedDataTest()
    {
        QDir().mkpath(old);
        QDir().mkpath(fresh);
        SaveDir = old;
        SaveMode = 1;
        SaveSettings("File", {{"SaveKubun", "1"}, {"SaveDir", old}});
        folder.makeDataDb();
        for (const char* week : {"Data20241201.mdb", "Data20241208.mdb"})
            makeWeek(old + "/" + week);
        makeArchive(old, "Data20231224");
        QFile notes(old + "/notes.txt");
        notes.open(QIODevice::WriteOnly);
        notes.write("mine");
        notes.close();

        folder.makeLinkDb();
        Connection cn;
        cn.Open(folder.dataPath("Link.mdb"));
        const struct {
            const char* day;
            const char* kubun;
            const char* linkDb;
        } days[] = {{"20241215", "2", "Data.mdb"},
                    {"20241201", "9", "Data20241201.mdb"},
                    {"20241208", "9", "Data20241208.mdb"},
                    {"20231224", "9", "Data20231224.mdb"}};
        for (const auto& d : days)
            cn.Execute("INSERT INTO KAISAI (Year, MonthDay, DataKubun, LinkDB) VALUES (?, ?, ?, ?)",
                       {QString(d.day).left(4), QString(d.day).mid(4), QString(d.kubun), QString(d.linkDb)});
        cn.Close();
    }

    // A saved week's database: the template with the week's name in a row of its own.
    void makeWeek(const QString& path) const
    {
        QFile::copy(folder.dataPath("DataClr.mdb"), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Connection cn;
        cn.Open(path);
        cn.Execute("INSERT INTO RACE (Year, MonthDay, JyoCD, RaceNum) VALUES (?, '0101', '06', '01')",
                   {QFileInfo(path).baseName()});
        cn.Close();
    }

    // The old and the new saved-data folders, both there and empty.
    void emptyFolders() const
    {
        for (const QString& dir : {old, fresh}) {
            QDir(dir).removeRecursively();
            QDir().mkpath(dir);
        }
    }

    void makeArchive(const QString& dir, const QString& week) const
    {
        QTemporaryDir work;
        const QString db = work.filePath(week + ".mdb");
        makeWeek(db);
        ASSERT_EQ(UnlhaAdd(dir + "/" + week + ".lzh", {db}), UnlhaOk);
    }

    static QStringList files(const QString& dir)
    {
        return QDir(dir).entryList(QDir::Files, QDir::Name);
    }

    static QStringList indexDays()
    {
        Connection cn;
        cn.Open(dataPath("Link.mdb"));
        Recordset rs(cn, "SELECT LinkDB FROM KAISAI ORDER BY LinkDB");
        QStringList names;
        for (; !rs.Eof(); rs.MoveNext())
            names << rs.Text("LinkDB");
        return names;
    }

    // The week opens from the stored folder as the meeting selection opens it.
    static bool weekOpens(const QString& name)
    {
        DBFileName = name;
        KaisaiDataKubun = "9";
        try {
            openDayDatabase();
            Recordset rs(DataCn, "SELECT Year FROM RACE");
            const bool own = rs.RecordCount() == 1 && rs.Text("Year") == name.left(12);
            DB_Close();
            return own;
        } catch (const DbError&) {
            return false;
        }
    }

    void apply(int mode, const QString& box)
    {
        frmOption& w = window ? *window : open();
        if (!w.optSave[mode]->isChecked())
            w.optSave[mode]->click();
        w.txtSaveInDir->setText(box);
        w.cmdOK->click();
    }

    const QString old = folder.path() + "/saved";
    const QString fresh = folder.path() + "/fresh";
    const QStringList allIndex{"Data.mdb", "Data20231224.mdb", "Data20241201.mdb", "Data20241208.mdb"};
};

TEST_F(SavedDataTest, OpeningShowsTheStoredModeWithoutAMessage)
{
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        SaveMode = mode;
        frmOption& w = open();
        EXPECT_TRUE(w.optSave[mode]->isChecked());
        EXPECT_EQ(w.txtSaveInDir->isEnabled(), mode != 0);
        EXPECT_EQ(w.cmdSaveRef->isEnabled(), mode != 0);
        EXPECT_EQ(w.LabelSave1->isEnabled(), mode != 0);
        EXPECT_EQ(w.txtSaveInDir->text(), old) << "the stored text as stored";
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(SavedDataTest, AMissingOrEmptyFolderStopsBeforeAnything)
{
    const struct {
        QString box;
        const char* message;
    } cases[] = {{"", "保存先のフォルダを指定して下さい"},
                 {folder.path() + "/nowhere", "該当フォルダは存在しません！"},
                 {old + "/notes.txt", "該当フォルダには保存できません！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        window.reset();
        apply(1, c.box);
        EXPECT_EQ(boxes.prompts().back(), QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.flags().back(), vbExclamation);
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_EQ(stored("File", "SaveDir"), old);
    EXPECT_EQ(stored("Disp", "馬主"), "<none>") << "nothing after it either";
    EXPECT_EQ(files(old).size(), 4);
}

TEST_F(SavedDataTest, ANewFolderTakesBothKindsOfSavedWeeks)
{
    apply(1, fresh);
    EXPECT_EQ(boxes.prompts(), QStringList{kMoveMessage});
    EXPECT_EQ(boxes.flags().front(), vbOKOnly);
    EXPECT_EQ(files(fresh), (QStringList{"Data20231224.lzh", "Data20241201.mdb", "Data20241208.mdb"}));
    EXPECT_EQ(files(old), QStringList{"notes.txt"});
    EXPECT_EQ(SaveDir, fresh);
    EXPECT_EQ(stored("File", "SaveDir"), fresh);
    EXPECT_EQ(stored("File", "SaveKubun"), "1");
    EXPECT_EQ(indexDays(), allIndex);
    EXPECT_TRUE(DataCn.IsOpen());
    EXPECT_EQ(DataCn.Path(), dataPath("Data.mdb"));
    EXPECT_TRUE(weekOpens("Data20241201.mdb"));
    SaveMode = 2;
    EXPECT_TRUE(weekOpens("Data20231224.mdb"));
}

TEST_F(SavedDataTest, TheSameFolderInAnotherFormMovesNothing)
{
    QFile::link(old, folder.path() + "/alias");
    for (const QString& box : {old + "/", folder.path() + "/alias", folder.path() + "/./saved"}) {
        SCOPED_TRACE(box.toStdString());
        SaveDir = old;
        window.reset();
        apply(1, box);
        EXPECT_FALSE(boxes.prompts().contains(kMoveMessage));
        EXPECT_EQ(files(old).size(), 4);
    }
}

// After mode 0 was applied in the same run there is no stored folder: the move is
// announced and reconnects the data as with one, and moves nothing.
TEST_F(SavedDataTest, WithoutAStoredFolderTheMoveIsAnnouncedAndMovesNothing)
{
    SaveDir.clear();
    DB_Close();
    apply(1, fresh);
    EXPECT_EQ(boxes.prompts(), QStringList{kMoveMessage});
    EXPECT_EQ(files(old).size(), 4);
    EXPECT_TRUE(files(fresh).isEmpty());
    EXPECT_EQ(SaveDir, fresh);
    EXPECT_EQ(stored("File", "SaveDir"), fresh);
    EXPECT_TRUE(DataCn.IsOpen());
    EXPECT_EQ(DataCn.Path(), dataPath("Data.mdb"));
}

// A folder typed relative to where the program was started would name another place at
// each start: it is taken from the program folder and stored whole.
TEST_F(SavedDataTest, ARelativeFolderIsTakenFromTheProgramFolderAndStoredWhole)
{
    apply(1, "fresh");
    EXPECT_EQ(boxes.prompts(), QStringList{kMoveMessage});
    EXPECT_EQ(SaveDir, fresh);
    EXPECT_EQ(stored("File", "SaveDir"), fresh);
    EXPECT_EQ(files(fresh).size(), 3);
}

TEST_F(SavedDataTest, NotSavingAnyMoreDeletesTheSavedWeeksOnlyWhenAnsweredYes)
{
    boxes.answer(vbNo);
    apply(0, old);
    EXPECT_EQ(boxes.prompts(), (QStringList{"過去の保存データをすべて削除しますか？", "過去の保存データは残します。今後は保存しません"}));
    EXPECT_EQ(boxes.flags().front(), vbYesNo | vbExclamation | vbDefaultButton2);
    EXPECT_EQ(files(old).size(), 4);
    EXPECT_EQ(indexDays(), allIndex);
    EXPECT_EQ(stored("File", "SaveKubun"), "0");
    EXPECT_EQ(stored("File", "SaveDir"), old) << "the weeks kept open from where they are";
    EXPECT_EQ(emptied, 0);

    SaveMode = 1;
    SaveDir = old;
    window.reset();
    boxes.answer(vbYes);
    apply(0, old);
    EXPECT_TRUE(boxes.prompts().contains("「設定」クリックで、過去の保存データをすべて削除します"));
    EXPECT_EQ(files(old), QStringList{"notes.txt"});
    EXPECT_EQ(indexDays(), QStringList{"Data.mdb"});
    EXPECT_EQ(emptied, 1);
    EXPECT_TRUE(DataCn.IsOpen());
    EXPECT_EQ(DataCn.Path(), dataPath("Data.mdb"));
    EXPECT_FALSE(LinkCn.IsOpen());
    EXPECT_EQ(SaveMode, 0);
    EXPECT_TRUE(SaveDir.isEmpty());
}

// The deletion deletes the weeks that the meeting index lists: an index that cannot be
// read deletes nothing, says so, and the weeks stay where the stored mode opens them, the
// day shown on the main window with them.
TEST_F(SavedDataTest, ADeletionWhoseIndexCannotBeReadDeletesNothing)
{
    {
        QFile index(dataPath("Link.mdb"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
        index.write("no database");
    }
    boxes.answer(vbYes);
    apply(0, old);
    EXPECT_TRUE(boxes.prompts().contains("開催日の一覧を読めません。保存データは削除しません。\r" + dataPath("Link.mdb")))
        << boxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(files(old).size(), 4);
    EXPECT_EQ(stored("File", "SaveKubun"), "1");
    EXPECT_EQ(stored("File", "SaveDir"), old);
    EXPECT_TRUE(weekOpens("Data20241201.mdb"));
    EXPECT_EQ(emptied, 0);
}

// A settings file that cannot take the mode and folder: the apply stops with one message
// naming it before any week moves, so that the weeks stay where the stored folder says.
TEST_F(SavedDataTest, ASettingsFileThatCannotBeWrittenStopsTheChangeBeforeAnyWeekMoves)
{
    const QString file = dataPath("Settings.ini");
    const QString told = "設定を保存できません。設定は変更しません。\r" + file;
    const struct {
        const char* name;
        int mode;
        QString box;
    } changes[] = {{"a move", 1, fresh}, {"the compression", 2, old}, {"the deletion", 0, old}};
    for (const UnwritableFile::Kind kind :
         {UnwritableFile::FolderInTheWay, UnwritableFile::ReadOnly, UnwritableFile::OtherUsers}) {
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(UnwritableFile::name(kind)) + ", " + c.name);
            const UnwritableFile locked(file, kind);
            if (!locked.holds())
                GTEST_SKIP() << "this process writes " << UnwritableFile::name(kind);
            window.reset();
            if (c.mode == 0)
                boxes.answer(vbYes);
            const qsizetype before = boxes.prompts().size();
            apply(c.mode, c.box);
            EXPECT_EQ(boxes.prompts().back(), told);
            EXPECT_EQ(boxes.prompts().mid(before).count(told), 1);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(files(old).size(), 4);
            EXPECT_TRUE(files(fresh).isEmpty());
            EXPECT_EQ(indexDays(), allIndex);
            EXPECT_EQ(SaveMode, 1);
            EXPECT_EQ(SaveDir, old);
            EXPECT_FALSE(QFileInfo::exists(dataPath("SavedDataChange.json")));
        }
    }
    EXPECT_EQ(stored("File", "SaveDir"), old);
    EXPECT_TRUE(weekOpens("Data20241201.mdb"));
}

// A saved week that another program holds open: a move, the compression and the deletion
// change nothing and say which file that program holds; once it has closed, the change runs.
TEST_F(SavedDataTest, AWeekThatAnotherProgramHoldsStopsTheChangeBeforeAnyWeekMoves)
{
    const QString held = old + "/Data20241208.mdb";
    const QString told = heldDatabaseText(held, "保存データの設定");
    const struct {
        const char* name;
        int mode;
        QString box;
    } changes[] = {{"a move", 1, fresh}, {"the compression", 2, old}, {"the deletion", 0, old}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        DatabaseHolder holder(held, DatabaseHolder::Hold::Open);
        ASSERT_TRUE(holder.holding());
        const QByteArray before = contents(held);
        window.reset();
        if (c.mode == 0)
            boxes.answer(vbYes);
        apply(c.mode, c.box);
        EXPECT_EQ(boxes.prompts().back(), told);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(files(old), (QStringList{"Data20231224.lzh", "Data20241201.mdb", "Data20241208.mdb",
                                           "Data20241208.mdb-shm", "Data20241208.mdb-wal", "notes.txt"}));
        EXPECT_EQ(contents(held), before);
        EXPECT_TRUE(files(fresh).isEmpty());
        EXPECT_EQ(indexDays(), allIndex);
        EXPECT_EQ(SaveMode, 1);
        EXPECT_EQ(SaveDir, old);
        EXPECT_EQ(stored("File", "SaveKubun"), "1");
        EXPECT_FALSE(QFileInfo::exists(dataPath("SavedDataChange.json")));
    }
    window.reset();
    apply(2, old);
    EXPECT_EQ(files(old), (QStringList{"Data20231224.lzh", "Data20241201.lzh", "Data20241208.lzh", "notes.txt"}));
    EXPECT_TRUE(weekOpens("Data20241208.mdb"));
}

TEST_F(SavedDataTest, CompressingReplacesEachDatabaseByItsArchive)
{
    const QByteArray first = contents(old + "/Data20241201.mdb");
    apply(2, old);
    EXPECT_EQ(boxes.prompts(), QStringList{"「設定」クリックで、過去の保存データを圧縮します"});
    EXPECT_EQ(files(old), (QStringList{"Data20231224.lzh", "Data20241201.lzh", "Data20241208.lzh", "notes.txt"}));
    EXPECT_EQ(stored("File", "SaveKubun"), "2");
    QTemporaryDir out;
    ASSERT_EQ(UnlhaExtract(old + "/Data20241201.lzh", out.path()), UnlhaOk);
    EXPECT_EQ(contents(out.filePath("Data20241201.mdb")), first);
    EXPECT_TRUE(weekOpens("Data20241208.mdb"));
    EXPECT_EQ(indexDays(), allIndex);
}

// The databases beside the archives are weeks as well: they go along, so that every week
// opens from the new folder.
TEST_F(SavedDataTest, ExtractingIntoANewFolderTakesTheUnpackedDatabasesAlong)
{
    SaveMode = 2;
    apply(1, fresh);
    EXPECT_EQ(boxes.prompts(), QStringList{"「設定」クリックで、過去の保存データを解凍します。データ容量にご注意下さい！"});
    EXPECT_EQ(files(fresh), (QStringList{"Data20231224.mdb", "Data20241201.mdb", "Data20241208.mdb"}));
    EXPECT_EQ(files(old), QStringList{"notes.txt"});
    EXPECT_EQ(SaveMode, 1);
    EXPECT_EQ(SaveDir, fresh);
    for (const char* week : {"Data20231224.mdb", "Data20241201.mdb", "Data20241208.mdb"})
        EXPECT_TRUE(weekOpens(week)) << week;
}

// Weeks kept as archives when saving stopped (2 -> 0, answered No), one of them opened and
// so extracted, the other never, go into copy mode as plain weeks, in their folder or into a new one: copy
// mode reads no archives, and a copy that stays needs no mark of an extraction.
TEST_F(SavedDataTest, ArchivesKeptWhileNotSavingAreExtractedIntoCopyMode)
{
    for (const QString& target : {old, fresh}) {
        SCOPED_TRACE(target.toStdString());
        emptyFolders();
        const QStringList weeks{"Data20231217", "Data20231224"};
        for (const QString& week : weeks)
            makeArchive(old, week);
        SaveMode = 2;
        SaveDir = old;
        SaveSettings("File", {{"SaveKubun", "2"}, {"SaveDir", old}});
        ASSERT_TRUE(weekOpens("Data20231224.mdb"));   // extracted for reading, with its mark
        window.reset();
        boxes.answer(vbNo);
        apply(0, old);
        ASSERT_EQ(SaveMode, 0);

        window.reset();
        apply(1, target);
        EXPECT_EQ(SaveMode, 1);
        EXPECT_EQ(files(target), (QStringList{"Data20231217.mdb", "Data20231224.mdb"}));
        if (target == fresh)
            EXPECT_TRUE(files(old).isEmpty()) << files(old).join(' ').toStdString();
        for (const QString& week : weeks)
            EXPECT_TRUE(weekOpens(week + ".mdb")) << week.toStdString();
    }
}

TEST_F(SavedDataTest, ComingBackToTheStoredModeRunsNothing)
{
    {
        frmOption& w = open();
        w.optSave[2]->click();
        w.optSave[1]->click();
        w.cmdOK->click();
    }
    {
        window.reset();
        boxes.answer(vbYes);
        frmOption& w = open();
        w.optSave[0]->click();
        w.optSave[1]->click();
        w.cmdOK->click();
    }
    EXPECT_EQ(files(old).size(), 4);
    EXPECT_EQ(indexDays(), allIndex);
    EXPECT_EQ(emptied, 0);
    EXPECT_EQ(stored("File", "SaveKubun"), "1");
}

// The third archive cannot be written: the conversion stops before any database goes, says
// which file stopped it and why, and leaves no archive of its own; the old mode and folder
// open every week.
TEST_F(SavedDataTest, AFailingArchiverLeavesEveryWeekAsItWas)
{
    for (const QString& target : {old, fresh}) {
        SCOPED_TRACE(target.toStdString());
        emptyFolders();
        const QStringList weeks{"Data20240101", "Data20240108", "Data20240115", "Data20240122", "Data20240129"};
        for (const QString& week : weeks)
            makeWeek(old + "/" + week + ".mdb");
        QDir().mkpath(target + "/Data20240115.lzh");   // the third archive cannot be written
        SaveMode = 1;
        SaveDir = old;
        window.reset();
        apply(2, target);

        EXPECT_EQ(boxes.prompts().back(), "圧縮中にエラーが発生しました。処理を中断します！\r"
                                              + QDir::toNativeSeparators(target + "/Data20240115.lzh")
                                              + "\r同じ名前のフォルダがあります。");
        EXPECT_EQ(boxes.flags().back(), vbCritical);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(files(old), (QStringList{"Data20240101.mdb", "Data20240108.mdb", "Data20240115.mdb",
                                           "Data20240122.mdb", "Data20240129.mdb"}));
        if (target == fresh) {
            EXPECT_TRUE(files(fresh).isEmpty()) << files(fresh).join(' ').toStdString();
        }
        EXPECT_EQ(SaveMode, 1);
        EXPECT_EQ(SaveDir, old);
        EXPECT_EQ(stored("File", "SaveKubun"), "1");
        EXPECT_EQ(stored("File", "SaveDir"), old);
        EXPECT_TRUE(DataCn.IsOpen());
        EXPECT_EQ(stored("Disp", "馬主"), "<none>") << "the apply stopped";
        for (const QString& week : weeks)
            EXPECT_TRUE(weekOpens(week + ".mdb")) << week.toStdString();
    }
}

TEST_F(SavedDataTest, AFailingExtractionLeavesEveryArchiveAsItWas)
{
    SaveMode = 2;
    makeArchive(old, "Data20240101");
    QFile broken(old + "/Data20240108.lzh");
    broken.open(QIODevice::WriteOnly);
    broken.write("no archive");
    broken.close();
    const QStringList before = files(old);
    apply(1, fresh);
    EXPECT_TRUE(boxes.prompts().back().startsWith("解凍中にエラーが発生しました。処理を中断します！\r"
                                                  + QDir::toNativeSeparators(old + "/Data20240108.lzh") + "\r"))
        << boxes.prompts().back().toStdString();
    EXPECT_TRUE(files(fresh).isEmpty()) << files(fresh).join(' ').toStdString();
    EXPECT_EQ(files(old), before);
    EXPECT_EQ(SaveMode, 2);
    EXPECT_EQ(SaveDir, old);
    EXPECT_TRUE(weekOpens("Data20240101.mdb"));
    EXPECT_TRUE(weekOpens("Data20231224.mdb"));
}

TEST_F(SavedDataTest, AnExtractionWritesOnlyTheArchivesOwnWeek)
{
    struct Case {
        const char* name;
        QStringList members;   // weeks the archive Data20240601.lzh holds
        bool extracted;
    };
    const Case cases[] = {
        {"its own week and a second one", {"Data20240601", "Data20240608"}, true},
        {"a second week only", {"Data20240608"}, false},
    };
    for (const Case& c : cases) {
        for (const QString& target : {old, fresh}) {
            SCOPED_TRACE(testing::Message() << c.name << " into " << target.toStdString());
            emptyFolders();
            QTemporaryDir work;
            QStringList members;
            for (const QString& week : c.members) {
                makeWeek(work.filePath(week + ".mdb"));
                members << work.filePath(week + ".mdb");
            }
            ASSERT_EQ(UnlhaAdd(old + "/Data20240601.lzh", members), UnlhaOk);
            makeWeek(target + "/Data20240608.mdb");
            Connection cn;
            cn.Open(target + "/Data20240608.mdb");
            cn.Execute("INSERT INTO RACE (Year, MonthDay, JyoCD, RaceNum) VALUES ('mine', '0101', '06', '02')");
            cn.Close();
            const QByteArray kept = contents(target + "/Data20240608.mdb");
            SaveMode = 2;
            SaveDir = old;
            window.reset();
            apply(1, target);

            EXPECT_EQ(contents(target + "/Data20240608.mdb"), kept);
            EXPECT_EQ(QFileInfo::exists(target + "/Data20240601.mdb"), c.extracted);
            EXPECT_EQ(QFileInfo::exists(old + "/Data20240601.lzh"), !c.extracted);
            EXPECT_EQ(SaveMode, c.extracted ? 1 : 2);
            if (c.extracted)
                EXPECT_TRUE(weekOpens("Data20240601.mdb"));
            EXPECT_TRUE(QDir(target).entryList({"*.part"}, QDir::Files).isEmpty());
        }
    }
}

// Two program folders with one saved-data folder, both with the same week: the folder
// serves A, which saved into it first. B's week change, its choice of that folder and every
// conversion from it leave each of A's weeks as it was, byte for byte, and say why, naming
// the folder and A.
TEST_F(SavedDataTest, ASavedDataFolderServesOneProgramFolder)
{
    // A's current week goes into the saved-data folder by A's week change.
    ASSERT_TRUE(Link_Check("20241222"));
    ASSERT_TRUE(QFileInfo::exists(old + "/Data20241215.mdb"));
    ASSERT_EQ(UnlhaExtract(old + "/Data20231224.lzh", old), UnlhaOk);   // as A reads it in archive mode
    writeBytes(old + "/Data20241222.mdb.part", "A's copy under way");
    const QString a = folder.path();
    std::map<QString, QByteArray> aWeeks;
    for (const QString& name : files(old))
        aWeeks[name] = contents(old + "/" + name);

    TestProgramFolder b;   // B from here on, with the same week and a saved week of the same name
    b.makeDataDb();
    {
        Connection cn;
        cn.Open(b.dataPath("Data.mdb"));
        cn.Execute("INSERT INTO RACE (Year, MonthDay, JyoCD, RaceNum) VALUES ('B', '1215', '06', '01')");
    }
    b.makeLinkDb();
    {
        Connection cn;
        cn.Open(b.dataPath("Link.mdb"));
        cn.Execute("INSERT INTO KAISAI (Year, MonthDay, DataKubun, LinkDB) VALUES ('2024', '1215', '2', 'Data.mdb'),"
                   " ('2024', '1201', '9', 'Data20241201.mdb')");
    }
    const QString told = "保存先のフォルダは、別のプログラムフォルダが使用しています。\r" + old + "\r"
                       + "使用しているプログラムフォルダ：" + a;
    const auto aWeeksAsTheyWere = [&] {
        for (const auto& [name, bytes] : aWeeks)
            EXPECT_EQ(contents(old + "/" + name), bytes) << name.toStdString();
        EXPECT_EQ(files(old).size(), qsizetype(aWeeks.size())) << files(old).join(" ").toStdString();
    };

    // B's week change into that folder (stored by an earlier build) stops before it saves.
    SaveMode = 1;
    SaveDir = old;
    ASSERT_FALSE(Link_Check("20241222"));
    ASSERT_FALSE(boxes.prompts().isEmpty());
    EXPECT_EQ(boxes.prompts().back(), told + "\r" + "データ更新を中止しました。");
    aWeeksAsTheyWere();
    // Nor does B's start take A's copy under way for one that B left.
    finishSavedDataChange();
    aWeeksAsTheyWere();
    {
        Connection cn;
        cn.Open(b.dataPath("Link.mdb"));
        Recordset rs(cn, "SELECT LinkDB FROM KAISAI WHERE MonthDay = '1215'");
        EXPECT_EQ(rs.Text("LinkDB"), "Data.mdb") << "B's week stays B's current week";
    }

    // B's 設定 from a folder of its own refuses that folder.
    SaveDir = b.dataPath("").chopped(1);
    SaveSettings("File", {{"SaveKubun", "1"}, {"SaveDir", SaveDir}});
    qsizetype before = boxes.prompts().size();
    apply(1, old);
    EXPECT_EQ(boxes.prompts().mid(before), QStringList{told}) << "refused before any announcement";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stored("File", "SaveDir"), b.dataPath("").chopped(1));
    aWeeksAsTheyWere();

    // Every step from that folder: A's weeks stay. A conversion there is refused; leaving
    // the folder (a deletion, a move) stores only B's own mode and folder.
    const QString bFresh = b.path() + "/fresh";
    QDir().mkpath(bFresh);
    const struct {
        SavedDataChange change;
        bool refused;
    } steps[] = {{{1, old, 2, old, SaveAssyuku}, true},
                 {{2, old, 1, old, SaveKaito}, true},
                 {{1, old, 0, QString(), SaveKill}, false},
                 {{1, old, 1, bFresh, SaveNothing}, false}};
    for (const auto& c : steps) {
        SCOPED_TRACE(int(c.change.step));
        SaveMode = c.change.oldMode;
        SaveDir = old;
        before = boxes.prompts().size();
        const SavedDataResult result = applySavedDataChange(c.change);
        EXPECT_EQ(result.stopped, c.refused);
        EXPECT_EQ(boxes.prompts().mid(before),
                  QStringList{c.refused ? told : told + "\r" + "そのフォルダの保存データはそのまま残します。"});
        aWeeksAsTheyWere();
        EXPECT_EQ(SaveMode, c.refused ? c.change.oldMode : c.change.newMode);
        EXPECT_TRUE(files(bFresh).isEmpty());
    }
    EXPECT_EQ(indexDays(), QStringList{"Data.mdb"}) << "B's deletion forgot B's saved days";
    // Nor does B's exit in archive mode remove the database that A's archive holds.
    SaveMode = 2;
    SaveDir = old;
    removeExtractedWeeks();
    aWeeksAsTheyWere();

    // A opens each of its weeks.
    setProgramFolder(a);
    SaveMode = 1;
    SaveDir = old;
    for (const char* week : {"Data20241201.mdb", "Data20241208.mdb"})
        EXPECT_TRUE(weekOpens(week)) << week;
}

TEST(SavedDataStep, TheStoredAndTheLastChosenModeDecide)
{
    struct Case {
        int stored, chosen;
        bool yes;
        SavePendingStep want;
    };
    const Case cases[] = {
        {1, 1, false, SaveNothing}, {2, 2, true, SaveNothing}, {1, 0, true, SaveKill},   {2, 0, true, SaveKill},
        {1, 0, false, SaveNothing}, {0, 0, true, SaveNothing}, {1, 2, false, SaveAssyuku}, {2, 1, false, SaveKaito},
        {0, 1, false, SaveNothing}, {0, 2, true, SaveNothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " -> " << c.chosen << (c.yes ? " yes" : ""));
        EXPECT_EQ(savedDataStep(c.stored, c.chosen, c.yes), c.want);
    }
}

} // namespace
