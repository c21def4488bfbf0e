// A vertical sheet of the sample week, kept as a PDF and a page picture to be looked at:
// an 18-runner race with a scratched runner, a changed jockey and a horse with fewer than
// five runs.
#include "NewspaperFixture.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "print/newspaper/NPPrintSub1.h"
#include "silks/SilksPalette.h"
#include "support/PdfPages.h"
#include "support/QStringPrint.h"
#include "support/TableRows.h"
#include "support/TestProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// Imports the sample week into a program folder, opens its Data.mdb and sends printed documents to
// sheet.pdf. The destructor ends the redirect, restores kPrinterDpi and closes the database.
class NPSampleSheet : public ::testing::Test {
protected:
    NPSampleSheet() : title(170, 68, 0xFF8000), silks(53, 49)
    {
        importSampleWeek(folder);
        DataCn.Open(folder.dataPath("Data.mdb"));
        FKColor = standardPalette();
        PrnKind = 5;
        PrtKeisiki = 2;
        PrtLayout = 1;
        sendDocumentsToPdf(pdf());
    }
    ~NPSampleSheet() override
    {
        sendDocumentsToPdf({});
        setTestResolution(kPrinterDpi);
        DB_Close();
    }

    QString pdf() const { return folder.path() + "/sheet.pdf"; }

    TestProgramFolder folder;
    PictureBox title;
    PictureBox silks;
};

} // namespace

TEST_F(NPSampleSheet, AnEighteenRunnerRaceToLookAt)
{
    // The first such race with a runner of fewer than five runs, which prints its birth lines.
    Recordset races(DataCn, "SELECT * FROM RACE r WHERE TorokuTosu = '18' AND DataKubun = '2' AND EXISTS (SELECT 1 FROM"
                            " UMA_RACE u WHERE u.Year = r.Year AND u.MonthDay = r.MonthDay AND u.JyoCD = r.JyoCD AND"
                            " u.RaceNum = r.RaceNum AND (SELECT count(*) FROM UMA_RACE p WHERE p.KettoNum = u.KettoNum"
                            " AND p.DataKubun = '7') < 5) ORDER BY MonthDay, JyoCD, RaceNum");
    ASSERT_GT(races.RecordCount(), 0);
    KaisaiYear = races.Text("Year");
    KaisaiMonthDay = races.Text("MonthDay");
    CurJyoCD = races.Text("JyoCD");
    CurRaceNum = races.Text("RaceNum");
    const QMap<QString, QString> key{{"Year", KaisaiYear}, {"MonthDay", KaisaiMonthDay}, {"JyoCD", CurJyoCD},
                                     {"RaceNum", CurRaceNum}};
    // Adds the race's four key columns to a row's values.
    auto row = [&key](QMap<QString, QString> values) {
        values.insert(key);
        return values;
    };
    // The race's existing scratchings are deleted first, so horse 5 is the only one printed.
    DataCn.Execute("DELETE FROM TORIKESI_JYOGAI WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?",
                   {KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum});
    insertValues(DataCn, "TORIKESI_JYOGAI", row({{"DataKubun", "1"}, {"Umaban", "05"}, {"HappyoTime", "12191000"}}));
    // Horse 3 gets a jockey change to Ｊ．スミスン. The test later finds スミスン in the PDF.
    insertValues(DataCn, "KISYU_CHANGE",
                 row({{"Umaban", "03"}, {"HappyoTime", "12191100"}, {"AtoFutan", "000"},
                      {"AtoKisyuName", QString::fromUtf8("Ｊ．スミスン")}}));

    // Its runner with fewer than five past runs.
    Recordset runners(DataCn, "SELECT KettoNum FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?",
                      {KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum});
    bool fewRuns = false;
    // Checks the query's condition again in code, counting the DataKubun 7 rows of each of the
    // race's runners.
    for (; !runners.Eof(); runners.MoveNext()) {
        const Recordset runs(DataCn, "SELECT * FROM UMA_RACE WHERE KettoNum = ? AND DataKubun = '7'",
                             {runners.Text("KettoNum")});
        fewRuns = fewRuns || runs.RecordCount() < 5;
    }
    EXPECT_TRUE(fewRuns);

    for (int dpi : {360, 600}) {
        SCOPED_TRACE(dpi);
        // The same race prints at 360 and at 600 dpi. The destructor restores the resolution.
        setTestResolution(dpi);
        {
            // MsgBoxScript records each message box raised while printing, and the print must
            // raise none.
            MsgBoxScript boxes;
            PrinterDC dc(vbPRORLandscape);
            dc.StartDoc(QStringLiteral("MorlinPRO 新聞印刷"));
            NPPrintSub1(dc, {title, silks}, [](const QString&) {});
            dc.EndDoc();
            EXPECT_EQ(boxes.prompts(), QStringList{});
        }
        const PdfText t = pdfText(pdf());
        // At either resolution the whole race fits on one page.
        ASSERT_EQ(t.pages.size(), 1);
        EXPECT_FALSE(t.word(QString::fromUtf8("スミスン")).text.isEmpty());
        EXPECT_FALSE(t.word(QString::fromUtf8("取")).text.isEmpty());
        // Keeps the PDF for each resolution, with a 150 dpi picture of page 1 saved beside it
        // under the same name ending .png.
        const QString kept = keepPdf(pdf(), "newspaper", "vertical-sample-" + QString::number(dpi));
        pdfPage(pdf(), 1, 150, true).save(kept.chopped(4) + ".png");
    }
}
