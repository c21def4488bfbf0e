#pragma once
#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

// A field of a test's own record layout: 1-based byte position and length in CP932 bytes.
struct RecordField {
    std::string name;
    int pos;
    int len;
};

// A fixed-width data-service record written field by field: `length` bytes of blanks
// ending in CR LF, so that a test sets only the fields it cares about.
class RecordBuilder {
public:
    explicit RecordBuilder(int length, std::vector<RecordField> layout = {});

    // Writes the value's CP932 bytes at the field, left-aligned, the rest of the field
    // blanks. A value longer than the field, or an unknown name, throws.
    RecordBuilder& set(const char* name, const QString& value);
    RecordBuilder& set(int pos, int len, const QString& value);
    // Raw bytes at a position (for bytes that are no valid text).
    RecordBuilder& setBytes(int pos, const QByteArray& bytes);
    // The head of every record: type, DataKubun and MakeDate (yyyymmdd) at bytes 1 to 11.
    RecordBuilder& head(const QString& type, const QString& dataKubun, const QString& makeDate);
    // The 16 bytes of a race key (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum) at `pos`.
    RecordBuilder& raceKey(int pos, const QString& key);

    // The record as the data service hands it over: CP932 bytes ending in CR LF.
    const QByteArray& bytes() const { return bytes_; }
    // The record cut short after `bytes` bytes.
    QByteArray truncated(int bytes) const { return bytes_.left(bytes); }

private:
    QByteArray bytes_;
    std::vector<RecordField> layout_;
};
