// The help shipped in the build's program folder: every page and picture a link names is
// there, every page is in the contents, the pictures of the windows were taken, and the
// names it quotes are the captions of the windows themselves.
#include "MainWindowFixture.h"
#include "changes/frmHenko.h"
#include "changes/frmHenkojoho.h"
#include "detail/frmMeisai.h"
#include "download/frmDataImport.h"
#include "download/frmTokuDown.h"
#include "mainwin/frmKaisai.h"
#include "mainwin/frmKen.h"
#include "mainwin/frmTokubetu.h"
#include "odds/frmOdds3.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/QtTranslation.h"
#include "print/card/frmFKPrint.h"
#include "print/card/frmKasifk.h"
#include "print/card/frmPrnMSG.h"
#include "print/card/frmWakPrint.h"
#include "print/detail/frmMeisaiPrint.h"
#include "print/reference/frmPrint.h"
#include "recordfolder/RecordFolderDialog.h"
#include "results/frmHarai.h"
#include "results/frmSeiseki.h"
#include "settings/frmOption.h"
#include "settings/frmRecov.h"
#include "silks/frmQuiz.h"
#include "silks/frmRace.h"
#include "support/TestProgramFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

QString helpFolder()
{
    return TestProgramFolder::builtProgramFolder() + "/davozor";
}

QString readPage(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return QString::fromUtf8(file.readAll());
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
        const QString page = readPage(path);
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
    for (const QString& link : linksOf(readPage(helpFolder() + "/contents.html")))
        listed.insert(link);
    for (const QString& name : pages()) {
        if (name != "contents.html")
            EXPECT_TRUE(listed.contains(name)) << qPrintable(name);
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

// The names a page quotes as the names of the windows' parts: every 「…」 outside the texts
// the program shows (messages and marks, written in <samp>).
QStringList quotedNames(const QString& page)
{
    static const QRegularExpression shownText("<samp>.*?</samp>", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression quoted("「([^「」]*)」");
    QString names = page;
    names.remove(shownText);
    QStringList found;
    for (const auto& m : quoted.globalMatch(names))
        found << m.captured(1);
    return found;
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
        captions_ = captionsOf(w);
        for (const auto& window : windows_)
            captions_.unite(captionsOf(*window));
    }

    void TearDown() override
    {
        windows_.clear();
        QCoreApplication::removeTranslator(translator_);
        delete translator_;
    }

    template <class Window>
    Window& window() const
    {
        for (const auto& w : windows_)
            if (auto* found = dynamic_cast<Window*>(w.get()))
                return *found;
        throw std::logic_error("no such window");
    }

    QSet<QString> captions_;

private:
    QTranslator* translator_ = nullptr;
    MsgBoxScript boxes_;   // a window that reads the empty week at once says so in a box
    int prnRetu_ = 1, prnMaisu_ = 1, dialupCut_ = 0, raceView_ = 0, viewCheck_ = 0, columns_ = 0;
    QString originDir_;
    std::vector<std::unique_ptr<QWidget>> windows_;
};

} // namespace

TEST_F(HelpCaptionsTest, EveryQuotedNameIsTheCaptionOfAWindowsPart)
{
    int quotes = 0;
    for (const QString& name : pages()) {
        for (const QString& quoted : quotedNames(readPage(helpFolder() + "/" + name))) {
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
        const QStringList quoted = quotedNames(readPage(helpFolder() + "/" + c.page));
        for (const QString& name : c.names)
            EXPECT_TRUE(quoted.contains(asRead(name))) << qPrintable(name);
    }
}

// Every page opens in the help window under its own title (a picture of each is saved).
TEST_F(HelpCaptionsTest, EveryPageOpensInTheHelpWindowUnderItsTitle)
{
    HelpWindow& help = window<HelpWindow>();
    help.resize(960, 900);
    help.show();
    for (const QString& name : pages()) {
        SCOPED_TRACE(qPrintable(name));
        help.page->setSource(QUrl::fromLocalFile(helpFolder() + "/" + name));
        static const QRegularExpression title("<title>(.*)</title>");
        EXPECT_EQ(help.page->documentTitle(), title.match(readPage(helpFolder() + "/" + name)).captured(1));
        EXPECT_EQ(help.windowTitle(), "ヘルプ - " + help.page->documentTitle());
        saveScreenshot(help, "help-page-" + QFileInfo(name).baseName());
    }
}
