#pragma once
#include "card/MainView.h"
#include "mainwin/MainSettings.h"
#include "platform/jvlink/JVLink.h"
#include "platform/ui/PictureBox.h"
#include "print/card/PageRoutines.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class PdfNotice;
class PictureView;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class Recordset;
class VbScrollBar;
class frmHarai;
class frmHenko;
class frmRace;
class frmWakPrint;
struct KaisaiHost;
struct TokubetuHost;

// The main window: menus, toolbar, venue and race buttons, the header boxes and the card
// canvas Picture4 with its viewport and scroll bars. Its design places are in twips and
// land at 15 twips a pixel. The windows it opens see it as a MainView.
class frmMain : public QMainWindow, public MainView {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // Start-up. False when the program must end at once (another copy runs, or the data
    // folder or its databases cannot be made).
    bool Form_Load();
    // Reopens the meeting day LastYMD from the meeting index.
    void Kaisai_Check();
    // Change_Read for the day just opened. Changes that cannot be read are told once, with
    // the database's text, so that no card of the day passes for complete.
    void readDayChanges();

    // The silks picture of FukuStr on the card canvas (at FukuX, FukuY) and on the scratch
    // canvas Picture5 (at 0, 0), the last for the quiz.
    void FukuDisp();
    void FukuDisp2();
    void FukuDisp3();

    // Empties the date, meeting, weather, going and race texts and the card canvas and
    // hides the venue and race buttons.
    void clearDay();
    // Disables every command that needs a day or a race, as the window has them with no day
    // shown.
    void disableDayCommands();
    // The commands that need a day, after the meeting window picked one (chosen) or deleted
    // the shown day's data: only the day's own commands come back; the odds and result
    // commands wait for a race.
    void setMeetingDayCommands(bool chosen);
    // What the meeting window reads and changes of the main window.
    KaisaiHost kaisaiHost();
    // clearDay, then the date of the meeting keys' day and a venue button for each venue
    // that has a name (1 to 3), whose code goes into KaisaiJyoCD.
    using VenueTexts = std::array<QString, 4>;
    void showMeetingDay(const QString& kaisaiBi, const VenueTexts& venues, const VenueTexts& venueCodes);
    // Enables or disables a command (menu entry or toolbar button). A command whose window
    // is not part of the program stays disabled; CommandEnabled tells the state it was given.
    void setCommandEnabled(QObject* command, bool enabled);
    static bool CommandEnabled(const QObject* command);

    // What the windows it opens read of it (MainView).
    ShownRace shownRace() const override;
    QString venueCaption(int index) const override;
    const PictureBox& cardCanvas() const override;
    const PictureBox& markPicture() const override;
    std::optional<VideoMessage> playRaceVideo(const QString& key) override;

    // Placement in twips (the window with its frame) and the inside in pixels.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    int ScaleWidth() const;
    int ScaleHeight() const;
    void setPlacement(double left, double top, double width, double height);

    // Canvases: the card, the title picture and its two images, the working pictures.
    PictureBox Picture4Box;
    PictureBox picTitleBox;
    PictureBox picTitle1;
    PictureBox picTitle2;
    PictureBox Picture5;
    PictureBox Picture6;
    PictureBox picBosi;
    PictureBox picBosi1;
    PictureBox picUKigo;
    PictureBox picFkBosi;

    // Controls by their names; arrays indexed from 1 (menus by their indices).
    QGroupBox* Frame1;
    QToolButton* cmdTbKaito;
    QToolButton* cmdTbHenko;
    QToolButton* cmdTbPrint1;
    QToolButton* cmdTbSho;
    QToolButton* cmdTbToku;
    QToolButton* cmdTbOddsGet;
    QToolButton* cmdTbHarai;
    QToolButton* cmdTbQuiz;
    QToolButton* cmdTbUnm;
    QGroupBox* Frame2;
    std::array<QPushButton*, 4> cmdKai{};
    QGroupBox* Frame4;
    std::array<QPushButton*, 13> cmdRaceNum{};
    QLineEdit* txtYMD;
    QLineEdit* txtKaisai;
    QLineEdit* txtTenko;
    QLineEdit* txtBaba;
    QPushButton* cmdView;
    QPushButton* cmdTKNext;
    QPushButton* cmdTKPrev;
    QPushButton* cmdTKPrint;
    QLineEdit* txtTokubetu;
    QLineEdit* txtRno;
    QLineEdit* txtRnm;
    QLineEdit* txtRnm2;
    QLineEdit* txtRnm3;
    std::array<QLabel*, 3> Label1{};
    PictureView* picTitle;
    QWidget* Picture3;
    PictureView* Picture4;
    VbScrollBar* scrVPic4;
    VbScrollBar* scrHPic4;
    QListWidget* lstUOzz;
    QCheckBox* chkNew;
    QPushButton* cmdFuku;
    // Names the PDF files of the last print.
    PdfNotice* pdfNotice;

    QMenu* mnuFile;
    QMenu* mnuOption;
    QMenu* mnuHelp;
    std::map<int, QAction*> mnuFileItem;
    std::map<int, QAction*> mnuOptItem;
    std::map<int, QAction*> mnuHelpItem;
    QMenu* mnuOptDirection;
    QAction* mnuOptItemHo1;
    QAction* mnuOptItemHo2;

    void mnuFileItem_Click(int Index);
    // File item 41 and cmdTbHenko: the change information window (frmMain_Henko.cpp).
    void Henkojoho_Show();
    // File item 32: the reference lists of the day, the shown race cleared first
    // (frmMain_Reference.cpp).
    void referencePrint();
    void chkNew_Click();

    // The silks games: the Option commands 三択クイズ (21) and 馬名確認 (23) with their
    // toolbar buttons, and the quiz run. The name game's window lives from its first
    // opening until the user closes it from its title bar.
    void mnuOptItem_Click(int Index);
    void DispSub3();

    // The odds window (frmMain_OddsWindow.cpp): the Option command 35 and a shift-click on a runner.
    void OddsMenu_Click();
    void OddsShift_Click();

    // Race card: venue and race buttons, header texts, the card and its mouse and scroll
    // bars (frmMain_Card.cpp).
    void cmdKai_Click(int Index);
    void cmdRaceNum_Click(int Index);
    void RaceTitle_Disp();
    void DispSub1();
    void DispSub2();
    void Some1_sub();
    void Some2_sub();
    void Picture4_MouseUp(int Button, int Shift, double X, double Y);
    void scrHPic4_Change();
    void scrVPic4_Change();
    // The button colour as last painted (24-bit, red low), -1 for the button face.
    static long ButtonColor(const QPushButton* button);

    // Payouts and results (frmMain_Harai.cpp): the Option command 払戻金・成績情報 (33) and
    // cmdTbHarai show the payout window, or bring it forward when it is open.
    void Harai_Show();
    // Runner detail (detail/frmMain_Detail.cpp): a plain click on a runner of the card and
    // the detail command open the detail window on SelUmaban.
    void Meisai_CardClick();
    void mnuOptDetail_Click();
    void Meisai_Show();
    // The detail window is hidden while the main window is minimized.
    void Meisai_FollowMain();
    // Help menu and the card direction (frmMain_Commands.cpp).
    void mnuHelpItem_Click(int Index);
    void mnuOptItemHo1_Click();
    void mnuOptItemHo2_Click();

    // Next week's special races (frmMain_Toku.cpp): the header of the picked race, the
    // registrant-list mode, its first page, the page pair and the paging buttons.
    void showTokuHeader(const Recordset& race);
    void enterTokuMode();
    void showTokuFirstPage();
    // What the special races' window reads and changes of the main window.
    TokubetuHost tokubetuHost();
    void DispToku(const QString& lnkYear, const QString& lnkMonthDay, const QString& lnkJyoCD,
                  const QString& lnkRaceNum, const QString& lnkSNum, const QString& lnkENum);
    void DispToku2(const QString& lnkSNum, const QString& lnkENum);
    void cmdTKNext_Click();
    void cmdTKPrev_Click();
    // Prints the whole registrant list through printPages.NewPrintSub1 (frmMain_Print.cpp).
    void cmdTKPrint_Click();

    // Race video (frmMain_Video.cpp): availability after a race is drawn, and the button.
    void cmdView_Click();
    // The race-card and newspaper print (frmMain_Print.cpp): File 31 and cmdTbPrint1 open
    // the print dialog, which calls these page routines (a test puts its own).
    PageRoutines printPages;

    // The data-service control of the main window; tests put their own in its place.
    std::unique_ptr<JVLink> JVLink1;

    // The temporary change window (frmMain_TempChange.cpp): opened on the runner SelUmaban,
    // unloaded whenever another day, venue or race is shown; null while none is loaded.
    void showHenko();
    void unloadHenko();
    frmHenko* Henko() const;

    // The frame-only card (File 35) with its entry window, and the loaned-silks sheet
    // (File 36) (frmMain_WakPrint.cpp). The frame card dialog is null while not loaded.
    void wakPrint();
    void showWakPrint();
    void openWakuEntry();
    void wakuCardClick(double X);
    void kasifk();
    frmWakPrint* WakPrint() const { return wakPrint_; }

private:
    // What the main window stops showing: each change closes the windows that belong to
    // what went (closeFollowers keeps the one list of them).
    enum ShownChange { DayChange = 1, VenueChange = 2, RaceChange = 4, ModeChange = 8 };
    void closeFollowers(int change);
    void unloadHarai();

    void buildCommands();
    void cardReset(int command);
    void specialRaces();
    void oddsFetch();
    void compaction();
    void cardDirection(int direction);
    // Redraws in the direction chosen while the last drawing ran, if any.
    void applyKeptDirection();
    // Draws the shown race's card again, then a direction chosen meanwhile.
    void redrawCard();
    // Runs a drawing of the card under the windows' database-error guard: a failure is
    // reported and leaves the card empty (emptyCard), never half drawn. False when it failed.
    bool drawingCard(const std::function<void()>& draw);
    // The card area as a chosen venue leaves it: no card, no race header texts, no command
    // that needs a race.
    void emptyCard();
    // DataCn back on the shown day's own database after the saved weeks were converted.
    void followShownDay();
    void drawTokuPage(bool firstPage);
    void RaceView_Check();
    void setupCard();
    void paintButton(QPushButton* button, long color);
    void showWeather();
    int keptDirection_ = 0;   // chosen while a drawing ran; 0 for none
    int KaiBtnIdx = 0;
    int RaceBtnIdx = 0;
    std::array<bool, 13> raceCancelled_{};   // by race button: the race is cancelled

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildToolbar(QWidget* form);
    void buildHeader(QWidget* form);
    void buildCard(QWidget* form);
    void buildMenus();
    void drawTitleImages();
    void buildGames();
    void buildHenko();
    void buildPayouts();
    void buildOdds();
    void showOdds();
    void buildDetail();
    // Settings and data recovery (frmMain_Settings.cpp): Option 11 and File 11.
    void buildSettings();
    void mnuOptSettings_Click();
    void mnuFileRecov_Click();
    // The main window emptied of a week reset by the data recovery (or of a day that no
    // longer opens: weekReset false).
    void resetRecoveredWeek(bool weekReset);
    void buildPrint();
    void cardPrint();
    void buildWakPrint();
    // The header boxes show the race being printed (NowRace) under the meeting text given.
    void showPrintedRace(const QString& meeting);

    void Form_QueryUnload();
    void Form_Resize();
    // A close of the window while a print runs (its window manager's close gets through
    // while the print waits on the print system, the window answering) waits for the print
    // to end and the user to have read what became of it; the window then closes.
    static bool printRuns();
    void closeOncePrinted();
    QTimer* closeAfterPrint_ = nullptr;

    QSet<const QObject*> builtCommands_;
    frmRace* raceGame_ = nullptr;
    QPointer<frmHenko> henko_;
    QPointer<frmHarai> harai_;
    frmWakPrint* wakPrint_ = nullptr;
    void settleStartPlacement();

    double placedWidth_ = 0;
    double placedHeight_ = 0;
    QSize placedFrame_;   // the frame that the last placement allowed for
    // The start-up placement, until the window has the frame it allows for.
    std::optional<Placement> startPlacement_;
    // The exit stores the meeting day as the one to reopen; not after a recovery emptied
    // the week, until a day is shown again.
    bool dayToReopen_ = true;
};

// The main window of the running program; null before it is made and after it is gone.
frmMain* mainForm();

// The date text of a meeting day: the year, 年, month and day right-aligned in two
// characters with 月 and 日, then the weekday in parentheses (the last three characters
// of the index's 開催日).
QString meetingDateText(const QString& year, const QString& monthDay, const QString& kaisaiBi);
