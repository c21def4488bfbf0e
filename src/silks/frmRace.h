#pragma once
#include "platform/ui/PictureBox.h"

#include <QDialog>

#include <array>

class PictureView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VbScrollBar;

// The horse-name practice game: START slides a random runner's cap and silks, copied
// from the race card canvas, across the strip, turn after turn at the chosen level (1 to
// 9), until END. END and the end of a run hide the window; closing it from its title bar
// unloads it, so that the next opening starts from the design values.
class frmRace : public QDialog {
    Q_OBJECT
public:
    // The card canvas, the number of columns the card drew on it and the card's
    // race-number box of the main window.
    frmRace(const PictureBox& Picture4, const int& columns, const QLineEdit& txtRno, QWidget* parent);

    void cmdStart_Click();
    void cmdEnd_Click();
    void chkUno_Click();
    void txtInter_Change();
    void vsbInter_Change();

    // Closed from its title bar: the owner discards it once it has gone.
    bool Unloaded() const { return unloaded_; }

    std::array<QLabel*, 3> Label1{};   // 0 the level caption, 2 the instruction
    QPushButton* cmdStart;
    QPushButton* cmdEnd;
    QCheckBox* chkUno;
    QLineEdit* txtInter;
    VbScrollBar* vsbInter;
    PictureBox PicRaceBox;
    PictureView* PicRace;

    // 0 idle, 1 running, 2 stop requested.
    int RunState = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Slots 1 to the columns the card drew, at most 18.
    int runnerCount() const;
    void runTurn();
    // The runner of slot n at x on the strip: its cap area at (x + 10, 3), its silks at (x, 23).
    void copyRunner(int n, int x);

    const PictureBox& picture4_;
    const int& columns_;
    const QLineEdit& txtRno_;
    bool unloaded_ = false;
};
