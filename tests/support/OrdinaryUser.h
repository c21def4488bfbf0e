#pragma once
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// A folder another user keeps to themselves (mode 700, owned by nobody) while the object
// lives; a user cannot give a folder away, so for one it is a folder of its own without
// any permission. Put back as it was (mode 755, this process's) afterwards.
class UnreadableFolder {
public:
    explicit UnreadableFolder(const QString& path);
    ~UnreadableFolder();
    UnreadableFolder(const UnreadableFolder&) = delete;
    UnreadableFolder& operator=(const UnreadableFolder&) = delete;

private:
    QString path_;
};

// Runs `body` where file permissions hold as they do for an ordinary user and returns what
// it returned: in this process for a user; for root, whom permissions do not stop, in a
// child process that has given up every capability. Nothing when no such child can run;
// a note of its end when the child did not end normally.
std::optional<QByteArray> asOrdinaryUser(const std::function<QByteArray()>& body);
