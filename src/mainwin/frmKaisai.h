#pragma once
#include "platform/db/Recordset.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

// What the window needs of the main window: its owner, whether a day is shown, the shown
// day emptied, a picked day shown with its venues, and the commands that depend on a day.
struct KaisaiHost {
    using VenueTexts = std::array<QString, 4>;   // venues 1 to 3; index 0 unused

    QWidget& owner;
    std::function<bool()> dayShown;
    std::function<void()> clearDay;
    // The day's date, its venues' names and their codes.
    std::function<void(const QString&, const VenueTexts&, const VenueTexts&)> showMeetingDay;
    // The data update command, disabled while a saved week without its archive is picked.
    std::function<void(bool)> enableUpdate;
    // The commands that need a day: enabled when a day was picked, disabled when its data
    // was deleted; the odds and result commands wait for a race either way.
    std::function<void(bool chosen)> setDayCommands;
    // The boxes of the special races' registrant list, hidden when a day's card is shown.
    std::function<void()> hideTokuBoxes;
};

// The meeting-day selection: the meeting index newest day first; a left click opens a
// day, a right click deletes a day's data.
class frmKaisai : public QDialog {
    Q_OBJECT
public:
    explicit frmKaisai(KaisaiHost host);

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

    KaisaiHost host_;
    Recordset RsKaisai;
    int HoverRow = 0;
    int HoverCol = 0;
    bool loaded_ = false;
};
