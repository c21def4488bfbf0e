// Printing through a real print system: a cupsd of the tests' own with queues on file
// devices, whose jobs and outputs are read back.
#include "platform/printer/PrintDialog.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/PrintSystem.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/PrinterError.h"
#include "platform/ui/MsgBox.h"
#include "support/FreshHome.h"
#include "support/FreshPrinters.h"
#include "support/ModalAnswer.h"
#include "support/PdfPages.h"
#include "support/QStringPrint.h"
#include "support/TestPrintServer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// The print server with the queue "Office" on the PostScript driver and "Generic" on the
// PDF one; none is the default.
class PrintQueues : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.running())
            GTEST_SKIP() << "no print server of our own can run here: " << server.whyNot().toStdString();
        ASSERT_TRUE(server.addQueue(QStringLiteral("Office"), TestPrintServer::postScriptDriver()))
            << server.lastError().toStdString();
        ASSERT_TRUE(server.addQueue(QStringLiteral("Generic"), TestPrintServer::pdfDriver()))
            << server.lastError().toStdString();
    }

    FreshPrinters printers;
    TestPrintServer server;
};

// Two pages, "ONE" and "TWO", on a device context of the current printer, as the card
// print draws them.
void printTwoPages(int orientation)
{
    PrinterDC dc(orientation);
    dc.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
    for (const char* text : {"ONE", "TWO"}) {
        dc.StartPage();
        dc.TextOut(300, 300, QString::fromLatin1(text));
        dc.EndPage();
    }
    dc.EndDoc();
}

// What a print dialog hands over when the user prints on the queue with these choices.
void chooseInTheDialog(const QString& queue, QPageSize::PageSizeId paper, int copies, bool collate)
{
    QPrinter chosen(QPrinter::HighResolution);
    chosen.setPrinterName(queue);
    chosen.setPageSize(QPageSize(paper));
    chosen.setCopyCount(copies);
    chosen.setCollateCopies(collate);
    setChosenPrinter(chosen);
}

// The paper of a page, its shorter side first, in whole points.
QSize sheetOf(const QSizeF& page)
{
    return QSize(qRound(std::min(page.width(), page.height())), qRound(std::max(page.width(), page.height())));
}

QStringList pageTexts(const PdfText& text)
{
    QStringList pages;
    for (int page = 1; page <= text.pages.size(); ++page) {
        QStringList words;
        for (const PdfWord& w : text.wordsOn(page))
            words << w.text;
        pages << words.join(' ');
    }
    return pages;
}

// Every job carries the paper (by the queue's own name), the orientation, the copies and
// their collation that the dialog chose, and the queue puts the pages on that paper; a
// print that chooses no paper of its own (the printer object's lists) gets the queue's
// default paper and its own orientation.
TEST_F(PrintQueues, EveryJobCarriesThePaperOrientationCopiesAndCollationChosen)
{
    const QStringList collated{"ONE", "TWO", "ONE", "TWO"};
    const QStringList uncollated{"ONE", "ONE", "TWO", "TWO"};
    struct Case {
        const char* name;
        const char* queue;
        QPageSize::PageSizeId paper;   // chosen in the dialog; Custom: the printer object, no dialog
        int orientation;
        int copies;
        bool collate;
        const char* media;              // the queue's name of the paper
        QSize sheet;                    // the paper of the output, in points
        QStringList pages;              // the output's pages, where the driver makes the copies itself
    };
    const Case cases[] = {
        {"A4 portrait", "Office", QPageSize::A4, vbPRORPortrait, 1, true, "A4", {595, 842}, {}},
        {"A4 landscape, 2 uncollated", "Office", QPageSize::A4, vbPRORLandscape, 2, false, "A4", {595, 842}, {}},
        {"B4 portrait, 2 collated", "Office", QPageSize::JisB4, vbPRORPortrait, 2, true, "JISB4", {727, 1029}, {}},
        {"B4 landscape", "Office", QPageSize::JisB4, vbPRORLandscape, 1, true, "JISB4", {727, 1029}, {}},
        {"A3 landscape, 2 collated", "Office", QPageSize::A3, vbPRORLandscape, 2, true, "A3", {842, 1191}, {}},
        {"A3 portrait", "Office", QPageSize::A3, vbPRORPortrait, 1, false, "A3", {842, 1191}, {}},
        {"PDF driver, A4 landscape, 2 collated", "Generic", QPageSize::A4, vbPRORLandscape, 2, true, "A4",
         {595, 842}, collated},
        {"PDF driver, A4 portrait, 2 uncollated", "Generic", QPageSize::A4, vbPRORPortrait, 2, false, "A4",
         {595, 842}, uncollated},
        {"the printer object on the queue's default paper", "Office", QPageSize::Custom, vbPRORLandscape, 1, true,
         "A4", {595, 842}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString queue = QString::fromLatin1(c.queue);
        const int before = server.lastJob(queue);
        if (c.paper == QPageSize::Custom) {
            ASSERT_TRUE(setCurrentPrinter(queue));
            Printer printer;
            printer.setOrientation(c.orientation);
            printer.Print(QStringLiteral("ONE"));
            printer.NewPage();
            printer.Print(QStringLiteral("TWO"));
            printer.EndDoc();
        } else {
            chooseInTheDialog(queue, c.paper, c.copies, c.collate);
            printTwoPages(c.orientation);
        }
        const int job = server.lastJob(queue);
        ASSERT_GT(job, before);
        const QMap<QString, QString> attributes = server.finishedJob(job);
        EXPECT_EQ(attributes.value("job-state"), "completed");
        EXPECT_EQ(attributes.value("media"), c.media);
        EXPECT_EQ(attributes.value("orientation-requested"), c.orientation == vbPRORLandscape ? "landscape" : "portrait");
        EXPECT_EQ(attributes.value("copies"), QString::number(c.copies));
        EXPECT_EQ(attributes.value("multiple-document-handling"),
                  c.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");

        const PdfText output = pdfText(server.outputPdf(queue));
        ASSERT_FALSE(output.pages.isEmpty());
        for (const QSizeF& page : output.pages)
            EXPECT_EQ(sheetOf(page), c.sheet);
        if (!c.pages.isEmpty()) {
            EXPECT_EQ(pageTexts(output), c.pages);
        }
    }
}

// Where the queue has not the paper chosen, the print fails before anything reaches the
// queue, naming the queue and the paper.
TEST_F(PrintQueues, AQueueWithoutThePaperChosenIsToldBeforeAnythingIsPrinted)
{
    for (const QPageSize::PageSizeId paper : {QPageSize::JisB4, QPageSize::A3}) {
        SCOPED_TRACE(QPageSize(paper).name().toStdString());
        chooseInTheDialog(QStringLiteral("Generic"), paper, 1, true);
        try {
            printTwoPages(vbPRORPortrait);
            ADD_FAILURE() << "printed";
        } catch (const PrinterError& e) {
            EXPECT_EQ(e.device(), "Generic");
            EXPECT_TRUE(e.message().contains(QPageSize(paper).name())) << e.message().toStdString();
        }
        EXPECT_EQ(server.lastJob(QStringLiteral("Generic")), 0);
    }
}

// A failed print is told with its headline and, on the next line, the queue's name and
// the reason the print system or the program gives.
TEST_F(PrintQueues, AFailureNamesTheQueueAndItsReason)
{
    struct Case {
        const char* name;
        const char* queue;
        std::function<bool()> fail;   // makes the queue fail; false when it cannot
        const char* reason;           // words of the reason: the queue's own where it gives one
    };
    const Case cases[] = {
        {"a queue that refuses jobs, no reason given: that it takes none, in place of the server's own words", "Office",
         [&] { return server.refuseJobs("Office"); }, "Office：このプリンターは印刷を受け付けていません"},
        {"a queue that refuses jobs with a reason", "Office",
         [&] { return server.refuseJobs("Office", "paper jam in tray 2"); }, "Office：paper jam in tray 2"},
        {"a queue without the paper chosen", "Generic",
         [] {
             setCurrentPaper(QPageSize(QPageSize::A3), 1);
             return true;
         },
         "A3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(setCurrentPrinter(QString::fromLatin1(c.queue)));
        ASSERT_TRUE(c.fail()) << server.lastError().toStdString();
        MsgBoxScript boxes;
        Printer printer;
        EXPECT_FALSE(printReporting(printer, [&] {
            printer.Print(QStringLiteral("ONE"));
            printer.EndDoc();
        }));
        ASSERT_EQ(boxes.prompts().size(), 1);
        const QStringList lines = boxes.prompts()[0].split('\n');
        ASSERT_EQ(lines.size(), 2) << boxes.prompts()[0].toStdString();
        EXPECT_EQ(lines[0], "プリンターエラーが発生しました！");
        EXPECT_TRUE(lines[1].startsWith(QString::fromLatin1(c.queue) + "：")) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].contains(QString::fromUtf8(c.reason))) << lines[1].toStdString();
    }
}

// Without a default queue the first document goes to the PDF printer, never to whichever
// queue comes first; a default queue is the current printer.
TEST_F(PrintQueues, WithoutADefaultQueueThePdfPrinterIsCurrent)
{
    EXPECT_EQ(currentPrinterName(), pdfPrinterName()) << "no default queue";

    forgetCurrentPrinter();
    server.setUserDefault(QStringLiteral("Gone"));
    EXPECT_EQ(currentPrinterName(), pdfPrinterName()) << "the user's default names a deleted queue";

    forgetCurrentPrinter();
    ASSERT_TRUE(server.setDefault(QStringLiteral("Office"))) << server.lastError().toStdString();
    ASSERT_TRUE(server.removeQueue(QStringLiteral("Office"))) << server.lastError().toStdString();
    EXPECT_EQ(currentPrinterName(), pdfPrinterName()) << "the default queue deleted";

    forgetCurrentPrinter();
    server.setUserDefault(QStringLiteral("Generic"));
    EXPECT_EQ(currentPrinterName(), "Generic") << "a default queue";
}

QStringList pdfFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("Tarvik3_*.pdf")}, QDir::Files);
}

// The current printer follows the print system between the prints of one run: a queue
// chosen while it is installed, else the default queue as it is at each print, else the
// PDF printer. A queue the prints went to that is deleted is named, once, with the printer
// the prints go to now.
TEST_F(PrintQueues, TheCurrentPrinterFollowsTheDefaultQueueAsItChanges)
{
    FreshHome home;
    MsgBoxScript boxes;
    // One print of one page, which must not fail; where it went: the queue that has a new
    // job, else the PDF printer when a new file was written.
    const auto print = [&] {
        const int office = server.lastJob(QStringLiteral("Office"));
        const int generic = server.lastJob(QStringLiteral("Generic"));
        const qsizetype files = pdfFiles(home.documents()).size();
        Printer printer;
        EXPECT_TRUE(printReporting(printer, [&] {
            printer.Print(QStringLiteral("ONE"));
            printer.EndDoc();
        }));
        if (server.lastJob(QStringLiteral("Office")) > office)
            return QStringLiteral("Office");
        if (server.lastJob(QStringLiteral("Generic")) > generic)
            return QStringLiteral("Generic");
        return pdfFiles(home.documents()).size() > files ? pdfPrinterName() : QString();
    };
    struct Step {
        const char* name;
        std::function<bool()> change;
        QString printsTo;
        QStringList told;
    };
    const Step steps[] = {
        {"the default queue", [&] { return server.setDefault(QStringLiteral("Office")); }, "Office", {}},
        {"the default queue deleted", [&] { return server.removeQueue(QStringLiteral("Office")); }, pdfPrinterName(),
         {QStringLiteral("プリンター Office は削除されています！\nPDF プリンターに印刷します。")}},
        {"still no default queue", [] { return true; }, pdfPrinterName(), {}},
        {"another queue made the default", [&] { return server.setDefault(QStringLiteral("Generic")); }, "Generic",
         {}},
        {"a queue chosen",
         [&] {
             return server.addQueue(QStringLiteral("Office"), TestPrintServer::postScriptDriver())
                    && setCurrentPrinter(QStringLiteral("Office"));
         },
         "Office", {}},
        {"the queue chosen deleted", [&] { return server.removeQueue(QStringLiteral("Office")); }, "Generic",
         {QStringLiteral("プリンター Office は削除されています！\nプリンター Generic に印刷します。")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const qsizetype toldBefore = boxes.prompts().size();
        ASSERT_TRUE(step.change()) << server.lastError().toStdString();
        EXPECT_EQ(print(), step.printsTo);
        EXPECT_EQ(boxes.prompts().mid(toldBefore), step.told);
    }
}

// The real dialog, opened on a queue and switched to the PDF printer: it offers a new
// file in the documents folder (made for it), never a fixed name elsewhere, and the job
// writes that file.
TEST_F(PrintQueues, TheDialogSwitchedToThePdfPrinterOffersANewDocumentsFile)
{
    FreshHome home;
    ASSERT_TRUE(setCurrentPrinter(QStringLiteral("Office")));
    QString offered;
    QString refusal;
    const auto answer = [&](QPrintDialog& shown) {
        QPrintDialog* dialog = &shown;
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !file) {
            dialog->reject();
            FAIL() << "the dialog has no printer list or file box";
        }
        EXPECT_EQ(printers->currentText(), "Office");
        printers->setCurrentIndex(printers->count() - 1);   // the PDF printer comes last
        offered = file->text();
        QTimer::singleShot(0, [&] {   // a dialog that refuses its file says so
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refusal = box->text();
                box->reject();
            }
        });
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
    std::optional<QString> chosen;
    EXPECT_TRUE(answered<QPrintDialog>(answer, [&] { chosen = ShowPrintDialog(vbPRORLandscape); }));
    ASSERT_TRUE(chosen) << offered.toStdString() << ": " << refusal.toStdString();
    EXPECT_EQ(*chosen, offered);
    EXPECT_EQ(QFileInfo(*chosen).absolutePath(), home.documents());
    EXPECT_TRUE(QFileInfo(*chosen).fileName().startsWith(QLatin1String("Tarvik3_"))) << chosen->toStdString();
    EXPECT_FALSE(QFileInfo::exists(*chosen));
    EXPECT_EQ(currentPrinterName(), pdfPrinterName());
    PrinterDC job(vbPRORLandscape, *chosen);
    job.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
    job.StartPage();
    job.TextOut(300, 300, QStringLiteral("ONE"));
    job.EndPage();
    job.EndDoc();
    EXPECT_EQ(pdfText(*chosen).words.value(0).text, "ONE");
    EXPECT_EQ(server.lastJob(QStringLiteral("Office")), 0);
}

// The dialog starts on the current printer: the PDF printer where there is no default queue,
// and where it was chosen while the server did not answer, after the server answers again;
// printing there, it writes a file.
TEST_F(PrintQueues, TheDialogStartsOnTheCurrentPrinter)
{
    FreshHome home;
    const QString pdf = QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
    // The dialog answered with its printer as it starts, or with the PDF printer alone while
    // the server does not answer; the printer shown is noted.
    QString shown;
    const auto print = [&] {
        std::optional<QString> chosen;
        const auto answer = [&](QPrintDialog& dialog) {
            const auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            shown = printers ? printers->currentText() : QString();
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
        EXPECT_TRUE(answered<QPrintDialog>(answer, [&] { chosen = ShowPrintDialog(vbPRORLandscape); }));
        return chosen;
    };
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"no default queue", [] {}},
        {"the PDF printer chosen while the server did not answer",
         [&] {
             ASSERT_TRUE(server.setDefault(QStringLiteral("Office"))) << server.lastError().toStdString();
             MsgBoxScript boxes;
             server.freeze();
             EXPECT_FALSE(askPrintQueues());   // the dialog then shows at once
             const std::optional<QString> chosen = print();
             server.thaw();
             forgetUnansweredPrintSystem();
             EXPECT_EQ(boxes.prompts().size(), 1);
             EXPECT_TRUE(chosen && !chosen->isEmpty());
             EXPECT_EQ(shown, pdf);
         }},
        {"the default queue deleted after a print went to it",
         [&] {
             ASSERT_TRUE(server.setDefault(QStringLiteral("Office"))) << server.lastError().toStdString();
             MsgBoxScript boxes;
             printTwoPages(vbPRORLandscape);
             ASSERT_GT(server.lastJob(QStringLiteral("Office")), 0);
             ASSERT_TRUE(server.removeQueue(QStringLiteral("Office"))) << server.lastError().toStdString();
             EXPECT_EQ(currentPrinterName(), pdfPrinterName());
             EXPECT_EQ(boxes.prompts().size(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetCurrentPrinter();
        c.before();
        ASSERT_EQ(currentPrinterName(), pdfPrinterName());
        const std::optional<QString> chosen = print();
        EXPECT_EQ(shown, pdf);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(QFileInfo(*chosen).absolutePath(), home.documents());
        EXPECT_EQ(currentPrinterName(), pdfPrinterName());
    }
}

// The real dialog offers no page range, page set or reverse order, on a queue nor on the
// PDF printer: they would not reach the job.
TEST_F(PrintQueues, TheDialogOffersNoPageRangeNorReverseOrder)
{
    ASSERT_TRUE(setCurrentPrinter(QStringLiteral("Office")));
    QStringList offered;
    const auto answer = [&](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        for (QPushButton* button : dialog.findChildren<QPushButton*>())   // the options shown
            if (button->text().startsWith(QCoreApplication::translate("QPrintDialog", "&Options >>")))
                button->click();
        ASSERT_TRUE(dialog.findChild<QSpinBox*>(QStringLiteral("copies"))->isVisibleTo(&dialog));
        for (const int index : {printers->currentIndex(), printers->count() - 1}) {
            printers->setCurrentIndex(index);
            for (const char* name : {"printRange", "pagesRadioButton", "pageSetCombo", "reverse"}) {
                const auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(name));
                if (widget && widget->isVisibleTo(&dialog))
                    offered << printers->currentText() + ": " + name;
            }
        }
        dialog.reject();
    };
    EXPECT_TRUE(answered<QPrintDialog>(answer, [] { ShowPrintDialog(vbPRORLandscape); }));
    EXPECT_EQ(offered, QStringList());
}

// What the queue's properties in the real dialog set reaches the job: two pages a sheet
// print the two pages on one sheet; the job's priority is the one chosen.
TEST_F(PrintQueues, TheQueuePropertiesChosenInTheDialogReachTheJob)
{
    struct Case {
        const char* name;
        std::function<void(QDialog&)> choose;   // in the properties dialog
        const char* attribute;
        const char* value;
        int sheets;   // of the output
    };
    const Case cases[] = {
        {"two pages a sheet",
         [](QDialog& properties) {
             auto* perSheet = properties.findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo"));
             ASSERT_NE(perSheet, nullptr);
             perSheet->setCurrentIndex(perSheet->findText(QStringLiteral("2 (2x1)")));
             ASSERT_NE(perSheet->currentIndex(), -1);
         },
         "number-up", "2", 1},
        {"a job priority",
         [](QDialog& properties) {
             auto* priority = properties.findChild<QSpinBox*>(QStringLiteral("jobPrioritySpinBox"));
             ASSERT_NE(priority, nullptr);
             priority->setValue(80);
         },
         "job-priority", "80", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(setCurrentPrinter(QStringLiteral("Generic")));
        bool chosen = false;
        const auto answer = [&](QPrintDialog& dialog) {
            QTimer::singleShot(200, [&] {
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    auto* properties = qobject_cast<QDialog*>(window);
                    if (properties && properties != &dialog && properties->isVisible()) {
                        c.choose(*properties);
                        properties->accept();
                        chosen = true;
                    }
                }
            });
            dialog.findChild<QPushButton*>(QStringLiteral("properties"))->click();
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
        ASSERT_TRUE(answered<QPrintDialog>(answer, [] { ShowPrintDialog(vbPRORPortrait); }));
        ASSERT_TRUE(chosen) << "no properties dialog";
        const int before = server.lastJob(QStringLiteral("Generic"));
        printTwoPages(vbPRORPortrait);
        const int job = server.lastJob(QStringLiteral("Generic"));
        ASSERT_GT(job, before);
        const QMap<QString, QString> attributes = server.finishedJob(job);
        EXPECT_EQ(attributes.value("job-state"), "completed");
        EXPECT_EQ(attributes.value(c.attribute), c.value);
        EXPECT_EQ(pdfText(server.outputPdf(QStringLiteral("Generic"))).pages.size(), c.sheets);
    }
}

} // namespace
