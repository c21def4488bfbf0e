#pragma once

class QTranslator;

// Qt's own texts (the standard buttons of message boxes, the print and file dialogs) in
// Japanese whatever the user's locale (LANG=C.UTF-8 too): installs Qt's Japanese translation
// (qtbase_ja) on the application and makes Japanese the default locale. Returns the
// installed translator, owned by the application, or nullptr when the translation is not
// installed on this machine (Qt's texts then stay English). Call once at start-up.
QTranslator* installQtTranslation();
