#pragma once
#include "changes/frmHenko.h"
#include "mainwin/MainWindowFixture.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"

#include <QListWidget>
#include <QString>

#include <functional>

// The main window on race 11 of the card week (18 runners), and the temporary change
// window opened on a runner by a right click on its column.
class HenkoTest : public MainWindowTest {
protected:
    void SetUp() override;

    // Rows changed before the card is drawn.
    std::function<void(Connection&)> prepare;

    void showRace();
    // A right click on runner n's column; the window it opened.
    frmHenko& open(int n);
    // A mouse release on the card at x (pixels of the canvas).
    void releaseAt(int x, Qt::MouseButton button);
    // The pointer over a cell of the kana grid, and a click there.
    static void pointAt(frmHenko& h, int column, int row);
    static void clickGrid(frmHenko& h, Qt::MouseButton button);
    // A click on a row of a list.
    static void clickRow(QListWidget& list, int row);

    // The rows of a query on the week's database.
    static Recordset rows(const QString& sql);

    MsgBoxScript boxes;
};
