/*
 * Reads the help pages the build puts in the program folder and picks out of their HTML what tests
 * check: one element by tag and id, the 「…」 names outside <samp>, and the <samp>「…」</samp> texts.
 * Each lookup is a regular expression over the page's text, not an HTML parser.
 */
#include "support/HelpPages.h"

#include "support/TestProgramFolder.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace helppages {

QString folder()
{
    return TestProgramFolder::builtProgramFolder() + "/davozor";
}

QString page(const QString& name)
{
    QFile file(folder() + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    return QString::fromUtf8(file.readAll());
}

QString part(const QString& html, const QString& tag, const QString& id)
{
    // The match is non-greedy and spans lines, so it takes the first element with that tag and id
    // up to the first closing tag of that tag; the id is escaped, the tag is not.
    const QRegularExpression element("<" + tag + R"(\s+id=")" + QRegularExpression::escape(id) + R"(">(.*?)</)" + tag
                                         + ">",
                                     QRegularExpression::DotMatchesEverythingOption);
    return element.match(html).captured(1);
}

QStringList quotedNames(const QString& html)
{
    static const QRegularExpression shownText("<samp>.*?</samp>", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression quoted("「([^「」]*)」");
    QString names = html;
    // The shown texts are removed first, so that a bracketed message inside <samp> is not counted
    // as a name.
    names.remove(shownText);
    QStringList found;
    for (const auto& m : quoted.globalMatch(names))
        found << m.captured(1);
    return found;
}

QStringList shownTexts(const QString& html)
{
    static const QRegularExpression shown("<samp>「(.*?)」</samp>", QRegularExpression::DotMatchesEverythingOption);
    QStringList found;
    for (const auto& m : shown.globalMatch(html))
        found << m.captured(1);
    return found;
}

} // namespace helppages
