#pragma once
#include "access/RaceRec.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class FlexGrid;
class QLabel;
class QPushButton;

// The result window of one race of the payout window's venue: header, result table,
// laps and corner orders and the race's payouts; previous and next race; the result
// sheet. Modal. The races it shows are read into a record of its own, so the main
// window's NowRace stays as it is.
class frmSeiseki : public QDialog {
    Q_OBJECT
public:
    explicit frmSeiseki(QWidget* parent = nullptr);

    // Shows the race SeisekiJyoCD, SeisekiRaceNum of the loaded day.
    void Form_Load();
    void Title_Disp();
    void Seiseki_Disp();

    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdPrint_Click();
    void cmdEnd_Click();

    // The race shown, and whether its RACE row was found.
    RaceRec SeisekiRace;
    bool SeisekiRaceFound = false;
    // The window's height (with its frame) and the payout grid's, in twips, as last set.
    int Height() const { return height_; }
    int HaraiHeight() const { return haraiHeight_; }

    QLabel* lblYMD;
    QLabel* lblTenko;
    QLabel* lblDataKubun;
    QLabel* lblRNo;
    QLabel* lblRnm;
    QLabel* lblRnm3;
    QLabel* lblRnm2;
    QPushButton* cmdNext;
    QPushButton* cmdPrev;
    QPushButton* cmdPrint;
    QPushButton* cmdEnd;
    QLabel* Label4;
    FlexGrid* flexSeiseki;
    QLabel* Label3;
    FlexGrid* flexHarai;
    FlexGrid* flexHalon;

private:
    void readRace();
    void emptyTables();
    void fitHeight(int rows);

    int height_ = 0;
    int haraiHeight_ = 0;
};

// The cells of a grid, row by row from row `first`.
std::vector<QStringList> gridCells(const FlexGrid& g, int first = 0);
