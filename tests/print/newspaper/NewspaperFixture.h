#pragma once
#include "access/RaceRec.h"
#include "platform/db/Connection.h"
#include "platform/ui/PictureBox.h"
#include "support/PdfPages.h"
#include "support/TestProgramFolder.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// A week's database of its own in DataCn with the code tables loaded, documents sent to a
// PDF file at a test resolution (360 dots an inch unless a test asks another: a device
// pixel is then a layout unit). The PDF is kept under printer/ beside the test program,
// named after the test, when the test ends.
class NewspaperTest : public ::testing::Test {
protected:
    NewspaperTest();
    ~NewspaperTest() override;

    QString pdf() const { return folder.path() + "/sheet.pdf"; }

    // The points from the page's top-left corner of a layout position, at any resolution.
    static double pointsOf(double layout);

    // The colour of the darkest and of the lightest pixel inside a word's box on its page.
    QRgb inkOf(const PdfWord& w) const;
    QRgb lightestOf(const PdfWord& w) const;
    // Whether a pixel of the colour lies inside the word's box.
    bool hasInk(const PdfWord& w, QRgb color) const;
    // Prints at `dots` dots an inch from now on.
    void useResolution(int dots);
    // A page of the PDF at the test resolution and the pixel of a layout position on it.
    QImage page(int n) const;
    QRgb at(const QImage& page, double x, double y) const;

    TestProgramFolder folder;
    // The name the last sheet is kept under (printer/<name>.pdf): the test's suite and name.
    QString keptName;
    int dpi = 360;
    Connection& cn;
    PictureBox title;
    PictureBox silks;
};

// The words of the page whose top lies between y0 and y1 points.
QList<PdfWord> wordsBetween(const PdfText& text, int page, double y0, double y1);

bool isBlack(QRgb c);
bool isWhite(QRgb c);

// The bundled sample week imported as by a new user's first update into fresh databases
// of the folder (closed after it): the messages the update showed.
QStringList importSampleWeek(const TestProgramFolder& folder);

// The race the title block tests start from: the 71st 冬凪記念 (grade 1, 2500 m turf) of
// the fifth meeting's eighth day at venue 06 on 2026-12-20, data stage "2", without race
// number, start time or prize money.
RaceRec fuyunagiKinen();
