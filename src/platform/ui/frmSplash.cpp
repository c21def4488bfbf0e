/*
 * Shows one wait box, created on first use and held in a file-level pointer that both Unload and
 * closing clear. WaitBoxWhile shows the box when it is constructed and unloads it when it is
 * destroyed, so the box goes away on every way out of a scope.
 */
#include "platform/ui/frmSplash.h"

#include "platform/ui/FontMap.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QScreen>

namespace {

frmSplash* theBox = nullptr;

// A centred label that keeps its text centred on the design place, whatever its length.
QLabel* centredLabel(const QString& text, const QRect& place, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // The label spans the parent's full width with centred text, so text of any length stays
    // centred on the frame. Only its vertical place comes from the design.
    label->setGeometry(0, place.top(), parent->width(), place.height() + 6);
    return label;
}

} // namespace

frmSplash::frmSplash()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // 3600 by 2070 twips give 240 by 138 pixels.
    setFixedSize(twipsToPixels(3600), twipsToPixels(2070));
    Frame2 = new QFrame(this);
    Frame2->setFrameShape(QFrame::Box);
    Frame2->setGeometry(twipsRect(345, 240, 2850, 1560));
    lblMsg = centredLabel("検索中！", twipsRect(240, 375, 2205, 285), Frame2);
    lblMsg->setFont(programFont("ＭＳ Ｐゴシック", 14.25, true));
    lblSyori = centredLabel("しばらくお待ち下さい", twipsRect(420, 855, 2070, 240), Frame2);
    lblSyori->setFont(programFont("ＭＳ Ｐゴシック", 12));
    lblReadCount = new QLabel(Frame2);
    lblReadCount->setGeometry(twipsRect(1110, 1215, 1290, 255));
    lblReadCount->setFont(programFont("ＭＳ Ｐゴシック", 9.75));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmSplash& frmSplash::Instance()
{
    if (!theBox)
        theBox = new frmSplash;
    return *theBox;
}

void frmSplash::ShowNow()
{
    Instance().show();
    // Processing events lets the box paint before the caller's long work blocks the event loop.
    QApplication::processEvents();
}

void frmSplash::Unload()
{
    if (theBox) {
        theBox->hide();
        delete theBox;
        theBox = nullptr;
    }
}

WaitBoxWhile::WaitBoxWhile()
{
    frmSplash::ShowNow();
}

WaitBoxWhile::~WaitBoxWhile()
{
    frmSplash::Unload();
    // Processing events here lets the screen under the removed box repaint before the caller goes
    // on.
    QApplication::processEvents();
}

bool frmSplash::Loaded()
{
    return theBox != nullptr;
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (theBox == this)
        theBox = nullptr;   // deleted on close
}
