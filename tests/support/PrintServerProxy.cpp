#include "support/PrintServerProxy.h"

#include <QDir>
#include <QFile>

#include <cups/cups.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A folder whose socket path fits a local socket's address (108 bytes).
QString proxyFolderTemplate()
{
    const QString folder = QDir::tempPath();
    return (folder.size() < 64 ? folder : QStringLiteral("/tmp")) + QStringLiteral("/proxy-XXXXXX");
}

bool addressOf(const QString& socket, sockaddr_un& address)
{
    const QByteArray path = QFile::encodeName(socket);
    address = {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// What the relay knows of the first request on a connection whose job it is to cut: its
// start, until it is known whether it is a job with its document, and then where it ends.
struct FirstRequest {
    QByteArray start;
    qint64 passed = 0;   // bytes of the connection gone to the server
    qint64 end = -1;     // where the job's request ends; -1 while unknown
    bool looked = false; // it is known whether the request is one to cut
};

// A program's connection and the one to the server made for it.
struct Pair {
    int program = -1;    // -1 once the relay has closed it
    int server = -1;
    bool held = false;   // made during a hold
    bool watched = false;   // made while a job's connection is to be cut
    FirstRequest request;
};

bool writeAll(int to, const char* data, ssize_t size)
{
    for (ssize_t written = 0; written < size;) {
        const ssize_t n = ::write(to, data + written, size_t(size - written));
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// Passes what is waiting on `from` to `to`; false when `from` has ended or `to` is gone.
bool pass(int from, int to)
{
    char buffer[65536];
    const ssize_t read = ::read(from, buffer, sizeof buffer);
    return read > 0 && writeAll(to, buffer, read);
}

// The IPP operation of a Print-Job request, the one that carries the job's document.
constexpr int kPrintJob = 0x0002;

// Looks at the start of the connection's first request: once its header and the operation
// at the start of its body are in, whether it is a job with its document, and its end.
void lookAt(FirstRequest& request, const char* data, ssize_t size)
{
    constexpr qsizetype kMostHeader = 65536;
    request.start.append(data, qsizetype(size));
    const qsizetype headerEnd = request.start.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        request.looked = request.start.size() > kMostHeader;
        return;
    }
    const qsizetype body = headerEnd + 4;
    if (request.start.size() < body + 4)
        return;
    request.looked = true;
    const int operation = (uchar(request.start[body + 2]) << 8) | uchar(request.start[body + 3]);
    for (const QByteArray& line : request.start.left(headerEnd).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        bool ok = false;
        const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
        if (operation == kPrintJob && colon > 0 && line.left(colon).trimmed().toLower() == "content-length" && ok)
            request.end = body + length;
    }
}

// Passes what the program sent on a watched connection; where that is the end of the job's
// request, the program's side is closed. False when either side has gone.
bool passWatched(Pair& pair, std::atomic<bool>& cutting)
{
    char buffer[65536];
    ssize_t read = ::read(pair.program, buffer, sizeof buffer);
    if (read <= 0)
        return false;
    FirstRequest& request = pair.request;
    if (!request.looked)
        lookAt(request, buffer, read);
    if (request.end >= 0)
        read = std::min<ssize_t>(read, ssize_t(request.end - request.passed));
    if (!writeAll(pair.server, buffer, read))
        return false;
    request.passed += read;
    if (request.looked && request.end < 0) {
        pair.watched = false;   // no job: relayed as any other
    } else if (request.passed == request.end) {
        ::close(pair.program);
        pair.program = -1;
        cutting = false;
    }
    return true;
}

// Drops what the server sends on a connection whose program side was closed; false once
// the server has ended it.
bool drop(int from)
{
    char buffer[65536];
    return ::read(from, buffer, sizeof buffer) > 0;
}

} // namespace

PrintServerProxy::PrintServerProxy(const QString& serverSocket) : server_(serverSocket), dir_(proxyFolderTemplate())
{
    if (qEnvironmentVariableIsSet("CUPS_SERVER"))
        oldServer_ = qgetenv("CUPS_SERVER");
    sockaddr_un address;
    const QString socket = dir_.filePath(QStringLiteral("proxy.sock"));
    if (!dir_.isValid() || !addressOf(socket, address) || ::pipe(wake_) != 0)
        return;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ >= 0
        && (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0)) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    cupsSetServer(nullptr);   // this thread's libcups reads the variable again
    relay_ = std::thread([this] { relay(); });
}

PrintServerProxy::~PrintServerProxy()
{
    if (relay_.joinable()) {
        ::write(wake_[1], "x", 1);
        relay_.join();
    }
    for (int fd : {listener_, wake_[0], wake_[1]})
        if (fd >= 0)
            ::close(fd);
    if (oldServer_)
        qputenv("CUPS_SERVER", *oldServer_);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

void PrintServerProxy::relay()
{
    sockaddr_un serverAddress;
    addressOf(server_, serverAddress);
    std::vector<Pair> pairs;
    for (;;) {
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            watched.push_back({pair.program, POLLIN, 0});
            // A held answer stays with the server's connection until the hold ends.
            watched.push_back({pair.server, short(pair.held && holding_ ? 0 : POLLIN), 0});
        }
        if (::poll(watched.data(), watched.size(), 20) < 0)
            continue;
        if (watched[0].revents)
            break;
        std::vector<Pair> kept;
        for (size_t i = 0; i < pairs.size(); ++i) {
            Pair& pair = pairs[i];
            const short fromProgram = pair.program >= 0 ? watched[2 + 2 * i].revents : 0;
            const short fromServer = watched[3 + 2 * i].events ? watched[3 + 2 * i].revents : 0;
            const auto fromTheProgram = [&] {
                return pair.watched ? passWatched(pair, cutting_) : pass(pair.program, pair.server);
            };
            const auto fromTheServer = [&] {
                return pair.program < 0 ? drop(pair.server) : pass(pair.server, pair.program);
            };
            const bool open = (!fromProgram || fromTheProgram()) && (!fromServer || fromTheServer());
            if (open) {
                kept.push_back(pair);
            } else {
                if (pair.program >= 0)
                    ::close(pair.program);
                ::close(pair.server);
            }
        }
        pairs = std::move(kept);
        if (watched[1].revents & POLLIN) {
            Pair pair;
            pair.program = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            pair.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            pair.held = holding_;
            pair.watched = cutting_;
            if (pair.program >= 0 && pair.server >= 0
                && ::connect(pair.server, reinterpret_cast<sockaddr*>(&serverAddress), sizeof serverAddress) == 0) {
                pairs.push_back(pair);
            } else {
                for (int fd : {pair.program, pair.server})
                    if (fd >= 0)
                        ::close(fd);
            }
        }
    }
    for (const Pair& pair : pairs) {
        if (pair.program >= 0)
            ::close(pair.program);
        ::close(pair.server);
    }
}
