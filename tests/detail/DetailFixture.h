#pragma once
#include "../mainwin/MainWindowFixture.h"
#include "detail/frmMeisai.h"
#include "platform/ui/MsgBox.h"

#include <QMap>
#include <QString>

#include <ostream>

// Texts in failures as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The week of the card fixture with race 11 of 18 runners drawn on the main window, and
// the detail window opened from the card.
class DetailTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The KettoNum of runner n of the race.
    static QString horse(int n);
    // A plain click on runner n's column of the card.
    void clickRunner(int n);
    // Opens the detail window on runner n (a click on the card) and returns it.
    frmMeisai& open(int n);
    // Draws the race card again (after the test changed its rows).
    void redrawCard();

    // Rows of the week's database, as the test wants them.
    void update(const QString& table, const QString& set, const QString& where, const QVariantList& params = {});
    // A past run of a horse and its race: the run's and the race's columns over defaults
    // (a turf race of 1600 m at Tokyo, finished; the horse won in 1:34.5). A race that is
    // there already stays as it is; {"none", ""} writes no race.
    void pastRun(const QString& kettoNum, const QString& year, const QString& monthDay,
                 const QMap<QString, QString>& run = {}, const QMap<QString, QString>& race = {});
    // Removes the past runs the fixture gives every horse.
    void dropPastRuns();

    // Saves a picture of the window under build/tests/screenshots.
    static void shoot(QWidget& w, const QString& name);

    MsgBoxScript boxes;
};
