#pragma once
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;
class Recordset;

// What the window needs of the main window: its owner, and the picked race shown there as
// the header of its registrant list, the list's mode and its first page.
struct TokubetuHost {
    QWidget& owner;
    std::function<void(const Recordset& race)> showTokuHeader;
    std::function<void()> enterTokuMode;
    std::function<void()> showTokuFirstPage;
};

// Next week's special races (every row of TOKU_RACE in the database of DataCn). A pick
// closes the window and shows the race's registrants on the main window's card; the
// window also hands over to the special-registration download and opens the list of
// horses entered in several special races.
class frmTokubetu : public QDialog {
    Q_OBJECT
public:
    explicit frmTokubetu(TokubetuHost host);

    // Loads the window (fills the grid) and runs it modally.
    int exec() override;
    void done(int result) override;

    void flexTokubetu_Disp();
    // Mouse on the grid: x and y in twips inside the grid's cells.
    void flexTokubetu_MouseMove(int Button, int Shift, double X, double Y);
    void flexTokubetu_MouseUp(int Button, int Shift, double X, double Y);
    void cmdKosin_Click();
    void cmdKen_Click();
    void cmdEnd_Click();

    // exec() result when the user asked for the special-registration download.
    static constexpr int DownloadRequested = 2;
    // Grid colours (red in the low byte).
    static constexpr long kHoverColor = 0xE0E0FF;
    static constexpr long kNormalColor = 0xFFFFFF;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* cmdKosin;
    QPushButton* cmdKen;
    QPushButton* cmdEnd;
    QTableWidget* flexTokubetu;
    int HoverRow = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString cell(int row, int col) const;
    void setRowColor(int row, long color);
    void pickRace(int row);

    TokubetuHost host_;
};
