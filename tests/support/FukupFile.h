#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

// Owner-silks files: 79-byte records of owner name and silks text (38 CP932 bytes each,
// padded with half-width blanks), a blank and CR LF.

struct FukupEntry {
    QString owner;
    QString silks;
};

QByteArray fukupRecord(const FukupEntry& entry);
// Writes the entries in the order given; throws std::runtime_error when the file cannot
// be written or a field does not fit.
void writeFukupFile(const QString& path, const std::vector<FukupEntry>& entries);

// `count` fictional owners, the same on every call, with unique names sorted by
// jpTextCompare: companies on shared katakana stems and persons on shared family names,
// so that many names begin alike. Each silks text is made from the colour and design
// names of the silks grammar and fits its field.
std::vector<FukupEntry> fictionalOwners(int count);
