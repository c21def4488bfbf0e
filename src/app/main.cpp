// Start-up entry: the main window's load decides whether the program runs.
#include "mainwin/frmMain.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/QtTranslation.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarvik3");
    installQtTranslation();
    installFontSubstitutions();
    frmMain main;
    if (!main.Form_Load())
        return 0;
    return QApplication::exec();
}
