// The horizontal newspaper sheet printed to PDF and read back: the page frame, grid and
// header row, the frame numbers, and each band's identity and records.
#include "NewspaperFixture.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "print/card/PageUnits.h"
#include "print/newspaper/NPPrintSub2.h"
#include "support/CardWeek.h"
#include "support/QStringPrint.h"
#include "support/TableRows.h"

#include <cstdio>

namespace {

class NPPrintSub2Test : public NewspaperTest {
protected:
    PdfText print()
    {
        PrinterDC dc(vbPRORPortrait);
        dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
        NPPrintSub2(dc, {title, silks}, [this](const QString& m) { meeting = m; });
        dc.EndDoc();
        return pdfText(pdf());
    }
    QString meeting;
};

TEST_F(NPPrintSub2Test, Dump)
{
    cardweek::writeRace(cn, 18);
    cardweek::chooseRace();
    const PdfText text = print();
    for (const PdfWord& w : text.wordsOn(1))
        std::printf("%s %.1f %.1f %.1f %.1f\n", qPrintable(w.text), w.xMin, w.yMin, w.xMax, w.yMax);
    page(1).save("/tmp/i34dump.png");
}

} // namespace
