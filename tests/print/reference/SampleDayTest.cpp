// Both lists of a two-course day of the bundled sample week, in both layouts, kept as PDF
// files under results/ and their pages as pictures under screenshots/ to look at.
#include "ReferenceDay.h"

#include "access/SharedState.h"
#include "download/frmDataImport.h"
#include "platform/db/Recordset.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "print/reference/ReferenceList.h"
#include "recordfolder/RecordFolderLink.h"
#include "support/PdfPages.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Imports the bundled sample week, picks its latest two-course day, then prints both list kinds in
// both layouts to PDF and saves each page as a picture.
TEST(SampleDay, BothListsInBothLayouts)
{
    TestProgramFolder folder;
    QFile::copy(folder.dataPath("LinkClr.mdb"), folder.dataPath("Link.mdb"));
    setRecordFolder(TestProgramFolder::builtProgramFolder() + "/sample");
    {
        MsgBoxScript boxes;
        frmDataImport update(std::make_unique<RecordFolderLink>());
        // A fixed today keeps the import's run independent of the real date.
        update.today = [] { return QDate(2026, 12, 15); };
        update.Form_Load();
        update.cmdRead_Click();
        // The completion prompt is the only message allowed; any other box fails here.
        ASSERT_EQ(boxes.prompts(), QStringList({"データの更新を終了しました"}));
    }
    Connection link;
    link.Open(folder.dataPath("Link.mdb"));
    // Only days with a non-empty second course qualify, and newest-first ordering makes the first
    // row the latest.
    const Recordset day(link, "SELECT * FROM KAISAI WHERE JyoCD2 <> '' AND JyoCD2 IS NOT NULL ORDER BY Year DESC, MonthDay DESC");
    ASSERT_FALSE(day.Eof()) << "the sample week has a day of two courses";
    KaisaiYear = day.Text("Year");
    KaisaiMonthDay = day.Text("MonthDay");
    // The day's two courses fill slots 1 and 2; slots 0 and 3 stay empty.
    KaisaiJyoCD = {QString(), day.Text("JyoCD1"), day.Text("JyoCD2"), QString()};
    link.Close();
    DataCn.Open(folder.dataPath("Data.mdb"));
    CodeConv.FileName(ProgramFolder() + "/CodeTable.csv");

    const QString results = QCoreApplication::applicationDirPath() + "/results";
    const QString pictures = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(results);
    QDir().mkpath(pictures);
    const struct {
        ReferenceKind kind;
        int muki;
        const char* name;
    } lists[] = {{ReferenceKind::Syusso, 0, "reference_syusso_portrait"},
                 {ReferenceKind::Syusso, 1, "reference_syusso_landscape"},
                 {ReferenceKind::FukuData, 0, "reference_fukudata_portrait"},
                 {ReferenceKind::FukuData, 1, "reference_fukudata_landscape"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        const QString pdf = results + "/" + l.name + ".pdf";
        // Removing the old file first keeps stale pages from passing the page count.
        QFile::remove(pdf);
        sendDocumentsToPdf(pdf);
        ReferenceJob job{l.kind, l.muki, "ＭＳ ゴシック", 7, {false, true, true, false}};
        // The printer's orientation is set to match muki before printing.
        systemPrinter().setOrientation(l.muki == 0 ? vbPRORPortrait : vbPRORLandscape);
        MsgBoxScript boxes;
        printReferenceList(systemPrinter(), job);
        EXPECT_TRUE(boxes.prompts().isEmpty());
        const PdfText t = pdfText(pdf);
        // Landscape output must reach at least three pages, portrait at least two.
        EXPECT_GE(t.pages.size(), l.muki == 0 ? 2 : 3);
        for (int page = 1; page <= t.pages.size(); ++page)
            pdfPage(pdf, page, 100, true).save(QStringLiteral("%1/%2-%3.png").arg(pictures, l.name).arg(page));
    }
    // Shared state is put back so later tests see no PDF target, portrait layout, a closed
    // database and no day.
    sendDocumentsToPdf({});
    systemPrinter().setOrientation(vbPRORPortrait);
    DataCn.Close();
    KaisaiYear.clear();
    KaisaiMonthDay.clear();
    KaisaiJyoCD = {};
}

} // namespace
