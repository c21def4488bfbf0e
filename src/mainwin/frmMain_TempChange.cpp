// The temporary change window opened from the card.
#include "mainwin/frmMain.h"

#include "access/MainState.h"
#include "changes/frmHenko.h"
#include "platform/db/DbError.h"
#include "platform/ui/PictureView.h"
#include "print/card/WakuState.h"

void frmMain::showHenko()
{
    // Any change window already open is closed first, so henko_ only ever refers to one window.
    unloadHenko();
    HenkoHost host{Picture4Box,
                   Picture5,
                   [this] { Picture4->Refresh(); },
                   [this] {
                       // If either drawing step fails on the database, the card keeps what was
                       // drawn so far, and the refresh still runs.
                       try {
                           DispSub1();
                           DispSub2();
                       } catch (const DbError&) {
                           // the card stays as far as it was drawn
                       }
                       Picture4->Refresh();
                   },
                   PrnRetu,
                   PrnMaisu};
    henko_ = new frmHenko(std::move(host), this);
    // HenkoOpen is set before Form_Load runs. When Form_Load reports false, only henko_ is
    // forgotten.
    HenkoOpen = true;
    if (!henko_->Form_Load())
        henko_ = nullptr;
}

void frmMain::unloadHenko()
{
    if (henko_)
        henko_->close();
    henko_ = nullptr;
}

// Returns null when no change window is open or its load reported false.
frmHenko* frmMain::Henko() const
{
    return henko_;
}
