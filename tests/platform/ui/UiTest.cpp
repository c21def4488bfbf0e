#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "support/TestProgramFolder.h"
#include "support/UnwritableFile.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSettings>
#include <gtest/gtest.h>

TEST(Settings, DefaultsSaveAndDelete)
{
    TestProgramFolder folder;
    EXPECT_EQ(GetSetting("Disp", "CardDirection", "1"), "1");
    SaveSetting("Disp", "CardDirection", "2");
    SaveSetting("Disp", "Item1", "名前");
    EXPECT_EQ(GetSetting("Disp", "CardDirection", "1"), "2");
    EXPECT_EQ(GetSetting("Disp", "Item1"), "名前");
    EXPECT_TRUE(QFile::exists(folder.path() + "/settings/Tarvik3/Tarvik3.ini"));

    DeleteSetting("Disp", "CardDirection");
    EXPECT_EQ(GetSetting("Disp", "CardDirection", "1"), "1");
    EXPECT_EQ(GetSetting("Disp", "Item1"), "名前");
    DeleteSetting("Disp");
    EXPECT_EQ(GetSetting("Disp", "Item1", "x"), "x");
}

// What describes one program folder's files is that folder's own; the user's preferences
// are one for every folder.
TEST(Settings, TheKeysOfAFoldersDataAreThatFoldersOwn)
{
    TestProgramFolder a;
    TestProgramFolder b;
    setSettingsFolder(a.path() + "/settings");
    const struct {
        const char* section;
        const char* key;
        bool own;
    } cases[] = {
        {"JVData", "JVFromTime", true}, {"JVData", "TKFromTime", true}, {"JVData", "HYFromTime", true},
        {"File", "LastYMD", true},      {"File", "SaveKubun", true},    {"File", "SaveDir", true},
        {"File", "Origin", true},       {"JVData", "RecordFolder", true}, {"JVData", "FromTimeFolder", true},
        {"JVData", "Viewer", false},
        {"Color", "Set", false},        {"Disp", "馬主", false},         {"MainForm", "Left", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        setProgramFolder(a.path());
        SaveSetting(c.section, c.key, "A's");
        setProgramFolder(b.path());
        EXPECT_EQ(GetSetting(c.section, c.key, "none"), c.own ? "none" : "A's");
        SaveSetting(c.section, c.key, "B's");
        setProgramFolder(a.path());
        EXPECT_EQ(GetSetting(c.section, c.key), c.own ? "A's" : "B's");
    }
    // Keys of both kinds in one call each go to their own file.
    setProgramFolder(a.path());
    SaveSettings("JVData", {{"JVFromTime", "A's own"}, {"Viewer", "shared"}});
    setProgramFolder(b.path());
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "B's");
    EXPECT_EQ(GetSetting("JVData", "Viewer"), "shared");
    setProgramFolder(a.path());
    EXPECT_EQ(GetSetting("JVData", "JVFromTime"), "A's own");
    DeleteSetting("JVData");
    EXPECT_EQ(GetSetting("JVData", "JVFromTime", "none"), "none");
    EXPECT_EQ(GetSetting("JVData", "Viewer", "none"), "none");
}

// The record folder, which earlier builds kept among the user's keys: a folder whose own
// file holds from-times of an earlier build (and no record folder they count in) takes the
// user's choice over, once; a folder that has read nothing keeps its own sample.
TEST(Settings, TheUsersRecordFolderGoesOnceToAFolderThatHasReadWeeks)
{
    TestProgramFolder a;
    TestProgramFolder b;
    setSettingsFolder(a.path() + "/settings");
    const auto usersChoice = [&](const QString& folder) {
        QSettings user(a.path() + "/settings/Tarvik3/Tarvik3.ini", QSettings::IniFormat);
        user.setValue("JVData/RecordFolder", folder);
    };
    usersChoice("/records/mine");
    setProgramFolder(a.path());
    ASSERT_TRUE(SaveSetting("JVData", "JVFromTime", "20261216120000"));
    adoptEarlierFolderKeys(true);
    EXPECT_EQ(GetSetting("JVData", "RecordFolder"), "/records/mine");
    usersChoice("/records/other");
    adoptEarlierFolderKeys(true);
    EXPECT_EQ(GetSetting("JVData", "RecordFolder"), "/records/mine") << "once";

    // B started once without records: a week database and keys of its own, no from-time.
    setProgramFolder(b.path());
    ASSERT_TRUE(SaveSetting("File", "SaveKubun", "1"));
    adoptEarlierFolderKeys(true);
    EXPECT_EQ(GetSetting("JVData", "RecordFolder", "none"), "none");
}

// A settings file that cannot be written: the write says so, names its file, and what is
// read afterwards is what the file holds, not the value that failed.
TEST(Settings, AWriteThatFailsIsToldAndReadsAsTheFileHolds)
{
    struct Key {
        const char* section;
        const char* key;
    };
    const Key keys[] = {{"JVData", "JVFromTime"}, {"JVData", "Viewer"}};   // the folder's, the user's
    for (const UnwritableFile::Kind kind :
         {UnwritableFile::FolderInTheWay, UnwritableFile::ReadOnly, UnwritableFile::OtherUsers}) {
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(UnwritableFile::name(kind)) + " " + k.key);
            TestProgramFolder folder;
            const QString other = k.key == QLatin1String("Viewer") ? "JVFromTime" : "Viewer";
            ASSERT_TRUE(SaveSetting(k.section, k.key, "old"));
            ASSERT_TRUE(SaveSetting("JVData", other, "old"));
            const QString file = settingsFile(k.section, k.key);
            EXPECT_EQ(file, k.key == QLatin1String("Viewer") ? folder.path() + "/settings/Tarvik3/Tarvik3.ini"
                                                               : folder.dataPath("Settings.ini"));
            EXPECT_TRUE(unwritableSettingsFile({file}).isEmpty());
            const UnwritableFile locked(file, kind);
            if (!locked.holds())
                GTEST_SKIP() << "this process writes " << UnwritableFile::name(kind);
            const QString held = kind == UnwritableFile::FolderInTheWay ? "none" : "old";
            EXPECT_EQ(unwritableSettingsFile({settingsFile("JVData", other), file}), file);
            EXPECT_FALSE(SaveSetting(k.section, k.key, "new"));
            EXPECT_EQ(GetSetting(k.section, k.key, "none"), held);
            EXPECT_FALSE(SaveSetting(k.section, k.key, "new"));   // and again: nothing was kept
            // Several keys: the other file takes its own, this one none.
            EXPECT_FALSE(SaveSettings("JVData", {{"JVFromTime", "both"}, {"Viewer", "both"}}));
            EXPECT_EQ(GetSetting(k.section, k.key, "none"), held);
            EXPECT_EQ(GetSetting("JVData", other), "both");
        }
    }
}

TEST(ProgramFolder, TestsUseTheirOwn)
{
    TestProgramFolder folder;
    EXPECT_EQ(ProgramFolder(), folder.path());
    EXPECT_EQ(dataPath("Data.mdb"), folder.path() + "/data/Data.mdb");
    EXPECT_TRUE(QFile::exists(dataPath("DataClr.mdb")));
}

TEST(MsgBox, ScriptRecordsPromptsAndAnswers)
{
    struct Case { int buttons; int want; };
    const Case defaults[] = {
        {vbOKOnly | vbCritical, vbOK},
        {vbYesNo | vbExclamation, vbYes},
        {vbYesNo | vbDefaultButton2, vbNo},
        {vbOKCancel | vbInformation, vbOK},
    };
    MsgBoxScript script({vbNo});
    EXPECT_EQ(MsgBox("削除しますか？", vbYesNo), vbNo);   // scripted answer first
    for (const auto& c : defaults) {
        SCOPED_TRACE(c.buttons);
        EXPECT_EQ(MsgBox("prompt", c.buttons), c.want);
    }
    ASSERT_EQ(script.prompts().size(), 5);
    EXPECT_EQ(script.prompts().front(), "削除しますか？");
    EXPECT_EQ(script.flags().back(), vbOKCancel | vbInformation);
}

TEST(MsgBox, CoreCodeReachesTheSameBoxes)
{
    MsgBoxScript script({vbNo});
    EXPECT_EQ(CoreMsgBox("保存しますか？", vbYesNo | vbDefaultButton2), vbNo);
    EXPECT_EQ(CoreMsgBox("胴色エラー", vbOKOnly, "エラーメッセージ"), vbOK);
    EXPECT_EQ(script.prompts(), (QStringList{"保存しますか？", "胴色エラー"}));
    EXPECT_EQ(script.titles(), (QStringList{"", "エラーメッセージ"}));
    EXPECT_EQ(script.flags().front(), vbYesNo | vbDefaultButton2);
}

TEST(FontMap, ProgramNamesReachTheInstalledFaces)
{
    struct Case { const char* name; const char* family; bool vertical; };
    const Case cases[] = {
        {"ＭＳ ゴシック", "IPAGothic", false},
        {"ＭＳ Ｐゴシック", "IPAPGothic", false},
        {"ＭＳ 明朝", "IPAMincho", false},
        {"@ＭＳ Ｐ明朝", "IPAPMincho", true},
        {"Arial", "Arial", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(mappedFamily(name), QString::fromUtf8(c.family));
        EXPECT_EQ(isVerticalFontName(name), c.vertical);
    }
    // The mapped faces are installed: a font asked for by the program's name resolves to them.
    installFontSubstitutions();
    installFontSubstitutions();
    EXPECT_EQ(QFontInfo(programFont(QString::fromUtf8("ＭＳ 明朝"), 12, true)).family(), "IPAMincho");
    EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8("ＭＳ ゴシック"))).family(), "IPAGothic");
}

// The layouts count digits half an em wide: every program face draws them so, the fixed
// faces as they are, the proportional ones narrowed, and no face is widened.
TEST(FontMap, DigitsOfEveryFaceAreHalfAnEm)
{
    struct Case { const char* name; bool narrowed; };
    const Case cases[] = {
        {"ＭＳ ゴシック", false},
        {"ＭＳ Ｐゴシック", true},
        {"ＭＳ 明朝", false},
        {"ＭＳ Ｐ明朝", true},
        {"@ＭＳ Ｐ明朝", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (double points : {9.0, 11.25}) {
            QFont font = programFont(QString::fromUtf8(c.name), points);
            font.setPixelSize(200);
            const QFontMetricsF metrics(font);
            EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("1234567890")), 1000, 12);
            EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8("栃栗毛")), 600.5);
        }
        EXPECT_EQ(faceStretch(mappedFamily(QString::fromUtf8(c.name))) < 100, c.narrowed);
    }
    EXPECT_EQ(programFont(QStringLiteral("Arial"), 9).stretch(), QFont(QStringLiteral("Arial")).stretch());
}

TEST(Sleep, TestsReplaceTheWait)
{
    int waited = 0;
    setSleepHandler([&](int ms) { waited += ms; });
    Sleep(1000);
    Sleep(0);
    Sleep(5000);
    setSleepHandler({});
    EXPECT_EQ(waited, 6000);
}
