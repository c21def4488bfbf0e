#pragma once
#include <QFont>
#include <QString>

// The one place where the program's font names meet the installed faces: the Gothic and
// Mincho faces map to IPA Gothic and IPA Mincho (fixed or proportional). The layouts were
// drawn for faces whose digits are half an em wide; the proportional IPA faces draw them
// wider, so every font of the program is narrowed by one horizontal stretch per face that
// brings its digits back to half an em. A leading "@" names the vertical form of a face.

// The installed family for a program font name; a name that is not known stays as it is.
QString mappedFamily(const QString& fontName);
// True for a vertical font name ("@ＭＳ 明朝").
bool isVerticalFontName(const QString& fontName);
// True for the program's Gothic and Mincho names: those faces are one em high (ascent and
// descent fill the em), and a line of the taller IPA faces drawn for them counts as one em.
bool isOneEmHigh(const QString& fontName);
// The horizontal stretch (percent, at most 100) that makes the face's digits half an em
// wide, measured once per face.
int faceStretch(const QString& family);
// A font of the mapped family at a point size; the program's faces get their stretch.
QFont programFont(const QString& fontName, double pointSize, bool bold = false);
// The font horizontally condensed (a narrower stretch) just enough that the text, `width`
// wide in it, is no wider than `room`; the font itself where the text fits.
QFont condensedToFit(const QFont& font, const QString& text, double width, double room);
// Makes Qt substitute the mapped faces for the program's names everywhere (widgets and
// style sheets that name "ＭＳ ゴシック" directly). Safe to call twice.
void installFontSubstitutions();
