/*
 * Opens a Unix socket in a temporary folder that is bound and listening but never accepted or
 * read, and points CUPS_SERVER at it, so libcups connects and then waits for a reply that never
 * comes. The destructor closes the socket and puts back the CUPS_SERVER held before.
 */
#include "support/SilentPrintServer.h"

#include <QFile>

#include <cups/cups.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

SilentPrintServer::SilentPrintServer() : socket_(dir_.filePath(QStringLiteral("cups.sock")))
{
    if (qEnvironmentVariableIsSet("CUPS_SERVER"))
        oldServer_ = qgetenv("CUPS_SERVER");
    const QByteArray path = QFile::encodeName(socket_);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Gives up with fd_ still -1 when the folder failed or the path plus its closing zero would
    // not fit sun_path. The address was zeroed, so the copied path stays terminated.
    if (!dir_.isValid() || size_t(path.size()) >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd_ >= 0 && (!bound || ::listen(fd_, 64) != 0)) {
        ::close(fd_);
        fd_ = -1;
    }
    qputenv("CUPS_SERVER", path);
    cupsSetServer(nullptr);   // this thread's libcups reads the variable again
}

SilentPrintServer::~SilentPrintServer()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (oldServer_)
        qputenv("CUPS_SERVER", *oldServer_);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}
