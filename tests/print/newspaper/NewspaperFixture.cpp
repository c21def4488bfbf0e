/*
 * Gives each newspaper print test a fresh data database on the shared DataCn connection, the code
 * table read from the test folder, and documents sent to a PDF at 360 dots an inch. The destructor
 * undoes these steps and keeps the PDF under the test's suite and name. The helpers read that PDF
 * back: a word's box is rendered alone to find its darkest or lightest pixel or a given colour,
 * and layout units (1/360 inch) are turned into points or page pixels at the current resolution.
 * Free functions import the bundled sample week and build the race record that title tests start
 * from.
 */
#include "NewspaperFixture.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "download/frmDataImport.h"
#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"
#include "recordfolder/RecordFolderLink.h"
#include "silks/SilksPalette.h"

#include <QImageReader>

NewspaperTest::NewspaperTest() : cn(DataCn), title(170, 68, 0xFF8000), silks(53, 49)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The name is read here, while the test is running, so the destructor has it ready for
    // keepPdf.
    keptName = QString::fromUtf8(test->test_suite_name()) + "." + QString::fromUtf8(test->name());
    DataCn.Open(folder.makeDataDb());
    CodeConv.FileName(folder.path() + "/CodeTable.csv");
    sendDocumentsToPdf(pdf());
    // At 360 the device pixel and the layout unit coincide, so positions need no scaling.
    setTestResolution(360);
    PrnKind = 5;
    PrtKeisiki = 2;
}

NewspaperTest::~NewspaperTest()
{
    // The PDF redirection and printer resolution are process-wide, so they are reset here or the
    // next test would inherit them.
    sendDocumentsToPdf({});
    setTestResolution(kPrinterDpi);
    HassoChange = {};
    CourseChange = {};
    DataCn.Close();
    keepPdf(pdf(), "printer", keptName);
}

double NewspaperTest::pointsOf(double layout)
{
    // The result does not depend on dpi. Example: layout 3600 is 3600 × 72 / 360 = 720 points past
    // the margin.
    return kPdfMarginPoints + layout * 72.0 / 360;
}

namespace {

QImage wordBox(const QString& pdf, const PdfWord& w)
{
    // Points become pixels at 360/72 = 5. For example, a word at xMin 72 starts at pixel 360. Only
    // that box is rendered.
    constexpr int dpi = 360;
    const QRect box(qRound(w.xMin * dpi / 72), qRound(w.yMin * dpi / 72), qRound((w.xMax - w.xMin) * dpi / 72),
                    qRound((w.yMax - w.yMin) * dpi / 72));
    return pdfPage(pdf, w.page, dpi, false, box);
}

} // namespace

// Scanning starts from white. A blank or empty box therefore returns white, and among pixels of
// equal grey the first in row order wins.
QRgb NewspaperTest::inkOf(const PdfWord& w) const
{
    const QImage box = wordBox(pdf(), w);
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (qGray(box.pixel(x, y)) < qGray(darkest))
                darkest = box.pixel(x, y);
    return darkest;
}

// This mirrors inkOf. Starting from black means an empty box returns black.
QRgb NewspaperTest::lightestOf(const PdfWord& w) const
{
    const QImage box = wordBox(pdf(), w);
    QRgb lightest = qRgb(0, 0, 0);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (qGray(box.pixel(x, y)) > qGray(lightest))
                lightest = box.pixel(x, y);
    return lightest;
}

// The colour must match exactly, with no tolerance, and an empty box gives false.
bool NewspaperTest::hasInk(const PdfWord& w, QRgb color) const
{
    const QImage box = wordBox(pdf(), w);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (box.pixel(x, y) == color)
                return true;
    return false;
}

void NewspaperTest::useResolution(int dots)
{
    // page() and at() read dpi, while setTestResolution governs how later documents are printed,
    // so both must change together.
    dpi = dots;
    setTestResolution(dots);
    QImageReader::setAllocationLimit(512);   // a page picture at 600 dots an inch
}

QImage NewspaperTest::page(int n) const
{
    return pdfPage(pdf(), n, dpi);
}

QRgb NewspaperTest::at(const QImage& page, double x, double y) const
{
    // The margin is given in points and so is scaled by /72, but x and y are layout units and so
    // are scaled by /360. At 600 dpi, layout 360 is 600 pixels past the margin.
    const double margin = kPdfMarginPoints * dpi / 72;
    return page.pixel(qRound(margin + x * dpi / 360), qRound(margin + y * dpi / 360));
}

QList<PdfWord> wordsBetween(const PdfText& text, int page, double y0, double y1)
{
    QList<PdfWord> found;
    for (const PdfWord& w : text.wordsOn(page))
        if (w.yMin >= y0 && w.yMin <= y1)
            found.push_back(w);
    return found;
}

bool isBlack(QRgb c)
{
    // Grey runs from 0 to 255. Greys from 60 to 240 count as neither black nor white.
    return qGray(c) < 60;
}

bool isWhite(QRgb c)
{
    return qGray(c) > 240;
}

QStringList importSampleWeek(const TestProgramFolder& folder)
{
    folder.makeDataDb();
    folder.makeLinkDb();
    CodeConv.FileName(folder.path() + "/CodeTable.csv");
    setRecordFolder(TestProgramFolder::builtProgramFolder() + "/sample");
    QStringList prompts;
    {
        // The script answers every message box opened inside this scope, so the import runs
        // without a user and its prompts can be collected.
        MsgBoxScript boxes;
        frmDataImport update(std::make_unique<RecordFolderLink>());
        // A fixed "today" makes the import see the same day on every run.
        update.today = [] { return QDate(2026, 12, 15); };
        update.Form_Load();
        update.cmdRead_Click();
        prompts = boxes.prompts();
    }
    // Both databases are closed before returning, so the caller can copy or reopen the files.
    DB_Close();
    LinkDB_Close();
    return prompts;
}

RaceRec fuyunagiKinen()
{
    RaceRec r;
    r.DataKubun = "2";
    r.Year = "2026";
    r.MonthDay = "1220";
    r.JyoCD = "06";
    r.Kaiji = "05";
    r.Nichiji = "08";
    r.YoubiCD = "2";
    r.Hondai = "冬凪記念";
    r.Fukudai = " ";
    r.Kakko = " ";
    r.Ryakusyo6 = "冬凪記念";
    r.Nkai = "071";
    r.GradeCD = "A";
    r.SyubetuCD = "13";
    r.KigoCD = "A00";
    r.JyuryoCD = "3";
    r.JyokenCD[5] = "999";
    r.Kyori = "2500";
    r.TrackCD = "17";
    return r;
}
