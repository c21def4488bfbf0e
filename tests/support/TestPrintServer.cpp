/*
 * Starts a private cupsd for printing tests and sends this process's libcups to it. The
 * constructor saves and clears the CUPS environment variables, builds a folder tree and two
 * configuration files, starts cupsd in the foreground and polls its socket; only when the socket
 * answers are CUPS_SERVER set and running() true, otherwise whyNot() gives the reason. Queues are
 * managed through the command-line tools, jobs are queried through libcups with CUPS_HTTP_DEFAULT,
 * and each queue prints into out/<name>.out, which outputPdf reads. The destructor stops cupsd and
 * puts back the environment and the user's lpoptions file.
 */
#include "support/TestPrintServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>

namespace {

// The variables that would send libcups elsewhere or name a default queue of their own.
const char* const kCupsVariables[] = {"CUPS_SERVER", "LPDEST", "PRINTER"};

// Seconds allowed for cupsd to start, and again for its socket to answer; each wait gets the full
// amount.
constexpr int kStartSeconds = 15;
// Seconds allowed for one command-line tool to finish, and for a job to reach a final state.
constexpr int kJobSeconds = 30;

QString findProgram(const QString& name)
{
    // Searches only these folders, not PATH, so tools kept in sbin folders are found even where
    // PATH lacks them; an empty string means none was found.
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                 QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin")});
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // Truncates first, so a shorter text fully replaces a longer file; false when opening fails or
    // fewer bytes are written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// As root, cupsd runs its filters as its own unprivileged user, which must reach the
// folder, read the configuration and write the spool's scratch files and the outputs.
bool openUp(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool accepting(const QString& socket)
{
    // One attempt with a 500 ms limit; nothing is sent, so success only means the socket took a
    // connection.
    http_t* http = httpConnect2(QFile::encodeName(socket).constData(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER,
                                1, 500, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

// A folder whose socket path fits a local socket's address (108 bytes).
QString serverFolderTemplate()
{
    const QString folder = QDir::tempPath();
    // A temporary folder of 64 characters or more falls back to /tmp, so the folder plus
    // /cups.sock stays within the address limit.
    return (folder.size() < 64 ? folder : QStringLiteral("/tmp")) + QStringLiteral("/cups-XXXXXX");
}

} // namespace

TestPrintServer::TestPrintServer() : dir_(serverFolderTemplate())
{
    // Saved and unset before any step that can fail, and restored by the destructor whether or not
    // the server started.
    for (const char* name : kCupsVariables) {
        if (qEnvironmentVariableIsSet(name))
            oldEnvironment_.insert(name, qgetenv(name));
        qunsetenv(name);
    }
    const QString cupsd = findProgram(QStringLiteral("cupsd"));
    if (cupsd.isEmpty()) {
        whyNot_ = QStringLiteral("cupsd is not installed (Debian package cups-daemon)");
        return;
    }
    if (!dir_.isValid()) {
        whyNot_ = QStringLiteral("no folder for the print server: ") + dir_.errorString();
        return;
    }
    const QDir dir(dir_.path());
    // Every folder the configuration files name, plus out for the queues' file: devices.
    for (const char* sub : {"root", "root/ppd", "spool", "spool/tmp", "cache", "state", "log", "out"})
        dir.mkpath(QString::fromLatin1(sub));
    bool opened = openUp(dir.path(), 0755);
    for (const char* sub : {"root", "root/ppd", "spool", "cache", "state", "log"})
        opened = openUp(dir.filePath(QString::fromLatin1(sub)), 0755) && opened;
    // Sticky and world-writable: the filter user can create scratch files and outputs, and only a
    // file's owner can delete it.
    opened = openUp(dir.filePath("spool/tmp"), 01777) && openUp(dir.filePath("out"), 01777) && opened;

    // cupsd listens on the test's socket, and every location and operation is allowed without
    // authentication, so the tools can manage it from the test's own user.
    const QByteArray conf = QByteArray("Listen ") + QFile::encodeName(socket()) + "\n"
                            "LogLevel debug\n"
                            "WebInterface No\n"
                            "Browsing No\n"
                            "DefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    const auto at = [&](const char* sub) { return QFile::encodeName(dir.filePath(QString::fromLatin1(sub))); };
    // FileDevice Yes permits the file: device URIs that addQueue uses; every other path points
    // into the temporary folder.
    const QByteArray files = "FileDevice Yes\n"
                             "ServerRoot " + at("root") + "\n"
                             "RequestRoot " + at("spool") + "\n"
                             "TempDir " + at("spool/tmp") + "\n"
                             "CacheDir " + at("cache") + "\n"
                             "StateDir " + at("state") + "\n"
                             "ErrorLog " + at("log/error_log") + "\n"
                             "AccessLog " + at("log/access_log") + "\n"
                             "PageLog " + at("log/page_log") + "\n";
    const QString confPath = dir.filePath("root/cupsd.conf");
    const QString filesPath = dir.filePath("root/cups-files.conf");
    if (!opened || !writeFile(confPath, conf) || !writeFile(filesPath, files)) {
        whyNot_ = QStringLiteral("the print server's folder cannot be set up in ") + dir.path();
        return;
    }

    // Output and errors are read as one stream for the failure message below.
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // A test that is killed takes its server with it.
    cupsd_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -f keeps cupsd in the foreground as this QProcess's child; -c and -s name the two files just
    // written.
    cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), confPath, QStringLiteral("-s"), filesPath});
    if (!cupsd_.waitForStarted(kStartSeconds * 1000)) {
        whyNot_ = QStringLiteral("cupsd does not start: ") + cupsd_.errorString();
        return;
    }
    // A started process need not be listening yet: poll every 50 ms until the socket answers,
    // cupsd exits or the deadline passes.
    const QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!accepting(socket())) {
        if (cupsd_.state() != QProcess::Running || deadline.hasExpired()) {
            whyNot_ = QStringLiteral("cupsd does not answer on its socket: ")
                      + QString::fromLocal8Bit(cupsd_.readAll() + readFile(dir.filePath("log/error_log")).right(2000));
            return;
        }
        QThread::msleep(50);
    }
    // Set only once the server answers, so a failed start leaves the variable unset.
    qputenv("CUPS_SERVER", QFile::encodeName(socket()));
    cupsSetServer(nullptr);   // libcups reads the variable again
    running_ = true;
}

TestPrintServer::~TestPrintServer()
{
    if (cupsd_.state() != QProcess::NotRunning) {
        // SIGTERM gets ten seconds; a cupsd still running after that is killed and given five more
        // to be reaped.
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }
    // The lpoptions file gets back its saved contents, or is removed when setUserDefault created
    // it.
    if (oldUserOptions_)
        writeFile(userOptions_, *oldUserOptions_);
    else if (!userOptions_.isEmpty())
        QFile::remove(userOptions_);
    for (const char* name : kCupsVariables) {
        if (oldEnvironment_.contains(name))
            qputenv(name, oldEnvironment_.value(name));
        else
            qunsetenv(name);
    }
    cupsSetServer(nullptr);
}

bool TestPrintServer::run(const QString& program, const QStringList& arguments)
{
    const QString path = findProgram(program);
    if (path.isEmpty()) {
        lastError_ = program + QStringLiteral(" is not installed (Debian package cups-client)");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    // Success needs all three: finished within kJobSeconds, a normal exit and exit code 0.
    const bool done = process.waitForFinished(kJobSeconds * 1000) && process.exitStatus() == QProcess::NormalExit
                      && process.exitCode() == 0;
    // Cleared on success, so lastError() describes the latest run; on failure it holds the command
    // line and the tool's merged output.
    lastError_ = done ? QString() : program + ' ' + arguments.join(' ') + ": " + process.readAll();
    return done;
}

bool TestPrintServer::addQueue(const QString& name, const QString& ppd)
{
    if (!QFileInfo::exists(ppd)) {
        lastError_ = QStringLiteral("the driver ") + ppd + QStringLiteral(" is missing: run scripts/setup");
        return false;
    }
    // The path outputPdf reads: out/<name>.out in the server folder. -E enables the queue and lets
    // it accept jobs.
    const QString output = QDir(dir_.filePath(QStringLiteral("out"))).filePath(name + QStringLiteral(".out"));
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                          QStringLiteral("file://") + output, QStringLiteral("-P"), ppd});
}

bool TestPrintServer::removeQueue(const QString& name)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

bool TestPrintServer::setDefault(const QString& name)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

bool TestPrintServer::refuseJobs(const QString& name, const QString& reason)
{
    if (reason.isEmpty())
        return run(QStringLiteral("cupsreject"), {name});
    return run(QStringLiteral("cupsreject"), {QStringLiteral("-r"), reason, name});
}

void TestPrintServer::setUserDefault(const QString& name)
{
    const QString path = QDir::home().filePath(QStringLiteral(".cups/lpoptions"));
    if (userOptions_ != path) {
        userOptions_ = path;
        // The old contents are taken only the first time this path is used, so after two calls the
        // destructor still restores the file from before the first call, not the first call's
        // text.
        QFile old(path);
        oldUserOptions_ = old.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(old.readAll()) : std::nullopt;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path, "Default " + name.toUtf8() + "\n");
}

int TestPrintServer::lastJob(const QString& queue) const
{
    cups_job_t* jobs = nullptr;
    // Jobs of all users in every state, finished ones included; the largest id is the newest. With
    // no jobs the loop never runs and 0 is returned.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = std::max(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return last;
}

QMap<QString, QString> TestPrintServer::finishedJob(int job) const
{
    QMap<QString, QString> attributes;
    const QDeadlineTimer deadline(kJobSeconds * 1000);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    // Asks for the job's attributes every 100 ms until its state is final or the deadline passes;
    // on time-out the last attributes come back as they are, so callers must check job-state
    // themselves.
    for (;;) {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
        attributes.clear();
        for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            // Only named attributes of the job group are kept; a value longer than the buffer is
            // cut to fit it.
            if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB)
                continue;
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
        }
        ippDelete(response);
        const QString state = attributes.value(QStringLiteral("job-state"));
        const bool done = state == QLatin1String("completed") || state == QLatin1String("aborted")
                          || state == QLatin1String("canceled");
        if (done || deadline.hasExpired())
            return attributes;
        QThread::msleep(100);
    }
}

QString TestPrintServer::outputPdf(const QString& queue) const
{
    const QString output = QDir(dir_.filePath(QStringLiteral("out"))).filePath(queue + QStringLiteral(".out"));
    QFile file(output);
    // A missing or empty output means nothing has reached this queue's device.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return {};
    if (!file.peek(4).startsWith("%!"))
        return output;   // PDF, after the printer language's job header where the driver writes one
    // PostScript output is turned into <queue>.pdf by gs. The old PDF is removed first so a failed
    // run cannot hand back a stale file; an empty string means gs failed or took more than 60 s.
    const QString pdf = QDir(dir_.filePath(QStringLiteral("out"))).filePath(queue + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    QProcess gs;
    gs.start(findProgram(QStringLiteral("gs")), {QStringLiteral("-q"), QStringLiteral("-dSAFER"),
                                                 QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                                                 QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-o"), pdf, output});
    return gs.waitForFinished(60000) && gs.exitCode() == 0 ? pdf : QString();
}

void TestPrintServer::freeze()
{
    // processId is 0 when cupsd never started, so nothing is signalled then; once stopped, the
    // socket stays open but nothing is served.
    if (cupsd_.processId() > 0)
        ::kill(pid_t(cupsd_.processId()), SIGSTOP);
}

void TestPrintServer::thaw()
{
    // SIGCONT lets the stopped cupsd carry on from where it was, serving the connections that
    // waited meanwhile.
    if (cupsd_.processId() > 0)
        ::kill(pid_t(cupsd_.processId()), SIGCONT);
}
