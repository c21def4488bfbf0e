#pragma once
#include <QHash>
#include <QString>

#include <utility>
#include <vector>

// The code-table service: loads CodeTable.csv (CP932, one code a line ending in CR LF:
// table number, code, then the names separated by commas) and turns codes into names.
class clsCodeConv {
public:
    // Loads the file afresh. A file that cannot be read, an empty file, or a line with
    // fewer than two commas (each shows "CSVファイルが不正です") leaves the service unloaded.
    void FileName(const QString& strFile);

    // Name intNo (from 1) of code StrCode in table strCodeNo, both compared exactly;
    // empty when the service is unloaded or the table, code or name is missing.
    QString GetCodeName(const QString& strCodeNo, const QString& StrCode, int intNo) const;

private:
    struct CodeEntry {
        QString CodeNo;
        QString Code;
        QString Names;
    };

    void File_Read();
    CodeEntry Line_Split(const QString& line);

    QString fileName_;
    std::vector<CodeEntry> entries_;
    QHash<std::pair<QString, QString>, int> firstEntry_;   // (table, code) -> first line
    bool loaded_ = false;
};
