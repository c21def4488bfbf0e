#pragma once
#include <QString>
#include <QStringList>

class QLabel;

// The lines of a label's text as the label lays them out at its width (its own line breaks
// and the ones its wrapping makes), the invisible break marks U+200B and U+2060 left out.
QStringList laidOutLines(const QLabel& label);

// The lines of a question as a message box with the answers Yes and No shows them.
QStringList shownLines(const QString& prompt);

// True when every line ends where a phrase ends (after 、 。 ？ ！ 」 or ）, or before a
// line that opens with （ or 「), never inside a word.
bool breaksAtPhrases(const QStringList& lines);
