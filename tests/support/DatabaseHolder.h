#pragma once
#include <QProcess>
#include <QString>

// Another program beside this one that has a database file open: the engine's own shell in
// a process of its own, keyed with the database password, so that the locks it takes are
// another process's. It holds the file from its construction (once the shell has run its
// statements) until close() or its end, when its engine closes the file as such a program
// does.
class DatabaseHolder {
public:
    enum class Hold {
        Open,               // open, read once, no transaction
        ReadTransaction,    // a read transaction left open
        WriteTransaction,   // a write transaction left open
    };
    DatabaseHolder(const QString& path, Hold hold);
    ~DatabaseHolder();
    DatabaseHolder(const DatabaseHolder&) = delete;
    DatabaseHolder& operator=(const DatabaseHolder&) = delete;

    // Whether the shell ran its statements on the file.
    bool holding() const { return holding_; }
    qint64 processId() const { return shell_.processId(); }
    // Ends the transaction, if any, and quits, waiting for the end.
    void close();

private:
    Hold hold_;
    QProcess shell_;
    bool holding_ = false;
};

const char* holdName(DatabaseHolder::Hold hold);
