#pragma once
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <map>
#include <tuple>

class QPainter;

// How a Print ends: behind the text on the same line, or at x 0 one line lower.
enum class PrintEnd { EndLine, StayOnLine };

// The text side of a drawing surface (a picture box in pixels, the printer in twips):
// the current position, the font, text measures, and how Print moves the position.
// Positions and measures are in the surface's units, of which unitsPerPoint make a point;
// sharp text is drawn in its colour alone, unsmoothed.
class TextCursor {
public:
    enum class Edges { Smooth, Sharp };
    TextCursor(double unitsPerPoint, Edges edges);

    double CurrentX() const { return currentX_; }
    void setCurrentX(double x) { currentX_ = x; }
    double CurrentY() const { return currentY_; }
    void setCurrentY(double y) { currentY_ = y; }

    // The program's font name, mapped to an installed face when drawn.
    const QString& FontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }
    double FontSize() const { return fontSize_; }
    void setFontSize(double points) { fontSize_ = points; }
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool bold) { fontBold_ = bold; }

    double TextWidth(const QString& text) const;
    // One line height of the font for every line of the text (one em for the program's
    // Gothic and Mincho faces).
    double TextHeight(const QString& text) const;
    // The font, horizontally condensed (a narrower stretch) just enough that the text is no
    // wider than `room` units; the font itself where the text fits.
    QFont fittedFont(const QString& text, double room) const;

protected:
    // Draws the text with the top-left of its cell at the current position, on a painter
    // that works in the surface's units and has its pen set, then moves the position.
    void printText(QPainter& painter, const QString& text, PrintEnd end);
    // The same in the given font (the surface's font or one fitted from it).
    void printText(QPainter& painter, const QString& text, PrintEnd end, const QFont& f);
    // The font in the surface's units.
    QFont font() const;
    // The surface's font with what drawing it needs, looked up once a font: its raw font
    // (its glyphs for placing them one by one), its ascent and its line height, the glyphs
    // of the characters looked up so far (0 for a character the font lacks) and the
    // advances of the texts measured so far.
    struct FontFace {
        QFont font;
        QRawFont raw;
        double ascent;
        double lineHeight;
        mutable QHash<char32_t, quint32> glyphs;
        mutable QHash<QString, double> advances;
    };
    const FontFace& face() const;

private:
    double lineHeight(const QFont& f) const;
    // Draws the text in the font with the top-left of its cell at the current position.
    void drawAt(QPainter& painter, const QString& text, const QFont& f, double ascent) const;
    // The advance of one line of text in the face, laid out once for each text: a Print on
    // the line measures what it has just drawn, a drawing repeats its few texts.
    static double advanceOf(const FontFace& face, const QString& line);

    double unitsPerPoint_;
    Edges edges_;
    double currentX_ = 0;
    double currentY_ = 0;
    QString fontName_;
    double fontSize_ = 9;
    bool fontBold_ = false;
    // The fonts made so far, by name, size and boldness: a drawing switches among a few.
    mutable std::map<std::tuple<QString, double, bool>, FontFace> fonts_;
};
