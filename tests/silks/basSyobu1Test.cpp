/*
 * Checks Pic_Fill and Pic_Copy on small PictureBox canvases. Pic_Fill floods from a point and is
 * stopped by a black column, leaving a solid green fill set. Pic_Copy moves a block between
 * pictures.
 */
#include "silks/basSyobu1.h"

#include <gtest/gtest.h>

TEST(basSyobu1, PicFillLeavesTheFillSolidAndIgnoresBadColours)
{
    PictureBox picture(5, 3);
    picture.Line(2, 0, 2, 2, 0, LineKind::BoxFilled);   // a black wall
    Pic_Fill(picture, 0, 1, 0x00FF00, 0);
    EXPECT_EQ(picture.Point(1, 2), 0x00FF00);
    EXPECT_EQ(picture.Point(3, 1), 0xFFFFFF);
    EXPECT_EQ(picture.FillColor(), 0x00FF00);
    EXPECT_EQ(picture.FillStyle(), vbFSSolid);

    // A colour of -1 changes neither the pixels nor the stored fill colour.
    Pic_Fill(picture, 4, 1, -1, 0);   // no colour: the picture stays as it is
    EXPECT_EQ(picture.Point(4, 1), 0xFFFFFF);
    EXPECT_EQ(picture.FillColor(), 0x00FF00);
}

TEST(basSyobu1, PicCopyCopiesABlock)
{
    PictureBox source(4, 4, 0x0000FF);
    source.PSet(1, 1, 0);
    PictureBox target(4, 4);
    // Black source pixel (1, 1) lands at target (2, 2); target (1, 1) lies outside the block and
    // stays white.
    Pic_Copy(target, 2, 2, 2, 2, source, 1, 1, SRCCOPY);
    EXPECT_EQ(target.Point(2, 2), 0);
    EXPECT_EQ(target.Point(3, 3), 0x0000FF);
    EXPECT_EQ(target.Point(1, 1), 0xFFFFFF);
}
