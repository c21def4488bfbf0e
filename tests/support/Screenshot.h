#pragma once
#include <QString>

class QWidget;

// Saves a picture of the window as screenshots/<name>.png beside the test program.
void saveScreenshot(QWidget& window, const QString& name);
