#include "platform/text/Text.h"

#include <QSysInfo>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <iconv.h>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// Shift-JIS byte classes: a lead byte starts a double-byte character, a trail byte may end one.
bool isLeadByte(uchar b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isTrailByte(uchar b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

constexpr const char* kUtf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

iconv_t openIconv(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        qFatal("iconv cannot convert from %s to %s: %s", from, to, std::strerror(errno));
    return cd;
}

// The encoder's iconv handle, opened once per thread.
class Encoder
{
public:
    Encoder() : cd_(openIconv("CP932", kUtf16)) {}
    ~Encoder() { iconv_close(cd_); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    iconv_t handle() const { return cd_; }

private:
    iconv_t cd_;
};

iconv_t encoder()
{
    thread_local Encoder e;
    return e.handle();
}

// What the system's CP932 converter makes of every byte and every double-byte pair, asked
// once a process, so that decoding is a table lookup a byte. CP932 has no state: a byte is
// a character of its own, the lead byte of a pair, or no character; a lead byte with a
// second byte is a character or no character.
class Cp932Table
{
public:
    static const Cp932Table& get()
    {
        static const Cp932Table& table = *build();
        return table;
    }

    // Decodes `n` bytes into `out` (room for n units); returns the units written. What the
    // table does not know becomes one U+FFFD: an invalid byte, a lead byte at the end, or a
    // lead byte whose pair is no character. A lead byte takes a byte of the trail range
    // along, so that one double-byte cell stays one character; otherwise the next byte is
    // read afresh.
    qsizetype decode(const uchar* p, qsizetype n, char16_t* out) const
    {
        char16_t* o = out;
        qsizetype i = 0;
        while (i < n) {
            if (asciiAsIs_) {  // a run of plain ASCII bytes, eight at a time while they last
                for (quint64 word; i + 8 <= n && (std::memcpy(&word, p + i, 8), (word & 0x8080808080808080ULL) == 0);
                     i += 8, o += 8)
                    for (int k = 0; k < 8; ++k)
                        o[k] = p[i + k];
                for (; i < n && p[i] < 0x80; ++i)
                    *o++ = p[i];
                if (i == n)
                    break;
            }
            const uchar b = p[i];
            if (kind_[b] == Kind::Single) {
                *o++ = single_[b];
                ++i;
                continue;
            }
            const bool hasNext = i + 1 < n;
            if (kind_[b] == Kind::Lead && hasNext) {
                const char16_t c = pairs_[row_[b] * 256 + p[i + 1]];
                if (c != kNoCharacter) {
                    *o++ = c;
                    i += 2;
                    continue;
                }
            }
            *o++ = kReplacement;
            i += isLeadByte(b) && hasNext && isTrailByte(p[i + 1]) ? 2 : 1;
        }
        return o - out;
    }

private:
    enum class Kind : uchar { Single, Lead, Invalid };
    static constexpr char16_t kNoCharacter = 0;  // no pair decodes to U+0000

    [[gnu::noinline]] static const Cp932Table* build() { return new Cp932Table; }  // kept for the process

    Cp932Table()
    {
        iconv_t cd = openIconv(kUtf16, "CP932");
        int rows = 0;
        for (int b = 0; b < 256; ++b) {
            const uchar one[] = {static_cast<uchar>(b)};
            char16_t c = 0;
            const int result = convert(cd, one, 1, c);
            if (result == 0) {
                kind_[b] = Kind::Single;
                single_[b] = c;
            } else if (result == EINVAL) {  // wants a second byte
                kind_[b] = Kind::Lead;
                row_[b] = static_cast<uchar>(rows++);
            } else {
                kind_[b] = Kind::Invalid;
            }
        }
        pairs_.assign(static_cast<std::size_t>(rows) * 256, kNoCharacter);
        for (int b = 0; b < 256; ++b) {
            if (kind_[b] != Kind::Lead)
                continue;
            for (int t = 0; t < 256; ++t) {
                const uchar two[] = {static_cast<uchar>(b), static_cast<uchar>(t)};
                char16_t c = 0;
                if (convert(cd, two, 2, c) == 0)
                    pairs_[row_[b] * 256 + t] = c;
            }
        }
        iconv_close(cd);
        asciiAsIs_ = true;
        for (int b = 0; b < 0x80; ++b)
            asciiAsIs_ = asciiAsIs_ && kind_[b] == Kind::Single && single_[b] == b;
    }

    // One character from `n` bytes, all of them read: 0, else the converter's errno.
    static int convert(iconv_t cd, const uchar* bytes, std::size_t n, char16_t& c)
    {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = reinterpret_cast<char*>(const_cast<uchar*>(bytes));
        std::size_t inLeft = n;
        char16_t out[2] = {};
        char* o = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1))
            return errno;
        if (inLeft != 0 || outLeft != sizeof out - sizeof(char16_t))
            return EILSEQ;  // not one character of exactly these bytes
        c = out[0];
        return 0;
    }

    std::array<Kind, 256> kind_{};
    std::array<char16_t, 256> single_{};
    std::array<uchar, 256> row_{};   // of a lead byte: its row of pairs
    std::vector<char16_t> pairs_;    // row after row, 256 second bytes each
    bool asciiAsIs_ = false;         // whether every byte below 0x80 is its own character
};

// Every byte gives at most one UTF-16 unit: all of CP932 lies in the BMP.
QString decode(const char* p, qsizetype n)
{
    if (n <= 0)
        return {};
    QString out(n, Qt::Uninitialized);
    out.truncate(Cp932Table::get().decode(reinterpret_cast<const uchar*>(p), n, reinterpret_cast<char16_t*>(out.data())));
    return out;
}

QByteArray encode(QStringView text)
{
    const qsizetype n = text.size();
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return text.toLatin1();

    // Every UTF-16 unit gives at most two bytes.
    QByteArray out(n * 2, Qt::Uninitialized);
    iconv_t cd = encoder();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* const start = reinterpret_cast<char*>(const_cast<char16_t*>(text.utf16()));
    char* in = start;
    size_t inLeft = static_cast<size_t>(n) * 2;
    char* const base = out.data();
    char* o = base;
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // A character CP932 lacks (or a lone surrogate) becomes one '?'.
        const qsizetype i = (in - start) / 2;
        size_t skip = 2;
        if (QChar::isHighSurrogate(text[i].unicode()) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
            skip = 4;
        in += skip;
        inLeft -= skip;
        *o++ = '?';
        --outLeft;
    }
    out.truncate(o - base);
    return out;
}

// The CP932 form of the last text cut by midB, with the positions of trail bytes; the import
// cuts one record into many fields, so the record is encoded once.
struct EncodedText
{
    QString text;
    QByteArray bytes;
    QByteArray isTrail;  // 1 where the byte is the second half of a double-byte character
};

const EncodedText& encodedForCutting(const QString& text)
{
    thread_local EncodedText cache;  // starts as the empty text, already encoded
    if (cache.text.size() == text.size() && cache.text == text)
        return cache;
    cache.text = text;
    cache.bytes = encode(text);
    const qsizetype n = cache.bytes.size();
    cache.isTrail = QByteArray(n, '\0');
    for (qsizetype i = 0; i < n; ++i) {
        // The encoder only writes whole characters, so every lead byte has its trail.
        if (isLeadByte(static_cast<uchar>(cache.bytes[i])) && i + 1 < n)
            cache.isTrail[++i] = 1;
    }
    return cache;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

// Half-width katakana U+FF61-U+FF9F and their full-width forms.
constexpr char16_t kFullKana[] = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ',
    u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ',
    u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ',
    u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ',
    u'ン', u'゛', u'゜',
};
constexpr char16_t kHalfKanaFirst = u'\uFF61';
constexpr char16_t kHalfKanaLast = u'\uFF9F';
static_assert(std::size(kFullKana) == kHalfKanaLast - kHalfKanaFirst + 1);
constexpr char16_t kHalfVoiced = u'ﾞ';
constexpr char16_t kHalfSemiVoiced = u'ﾟ';

// Full-width bases with a voiced and, for the h-row, a semi-voiced form (0: none).
struct Voicing
{
    char16_t base;
    char16_t voiced;
    char16_t semiVoiced;
};
constexpr Voicing kVoicing[] = {
    {u'ウ', u'ヴ', 0},  {u'カ', u'ガ', 0},  {u'キ', u'ギ', 0},  {u'ク', u'グ', 0},  {u'ケ', u'ゲ', 0},
    {u'コ', u'ゴ', 0},  {u'サ', u'ザ', 0},  {u'シ', u'ジ', 0},  {u'ス', u'ズ', 0},  {u'セ', u'ゼ', 0},
    {u'ソ', u'ゾ', 0},  {u'タ', u'ダ', 0},  {u'チ', u'ヂ', 0},  {u'ツ', u'ヅ', 0},  {u'テ', u'デ', 0},
    {u'ト', u'ド', 0},  {u'ハ', u'バ', u'パ'}, {u'ヒ', u'ビ', u'ピ'}, {u'フ', u'ブ', u'プ'}, {u'ヘ', u'ベ', u'ペ'},
    {u'ホ', u'ボ', u'ポ'},
};

// A full-width base followed by a half-width mark, joined; 0 when there is no such character.
char16_t joinMark(char16_t base, char16_t mark)
{
    for (const Voicing& v : kVoicing)
        if (v.base == base)
            return mark == kHalfVoiced ? v.voiced : v.semiVoiced;
    return 0;
}

// The half-width form of full-width punctuation and katakana U+3000-U+30FF: a base and an
// optional mark (0: none); base 0 when there is no half-width form.
struct HalfForm
{
    char16_t base = 0;
    char16_t mark = 0;
};
constexpr char16_t kFullFirst = u'\u3000';
constexpr auto kHalfForms = [] {
    std::array<HalfForm, 0x100> forms{};
    for (char16_t h = kHalfKanaFirst; h <= kHalfKanaLast; ++h)
        forms[kFullKana[h - kHalfKanaFirst] - kFullFirst] = {h, 0};
    for (const Voicing& v : kVoicing) {
        const char16_t base = forms[v.base - kFullFirst].base;
        forms[v.voiced - kFullFirst] = {base, kHalfVoiced};
        if (v.semiVoiced)
            forms[v.semiVoiced - kFullFirst] = {base, kHalfSemiVoiced};
    }
    forms[0] = {u' ', 0};
    return forms;
}();

constexpr char16_t kWideOffset = 0xFEE0;  // '!' (U+0021) to '！' (U+FF01)

}  // namespace

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

QByteArray toCp932(const QString& text)
{
    return encode(text);
}

QString fromCp932(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

void fromCp932Into(QString& text, qsizetype from, QByteArrayView bytes)
{
    if (text.size() != from + bytes.size() || !text.isDetached())  // a field's codes keep their length
        text.resize(from + bytes.size());
    char16_t* out = reinterpret_cast<char16_t*>(text.data()) + from;
    const qsizetype n = Cp932Table::get().decode(reinterpret_cast<const uchar*>(bytes.data()), bytes.size(), out);
    if (n < bytes.size())
        text.truncate(from + n);
}

int lenB(const QString& text)
{
    return static_cast<int>(encode(text).size());
}

QString midB(const QString& text, int start, int length)
{
    const EncodedText& e = encodedForCutting(text);
    const qsizetype n = e.bytes.size();
    qsizetype from = qMax(start, 1) - 1;  // positions before the first byte read from it
    if (from >= n || length == 0)
        return {};
    qsizetype to = length < 0 ? n : qMin<qsizetype>(n, from + length);

    QString out;
    if (e.isTrail[from]) {  // starts on the second half of a character
        out += QChar(kReplacement);
        ++from;
    }
    const bool cutAtEnd = to < n && e.isTrail[to];  // ends on the first half of a character
    if (cutAtEnd)
        --to;
    if (to > from)
        out += decode(e.bytes.constData() + from, to - from);
    if (cutAtEnd)
        out += QChar(kReplacement);
    return out;
}

QString leftB(const QString& text, int length)
{
    if (length <= 0)
        return {};
    return midB(text, 1, length);
}

QString trimBlanks(const QString& text)
{
    return trimBlanksLeft(trimBlanksRight(text));
}

void trimBlanksInPlace(QString& text)
{
    const QChar* chars = text.constData();
    qsizetype end = text.size();
    while (end > 0 && isBlank(chars[end - 1]))
        --end;
    qsizetype start = 0;
    while (start < end && isBlank(chars[start]))
        ++start;
    if (end < text.size())
        text.truncate(end);
    if (start > 0)
        text.remove(0, start);
}

QString trimBlanksLeft(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return text.mid(i);
}

QString trimBlanksRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && isBlank(text[n - 1]))
        --n;
    return text.left(n);
}

QString toFullWidth(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u' ') {
            out += QChar(u'\u3000');
        } else if (c >= 0x21 && c <= 0x7E) {
            out += QChar(char16_t(c + kWideOffset));
        } else if (c >= kHalfKanaFirst && c <= kHalfKanaLast) {
            const char16_t full = kFullKana[c - kHalfKanaFirst];
            const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
            const char16_t joined = (next == kHalfVoiced || next == kHalfSemiVoiced) ? joinMark(full, next) : 0;
            if (joined) {
                out += QChar(joined);
                ++i;
            } else {
                out += QChar(full);
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

QString toHalfWidth(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0xFF01 && c <= 0xFF5E) {
            out += QChar(char16_t(c - kWideOffset));
        } else if (c >= kFullFirst && c < kFullFirst + kHalfForms.size() && kHalfForms[c - kFullFirst].base) {
            const HalfForm& h = kHalfForms[c - kFullFirst];
            out += QChar(h.base);
            if (h.mark)
                out += QChar(h.mark);
        } else {
            out += ch;
        }
    }
    return out;
}

QString toFullWidthDigits(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'0' && c <= u'9')
            c = QChar(char16_t(c.unicode() - u'0' + u'０'));
    return out;
}

namespace {

// Reads characters of a number, stepping over the blanks VB's Val ignores.
class ValReader
{
public:
    explicit ValReader(const QString& text) : text_(text) { skip(); }
    char16_t peek() const { return pos_ < text_.size() ? text_[pos_].unicode() : 0; }
    void advance()
    {
        ++pos_;
        skip();
    }

private:
    void skip()
    {
        while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t' || text_[pos_] == u'\n'))
            ++pos_;
    }
    const QString& text_;
    qsizetype pos_ = 0;
};

int digitValue(char16_t c, int radix)
{
    int d = -1;
    if (c >= u'0' && c <= u'9')
        d = c - u'0';
    else if (c >= u'A' && c <= u'F')
        d = c - u'A' + 10;
    else if (c >= u'a' && c <= u'f')
        d = c - u'a' + 10;
    return d < radix ? d : -1;
}

// &H / &O numbers: up to 16 bits they read as a signed Integer, up to 32 bits as a signed
// Long ("&HFFFF" -> -1), wider values as they are.
double readRadix(ValReader& r, int radix)
{
    double value = 0;
    for (int d; (d = digitValue(r.peek(), radix)) >= 0; r.advance())
        value = value * radix + d;
    if (value <= 0xFFFF)
        return static_cast<qint16>(static_cast<quint16>(value));
    if (value <= 0xFFFFFFFFu)
        return static_cast<qint32>(static_cast<quint32>(value));
    return value;
}

}  // namespace

double Val(const QString& text)
{
    ValReader r(text);
    if (r.peek() == u'&') {
        r.advance();
        const char16_t p = r.peek();
        if (p == u'H' || p == u'h') {
            r.advance();
            return readRadix(r, 16);
        }
        if (p == u'O' || p == u'o') {
            r.advance();
            return readRadix(r, 8);
        }
        return 0;
    }

    // Gather the number without its blanks, then let from_chars round it.
    std::string number;
    if (r.peek() == u'-' || r.peek() == u'+') {
        if (r.peek() == u'-')
            number += '-';
        r.advance();
    }
    bool digits = false;
    for (; r.peek() >= u'0' && r.peek() <= u'9'; r.advance()) {
        number += char(r.peek());
        digits = true;
    }
    if (r.peek() == u'.') {
        number += '.';
        r.advance();
        for (; r.peek() >= u'0' && r.peek() <= u'9'; r.advance()) {
            number += char(r.peek());
            digits = true;
        }
    }
    if (!digits)
        return 0;
    const char16_t e = r.peek();
    if (e == u'E' || e == u'e' || e == u'D' || e == u'd') {
        std::string exponent = "e";
        r.advance();
        if (r.peek() == u'-' || r.peek() == u'+') {
            exponent += char(r.peek());
            r.advance();
        }
        bool expDigits = false;
        for (; r.peek() >= u'0' && r.peek() <= u'9'; r.advance()) {
            exponent += char(r.peek());
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    double value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        const bool tiny = number.find("e-") != std::string::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        if (number[0] == '-')
            value = -value;
    }
    return value;
}
