#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// A file this process cannot write while the object lives, in one of the ways a user meets
// it: read-only, another user's, or a folder standing where the file should be (the file is
// put back afterwards). A file that is not there yet is made first (with `content`). A user
// cannot give a file away, so for one the second is a file it may not write; root writes any
// file whatever its mode and owner, so for root the first two are also made immutable.
// `holds()` tells whether the file really cannot be written here (false where root may not
// make a file immutable): a test skips what follows then, so each runs its folder case first.
class UnwritableFile {
public:
    enum Kind { ReadOnly, OtherUsers, FolderInTheWay };

    UnwritableFile(const QString& path, Kind kind, const QByteArray& content = {});
    ~UnwritableFile();
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    bool holds() const;
    static const char* name(Kind kind);

private:
    QString path_;
    Kind kind_;
    bool immutable_ = false;
    std::optional<QByteArray> aside_;   // the file a folder took the place of
};
