// The help shipped in the build's program folder: every page and picture a link names is
// there, every page is in the contents, and the pictures of the windows were taken.
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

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
