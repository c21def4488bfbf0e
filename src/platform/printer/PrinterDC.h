#pragma once
#include "platform/printer/PageCopies.h"
#include "platform/printer/Printers.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

class PictureBox;
class QFont;
class QPainter;

// A GDI device context: text, lines, rectangles, fills and bitmap transfer in device
// pixels from the top-left of the printable area, either on a document of the current
// printer or on an image. Colours are 24-bit values with red in the low byte.
//
// A printer's document is begun with StartDoc and ended with EndDoc or AbortDoc; the
// first page is there when the document begins, so the first StartPage begins nothing
// and each later one begins a new sheet. Fonts, pens, brushes and the text settings stay
// selected from one page to the next. A document that goes to a PDF file holds the copies
// chosen for the printer, collated as chosen there (a print queue is given them to
// print). Device and document failures throw PrinterError;
// drawing never throws (without a document, or off the page, it leaves nothing).
//
// Text: TextOut and ExtTextOut take the text with a count of bytes of its Japanese
// code page (CP932) form, as LenB counts them; a count shorter than the text cuts it
// after the last whole character that fits. With an escapement of 2700 the line runs
// downwards from the given point, which is the top-right corner of the column; in a
// vertical ("@") face full-width characters stand upright one em apart, half-width runs
// lie turned 90° clockwise, the long vowel mark, dashes, tildes, ellipses and brackets
// take their vertical forms, and 、。 and the small kana move to the upper right of their
// cell; in any other face the whole line lies on its side.

// GetDeviceCaps indices.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Text alignment: the reference point is the left / right / centre and the top / bottom /
// baseline of the text (horizontal lines; a vertical line always hangs from its top-right).
constexpr int TA_LEFT = 0;
constexpr int TA_TOP = 0;
constexpr int TA_RIGHT = 2;
constexpr int TA_CENTER = 6;
constexpr int TA_BOTTOM = 8;
constexpr int TA_BASELINE = 24;
// ExtTextOut: fill the rectangle with the background colour first.
constexpr int ETO_OPAQUE = 2;
// Pen styles: solid only.
constexpr int PS_SOLID = 0;
// StretchDIBits: the bits are colours, not palette indices.
constexpr int DIB_RGB_COLORS = 0;

// A rectangle, right and bottom edges outside it.
struct RECT {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The drawing objects, as CreateFont, CreatePen and CreateSolidBrush make them.
struct GdiFont {
    int height = 0;       // negative: the character height (em) in pixels; positive: the cell height
    int escapement = 0;   // tenths of a degree anticlockwise: 0 horizontal, 2700 downwards
    int weight = 0;       // 0 normal, 400 normal, 700 bold, 800 extra bold
    QString face;         // the program's face name, "@" before it for the vertical form
    int condense = 100;   // percent of the face's own length along the line (100: as the face draws)
};
struct GdiPen {
    int style = PS_SOLID;
    int width = 1;        // device pixels, whatever the resolution; 0 is 1
    long color = 0;
};
struct GdiBrush {
    long color = 0xFFFFFF;
};
using GdiObject = std::variant<GdiFont, GdiPen, GdiBrush>;

GdiFont CreateFont(int height, int escapement, int weight, const QString& face);
GdiPen CreatePen(int style, int width, long color);
GdiBrush CreateSolidBrush(long color);

// A device-independent bitmap of 32-bit pixels (0x00RRGGBB, blue in the low byte),
// uncompressed: a positive height stores the bottom row first.
struct BITMAPINFOHEADER {
    int biWidth = 0;
    int biHeight = 0;
};

class PrinterDC {
public:
    // A device context of the current printer for pages in the orientation (1 portrait,
    // 2 landscape); nothing is opened before StartDoc. A print dialog's job gives the PDF
    // file chosen there, which its first document writes.
    explicit PrinterDC(int orientation, const QString& chosenFile = {});
    // A device context on an image, which it draws on from the start: the device reports
    // `dpi` (0 is possible, for tests). StartDoc and EndDoc do nothing to it; each
    // StartPage after the first clears it to white.
    explicit PrinterDC(QImage& image, int dpi = kPrinterDpi);
    // A document still open is discarded.
    ~PrinterDC();
    PrinterDC(const PrinterDC&) = delete;
    PrinterDC& operator=(const PrinterDC&) = delete;

    // LOGPIXELSX, LOGPIXELSY: dots an inch as the device reports them; HORZRES, VERTRES:
    // the printable area in pixels (0 before a printer's document begins).
    int GetDeviceCaps(int index) const;

    // Documents and pages. StartDoc throws PrinterError when the printer or its file
    // cannot take the document, StartPage when no document is open or the sheet cannot be
    // begun, EndDoc when the document cannot be written or sent; AbortDoc leaves nothing.
    void StartDoc(const QString& docName);
    void StartPage();
    void EndPage();
    void EndDoc();
    void AbortDoc();
    bool hasDocument() const;

    // Selects a font, pen or brush and returns the one of its kind it displaces. The
    // device context starts with a black solid pen 1 pixel wide, a white brush and a
    // normal "ＭＳ ゴシック" of 12 points.
    GdiObject SelectObject(const GdiObject& object);

    // Text settings; each returns the previous value. Defaults: black text, white
    // background, OPAQUE (text cells filled with the background colour), TA_LEFT | TA_TOP.
    long SetTextColor(long color);
    long SetBkColor(long color);
    int SetBkMode(int mode);
    int SetTextAlign(int align);

    // The text (cut to `count` CP932 bytes; -1 the whole text) at (x, y) in the selected font.
    void TextOut(int x, int y, const QString& text, int count = -1);
    // With ETO_OPAQUE the rectangle is first filled with the background colour; the text is
    // drawn at (x, y), not clipped to it.
    void ExtTextOut(int x, int y, int options, const RECT& rect, const QString& text, int count = -1);
    // Width along the line and height of the cell of the text in the selected font.
    QSize GetTextExtentPoint32(const QString& text, int count = -1) const;
    // Text that must fit its cell: drawn as TextOut draws it where it is no longer along its
    // line than `room` pixels, otherwise condensed along the line just enough to fit.
    void TextOutFit(int x, int y, const QString& text, int room);
    // The selected font, condensed as TextOutFit draws the text in that room.
    GdiFont fittedFont(const QString& text, int room) const;

    // Lines with the selected pen; a line leaves out its end point, where the position moves.
    QPoint MoveToEx(int x, int y);
    void LineTo(int x, int y);
    // Outline with the selected pen, inside filled with the selected brush; right and
    // bottom edges outside.
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    // Fills the rectangle, right and bottom edges outside it, with the brush.
    void FillRect(const RECT& rect, const GdiBrush& brush);

    // Copies the source rectangle of the bitmap into the destination rectangle, each device
    // pixel taking the nearest bitmap pixel. SRCCOPY only; returns the lines copied, 0 when
    // nothing could be.
    int StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                      int srcHeight, const std::vector<quint32>& bits, const BITMAPINFOHEADER& info, int usage,
                      long rop);

private:
    QPainter* painter() const;
    // Draws on the page, and keeps the drawing for the further copies of a PDF file.
    void draw(const PageCopies::PageOp& op);
    QFont selectedFont() const;
    void drawText(int x, int y, const QString& text);
    void drawVerticalText(int x, int y, const QString& text, const QFont& font);
    void fillDevice(const QRect& rect, long color);
    void drawPenBand(int x1, int y1, int x2, int y2);

    int orientation_ = vbPRORPortrait;
    QString chosenFile_;
    int reportedDpi_ = kPrinterDpi;
    QImage* image_ = nullptr;
    std::unique_ptr<DocumentDevice> device_;
    std::unique_ptr<QPainter> painter_;
    PageCopies pageCopies_;
    bool firstPage_ = true;

    GdiFont font_;
    GdiPen pen_;
    GdiBrush brush_;
    long textColor_ = 0;
    long bkColor_ = 0xFFFFFF;
    int bkMode_ = OPAQUE;
    int textAlign_ = TA_LEFT | TA_TOP;
    QPoint position_;
};

// A drawing object selected for the life of this guard: the object it displaced is
// selected back at its end (the made one is then gone).
class SelectedObject {
public:
    SelectedObject(PrinterDC& dc, const GdiObject& object) : dc_(dc), displaced_(dc.SelectObject(object)) {}
    ~SelectedObject() { dc_.SelectObject(displaced_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    PrinterDC& dc_;
    GdiObject displaced_;
};

// Reads `scanLines` rows from row `startScan` (counted from the bottom when the header's
// height is positive) of the picture into `bits`, which must hold width × height pixels
// of the header's size, the picture's own; returns the rows read, 0 when none could be.
int GetDIBits(const PictureBox& picture, int startScan, int scanLines, std::vector<quint32>& bits,
              const BITMAPINFOHEADER& info);

// Page layouts are drawn in 1/360 inch. The device pixels of one layout unit: the device's
// dots an inch over 360, 1 when it reports 0.
double layoutScale(const PrinterDC& dc);
// To the nearest integer, halves to the even one (87.5 -> 88, 52.5 -> 52), as device
// positions are rounded.
int roundHalfEven(double value);
// The CreateFont height of a font of that many points on the device: minus the
// character height in its pixels (7 points: -58 at 600 dots an inch, -35 at 360).
int fontHeight(const PrinterDC& dc, double points);
