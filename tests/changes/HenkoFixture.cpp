/*
 * Puts the main window on a card race and drives the temporary change window with synthetic mouse
 * events. SetUp writes two races into a fresh database and lets prepare change rows. It then
 * writes the index and window settings, starts the main window and clicks a meeting and a race
 * button. open right-clicks a runner's column and returns the frmHenko it opened. pointAt stores
 * the grid point that clickGrid later presses and releases.
 */
#include "HenkoFixture.h"

#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "changes/GojuGrid.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Settings.h"
#include "support/CardWeek.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

namespace {

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The event carries both the local point and its global position for the receiving widget.
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Shared between pointAt and clickGrid, so clickGrid clicks wherever the last pointAt left the
// pointer.
QPoint gridPoint_;

} // namespace

void HenkoTest::SetUp()
{
    Connection cn;
    cn.Open(folder.makeDataDb());
    cardweek::writeRace(cn, 18, "11");
    cardweek::writeRace(cn, 8, "10");
    // prepare runs while the connection is open and before the main window starts, so its rows are
    // in the card that is drawn.
    if (prepare)
        prepare(cn);
    cn.Close();
    writeIndex({sundayRow()});
    SaveSetting("File", "LastYMD", "20270105");
    SaveSetting("MainForm", "Width", "15400");
    SaveSetting("MainForm", "Height", "11100");
    start();
    main->cmdKai[1]->click();
    showRace();
}

void HenkoTest::showRace()
{
    main->cmdRaceNum[2]->click();
}

void HenkoTest::releaseAt(int x, Qt::MouseButton button)
{
    // Only x picks the column; the press holds the button, and the release holds none.
    const QPoint at(x, 300);
    sendMouse(main->Picture4, QEvent::MouseButtonPress, at, button, button);
    sendMouse(main->Picture4, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

frmHenko& HenkoTest::open(int n)
{
    // Ten pixels inside the left edge of runner n's column in the current card direction. open
    // throws if no change window resulted.
    releaseAt(columnSpan(n, CardDirection).left + 10, Qt::RightButton);
    frmHenko* h = main->Henko();
    if (!h)
        throw std::runtime_error("the temporary change window did not open");
    return *h;
}

void HenkoTest::pointAt(frmHenko& h, int column, int row)
{
    // The point lies a few pixels inside the cell's top-left corner, so it stays clear of the grid
    // lines.
    gridPoint_ = QPoint(column * kGojuCellWidth + 8, row * kGojuCellHeight + 9);
    sendMouse(h.PicGoju, QEvent::MouseMove, gridPoint_, Qt::NoButton, Qt::NoButton);
}

void HenkoTest::clickGrid(frmHenko& h, Qt::MouseButton button)
{
    sendMouse(h.PicGoju, QEvent::MouseButtonPress, gridPoint_, button, button);
    sendMouse(h.PicGoju, QEvent::MouseButtonRelease, gridPoint_, button, Qt::NoButton);
}

void HenkoTest::clickRow(QListWidget& list, int row)
{
    const QPoint at = list.visualItemRect(list.item(row)).center();
    sendMouse(list.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(list.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

Recordset HenkoTest::rows(const QString& sql)
{
    return Recordset(DataCn, sql);
}
