// The record folder as a user may leave it (missing, a file in its place, empty, without
// horse-name origins, whole) against what reads it: the first start, the data update, the
// odds fetch and the origin setup under 設定. Each names the folder and where it is
// chosen, asks no origin question without origins to read, and keeps the origins there
// were when it reads none.
#include "../mainwin/MainWindowFixture.h"

#include "access/Connections.h"
#include "access/MainState.h"
#include "access/SharedState.h"
#include "download/basDudirIZ.h"
#include "download/frmDataImport.h"
#include "download/frmTokuDown.h"
#include "import/DownloadState.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/Sleep.h"
#include "recordfolder/RecordFolderLink.h"
#include "settings/frmOption.h"
#include "support/OrdinaryUser.h"
#include "support/TextLines.h"
#include "support/QStringPrint.h"
#include "support/TableRows.h"

#include <QDate>
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

const QString kQuestion = "「馬名の意味由来」がセットアップされていません。セットアップしますか？";
const QString kUnchanged = "「馬名の意味由来」データは変わっていません。";
const QString kDone = "データの更新を終了しました";

// A message about the record folder: its condition, the folder, what stays, where it is chosen.
QString aboutFolder(const QString& condition, const QString& folder, const QString& consequence = {})
{
    return condition + "\r" + folder + "\r\r" + (consequence.isEmpty() ? QString() : consequence + "\r")
         + "レコードフォルダは「ｵﾌﾟｼｮﾝ」→「設定」→「JVLink設定」で選べます。";
}

// A state of the record folder, folder.path()/sample, and what each reader tells of it.
struct State {
    const char* name;
    std::function<void(const QString& records)> make;   // from the whole sample week
    QString condition;   // how the folder is named; empty: it is read
    QString noData;      // what the folder lacks, in "レコードフォルダに … がありません。"
    bool kindsNoFolders = false;   // files stand where its kind folders should be
};

// The folders of the kinds the readers ask for: the race week's, the odds', the origins'.
constexpr const char* kKindFolders[] = {"RACE", "rt/0B30", "HOYU"};

class RecordFolderStates : public MainWindowTest {
protected:
    RecordFolderStates()
    {
        records = folder.path() + "/sample";
        setSleepHandler([](int) {});
    }
    ~RecordFolderStates() override { setSleepHandler({}); }

    // Every state, each made from a fresh copy of the sample week.
    void forEachState(const std::function<void(const State&)>& run)
    {
        const State states[] = {
            {"missing", [](const QString& r) { QDir(r).removeRecursively(); }, "レコードフォルダがありません。", {}},
            {"a file in the folder's place",
             [](const QString& r) {
                 QDir(r).removeRecursively();
                 writeBytes(r, "no folder");
             },
             "レコードフォルダを読み込めません\r（フォルダでないか、読み込みが許されていません）。", {}},
            {"empty",
             [](const QString& r) {
                 QDir(r).removeRecursively();
                 QDir().mkpath(r);
             },
             {}, "all"},
            {"without origins", [](const QString& r) { QDir(r + "/HOYU").removeRecursively(); }, {}, "HOYU"},
            {"without race data, with its masters", [](const QString& r) { QDir(r + "/RACE").removeRecursively(); },
             {}, "RACE"},
            {"files in the place of its kind folders",
             [](const QString& r) {
                 for (const char* kind : kKindFolders) {
                     QDir(r + "/" + kind).removeRecursively();
                     writeBytes(r + "/" + kind, "no folder");
                 }
             },
             {}, {}, true},
            {"whole", [](const QString&) {}, {}, {}},
        };
        for (const State& s : states) {
            SCOPED_TRACE(s.name);
            QDir(records).removeRecursively();
            QFile::remove(records);
            folder.copyBuiltFolder("sample");
            s.make(records);
            // The week of the program folder as the fixture has it: no day, no index.
            DB_Close();
            LinkDB_Close();
            folder.makeDataDb();
            folder.makeLinkDb();
            DeleteSetting("File", "LastYMD");
            SaveSetting("JVData", "JVFromTime", "20261218160000");
            run(s);
        }
    }
    // What a reader of `kind` tells of the state.
    QString told(const State& s, const QString& kind, const QString& consequence = {})
    {
        if (!s.condition.isEmpty())
            return aboutFolder(s.condition, records, consequence);
        return aboutFolder("レコードフォルダに" + kind + "がありません。", records, consequence);
    }
    // What a reader tells of its kind folder that cannot be read.
    QString toldUnreadable(const QString& kind, const QString& consequence = {})
    {
        return aboutFolder("レコードフォルダの " + kind + " を読み込めません\r（フォルダでないか、読み込みが許されていません）。",
                           records + "/" + kind, consequence);
    }
    bool lacks(const State& s, const char* spec) { return s.noData == "all" || s.noData == spec; }
    bool readable(const State& s) { return s.condition.isEmpty() && !s.kindsNoFolders; }

    QString records;
};

TEST_F(RecordFolderStates, TheFirstStart)
{
    forEachState([&](const State& s) {
        DeleteSetting("JVData", "JVFromTime");
        DeleteSetting("File", "Origin");   // a No of the state before turns the origins off
        QDir(folder.dataPath("origin")).removeRecursively();
        HoyuUpdate.clear();   // as a new process has them
        OriginDir.clear();
        MsgBoxScript boxes({vbOK, vbNo});
        start();
        QStringList want;
        if (s.kindsNoFolders)
            want << toldUnreadable("RACE");
        else if (!readable(s))
            want << told(s, {});
        else if (lacks(s, "RACE"))
            want << told(s, "レースのデータ（RACE）");
        else
            want << kDone;
        if (readable(s) && !lacks(s, "HOYU"))
            want << kQuestion;
        EXPECT_EQ(boxes.prompts(), want);
        EXPECT_EQ(KaisaiFound, want.first() == kDone);
        main.reset();
        releaseInstanceLock();
    });
}

TEST_F(RecordFolderStates, TheDataUpdate)
{
    forEachState([&](const State& s) {
        MsgBoxScript boxes;
        {
            frmDataImport update;
            update.today = [] { return QDate(2026, 12, 21); };   // a Monday
            update.Form_Load();
            update.cmdRead_Click();
        }
        const QString want = s.kindsNoFolders                      ? toldUnreadable("RACE")
                           : !readable(s) || lacks(s, "RACE") ? told(s, "レースのデータ（RACE）")
                                                              : kDone;
        EXPECT_EQ(boxes.prompts(), QStringList{want});
        EXPECT_EQ(boxes.flags().front(), readable(s) && !lacks(s, "RACE") ? vbOKOnly : !readable(s) ? vbCritical : vbExclamation);
    });
}

TEST_F(RecordFolderStates, TheOddsFetch)
{
    forEachState([&](const State& s) {
        DBFileName = "Data.mdb";
        DataCn.Open(folder.dataPath("Data.mdb"));
        MsgBoxScript boxes;
        const bool got = JVOdds_Get("2026", "1219", "06", "01");
        DataCn.Close();
        CnImport.Close();
        const bool served = readable(s) && !lacks(s, "rt/0B30");
        EXPECT_EQ(got, served);
        EXPECT_EQ(boxes.prompts(), served            ? QStringList{}
                                   : s.kindsNoFolders ? QStringList{toldUnreadable("rt/0B30")}
                                                      : QStringList{told(s, "オッズのデータ（rt/0B30）")});
    });
}

// Every box that tells of a folder not to be read (the record folder, or one of its kind
// folders) shows its condition broken at phrases, never inside a word.
TEST_F(RecordFolderStates, TheBoxesOfAFolderNotToBeReadBreakAtPhrases)
{
    const struct {
        const char* name;
        std::function<void()> make;
    } states[] = {
        {"a file in the place of the record folder",
         [&] {
             QDir(records).removeRecursively();
             writeBytes(records, "no folder");
         }},
        {"files in the place of its kind folders",
         [&] {
             for (const char* kind : {"RACE", "TOKU", "rt", "HOYU"}) {
                 QDir(records + "/" + kind).removeRecursively();
                 writeBytes(records + "/" + kind, "no folder");
             }
         }},
    };
    const auto openDay = [&] {
        DBFileName = "Data.mdb";
        DataCn.Open(folder.dataPath("Data.mdb"));
    };
    const auto closeDay = [] {
        DataCn.Close();
        CnImport.Close();
    };
    const struct {
        const char* name;
        std::function<void()> read;
    } readers[] = {
        {"first start",
         [&] {
             DeleteSetting("JVData", "JVFromTime");
             start();
             main.reset();
             releaseInstanceLock();
             SaveSetting("JVData", "JVFromTime", "20261218160000");
         }},
        {"data update",
         [] {
             frmDataImport update;
             update.today = [] { return QDate(2026, 12, 21); };
             update.Form_Load();
             update.cmdRead_Click();
         }},
        {"special registrations",
         [] {
             frmTokuDown toku;
             toku.today = [] { return QDate(2026, 12, 21); };
             toku.Form_Load();
             toku.cmdRead_Click();
         }},
        {"odds", [&] { openDay(); JVOdds_Get("2026", "1219", "06", "01"); closeDay(); }},
        {"changes", [&] { openDay(); JVHenko_Get("2026", "1219"); closeDay(); }},
        {"payouts", [&] { openDay(); JVHarai_Get("2026", "1219"); closeDay(); }},
        {"origin setup",
         [] {
             int maisu = 5, retu = 1, dial = 0, viewer = 1, viewCheck = 1;
             QString originDir;
             frmOption w(OptionHost{[] { return false; }, [](bool) {}, [] {}, maisu, retu, dial, viewer, viewCheck,
                                    originDir});
             w.Form_Load();
             w.show();
             w.cmdOrSetUP->click();
         }},
    };
    folder.copyBuiltFolder("sample");
    SaveSetting("JVData", "JVFromTime", "20261218160000");
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        state.make();
        for (const auto& reader : readers) {
            SCOPED_TRACE(reader.name);
            MsgBoxScript boxes;
            reader.read();
            const auto told = std::find_if(boxes.prompts().begin(), boxes.prompts().end(),
                                           [](const QString& p) { return p.contains("を読み込めません"); });
            ASSERT_NE(told, boxes.prompts().end()) << qPrintable(boxes.prompts().join(" | "));
            const QString prompt = *told;
            const int flags = boxes.flags()[told - boxes.prompts().begin()];
            QMessageBox box((flags & 0x70) == vbCritical ? QMessageBox::Critical : QMessageBox::Warning,
                            QCoreApplication::applicationName(), prompt, QMessageBox::Ok);
            box.show();
            QApplication::processEvents();
            const QStringList lines = laidOutLines(*box.findChild<QLabel*>("qt_msgbox_label"));
            const auto path = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
                return line.startsWith(QDir::toNativeSeparators(records));
            });
            const QStringList condition = lines.mid(0, path - lines.begin());
            EXPECT_FALSE(condition.isEmpty());
            EXPECT_TRUE(breaksAtPhrases(condition)) << qPrintable(lines.join('|'));
            saveScreenshot(box, QString("unreadable-%1-%2").arg(&state - states).arg(&reader - readers));
        }
        QDir(records).removeRecursively();
        QFile::remove(records);
        folder.copyBuiltFolder("sample");
    }
}

// A kind folder that another user keeps to themselves is told as one that cannot be read,
// by the update that asks for it and by the odds fetch, though its files are there.
TEST_F(RecordFolderStates, AKindFolderOfAnotherUserIsNotToBeRead)
{
    folder.copyBuiltFolder("sample");
    DB_Close();
    SaveSetting("JVData", "JVFromTime", "20261218160000");
    const struct {
        const char* kind;
        std::function<void()> read;
    } cases[] = {
        {"RACE",
         [] {
             frmDataImport update;
             update.today = [] { return QDate(2026, 12, 21); };
             update.Form_Load();
             update.cmdRead_Click();
         }},
        {"rt/0B30",
         [&] {
             DBFileName = "Data.mdb";
             DataCn.Open(folder.dataPath("Data.mdb"));
             JVOdds_Get("2026", "1219", "06", "01");
             DataCn.Close();
             CnImport.Close();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_FALSE(QDir(records + "/" + c.kind).entryList({"*.txt"}).isEmpty());
        const UnreadableFolder locked(records + "/" + c.kind);
        const std::optional<QByteArray> told = asOrdinaryUser([&] {
            MsgBoxScript boxes;
            c.read();
            return boxes.prompts().join(QChar(0x1f)).toUtf8();
        });
        if (!told)
            GTEST_SKIP() << "no process here is stopped by file permissions";
        EXPECT_EQ(QString::fromUtf8(*told), toldUnreadable(c.kind));
    }
}

// The setup under 設定 over origins set up before: they give way only to origins it reads.
TEST_F(RecordFolderStates, TheOriginSetup)
{
    forEachState([&](const State& s) {
        QDir(folder.dataPath("origin")).removeRecursively();
        QDir().mkpath(folder.dataPath("origin/2016"));
        const QByteArray old = "2016100001" + QByteArray(36, ' ') + "old\r\n";
        writeBytes(folder.dataPath("origin/2016/HY20161.dat"), old);
        SaveSetting("JVData", "HYFromTime", "20261211000000");
        int maisu = 5, retu = 1, dial = 0, viewer = 1, viewCheck = 1;
        QString originDir;
        frmOption w(OptionHost{[] { return false; }, [](bool) {}, [] {}, maisu, retu, dial, viewer, viewCheck,
                               originDir});
        w.Form_Load();
        w.show();
        MsgBoxScript boxes({vbYes});
        w.cmdOrSetUP->click();

        const bool reads = readable(s) && !lacks(s, "HOYU");
        const QString last = boxes.prompts().value(boxes.prompts().size() - 1);
        if (reads) {
            const int lines = static_cast<int>(readBytes(records + "/HOYU/20261218160200-origins.txt").count("\r\n"));
            EXPECT_EQ(last, "セットアップを終了しました\r馬名の意味由来を " + QString::number(lines) + " 件読み込みました。");
            EXPECT_FALSE(QFile::exists(folder.dataPath("origin/2016/HY20161.dat")));
            EXPECT_NE(GetSetting("JVData", "HYFromTime"), "20261211000000");
        } else {
            // Told before the question: nothing is asked.
            EXPECT_EQ(boxes.prompts(), QStringList{s.kindsNoFolders ? toldUnreadable("HOYU", kUnchanged)
                                                                    : told(s, "馬名の意味由来のデータ（HOYU）", kUnchanged)});
            EXPECT_EQ(readBytes(folder.dataPath("origin/2016/HY20161.dat")), old);
            EXPECT_EQ(GetSetting("JVData", "HYFromTime"), "20261211000000");
        }
    });
}

} // namespace
