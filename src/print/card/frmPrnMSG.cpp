/*
 * Keeps at most one progress box, through a guarded pointer. ShowBox creates the box when there is
 * none, shows it without activating it and centres it; HideBox hides and deletes it. Cancel sets
 * PrnCancel and closes the box; WA_DeleteOnClose then destroys it, which nulls the pointer, so a
 * later HideBox does nothing. PrnMsgWhile ties showing and hiding to a scope.
 */
#include "print/card/frmPrnMSG.h"

#include "access/SharedState.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

QPointer<frmPrnMSG> theBox;

} // namespace

frmPrnMSG::frmPrnMSG()
    : QDialog(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setWindowTitle("印刷");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(twipsToPixels(2865), twipsToPixels(1320));

    Label2 = new QLabel("印刷中です！", this);
    Label2->setFont(programFont("ＭＳ Ｐゴシック", 14.25));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(0, twipsToPixels(180), width(), twipsToPixels(360));

    cmdCan = new QPushButton("キャンセル", this);
    cmdCan->setFont(programFont("ＭＳ Ｐゴシック", 11.25));
    cmdCan->setFocusPolicy(Qt::NoFocus);   // never takes the focus from the window being printed
    const QRect button = twipsRect(0, 690, 1335, 375);
    cmdCan->setGeometry((width() - button.width()) / 2, button.top(), button.width(), button.height());
    connect(cmdCan, &QPushButton::clicked, this, &frmPrnMSG::cmdCan_Click);
}

void frmPrnMSG::cmdCan_Click()
{
    PrnCancel = true;
    close();
}

void frmPrnMSG::ShowBox()
{
    if (!theBox)
        theBox = new frmPrnMSG;
    theBox->show();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {   // the frame is known once shown
        QRect frame = theBox->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        theBox->move(frame.topLeft());
    }
    theBox->raise();   // to the top of the ordinary windows, not activated
    // Lets the box paint before the job takes up the event loop.
    QApplication::processEvents();
}

void frmPrnMSG::HideBox()
{
    if (theBox) {
        theBox->hide();
        // Deleting through the pointer nulls theBox, so the next ShowBox builds a new box.
        delete theBox.data();
    }
}

frmPrnMSG* frmPrnMSG::Loaded()
{
    // Null when no box is loaded.
    return theBox.data();
}

PrnMsgWhile::PrnMsgWhile()
{
    frmPrnMSG::ShowBox();
}

PrnMsgWhile::~PrnMsgWhile()
{
    frmPrnMSG::HideBox();
}
