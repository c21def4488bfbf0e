#pragma once
#include <QDialog>
#include <QString>

#include <array>

class Printer;
class Recordset;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "詳細印刷": the runners of the shown card to print a detail sheet of, and the job that
// prints them, one sheet (one or more pages) a runner, in one document.
class frmMeisaiPrint : public QDialog {
    Q_OBJECT
public:
    // Owned by the window it is opened from, so that it stays out of the task bar. The
    // sheets print on the printer given (the system printer by default).
    explicit frmMeisaiPrint(QWidget* parent, Printer* printer = nullptr);
    ~frmMeisaiPrint() override;

    QLineEdit* txtKaisaiRno;
    QGroupBox* Frame1;
    QCheckBox* chkAll;
    std::array<QCheckBox*, 19> chkJiku{};   // by slot 1 to 18
    QPushButton* cmdStart;
    QPushButton* cmdCancel;
    QPushButton* cmdPrinter;   // never shown: the printer set-up, which does nothing

    void Form_Load();
    void chkAll_Click();
    void cmdStart_Click();
    void cmdCancel_Click();

    // The whole print job: the document, a sheet for every chosen slot, its end.
    void Meisai_Print();

private:
    // The counts of the sheet's statistics tables: rows 1 to 7, columns 1 "１着" to
    // 6 "連対率".
    using Table = std::array<std::array<double, 7>, 8>;

    int slotCount() const;
    bool slotChosen(int i) const;
    void readRunner(int i);
    void loadRegistrantSilks();
    void Sheet_Print(int i);

    // The blocks of a sheet, top to bottom.
    void Header_Print();
    void Fuku_Print(int i);
    void Umaban_Print(int i);
    void Kigo_Print();
    void Profile_Print(int i);
    void Ketto_Print();
    void Seiseki_Print();
    void Kako_Print();

    // The statistics tables.
    void tableFrame(double left);
    void tableHeads(double left, const QString& first);
    void tableRow(int r, const QString& c1, const QString& c2, const QString& c3, const QString& c4,
                  const QString& c5, const QString& c6);
    void tableRowPrint(int r, double left);
    void countSameDistance(const Recordset& run);
    void Kyori_Edit(const QString& lnk_KettoNum);
    void Kyori_Print();

    // The past performances.
    void kakoHeader(double top);
    void kakoClose(double top);
    void kakoRow(const Recordset& run, int runNumber);
    void restLine(const QString& text);
    void countLine(bool more);
    void PageNew_Print();

    Printer& prn;
    Table SeisekiTbl{};
    int KakoLineCnt = 0;
    QString CourseKey;
    int careerTotal = 0;
};
