/*
 * Reads a printed PDF back through the poppler command-line tools: its words with their boxes,
 * pages as pictures, fonts, title and the images drawn. Each tool runs as a child process with a
 * time limit, and its output is parsed with regular expressions or by columns. A tool that fails
 * or runs too long gives empty output, so the results come out empty rather than failing the test.
 * keepPdf and keepPdfPages copy a PDF and its rendered pages beside the test program for a person
 * to look at.
 */
#include "support/PdfPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

namespace {

QByteArray run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // A timeout of one minute, a crash or a nonzero exit gives empty output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

double attribute(const QString& tag, const char* name)
{
    // Reads a number attribute such as xMin="12.5" from a tag; 0 when the tag has no such
    // attribute.
    const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral("=\"([-0-9.]+)\""));
    return re.match(tag).captured(1).toDouble();
}

} // namespace

QList<PdfWord> PdfText::wordsOn(int page) const
{
    QList<PdfWord> on;
    for (const PdfWord& w : words)
        if (w.page == page)
            on << w;
    return on;
}

PdfWord PdfText::word(const QString& text) const
{
    for (const PdfWord& w : words)
        if (w.text == text)
            return w;
    // Page 0 marks a word that was not found, as pages count from 1.
    return PdfWord{0, {}, 0, 0, 0, 0};
}

PdfWord wordOn(const PdfText& text, int page, const QString& word)
{
    for (const PdfWord& w : text.wordsOn(page))
        if (w.text == word)
            return w;
    return PdfWord{0, {}, 0, 0, 0, 0};
}

PdfWord wordBeginning(const PdfText& text, int page, const QString& word)
{
    for (const PdfWord& w : text.wordsOn(page))
        if (!w.text.isEmpty() && word.startsWith(w.text))
            return w;
    return PdfWord{0, {}, 0, 0, 0, 0};
}

PdfText pdfText(const QString& path)
{
    PdfText text;
    const QString xhtml = QString::fromUtf8(run("pdftotext", {"-bbox", path, "-"}));
    // Both tags are matched in one pass in document order, so each word takes the number of pages
    // seen so far, which is its own page counted from 1.
    static const QRegularExpression tags(QStringLiteral("<page [^>]*>|<word [^>]*>([^<]*)</word>"));
    for (auto it = tags.globalMatch(xhtml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString tag = m.captured(0);
        if (tag.startsWith(QLatin1String("<page"))) {
            text.pages << QSizeF(attribute(tag, "width"), attribute(tag, "height"));
            continue;
        }
        // pdftotext writes word text HTML-escaped; fromHtml turns "&amp;" back into "&".
        text.words << PdfWord{int(text.pages.size()), QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText(),
                              attribute(tag, "xMin"), attribute(tag, "yMin"), attribute(tag, "xMax"),
                              attribute(tag, "yMax")};
    }
    return text;
}

QImage pdfPage(const QString& path, int page, int dpi, bool smooth, const QRect& crop)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QStringList args{"-png", "-singlefile", "-r", QString::number(dpi), "-f", QString::number(page),
                     "-l", QString::number(page)};
    if (!smooth)
        args << "-aa" << "no" << "-aaVector" << "no";
    if (!crop.isNull())
        args << "-x" << QString::number(crop.x()) << "-y" << QString::number(crop.y()) << "-W"
             << QString::number(crop.width()) << "-H" << QString::number(crop.height());
    QProcess process;
    // With -singlefile pdftoppm writes stem.png, with no page number in its name.
    process.start(QStringLiteral("pdftoppm"), args << path << stem);
    // The temporary folder and its picture are removed on return, so the picture is loaded and
    // converted before that.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

QStringList pdfFonts(const QString& path)
{
    QStringList names;
    const QStringList lines = QString::fromUtf8(run("pdffonts", {path})).split(QLatin1Char('\n'));
    // pdffonts prints a heading and a line of dashes first; the font name is the first column.
    for (const QString& line : lines.mid(2))
        if (!line.trimmed().isEmpty())
            names << line.section(QLatin1Char(' '), 0, 0);
    return names;
}

QString pdfTitle(const QString& path)
{
    for (const QString& line : QString::fromUtf8(run("pdfinfo", {path})).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return {};
}

QList<PdfImage> pdfImages(const QString& path)
{
    QList<PdfImage> images;
    const QStringList lines = QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})).split('\n');
    // After the two lines of the heading: page, num, type, width, height, ..., object, generation, ...
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].simplified().split(' ');
        // Lines with fewer than 11 fields, such as the empty last line, are skipped; fields 2, 3,
        // 4 and 10 are type, width, height and object.
        if (fields.size() > 10)
            images.push_back({fields[2], QSize(fields[3].toInt(), fields[4].toInt()), fields[10].toInt()});
    }
    return images;
}

QString keepPdf(const QString& pdf, const QString& folder, const QString& name)
{
    const QString kept =
        QDir(QCoreApplication::applicationDirPath()).filePath(folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    QDir().mkpath(QFileInfo(kept).path());   // a parameterised test's name makes a folder of its own
    // QFile::copy does not overwrite, so an older copy is removed first.
    QFile::remove(kept);
    QFile::copy(pdf, kept);
    return kept;
}

void keepPdfPages(const QString& pdf, const QString& base, int dpi, int pages)
{
    // With pages 0 the pages are counted by a pdftotext run over the file.
    const int count = pages > 0 ? pages : int(pdfText(pdf).pages.size());
    for (int p = 1; p <= count; ++p)
        pdfPage(pdf, p, dpi, true).save(base + QLatin1Char('-') + QString::number(p) + QStringLiteral(".png"));
}
