#pragma once
#include <QString>

#include <memory>

// A tmpfs of a given size on a folder (made when it is missing), unmounted when it goes;
// nothing when this process may not mount.
class SmallDisk {
public:
    static std::unique_ptr<SmallDisk> mount(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // The room the user makes before the files are written again.
    void grow(qint64 bytes) const;

private:
    explicit SmallDisk(QString folder) : folder_(std::move(folder)) {}
    QString folder_;
};
