/*
 * Cuts fixed-width CP932 fields by 1-based byte position and pads bytes past the record's end as
 * blanks.
 */
#include "import/basStructure.h"

#include "platform/text/Text.h"

QString Field_Cut(const QByteArray& record, int& position, int length)
{
    QString text;
    if (length > 0)
        Field_CutInto(text, 0, record, position, length);
    position += length;
    return text;
}

void Field_CutInto(QString& text, qsizetype from, const QByteArray& record, int position, int length)
{
    const QByteArrayView bytes = fieldBytes(record, position, length);
    fromCp932Into(text, from, bytes);
    // Pads one blank per missing byte: 4 bytes asked with 1 present adds 3 blanks.
    if (bytes.size() < length)
        text.resize(text.size() + length - bytes.size(), u' ');
}
