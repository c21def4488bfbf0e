// The main window's side of the race-card and newspaper print: File 31 and cmdTbPrint1,
// the card emptied before and after the print dialog, and the page routines it is given.
#include "mainwin/frmMain.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "detail/frmMeisai.h"
#include "import/DownloadState.h"
#include "odds/frmOdds3.h"
#include "platform/ui/PictureView.h"
#include "print/card/CardPageHeader.h"
#include "print/card/frmFKPrint.h"
#include "print/newspaper/NPPrintSub1.h"
#include "print/newspaper/NPPrintSub2.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

void unloadRunnerWindows()
{
    unloadMeisai();
    unloadOddsForm();
}

} // namespace

void frmMain::buildPrint()
{
    for (QObject* command : {static_cast<QObject*>(cmdTbPrint1), static_cast<QObject*>(mnuFileItem[31])}) {
        builtCommands_.insert(command);
        setCommandEnabled(command, CommandEnabled(command));
    }
    connect(cmdTbPrint1, &QToolButton::clicked, this, [this] { mnuFileItem_Click(31); });
    connect(mnuFileItem[31], &QAction::triggered, this, [this] { mnuFileItem_Click(31); });
    printPages.NewPrintSub1 = [this](PrinterDC& hDC) { headerOnlyPage(hDC, picTitleBox); };
    printPages.NPPrintSub1 = [this](PrinterDC& hDC) {
        NPPrintSub1(hDC, {picTitleBox, Picture5}, [this](const QString& meeting) { showPrintedRace(meeting); });
    };
    printPages.NPPrintSub2 = [this](PrinterDC& hDC) {
        NPPrintSub2(hDC, {picTitleBox, Picture5}, [this](const QString& meeting) { showPrintedRace(meeting); });
    };
}

// The meeting and race header of the newspaper sheet being printed.
void frmMain::showPrintedRace(const QString& meeting)
{
    QPalette black = txtKaisai->palette();
    black.setColor(QPalette::Text, Qt::black);
    txtKaisai->setPalette(black);
    txtKaisai->setText(meeting);
    RaceTitle_Disp();
    QCoreApplication::processEvents();
}

// File 31. A registrant list shown before comes back afterwards: the job prints the
// ticked races of the day, and the list is drawn again with its header.
void frmMain::cardPrint()
{
    unloadRunnerWindows();
    const std::array<QLineEdit*, 6> header{txtKaisai, txtRno, txtRnm, txtRnm2, txtRnm3, txtTokubetu};
    std::array<QString, 6> tokuHeader;
    for (std::size_t n = 0; n < header.size(); ++n)
        tokuHeader[n] = header[n]->text();
    cardReset(31);
    {
        frmFKPrint dialog(FKPrintHost{txtYMD->text(),
                                      {QString(), cmdKai[1]->text(), cmdKai[2]->text(), cmdKai[3]->text()},
                                      printPages, unloadRunnerWindows, this},
                          this);
        dialog.Form_Load();
        dialog.exec();
    }
    for (QLineEdit* box : {txtKaisai, txtRno, txtRnm, txtRnm2, txtRnm3})
        box->clear();
    txtTokubetu->hide();
    Picture4Box.Cls();
    Picture4->Refresh();
    cardColumns = 0;
    unsetCursor();
    if (TokuMode) {
        for (std::size_t n = 0; n < header.size(); ++n)
            header[n]->setText(tokuHeader[n]);
        txtTokubetu->show();
        drawTokuPage(false);
    }
}
