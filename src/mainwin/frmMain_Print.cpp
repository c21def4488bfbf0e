// The main window's side of the race-card and newspaper print: File 31 and cmdTbPrint1,
// the card emptied before and after the print dialog, and the page routines it is given;
// and the print of a special race's registrant list, cmdTKPrint.
#include "mainwin/frmMain.h"

#include "access/MainState.h"
#include "access/SharedState.h"
#include "card/CardDrawing.h"
#include "card/CardState.h"
#include "card/TokuCard.h"
#include "detail/frmMeisai.h"
#include "import/DownloadState.h"
#include "odds/frmOdds3.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/PrinterDC.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "print/card/RaceCardPage.h"
#include "print/card/frmFKPrint.h"
#include "print/card/frmPrnMSG.h"
#include "print/newspaper/NPPrintSub1.h"
#include "print/newspaper/NPPrintSub2.h"

#include <QAction>
#include <QApplication>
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
    printPages.NewPrintSub1 = [this](PrinterDC& hDC) {
        NewPrintSub1(hDC, CardPrintHost{Picture5, picBosi, picBosi1, picTitleBox, txtTokubetu->text(), [this] {
                         showPrintedRace(meetingText(NowRace.Kaiji, NowRace.JyoCD, NowRace.Nichiji) + "  ");
                     }});
    };
    printPages.NPPrintSub1 = [this](PrinterDC& hDC) {
        NPPrintSub1(hDC, {picTitleBox, Picture5}, [this](const QString& meeting) { showPrintedRace(meeting); });
    };
    printPages.NPPrintSub2 = [this](PrinterDC& hDC) {
        NPPrintSub2(hDC, {picTitleBox, Picture5}, [this](const QString& meeting) { showPrintedRace(meeting); });
    };
}

// The meeting and race header of the race being printed.
void frmMain::showPrintedRace(const QString& meeting)
{
    KaisaiJyoName = CodeConv.GetCodeName("2001", NowRace.JyoCD, 3);
    QPalette black = txtKaisai->palette();
    black.setColor(QPalette::Text, Qt::black);
    txtKaisai->setPalette(black);
    txtKaisai->setText(meeting);
    RaceTitle_Disp();
    QApplication::processEvents();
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

namespace {

// The owners' silks of the registrants after TokuLastNum, whose pages were never shown.
void gatherTokuSilks()
{
    const int count = std::min(static_cast<int>(Val(TokuTorokuTosu)), kTokuMaxNum);
    if (TokuLastNum == count)
        return;
    Recordset rows(DataCn,
                   "SELECT Num, KettoNum FROM TOKU WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?"
                   " AND Num > ? ORDER BY Num",
                   {TokuYear, TokuMonthDay, TokuJyoCD, TokuRaceNum,
                    QString::number(TokuLastNum).rightJustified(3, QLatin1Char('0'))});
    HorseMasterOpen horses;
    for (int k = TokuLastNum + 1; k <= count && !rows.Eof(); ++k, rows.MoveNext())
        TokuFuku[k] = registeredSilks(rows.Text("KettoNum"));
}

} // namespace

// The registrant list on A4 landscape, one copy, 18 registrants a page; the progress box's
// cancel counts only before the first page. A failing printer or database leaves nothing
// printed and says so.
void frmMain::cmdTKPrint_Click()
{
    QString failure;
    PrtKeisiki = 1;
    unloadRunnerWindows();
    PrintNow = true;
    BusyFlag = true;
    PrnCancel = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        PrnMsgWhile progress;
        QApplication::processEvents();
        try {
            gatherTokuSilks();   // a registrant whose silks cannot be read fails the print, not whitens it
            setCurrentPaper(QPageSize(QPageSize::A4), 1);
            PrinterDC hDC(vbPRORLandscape);
            hDC.StartDoc(QStringLiteral("Morlinの印刷"));
            PrintDone = false;
            if (PrnCancel) {
                hDC.AbortDoc();
            } else {
                hDC.StartPage();
                if (printPages.NewPrintSub1)
                    printPages.NewPrintSub1(hDC);
                QApplication::processEvents();
                hDC.EndDoc();
            }
        } catch (const std::exception& e) {
            failure = printFailureText(e);   // the device context discards what was begun
        }
    }
    QApplication::restoreOverrideCursor();
    PrintNow = false;
    PrintDone = true;
    BusyFlag = false;
    if (!failure.isEmpty())
        MsgBox(failure, vbExclamation);
    applyKeptDirection();
}
