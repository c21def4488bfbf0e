#pragma once
#include <QFont>
#include <QString>

// The one place where the program's font names meet the installed faces: the Gothic and
// Mincho faces map to IPA Gothic and IPA Mincho (fixed or proportional), which keep the
// character widths the layouts expect. A leading "@" names the vertical form of a face.

// The installed family for a program font name; a name that is not known stays as it is.
QString mappedFamily(const QString& fontName);
// True for a vertical font name ("@ＭＳ 明朝").
bool isVerticalFontName(const QString& fontName);
// True for the program's Gothic and Mincho names: those faces are one em high (ascent and
// descent fill the em), and a line of the taller IPA faces drawn for them counts as one em.
bool isOneEmHigh(const QString& fontName);
// A font of the mapped family at a point size.
QFont programFont(const QString& fontName, double pointSize, bool bold = false);
// Makes Qt substitute the mapped faces for the program's names everywhere (widgets and
// style sheets that name "ＭＳ ゴシック" directly). Safe to call twice.
void installFontSubstitutions();
