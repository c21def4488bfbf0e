#pragma once
#include <QDialog>

class QFrame;
class QLabel;

// The wait box: a borderless notice in the middle of the screen while a long operation
// runs. It has no buttons; the operation shows it and unloads it when done.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    frmSplash();

    QFrame* Frame2;
    QLabel* lblMsg;
    QLabel* lblSyori;
    QLabel* lblReadCount;

    // The one box, made hidden with its default captions at first use.
    static frmSplash& Instance();
    // Shows the box modeless and lets it paint before the work starts.
    static void ShowNow();
    // Unloads the box; the next use starts from the default captions.
    static void Unload();
    static bool Loaded();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The wait box shown for the length of a piece of work and unloaded on every way out.
struct WaitBoxWhile {
    WaitBoxWhile();
    ~WaitBoxWhile();
    WaitBoxWhile(const WaitBoxWhile&) = delete;
    WaitBoxWhile& operator=(const WaitBoxWhile&) = delete;
};
