#include "platform/printer/PrintDialog.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/PrintSystem.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterDC.h"
#include "platform/ui/MsgBox.h"
#include "support/FreshHome.h"
#include "support/FreshPrinters.h"
#include "support/ModalAnswer.h"
#include "support/PdfPages.h"
#include "support/PrintServerProxy.h"
#include "support/QStringPrint.h"
#include "support/SilentPrintServer.h"
#include "support/TestPrintServer.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

// A PDF driver (Debian package cups-filters).
const QString kGenericPpd = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

// Far beyond the program's own bound on the print system, far below the print system's
// own waits on a server that does not answer (a minute and more a question).
constexpr qint64 kWithinMs = 20000;

QString silentServerMessage(const QString& server)
{
    return QStringLiteral("プリントサーバー（%1）が応答しません！\n応答するまでは PDF プリンターだけが使えます。").arg(server);
}

QString sentMessage(const QString& queue)
{
    return QStringLiteral("印刷を %1 に送りましたが、プリントサーバーが応答しないため、印刷されたかどうかわかりません！\n"
                          "あとで印刷されることがあります。もう一度印刷すると、二重に印刷されることがあります。")
        .arg(queue);
}

// A program that meets a print server that does not answer: the message boxes are
// answered, and a timer ticks whenever the window answers.
class UnansweredServer : public ::testing::Test {
protected:
    UnansweredServer()
    {
        QObject::connect(&ticker, &QTimer::timeout, [this] { ++ticks; });
        ticker.start(20);
        startAsking();
    }

    // From here on as in a program that has not met the server before.
    void startAsking()
    {
        forgetUnansweredPrintSystem();
        boxes.reset();
        boxes = std::make_unique<MsgBoxScript>();
        boxes->onPrompt([this](const QString&) { ticksAtPrompts << ticks; });
        ticksAtPrompts.clear();
        ticksAtStart = ticks;
        clock.start();
    }

    // The user was told once that the server does not answer, and then what else is
    // said, after the window had gone on answering while the program waited for the
    // server, and all within the bound.
    void expectToldOnceInTime(const QString& server, const QStringList& thenSaid = {})
    {
        EXPECT_LT(clock.elapsed(), kWithinMs);
        EXPECT_EQ(boxes->prompts(), QStringList{silentServerMessage(server)} + thenSaid);
        ASSERT_FALSE(ticksAtPrompts.isEmpty());
        EXPECT_GE(ticksAtPrompts[0] - ticksAtStart, 10) << "the window did not answer while the program waited";
    }

    FreshPrinters printers;
    std::unique_ptr<MsgBoxScript> boxes;
    QTimer ticker;
    int ticks = 0;
    int ticksAtStart = 0;
    QList<int> ticksAtPrompts;
    QElapsedTimer clock;
};

// A server that accepts and never answers.
class SilentServer : public UnansweredServer {
protected:
    void expectToldOnceInTime() { UnansweredServer::expectToldOnceInTime(server.socket()); }

    SilentPrintServer server;
};

TEST_F(SilentServer, EveryQuestionGivesUpInTimeAndTheUserIsToldOnce)
{
    ASSERT_TRUE(server.listening());
    // While the program waits, a click reaches a tool window (the progress box's cancel)
    // and no other window.
    QStringList clicked;
    QWidget progress(nullptr, Qt::Tool);
    QWidget window;
    QPushButton cancel(QStringLiteral("キャンセル"), &progress);
    QPushButton start(QStringLiteral("印刷開始"), &window);
    for (QPushButton* button : {&cancel, &start}) {
        QObject::connect(button, &QPushButton::clicked, [&, button] { clicked << button->text(); });
        button->window()->show();
    }
    int clickAt = -1;   // the tick at which the buttons are clicked
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (ticks != clickAt)
            return;
        for (QPushButton* button : {&cancel, &start})
            QTest::mouseClick(button, Qt::LeftButton);
    });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    QFile(file).open(QIODevice::WriteOnly);
    struct Case {
        const char* name;
        std::function<void()> ask;
        QStringList thenSaid;
    };
    // A job whose document the server's connection took whole may still print: it is told
    // as sent, and asked again at once, it is refused as the server does not answer.
    bool asked = false;
    const Case cases[] = {
        {"the queues", [] { EXPECT_FALSE(askPrintQueues()); }, {}},
        {"the installed printers", [] { EXPECT_EQ(installedPrinters(), QStringList{pdfPrinterName()}); }, {}},
        {"a job",
         [&] {
             EXPECT_EQ(spoolToQueue(QStringLiteral("Office"), file, QStringLiteral("MorlinPRO 出馬表印刷"),
                                    {{"copies", "1"}}),
                       std::exchange(asked, true) ? QStringLiteral("プリントサーバー（%1）が応答しません").arg(server.socket())
                                                  : QString());
         },
         {sentMessage(QStringLiteral("Office"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAsking();
        clicked.clear();
        clickAt = ticks + 5;
        c.ask();
        UnansweredServer::expectToldOnceInTime(server.socket(), c.thenSaid);
        EXPECT_EQ(clicked, QStringList{QStringLiteral("キャンセル")});
        // Asked again, the program does not wait on the server again, nor tell again.
        c.ask();
        EXPECT_EQ(boxes->prompts().size(), 1 + c.thenSaid.size());
    }
}

// The first print of a session, with no printer chosen yet: the document goes to the PDF
// printer, a new file in the documents folder.
TEST_F(SilentServer, TheFirstPrintGoesToThePdfPrinter)
{
    ASSERT_TRUE(server.listening());
    FreshHome home;
    Printer printer;
    printer.Print(QStringLiteral("払戻"));
    printer.EndDoc();
    expectToldOnceInTime();
    const QStringList files = QDir(home.documents()).entryList({QStringLiteral("Tarvik3_*.pdf")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(pdfText(QDir(home.documents()).filePath(files[0])).words.value(0).text, QStringLiteral("払戻"));
}

// The print dialog shows, in time, with the PDF printer alone, and its job writes the file
// that it offers.
TEST_F(SilentServer, ThePrintDialogOffersThePdfPrinterAlone)
{
    ASSERT_TRUE(server.listening());
    FreshHome home;
    QStringList printers;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        if (const auto* list = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            for (int i = 0; i < list->count(); ++i)
                printers << list->itemText(i);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    answer.start(20);
    const std::optional<QString> chosen = ShowPrintDialog(vbPRORLandscape);
    answer.stop();
    expectToldOnceInTime();
    EXPECT_EQ(printers, QStringList{QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QFileInfo(*chosen).absolutePath(), home.documents());
    EXPECT_EQ(currentPrinterName(), pdfPrinterName());
    systemPrinter().setOrientation(vbPRORPortrait);
    PrinterDC job(vbPRORLandscape, *chosen);
    job.StartDoc(QStringLiteral("MorlinPRO 出馬表印刷"));
    job.StartPage();
    job.TextOut(100, 100, QStringLiteral("出馬表"));
    job.EndPage();
    job.EndDoc();
    EXPECT_EQ(pdfText(*chosen).words.value(0).text, QStringLiteral("出馬表"));
}

// No print system: the server's socket is missing, as when cupsd has ended.
class NoPrintServer : public ::testing::Test {
protected:
    NoPrintServer()
    {
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
        cupsSetServer(nullptr);
        forgetUnansweredPrintSystem();
    }
    ~NoPrintServer() override
    {
        if (before)
            qputenv("CUPS_SERVER", *before);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

    FreshPrinters printers;
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("cups.sock"));
    const std::optional<QByteArray> before =
        qEnvironmentVariableIsSet("CUPS_SERVER") ? std::optional(qgetenv("CUPS_SERVER")) : std::nullopt;
};

// A job to a server that is not there is refused at once, saying so, without the message
// of a server that does not answer.
TEST_F(NoPrintServer, AJobSaysTheServerIsNotThere)
{
    MsgBoxScript boxes;
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_EQ(spoolToQueue(QStringLiteral("Office"), file, QStringLiteral("MorlinPRO 出馬表印刷"), {{"copies", "1"}}),
              QStringLiteral("プリントサーバー（%1）が見つかりません").arg(socket));
    EXPECT_EQ(boxes.prompts(), QStringList());
}

// The warnings Qt logs while one of these lives.
class LoggedWarnings {
public:
    LoggedWarnings() : previous_(qInstallMessageHandler(&LoggedWarnings::log)) { active = this; }
    ~LoggedWarnings()
    {
        qInstallMessageHandler(previous_);
        active = nullptr;
    }
    LoggedWarnings(const LoggedWarnings&) = delete;
    LoggedWarnings& operator=(const LoggedWarnings&) = delete;

    const QStringList& warnings() const { return warnings_; }

private:
    static void log(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg)
            active->warnings_ << message;
        else
            active->previous_(type, context, message);
    }

    static inline LoggedWarnings* active = nullptr;
    QtMessageHandler previous_;
    QStringList warnings_;
};

// The nearest ancestor of the dialog's control that answers it with Qt's own slot.
QObject* answererOf(const QObject& control, const char* slot)
{
    for (QObject* widget = control.parent(); widget; widget = widget->parent())
        if (widget->metaObject()->indexOfSlot(slot) >= 0)
            return widget;
    return nullptr;
}

// The print dialog's printer list and プロパティ, which ask the print system through Qt's
// own slots, are guarded on this Qt: both slots are found, Qt's own answers are still
// connected after the guard's, and nothing is logged. A dialog whose controls have not
// those slots (as on a Qt that renamed them) is left as it is, which is logged.
TEST_F(NoPrintServer, ThePrintDialogsQueueControlsAreGuarded)
{
    struct Case {
        const char* name;
        bool withoutQtsSlots;
    };
    for (const Case c : {Case{"this Qt's dialog", false}, Case{"a dialog without Qt's slots", true}}) {
        SCOPED_TRACE(c.name);
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer);
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
        ASSERT_TRUE(printers && properties);
        if (c.withoutQtsSlots) {
            printers->setParent(&dialog);
            properties->setParent(&dialog);
        }
        QObject* answerer = answererOf(*printers, "_q_printerChanged(int)");
        ASSERT_EQ(answerer == nullptr, c.withoutQtsSlots);
        PrintSystemGate gate;
        const LoggedWarnings logged;
        EXPECT_EQ(askTheServerFirst(dialog, gate), !c.withoutQtsSlots);
        if (c.withoutQtsSlots) {
            ASSERT_EQ(logged.warnings().size(), 2);
            EXPECT_TRUE(logged.warnings()[0].contains("_q_printerChanged(int)")) << logged.warnings()[0].toStdString();
            EXPECT_TRUE(logged.warnings()[1].contains("_q_btnPropertiesClicked()")) << logged.warnings()[1].toStdString();
            continue;
        }
        EXPECT_EQ(logged.warnings(), QStringList());
        // Qt's answer to a change of printer comes after the guard's; プロパティ reaches Qt's
        // properties through the guard alone.
        EXPECT_TRUE(QObject::disconnect(printers, SIGNAL(currentIndexChanged(int)), answerer,
                                        SLOT(_q_printerChanged(int))));
        EXPECT_FALSE(QObject::disconnect(properties, SIGNAL(clicked()), answerer, SLOT(_q_btnPropertiesClicked())));
        QStringList shown;
        QTimer close;
        QObject::connect(&close, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown << modal->metaObject()->className();
                modal->close();
            }
        });
        close.start(20);
        properties->click();
        close.stop();
        EXPECT_EQ(shown, QStringList{"QPrintPropertiesDialog"});
    }
}

// A print server of the tests' own with the queue "Office", which is current, and which
// stops answering as a hung server does.
class FrozenServer : public UnansweredServer {
protected:
    void SetUp() override
    {
        if (!server.running())
            GTEST_SKIP() << "no print server of our own can run here: " << server.whyNot().toStdString();
        ASSERT_TRUE(server.addQueue(QStringLiteral("Office"), kGenericPpd)) << server.lastError().toStdString();
        ASSERT_TRUE(setCurrentPrinter(QStringLiteral("Office")));
    }
    void TearDown() override { server.thaw(); }

    TestPrintServer server;
};

// A picture of noise, which no compression makes smaller: a document larger than a
// connection holds while its server does not read.
QImage noise()
{
    QImage picture(1000, 1000, QImage::Format_RGB32);
    QRandomGenerator random(82);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, random.generate() | 0xff000000u);
    return picture;
}

// Waits (up to half a minute) until the server shows a job of the queue newer than `after`;
// the newest one, or `after`.
int newJob(const TestPrintServer& server, const QString& queue, int after)
{
    QDeadlineTimer deadline(30000);
    int job = server.lastJob(queue);
    while (job <= after && !deadline.hasExpired()) {
        QTest::qWait(100);
        job = server.lastJob(queue);
    }
    return job;
}

// A print to the queue that begins while the server does not answer, or whose document
// the server never took (it stopped reading before the whole document was in), fails in
// time with the messages, the window answering meanwhile; nothing is printed.
TEST_F(FrozenServer, APrintTheServerNeverTookEndsInTimeAsAFailure)
{
    struct Case {
        const char* name;
        bool freezeBeforeTheDocument;
    };
    for (const Case c : {Case{"begun while the server does not answer", true},
                         Case{"a document larger than the server took", false}}) {
        SCOPED_TRACE(c.name);
        startAsking();
        if (c.freezeBeforeTheDocument)
            server.freeze();
        Printer printer;
        EXPECT_FALSE(printReporting(printer, [&] {
            printer.Print(QStringLiteral("ONE"));
            printer.PaintPicture(noise(), 0, 1000, 2400, 2400);
            server.freeze();
            printer.EndDoc();
        }));
        const QString socket = qEnvironmentVariable("CUPS_SERVER");
        expectToldOnceInTime(socket, {QStringLiteral("プリンターエラーが発生しました！\nOffice：プリントサーバー（%1）が応答しません")
                                          .arg(socket)});
        server.thaw();
        QTest::qWait(2000);   // the server reads what it was sent, if anything
        EXPECT_EQ(server.lastJob(QStringLiteral("Office")), 0);
    }
}

// The print dialog open on a queue when the server stops answering: each control that asks
// the print system for a queue (its properties, a change to another queue) waits for it no
// longer than every question, the window answering meanwhile; the user is told that it does
// not answer, no properties show, and the dialog goes to the PDF printer, the one usable.
TEST_F(FrozenServer, TheDialogsControlsNeverWaitOnAStoppedServer)
{
    ASSERT_TRUE(server.addQueue(QStringLiteral("Other"), kGenericPpd)) << server.lastError().toStdString();
    struct Case {
        const char* name;
        std::function<void(QPrintDialog&)> use;
    };
    const Case cases[] = {
        {"its properties",
         [](QPrintDialog& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("properties"))->click(); }},
        {"a change of printer",
         [](QPrintDialog& dialog) {
             auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
             printers->setCurrentIndex(printers->findText(QStringLiteral("Other")));
         }},
        {"its print button",
         [](QPrintDialog& dialog) {
             dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
             EXPECT_TRUE(dialog.isVisible()) << "the dialog stays, for the PDF printer or a cancel";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.thaw();
        startAsking();
        int ticksBefore = 0;
        qint64 waited = 0;
        QString printerAfter;
        QStringList otherWindows;
        const auto answer = [&](QPrintDialog& dialog) {
            auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_TRUE(printers && dialog.findChild<QPushButton*>(QStringLiteral("properties")));
            EXPECT_EQ(printers->currentText(), "Office");
            QTimer others;   // a window shown over the dialog (the properties) is noted and closed
            QObject::connect(&others, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && modal != &dialog && modal->isVisible()) {
                    otherWindows << modal->metaObject()->className();
                    modal->close();
                }
            });
            others.start(50);
            server.freeze();
            ticksBefore = ticks;
            QElapsedTimer wait;
            wait.start();
            c.use(dialog);
            waited = wait.elapsed();
            QTest::qWait(50);
            printerAfter = printers->currentText();
            dialog.reject();
        };
        EXPECT_TRUE(answered<QPrintDialog>(answer, [] { ShowPrintDialog(vbPRORLandscape); }));
        const QString socket = qEnvironmentVariable("CUPS_SERVER");
        EXPECT_LT(waited, kWithinMs);
        EXPECT_EQ(boxes->prompts(), QStringList{silentServerMessage(socket)});
        ASSERT_FALSE(ticksAtPrompts.isEmpty());
        EXPECT_GE(ticksAtPrompts[0] - ticksBefore, 10) << "the window did not answer while the program waited";
        EXPECT_EQ(otherWindows, QStringList{});
        EXPECT_EQ(printerAfter, QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"));
    }
}

// With no printer chosen, the prints go to the PDF printer while the server does not answer,
// also in the half minute after it answers again, and then to the default queue again.
TEST_F(FrozenServer, ThePrintsGoToTheDefaultQueueAgainOnceTheServerAnswers)
{
    FreshHome home;
    ASSERT_TRUE(server.setDefault(QStringLiteral("Office"))) << server.lastError().toStdString();
    forgetCurrentPrinter();
    const QDir documents(home.documents());
    const auto print = [&] {
        Printer printer;
        printer.Print(QStringLiteral("払戻"));
        printer.EndDoc();
        return documents.entryList({QStringLiteral("Tarvik3_*.pdf")}, QDir::Files).size();
    };
    server.freeze();
    EXPECT_EQ(print(), 1);
    expectToldOnceInTime(qEnvironmentVariable("CUPS_SERVER"));
    server.thaw();
    EXPECT_EQ(print(), 2) << "within the half minute";
    EXPECT_EQ(server.lastJob(QStringLiteral("Office")), 0);
    setAskAgainAfter(std::chrono::milliseconds(0));   // the half minute has passed
    EXPECT_EQ(print(), 2);
    const int job = server.lastJob(QStringLiteral("Office"));
    ASSERT_GT(job, 0);
    EXPECT_EQ(server.finishedJob(job).value("job-state"), "completed");
    EXPECT_EQ(boxes->prompts().size(), 1);
}

// A print server of the tests' own with the queue "Office", which is current, reached
// through a relay that can hold its answers, as a server that takes a request and then
// hangs before it answers.
class HungServer : public UnansweredServer {
protected:
    void SetUp() override
    {
        if (!server.running())
            GTEST_SKIP() << "no print server of our own can run here: " << server.whyNot().toStdString();
        ASSERT_TRUE(proxy.listening());
        ASSERT_TRUE(server.addQueue(QStringLiteral("Office"), kGenericPpd)) << server.lastError().toStdString();
        ASSERT_TRUE(setCurrentPrinter(QStringLiteral("Office")));
    }

    TestPrintServer server;
    PrintServerProxy proxy{server.socket()};
};

// A print whose document the server took, and which it does not answer, is no failure: the
// user reads that it was sent to the queue and may still print, and that a new print may
// print it twice; where the server then answers the question whether it holds the job, the
// user reads that it does, with its number. The server prints it, once.
TEST_F(HungServer, APrintTheServerTookIsToldAsSentAndPrintsOnce)
{
    struct Case {
        const char* name;
        bool answersAgain;   // as soon as the user has read that it may still print
    };
    for (const Case c : {Case{"the server still not answering", false}, Case{"the server answering again", true}}) {
        SCOPED_TRACE(c.name);
        startAsking();
        const int before = server.lastJob(QStringLiteral("Office"));
        int job = 0;
        boxes->onPrompt([&](const QString& prompt) {
            ticksAtPrompts << ticks;
            if (c.answersAgain && prompt == sentMessage(QStringLiteral("Office"))) {
                proxy.letGo();
                job = newJob(server, QStringLiteral("Office"), before);
            }
        });
        Printer printer;
        EXPECT_TRUE(printReporting(printer, [&] {
            printer.Print(QStringLiteral("ONE"));
            proxy.hold();
            printer.EndDoc();
        }));
        proxy.letGo();
        QStringList thenSaid{sentMessage(QStringLiteral("Office"))};
        if (c.answersAgain)
            thenSaid << QStringLiteral("印刷はプリントサーバーに届いています（Office-%1）。もう一度印刷する必要はありません。").arg(job);
        expectToldOnceInTime(qEnvironmentVariable("CUPS_SERVER"), thenSaid);
        job = newJob(server, QStringLiteral("Office"), before);
        ASSERT_EQ(job, before + 1);
        EXPECT_EQ(server.finishedJob(job).value("job-state"), "completed");
        EXPECT_EQ(server.lastJob(QStringLiteral("Office")), job) << "printed once";
    }
}

// A print whose document went through and whose connection then ends before the answer (the
// server restarted, a relay reset it) is no failure either: the user reads that it was sent
// and may still print, and, the server answering the question whether it holds the job, that
// it does. The server prints it, once.
TEST_F(HungServer, APrintWhoseConnectionEndsAfterItsDocumentIsToldAsSentAndPrintsOnce)
{
    const int before = server.lastJob(QStringLiteral("Office"));
    proxy.cutTheNextJob();
    Printer printer;
    EXPECT_TRUE(printReporting(printer, [&] {
        printer.Print(QStringLiteral("ONE"));
        printer.EndDoc();
    }));
    const int job = newJob(server, QStringLiteral("Office"), before);
    ASSERT_EQ(job, before + 1);
    EXPECT_LT(clock.elapsed(), kWithinMs);
    EXPECT_EQ(boxes->prompts(),
              (QStringList{sentMessage(QStringLiteral("Office")),
                           QStringLiteral("印刷はプリントサーバーに届いています（Office-%1）。もう一度印刷する必要はありません。").arg(job)}));
    EXPECT_EQ(server.finishedJob(job).value("job-state"), "completed");
    EXPECT_EQ(server.lastJob(QStringLiteral("Office")), job) << "printed once";
}

} // namespace
