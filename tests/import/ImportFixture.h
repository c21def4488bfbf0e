#pragma once
#include "import/DownloadState.h"
#include "import/ImportEngine.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "support/RecordBuilder.h"
#include "support/TestProgramFolder.h"

#include <QMap>
#include <QString>

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// A week's database made from the template, open on `cn`, with the download state of a
// race-week download.
class ImportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        cn.Open(folder.makeDataDb());
        DownKind = "RACE";
        DownSpec = "RCVN";
        HaraiUpdated = false;
        OddsFileName.clear();
    }

    // The first row the query selects, by column name; NULL reads as "<NULL>". Empty when
    // the query selects nothing.
    QMap<QString, QString> row(const QString& sql, const QVariantList& params = {})
    {
        QMap<QString, QString> values;
        Recordset rs(cn, sql, params);
        if (rs.Eof())
            return values;
        for (int i = 0; i < rs.FieldCount(); ++i)
            values.insert(rs.FieldName(i), rs.IsNull(rs.FieldName(i)) ? "<NULL>" : rs.Text(i));
        return values;
    }

    int count(const QString& table, const QString& where = "1 = 1", const QVariantList& params = {})
    {
        Recordset rs(cn, "SELECT count(*) AS n FROM " + table + " WHERE " + where, params);
        return rs.Value("n").toInt();
    }

    // Every column of the row as the expected map says, and no other column.
    static void expectRow(const QMap<QString, QString>& stored, const QMap<QString, QString>& expected)
    {
        EXPECT_EQ(stored.size(), expected.size());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(stored.value(it.key(), "<missing>"), it.value()) << qPrintable(it.key());
    }

    // The table's columns in their order.
    QStringList tableColumns(const QString& table)
    {
        QStringList names;
        Recordset rs(cn, "PRAGMA table_info(" + table + ")");
        for (; !rs.Eof(); rs.MoveNext())
            names << rs.Text("name");
        return names;
    }

    TestProgramFolder folder;
    Connection cn;
};

// For tables of cases that name an importer class.
template <class T>
std::unique_ptr<ImportEngine> makeImporter(Connection& cn)
{
    return std::make_unique<T>(cn);
}

// How a test's layout says a field is stored.
enum class Stored { AsCut, Trimmed, English };

struct TestField {
    std::string column;
    int pos;
    int len;
    Stored stored = Stored::AsCut;
};

// A distinct value for field number `i` that fills the field, with the text it is stored as.
// A field too short for "i:" holds the last base-36 digits of i, so that neighbouring short
// fields (a run of one-byte flags) never hold the same value.
inline std::pair<QString, QString> distinctValue(int i, const TestField& f)
{
    if (f.stored == Stored::English)
        return {QString("Name%1").arg(i).left(f.len), " "};
    if (f.stored == Stored::Trimmed) {
        const QString name = QString("名%1").arg(i);
        const QString padded = " " + name + "　";
        return lenB(padded) <= f.len ? std::pair{padded, name} : std::pair{name, name};
    }
    const QString tag = QString("%1:").arg(i);
    if (f.len < tag.size()) {
        const QString v = QString::number(i, 36).rightJustified(f.len, '0').right(f.len);
        return {v, v};
    }
    QString v;
    while (v.size() < f.len)
        v += tag;
    v = v.left(f.len);
    return {v, v};
}

// Writes a distinct value into every field of `layout` that the builder has not been told
// to leave alone, and returns the stored row they should give (with `fixed` as they are).
inline QMap<QString, QString> fillDistinct(RecordBuilder& record, const std::vector<TestField>& layout,
                                           const QMap<QString, QString>& fixed)
{
    QMap<QString, QString> expected = fixed;
    int i = 0;
    for (const TestField& f : layout) {
        ++i;
        const QString column = QString::fromStdString(f.column);
        if (fixed.contains(column)) {
            record.set(f.pos, f.len, fixed[column]);
            continue;
        }
        const auto [value, stored] = distinctValue(i, f);
        record.set(f.pos, f.len, value);
        expected.insert(column, stored);
    }
    return expected;
}

// The fields of a repeated group: repetition n of field (stem, offset, len) is column
// prefix + n + suffix at start + (n - 1) * width + offset.
struct GroupField {
    std::string prefix;
    std::string suffix;
    int offset;
    int len;
    Stored stored = Stored::AsCut;
};
inline void addGroup(std::vector<TestField>& layout, int start, int times, int width,
                     const std::vector<GroupField>& fields)
{
    for (int n = 1; n <= times; ++n)
        for (const GroupField& g : fields)
            layout.push_back({g.prefix + std::to_string(n) + g.suffix, start + (n - 1) * width + g.offset, g.len,
                              g.stored});
}
