/*
 * The newest MainView registers itself, and its destructor clears the pointer only while it is
 * still the current one.
 */
#include "card/MainView.h"

namespace {

MainView* theView = nullptr;

} // namespace

MainView::MainView()
{
    theView = this;
}

MainView::~MainView()
{
    if (theView == this)
        theView = nullptr;
}

MainView* mainView()
{
    return theView;
}
