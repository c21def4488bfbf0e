/*
 * Gives each OptionTest a program folder of its own, shared settings as a fresh start-up leaves
 * them, and the input helpers the tests drive the window with. resetState runs in both the
 * constructor and the destructor, so no test's changes to the globals reach the next test. open()
 * destroys any earlier window and builds a new frmOption on an OptionHost whose callbacks write
 * into the fixture's fields (videoShown, emptied, weeksReset), which the tests then read.
 */
#include "OptionFixture.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "platform/ui/Settings.h"
#include "settings/DisplayItems.h"
#include "silks/SilksPalette.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// Closes both connections, puts every display item back to its standard value, and clears the
// colour, save, tab and redraw state that frmOption reads and writes.
void resetState()
{
    DB_Close();
    LinkDB_Close();
    for (const DisplayItem& d : kDisplayItems)
        DspItem[d.item] = d.standard;
    KisyuNmKubun = 0;
    ChokyoNmKubun = 0;
    SaveMode = 1;
    SaveDir.clear();
    HoyuUpdate = "1";
    ColorSet = "0";
    // All three palettes get the standard one, so colour comparisons start equal.
    FKColor = FKColor1 = FKColor2 = standardPalette();
    frmOption::ColorChanged = false;
    // An empty picker clears any colour picker a test put in place.
    frmOption::setColorPicker({});
    DspChanged = false;
    OptTab = 0;
    MeisaiOpen = false;
}

} // namespace

OptionTest::OptionTest()
{
    resetState();
    // SaveDir is set after the reset, because the reset clears it.
    SaveDir = folder.path() + "/data";
}

OptionTest::~OptionTest()
{
    // The window is destroyed first, so the state is restored after anything its destruction does.
    window.reset();
    resetState();
}

frmOption& OptionTest::open()
{
    // Only one window exists at a time: a second open() in the same test replaces the first.
    window.reset();
    // raceShown is read at apply, videoShown records the video choice, and emptied and weeksReset
    // count calls. The last callback also runs atWeekReset when a test set one.
    OptionHost host{[this] { return raceShown; }, [this](bool shown) { videoShown = shown; }, [this] { ++emptied; },
                    maisu, retu, dial, viewer, viewCheck, originDir, [this](bool) {
                        ++weeksReset;
                        if (atWeekReset)
                            atWeekReset();
                    }};
    window = std::make_unique<frmOption>(std::move(host));
    // Form_Load runs before show, so opening prompts such as the item limit are answered by boxes
    // before the window appears.
    window->Form_Load();
    window->show();
    return *window;
}

QString OptionTest::stored(const QString& section, const QString& key)
{
    return GetSetting(section, key, "<none>");
}

void typeInto(QLineEdit& box, const QString& text)
{
    box.setFocus();
    for (const QChar c : text) {
        // Each character goes as its own key press that carries only text, so the box's per-key
        // checks run as they would for a user.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
}

void clickOn(QWidget& widget)
{
    const QPoint at = widget.rect().center();
    // A press and then a release at the same point; the release carries no held buttons.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
}
