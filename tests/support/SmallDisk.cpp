#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/statvfs.h>

std::unique_ptr<SmallDisk> SmallDisk::mount(const QString& folder, qint64 bytes)
{
    QDir().mkpath(folder);
    const int rc = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=" + QString::number(bytes), "tarvik", folder});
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
    QProcess::execute("mount", {"-o", "remount,size=" + QString::number(bytes), folder_});
}

bool SmallDisk::setReadOnly(bool readOnly) const
{
    return QProcess::execute("mount", {"-o", readOnly ? "remount,ro" : "remount,rw", folder_}) == 0;
}

void SmallDisk::fillUpTo(qint64 free) const
{
    struct statvfs fs;
    if (::statvfs(QFile::encodeName(folder_).constData(), &fs) != 0)
        return;
    const qint64 available = static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
    QFile filler(folder_ + "/filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QByteArray block(4096, 'f');
    for (qint64 left = available - free; left > 0; left -= block.size())
        if (filler.write(block.constData(), std::min<qint64>(block.size(), left)) <= 0)
            break;
}
