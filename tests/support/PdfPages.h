#pragma once
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// A printed PDF read back with poppler-utils (pdftotext, pdftoppm, pdffonts, pdfinfo).

// One word on a page, its box in points from the page's top-left corner.
struct PdfWord {
    int page;   // from 1
    QString text;
    double xMin, yMin, xMax, yMax;
};

struct PdfText {
    QList<QSizeF> pages;   // page sizes in points
    QList<PdfWord> words;

    QList<PdfWord> wordsOn(int page) const;
    // The first word with this text; a word with empty text when there is none.
    PdfWord word(const QString& text) const;
};

// The word with this text on the page (a word with empty text when there is none), and
// the first word of the page that a text begins with (pdftotext cuts words where the
// script changes).
PdfWord wordOn(const PdfText& text, int page, const QString& word);
PdfWord wordBeginning(const PdfText& text, int page, const QString& word);

// The words of every page (pdftotext -bbox); no pages when the file cannot be read.
PdfText pdfText(const QString& path);
// One page as a picture at the resolution, optionally only the part `crop` (in pixels of
// that resolution), with or without smoothing; a null image when it cannot be made.
QImage pdfPage(const QString& path, int page, int dpi, bool smooth = false, const QRect& crop = {});
// The names of the fonts the file embeds or names (pdffonts).
QStringList pdfFonts(const QString& path);
// A picture drawn on a page (pdfimages -list): "image", or "mask" for the mask of the
// image drawn with it; the object the file holds it in.
struct PdfImage {
    QString type;
    QSize size;
    int object;
};
// Each picture drawn on the pages, in the order drawn: a picture the file holds once and
// draws n times is there n times.
QList<PdfImage> pdfImages(const QString& path);
// The document title the file carries (pdfinfo); empty when it has none or cannot be read.
QString pdfTitle(const QString& path);

// Keeps the PDF among the test outputs, to be looked at: copied to <folder>/<name>.pdf
// beside the test program (the folders made, an older copy replaced; a name with a slash,
// as a parameterised test's, keeps it in a folder of its own). The kept path.
QString keepPdf(const QString& pdf, const QString& folder, const QString& name);
// Keeps the pages of the PDF as smoothed pictures <base>-1.png, <base>-2.png, ... at the
// resolution: the first `pages` of them, or every page when `pages` is 0.
void keepPdfPages(const QString& pdf, const QString& base, int dpi, int pages = 0);
