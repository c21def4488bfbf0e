#pragma once
#include <QString>

// Invisible marks that tell the text layout where a line may break (U+200B) and where it
// may not (U+2060), so that a shown text breaks as a reader expects.

// The text breaking only where a phrase ends (after 、。？！」）, a colon or a blank, before
// （ or 「, after a / of a path), never inside a word. A phrase wider than its room is still
// broken where it must be.
QString breakingAtPhrases(const QString& text);
// The text never broken: every place between two of its characters joined.
QString unbroken(const QString& text);
// The text as it was, the marks taken out: what a reader copies of it.
QString withoutBreakMarks(const QString& text);
