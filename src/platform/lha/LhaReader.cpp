/*
 * Reads the members of an LHA archive through the lhasa library. next moves to the next real
 * member header and fills member_ with its name, folder, length, CRC and time stamp. copyData then
 * streams that member's data to a sink in 64 KiB chunks and checks the length and CRC at the end.
 */
#include "platform/lha/LhaReader.h"

#include "platform/lha/LhaCrc.h"
#include "platform/lha/LhaError.h"
#include "platform/lha/Unlha.h"
#include "platform/text/Text.h"

#include <QFile>
#include <QFileInfo>

#include <lhasa.h>

namespace {

constexpr qsizetype kChunk = 64 * 1024;

// A file holding nothing but the end mark (or nothing) is an empty archive.
bool isEmptyArchive(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(2);
    // Up to two bytes are read: an empty file, or one holding a single zero byte, counts as empty.
    return head.isEmpty() || head == QByteArray(1, '\0');
}

} // namespace

LhaReader::LhaReader(const QString& archivePath) : path_(archivePath)
{
    if (!QFileInfo(archivePath).isFile())
        throw LhaError(UnlhaArcFileOpen, archivePath, "archive not found");
    QByteArray name = QFile::encodeName(archivePath);
    stream_ = lha_input_stream_from(name.data());
    if (stream_)
        reader_ = lha_reader_new(stream_);
    if (!reader_) {
        if (stream_)
            lha_input_stream_free(stream_);
        throw LhaError(UnlhaArcFileOpen, archivePath, "cannot open the archive");
    }
}

LhaReader::~LhaReader()
{
    // The reader is freed before the stream it reads from.
    lha_reader_free(reader_);
    lha_input_stream_free(stream_);
}

bool LhaReader::next()
{
    do {
        header_ = lha_reader_next_file(reader_);
    } while (header_ && lha_reader_current_is_fake(reader_));
    const bool first = !started_;
    started_ = true;
    if (!header_) {
        // No header on the first call means the file is no archive, unless it is empty; on a later
        // call it just ends the members.
        if (first && !isEmptyArchive(path_))
            throw LhaError(UnlhaNotArcFile, path_, "not an LHA archive");
        return false;
    }
    member_ = {};
    member_.isFolder = QByteArray(header_->compress_method) == LHA_COMPRESS_TYPE_DIR;
    if (header_->filename)
        member_.name = fromCp932(header_->filename);
    if (header_->path)
        member_.folder = fromCp932(header_->path);
    member_.length = static_cast<qint64>(header_->length);
    member_.crc = header_->crc;
    member_.timestamp = header_->timestamp;
    return true;
}

void LhaReader::copyData(const Sink& sink)
{
    QByteArray buffer(kChunk, Qt::Uninitialized);
    quint16 crc = 0;
    qint64 total = 0;
    for (;;) {
        const size_t got = lha_reader_read(reader_, buffer.data(), static_cast<size_t>(buffer.size()));
        if (got == 0)
            break;
        crc = lhaCrc16(crc, buffer.constData(), static_cast<qsizetype>(got));
        total += static_cast<qint64>(got);
        sink(buffer.constData(), static_cast<qint64>(got));
    }
    // The sink has already received every chunk when a length or CRC mismatch is thrown, naming
    // the member.
    if (total != member_.length || crc != member_.crc)
        throw LhaError(UnlhaFileCrc, member_.name, "damaged member data");
}
