#pragma once
#include "mainwin/frmMain.h"
#include "support/TestProgramFolder.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <deque>
#include <memory>

// One meeting day of the index, as the data update writes it.
struct KaisaiRow {
    QString Year, MonthDay, DataKubun, LinkDB, JyoCD1, JyoCD2, JyoCD3, KaisaiBi, Ba1, Ba2, Ba3, Main1, Main2,
        Main3, Seiseki, RaceNum1, RaceNum2, RaceNum3;
};

// A program folder of its own, the module state as a fresh process has it, and the main
// window made on demand.
class MainWindowTest : public ::testing::Test {
public:
    // Saves a picture of a window under build/tests/screenshots.
    static void saveScreenshot(QWidget& window, const QString& name);
    // The same with the window's PDF notice, a window of its own, drawn where it stands.
    static void saveScreenshotWithNotice(QWidget& window, QWidget& notice, const QString& name);

protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Link.mdb (from the template) holding these days.
    void writeIndex(const std::vector<KaisaiRow>& rows);
    frmMain& start();
    // Starts the program with the message boxes answered in turn, closes its window as the
    // user does and gives up its lock; the prompts the start showed.
    QStringList startAndClose(std::deque<int> answers);
    // The race card of the first venue's first race, through its print dialog.
    void printCardOfTheFirstRace();

    TestProgramFolder folder;
    std::unique_ptr<frmMain> main;
};

// Two venues of one Sunday in the current week.
KaisaiRow sundayRow();
// The venues of that Sunday on 2026/12/27, a day of the saved week Data20261227.mdb.
KaisaiRow savedSundayRow();
