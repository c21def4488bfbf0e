#pragma once
#include "NewspaperFixture.h"

#include "support/CardWeek.h"

#include <QMap>
#include <QString>

// The horizontal newspaper sheet of the card week's race (race 11 of Nakayama, a runner a
// slot, past runs without their race rows) printed to PDF; the rows are changed in the
// database before the page is printed.
class HorizontalSheetTest : public NewspaperTest {
protected:
    // The race with n runners, chosen as the race to print.
    void race(int n);
    // Columns of the race's RACE row, of runner n's UMA_RACE row, of its horse's UMA row.
    void raceSet(const QMap<QString, QString>& values);
    void runnerSet(int n, const QMap<QString, QString>& values);
    void horseSet(int n, const QMap<QString, QString>& values);
    // A row of the race in a table keyed by the race (KISYU_CHANGE, FUKU_CHANGE,
    // TORIKESI_JYOGAI, ODDS_TANPUKU): the race's keys and the values given.
    void raceRow(const QString& table, const QMap<QString, QString>& values);
    // The registration number of runner n's horse.
    static QString kettoOf(int n);

    // One page of the race on a portrait document at the test resolution.
    PdfText print();
    // The meeting text the page handed to the main window.
    QString meeting;

    // The top of band n (layout units).
    static double bandTop(int n) { return 195.0 * n + 255; }
    // The words of the page inside the layout rectangle (their top-left corner inside it).
    static QList<PdfWord> wordsIn(const PdfText& text, double x0, double y0, double x1, double y1);
    // Those words joined in reading order (by line, then left to right; a vertical line
    // top down).
    static QString textIn(const PdfText& text, double x0, double y0, double x1, double y1);
};
