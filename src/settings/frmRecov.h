#pragma once
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The data recovery window "データ復旧": the current week's database made afresh from
// its template, the week's days gone from the meeting index, the download time stamps
// and the day to reopen cleared. Saved weeks are not touched.
class frmRecov : public QDialog {
    Q_OBJECT
public:
    // resetMainWindow empties the main window of the day once the week is reset, or the day
    // shown no longer opens; it is told which (true: the week was reset).
    explicit frmRecov(std::function<void(bool weekReset)> resetMainWindow, QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* cmdStart;
    QPushButton* cmdEnd;

    void cmdStart_Click();
    void cmdEnd_Click();

private:
    std::function<void(bool weekReset)> resetMainWindow_;
};

// How far the recovery got: a failed step is reported with a critical message and ends
// it. The time stamps and the day to reopen are reset first, then the database is replaced
// (it stays as it was until the new one stands in place; where it stays, they are given
// back), then the index loses the week's days. While another program holds the week's database open nothing changes and the user
// is told which file it holds (`heldText` of that file, by default that the recovery can be
// done again once that program has closed). DayLost: the database did not change, but the
// day shown no longer opens (told): it is shown no more.
enum class Recovery { NothingChanged, DayLost, DatabaseReplaced, Done };
Recovery recoverCurrentWeek(const std::function<QString(const QString& held)>& heldText = {});
