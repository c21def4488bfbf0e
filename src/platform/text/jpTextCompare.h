#pragma once
#include <QByteArray>
#include <QString>

// Comparison of Japanese texts that ignores letter case, character width (full-width and
// half-width forms) and kana type (hiragana and katakana): both texts are folded to full
// width, katakana to hiragana and lower case, then ordered by their CP932 codes.

// The folded form of a text: full width ("ｶﾞ" -> "ガ", "A" -> "Ａ"), katakana as hiragana
// (ヴ, ヵ and ヶ, which have no hiragana in CP932, stay) and lower case.
QString jpTextFold(const QString& text);
// The CP932 bytes of the folded text; two keys compare as their texts do.
QByteArray jpTextKey(const QString& text);

// Below 0, 0 or above 0 as a sorts before, equal to or after b.
int jpTextCompare(const QString& a, const QString& b);
// Whether the text begins with the prefix (every text begins with the empty one).
bool jpTextBeginsWith(const QString& text, const QString& prefix);
