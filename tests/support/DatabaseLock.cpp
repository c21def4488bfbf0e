#include "support/DatabaseLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Where the engine takes its file locks: the pending byte at 1 GiB, the reserved byte after
// it, then the range of the shared locks.
constexpr off_t kSharedFirst = 0x40000000 + 2;
constexpr off_t kSharedSize = 510;

// In the child: open and fcntl only, which are safe after a fork.
pid_t askHolder(const char* path)
{
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0)
        return -1;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSharedFirst;
    lock.l_len = kSharedSize;
    const int rc = ::fcntl(fd, F_GETLK, &lock);
    return rc != 0 ? -1 : lock.l_type == F_UNLCK ? 0 : lock.l_pid;
}

} // namespace

pid_t databaseLockHolder(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const pid_t holder = askHolder(file.constData());
        const ssize_t written = ::write(pipeFds[1], &holder, sizeof holder);
        ::_exit(written == sizeof holder ? 0 : 1);
    }
    ::close(pipeFds[1]);
    pid_t holder = -1;
    if (child < 0 || ::read(pipeFds[0], &holder, sizeof holder) != sizeof holder)
        holder = -1;
    ::close(pipeFds[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return holder;
}
