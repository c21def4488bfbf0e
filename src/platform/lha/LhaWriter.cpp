#include "platform/lha/LhaWriter.h"

#include "platform/lha/LhaCrc.h"
#include "platform/lha/LhaError.h"
#include "platform/lha/Unlha.h"
#include "platform/text/Text.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

// Offsets in the fixed part of a level-2 header.
constexpr int kSizeAt = 0;
constexpr int kPackedAt = 7;
constexpr int kOriginalAt = 11;
constexpr int kFileCrcAt = 21;
constexpr int kHeaderCrcAt = 27;   // inside the common extended header, which comes first

constexpr char kOsId = 'M';

void putLe(QByteArray& bytes, int at, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void appendLe(QByteArray& bytes, quint64 value, int width)
{
    bytes.append(width, '\0');
    putLe(bytes, bytes.size() - width, value, width);
}

// The extended headers in order, each with its type, its data and the size of the one
// after it.
void appendExtended(QByteArray& bytes, const std::vector<std::pair<char, QByteArray>>& headers)
{
    for (std::size_t i = 0; i < headers.size(); ++i) {
        bytes.append(headers[i].first);
        bytes.append(headers[i].second);
        const int nextSize = i + 1 < headers.size() ? 1 + static_cast<int>(headers[i + 1].second.size()) + 2 : 0;
        appendLe(bytes, static_cast<quint64>(nextSize), 2);
    }
}

// Folder names are stored with 0xFF between (and after) their parts.
QByteArray folderBytes(const QString& folder)
{
    QByteArray bytes;
    for (const QString& part : folder.split('/', Qt::SkipEmptyParts))
        bytes += toCp932(part) + '\xFF';
    return bytes;
}

// A level-2 header with the sizes and CRCs still zero.
QByteArray memberHeader(const QByteArray& name, const QByteArray& folder, qint64 timestamp,
                        const char* method)
{
    // The common header (the header CRC) comes first, so the CRC sits at a fixed place.
    std::vector<std::pair<char, QByteArray>> extended{{'\x00', QByteArray(2, '\0')}};
    if (!name.isEmpty())
        extended.emplace_back('\x01', name);
    if (!folder.isEmpty())
        extended.emplace_back('\x02', folder);

    QByteArray h;
    appendLe(h, 0, 2);                       // header size, set below
    h.append(method, 5);
    appendLe(h, 0, 4);                       // packed size
    appendLe(h, 0, 4);                       // original size
    appendLe(h, static_cast<quint64>(timestamp), 4);
    h.append('\x20');
    h.append('\x02');                        // header level
    appendLe(h, 0, 2);                       // file CRC
    h.append(kOsId);
    appendLe(h, 1 + 2 + 2, 2);               // size of the common header
    appendExtended(h, extended);
    if ((h.size() & 0xFF) == 0)
        h.append('\0');                      // a header may not start with a zero byte
    putLe(h, kSizeAt, static_cast<quint64>(h.size()), 2);
    return h;
}

} // namespace

LhaWriter::LhaWriter(const QString& archivePath) : file_(archivePath)
{
    // An archive holds a week's data: the user's alone, as the week is.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
        throw LhaError(UnlhaCannotWrite, archivePath, file_.errorString());
}

void LhaWriter::beginMember(const QString& name, const QString& folder, qint64 timestamp)
{
    header_ = memberHeader(toCp932(name), folderBytes(folder), timestamp, "-lh0-");
    headerOffset_ = file_.pos();
    length_ = 0;
    crc_ = 0;
    put(header_);
}

void LhaWriter::write(const char* data, qint64 size)
{
    crc_ = lhaCrc16(crc_, data, size);
    length_ += size;
    if (length_ > std::numeric_limits<quint32>::max())
        throw LhaError(UnlhaCannotWrite, file_.fileName(), "member larger than 4 GB");
    put(QByteArray::fromRawData(data, size));
}

void LhaWriter::endMember()
{
    const qint64 end = file_.pos();
    if (!file_.seek(headerOffset_))
        throw LhaError(UnlhaCannotWrite, file_.fileName(), file_.errorString());
    writeHeader(header_, static_cast<quint32>(length_), crc_);
    if (!file_.seek(end))
        throw LhaError(UnlhaCannotWrite, file_.fileName(), file_.errorString());
}

void LhaWriter::addFolder(const QString& folder, qint64 timestamp)
{
    writeHeader(memberHeader({}, folderBytes(folder), timestamp, "-lhd-"), 0, 0);
}

void LhaWriter::writeHeader(QByteArray h, quint32 length, quint16 crc)
{
    putLe(h, kPackedAt, length, 4);
    putLe(h, kOriginalAt, length, 4);
    putLe(h, kFileCrcAt, crc, 2);
    putLe(h, kHeaderCrcAt, 0, 2);
    putLe(h, kHeaderCrcAt, lhaCrc16(0, h.constData(), h.size()), 2);
    put(h);
}

void LhaWriter::put(const QByteArray& bytes)
{
    if (file_.write(bytes) != bytes.size())
        throw LhaError(UnlhaCannotWrite, file_.fileName(), file_.errorString());
}

void LhaWriter::finish()
{
    put(QByteArray(1, '\0'));
    if (!file_.flush())
        throw LhaError(UnlhaCannotWrite, file_.fileName(), file_.errorString());
    file_.close();
}
