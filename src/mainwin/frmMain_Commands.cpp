// The main window's menu and toolbar commands: the card reset, next week's special
// races, compaction, the card direction and the help entries.
#include "mainwin/frmMain.h"

#include "access/Compaction.h"
#include "access/Connections.h"
#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "download/frmTokuDown.h"
#include "import/DownloadState.h"
#include "mainwin/BusyWhile.h"
#include "mainwin/frmTokubetu.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "platform/ui/frmSplash.h"
#include "recordfolder/RecordFolderLink.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QUrl>

namespace {

// The web pages of the Help menu: entry, settings key, default address.
constexpr struct {
    int index;
    const char* key;
    const char* address;
} kWebPages[] = {
    {11, "MorlinPage", ""},
    {12, "VelkaPage", ""},
    {13, "JRAVANPage", "https://jra-van.jp/"},
    {14, "JRAPage", "https://www.jra.go.jp/"},
    {15, "JVLinkPage", "https://jra-van.jp/dlb/sdv/"},
    {16, "ViewerPage", "https://jra-van.jp/"},
};

// The address of a web page of the Help menu from the settings; empty when it has none or
// when it is no http or https address (a file or a program is not opened from here).
QUrl webPageAddress(int index)
{
    for (const auto& page : kWebPages) {
        if (page.index != index)
            continue;
        const QUrl url(GetSetting("Help", QString::fromLatin1(page.key), QString::fromUtf8(page.address)).trimmed());
        const bool web = url.scheme() == "http" || url.scheme() == "https";
        return web && url.isValid() && !url.host().isEmpty() ? url : QUrl();
    }
    return {};
}

} // namespace

void frmMain::buildCommands()
{
    auto wire = [this](QObject* command, auto handler) {
        builtCommands_.insert(command);
        setCommandEnabled(command, CommandEnabled(command));
        if (auto* action = qobject_cast<QAction*>(command))
            connect(action, &QAction::triggered, this, handler);
        else
            connect(static_cast<QToolButton*>(command), &QToolButton::clicked, this, handler);
    };
    wire(cmdTbToku, [this] { mnuFileItem_Click(43); });
    wire(mnuFileItem[32], [this] { mnuFileItem_Click(32); });
    wire(mnuFileItem[43], [this] { mnuFileItem_Click(43); });
    wire(cmdTbOddsGet, [this] { mnuFileItem_Click(45); });
    wire(mnuFileItem[45], [this] { mnuFileItem_Click(45); });
    wire(mnuOptItem[41], [this] { mnuOptItem_Click(41); });
    wire(mnuOptItemHo1, [this] { mnuOptItemHo1_Click(); });
    wire(mnuOptItemHo2, [this] { mnuOptItemHo2_Click(); });
    for (int index : {0, 11, 12, 13, 14, 15, 16})
        wire(mnuHelpItem[index], [this, index] { mnuHelpItem_Click(index); });
    // A web page without an address cannot be chosen; the addresses are read as the menu opens.
    auto webPagesEnabled = [this] {
        for (const auto& page : kWebPages)
            setCommandEnabled(mnuHelpItem[page.index], !webPageAddress(page.index).isEmpty());
    };
    webPagesEnabled();
    connect(mnuHelp, &QMenu::aboutToShow, this, webPagesEnabled);

    connect(cmdTKNext, &QPushButton::clicked, this, &frmMain::cmdTKNext_Click);
    connect(cmdTKPrev, &QPushButton::clicked, this, &frmMain::cmdTKPrev_Click);
    connect(cmdTKPrint, &QPushButton::clicked, this, &frmMain::cmdTKPrint_Click);
}

// Empties the main window of its card before a command that changes what it shows.
void frmMain::cardReset(int command)
{
    closeFollowers(RaceChange);
    for (QLineEdit* box : {txtKaisai, txtRno, txtRnm, txtRnm2, txtRnm3, txtTokubetu})
        box->clear();
    if (command != 0) {
        txtTenko->clear();
        txtBaba->clear();
    }
    if (command != 35)
        txtTokubetu->hide();
    Picture4Box.Cls();
    Picture4->Refresh();
    cardColumns = 0;
    cmdView->setEnabled(false);
    if (KaiBtnIdx != 0)
        paintButton(cmdKai[KaiBtnIdx], -1);
    if (RaceBtnIdx != 0)
        paintButton(cmdRaceNum[RaceBtnIdx], -1);
    for (int n = 1; n <= 12; ++n)
        cmdRaceNum[n]->hide();
    for (QObject* c : std::initializer_list<QObject*>{cmdTbOddsGet, mnuFileItem[45], mnuOptItem[35], cmdTbSho,
                                                      mnuOptItem[31], cmdTbUnm, mnuOptItem[23]})
        setCommandEnabled(c, false);
    if (command == 0) {
        for (QPushButton* b : {cmdTKNext, cmdTKPrev, cmdTKPrint})
            b->hide();
    }
}

// File 43. With no meeting day shown the current week's database is opened, but only
// while no special registrations were downloaded yet.
void frmMain::specialRaces()
{
    closeFollowers(RaceChange);
    if (txtYMD->text().isEmpty()) {
        if (fromTime("TKFromTime") != kNoFromTime)
            return;
        DB_Close();
        if (!reportingDbErrors([] { DataCn.Open(dataPath("Data.mdb")); }))
            return;
        DBFileName = "Data.mdb";
    }
    // The special races and their download hand over to each other until one of them is
    // closed; a download run shows the races afresh.
    for (;;) {
        int asked;
        {
            frmTokubetu window(tokubetuHost());
            asked = window.exec();
        }
        if (asked != frmTokubetu::DownloadRequested)
            break;
        frmTokuDown download(nullptr, this);
        download.Form_Load();
        if (download.exec() != QDialog::Accepted)
            break;
    }
    unsetCursor();
}

// Option 41.
void frmMain::compaction()
{
    if (KaisaiDataKubun == "9" && isArchivedWeek(DBFileName)) {
        MsgBox("圧縮された保存データの最適化は出来ません");
        return;
    }
    if (MsgBox("データの最適化を行います。\rパソコンの性能によっては時間がかかる場合があります。",
               vbYesNo | vbQuestion | vbDefaultButton2)
        == vbNo)
        return;
    closeFollowers(DayChange);   // they read the connections that the compaction closes
    {
        PointerWhile pointer(this, Qt::BusyCursor);
        frmSplash::Instance().lblMsg->setText("最適化中");
        WaitBoxWhile waitBox;
        DB_Compact();
        frmSplash::Instance().lblMsg->setText("検索中！");
    }

    for (int i = 1; i <= 3; ++i) {
        cmdKai[i]->hide();
        cmdKai[i]->setText({});
    }
    for (QLineEdit* box : {txtKaisai, txtYMD, txtRno, txtRnm, txtRnm2, txtRnm3})
        box->clear();
    Picture4Box.Cls();
    Picture4->Refresh();
    cardColumns = 0;
    cmdView->setEnabled(false);
    for (int n = 1; n <= 12; ++n)
        cmdRaceNum[n]->hide();
    if (RaceBtnIdx != 0)
        paintButton(cmdRaceNum[RaceBtnIdx], -1);
    RaceBtnIdx = 0;
    disableDayCommands();
    setCommandEnabled(cmdTbToku, false);
    setCommandEnabled(mnuFileItem[43], false);
    for (QPushButton* b : {cmdTKNext, cmdTKPrev, cmdTKPrint})
        b->hide();
    txtTokubetu->clear();
    unsetCursor();
    KaisaiFound = false;
}

void frmMain::mnuOptItemHo1_Click()
{
    cardDirection(1);
}

void frmMain::mnuOptItemHo2_Click()
{
    cardDirection(2);
}

// Not gated by BusyFlag: a change that arrives while a card or page is drawn is kept, and
// applied once the drawing has ended (applyKeptDirection), so that a drawing never runs
// inside another.
void frmMain::cardDirection(int direction)
{
    mnuOptItemHo1->setChecked(direction == 1);
    mnuOptItemHo2->setChecked(direction == 2);
    SaveSetting("Disp", "方向", QString::number(direction));
    if (BusyFlag) {
        keptDirection_ = direction;
        return;
    }
    keptDirection_ = 0;
    CardDirection = direction;
    if (txtRno->text().isEmpty())
        return;
    PointerWhile pointer(this, Qt::BusyCursor);
    if (TokuMode) {
        drawTokuPage(false);
        return;
    }
    redrawCard();
}

void frmMain::redrawCard()
{
    const auto afterDrawing = qScopeGuard([this] { applyKeptDirection(); });
    drawingCard([this] {
        BusyWhile busy;
        Picture4Box.Cls();
        DispSub1();
        Picture4->Refresh();
        DispSub2();
    });
}

void frmMain::applyKeptDirection()
{
    if (keptDirection_ == 0 || BusyFlag)
        return;
    const int direction = keptDirection_;
    keptDirection_ = 0;
    if (direction != CardDirection)
        cardDirection(direction);
}

void frmMain::mnuHelpItem_Click(int Index)
{
    if (BusyFlag)
        return;
    if (Index == 0) {
        QDir::setCurrent(ProgramFolder());
        OpenHelp(this, ProgramFolder() + "/davozor");
        return;
    }
    const QUrl address = webPageAddress(Index);
    if (!address.isEmpty() && !QDesktopServices::openUrl(address))
        MsgBox("Webページを開けませんでした。ブラウザで次のアドレスを開いて下さい。\r" + address.toString());
}
