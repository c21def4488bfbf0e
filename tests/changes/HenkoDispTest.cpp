/*
 * Tests frmHenkojoho::Henko_Disp on the day written by HenkoDay. It checks the three text lists
 * Henko_Disp builds, the HassoChange and CourseChange arrays it fills, and the message boxes it
 * shows. display runs Henko_Disp under a MsgBoxScript and keeps its prompts and flags, so each
 * test can require either no box or exactly one critical box. The cases cover every kind of
 * change, a day without rows, a second run, rows beyond the arrays, dropped tables and tables that
 * cannot be read. Two other tests check the window's fixed size and title-bar buttons, and save a
 * screenshot.
 */
#include "HenkoDay.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "changes/frmHenkojoho.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "support/Screenshot.h"
#include "support/TableRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace henkoday;

namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// The window on the loaded day.
class HenkoDispTest : public DayTest {
protected:
    // Henko_Disp, with every message it shows.
    void display()
    {
        // The script object exists for the whole call so that it records every box Henko_Disp
        // shows; its prompts and flags are copied out before it is destroyed.
        MsgBoxScript boxes;
        window.Henko_Disp();
        prompts = boxes.prompts();
        flags = boxes.flags();
    }
    // The three lists in window order: weather with start-time and course changes, then scratches,
    // then jockey changes.
    QString list1() const { return window.txtTenkoBaba->toPlainText(); }
    QString list2() const { return window.txtTorikesi->toPlainText(); }
    QString list3() const { return window.txtKisyu->toPlainText(); }

    frmHenkojoho window;
    QStringList prompts;
    std::deque<int> flags;
};

} // namespace

TEST_F(HenkoDispTest, EveryKindOfChangeInItsLineFormat)
{
    writeEveryKind(DataCn);
    display();
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(list1(), u8("東京\n"
                          "　晴   芝:良  ダート:稍重\n"
                          "　11:30 晴 → 曇\n"
                          "　13:00 芝:良 → 稍重\n"
                          "\n"
                          "阪神\n"
                          "　曇   芝:良  ダート:良\n"
                          "　14:00 ダート:良 → 重\n"
                          "\n"
                          "発走時刻変更\n"
                          "東京\n"
                          "　10:40 11R 15:25 → 15:35\n"
                          "　12:10 11R 15:35 → 15:45\n"
                          "\n"
                          "阪神\n"
                          "　11:00  3R 11:05 → 11:20\n"
                          "\n"
                          "コース変更\n"
                          "阪神\n"
                          "　09:00  9R 芝右 2000\n"
                          "             → 芝右外 2000\n"));
    // The user's own scratch first of its venue; the name cut to nine characters.
    EXPECT_EQ(list2(), u8("東京\n"
                          "変00:00 取消  3R12番 ハルカナタ\n"
                          " 　10:25 取消  1R 5番 アオノミチドリーム\n"
                          "\n"
                          "阪神\n"
                          " 　13:40 除外 10R 7番 ミナボシ\n"));
    // The day before marked 前, the user's own row last of its venue.
    EXPECT_EQ(list3(), u8("東京\n"
                          "前16:00  7R 3番 ソラノウタ\n"
                          "           風間　太郎 56.0 → 星野　翔 ☆55.0\n"
                          "変00:00  7R 3番 ソラノウタ\n"
                          "           星野　翔 ☆55.0 → 月岡　健 56.0\n"
                          "\n"
                          "阪神\n"
                          " 　10:15  5R10番 カゼワタリ\n"
                          "           水沢　勇 ▲54.0 → 森下　歩 △55.0\n"));
    // The later of two start-time changes; one course change.
    EXPECT_EQ(HassoChange[5][11], "1545");
    EXPECT_EQ(HassoChange[9][3], "1120");
    // Two rows for race 11 at venue 5 share one cell, so the two venues give 2.
    EXPECT_EQ(filled(HassoChange), 2);
    // The cell holds the row's AtoTruckCD followed by its AtoKyori: "18" then "2000".
    EXPECT_EQ(CourseChange[9][9], "182000");
    EXPECT_EQ(filled(CourseChange), 1);
}

TEST_F(HenkoDispTest, Screenshot)
{
    writeEveryKind(DataCn);
    // Form_Load runs before show. The test fails only if the PNG under screenshots beside the
    // executable cannot be written.
    window.Form_Load();
    window.show();
    const QString shots = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shots);
    EXPECT_TRUE(window.grab().save(shots + "/frmHenkojoho.png"));
}

// A fixed single border: the size of the design, which the user cannot change, and a title
// bar that asks the window manager for the close button alone.
TEST_F(HenkoDispTest, AFixedWindowWithNeitherMinimiseNorMaximiseButton)
{
    // The expected size is the design size in twips converted to pixels; equal minimum and maximum
    // sizes stop the user from resizing.
    EXPECT_EQ(window.size(), QSize(twipsToPixels(12225), twipsToPixels(5790)));
    EXPECT_EQ(window.minimumSize(), window.size());
    EXPECT_EQ(window.maximumSize(), window.size());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(HenkoDispTest, ADayWithoutChanges)
{
    // The arrays are filled in advance to show that Henko_Disp empties them when the day has no
    // rows.
    HassoChange[5][11] = "1545";
    CourseChange[9][9] = "182000";
    // One scratch has MonthDay "1213", and the other is moved to Year "2025" after it is written;
    // each differs from the loaded day in one key column and must not be listed.
    insertValues(DataCn, "TORIKESI_JYOGAI", {{"Year", kYear}, {"MonthDay", "1213"}, {"JyoCD", "05"},
                                              {"RaceNum", "01"}, {"Umaban", "05"}, {"HappyoTime", "12131025"}});
    addScratch(DataCn, "05", "01", "05", "12201025", "1", u8("ホカノトシ"));
    DataCn.Execute("UPDATE TORIKESI_JYOGAI SET Year = '2025' WHERE Bamei = ?", {u8("ホカノトシ")});
    display();
    EXPECT_EQ(list1(), u8("変更情報なし"));   // as the other two read
    EXPECT_EQ(list2(), u8("変更情報なし"));
    EXPECT_EQ(list3(), u8("変更情報なし"));
    EXPECT_EQ(filled(HassoChange), 0);
    EXPECT_EQ(filled(CourseChange), 0);
    EXPECT_TRUE(prompts.isEmpty());
    saveScreenshot(window, "frmHenkojoho_no_changes");
}

TEST_F(HenkoDispTest, ASecondDisplayBuildsTheListsAnew)
{
    addStartTime(DataCn, "05", "11", "12201040", "1525", "1535");
    display();
    // Two calls still give a single start-time line, so the lists are replaced rather than
    // appended to. With no weather rows, the text still starts with an empty line.
    display();
    EXPECT_EQ(list1(), u8("\n発走時刻変更\n東京\n　10:40 11R 15:25 → 15:35\n"));
}

TEST_F(HenkoDispTest, RowsOutsideTheArraysAreListedOnly)
{
    // Both rows still appear in list1 under their venue names, but neither reaches a cell, so
    // filled stays 0 for both arrays.
    addStartTime(DataCn, "30", "05", "12201040", "1525", "1535");   // a venue beyond 10
    addCourse(DataCn, "05", "13", "12201100", "17", "2000", "18", "2000");   // a race beyond 12
    display();
    EXPECT_EQ(list1(), u8("\n発走時刻変更\n門別\n　10:40  5R 15:25 → 15:35\n"
                          "\nコース変更\n東京\n　11:00 13R 芝右 2000\n             → 芝右外 2000\n"));
    EXPECT_EQ(filled(HassoChange), 0);
    EXPECT_EQ(filled(CourseChange), 0);
}

TEST_F(HenkoDispTest, ASavedWeekWithoutStartTimeAndCourseTables)
{
    writeEveryKind(DataCn);
    // Without the two tables there is no prompt, and their sections are left out. The list then
    // ends with the last weather change of venue 09.
    DataCn.Execute("DROP TABLE HASSOU_JIKOKU_CHANGE");
    DataCn.Execute("DROP TABLE COURSE_CHANGE");
    display();
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_FALSE(list1().contains(u8("発走時刻変更")));
    EXPECT_FALSE(list1().contains(u8("コース変更")));
    EXPECT_TRUE(list1().endsWith(u8("　14:00 ダート:良 → 重\n")));
    EXPECT_EQ(filled(HassoChange), 0);
    EXPECT_EQ(filled(CourseChange), 0);
}

TEST_F(HenkoDispTest, ATableThatCannotBeReadLeavesTheListsAsTheyWere)
{
    writeEveryKind(DataCn);
    display();
    // The results of the first display are kept, to compare against after each failing display.
    const QString before[] = {list1(), list2(), list3()};
    const ChangeTable hasso = HassoChange, course = CourseChange;
    // A scratch written now must not appear while a table fails. The display after the loop shows
    // it once every table is back.
    addScratch(DataCn, "09", "11", "01", "12201500", "1", u8("シンキ"));

    for (const char* table : {"TENKO_BABA", "COURSE_CHANGE", "KISYU_CHANGE"}) {
        SCOPED_TRACE(table);
        // Each pass hides one table by renaming it and restores it at the end, so only one table
        // fails at a time.
        DataCn.Execute(QString("ALTER TABLE %1 RENAME TO %1_AWAY").arg(table));
        if (QString(table) == "COURSE_CHANGE")   // the table is there, its rows cannot be read
            DataCn.Execute("CREATE TABLE COURSE_CHANGE (Other TEXT)");
        display();
        // ASSERT ends the test on a wrong count, because prompts[0] would otherwise be out of
        // range.
        ASSERT_EQ(prompts.size(), 1);
        EXPECT_TRUE(prompts[0].contains(table)) << prompts[0].toStdString();
        // The box is critical, and the failing table's name is in its text.
        EXPECT_EQ(flags.front(), vbCritical);
        EXPECT_EQ(list1(), before[0]);
        EXPECT_EQ(list2(), before[1]);
        EXPECT_EQ(list3(), before[2]);
        EXPECT_EQ(HassoChange, hasso);
        EXPECT_EQ(CourseChange, course);
        if (QString(table) == "COURSE_CHANGE")
            DataCn.Execute("DROP TABLE COURSE_CHANGE");
        DataCn.Execute(QString("ALTER TABLE %1_AWAY RENAME TO %1").arg(table));
    }
    display();
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_TRUE(list2().contains(u8("シンキ")));
}
