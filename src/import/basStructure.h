#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>

// Cuts `length` bytes at the 1-based byte `position` out of a CP932 record and decodes
// them; the position moves on by `length` whatever was there. Bytes past the end of the
// record read as half-width blanks, so a short record never reads beyond itself.
QString Field_Cut(const QByteArray& record, int& position, int length);
// The same text written over `text` from its character `from` on (0: in its place; its
// size: appended), so that its buffer serves again; the position stays where it is.
void Field_CutInto(QString& text, qsizetype from, const QByteArray& record, int position, int length);
// The bytes of such a field that lie within the record.
inline QByteArrayView fieldBytes(const QByteArray& record, int position, int length)
{
    const qsizetype start = position - 1;
    if (start < 0 || length <= 0 || start >= record.size())
        return {};
    return QByteArrayView(record.constData() + start, std::min<qsizetype>(length, record.size() - start));
}
