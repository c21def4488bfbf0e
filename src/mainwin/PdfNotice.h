#pragma once
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>

class QLabel;
class QToolButton;

// The notice that names the PDF files of the last print: a file name opens the file, the
// folder opens the folder. A print is what one command of the user writes: the files
// written since the last click or key press; the notice stays until it is closed or the
// next print replaces it. It stands at the foot of the window whose command printed, above
// it: the last window pressed that is still shown (a print dialog that closed hands it to
// the window it was opened from), else the main window; a print that another window runs
// for a job of its own stands on that window. It never covers a button, and hides no text
// of that window (a label, a grid that shows rows, its rules and frame with them) where it
// can stand elsewhere: where the window has buttons or such text at its foot, it stands just
// outside the window.
class PdfNotice : public QFrame {
    Q_OBJECT
public:
    explicit PdfNotice(QWidget* mainWindow);

    const QStringList& files() const { return files_; }
    // The window the notice stands on while it is shown.
    QWidget* host() const { return host_; }
    // The print that follows is the job of `window`, shown again after it though another
    // window asked for the print: the notice stands on it, once it is shown, until the next
    // click or key press.
    void printFor(QWidget* window);

    QLabel* lblFiles;
    QToolButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fileWritten(const QString& path);
    void open(const QString& link);
    void closeNotice();
    void pressedIn(QWidget* window);
    // On the window of the print's command that is still shown, at its foot.
    void present();
    void placeOnHost();

    QWidget* mainWindow_;
    QStringList files_;
    bool newPrint_ = true;
    bool closed_ = true;
    QList<QPointer<QWidget>> pressed_;   // the windows pressed last, the latest at the end
    QPointer<QWidget> host_;
    QPointer<QWidget> jobWindow_;   // of the print since the last press, where not the pressed one
};
