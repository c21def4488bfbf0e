#include "platform/printer/PrintSystem.h"

#include "platform/ui/MsgBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cups/cups.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// How long a question may take, and how long a server may leave a job's file untaken.
constexpr std::chrono::seconds kAnswerWithin{3};
// How long past the deadline the window waits for a worker that is held outside the
// connection (a server name that cannot be looked up); the worker then ends by itself.
constexpr std::chrono::seconds kGraceAfterDeadline{3};
// A server that did not answer is not asked again before this has passed.
constexpr std::chrono::seconds kAskAgainAfter{30};
std::chrono::milliseconds askAgainAfter = kAskAgainAfter;   // shorter in tests
// The steps in which a connection waits for the server, looking at its deadline between.
constexpr double kWaitStepSeconds = 0.25;
// The server that Qt's print objects are given while the real one does not answer: a
// socket that cannot exist, so that every connection fails at once.
constexpr char kNoServer[] = "/dev/null/no-print-server";

// When the server last did not answer (unset since it answered), and whether the user
// has been told so since it last answered.
std::optional<Clock::time_point> unansweredAt;
bool toldUnanswered = false;
// The server that the last question went to.
QString lastServer;
// The questions that wait for their answers now.
int questionsWaiting = 0;

// What a worker and the thread waiting for it share: the worker writes the server and
// then `serverKnown`, its answer and then `done`; the waiting thread reads nothing else
// before those are set.
struct Wait {
    std::atomic<bool> done{false};
    std::atomic<bool> serverKnown{false};
    std::atomic<bool> givenUp{false};   // the waiting thread no longer waits
    Clock::time_point deadline;
    bool whileIdle = false;   // the deadline is the time since the server last took or gave data
    bool timedOut = false;
    QString server;
};

template <class Answer>
struct Asked : Wait {
    Answer answer{};
};

// The server of the user's settings (CUPS_SERVER, client.conf), as it is named to them.
QString configuredServer()
{
    const QString host = QString::fromUtf8(cupsServer());
    return host.startsWith(QLatin1Char('/')) ? host : host + ':' + QString::number(ippPort());
}

// Called by the connection each time it has waited a step for the server: whether to go
// on waiting. When not, the connection is shut so that the request ends at once, and
// every later wait of the request (libcups connects anew and retries) ends at its first
// step.
int keepWaiting(http_t* http, void* data)
{
    Wait& wait = *static_cast<Wait*>(data);
    const bool inTime = wait.whileIdle ? std::time(nullptr) - httpGetActivity(http) < kAnswerWithin.count()
                                       : Clock::now() < wait.deadline;
    if (inTime && !wait.timedOut && !wait.givenUp)
        return 1;
    wait.timedOut = true;
    httpShutdown(http);
    return 0;
}

// A connection to the server that waits for it within the deadline; none when it cannot
// be made (no print system runs there, or it did not accept in time).
http_t* connectToServer(Wait& wait)
{
    wait.server = configuredServer();
    wait.serverKnown = true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(wait.deadline - Clock::now());
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                int(std::max<long long>(left.count(), 1)), nullptr);
    if (!http) {
        wait.timedOut = Clock::now() >= wait.deadline;
        return nullptr;
    }
    httpSetTimeout(http, kWaitStepSeconds, keepWaiting, &wait);
    return http;
}

// While the program waits on the print system, user input reaches only tool windows (the
// print progress box, whose cancel stays usable); the other windows go on painting and
// answering their timers but take no clicks or keys, so that nothing starts anew in the
// middle of a print.
class InputWhileWaiting : public QObject {
public:
    InputWhileWaiting() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputWhileWaiting() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        const auto* widget = qobject_cast<const QWidget*>(watched);
        return widget && widget->window()->windowType() != Qt::Tool;
    }
};

// The outcome of a question: its answer when the server answered in time.
template <class Answer>
struct Outcome {
    bool answered = false;
    Answer answer{};
    QString server;
};

// Asks on a worker thread and lets the windows go on answering until the answer is in,
// or until well past the deadline.
template <class Answer, class Question>
Outcome<Answer> ask(Question question, bool whileIdle)
{
    auto asked = std::make_shared<Asked<Answer>>();
    asked->deadline = Clock::now() + kAnswerWithin;
    asked->whileIdle = whileIdle;
    std::thread([asked, question = std::move(question)] {
        question(*asked);
        asked->done = true;
    }).detach();

    const InputWhileWaiting input;
    ++questionsWaiting;
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (asked->done || (!whileIdle && Clock::now() > asked->deadline + kGraceAfterDeadline))
            loop.quit();
    });
    look.start(10);
    loop.exec();
    --questionsWaiting;

    Outcome<Answer> outcome;
    if (!asked->done) {
        asked->givenUp = true;
        outcome.server = asked->serverKnown ? asked->server : lastServer;
        return outcome;
    }
    outcome.answered = !asked->timedOut;
    outcome.answer = std::move(asked->answer);
    outcome.server = asked->server;
    return outcome;
}

bool knownUnanswered()
{
    return unansweredAt && Clock::now() - *unansweredAt < askAgainAfter;
}

void noteAnswered()
{
    unansweredAt.reset();
    toldUnanswered = false;
}

void noteUnanswered(const QString& server)
{
    lastServer = server;
    unansweredAt = Clock::now();
    if (!std::exchange(toldUnanswered, true))
        MsgBox(notAnsweringReason() + "！\n応答するまでは PDF プリンターだけが使えます。", vbExclamation);
}

// The destinations as Qt names them: the queue, with its instance after a slash.
PrintQueues queuesOf(http_t* http)
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    PrintQueues queues;
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromLocal8Bit(dests[i].name);
        if (dests[i].instance)
            name += '/' + QString::fromLocal8Bit(dests[i].instance);
        queues.names << name;
        if (dests[i].is_default)
            queues.defaultName = name;
    }
    cupsFreeDests(count, dests);
    return queues;
}

// Why the queue refuses jobs: the reason it was given (its state message, as cupsreject -r
// sets it), else that it takes no jobs (also for the state message that CUPS gives a queue
// refused without a reason).
QString refusalReason(http_t* http, const char* uri)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    ipp_t* response = cupsDoRequest(http, request, "/");
    const char* message = ippGetString(ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT), 0, nullptr);
    const QString reason = QString::fromUtf8(message).trimmed();
    ippDelete(response);
    const bool cupsOwn = reason.compare(QLatin1String("Rejecting Jobs"), Qt::CaseInsensitive) == 0
                         || reason.compare(QLatin1String("Rejecting Jobs."), Qt::CaseInsensitive) == 0;
    return reason.isEmpty() || cupsOwn ? QStringLiteral("このプリンターは印刷を受け付けていません") : reason;
}

// Why the print system did not take a job, in the user's words, for the answers a print can
// meet; the status number for any other.
QString refusalText(ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("このプリンターは削除されています");
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_FORBIDDEN:
        return QStringLiteral("このプリンターで印刷する権限がありません");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return QStringLiteral("このプリンターは PDF の印刷を受け付けません");
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
        return QStringLiteral("印刷が大きすぎて、プリントサーバーが受け付けません");
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_TOO_MANY_JOBS:
        return QStringLiteral("プリントサーバーが混み合っていて、印刷を受け付けません");
    default:
        return QStringLiteral("プリントサーバーが印刷を受け付けませんでした（コード %1）")
            .arg(QStringLiteral("0x%1").arg(int(status), 4, 16, QLatin1Char('0')));
    }
}

// The URI and resource of the queue, an instance's name stripped.
struct QueueAddress {
    QByteArray resource;
    char uri[HTTP_MAX_URI];
};

QueueAddress addressOf(const QByteArray& queue)
{
    QueueAddress address;
    address.resource = "/printers/" + queue.split('/').front();
    httpAssembleURIf(HTTP_URI_CODING_ALL, address.uri, sizeof address.uri, "ipp", nullptr, "localhost", ippPort(), "%s",
                     address.resource.constData());
    return address;
}

// A job of this user on the queue, as the server keeps it, done or not.
struct HeldJob {
    int id = 0;
    QByteArray name;
    time_t createdAt = 0;   // by the server's clock
};

// The jobs of this user on the queue that the server keeps, and the server's time as it
// answered; no jobs when it does not answer.
QList<HeldJob> jobsOf(http_t* http, const char* uri, time_t& serverTime)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
    const char* const wanted[] = {"job-id", "job-name", "time-at-creation"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    ipp_t* response = cupsDoRequest(http, request, "/");
    serverTime = httpGetDateTime(httpGetField(http, HTTP_FIELD_DATE));
    QList<HeldJob> jobs;
    HeldJob job;
    for (ipp_attribute_t* a = ippFirstAttribute(response);; a = ippNextAttribute(response)) {
        if (!a || !ippGetName(a)) {   // the end of a job's attributes
            if (job.id > 0)
                jobs.append(job);
            job = {};
            if (!a)
                break;
        } else if (ippGetGroupTag(a) == IPP_TAG_JOB) {
            const QByteArray name = ippGetName(a);
            if (name == "job-id")
                job.id = ippGetInteger(a, 0);
            else if (name == "job-name")
                job.name = ippGetString(a, 0, nullptr);
            else if (name == "time-at-creation")
                job.createdAt = ippGetInteger(a, 0);
        }
    }
    ippDelete(response);
    return jobs;
}

// Sends the request with the document and reads the answer; `sent` tells whether the whole
// document went out to the server (none of it left in the connection's buffer), also when
// no answer came.
ipp_t* sendWithDocument(http_t* http, ipp_t* request, const char* resource, QFile& document, bool& sent)
{
    http_status_t status = cupsSendRequest(http, request, resource, ippLength(request) + size_t(document.size()));
    constexpr qint64 kChunk = 32768;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    while (status == HTTP_STATUS_CONTINUE && !document.atEnd()) {
        const qint64 read = document.read(chunk.data(), kChunk);
        if (read <= 0)
            return nullptr;
        status = cupsWriteRequestData(http, chunk.constData(), size_t(read));
    }
    if (status != HTTP_STATUS_CONTINUE && status != HTTP_STATUS_OK)
        return nullptr;
    sent = document.atEnd() && httpFlushWrite(http) >= 0;
    return cupsGetResponse(http, resource);
}

// Whether the server gave its answer to the request whose response was read: not when the
// connection ended (or was given up) before the answer, nor when it ended in its middle.
bool answerCame(http_t* http, const ipp_t* response)
{
    if (response)
        return true;
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        return false;
    return cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || httpGetStatus(http) != HTTP_STATUS_OK;
}

// What became of a job sent to a queue: the reason it was not taken (empty when it was),
// whether its document went out whole, and whether the server answered.
struct Spooled {
    QString fault;
    bool sent = false;
    bool answered = false;
};

// Sends the PDF file to the queue in one request on the connection, with the options as
// its job's attributes.
void printJob(http_t* http, const QByteArray& queue, const QByteArray& file, const QByteArray& title,
              const QList<JobOption>& options, Spooled& spooled)
{
    QFile document(QFile::decodeName(file));
    if (!document.open(QIODevice::ReadOnly)) {
        spooled.fault = QStringLiteral("印刷する文書を読めません");
        return;
    }
    const QueueAddress address = addressOf(queue);
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    for (const auto& [option, value] : options)
        count = cupsAddOption(option.constData(), value.constData(), count, &cupsOptions);
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, address.uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
    cupsEncodeOptions2(request, count, cupsOptions, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, cupsOptions, IPP_TAG_JOB);
    cupsFreeOptions(count, cupsOptions);
    ipp_t* response = sendWithDocument(http, request, address.resource.constData(), document, spooled.sent);
    ippDelete(request);
    spooled.answered = answerCame(http, response);
    const bool taken = response && cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    if (taken)
        return;
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        spooled.fault = refusalReason(http, address.uri);
    else if (cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        spooled.fault = refusalText(cupsLastError());
    else
        spooled.fault = QStringLiteral("プリントサーバーに送れませんでした");
}

// The id of the job of that name that this user sent to the queue in the last seconds;
// 0 when the server shows none.
int sentJob(http_t* http, const QByteArray& queue, const QByteArray& title, std::chrono::seconds within)
{
    // The server's clock and ours may go at their own seconds.
    constexpr std::chrono::seconds kSlack{2};
    time_t now = 0;
    for (const HeldJob& job : jobsOf(http, addressOf(queue).uri, now))
        if (job.name == title && job.createdAt >= now - (within + kSlack).count())
            return job.id;
    return 0;
}

// A job whose document went out whole to a server that then gave no answer may still
// print: the user is told so, and that a new print may print it twice. The server is then
// asked, within the bound, whether it holds the job, and the user is told when it does.
void tellSentUnanswered(const QString& queue, const QByteArray& title, Clock::time_point sentFrom)
{
    MsgBox(QStringLiteral("印刷を %1 に送りましたが、プリントサーバーが応答しないため、印刷されたかどうかわかりません！\n"
                          "あとで印刷されることがあります。もう一度印刷すると、二重に印刷されることがあります。")
               .arg(queue),
           vbExclamation);
    const auto within = std::chrono::ceil<std::chrono::seconds>(Clock::now() - sentFrom);
    const Outcome<int> outcome = ask<int>(
        [queue = queue.toUtf8(), title, within](Asked<int>& asked) {
            if (http_t* http = connectToServer(asked)) {
                asked.answer = sentJob(http, queue, title, within);
                httpClose(http);
            }
        },
        false);
    if (!outcome.answered)
        return;
    noteAnswered();
    if (outcome.answer > 0)
        MsgBox(QStringLiteral("印刷はプリントサーバーに届いています（%1-%2）。もう一度印刷する必要はありません。")
                   .arg(queue.split('/').front())
                   .arg(outcome.answer),
               vbInformation);
}

} // namespace

std::optional<PrintQueues> askPrintQueues()
{
    if (knownUnanswered())
        return std::nullopt;
    Outcome<PrintQueues> outcome = ask<PrintQueues>(
        [](Asked<PrintQueues>& asked) {
            if (http_t* http = connectToServer(asked)) {
                asked.answer = queuesOf(http);
                httpClose(http);
            }
        },
        false);
    if (!outcome.answered) {
        noteUnanswered(outcome.server);
        return std::nullopt;
    }
    noteAnswered();
    return std::move(outcome.answer);
}

QString spoolToQueue(const QString& queue, const QString& file, const QString& title, const QList<JobOption>& options)
{
    if (knownUnanswered())
        return notAnsweringReason();
    const Clock::time_point start = Clock::now();
    const auto job = [queue = queue.toUtf8(), file = QFile::encodeName(file), title = title.toUtf8(),
                      options](Asked<Spooled>& asked) {
        http_t* http = connectToServer(asked);
        if (!http) {
            asked.answer.fault = QStringLiteral("プリントサーバー（%1）が見つかりません").arg(asked.server);
            return;
        }
        printJob(http, queue, file, title, options, asked.answer);
        httpClose(http);
    };
    const Outcome<Spooled> outcome = ask<Spooled>(job, true);
    if (outcome.answered)
        noteAnswered();
    else
        noteUnanswered(outcome.server);
    // A document that went out whole may print, however the connection then ended: in time
    // (the server restarted, a relay reset it) or not (the server hangs).
    if (outcome.answer.sent && !outcome.answer.answered) {
        tellSentUnanswered(queue, title.toUtf8(), start);
        return {};
    }
    return outcome.answered ? outcome.answer.fault : notAnsweringReason();
}

bool askingThePrintSystem()
{
    return questionsWaiting > 0;
}

QString notAnsweringReason()
{
    return QStringLiteral("プリントサーバー（%1）が応答しません").arg(lastServer);
}

PrintSystemGate::PrintSystemGate()
{
    askAgain();
}

PrintSystemGate::~PrintSystemGate()
{
    open();
}

bool PrintSystemGate::askAgain()
{
    const bool answered = askPrintQueues().has_value();
    if (answered)
        open();
    else
        close();
    return answered;
}

void PrintSystemGate::close()
{
    if (std::exchange(closed_, true))
        return;
    savedServer_ = cupsServer();
    savedPort_ = ippPort();
    cupsSetServer(kNoServer);
}

void PrintSystemGate::open()
{
    if (!std::exchange(closed_, false))
        return;
    cupsSetServer(savedServer_.constData());
    ippSetPort(savedPort_);
}

void forgetUnansweredPrintSystem()
{
    noteAnswered();
}

void setAskAgainAfter(std::chrono::milliseconds wait)
{
    askAgainAfter = wait;
}
