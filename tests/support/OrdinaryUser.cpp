/*
 * Lets a test meet file permissions as an ordinary user does, also when it runs as root: a folder
 * barred from use for as long as an object lives, and a way to run a function in a child process
 * that has given up its capabilities. The child hands the function's bytes back through a pipe,
 * and its exit code tells the parent whether capabilities could be dropped.
 */
#include "support/OrdinaryUser.h"

#include <QDir>
#include <QFile>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
// The child's exit code when capset fails; the parent turns it into no result at all.
constexpr int kCannotDrop = 2;

bool dropCapabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Zeroed sets: no effective, permitted or inheritable capability; version 3 takes two data
    // entries.
    __user_cap_data_struct data[2] = {};
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

UnreadableFolder::UnreadableFolder(const QString& path) : path_(path)
{
    QDir().mkpath(path);
    const QByteArray native = QFile::encodeName(path);
    // As root, the folder goes to nobody with rights for its owner only, so a process without
    // capabilities cannot enter it; otherwise mode 0 takes every right from the owner itself.
    if (geteuid() == 0 && chown(native.constData(), kNobody, kNobody) == 0)
        chmod(native.constData(), 0700);
    else
        chmod(native.constData(), 0);
}

UnreadableFolder::~UnreadableFolder()
{
    const QByteArray native = QFile::encodeName(path_);
    // As root the folder is taken back first; if that fails its mode is left as it is.
    if (geteuid() == 0 && chown(native.constData(), 0, 0) != 0)
        return;
    chmod(native.constData(), 0755);
}

std::optional<QByteArray> asOrdinaryUser(const std::function<QByteArray()>& body)
{
    // Without root the permissions already hold in this process.
    if (geteuid() != 0)
        return body();
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(pipeFds[0]);
        if (!dropCapabilities())
            _exit(kCannotDrop);
        const QByteArray out = body();
        // Writes until every byte is in the pipe; a failed write ends the child with 3, which the
        // parent reports as an abnormal end.
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = write(pipeFds[1], out.constData() + done, static_cast<size_t>(out.size() - done));
            if (n <= 0)
                _exit(3);
            done += n;
        }
        _exit(0);
    }
    // Closing the parent's write end lets the read below see end of file once the child has
    // exited.
    close(pipeFds[1]);
    QByteArray out;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    // Exit code 2 means capabilities could not be dropped, so no result is given rather than the
    // body's.
    if (waitpid(child, &status, 0) != child || (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop))
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QByteArray("(the child process ended with status ") + QByteArray::number(status) + ")";
    return out;
}
