/*
 * Reads and writes CP932 test files through QFile and the platform's CP932 conversions.
 */
#include "support/Cp932File.h"

#include "platform/text/Text.h"

#include <QFile>

#include <gtest/gtest.h>

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString cp932FileText(const QString& path)
{
    // A bare LF stays as it is; only CR LF pairs become "|".
    return fromCp932(fileBytes(path)).replace("\r\n", "|");
}

void writeCp932File(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(toCp932(text));
}
