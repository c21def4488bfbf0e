#pragma once
#include <QStringList>

// The first line of every prompt: a failed print's headline without the printer and the
// reason that follow it on the next line.
inline QStringList headlines(const QStringList& prompts)
{
    QStringList firstLines;
    for (const QString& prompt : prompts)
        firstLines << prompt.section('\n', 0, 0);
    return firstLines;
}
