#pragma once
#include <QByteArray>
#include <QString>

// Cuts `length` bytes at the 1-based byte `position` out of a CP932 record and decodes
// them; the position moves on by `length` whatever was there. Bytes past the end of the
// record read as half-width blanks, so a short record never reads beyond itself.
QString Field_Cut(const QByteArray& record, int& position, int length);
