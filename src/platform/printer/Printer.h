#pragma once
#include "platform/printer/PageCopies.h"
#include "platform/printer/PictureDots.h"
#include "platform/printer/Printers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextCursor.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <optional>

// The printer object: text, lines and pictures in twips from the top-left of the printable
// area of the current printer. A document begins with the first output and stays open,
// from one call to the next, until EndDoc or KillDoc; the settings (orientation, font,
// draw width) stay from one document to the next.
// Beginning a document, a new page and the document's end throw PrinterError when the
// printer or its file fails; drawing on an open document never throws.
class Printer : public TextCursor {
public:
    Printer();
    // A printer object that draws on the image, at kPrinterDpi dots an inch, in place of a
    // document: a new page clears it to white, the document's end leaves it as drawn.
    explicit Printer(QImage& page);
    // A document still open is discarded.
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // 1 portrait, 2 landscape; a change during a document applies from its next page.
    int Orientation() const { return orientation_; }
    void setOrientation(int orientation) { orientation_ = orientation; }
    // Pen width of Line, in printer dots.
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int dots) { drawWidth_ = dots; }
    // Copies of each document, from the next one that begins: a PDF file holds its pages
    // that many times over (collated), a print queue is given the count. Below 1 counts
    // as 1; a printer that draws on a picture has the one page. Stays set, as the other
    // settings do.
    int Copies() const { return copies_; }
    void setCopies(int copies) { copies_ = copies < 1 ? 1 : copies; }
    double TwipsPerPixelX() const { return 1440.0 / kPrinterDpi; }
    // Height of the printable area of the page, in twips; begins the document.
    double ScaleHeight();
    double TwipsPerPixelY() const { return 1440.0 / kPrinterDpi; }

    // Prints the text in black at the current position: on the line, the position moves
    // behind the text; ending the line, it moves to x 0, one line of the font lower.
    void Print(const QString& text = {}, PrintEnd end = PrintEnd::EndLine);
    // Text that must fit its cell: printed as Print prints it where it is no wider than
    // `room` twips, otherwise horizontally condensed just enough to fit.
    void PrintFit(const QString& text, double room, PrintEnd end = PrintEnd::EndLine);
    // A line or a box (filled with black for BoxFilled) between two points at the draw
    // width; the position moves to the second point.
    void Line(double x1, double y1, double x2, double y2, LineKind kind = LineKind::Plain);
    // How a Box and a Circle are filled: 0 solid in FillColor, 1 transparent (at first).
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }
    // 24-bit colour, red in the low byte.
    long FillColor() const { return fillColor_; }
    void setFillColor(long color) { fillColor_ = color; }
    // The black outline of a circle at the draw width, filled as a box is; the position
    // moves to the centre.
    void Circle(double x, double y, double radius);
    // Paints the rectangle (x2, y2, width2, height2) of the picture, in its pixels (a
    // negative size takes it whole), into the rectangle (x1, y1, width1, height1) of the
    // page, each printer dot taking the nearest picture pixel. The part of the rectangle
    // that lies beyond the picture leaves the page as it is.
    void PaintPicture(const QImage& picture, double x1, double y1, double width1, double height1,
                      int x2 = 0, int y2 = 0, int width2 = -1, int height2 = -1);
    // Ends the page; the position goes back to the top-left. The next page begins with the
    // next output, so that a document ended right after it has no empty last page.
    void NewPage();
    // Ends the document, which goes to its printer or file; nothing without a document.
    void EndDoc();
    // Discards the document: nothing of it is printed or left.
    void KillDoc();
    bool hasDocument() const { return painter_ != nullptr; }

private:
    // The painter of the page, in twips; begins the document on the first output, and the
    // page a NewPage left pending.
    QPainter& page();
    // Print in the font in force, or in that font condensed.
    void printIn(const QString& text, PrintEnd end, const std::optional<QFont>& condensed);
    void startPendingPage();
    QBrush fillBrush() const;
    void closeDocument();
    // Draws on the page, and keeps the drawing for the further copies of a PDF file.
    void draw(const PageCopies::PageOp& op);
    void scalePage(QPainter& painter) const;
    // The text position and font, which the drawing of further copies moves, are the
    // caller's again at the end of this guard's life.
    class KeptCursor {
    public:
        explicit KeptCursor(Printer& printer);
        ~KeptCursor();
        KeptCursor(const KeptCursor&) = delete;
        KeptCursor& operator=(const KeptCursor&) = delete;

    private:
        Printer& printer_;
        double x_, y_;
        QString name_;
        double size_;
        bool bold_;
    };

    int orientation_ = vbPRORPortrait;
    int drawWidth_ = 1;
    int fillStyle_ = 1;
    long fillColor_ = 0;
    bool pagePending_ = false;
    int copies_ = 1;
    // The further copies of a PDF file's pages.
    PageCopies pageCopies_;
    // The pictures of the document, as they are drawn.
    PictureDots pictures_;
    QImage* image_ = nullptr;
    std::unique_ptr<DocumentDevice> device_;
    std::unique_ptr<QPainter> painter_;
};

// The printer object that the program's printouts share.
Printer& systemPrinter();

// A print laid out for one orientation (1 portrait, 2 landscape) prints in it, whatever
// the print before left on the printer object, and leaves the orientation it found.
class OrientationWhile {
public:
    OrientationWhile(Printer& printer, int orientation) : printer_(printer), found_(printer.Orientation())
    {
        printer_.setOrientation(orientation);
    }
    ~OrientationWhile() { printer_.setOrientation(found_); }
    OrientationWhile(const OrientationWhile&) = delete;
    OrientationWhile& operator=(const OrientationWhile&) = delete;

private:
    Printer& printer_;
    int found_;
};
