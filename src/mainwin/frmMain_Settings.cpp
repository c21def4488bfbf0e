// The settings window and the data recovery from the main window's menus.
#include "mainwin/frmMain.h"

#include "access/MainState.h"
#include "access/SharedState.h"
#include "detail/frmMeisai.h"
#include "odds/frmOdds3.h"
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
                        },
                        PrnMaisu,
                        PrnRetu,
                        DialupCutOpt,
                        RaceViewOpt,
                        ViewCheckOpt,
                        OriginDir};
        frmOption window(std::move(host), this);
        window.Form_Load();
        window.exec();
    }
    if (DspChanged && CardKubun != "T" && DataCn.IsOpen() && !txtRno->text().isEmpty()) {
        PointerWhile pointer(this, Qt::BusyCursor);
        redrawCard();
        Picture4->Refresh();
    }
}

// File 11. Afterwards no window reads the week that is gone.
void frmMain::mnuFileRecov_Click()
{
    if (BusyFlag)
        return;
    frmRecov window(
        [this] {
            unloadOddsForm();
            unloadMeisai();
            unloadHenko();
            for (int i = 1; i <= 3; ++i) {
                cmdKai[i]->hide();
                cmdKai[i]->setText({});
            }
            for (QLineEdit* box : {txtKaisai, txtRno, txtRnm, txtRnm2, txtRnm3})
                box->clear();
            Picture4Box.Cls();
            Picture4->Refresh();
            cmdView->setEnabled(false);
            for (int n = 1; n <= 12; ++n)
                cmdRaceNum[n]->hide();
            for (QObject* c : std::initializer_list<QObject*>{cmdTbHenko, mnuFileItem[41], cmdTbOddsGet,
                                                              mnuFileItem[45], mnuOptItem[35], cmdTbSho,
                                                              mnuOptItem[31], cmdTbHarai, mnuOptItem[33], cmdTbUnm,
                                                              mnuOptItem[23]})
                setCommandEnabled(c, false);
            KaisaiFound = false;
        },
        this);
    window.exec();
    unsetCursor();
}
