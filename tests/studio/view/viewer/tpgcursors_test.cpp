// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgcursors.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace studio;

namespace {

// The last case, 12345, has no shape of its own and must fall back to the arrow.
TEST(Cursors, StandardNumbersMapToQtShapes)
{
    struct Case
    {
        int number;
        Qt::CursorShape shape;
    };
    for (const Case &c :
         { Case { crDefault, Qt::ArrowCursor }, Case { crCross, Qt::CrossCursor },
           Case { crHandPoint, Qt::PointingHandCursor }, Case { crSizeAll, Qt::SizeAllCursor },
           Case { crSizeNWSE, Qt::SizeFDiagCursor }, Case { 12345, Qt::ArrowCursor } })
        EXPECT_EQ(CursorFromNumber(c.number).shape(), c.shape) << c.number;
}

TEST(Cursors, TheStudiosOwnNumbersAreDrawnPicturesThatDifferFromEachOther)
{
    std::vector<QImage> pictures;
    // The studio's numbers run downwards, so the loop counts down from crZoom to crRotate, and
    // every number in between must have a drawn picture.
    for (int number = crZoom; number >= crRotate; --number) {
        const QCursor cursor = CursorFromNumber(number);
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << number;
        const QImage picture = cursor.pixmap().toImage();
        ASSERT_FALSE(picture.isNull()) << number;
        EXPECT_TRUE(QRect(QPoint(0, 0), picture.size()).contains(cursor.hotSpot())) << number;
        // Comparing with all the earlier pictures covers every pair, so two numbers sharing one
        // picture are caught wherever they stand in the range.
        for (const QImage &earlier : pictures)
            EXPECT_NE(picture, earlier) << number;
        pictures.push_back(picture);
    }
}

TEST(Cursors, AProgramsOwnCursorWinsForItsNumber)
{
    // Checked before the registration, so that the bitmap found below can only come from
    // RegisterCursor.
    EXPECT_EQ(CursorFromNumber(-250).shape(), Qt::ArrowCursor);
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    RegisterCursor(-250, QCursor(picture, 3, 4));
    const QCursor cursor = CursorFromNumber(-250);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(3, 4));
    // Registering one number must leave the built-in shapes of the others alone.
    EXPECT_EQ(CursorFromNumber(crCross).shape(), Qt::CrossCursor);
}

} // namespace
