#pragma once
#include "platform/ui/PictureBox.h"
#include "silks/SilksPalette.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class PictureView;
class Printer;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;
class VbScrollBar;

// What the settings window needs of the main window: whether a race is shown, the
// race-video buttons of the main and detail windows, emptying the main window after the
// saved weeks are deleted, the options it holds, and emptying it as the data recovery does
// once a change of the record folder emptied the week (told whether the week was reset).
struct OptionHost {
    std::function<bool()> raceShown;
    std::function<void(bool)> showRaceVideo;
    // The day's texts, canvas and buttons emptied, the detail and odds windows unloaded; a
    // day of a saved week, which is gone, leaves the day's commands off until a day is chosen.
    std::function<void()> emptyDay;
    int& PrnMaisu;
    int& PrnRetu;
    int& DialupCutOpt;
    int& RaceViewOpt;
    int& ViewCheckOpt;
    QString& OriginDir;
    std::function<void(bool weekReset)> resetWeek = [](bool) {};
};

// Names of the colour boxes 1 to 14 (white, black, the twelve palette entries).
extern const char* const kBoxNames[15];

// Set by the main window before it opens the settings window: the tab to bring to the
// front (0 to 2), and whether the card must be redrawn once the window has closed.
extern int OptTab;
extern bool DspChanged;

// The settings window "設定": saved-data handling, the data service's settings and the
// horse-name-origin setup, the card's display items, the colour sets and their chart,
// the counts of the silks print and the race-video options. 設定 applies the tabs in a
// fixed order; a step that stops leaves the earlier steps applied.
class frmOption : public QDialog {
    Q_OBJECT
public:
    explicit frmOption(OptionHost host, QWidget* parent = nullptr);
    ~frmOption() override;

    // Fills every tab from the shared settings.
    void Form_Load();

    QTabWidget* tabOption;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Tab 0: saved data, the data service, horse-name origins.
    QGroupBox* framSave;
    std::array<QRadioButton*, 3> optSave{};
    QLabel* lblSave1;
    QLabel* LabelSave1;
    QLineEdit* txtSaveInDir;
    QPushButton* cmdSaveRef;
    QComboBox* drvList;
    QTreeView* dirList;
    QPushButton* cmdJVSetting;
    QCheckBox* chkOrigin;
    QPushButton* cmdOrSetUP;

    // Tab 1: display items, name forms, the detail window's first tab.
    std::array<QCheckBox*, 14> chkDsp{};
    std::array<QRadioButton*, 2> optKisiNm{};
    std::array<QRadioButton*, 2> optChokNm{};
    std::array<QRadioButton*, 10> optSyosai{};   // 0 to 4 and 9

    // Tab 2: colour sets.
    QGroupBox* framFKCol;
    std::array<QRadioButton*, 2> optSetColor{};
    QGroupBox* framFKHenko;
    std::array<QRadioButton*, 2> optHenColor{};
    QPushButton* cmdFKPrint;
    QGroupBox* framFKChg;
    std::array<QLabel*, 15> lblFK{};   // the name above each box
    std::array<PictureBox, 15> picCol1;
    std::array<PictureView*, 15> picCol1View{};
    // The chart of the three sets, composed here and printed; never shown.
    PictureBox picPrint;

    // Tab 3: counts of the silks print.
    QLineEdit* txtMai;
    VbScrollBar* vsbMai;
    QLineEdit* txtRetu;
    VbScrollBar* vsbRetu;

    // Tab 4: race video and dial-up.
    QCheckBox* chkRaceView;
    QCheckBox* chkView;
    QGroupBox* framDial;
    QCheckBox* chkDial;

    // The flag of an edited colour: kept from one opening of the window to the next.
    static bool ColorChanged;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdJVSetting_Click();
    void cmdOrSetUP_Click();
    void cmdSaveRef_Click();
    void cmdFKPrint_Click();
    void chkRaceView_Click();
    void chkDsp_Click(int Index);
    void optSave_Click(int Index);
    void optSetColor_Click(int Index);
    void optHenColor_Click(int Index);
    void optSyosai_Click(int Index);
    void picCol1_Click(int Index);
    void txtMai_Change();
    void txtRetu_Change();
    void vsbMai_Change();
    void vsbRetu_Change();

    // The colour dialog of a box edit; tests put their own in its place. Nothing when
    // the user cancels.
    using ColorPicker = std::function<std::optional<long>(long initial)>;
    static ColorPicker setColorPicker(ColorPicker picker);

private:
    void buildSaveTab(QWidget* tab);
    void buildDisplayTab(QWidget* tab);
    void buildColorTab(QWidget* tab);
    void buildPrintTab(QWidget* tab);
    void buildViewerTab(QWidget* tab);

    void Save_load();
    void DspItem_load();
    void FKColor_load();

    bool Save_Check();
    bool Save_Step();
    bool DspItem_Step();
    void FKColor_Step();

    // Colour boxes: 1 white, 2 black, 3 to 14 the palette; painting one or all.
    void setBoxColors(const SilksPalette& palette);
    void paintBox(int n);
    void paintBoxes();
    // The set the tab shows, as step 6 of the chart puts it back.
    void restoreBoxes();
    // The chart's swatches on picPrint; its titles and names go to the printer as text.
    void composeChart();
    void printChartTexts(Printer& printer);

    void dirList_Changed(const QString& folder);
    void drvList_Change();
    // The change of the record folder to `to`, chosen in the data service's dialog: told,
    // and a week read from another folder emptied after a question; false keeps the folder.
    bool recordFolderChange(const QString& to);

    OptionHost host_;
    int SaveChoice = 0;
    bool deleteAnswered_ = false;
    int SyosaiTab = 0;
    QString OriginSetup = "0";
    QFileSystemModel* folders_ = nullptr;
};
