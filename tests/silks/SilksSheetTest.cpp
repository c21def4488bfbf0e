// The sheet of every design, to look at: silks-sheet.png beside the test program
// (build/tests/), three times the pixel size, the text of each picture under it.
#include "platform/ui/PictureBox.h"
#include "silks/SilksOutline.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <gtest/gtest.h>

#include <iostream>

namespace {

constexpr const char* kBodyDesigns[] = {
    "一本輪", "二本輪", "三本輪", "一文字", "菱山形", "山形一本輪", "山形二本輪", "山形三本輪", "山形一文字",
    "鋸歯形", "襷", "十字襷", "縦縞", "格子", "元禄", "ダイヤモンド", "玉霰", "星散", "蛇目散", "銭形散",
    "うろこ", "井桁絣", "帯", "四ツ割", "斜縞",
};

constexpr const char* kSleeveDesigns[] = {
    "一本輪", "二本輪", "三本輪", "一文字", "菱山形", "山形一本輪", "山形二本輪", "山形三本輪", "山形一文字",
    "鋸歯形", "鋸一輪", "鋸二輪", "鋸三輪", "縦縞", "格子", "元禄", "ダイヤモンド", "玉霰", "星散", "蛇目散",
    "銭形散", "井桁絣", "うろこ", "斜縞",
};

// Body colour and design colour, a different body colour for each picture in turn.
constexpr const char* kColours[][2] = {
    {"白", "赤"}, {"黒", "黄"}, {"赤", "白"}, {"青", "黄"}, {"黄", "黒"}, {"緑", "白"}, {"橙", "青"},
    {"桃", "黒"}, {"水色", "赤"}, {"海老", "白"}, {"紫", "黄"}, {"茶", "水色"}, {"鼠", "赤"}, {"薄紫", "緑"},
};

constexpr int kScale = 3;
constexpr int kColumns = 10;
constexpr int kCellWidth = kWidth * kScale + 12;
constexpr int kCellHeight = kHeight * kScale + 34;

// The text of sheet picture n: a body design, or a sleeve design on plain body.
QString sheetText(int n)
{
    const auto& colours = kColours[n % std::size(kColours)];
    const QString body = QString::fromUtf8(colours[0]), design = QString::fromUtf8(colours[1]);
    constexpr int bodies = std::size(kBodyDesigns);
    if (n < bodies)
        return body + "，" + design + QString::fromUtf8(kBodyDesigns[n]);
    const QString sleeve = QString::fromUtf8(kSleeveDesigns[n - bodies]);
    if (sleeve.startsWith("鋸") && sleeve.endsWith("輪"))   // the hoops in the second colour
        return body + "，袖" + design + sleeve.mid(1, 1) + "本輪，" + QString::fromUtf8(kColours[(n + 3) % 14][0]) + "鋸歯形";
    return body + "，袖" + design + sleeve;
}

QImage picture(const QString& text)
{
    PictureBox Picture5(kWidth, kHeight);
    FukuStr = text;
    FukuDisp2(Picture5);
    return Picture5.image();
}

// The same body colour without a design.
QString plainText(const QString& text)
{
    return text.section("，", 0, 0);
}

bool differsIn(const QImage& a, const QImage& b, bool sleeves)
{
    const RegionMap regions = silksRegions();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Region region = regions[y][x];
            const bool wanted = sleeves ? (region == Region::LeftSleeve || region == Region::RightSleeve)
                                        : region == Region::Body;
            if (wanted && a.pixel(x, y) != b.pixel(x, y))
                return true;
        }
    return false;
}

} // namespace

TEST(SilksSheet, EveryDesignDrawsItsMask)
{
    FKColor = standardPalette();
    CardBackColor = 0xF0F0F0;
    constexpr int count = std::size(kBodyDesigns) + std::size(kSleeveDesigns);
    QImage sheet(kColumns * kCellWidth, ((count + kColumns - 1) / kColumns) * kCellHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font("IPAGothic");
    font.setPixelSize(11);
    painter.setFont(font);
    for (int n = 0; n < count; ++n) {
        const QString text = sheetText(n);
        SCOPED_TRACE(text.toStdString());
        const QImage drawn = picture(text);
        // Body designs change the body, sleeve designs the sleeves.
        const bool sleeves = n >= int(std::size(kBodyDesigns));
        EXPECT_TRUE(differsIn(drawn, picture(plainText(text)), sleeves));

        const int left = (n % kColumns) * kCellWidth, top = (n / kColumns) * kCellHeight;
        painter.drawImage(left + 6, top + 4, drawn.scaled(kWidth * kScale, kHeight * kScale));
        painter.drawText(QRect(left, top + kHeight * kScale + 6, kCellWidth, 26), Qt::AlignHCenter | Qt::TextWordWrap, text);
    }
    painter.end();
    const QString path = QCoreApplication::applicationDirPath() + "/silks-sheet.png";
    EXPECT_TRUE(sheet.save(path));
    std::cout << "silks sheet: " << path.toStdString() << "\n";
}
