// The settings window and the data recovery from the main window's menus.
#include "mainwin/frmMain.h"

#include "access/Connections.h"
#include "access/MainState.h"
#include "access/SharedState.h"
#include "detail/frmMeisai.h"
#include "mainwin/WorkingDatabases.h"
#include "odds/frmOdds3.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/PointerWhile.h"
#include "settings/frmOption.h"
#include "settings/frmRecov.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

void frmMain::buildSettings()
{
    const struct {
        QAction* entry;
        void (frmMain::*handler)();
    } commands[] = {{mnuOptItem[11], &frmMain::mnuOptSettings_Click}, {mnuFileItem[11], &frmMain::mnuFileRecov_Click}};
    for (const auto& c : commands) {
        builtCommands_.insert(c.entry);
        setCommandEnabled(c.entry, CommandEnabled(c.entry));
        connect(c.entry, &QAction::triggered, this, c.handler);
    }
}

// Option 11. The card is redrawn afterwards only when its rows changed and a day's race
// can still be read.
void frmMain::mnuOptSettings_Click()
{
    if (BusyFlag)
        return;
    DspChanged = false;
    OptTab = 0;
    {
        OptionHost host{[this] { return !txtRno->text().isEmpty(); },
                        [this](bool shown) {
                            cmdView->setVisible(shown);
                            if (frmMeisai* detail = meisaiForm(); detail && MeisaiOpen)
                                detail->cmdView->setVisible(shown);
                        },
                        [this] {
                            unloadOddsForm();
                            clearDay();
                            Picture4->Refresh();
                            if (KaisaiDataKubun == "9") {   // the day shown was of a deleted week
                                disableDayCommands();
                                KaisaiFound = false;
                            }
                        },
                        PrnMaisu,
                        PrnRetu,
                        DialupCutOpt,
                        RaceViewOpt,
                        ViewCheckOpt,
                        OriginDir,
                        [this](bool weekReset) { resetRecoveredWeek(weekReset); }};
        frmOption window(std::move(host), this);
        window.Form_Load();
        window.exec();
    }
    followShownDay();
    if (DspChanged && CardKubun != "T" && DataCn.IsOpen() && !txtRno->text().isEmpty()) {
        PointerWhile pointer(this, Qt::BusyCursor);
        redrawCard();
        Picture4->Refresh();
    }
}

// A move, archive or extraction of the saved weeks leaves DataCn on the current week's
// database, or closed when that did not open: the day shown reads from its own database
// again, or is emptied, and told, when that cannot be opened any more. A day emptied by
// the deletion of the saved weeks is not opened again.
void frmMain::followShownDay()
{
    if (!KaisaiFound || txtYMD->text().isEmpty() || (DataCn.IsOpen() && DataCn.Path() == dayDatabasePath()))
        return;
    try {
        openDayDatabase();
    } catch (const DbError&) {
        const QString message = dayDatabaseFailure();
        DB_Close();
        unloadOddsForm();
        clearDay();
        disableDayCommands();
        KaisaiFound = false;
        Picture4->Refresh();
        MsgBox(message, vbExclamation);
    }
}

// File 11. Afterwards no window reads the week that is gone, and the exit stores no day of it.
void frmMain::mnuFileRecov_Click()
{
    if (BusyFlag)
        return;
    frmRecov window([this](bool weekReset) { resetRecoveredWeek(weekReset); }, this);
    window.exec();
    unsetCursor();
}

void frmMain::resetRecoveredWeek(bool weekReset)
{
    unloadOddsForm();
    unloadMeisai();
    unloadHenko();
    for (int i = 1; i <= 3; ++i) {
        cmdKai[i]->hide();
        cmdKai[i]->setText({});
    }
    // The date stays; the day's weather and going go with its races.
    for (QLineEdit* box : {txtKaisai, txtTenko, txtBaba, txtRno, txtRnm, txtRnm2, txtRnm3})
        box->clear();
    Picture4Box.Cls();
    Picture4->Refresh();
    cmdView->setEnabled(false);
    for (int n = 1; n <= 12; ++n)
        cmdRaceNum[n]->hide();
    disableDayCommands();
    KaisaiFound = false;
    if (weekReset)
        dayToReopen_ = false;   // the day shown is of the week that is gone
}
