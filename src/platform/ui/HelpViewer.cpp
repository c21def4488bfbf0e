#include "platform/ui/HelpViewer.h"

#include <algorithm>

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace {

const QString kDefaultTopic = QStringLiteral("index.html");
const QString kContents = QStringLiteral("contents.html");

bool isWebAddress(const QUrl& url)
{
    return url.scheme() == "http" || url.scheme() == "https";
}

// A page of the help, or a word that it is missing.
void showPage(QTextBrowser& browser, const QString& path)
{
    if (QFileInfo(path).isFile())
        browser.setSource(QUrl::fromLocalFile(path));
    else
        browser.setHtml("<p>ヘルプが見つかりません：" + QDir::toNativeSeparators(path).toHtmlEscaped() + "</p>");
}

// A new help window stands over its owner and inside the screen the owner is on, made
// smaller where the screen is smaller; its frame is taken to be the owner's.
void placeInsideScreen(QWidget& window, const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect ownerFrame = owner ? owner->frameGeometry() : area;
    const QRect ownerInside = owner ? owner->geometry() : area;
    const QSize frame = ownerFrame.size() - ownerInside.size();
    const QSize outer = (window.size() + frame).boundedTo(area.size());
    window.resize(outer - frame);
    QRect place(QPoint(0, 0), outer);
    place.moveCenter(ownerFrame.center());
    place.moveLeft(std::clamp(place.left(), area.left(), area.right() + 1 - place.width()));
    place.moveTop(std::clamp(place.top(), area.top(), area.bottom() + 1 - place.height()));
    window.move(place.topLeft());
}

} // namespace

HelpWindow::HelpWindow(const QString& helpFolder, QWidget* owner) : QMainWindow(owner), folder_(helpFolder)
{
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("ヘルプ");
    resize(960, 680);

    contents = new QTextBrowser;
    contents->setOpenLinks(false);
    page = new QTextBrowser;
    page->setOpenLinks(false);
    auto* split = new QSplitter;
    split->addWidget(contents);
    split->addWidget(page);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 740});
    setCentralWidget(split);

    QToolBar* bar = addToolBar("ヘルプ");
    bar->setMovable(false);
    actBack = bar->addAction("← 戻る", page, &QTextBrowser::backward);
    actForward = bar->addAction("進む →", page, &QTextBrowser::forward);
    actHome = bar->addAction("目次", this, &HelpWindow::showDefaultTopic);
    actBack->setEnabled(false);
    actForward->setEnabled(false);
    connect(page, &QTextBrowser::backwardAvailable, actBack, &QAction::setEnabled);
    connect(page, &QTextBrowser::forwardAvailable, actForward, &QAction::setEnabled);
    connect(page, &QTextBrowser::sourceChanged, this, &HelpWindow::pageChanged);

    // A help page opens in the page pane; a web address goes to the browser, and no other
    // kind of address is opened.
    auto follow = [this](const QTextBrowser* from, const QUrl& link) {
        const QUrl url = from->source().resolved(link);
        if (isWebAddress(url))
            QDesktopServices::openUrl(url);
        else if (url.isLocalFile())
            page->setSource(url);
    };
    for (QTextBrowser* browser : {page, contents})
        connect(browser, &QTextBrowser::anchorClicked, this, [follow, browser](const QUrl& link) { follow(browser, link); });

    showPage(*contents, QDir(folder_).filePath(kContents));
}

void HelpWindow::showDefaultTopic()
{
    showPage(*page, QDir(folder_).filePath(kDefaultTopic));
}

void HelpWindow::pageChanged(const QUrl&)
{
    const QString title = page->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("ヘルプ") : "ヘルプ - " + title);
}

void OpenHelp(QWidget* owner, const QString& helpFolder)
{
    auto* window = owner ? owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new HelpWindow(helpFolder, owner);
        placeInsideScreen(*window, owner);
    }
    window->showDefaultTopic();
    // A minimised window comes back as it was before (normal or maximised).
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
