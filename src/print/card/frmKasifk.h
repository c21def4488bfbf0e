#pragma once
#include "platform/printer/Printer.h"
#include "platform/ui/PictureBox.h"

#include <QDialog>

#include <array>

class PictureView;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// "貸服の印刷": one landscape sheet of the loaned silks, a column for each frame colour
// with ten pictures and, when asked, an eleventh of the same-frame variant, to be cut out
// and pasted on a card when a change is announced. The pictures are painted on the
// scratch canvas (the main window's Picture5); with the user's colour sets in use they
// take the print colours, and the display colours come back afterwards.
class frmKasifk : public QDialog {
    Q_OBJECT
public:
    explicit frmKasifk(PictureBox& Picture5, Printer& printer = systemPrinter(), QWidget* parent = nullptr);

    void cmdPrint_Click();
    void cmdEnd_Click();

    QGroupBox* Frame1;
    std::array<QRadioButton*, 2> optFuku{};
    QCheckBox* chkDowaku;
    PictureBox picFukuBox;
    PictureView* picFuku;
    PictureBox picFuku2Box;
    PictureView* picFuku2;
    PictureBox picFukuPrn;
    QPushButton* cmdPrint;
    QPushButton* cmdEnd;

private:
    // Paints the frame's silks text on the scratch canvas and copies it into the picture.
    void paintInto(const QString& silks, PictureBox& picture, PictureView* view);
    void printSheet();

    PictureBox& Picture5_;
    Printer& printer_;
};

// The loaned silks of frame 1 to 8 in the design chosen (0 diagonal stripes, 1 quartered):
// the frame's picture and its same-frame variant.
QString loanedSilks(int frame, int design, bool sameFrame);
