/*
 * Draws the picker's kana grid from a five-row text resource and tells callers which kana a cell
 * stands for and which readings fall under it. gridRows reads the resource once, and glyph is the
 * single way to a cell. Because glyph answers the full-width blank outside the grid, drawing and
 * lookup see the same cells.
 */
#include "changes/GojuGrid.h"

#include "platform/text/Text.h"
#include "platform/text/jpTextCompare.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>
#include <utility>

namespace {

constexpr long kBlack = 0x000000;
const QString kOthers = QStringLiteral("他");
const QString kBlankCell = QStringLiteral("　");

// The rows of the grid's text, each of ten characters from the left column.
const QStringList& gridRows()
{
    // The list is built on the first call only; if that call throws, the next call tries again.
    static const QStringList rows = [] {
        QFile file(QStringLiteral(":/changes/goju.txt"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("kana grid text missing");
        QStringList lines;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            // Lines beginning with ';' and blank lines do not count as rows, and each row is cut
            // to ten characters.
            if (!line.startsWith(';') && !line.trimmed().isEmpty())
                lines << line.left(kGojuColumns);
        }
        if (lines.size() != kGojuRows)
            throw std::runtime_error("kana grid text is not five rows");
        return lines;
    }();
    return rows;
}

QString glyph(int column, int row)
{
    // Places out of range read as the blank cell, so callers can pass any pointer position without
    // a check.
    if (column < 0 || column >= kGojuColumns || row < 0 || row >= kGojuRows)
        return kBlankCell;
    return gridRows().at(row).mid(column, 1);
}

// The plain hiragana a text begins with: folded, voiced letters without their mark and
// small letters as their full-size ones.
QChar plainInitial(const QString& text)
{
    // Form D splits a voiced letter into its base and its mark, leaving the base first: が gives か.
    const QString folded = jpTextFold(text).normalized(QString::NormalizationForm_D);
    if (folded.isEmpty())
        return {};
    char16_t c = folded.at(0).unicode();
    // For example ヵ U+30F5 minus 0x60 is ゕ U+3095, which the table below turns into か.
    if (c >= u'ァ' && c <= u'ヶ')
        c = char16_t(c - 0x60);   // ヴ, ヵ and ヶ, which the fold keeps as katakana
    static constexpr std::pair<char16_t, char16_t> kSmall[] = {
        {u'ぁ', u'あ'}, {u'ぃ', u'い'}, {u'ぅ', u'う'}, {u'ぇ', u'え'}, {u'ぉ', u'お'}, {u'っ', u'つ'},
        {u'ゃ', u'や'}, {u'ゅ', u'ゆ'}, {u'ょ', u'よ'}, {u'ゎ', u'わ'}, {u'ゕ', u'か'}, {u'ゖ', u'け'},
    };
    for (const auto& [small, plain] : kSmall)
        if (c == small)
            return QChar(plain);
    return QChar(c);
}

} // namespace

void drawGojuGrid(PictureBox& grid)
{
    grid.Cls();
    for (int c = 0; c < kGojuColumns; ++c)
        grid.Line(c * kGojuCellWidth + kGojuFieldWidth, 0, c * kGojuCellWidth + kGojuFieldWidth, kGojuHeight, kBlack);
    for (int r = 0; r < kGojuRows; ++r)
        grid.Line(0, r * kGojuCellHeight + kGojuFieldHeight, kGojuWidth, r * kGojuCellHeight + kGojuFieldHeight, kBlack);
    grid.setFontName(QStringLiteral("ＭＳ ゴシック"));
    grid.setFontSize(10);
    grid.setForeColor(kBlack);
    for (int r = 0; r < kGojuRows; ++r)
        for (int c = 0; c < kGojuColumns; ++c) {
            const QString g = glyph(c, r);
            // The glyph is centred in the 16 x 19 field, so the grid line is left out of the
            // centring.
            grid.setCurrentX(c * kGojuCellWidth + (kGojuFieldWidth - grid.TextWidth(g)) / 2);
            grid.setCurrentY(r * kGojuCellHeight + (kGojuFieldHeight - grid.TextHeight(g)) / 2);
            grid.Print(g);
        }
}

QString gojuKana(int column, int row)
{
    const QString g = glyph(column, row);
    // This is a single blank and not empty, so gojuReadingBegins does not let every reading match
    // the 他 cell.
    if (g == kOthers)
        return QStringLiteral(" ");
    if (g == kBlankCell)
        return {};
    // Hiragana to katakana, then to its half-width form.
    return toHalfWidth(QString(QChar(g.at(0).unicode() + 0x60)));
}

bool gojuBlank(int column, int row)
{
    // The bounds are checked here because glyph also answers the blank outside the grid, and those
    // places are not blank cells.
    return column >= 0 && column < kGojuColumns && row >= 0 && row < kGojuRows && glyph(column, row) == kBlankCell;
}

bool gojuReadingBegins(const QString& reading, const QString& kana)
{
    // An empty reading matches only the empty kana.
    return kana.isEmpty() || (!reading.isEmpty() && plainInitial(reading) == plainInitial(kana));
}
