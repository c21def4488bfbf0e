#pragma once
#include "platform/ui/PictureBox.h"

#include <QDialog>

#include <array>

class PictureView;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// One question of the three-choice silks quiz: the owner's silks (copied from the scratch
// picture when the window loads) and its text, three owner names to click, the verdict
// and the score line. The OK button closes it once answered; the close box ends the quiz.
class frmQuiz : public QDialog {
    Q_OBJECT
public:
    frmQuiz(const PictureBox& Picture5, QWidget* parent);

    // Loads the window and runs it modally.
    int exec() override;

    void Form_Load();
    void lblNusi_MouseMove(int Index);
    void lblNusi_Click(int Index);
    void cmdOK_Click();
    void chkSound_Click();

    QLabel* lblTitle1;
    QLabel* Label2;
    PictureBox picFukuBox;
    PictureView* picFuku;
    QPlainTextEdit* txtFuku;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label4;
    std::array<QLabel*, 3> lblNusi{};
    QLabel* lblSeikai;
    QLabel* lblScore;
    QPushButton* cmdOK;
    QCheckBox* chkSound;

    // Label colours (red in the low byte).
    static constexpr long kHighlight = 0xFFFF;
    static constexpr long kPlain = 0xFFFFFF;
    static constexpr long kRight = 0xFFFF00;
    static constexpr long kWrong = 0xFF;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // How the window closes: 0 by the user's close box, 1 by the program.
    void Form_QueryUnload(int UnloadMode);

    const PictureBox& picture5_;
};
