#pragma once
#include <QByteArray>
#include <QString>

// Small text files in CP932 with CR LF line ends, as the frame-card input files are kept.

// The file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// The file as text, its CR LF line ends shown as "|"; empty when it cannot be read.
QString cp932FileText(const QString& path);
// Writes the text in CP932 as it stands (line ends included); fails the test when the
// file cannot be opened.
void writeCp932File(const QString& path, const QString& text);
