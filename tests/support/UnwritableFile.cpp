/*
 * Makes a path unwritable for the life of the object and undoes this in the destructor. For the
 * folder kind, the file's bytes are kept in aside_ and a directory takes the file's place; on
 * destruction the directory is removed and the bytes are written back. For the other kinds, the
 * mode is changed, and as root the owner and the Linux immutable attribute are changed as well.
 * immutable_ records whether that attribute was set. holds() checks the outcome with access().
 */
#include "support/UnwritableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

// Reads the inode flags, sets or clears only the immutable bit, and writes the flags back. A
// failure to open, read or write gives false, and the descriptor is closed in every case.
bool setImmutable(const QString& path, bool on)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}

} // namespace

UnwritableFile::UnwritableFile(const QString& path, Kind kind, const QByteArray& content) : path_(path), kind_(kind)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (kind == FolderInTheWay) {
        QFile file(path);
        // A file that cannot be opened, e.g. one that does not exist, leaves aside_ empty, so
        // nothing is written back later.
        if (file.open(QIODevice::ReadOnly))
            aside_ = file.readAll();
        file.close();
        QFile::remove(path);
        QDir().mkpath(path);
        return;
    }
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    const QByteArray native = QFile::encodeName(path);
    if (geteuid() != 0) {
        chmod(native.constData(), 0444);   // a user cannot give a file away: one it cannot write stands for it
        return;
    }
    if (kind == OtherUsers) {
        chmod(native.constData(), 0644);
        // If the owner change fails, the immutable flag is never attempted and immutable_ stays
        // false.
        if (chown(native.constData(), kNobody, kNobody) != 0)
            return;
    } else {
        chmod(native.constData(), 0444);
    }
    // Only a successful set is recorded, so the destructor clears just what was set.
    immutable_ = setImmutable(path, true);
}

UnwritableFile::~UnwritableFile()
{
    if (kind_ == FolderInTheWay) {
        // The directory is removed first so the file can be recreated at the same path.
        QDir(path_).removeRecursively();
        if (aside_) {
            QFile file(path_);
            if (file.open(QIODevice::WriteOnly))
                file.write(*aside_);
        }
        return;
    }
    // The immutable bit must go before chmod, because an immutable file refuses mode changes.
    if (immutable_)
        setImmutable(path_, false);
    chmod(QFile::encodeName(path_).constData(), 0644);
}

bool UnwritableFile::holds() const
{
    if (kind_ == FolderInTheWay)
        return QFileInfo(path_).isDir();
    // A nonzero return means the process is refused write access, so the file counts as
    // unwritable.
    return access(QFile::encodeName(path_).constData(), W_OK) != 0;
}

const char* UnwritableFile::name(Kind kind)
{
    switch (kind) {
    case ReadOnly:
        return "a read-only file";
    case OtherUsers:
        return "another user's file";
    case FolderInTheWay:
        return "a folder in the way";
    }
    // Reached only for a value outside the enum.
    return "";
}
