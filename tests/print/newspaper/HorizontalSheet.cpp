/*
 * Helpers of the horizontal sheet fixture change rows of the card week in the database, print the
 * page and read words back from the PDF. UPDATEs are built from a column-to-value map: assignments
 * and valuesOf walk the same map in key order, so each "column = ?" meets its value, and the WHERE
 * values are appended after them. print hands the title and silks to the page routine and keeps
 * the meeting text it reports. wordsIn selects page words by a layout rectangle converted to
 * points, and textIn orders them into lines.
 */
#include "HorizontalSheet.h"

#include "access/SharedState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "print/newspaper/NPPrintSub2.h"

#include <algorithm>

namespace {

// Keys come in ascending order, the same order valuesOf uses, so placeholders and values stay
// paired.
QString assignments(const QMap<QString, QString>& values)
{
    QStringList parts;
    for (auto it = values.begin(); it != values.end(); ++it)
        parts << it.key() + " = ?";
    return parts.join(", ");
}

QVariantList valuesOf(const QMap<QString, QString>& values)
{
    QVariantList list;
    for (const QString& v : values)
        list << v;
    return list;
}

} // namespace

void HorizontalSheetTest::race(int n)
{
    cardweek::writeRace(cn, n);
    cardweek::chooseRace();
}

void HorizontalSheetTest::raceSet(const QMap<QString, QString>& values)
{
    // Only race 11 of the card week's year is changed; the year is bound after the column values.
    cn.Execute("UPDATE RACE SET " + assignments(values) + " WHERE Year = ? AND RaceNum = '11'",
               valuesOf(values) << cardweek::kYear);
}

void HorizontalSheetTest::runnerSet(int n, const QMap<QString, QString>& values)
{
    // A runner is found by its horse's registration number, not by its slot.
    cn.Execute("UPDATE UMA_RACE SET " + assignments(values) + " WHERE Year = ? AND KettoNum = ?",
               valuesOf(values) << cardweek::kYear << kettoOf(n));
}

void HorizontalSheetTest::horseSet(int n, const QMap<QString, QString>& values)
{
    cn.Execute("UPDATE UMA SET " + assignments(values) + " WHERE KettoNum = ?", valuesOf(values) << kettoOf(n));
}

void HorizontalSheetTest::raceRow(const QString& table, const QMap<QString, QString>& values)
{
    // The keys are defaults; values given are inserted last and replace them, so passing RaceNum
    // "12" retargets the row.
    QMap<QString, QString> row{{"Year", cardweek::kYear}, {"MonthDay", cardweek::kMonthDay},
                               {"JyoCD", cardweek::kJyoCD}, {"RaceNum", "11"}};
    // FUKU_CHANGE rows get no Kaiji or Nichiji.
    if (table != "FUKU_CHANGE")
        row.insert({{"Kaiji", "01"}, {"Nichiji", "02"}});
    row.insert(values);
    insertValues(cn, table, row);
}

QString HorizontalSheetTest::kettoOf(int n)
{
    // For example runner 3 gives "2023003110".
    return "20230" + cardweek::twoDigits(n) + "110";
}

PdfText HorizontalSheetTest::print()
{
    PrinterDC dc(vbPRORPortrait);
    dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
    // The callback keeps the meeting text the page reports, for tests to compare.
    NPPrintSub2(dc, {title, silks}, [this](const QString& m) { meeting = m; });
    dc.EndDoc();
    return pdfText(pdf());
}

QList<PdfWord> HorizontalSheetTest::wordsIn(const PdfText& text, double x0, double y0, double x1, double y1)
{
    QList<PdfWord> found;
    for (const PdfWord& w : text.wordsOn(1))
        if (w.xMin >= pointsOf(x0) && w.xMin < pointsOf(x1) && w.yMin >= pointsOf(y0) && w.yMin < pointsOf(y1))
            found << w;
    return found;
}

QString HorizontalSheetTest::textIn(const PdfText& text, double x0, double y0, double x1, double y1)
{
    QList<PdfWord> words = wordsIn(text, x0, y0, x1, y1);
    // Words are sorted by top first; ties need no fixed order because each line is sorted by x
    // afterwards.
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
    QString joined;
    for (qsizetype first = 0; first < words.size();) {
        qsizetype end = first;
        // A line takes words whose top is within 2 points of its first word: tops 100, 101.5 and
        // 102 share a line, 102.5 starts the next. Glyphs of a vertical line lie more than 2
        // apart, so each is its own line and they join top down.
        while (end < words.size() && words[end].yMin - words[first].yMin <= 2)
            ++end;
        std::sort(words.begin() + first, words.begin() + end,
                  [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        for (qsizetype k = first; k < end; ++k)
            joined += words[k].text;
        first = end;
    }
    return joined;
}
