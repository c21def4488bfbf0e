/*
 * Loads a comma-separated code table into memory and answers name lookups from it. FileName stores
 * the path and reads the file at once. File_Read splits each CR LF line with Line_Split and
 * indexes the first line of every (table, code) pair. GetCodeName answers only while loaded_ is
 * set.
 */
#include "access/CodeConv.h"

#include "platform/text/Text.h"
#include "platform/ui/MsgBoxHook.h"

#include <QFile>

void clsCodeConv::FileName(const QString& strFile)
{
    fileName_ = strFile;
    File_Read();
}

void clsCodeConv::File_Read()
{
    entries_.clear();
    firstEntry_.clear();
    // Set before reading so that any failing step below, including a bad line in Line_Split, can
    // clear it.
    loaded_ = true;
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly)) {
        CoreMsgBox(file.errorString() + "\n" + fileName_);
        loaded_ = false;
        return;
    }
    const QString text = fromCp932(file.readAll());
    if (text.isEmpty()) {
        loaded_ = false;
        return;
    }
    // Text after the last CR LF is no line.
    qsizetype start = 0;
    for (qsizetype end; (end = text.indexOf(QLatin1String("\r\n"), start)) >= 0; start = end + 2) {
        entries_.push_back(Line_Split(text.mid(start, end - start)));
        const CodeEntry& entry = entries_.back();
        const std::pair<QString, QString> key{entry.CodeNo, entry.Code};
        if (!firstEntry_.contains(key))   // the first line of a code answers
            firstEntry_.insert(key, static_cast<int>(entries_.size() - 1));
    }
}

clsCodeConv::CodeEntry clsCodeConv::Line_Split(const QString& line)
{
    const qsizetype first = line.indexOf(',');
    const qsizetype second = first < 0 ? -1 : line.indexOf(',', first + 1);
    // A bad line still yields an empty entry and reading goes on, but the service stays unloaded.
    if (second < 0) {
        CoreMsgBox("CSVファイルが不正です");
        loaded_ = false;
        return {};
    }
    return {line.left(first), line.mid(first + 1, second - first - 1), line.mid(second + 1)};
}

QString clsCodeConv::GetCodeName(const QString& strCodeNo, const QString& StrCode, int intNo) const
{
    if (!loaded_ || intNo < 1)
        return {};
    const auto found = firstEntry_.constFind({strCodeNo, StrCode});
    if (found == firstEntry_.constEnd())
        return {};
    // Example: the line "2003,A,x,y" keeps Names "x,y", so intNo 2 gives "y" and intNo 3 gives
    // empty.
    const QStringList names = entries_[found.value()].Names.split(',');
    return intNo <= names.size() ? names[intNo - 1] : QString();
}
