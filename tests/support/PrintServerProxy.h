#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <optional>
#include <thread>

// A relay in front of a print server's local socket that can hold the server's answers, as
// a print server does that takes a request and then hangs before it answers: every request
// reaches the server whole, while the answers on the connections made during a hold reach
// the program only once the hold ends (none where the program has given up meanwhile). It
// can also end the connection of a job right after its document went through, before the
// answer, as a server that restarts or a relay that resets the connection does.
// While it lives, it is the print system's server (CUPS_SERVER) of every thread.
class PrintServerProxy {
public:
    explicit PrintServerProxy(const QString& serverSocket);
    ~PrintServerProxy();
    PrintServerProxy(const PrintServerProxy&) = delete;
    PrintServerProxy& operator=(const PrintServerProxy&) = delete;

    bool listening() const { return listener_ >= 0; }
    // The answers on the connections made from now on are held; on those made before, not.
    void hold() { holding_ = true; }
    // The held answers go on to the program.
    void letGo() { holding_ = false; }
    // The next job sent with its document (a Print-Job request, on a connection made from now
    // on) reaches the server whole, and then its connection to the program is closed at once;
    // the server's answer is dropped. The connections after it are relayed as before.
    void cutTheNextJob() { cutting_ = true; }

private:
    void relay();

    QString server_;
    QTemporaryDir dir_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<bool> holding_{false};
    std::atomic<bool> cutting_{false};
    std::thread relay_;
    std::optional<QByteArray> oldServer_;
};
