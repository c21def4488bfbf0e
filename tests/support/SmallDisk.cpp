/*
 * Mounts a tmpfs of limited size on a folder to run out of space on purpose; the object unmounts
 * it when it goes.
 */
#include "support/SmallDisk.h"

#include <QDir>
#include <QProcess>

std::unique_ptr<SmallDisk> SmallDisk::mount(const QString& folder, qint64 bytes)
{
    QDir().mkpath(folder);
    const int rc = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=" + QString::number(bytes), "tarvik", folder});
    // mount needs privileges: without them the result is non-zero and the caller gets null.
    if (rc != 0)
        return nullptr;
    return std::unique_ptr<SmallDisk>(new SmallDisk(folder));
}

SmallDisk::~SmallDisk()
{
    QProcess::execute("umount", {folder_});
}

void SmallDisk::grow(qint64 bytes) const
{
    // A remount changes only the size limit, so files written before stay; the result is not
    // checked.
    QProcess::execute("mount", {"-o", "remount,size=" + QString::number(bytes), folder_});
}
