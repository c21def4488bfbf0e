#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

// Writes a new LHA archive of level-2 headers whose members are stored as they are
// (method -lh0-). A member is written in three steps, its data streamed in between.
class LhaWriter {
public:
    // Creates (or empties) the archive file; throws LhaError when it cannot be written.
    explicit LhaWriter(const QString& archivePath);

    // Starts a member named `name` (no folder part) under the stored folder `folder`
    // ('/' separators, empty for none), modified at `timestamp` (seconds since 1970).
    void beginMember(const QString& name, const QString& folder, qint64 timestamp);
    void write(const char* data, qint64 size);
    void endMember();

    // A folder entry.
    void addFolder(const QString& folder, qint64 timestamp);

    // Writes the end mark and closes the file; throws LhaError on a write failure.
    void finish();

private:
    void writeHeader(QByteArray header, quint32 length, quint16 crc);
    void put(const QByteArray& bytes);

    QFile file_;
    QByteArray header_;
    qint64 headerOffset_ = 0;
    qint64 length_ = 0;
    quint16 crc_ = 0;
};
