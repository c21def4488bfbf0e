/*
 * Points HOME at a new temporary folder for the guard's life and puts the earlier values back when
 * the guard ends.
 */
#include "support/FreshHome.h"

#include <QFile>

#include <stdexcept>

FreshHome::FreshHome() : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME"))
{
    if (!home_.isValid())
        throw std::runtime_error("no home folder of its own can be made: " + home_.errorString().toStdString());
    qputenv("HOME", QFile::encodeName(home_.path()));
    qunsetenv("XDG_CONFIG_HOME");   // the settings and the user's folders under the new home
}

FreshHome::~FreshHome()
{
    qputenv("HOME", oldHome_);
    // A variable that was unset or empty before stays unset.
    if (!oldConfig_.isEmpty())
        qputenv("XDG_CONFIG_HOME", oldConfig_);
}
