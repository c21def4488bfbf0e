/*
 * Folds a text for comparison: full width first, then katakana moved 0x60 down onto hiragana, then
 * lower case. Keys are the CP932 bytes of that fold, while jpTextBeginsWith compares the folded
 * texts directly, without encoding them.
 */
#include "platform/text/jpTextCompare.h"

#include "platform/text/Text.h"

#include <algorithm>

namespace {

// Katakana ァ..ン and the iteration marks ヽ ヾ have hiragana 0x60 below them.
constexpr char16_t kKanaOffset = 0x60;

bool hasHiragana(char16_t c)
{
    return (c >= u'ァ' && c <= u'ン') || c == u'ヽ' || c == u'ヾ';
}

int compareKeys(const QByteArray& a, const QByteArray& b)
{
    const auto* pa = reinterpret_cast<const unsigned char*>(a.constData());
    const auto* pb = reinterpret_cast<const unsigned char*>(b.constData());
    // Bytes compare as unsigned values up to the first difference; when one key runs out first,
    // the shorter sorts first, so "ab" comes before "abc".
    const auto [ia, ib] = std::mismatch(pa, pa + a.size(), pb, pb + b.size());
    if (ia != pa + a.size() && ib != pb + b.size())
        return *ia < *ib ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

QString jpTextFold(const QString& text)
{
    QString folded = toFullWidth(text);
    for (QChar& ch : folded)
        if (hasHiragana(ch.unicode()))
            ch = QChar(char16_t(ch.unicode() - kKanaOffset));
    return folded.toLower();
}

QByteArray jpTextKey(const QString& text)
{
    return toCp932(jpTextFold(text));
}

int jpTextCompare(const QString& a, const QString& b)
{
    return compareKeys(jpTextKey(a), jpTextKey(b));
}

bool jpTextBeginsWith(const QString& text, const QString& prefix)
{
    return jpTextFold(text).startsWith(jpTextFold(prefix));
}
