#pragma once
#include <QMainWindow>
#include <QString>

class QAction;
class QTextBrowser;
class QUrl;

// The program's help: a folder of HTML pages, its default topic index.html and its
// contents contents.html. The help window shows the contents on the left and the page on
// the right; a link in either opens its page, the back and forward buttons walk the pages
// seen, an http or https link opens in the browser.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpFolder, QWidget* owner = nullptr);

    // Shows the default topic.
    void showDefaultTopic();

    QTextBrowser* contents;
    QTextBrowser* page;
    QAction* actBack;
    QAction* actForward;
    QAction* actHome;

private:
    void pageChanged(const QUrl& url);

    QString folder_;
};

// Opens the help in the folder on its default topic, in the help window of the owner (made
// the first time, afterwards restored when minimised and brought to the front, active).
void OpenHelp(QWidget* owner, const QString& helpFolder);
