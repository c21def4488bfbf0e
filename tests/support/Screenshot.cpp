/*
 * Renders the window into a PNG named after the test, in a screenshots folder made beside the
 * executable.
 */
#include "support/Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

void saveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    window.grab().save(folder + "/" + name + ".png");
}
