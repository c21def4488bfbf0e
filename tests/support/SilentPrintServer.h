#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// A print server that accepts every connection and never answers, as a stopped or hung
// server does: a socket that listens in a folder of its own and is never read. While it
// lives, it is the print system's server (CUPS_SERVER) of every thread.
class SilentPrintServer {
public:
    SilentPrintServer();
    ~SilentPrintServer();
    SilentPrintServer(const SilentPrintServer&) = delete;
    SilentPrintServer& operator=(const SilentPrintServer&) = delete;

    bool listening() const { return fd_ >= 0; }
    const QString& socket() const { return socket_; }

private:
    QTemporaryDir dir_;
    QString socket_;
    int fd_ = -1;
    std::optional<QByteArray> oldServer_;
};
