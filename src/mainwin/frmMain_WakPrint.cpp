// The main window's side of the frame-only card and the loaned-silks sheet: File 35 and
// File 36, the entry window in frame-input mode, and the card click that chooses the
// runner to enter.
#include "mainwin/frmMain.h"
#include "mainwin/PdfNotice.h"

#include "access/MainState.h"
#include "access/SharedState.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "changes/frmHenko.h"
#include "detail/frmMeisai.h"
#include "odds/frmOdds3.h"
#include "platform/ui/PictureView.h"
#include "print/card/WakuState.h"
#include "print/card/frmKasifk.h"
#include "print/card/frmWakPrint.h"

#include <QAction>
#include <QLineEdit>

void frmMain::buildWakPrint()
{
    for (int index : {35, 36}) {
        builtCommands_.insert(mnuFileItem[index]);
        setCommandEnabled(mnuFileItem[index], CommandEnabled(mnuFileItem[index]));
        connect(mnuFileItem[index], &QAction::triggered, this, [this, index] { mnuFileItem_Click(index); });
    }
}

// File 35. The dialog stays loaded while the entry window holds its card, so that it comes
// back with its contents.
void frmMain::wakPrint()
{
    unloadMeisai();
    unloadOddsForm();
    cardReset(35);
    showWakPrint();
    unsetCursor();
}

void frmMain::showWakPrint()
{
    if (!wakPrint_) {
        wakPrint_ = new frmWakPrint(
            WakPrintHost{Picture4Box, Picture6, picBosi, picBosi1, picUKigo, [this] { Picture4->Refresh(); },
                         [this](const QString& rno, const QString& rnm, const QString& rnm2) {
                             txtRno->setText(rno);
                             txtRnm->setText(rnm);
                             txtRnm2->setText(rnm2);
                         },
                         [this] { openWakuEntry(); }},
            systemPrinter(), this);
        wakPrint_->Form_Load();
    }
    do
        wakPrint_->exec();
    while (wakPrint_->Outcome == frmWakPrint::ShowAgain);
    if (wakPrint_->Outcome == frmWakPrint::Closed) {
        wakPrint_->deleteLater();
        wakPrint_ = nullptr;
    }
}

void frmMain::openWakuEntry()
{
    unloadHenko();
    HenkoHost host{Picture4Box, Picture5, [this] { Picture4->Refresh(); }, [] {}, PrnRetu, PrnMaisu};
    henko_ = new frmHenko(std::move(host), this);
    henko_->setWakuJob({wakPrint_->txtRNo->text(), wakPrint_->tosu(), &picUKigo,
                        [this] {
                            pdfNotice->printFor(wakPrint_);   // the dialog comes back after the print
                            wakPrint_->WakuCard_Print();
                        },
                        [this] { showWakPrint(); },
                        [this] {
                            for (QLineEdit* box : {txtRno, txtRnm, txtRnm2})
                                box->clear();
                        }});
    henko_->Form_Load();
}

// While the entry window holds the frame card, a click on the card chooses the runner of
// the column under it (the higher runner on a border pixel two columns share), 0 beside
// every column.
void frmMain::wakuCardClick(double X)
{
    if (txtRno->text().isEmpty() || !wakPrint_)
        return;
    SelUmaban = hitColumn(X, wakPrint_->tosu(), CardDirection);
}

// File 36.
void frmMain::kasifk()
{
    frmKasifk window(Picture5, systemPrinter(), this);
    window.exec();
}
