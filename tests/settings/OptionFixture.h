#pragma once
#include "platform/ui/MsgBox.h"
#include "settings/frmOption.h"
#include "support/TestProgramFolder.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QWidget;

// A program folder of its own, the shared settings as a fresh start-up leaves them, and
// the settings window on a host whose calls the test reads.
class OptionTest : public ::testing::Test {
protected:
    OptionTest();
    ~OptionTest() override;

    // Makes and loads the window (the answers of its opening come from `boxes`) and shows it.
    frmOption& open();
    // The stored value of a key; "<none>" when it is not stored.
    static QString stored(const QString& section, const QString& key);

    TestProgramFolder folder;
    MsgBoxScript boxes;
    int maisu = 5;
    int retu = 1;
    int dial = 0;
    int viewer = 1;
    int viewCheck = 1;
    QString originDir;
    bool raceShown = false;
    std::optional<bool> videoShown;
    int emptied = 0;
    int weeksReset = 0;   // the main window emptied as the data recovery empties it
    std::function<void()> atWeekReset;   // run then, between the steps of a change of record folder
    std::unique_ptr<frmOption> window;
};

// Types the text into the box key by key, as a user does.
void typeInto(QLineEdit& box, const QString& text);
// A left click on a widget's centre.
void clickOn(QWidget& widget);
