/*
 * Keeps a drawing position and a font for text printed onto a QPainter, and measures and draws in
 * the surface's own units. Fonts are built once for each name, size and boldness and cached with
 * their ascent and line height, and each cached font also keeps the advances of the lines measured
 * in it. printText draws with the cell's top at the current position, then moves the position
 * along the line or to the start of the next one.
 */
#include "platform/ui/TextCursor.h"

#include "platform/ui/FontMap.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

TextCursor::TextCursor(double unitsPerPoint, Edges edges)
    : unitsPerPoint_(unitsPerPoint), edges_(edges), fontName_(QStringLiteral("ＭＳ Ｐゴシック"))
{
}

const TextCursor::FontFace& TextCursor::face() const
{
    auto key = std::make_tuple(fontName_, fontSize_, fontBold_);
    // Entries of a std::map keep their address when others are added, so the returned reference
    // stays valid while further fonts are made.
    if (const auto made = fonts_.find(key); made != fonts_.end())
        return made->second;
    QFont f = programFont(fontName_, fontSize_, fontBold_);
    // Whole units, as the device rounds a font's height to its own pixels.
    f.setPixelSize(std::max(1, qRound(fontSize_ * unitsPerPoint_)));
    if (edges_ == Edges::Sharp)
        f.setStyleStrategy(QFont::NoAntialias);
    FontFace made{f, QRawFont::fromFont(f), QFontMetricsF(f).ascent(), lineHeight(f)};
    return fonts_.emplace(std::move(key), std::move(made)).first->second;
}

QFont TextCursor::font() const
{
    return face().font;
}

double TextCursor::advanceOf(const FontFace& face, const QString& line)
{
    if (const auto known = face.advances.constFind(line); known != face.advances.constEnd())
        return known.value();
    constexpr qsizetype kKept = 4096;   // texts kept a font; a fresh start past that
    // Once the cache holds 4096 texts it is emptied as a whole, not trimmed one entry at a time.
    if (face.advances.size() >= kKept)
        face.advances.clear();
    return face.advances.insert(line, QFontMetricsF(face.font).horizontalAdvance(line)).value();
}

double TextCursor::TextWidth(const QString& text) const
{
    const FontFace& f = face();
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, advanceOf(f, line));
    return widest;
}

double TextCursor::lineHeight(const QFont& f) const
{
    return isOneEmHigh(fontName_) ? f.pixelSize() : QFontMetricsF(f).height();
}

double TextCursor::TextHeight(const QString& text) const
{
    // The line count is the number of newlines plus one: "a\nb" takes two line heights.
    return lineHeight(font()) * (1 + text.count(QLatin1Char('\n')));
}

QFont TextCursor::fittedFont(const QString& text, double room) const
{
    return condensedToFit(font(), text, advanceOf(face(), text), room);
}

void TextCursor::drawAt(QPainter& painter, const QString& text, const QFont& f, double ascent) const
{
    if (text.isEmpty())
        return;
    // Setting a font makes the painter look its face up again, even for the same font.
    if (painter.font() != f)
        painter.setFont(f);
    // Adding the ascent turns the top of the cell into the baseline that drawText expects.
    painter.drawText(QPointF(currentX_, currentY_ + ascent), text);
}

void TextCursor::printText(QPainter& painter, const QString& text, PrintEnd end)
{
    const FontFace& f = face();
    drawAt(painter, text, f.font, f.ascent);
    if (end == PrintEnd::StayOnLine) {
        currentX_ += advanceOf(f, text);
    } else {
        currentX_ = 0;
        currentY_ += f.lineHeight;
    }
}

void TextCursor::printText(QPainter& painter, const QString& text, PrintEnd end, const QFont& f)
{
    // The given font is not looked up in the face cache, so its metrics are measured again on each
    // call.
    const QFontMetricsF metrics(f);
    drawAt(painter, text, f, metrics.ascent());
    if (end == PrintEnd::StayOnLine) {
        currentX_ += metrics.horizontalAdvance(text);
    } else {
        currentX_ = 0;
        currentY_ += lineHeight(f);
    }
}
