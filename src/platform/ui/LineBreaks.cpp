/*
 * Adds and removes the invisible marks: breakingAtPhrases joins characters except at phrase edges
 * and after a slash, unbroken joins every pair, and withoutBreakMarks strips both marks again.
 */
#include "platform/ui/LineBreaks.h"

namespace {

constexpr QChar kWordJoiner(0x2060);
constexpr QChar kBreakHere(0x200B);

} // namespace

QString breakingAtPhrases(const QString& text)
{
    static const QString phraseEnds = QStringLiteral("、。，．？！」』）：:　 ");
    static const QString phraseStarts = QStringLiteral("（「『　 ");
    QString marked;
    marked.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        marked += c;
        // The last character counts as followed by a newline, so nothing is added after it, and no
        // mark goes beside CR or LF or inside a surrogate pair. "ab、c" becomes a, joiner, b,
        // joiner, 、, c.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar('\n');
        if (c == '\r' || c == '\n' || next == '\r' || next == '\n' || c.isHighSurrogate())
            continue;
        if (c == '/')
            marked += kBreakHere;
        else if (!phraseEnds.contains(c) && !phraseStarts.contains(next))
            marked += kWordJoiner;
    }
    return marked;
}

QString unbroken(const QString& text)
{
    QString joined;
    for (const QChar c : text) {
        if (!joined.isEmpty())
            joined += kWordJoiner;
        joined += c;
    }
    return joined;
}

QString withoutBreakMarks(const QString& text)
{
    return QString(text).remove(kWordJoiner).remove(kBreakHere);
}
