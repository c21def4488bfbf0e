/*
 * Finds out where text lines actually break by re-laying out a label's text in a QTextDocument
 * with the label's font and content width, then reading back each layout line. shownLines opens a
 * real Yes/No message box and hands its text label to laidOutLines. breaksAtPhrases then judges
 * whether those lines end at Japanese phrase boundaries.
 */
#include "support/TextLines.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

QStringList laidOutLines(const QLabel& label)
{
    QTextDocument laid;
    laid.setDefaultFont(label.font());
    // Zero margin gives the text the full content width, as the label itself does.
    laid.setDocumentMargin(0);
    // Mirrors the label's own choice: explicit RichText, or AutoText whose text looks like markup.
    if (label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text())))
        laid.setHtml(label.text());
    else
        laid.setPlainText(QString(label.text()).replace("\r\n", "\n").replace('\r', '\n'));
    laid.setTextWidth(label.contentsRect().width());
    laid.size();   // lays the text out
    QStringList lines;
    for (QTextBlock block = laid.begin(); block.isValid(); block = block.next())
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength()).remove(QChar(0x200B)).remove(QChar(0x2060));
        }
    return lines;
}

QStringList shownLines(const QString& prompt)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), prompt,
                    QMessageBox::Yes | QMessageBox::No);
    box.show();
    // Lets the shown box lay out and size its label before the label's width is read.
    QApplication::processEvents();
    // qt_msgbox_label is the object name QMessageBox gives its text label; if it is not found, the
    // result is empty.
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    return label ? laidOutLines(*label) : QStringList{};
}

bool breaksAtPhrases(const QStringList& lines)
{
    static const QString phraseEnds = QStringLiteral("、。？！」）");
    static const QString phraseStarts = QStringLiteral("（「");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString end = lines[i].trimmed();
        const QString next = i + 1 < lines.size() ? lines[i + 1].trimmed() : QString();
        // A line fails only when it is non-empty, does not end on a phrase end, and the next line
        // does not open with a bracket. The last line is checked against an empty next line.
        // Example: "保存しますか" followed by "？" fails on the first line.
        if (!end.isEmpty() && !phraseEnds.contains(end.back()) && !(!next.isEmpty() && phraseStarts.contains(next.front())))
            return false;
    }
    return true;
}
