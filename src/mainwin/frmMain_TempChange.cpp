// The temporary change window opened from the card.
#include "mainwin/frmMain.h"

#include "access/MainState.h"
#include "changes/frmHenko.h"
#include "platform/ui/PictureView.h"
#include "print/card/WakuState.h"

void frmMain::showHenko()
{
    unloadHenko();
    HenkoHost host{Picture4Box,
                   Picture5,
                   [this] { Picture4->Refresh(); },
                   [this] {
                       drawingCard([this] {
                           DispSub1();
                           DispSub2();
                       });
                       Picture4->Refresh();
                   },
                   PrnRetu,
                   PrnMaisu};
    henko_ = new frmHenko(std::move(host), this);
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

frmHenko* frmMain::Henko() const
{
    return henko_;
}
