#include "changes/GojuGrid.h"

#include "platform/text/Text.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace {

constexpr long kBlack = 0x000000;
const QString kOthers = QStringLiteral("他");
const QString kBlankCell = QStringLiteral("　");

// The rows of the grid's text, each of ten characters from the left column.
const QStringList& gridRows()
{
    static const QStringList rows = [] {
        QFile file(QStringLiteral(":/changes/goju.txt"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("kana grid text missing");
        QStringList lines;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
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
    if (column < 0 || column >= kGojuColumns || row < 0 || row >= kGojuRows)
        return kBlankCell;
    return gridRows().at(row).mid(column, 1);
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
            grid.setCurrentX(c * kGojuCellWidth + (kGojuFieldWidth - grid.TextWidth(g)) / 2);
            grid.setCurrentY(r * kGojuCellHeight + (kGojuFieldHeight - grid.TextHeight(g)) / 2);
            grid.Print(g);
        }
}

QString gojuKana(int column, int row)
{
    const QString g = glyph(column, row);
    if (g == kOthers)
        return QStringLiteral(" ");
    if (g == kBlankCell)
        return {};
    // Hiragana to katakana, then to its half-width form.
    return toHalfWidth(QString(QChar(g.at(0).unicode() + 0x60)));
}

bool gojuBlank(int column, int row)
{
    return column >= 0 && column < kGojuColumns && row >= 0 && row < kGojuRows && glyph(column, row) == kBlankCell;
}
