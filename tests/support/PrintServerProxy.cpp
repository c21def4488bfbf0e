#include "support/PrintServerProxy.h"

#include <QDir>
#include <QFile>

#include <cups/cups.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

// A program's connection and the one to the server made for it.
struct Pair {
    int program = -1;
    int server = -1;
    bool held = false;   // made during a hold
};

// Passes what is waiting on `from` to `to`; false when `from` has ended or `to` is gone.
bool pass(int from, int to)
{
    char buffer[65536];
    const ssize_t read = ::read(from, buffer, sizeof buffer);
    if (read <= 0)
        return false;
    for (ssize_t written = 0; written < read;) {
        const ssize_t n = ::write(to, buffer + written, size_t(read - written));
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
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
            const Pair& pair = pairs[i];
            const short fromProgram = watched[2 + 2 * i].revents;
            const short fromServer = watched[3 + 2 * i].events ? watched[3 + 2 * i].revents : 0;
            const bool open = (!fromProgram || pass(pair.program, pair.server))
                              && (!fromServer || pass(pair.server, pair.program));
            if (open) {
                kept.push_back(pair);
            } else {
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
        ::close(pair.program);
        ::close(pair.server);
    }
}
