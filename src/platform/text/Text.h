#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text at the byte edges: CP932 (Windows Shift-JIS) bytes, byte lengths and cuts,
// VB-style width conversion and number reading.

// Text to CP932 bytes; a character CP932 lacks becomes '?'.
QByteArray toCp932(const QString& text);
// CP932 bytes to text; an invalid or cut double-byte character becomes U+FFFD.
QString fromCp932(const QByteArray& bytes);
// The same text written over `text` from its character `from` on, what stood there dropped
// (from 0: in place of the text; from its size: appended), its buffer serving again.
void fromCp932Into(QString& text, qsizetype from, QByteArrayView bytes);

// Length of the text in CP932 bytes (LenB of the Shift-JIS form).
int lenB(const QString& text);
// The bytes from 1-based byte position `start`, `length` bytes (to the end when negative),
// decoded; a double-byte character cut in half decodes to U+FFFD. Never reads past the end.
QString midB(const QString& text, int start, int length = -1);
QString leftB(const QString& text, int length);

// Whether the text is plain ASCII (every character below U+0080).
bool isAscii(const QString& text);

// Removes half-width (U+0020) and full-width (U+3000) blanks at both ends / one end.
QString trimBlanks(const QString& text);
QString trimBlanksLeft(const QString& text);
QString trimBlanksRight(const QString& text);
// The same blanks removed within the text's own buffer.
void trimBlanksInPlace(QString& text);

// StrConv wide: ASCII and half-width katakana (voiced marks joined: "ｶﾞ" -> "ガ") to full width.
QString toFullWidth(const QString& text);
// StrConv narrow: full-width ASCII and katakana back to half width ("ガ" -> "ｶﾞ").
QString toHalfWidth(const QString& text);
// Only the digits 0-9 to full width, everything else unchanged.
QString toFullWidthDigits(const QString& text);

// VB Val: the longest number prefix, blanks, tabs and line feeds skipped anywhere in it
// ("12abc" -> 12, "" -> 0, "-3.5" -> -3.5, " 1 2" -> 12, "1e3" -> 1000, "&H1F" -> 31).
double Val(const QString& text);
