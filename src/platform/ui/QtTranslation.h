#pragma once

class QTranslator;

// Qt's own texts (the standard buttons of message boxes, the print and file dialogs) in
// Japanese: installs Qt's Japanese translation (qtbase_ja) on the application. Returns the
// installed translator, owned by the application, or nullptr when the translation is not
// installed on this machine (Qt's texts then stay English). Call once at start-up.
QTranslator* installQtTranslation();
