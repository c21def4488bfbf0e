// The help shipped in the build's program folder: every page and picture a link names is
// there, every page is in the contents, the pictures of the windows were taken, the names
// it quotes are the captions of the windows themselves and the texts it shows are the
// program's own.
#include "MainWindowFixture.h"
#include "access/Connections.h"
#include "access/MainState.h"
#include "access/SharedState.h"
#include "changes/frmHenko.h"
#include "changes/frmHenkojoho.h"
#include "detail/frmMeisai.h"
#include "download/basDudirIZ.h"
#include "download/frmDataImport.h"
#include "download/frmTokuDown.h"
#include "mainwin/FirstStart.h"
#include "mainwin/frmKaisai.h"
#include "mainwin/frmKen.h"
#include "mainwin/frmTokubetu.h"
#include "odds/frmOdds3.h"
#include "odds/OddsWork.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/PrinterError.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/QtTranslation.h"
#include "print/card/frmFKPrint.h"
#include "print/card/frmKasifk.h"
#include "print/card/frmPrnMSG.h"
#include "print/card/frmWakPrint.h"
#include "print/card/WakuState.h"
#include "print/detail/frmMeisaiPrint.h"
#include "print/reference/frmPrint.h"
#include "recordfolder/RecordFolderDialog.h"
#include "recordfolder/RecordFolderLink.h"
#include "results/frmHarai.h"
#include "results/frmSeiseki.h"
#include "settings/frmOption.h"
#include "settings/frmRecov.h"
#include "silks/frmQuiz.h"
#include "silks/frmRace.h"
#include "support/FukupFile.h"
#include "support/HelpPages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using helppages::quotedNames;
using helppages::shownTexts;

QString helpFolder()
{
    return helppages::folder();
}

QString readPage(const QString& name)
{
    return helppages::page(name);
}

// The href and src targets of a page, as written.
QStringList linksOf(const QString& page)
{
    static const QRegularExpression link(R"re((?:href|src)\s*=\s*"([^"]*)")re");
    QStringList links;
    for (const auto& m : link.globalMatch(page))
        links << m.captured(1);
    return links;
}

QStringList pages()
{
    return QDir(helpFolder()).entryList({"*.html"}, QDir::Files);
}

} // namespace

TEST(HelpPages, EveryLinkResolvesToAShippedPageOrPicture)
{
    ASSERT_TRUE(QFileInfo(helpFolder() + "/index.html").isFile());
    ASSERT_TRUE(QFileInfo(helpFolder() + "/contents.html").isFile());
    for (const QString& name : pages()) {
        const QString path = helpFolder() + "/" + name;
        const QString page = readPage(name);
        EXPECT_TRUE(page.contains("<title>")) << qPrintable(name);
        for (const QString& link : linksOf(page)) {
            SCOPED_TRACE(qPrintable(name + " -> " + link));
            const QUrl url = QUrl::fromLocalFile(path).resolved(QUrl(link));
            ASSERT_TRUE(url.isLocalFile()) << "the help links only its own pages";
            const QString target = url.toLocalFile();
            EXPECT_TRUE(QFileInfo(target).isFile());
            EXPECT_TRUE(QFileInfo(target).absoluteFilePath().startsWith(QDir(helpFolder()).absolutePath()));
            if (target.endsWith(".png")) {
                const QImage picture(target);
                EXPECT_GE(picture.width(), 200);
                EXPECT_GE(picture.height(), 150);
            }
        }
    }
}

TEST(HelpPages, TheContentsListEveryPage)
{
    QSet<QString> listed;
    for (const QString& link : linksOf(readPage("contents.html")))
        listed.insert(link);
    for (const QString& name : pages()) {
        if (name != "contents.html") {
            EXPECT_TRUE(listed.contains(name)) << qPrintable(name);
        }
    }
}

// The card page names the colour the card draws each change in (the card tests read them
// off the drawn card: a scratch struck through in red, a changed jockey, weight or silks
// text in blue).
TEST(HelpPages, TheCardPageNamesTheColourOfEachChange)
{
    static const QRegularExpression row("<tr>(.*?)</tr>");
    const QString page = readPage("card.html");
    const struct {
        const char* change;
        const char* colour;
        const char* not_;
    } cases[] = {
        {"出走取消", "赤", "青"}, {"競走除外", "赤", "青"},     {"発走除外", "赤", "青"},
        {"騎手名", "青", "赤"},   {"斤量も", "青", "赤"},       {"服色を変えた", "青", "赤"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        QStringList rows;
        for (const auto& m : row.globalMatch(page))
            if (m.captured(1).contains(QString::fromUtf8(c.change)))
                rows << m.captured(1);
        ASSERT_EQ(rows.size(), 1) << qPrintable(rows.join('\n'));
        EXPECT_TRUE(rows[0].contains(QString::fromUtf8(c.colour))) << qPrintable(rows[0]);
        EXPECT_FALSE(rows[0].contains(QString::fromUtf8(c.not_))) << qPrintable(rows[0]);
    }
}

namespace {

// A caption as a user reads it: without its access key ("(&F)", "&") and the trailing "..."
// of a command that opens a window.
QString asRead(QString caption)
{
    static const QRegularExpression accessKey(R"(\(&.\))");
    caption.remove(accessKey).remove('&');
    if (caption.endsWith("..."))
        caption.chop(3);
    return caption.trimmed();
}

// What a window names: its title and the captions of its menus, commands, buttons (with the
// tool tips of the toolbar's glyph buttons), tabs, frames and labels.
QSet<QString> captionsOf(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        texts << b->text() << b->toolTip();
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
        texts << frame->title();
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    for (const QMenu* menu : window.findChildren<QMenu*>())
        texts << menu->title();
    for (const QAction* action : window.findChildren<QAction*>())
        texts << action->text();
    QSet<QString> captions;
    for (const QString& text : texts)
        if (const QString read = asRead(text); !read.isEmpty())
            captions.insert(read);
    return captions;
}

QStringList tabCaptions(const QTabWidget& tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs.count(); ++i)
        captions << tabs.tabText(i);
    return captions;
}

// Every window the help describes, built as the program builds it, over a main window.
class HelpCaptionsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        translator_ = installQtTranslation();   // the answers of the message boxes, in Japanese
        ASSERT_NE(translator_, nullptr);
        frmMain& w = start();
        windows_.emplace_back(new frmKaisai(KaisaiHost{w, {}, {}, {}, {}, {}, {}}));
        windows_.emplace_back(new frmTokubetu(TokubetuHost{w, {}, {}, {}}));
        windows_.emplace_back(new frmKen);
        windows_.emplace_back(new frmMeisai);
        windows_.emplace_back(new frmOdds3(OddsHeader{}));
        windows_.emplace_back(new frmHarai);
        windows_.emplace_back(new frmSeiseki);
        windows_.emplace_back(new frmHenkojoho);
        windows_.emplace_back(new frmHenko(HenkoHost{w.Picture4Box, w.Picture5, {}, {}, prnRetu_, prnMaisu_}));
        windows_.emplace_back(new frmOption(
            OptionHost{{}, {}, {}, prnMaisu_, prnRetu_, dialupCut_, raceView_, viewCheck_, originDir_}));
        windows_.emplace_back(new frmRecov({}));
        windows_.emplace_back(new frmQuiz(w.Picture5, nullptr));
        windows_.emplace_back(new frmRace(w.Picture4Box, columns_, *w.txtRno, nullptr));
        windows_.emplace_back(new frmFKPrint(FKPrintHost{}));
        windows_.emplace_back(new frmPrint(PrintDayView{}, 0, nullptr));
        windows_.emplace_back(new frmWakPrint(
            WakPrintHost{w.Picture4Box, w.Picture6, w.picBosi, w.picBosi1, w.picUKigo, {}, {}, {}}));
        windows_.emplace_back(new frmKasifk(w.Picture5));
        windows_.emplace_back(new frmMeisaiPrint(nullptr));
        windows_.emplace_back(new frmPrnMSG);
        windows_.emplace_back(new frmDataImport);
        windows_.emplace_back(new frmTokuDown);
        windows_.emplace_back(new RecordFolderDialog(QString()));
        windows_.emplace_back(new HelpWindow(helpFolder()));
        auto* box = new QMessageBox;   // the answers MsgBox offers
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
        windows_.emplace_back(box);
        // The change window as the frame-only card's entry, under its other title.
        entry_ = std::make_unique<frmHenko>(HenkoHost{w.Picture4Box, w.Picture5, {}, {}, prnRetu_, prnMaisu_});
        entry_->setWakuJob(WakuEntryJob{"11", 10, &w.picUKigo, {}, {}, {}});
        WakPrintMode = true;
        entry_->Form_Load();
        WakPrintMode = false;
        captions_ = captionsOf(w);
        captions_.unite(captionsOf(*entry_));
        for (const auto& window : windows_)
            captions_.unite(captionsOf(*window));
    }

    void TearDown() override
    {
        entry_.reset();
        windows_.clear();
        QCoreApplication::removeTranslator(translator_);
        delete translator_;
        QLocale::setDefault(QLocale::system());
    }

    template <class Window>
    Window& window() const
    {
        for (const auto& w : windows_)
            if (auto* found = dynamic_cast<Window*>(w.get()))
                return *found;
        throw std::logic_error("no such window");
    }

    std::vector<std::unique_ptr<QWidget>> windows_;
    QSet<QString> captions_;
    std::unique_ptr<frmHenko> entry_;
    MsgBoxScript boxes_;   // a window that reads the empty week at once says so in a box

private:
    QTranslator* translator_ = nullptr;
    int prnRetu_ = 1, prnMaisu_ = 1, dialupCut_ = 0, raceView_ = 0, viewCheck_ = 0, columns_ = 0;
    QString originDir_;
};

} // namespace

TEST_F(HelpCaptionsTest, EveryQuotedNameIsTheCaptionOfAWindowsPart)
{
    int quotes = 0;
    for (const QString& name : pages()) {
        for (const QString& quoted : quotedNames(readPage(name))) {
            ++quotes;
            EXPECT_TRUE(captions_.contains(quoted)) << qPrintable(name + ": 「" + quoted + "」");
        }
    }
    EXPECT_GE(quotes, 100);
}

// The pages name the parts a user is sent to: every tab of the tabbed windows, and the
// commands and boxes a page points at, in the window's words.
TEST_F(HelpCaptionsTest, ThePagesNameEveryTabAndThePartsTheyPointAt)
{
    const frmOption& option = window<frmOption>();
    const frmMeisai& detail = window<frmMeisai>();
    const struct {
        const char* page;
        QStringList names;
    } cases[] = {
        {"meisai.html", tabCaptions(*detail.tabMeisai) << detail.chkTaisen->text()},
        {"option.html", tabCaptions(*option.tabOption) << option.cmdJVSetting->text()
                                                        << window<RecordFolderDialog>().windowTitle()},
        {"files.html", {option.cmdJVSetting->text()}},
        {"odds.html", tabCaptions(*window<frmOdds3>().tabOdds)},
        {"harai.html", {window<frmHarai>().cmdKosin->text()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const QStringList quoted = quotedNames(readPage(c.page));
        for (const QString& name : c.names)
            EXPECT_TRUE(quoted.contains(asRead(name))) << qPrintable(name);
    }
}

// Every page opens in the help window under the name the contents give it (a picture of
// each is saved); the contents page itself under 目次.
TEST_F(HelpCaptionsTest, EveryPageOpensInTheHelpWindowUnderItsTitle)
{
    QMap<QString, QString> named{{"contents.html", "目次"}};
    static const QRegularExpression entry(R"re(<a href="([^"]+)">([^<]+)</a>)re");
    for (const auto& m : entry.globalMatch(readPage("contents.html")))
        named.insert(m.captured(1), m.captured(2));
    HelpWindow& help = window<HelpWindow>();
    help.resize(960, 900);
    help.show();
    for (const QString& name : pages()) {
        SCOPED_TRACE(qPrintable(name));
        ASSERT_TRUE(named.contains(name));
        help.page->setSource(QUrl::fromLocalFile(helpFolder() + "/" + name));
        EXPECT_EQ(help.windowTitle(), "ヘルプ - " + named.value(name));
        saveScreenshot(help, "help-page-" + QFileInfo(name).baseName());
    }
}

namespace {

// The caption of the frame that holds a control.
QString frameOf(const QWidget* control)
{
    const auto* frame = qobject_cast<const QGroupBox*>(control->parentWidget());
    return frame ? frame->title() : QString();
}

// The label that stands left of a control, at its height.
QString labelLeftOf(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->geometry().right() < control->x() && label->geometry().contains(label->x(), control->geometry().center().y()))
            return label->text();
    return {};
}

} // namespace

// The windows' own explanations quote the parts they send the user to as those read (the
// payout list's 「成績」 names what a click on a race shows, the window 競走成績).
TEST_F(HelpCaptionsTest, TheWindowsOwnTextsQuoteTheirPartsAsTheyRead)
{
    const QSet<QString> notParts{"成績"};
    std::vector<const QWidget*> shown{main.get(), entry_.get()};
    for (const auto& w : windows_)
        shown.push_back(w.get());
    int quotes = 0;
    for (const QWidget* window : shown)
        for (const QLabel* label : window->findChildren<QLabel*>())
            for (const QString& quoted : quotedNames(label->text())) {
                ++quotes;
                EXPECT_TRUE(captions_.contains(quoted) || notParts.contains(quoted))
                    << qPrintable(window->windowTitle() + ": 「" + quoted + "」");
            }
    EXPECT_GE(quotes, 3);
}

// The names the pages quote for the parts a user is sent to, each against the part of the
// live window it names, character for character (the widths of letters and digits too).
TEST_F(HelpCaptionsTest, TheQuotedNamesAreThoseOfTheLiveWindowsParts)
{
    const frmOption& option = window<frmOption>();
    const frmOdds3& odds = window<frmOdds3>();
    const frmSeiseki& result = window<frmSeiseki>();
    const frmWakPrint& frameCard = window<frmWakPrint>();
    frmMain& w = *main;
    const struct {
        const char* page;
        const char* name;   // as the page writes it
        QString live;       // as the window writes it
    } cases[] = {
        {"option.html", "ＪＶーＬｉｎｋの設定", frameOf(option.cmdJVSetting)},
        {"option.html", "JVLink設定", option.cmdJVSetting->text()},
        {"option.html", "JV-Link設定", window<RecordFolderDialog>().windowTitle()},
        {"option.html", "保存する（圧縮）", option.optSave[2]->text()},
        {"option.html", "ＪＲＡレーシングビュアー", frameOf(option.chkRaceView)},
        {"option.html", "１勝負服の印刷数", frameOf(option.txtMai)},
        {"option.html", "１列の枚数", labelLeftOf(option.txtMai)},
        {"option.html", "変更したい色をクリック", option.framFKChg->title()},
        {"option.html", "個別色の変更", frameOf(option.optHenColor[0])},
        {"option.html", "表示色", option.optHenColor[0]->text()},
        {"option.html", "印刷色", option.optHenColor[1]->text()},
        {"odds.html", "３連複", odds.tabOdds->tabText(4)},
        {"odds.html", "３連単", odds.tabOdds->tabText(5)},
        {"odds.html", "１着ながし", odds.Opt1N->text()},
        {"odds.html", "オッズ取得", w.mnuFileItem[45]->text()},
        {"odds.html", "オッズ表示", odds.windowTitle()},
        {"odds.html", "オッズの表示", w.mnuOptItem[35]->text()},
        {"meisai.html", "条件別成績", window<frmMeisai>().tabMeisai->tabText(2)},
        {"harai.html", "データ更新", window<frmHarai>().cmdKosin->text()},
        {"harai.html", "次 Ｒ", result.cmdNext->text()},
        {"harai.html", "前 Ｒ", result.cmdPrev->text()},
        {"henko.html", "出馬表(枠)の印刷", w.mnuFileItem[35]->text()},
        {"henko.html", "出馬表（枠のみ）の印刷", frameCard.windowTitle()},
        {"henko.html", "画面から入力する", frameCard.chkEnt->text()},
        {"henko.html", "開　始", frameCard.cmdStart->text()},
        {"henko.html", "枠印刷入力", entry_->windowTitle()},
        {"henko.html", "中央登録馬", entry_->chkChuou->text()},
        {"henko.html", "馬 主", entry_->lblNusi->text()},
        {"henko.html", "検索", entry_->cmdSerch->text()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(QString(c.page) + ": 「" + QString::fromUtf8(c.name) + "」"));
        EXPECT_EQ(asRead(c.live), QString::fromUtf8(c.name));
        EXPECT_TRUE(quotedNames(readPage(c.page)).contains(QString::fromUtf8(c.name)));
    }
}

// The windows keep controls they never show (the printer set-ups, the card print's copies),
// and no menu entry stands in for them: neither the README nor a help page names them.
TEST_F(HelpCaptionsTest, NoTextNamesAControlThatNoWindowShows)
{
    const frmFKPrint& card = window<frmFKPrint>();
    const struct {
        QWidget* window;
        QAbstractButton* control;
    } neverShown[] = {
        {&window<frmFKPrint>(), card.cmdPrinter},
        {&window<frmFKPrint>(), card.chkButani},
        {&window<frmMeisaiPrint>(), window<frmMeisaiPrint>().cmdPrinter},
        {&window<frmPrint>(), window<frmPrint>().cmdPrinter},
    };
    QFile readme(QStringLiteral(TARVIK_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    QMap<QString, QString> texts{{"README.md", QString::fromUtf8(readme.readAll()).remove('\n')}};
    for (const QString& name : pages())
        texts.insert(name, readPage(name).remove('\n'));
    QStringList entries;
    for (const QAction* action : main->findChildren<QAction*>())
        entries << asRead(action->text());
    for (const auto& c : neverShown) {
        const QString caption = asRead(c.control->text());
        SCOPED_TRACE(qPrintable(c.window->objectName() + " " + caption));
        c.window->show();
        EXPECT_FALSE(c.control->isVisibleTo(c.window));
        c.window->hide();
        EXPECT_FALSE(entries.contains(caption));
        for (auto text = texts.cbegin(); text != texts.cend(); ++text)
            EXPECT_FALSE(text.value().contains(caption)) << qPrintable(text.key());
    }
}

// The settings page says that ｷｬﾝｾﾙ changes nothing but the record folder, which the OK of
// its own dialog stored: a folder accepted there stays when the settings are cancelled.
TEST_F(HelpCaptionsTest, TheSettingsPageSaysTheRecordFolderDialogStoresItsFolder)
{
    const QString intro = readPage("option.html").section("</p>", 0, 0);
    EXPECT_TRUE(intro.contains("「ｷｬﾝｾﾙ」で変えずに閉じます。")) << qPrintable(intro);
    EXPECT_TRUE(intro.contains("画面「JV-Link設定」の「OK」を押したときに保存され")) << qPrintable(intro);
    EXPECT_TRUE(intro.contains("「設定」と「ｷｬﾝｾﾙ」のどちらを押してもそのまま")) << qPrintable(intro);

    const QString chosen = folder.path() + "/records";
    ASSERT_TRUE(QDir().mkpath(chosen + "/RACE"));
    frmOption& option = window<frmOption>();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<RecordFolderDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->txtFolder->setText(chosen);
        dialog->cmdOK->click();
    });
    boxes_.answer(vbYes);   // whatever the dialog asks before it takes the folder
    option.cmdJVSetting->click();
    option.cmdCancel->click();
    EXPECT_EQ(RecordFolder(), chosen);
}

// The texts the pages show as the program's own (<samp>) are the program's texts, each read
// from the window that shows it or from the message the program gives. The texts that the
// program composes at run time, the marks of the meeting days' rows, their deletion
// questions and the messages of the start and of a download, which the start-up, meeting
// selection and download tests read, are named.
TEST_F(HelpCaptionsTest, TheShownTextsAreTheProgramsOwn)
{
    // The last message a command gives.
    auto said = [this](const std::function<void()>& command) {
        const qsizetype before = boxes_.prompts().size();
        command();
        return boxes_.prompts().size() > before ? boxes_.prompts().last() : QString();
    };
    // The text that every one of several places shows; all of them where they differ.
    auto oneText = [](const QStringList& texts) {
        return texts.count(texts.front()) == texts.size() ? texts.front() : texts.join(" / ");
    };
    writeFukupFile(folder.dataPath("fukup.dat"), fictionalOwners(20));
    const QString origin = folder.path() + "/not-set-up/origin";
    DataCn.Open(folder.makeDataDb());   // an empty week
    frmHenkojoho& changes = window<frmHenkojoho>();
    changes.Form_Load();
    entry_->txtNusi->setText("ｚｚｚ");
    entry_->cmdSerch->click();
    QMap<QString, QString> program{
        {"データがありません", window<frmHarai>().lblNoData->text()},
        {"印刷中です！", window<frmPrnMSG>().Label2->text()},
        {"プリンターエラーが発生しました！", printFailureText()},
        {"ディスクの空きが足りません", fileFaultText(ENOSPC)},
        {"PDF ファイルに出力", QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")},
        {"データなし", entry_->lstNusi->count() == 1 ? entry_->lstNusi->item(0)->text() : QString()},
        {"払戻金データはありません", said([&] {
             KaisaiDataKubun = "1";
             main->Harai_Show();
         })},
        {"オッズデータはありません", said([&] {
             CardKubun = "1";
             main->mnuFileItem_Click(45);
         })},
        {"オッズを取得して下さい！", said([] { OddsSel_Make("2026", "1220", "05", "11"); })},
        {"レコードフォルダの TOKU のファイルから読み込みます", window<frmTokubetu>().Label1->text()},
        {"「枠印刷入力」画面で終了ボタンを押して下さい", said([this] {
             WakPrintMode = HenkoOpen = true;
             entry_->close();
             WakPrintMode = HenkoOpen = false;
         })},
        {"変更情報なし", oneText({changes.txtTenkoBaba->toPlainText(), changes.txtTorikesi->toPlainText(),
                                changes.txtKisyu->toPlainText()})},   // all three lists
        {"データを復旧しました。開催日選択でデータ更新をして下さい。", said([this] {
             boxes_.answer(vbYes);
             frmRecov([](bool) {}).cmdStart_Click();
         })},
        {"「馬名の意味由来」がセットアップされていません。セットアップしますか？", said([&] {
             HoyuUpdate = "1";
             OriginDir = origin;
             QDir().mkpath(RecordFolder() + "/HOYU");   // origins to set up from
             QFile(RecordFolder() + "/HOYU/20261218160200.txt").open(QIODevice::WriteOnly);
             boxes_.answer(vbNo);
             offerOriginSetup();
         })},
    };
    // The record folder's messages, by their condition: the lines before the folder, read
    // as one.
    for (const auto& [code, kind] : {std::pair{JVSourceMissing, ""}, std::pair{JVSourceUnreadable, ""},
                                     std::pair{JVSourceEmpty, "レースのデータ（RACE）"},
                                     std::pair{JVSourceEmpty, "馬名の意味由来のデータ（HOYU）"}}) {
        const QString condition = recordFolderText(code, QString::fromUtf8(kind))
                                      .section("\r" + QDir::toNativeSeparators(RecordFolder()), 0, 0)
                                      .remove('\r');
        program.insert(condition, condition);
    }
    const QSet<QString> named{
        "PDFファイルに書き出しました：（ファイル名）　（フォルダ （フォルダの場所））",
        "（その週の開催日） のデータを削除しますか？",
        "直近のデータです。削除しますか？",
        "次のフォルダは存在しません。",
        "対象データはありませんでした",
        "プリントサーバー（サーバー名）が応答しません！",
        "プリンター （プリンター名） は削除されています！",
        "印刷を （プリンター名） に送りましたが、プリントサーバーが応答しないため、印刷されたかどうかわかりません！",
        "印刷はプリントサーバーに届いています（（プリンター名）-（番号））。もう一度印刷する必要はありません。",
        "確", "☆", "保", "済",
        "このプログラムは、既に起動されています！",
        "データの更新を終了しました",
        "払戻金が更新されました。",
        "正解です！",
    };
    for (const QString& name : pages()) {
        for (const QString& text : shownTexts(readPage(name))) {
            SCOPED_TRACE(qPrintable(name + ": 「" + text + "」"));
            if (!named.contains(text)) {
                ASSERT_TRUE(program.contains(text)) << "not compared with the program";
                EXPECT_EQ(program.value(text), text);
            }
        }
    }
}
