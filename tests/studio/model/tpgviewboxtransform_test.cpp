// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgtransformedbounds.h"
#include "studio/model/geometry/tpgtransformlist.h"
#include "studio/model/geometry/tpgviewboxtransform.h"

#include <gtest/gtest.h>

using namespace studio;

// Checks how a view box is mapped onto a port and how a rectangle is bounded after a transform.
// The first two tests compare the six matrix values, scale in the first and fourth and offset in
// the last two, first for mixed ports and boxes and then for each align code from 1 to 9. The last
// test sends one rectangle through a single transform, a null pointer and a list, where the order
// of adding decides the result.
TEST(ViewBoxTransform, FitsTheBoxByAlignAndMeetOrSlice)
{
    struct Case
    {
        const char *name;
        int align;
        int meetOrSlice;
        double port[4];
        double box[4];
        TpgAffineTransform::Matrix6 expected;
    };
    // clang-format off
    const Case cases[] = {
        {"meet centres the narrower box", 1, msMeet, {0, 0, 200, 100}, {0, 0, 100, 100}, {1, 0, 0, 1, 50, 0}},
        {"slice covers and shifts up", 1, msSlice, {0, 0, 200, 100}, {0, 0, 100, 100}, {2, 0, 0, 2, 0, -50}},
        {"unknown counts as meet", 1, msUnknown, {0, 0, 200, 100}, {0, 0, 100, 100}, {1, 0, 0, 1, 50, 0}},
        {"above the table: no offset", 12, msMeet, {0, 0, 200, 100}, {0, 0, 100, 100}, {1, 0, 0, 1, 0, 0}},
        {"align 0 stretches each axis", 0, msMeet, {10, 20, 200, 100}, {5, 5, 100, 50}, {2, 0, 0, 2, 0, 10}},
        {"port and box origins", 1, msMeet, {10, 20, 100, 100}, {50, 50, 50, 50}, {2, 0, 0, 2, -90, -80}},
        {"zero box width: the port translation only", 1, msMeet, {3, 4, 200, 100}, {7, 7, 0, 100}, {1, 0, 0, 1, 3, 4}},
        {"zero box height", 0, msSlice, {3, 4, 200, 100}, {7, 7, 100, 0}, {1, 0, 0, 1, 3, 4}},
    };
    // clang-format on
    for (const Case &c : cases) {
        // The offset is the port origin minus the scaled box origin, plus the share of free room:
        // with port 10, 20, box origin 50, 50 and scale 2 it is 10 - 100 = -90 and 20 - 100 = -80.
        auto t = ViewBoxTransform(c.align, c.meetOrSlice, c.port[0], c.port[1], c.port[2],
                                  c.port[3], c.box[0], c.box[1], c.box[2], c.box[3]);
        // Fatal, because the loop below dereferences the result.
        ASSERT_TRUE(t) << c.name;
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(t->Matrix()[i], c.expected[i]) << c.name << ", value " << i;
    }
}

TEST(ViewBoxTransform, PlacesTheBoxAsTheSvgAlignNamesSay)
{
    // Share of the free room put before the box: Min 0, Mid 1/2, Max 1.
    struct Case
    {
        int align;
        const char *svgName;
        double x, y;
    };
    const Case cases[] = {
        { 1, "xMidYMid", 0.5, 0.5 }, { 2, "xMinYMin", 0, 0 },   { 3, "xMidYMin", 0.5, 0 },
        { 4, "xMaxYMin", 1, 0 },     { 5, "xMinYMid", 0, 0.5 }, { 6, "xMaxYMid", 1, 0.5 },
        { 7, "xMinYMax", 0, 1 },     { 8, "xMidYMax", 0.5, 1 }, { 9, "xMaxYMax", 1, 1 },
    };
    for (const Case &c : cases) {
        // Meet leaves 100 free across; slice overhangs by 100 downwards.
        auto meet = ViewBoxTransform(c.align, msMeet, 0, 0, 200, 100, 0, 0, 100, 100);
        // The height fits exactly at scale 1, so only the x share can show here; the y share is
        // left to the slice.
        EXPECT_EQ(meet->Matrix(), (TpgAffineTransform::Matrix6 { 1, 0, 0, 1, 100 * c.x, 0 }))
            << c.svgName;
        auto slice = ViewBoxTransform(c.align, msSlice, 0, 0, 200, 100, 0, 0, 100, 100);
        // Scale 2 makes the box 200 high in a port of 100. For a y share of 0 the product is -0.0,
        // which still compares equal to 0.
        EXPECT_EQ(slice->Matrix(), (TpgAffineTransform::Matrix6 { 2, 0, 0, 2, 0, -100 * c.y }))
            << c.svgName;
    }
}

TEST(TransformedBounds, EnclosesTheTransformedCorners)
{
    const TpgFloatRect rect { 0, 0, 10, 5 };
    TpgAffineTransform rotate;
    rotate.Rotate(90);
    // A quarter turn maps (x, y) to (-y, x), so the 10 by 5 rectangle spans -5 to 0 across and 0
    // to 10 down.
    const TpgFloatRect rotated = TransformedBounds(rect, &rotate);
    EXPECT_NEAR(rotated.left, -5, 1e-5);
    EXPECT_NEAR(rotated.top, 0, 1e-5);
    EXPECT_NEAR(rotated.right, 0, 1e-5);
    EXPECT_NEAR(rotated.bottom, 10, 1e-5);

    // The casts choose the overload, since a bare nullptr would fit both pointer types. With no
    // transform the rectangle comes back unchanged.
    EXPECT_EQ(TransformedBounds(rect, static_cast<const TpgTransform *>(nullptr)), rect);
    EXPECT_EQ(TransformedBounds(rect, static_cast<const TpgTransformList *>(nullptr)), rect);

    TpgAffineTransform shift;
    shift.Translate(100, 0);
    TpgTransformList list;
    list.Add(&shift);
    list.Add(&rotate);
    // The transform added last acts on the points first: x becomes 100 - y, hence 95 to 100. In
    // the other order the shift would be turned too and end up in y.
    const TpgFloatRect chained = TransformedBounds(rect, &list);
    EXPECT_NEAR(chained.left, 95, 1e-4);
    EXPECT_NEAR(chained.right, 100, 1e-4);
    EXPECT_NEAR(chained.bottom, 10, 1e-4);
}
