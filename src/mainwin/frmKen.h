#pragma once
#include <QDialog>

#include <array>

class Printer;
class QPushButton;
class QTableWidget;

// The registrations of horses entered in more than one of next week's special races,
// venue by venue, kept in the work table TOKU_KEN of the database of DataCn.
class frmKen : public QDialog {
    Q_OBJECT
public:
    explicit frmKen(QWidget* parent = nullptr);

    // Venue button 1 to 3 (any other index the third): rebuilds TOKU_KEN and lists the
    // venue's rows.
    void cmdKai_Click(int Index);
    // Prints the list shown on the current printer.
    void cmdPrint_Click();
    void cmdEnd_Click();

    std::array<QPushButton*, 4> cmdKai{};
    QPushButton* cmdPrint;
    QPushButton* cmdEnd;
    QTableWidget* flexKen;
    // Venue code of each button; empty until assigned.
    std::array<QString, 4> KenJyoCD;

private:
    void Form_Load();
    void rebuild();
    void fillGrid(const QString& jyoCD);
    void printLine(Printer& p, int row);

    QString shownVenue_;   // the venue of the list shown
};
