/*
 * Checks that menu item 41 and the toolbar button open frmHenkojoho on a loaded day. It also
 * checks that they open nothing without a day or while BusyFlag is set. run starts a zero-interval
 * timer before the command. When the command opens the window modally, the timer fires inside the
 * modal loop, counts the window, copies its scratch list and closes it with cmdEnd.
 */
#include "../mainwin/MainWindowFixture.h"

#include "access/SharedState.h"
#include "changes/frmHenkojoho.h"
#include "platform/ui/Settings.h"
#include "support/TableRows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Runs a command; a change window it opens modally is read and closed at once.
struct Opened {
    int windows = 0;
    QString scratches;
};

Opened run(const std::function<void()>& command)
{
    Opened opened;
    QTimer closer;
    // Ticks without an active modal change window do nothing, so the count stays 0 when the
    // command opens nothing.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* window = qobject_cast<frmHenkojoho*>(QApplication::activeModalWidget())) {
            ++opened.windows;
            opened.scratches = window->txtTorikesi->toPlainText();
            window->cmdEnd->click();
        }
    });
    closer.start(0);
    command();
    // One pass of the event queue lets the timer tick even when the command returned without a
    // modal loop.
    QApplication::processEvents();
    return opened;
}

class HenkoMenuTest : public MainWindowTest {
protected:
    // The main window on Sunday 2027-01-05 of the index, whose database holds one scratch.
    frmMain& startWithDay()
    {
        folder.makeDataDb();
        writeIndex({sundayRow()});
        SaveSetting("File", "LastYMD", "20270105");
        frmMain& w = start();
        // The scratch is written through DataCn after start, and the opened window lists it.
        insertValues(DataCn, "TORIKESI_JYOGAI",
                     {{"Year", "2027"}, {"MonthDay", "0105"}, {"JyoCD", "06"}, {"RaceNum", "11"},
                      {"Umaban", "05"}, {"HappyoTime", "01051025"}, {"DataKubun", "1"}, {"Bamei", "アオノミチ"}});
        return w;
    }
};

}  // namespace

TEST_F(HenkoMenuTest, TheMenuItemAndTheToolbarButtonOpenTheWindowOnTheLoadedDay)
{
    frmMain& w = startWithDay();
    ASSERT_TRUE(w.cmdTbHenko->isEnabled());
    ASSERT_TRUE(w.mnuFileItem[41]->isEnabled());
    const QImage card = w.Picture4Box.image();
    // Setting a wait cursor first checks that the commands leave the arrow cursor and leave the
    // card image unchanged.
    w.setCursor(Qt::WaitCursor);

    for (const auto& command : {std::function<void()>([&] { w.mnuFileItem[41]->trigger(); }),
                                std::function<void()>([&] { w.cmdTbHenko->click(); })}) {
        const Opened opened = run(command);
        EXPECT_EQ(opened.windows, 1);
        EXPECT_EQ(opened.scratches, QString::fromUtf8("中山\n 　10:25 取消 11R 5番 アオノミチ\n"));
    }
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(w.Picture4Box.image(), card);
}

TEST_F(HenkoMenuTest, NothingOpensWithoutADayOrWhileBusy)
{
    frmMain& w = start();
    EXPECT_EQ(run([&] { w.cmdTbHenko->click(); }).windows, 0);
    EXPECT_EQ(run([&] { w.mnuFileItem[41]->trigger(); }).windows, 0);

    // main is reset so that startWithDay builds a new main window on the loaded day.
    w.close();
    main.reset();
    frmMain& loaded = startWithDay();
    BusyFlag = true;
    EXPECT_EQ(run([&] { loaded.cmdTbHenko->click(); }).windows, 0);
    BusyFlag = false;
}
