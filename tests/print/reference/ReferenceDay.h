#pragma once
#include "support/QStringPrint.h"
#include "support/TestProgramFolder.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A meeting day of the reference lists written straight into the tables: 2027-01-05, the
// courses 06, 08 and 05 behind the venue buttons 1 to 3, races of a few runners each.
namespace referenceday {

using Row = QMap<QString, QString>;

// The RACE row of race `num` of the course: 中山 (06) 1回8日, a Sunday, dirt 1200 m at 10:05,
// the card stage, unchanged; `values` replace the defaults.
void writeRace(const QString& jyoCD, int num, const Row& values = {});
// A runner of that race: frame and number `umaban`, a colt of 3 from the East, 57 kg,
// jockey 青木, owner and silks of its own; `values` replace the defaults.
void writeRunner(const QString& jyoCD, int num, int umaban, const Row& values = {});
// Races 1 to `races` of the course, each with `runners` runners one a frame.
void writeCourse(const QString& jyoCD, int races, int runners = 2);
// A change row of the runner (TORIKESI_JYOGAI, KISYU_CHANGE or FUKU_CHANGE).
void writeChange(const QString& table, const QString& jyoCD, int num, int umaban, const Row& values);

QString two(int n);

} // namespace referenceday

// The day's database open in DataCn, the code tables loaded, documents sent to a PDF file
// that is kept beside the test program under results/ when the test ends.
class ReferenceDayTest : public ::testing::Test {
protected:
    ReferenceDayTest();
    ~ReferenceDayTest() override;

    QString pdf() const { return dir.filePath("out.pdf"); }

    TestProgramFolder folder;
    QTemporaryDir dir;
};

// Twips of the page to the points that pdftotext reports (the PDF printer's edge included).
double points(double twips);
