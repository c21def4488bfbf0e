#pragma once
#include <QString>

#include <functional>

struct _LHAInputStream;
struct _LHAReader;
struct _LHAFileHeader;

// One entry of an archive as its header describes it.
struct LhaMember {
    QString name;         // file name, without folder; empty for a folder entry
    QString folder;       // stored folder with '/' separators, possibly empty
    qint64 length = 0;    // bytes after decoding
    quint16 crc = 0;      // CRC-16 of the decoded bytes
    qint64 timestamp = 0; // modification time, seconds since 1970 (UTC)
    bool isFolder = false;
};

// Reads an LHA archive member by member, any method, through liblhasa.
class LhaReader {
public:
    // Opens the archive; throws LhaError when it cannot be opened.
    explicit LhaReader(const QString& archivePath);
    ~LhaReader();
    LhaReader(const LhaReader&) = delete;
    LhaReader& operator=(const LhaReader&) = delete;

    // Moves to the next member; false past the last one (or at a header it cannot read).
    // Throws LhaError when the very first header is no LHA header.
    bool next();
    const LhaMember& member() const { return member_; }

    // Decodes the current member, handing it to `sink` chunk by chunk; throws LhaError
    // when its length or CRC does not match its header (the sink may throw too).
    using Sink = std::function<void(const char* data, qint64 size)>;
    void copyData(const Sink& sink);

private:
    QString path_;
    _LHAInputStream* stream_ = nullptr;
    _LHAReader* reader_ = nullptr;
    _LHAFileHeader* header_ = nullptr;
    LhaMember member_;
    bool started_ = false;
};
