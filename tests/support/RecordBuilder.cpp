/*
 * Fills a fixed-width record of blanks ending in CR LF field by field, each field given by a
 * 1-based position and length or by a name from the layout. Every setter checks its bounds, throws
 * on a value that does not fit, and returns the builder so that calls chain.
 */
#include "support/RecordBuilder.h"

#include "platform/text/Text.h"

#include <stdexcept>

RecordBuilder::RecordBuilder(int length, std::vector<RecordField> layout)
    : bytes_(length, ' '), layout_(std::move(layout))
{
    if (length < 2)
        throw std::invalid_argument("a record ends in CR LF");
    bytes_[length - 2] = '\r';
    bytes_[length - 1] = '\n';
}

RecordBuilder& RecordBuilder::set(const char* name, const QString& value)
{
    for (const RecordField& f : layout_)
        if (f.name == name)
            return set(f.pos, f.len, value);
    throw std::invalid_argument(std::string("no field ") + name);
}

RecordBuilder& RecordBuilder::set(int pos, int len, const QString& value)
{
    // Length counts CP932 bytes, not characters: a two-byte character in a field of 3 leaves one
    // blank.
    const QByteArray encoded = toCp932(value);
    if (encoded.size() > len)
        throw std::invalid_argument(("value too long for its field: " + value).toStdString());
    setBytes(pos, encoded + QByteArray(len - encoded.size(), ' '));
    return *this;
}

RecordBuilder& RecordBuilder::setBytes(int pos, const QByteArray& bytes)
{
    // Positions are 1-based and the closing CR LF stays out of reach: in a record of 10 bytes, a
    // field may cover bytes 1 to 8.
    if (pos < 1 || pos - 1 + bytes.size() > bytes_.size() - 2)
        throw std::invalid_argument("field outside the record");
    bytes_.replace(pos - 1, bytes.size(), bytes);
    return *this;
}

RecordBuilder& RecordBuilder::head(const QString& type, const QString& dataKubun, const QString& makeDate)
{
    set(1, 2, type);
    set(3, 1, dataKubun);
    // Bytes 1–2 type, 3 DataKubun, 4–11 MakeDate.
    return set(4, 8, makeDate);
}

RecordBuilder& RecordBuilder::raceKey(int pos, const QString& key)
{
    // Checked in characters before encoding, so the key must be single-byte characters to fill the
    // 16 bytes exactly.
    if (key.size() != 16)
        throw std::invalid_argument("a race key has 16 characters");
    return set(pos, 16, key);
}
