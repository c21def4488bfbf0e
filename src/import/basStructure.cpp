#include "import/basStructure.h"

#include "platform/text/Text.h"

#include <algorithm>

QString Field_Cut(const QByteArray& record, int& position, int length)
{
    const int start = position - 1;
    position += length;
    if (length <= 0)
        return {};
    const int available = start < 0 ? 0 : std::clamp(static_cast<int>(record.size()) - start, 0, length);
    QString text = available > 0 ? fromCp932(record.sliced(start, available)) : QString();
    if (available < length)
        text.append(QString(length - available, u' '));
    return text;
}
