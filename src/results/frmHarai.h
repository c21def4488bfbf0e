#pragma once
#include <QDialog>

#include <array>

class DbError;
class FlexGrid;
class QFrame;
class QLabel;
class QPushButton;

// The payout window: the payouts of one venue of the loaded day in the grid flexHarai,
// one button a venue, the real-time update, the print, and a click on a race number that
// opens the race's result. Modeless; opens maximized.
class frmHarai : public QDialog {
    Q_OBJECT
public:
    explicit frmHarai(QWidget* parent = nullptr);

    // What the window does when it opens: the main window's date and venues, the list of
    // its venue (venue 1 when none is chosen there).
    void Form_Load();

    // Rebuilds and shows the list of venue Index (1 to 3).
    void Harai_Disp(int Index);
    // Fetches newer payouts and results of the day and says what changed.
    void Harai_Download();

    void cmdKai_Click(int Index);
    void cmdKosin_Click();
    void cmdPrint_Click();
    void cmdEnd_Click();
    // A click on the grid, X and Y in twips from its top-left corner.
    void flexHarai_MouseUp(int Button, int Shift, double X, double Y);

    // The venue whose list is shown (1 to 3).
    int HaraiSelKaisai = 0;

    std::array<QPushButton*, 4> cmdKai{};
    QPushButton* cmdPrint;
    QPushButton* cmdKosin;
    QPushButton* cmdEnd;
    QLabel* txtYMD;
    QLabel* lblJo;
    QLabel* lblTyui;
    QLabel* Label2;
    FlexGrid* flexHarai;
    QFrame* Frame1;
    QLabel* lblNoData;

    // Escape is the close box.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNoData();
    void dressGrid(bool sanTan);
    void paintVenueButton(int index, bool selected);
    QPointF releasedAt_;   // twips, where the last button went up over the grid
};

// The message of a database failure of the payout window.
QString databaseErrorText(const DbError& e);
