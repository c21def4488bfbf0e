#pragma once
#include "platform/db/Recordset.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class frmMain;

// The meeting-day selection: the meeting index newest day first; a left click opens a
// day, a right click deletes a day's data.
class frmKaisai : public QDialog {
    Q_OBJECT
public:
    explicit frmKaisai(frmMain& main, QWidget* parent = nullptr);

    // Loads the window and runs it modally.
    int exec() override;
    void done(int result) override;

    bool Form_Load();
    void Form_Unload();
    void flexKaisai_Disp();
    // Mouse on the grid: button 1 left, 2 right; x and y in twips inside the grid's cells.
    void flexKaisai_MouseMove(int Button, int Shift, double X, double Y);
    void flexKaisai_MouseUp(int Button, int Shift, double X, double Y);
    void cmdEnd_Click();
    // Closes both connections and ends the window for the data update.
    void cmdKosin_Click();

    // exec() result when the user asked for the data update.
    static constexpr int UpdateRequested = 2;

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdKosin;
    QPushButton* cmdEnd;
    QTableWidget* flexKaisai;

    // Grid colours (red in the low byte).
    static constexpr long kHoverColor = 0xE0E0FF;
    static constexpr long kLitColor = 0xFFFFC0;
    static constexpr long kNormalColor = 0xFFFFFF;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillGrid();
    QString cell(int row, int col) const;
    void setCellColor(int row, int col, long color);
    void chooseDay(int row, int col);
    void deleteDay(int row);
    void deleteIndexRows(const QString& linkDB);
    void setDayCommands(bool chosen);

    frmMain& main_;
    Recordset RsKaisai;
    int HoverRow = 0;
    int HoverCol = 0;
    bool loaded_ = false;
};
