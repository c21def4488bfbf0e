// The card's two pictures to look at: card-pictures.png beside the test program
// (build/tests/), four times the pixel size on a grey ground, each cell apart.
#include "card/CardPictures.h"

#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <iostream>

namespace {

constexpr int kScale = 4;
constexpr int kGap = 4;
constexpr int kMargin = 8;

// Paints the picture cell by cell, each cell enlarged and set apart by a gap.
int paintCells(QPainter& painter, const QImage& picture, QSize cell, int top)
{
    const int columns = picture.width() / cell.width(), rows = picture.height() / cell.height();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const QImage part = picture.copy(column * cell.width(), row * cell.height(), cell.width(), cell.height());
            painter.drawImage(kMargin + column * (cell.width() * kScale + kGap),
                              top + row * (cell.height() * kScale + kGap),
                              part.scaled(cell * kScale));
        }
    return top + rows * (cell.height() * kScale + kGap);
}

} // namespace

TEST(CardPicturesSheet, BothPicturesEnlarged)
{
    const QImage& bosi = picBosiImage();
    const QImage& ukigo = picUKigoImage();
    const int width = 2 * kMargin + kUKigoColumns * (kUKigoCell * kScale + kGap);
    const int height = 2 * kMargin + kBosiHeight * kScale + kGap + kMargin + kUKigoRows * (kUKigoCell * kScale + kGap);
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&sheet);
    const int marksTop = paintCells(painter, bosi, QSize(kBosiCellWidth, kBosiHeight), kMargin) + kMargin;
    paintCells(painter, ukigo, QSize(kUKigoCell, kUKigoCell), marksTop);
    painter.end();
    const QString path = QCoreApplication::applicationDirPath() + "/card-pictures.png";
    EXPECT_TRUE(sheet.save(path));
    std::cout << "card pictures: " << path.toStdString() << "\n";
}
