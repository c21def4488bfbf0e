#pragma once
#include <QFrame>
#include <QStringList>

class QLabel;
class QToolButton;

// The notice at the foot of the main window that names the PDF files of the last print:
// a file name opens the file, the folder opens the folder. A print is what one command of
// the user writes: the files written since the last click or key press; the notice stays
// until it is closed or the next print replaces it.
class PdfNotice : public QFrame {
    Q_OBJECT
public:
    explicit PdfNotice(QWidget* parent);

    const QStringList& files() const { return files_; }

    QLabel* lblFiles;
    QToolButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fileWritten(const QString& path);
    void open(const QString& link);
    void placeAtFoot();

    QStringList files_;
    bool newPrint_ = true;
};
