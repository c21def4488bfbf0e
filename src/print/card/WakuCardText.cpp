/*
 * Draws the vertical texts of a frame-card column on a PictureBox. Each function sets the font,
 * puts the pen at the start y, then prints one character at a time, setting only the x before each
 * one, so every Print goes one text line further down. printWakuJockey and printWakuOwner share
 * printDown.
 */
#include "print/card/WakuCardText.h"

#include "platform/text/Text.h"

#include <algorithm>

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
constexpr long kBlack = 0x000000;

void setFont(PictureBox& canvas, double points, bool bold)
{
    canvas.setFontName(kGothic);
    canvas.setFontSize(points);
    canvas.setFontBold(bold);
    canvas.setForeColor(kBlack);
}

bool isRaisedKana(QChar c)
{
    return QStringLiteral("ッャュョァィェォ").contains(c);
}

// Up to `count` characters down the column at x: "ー" as "｜", "．" as "・" when asked.
void printDown(PictureBox& canvas, int x, int y, const QString& text, int count, bool replaceDot)
{
    canvas.setCurrentY(y);
    // The bound stops short texts early. An empty text prints nothing, but the pen's y is still
    // moved to the start.
    for (int k = 0; k < std::min<int>(count, text.size()); ++k) {
        const QChar c = text.at(k);
        canvas.setCurrentX(x);
        if (c == QChar(u'ー'))
            canvas.Print(QStringLiteral("｜"));
        else if (replaceDot && c == QChar(u'．'))
            canvas.Print(QStringLiteral("・"));
        else
            canvas.Print(QString(c));
    }
}

} // namespace

void printWakuName(PictureBox& canvas, int nameX, const QString& name)
{
    const int length = static_cast<int>(trimBlanks(name).size());
    double points = 14;
    int shift = 0;
    // For example, an 11-character name falls in the second branch, so it is drawn at 11 pt from
    // nameX + 4.
    if (length == 10) {
        points = 12;
        shift = 3;
    } else if (length == 11 || length == 12) {
        points = 11;
        shift = 4;
    } else if (length > 12) {
        points = 10;
        shift = 5;
    }
    setFont(canvas, points, true);
    const int x = nameX + shift;
    canvas.setCurrentY(155);
    // Taking the least with name.size() keeps at() inside the string.
    for (int k = 0; k < std::min<int>({length, 14, static_cast<int>(name.size())}); ++k) {
        const QChar c = name.at(k);
        canvas.setCurrentX(x);
        if (c == QChar(u'ー')) {
            canvas.Print(QStringLiteral("｜"));
            continue;
        }
        if (isRaisedKana(c)) {
            // The next pass sets x again, so only the raised character is moved right. The y
            // change is not undone, so later characters stay higher.
            canvas.setCurrentX(x + 2);
            canvas.setCurrentY(canvas.CurrentY() - 5);
        }
        canvas.Print(QString(c));
    }
    // Only bold is reset. The font name, size and colour stay as they were set.
    canvas.setFontBold(false);
}

void printWakuJockey(PictureBox& canvas, int x, const QString& jockey)
{
    setFont(canvas, 11, false);
    printDown(canvas, x, 367, jockey, 9, true);
}

void printWakuSilksText(PictureBox& canvas, int x, const QString& silks)
{
    setFont(canvas, 9, false);
    canvas.setCurrentY(367);
    for (int k = 0; k < std::min<int>(15, silks.size()); ++k) {
        const QChar c = silks.at(k);
        canvas.setCurrentX(x);
        if (c == QChar(u'，')) {
            // Same rule as the small kana: the pen goes back to x on the next character, but the 5
            // px rise stays for the rest of the text.
            canvas.setCurrentX(x + 8);
            canvas.setCurrentY(canvas.CurrentY() - 5);
        }
        canvas.Print(QString(c));
    }
}

void printWakuOwner(PictureBox& canvas, int x, const QString& owner)
{
    setFont(canvas, 9, false);
    printDown(canvas, x, 367, owner, 15, true);
}
