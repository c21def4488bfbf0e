#pragma once
#include <QString>

#include <memory>

// A tmpfs of a given size mounted on a folder (made when missing), unmounted when it goes;
// nothing when this process may not mount. It stands for a small or full disk, a USB stick,
// or, remounted read-only, a disk that cannot be written.
class SmallDisk {
public:
    static std::unique_ptr<SmallDisk> mount(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // The room the user makes: the disk grows to `bytes`.
    void grow(qint64 bytes) const;
    // Whether the disk can be written from now on; false when the remount failed.
    bool setReadOnly(bool readOnly) const;
    // Fills the disk with a file of its own, leaving about `free` bytes.
    void fillUpTo(qint64 free) const;

private:
    explicit SmallDisk(QString folder) : folder_(std::move(folder)) {}
    QString folder_;
};
