#pragma once
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// A print server of the tests' own: a private cupsd on a socket in a temporary folder,
// with its own configuration, spool, cache and logs (run as the user, or as root with
// that configuration), and queues on file: devices in that folder. While it lives,
// CUPS_SERVER points at it and no user or system default queue applies, so the machine's
// own print system is never asked nor touched.
class TestPrintServer {
public:
    TestPrintServer();
    ~TestPrintServer();
    TestPrintServer(const TestPrintServer&) = delete;
    TestPrintServer& operator=(const TestPrintServer&) = delete;

    // Drivers of this machine (Debian packages printer-driver-cups-pdf and cups-filters): a
    // PostScript one with A4, B4 (JIS) and A3, and a PDF one with A4 but neither B4 nor A3.
    static QString postScriptDriver() { return QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"); }
    static QString pdfDriver() { return QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"); }

    // False, with the reason, only where cupsd cannot be started on this machine.
    bool running() const { return running_; }
    const QString& whyNot() const { return whyNot_; }

    // A queue with the driver's PPD, printing into a file of its own; false, with the
    // reason in lastError(), when the server refuses it.
    bool addQueue(const QString& name, const QString& ppd);
    bool removeQueue(const QString& name);
    // The server's default queue.
    bool setDefault(const QString& name);
    // The queue refuses every job from now on, with the reason given where there is one.
    bool refuseJobs(const QString& name, const QString& reason = {});
    // The default the user's own options name (~/.cups/lpoptions), until the server ends.
    void setUserDefault(const QString& name);
    const QString& lastError() const { return lastError_; }

    // The newest job of the queue, 0 when it has none.
    int lastJob(const QString& queue) const;
    // Waits (up to half a minute) until the job is done with, and gives its attributes
    // as text (an enum by its keyword: "landscape"), among them "job-state".
    QMap<QString, QString> finishedJob(int job) const;
    // What the queue's device received last, as a PDF file (a PostScript output is turned
    // into PDF first); empty when there is nothing.
    QString outputPdf(const QString& queue) const;

    // The server's local socket.
    QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }

    // The server stops answering, still accepting connections, as a hung print server
    // does (cupsd stopped as with kill -STOP); thaw() lets it go on, and must come before
    // the server ends.
    void freeze();
    void thaw();

private:
    bool run(const QString& program, const QStringList& arguments);

    QTemporaryDir dir_;
    QProcess cupsd_;
    bool running_ = false;
    QString whyNot_;
    QString lastError_;
    QMap<QByteArray, QByteArray> oldEnvironment_;
    // The user's options file that setUserDefault wrote (empty: none), and what it held
    // before (nothing: there was none), given back at the end.
    QString userOptions_;
    std::optional<QByteArray> oldUserOptions_;
};
