// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpginpainter.h"

#include "retouchfixtures.h"

#include "studio/model/raster/tpgmap.h"

#include <gtest/gtest.h>

#include <set>

namespace studio {
namespace {

using test::FillRect;
using test::MakePhoto;
using test::PixelOf;
using test::SetPixelOf;

// A knot whose patch is one colour throughout.
TpgPaintKnot UniformKnot(int x, int y, uint32_t color)
{
    TpgPaintKnot knot;
    knot.X = x;
    knot.Y = y;
    knot.Size = 6;
    knot.Half = 3;
    knot.Pixels.assign(36, color);
    return knot;
}

TEST(TpgPaintKnot, CopiesThePatchAroundItsPixelClampedIntoTheBitmap)
{
    auto photo = MakePhoto(8, 8, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            SetPixelOf(*photo, x, y, uint32_t(y * 16 + x));
    }
    TpgPaintKnot knot;
    knot.Take(*photo, 1, 6, 6);
    EXPECT_EQ(knot.Half, 3);
    // Rows 3..8 and columns -2..3, clamped.
    const int rows[6] = { 3, 4, 5, 6, 7, 7 };
    const int cols[6] = { 0, 0, 0, 1, 2, 3 };
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(knot.Pixel(i, j), uint32_t(rows[i] * 16 + cols[j])) << i << "," << j;
    }
}

// The patch repeats outward in mirror image: offsets -3..2 are the patch itself, 3..8 the
// patch reversed, 9..14 the patch again, -9..-4 reversed, -15..-10 again; the same for rows.
TEST(TpgInPainter, SamplesTheKnotsPatchMirroredAroundIt)
{
    TpgPaintKnot knot = UniformKnot(20, 40, 0);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j)
            knot.Pixels[size_t(i * 6 + j)] = uint32_t(i * 16 + j);
    }
    struct Step
    {
        int offset;
        int index;
    };
    const Step steps[] = {
        { -16, 0 }, { -15, 0 }, { -10, 5 }, { -9, 5 }, { -8, 4 }, { -5, 1 }, { -4, 0 },
        { -3, 0 },  { -1, 2 },  { 0, 3 },   { 2, 5 },  { 3, 5 },  { 4, 4 },  { 8, 0 },
        { 9, 0 },   { 10, 1 },  { 14, 5 },  { 15, 5 }, { 20, 0 },
    };
    for (const Step &s : steps) {
        EXPECT_EQ(TpgInPainter::Sample(knot, 20 + s.offset, 40), uint32_t(3 * 16 + s.index))
            << "column offset " << s.offset;
        EXPECT_EQ(TpgInPainter::Sample(knot, 20, 40 + s.offset), uint32_t(s.index * 16 + 3))
            << "row offset " << s.offset;
    }
}

// Knots of one colour each around pixel (100, 100): the weights 1 / (d^4 + 1), knots below 1 %
// of the strongest dropped, every byte rounded half to even.
TEST(TpgInPainter, MixesTheKnotsByWeight)
{
    struct Knot
    {
        int dx, dy;
        uint32_t color;
    };
    struct Case
    {
        const char *name;
        std::vector<Knot> knots;
        uint32_t pixel;
    };
    const Case cases[] = {
        { "one knot alone", { { 7, 5, 0x11223344 } }, 0x11223344 },
        { "on a knot: 1 against 1/2", { { 0, 0, 0 }, { 1, 0, 0xFFFFFFFF } }, 0x55555555 },
        { "three times the nearest still counts",
          { { 1, 0, 0 }, { 0, 3, 0xFFFFFFFF } },
          0x06060606 },
        { "four times the nearest is dropped", { { 1, 0, 0 }, { 0, 4, 0xFFFFFFFF } }, 0 },
        { "0 and 1 at equal weight give 0", { { 2, 0, 0 }, { -2, 0, 0x01010101 } }, 0 },
        { "1 and 2 at equal weight give 2",
          { { 2, 0, 0x01010101 }, { 0, 2, 0x02020202 } },
          0x02020202 },
        { "254 and 255 at equal weight give 254",
          { { 0, 1, 0xFEFEFEFE }, { 1, 0, 0xFFFFFFFF } },
          0xFEFEFEFE },
        { "bytes on their own", { { 3, 0, 0xFF000000 }, { -3, 0, 0x000000FF } }, 0x80000080 },
        // d^4 is far past 32 bits: 250^4 and 300^4.
        { "far knots", { { 250, 0, 0 }, { 0, -300, 0xFFFFFFFF } }, 0x53535353 },
    };
    for (const Case &c : cases) {
        TpgInPainter painter;
        for (const Knot &k : c.knots)
            painter.Knots().push_back(UniformKnot(100 + k.dx, 100 + k.dy, k.color));
        EXPECT_EQ(painter.PixelAt(100, 100), c.pixel) << c.name;
    }
}

TEST(TpgInPainter, BuildsAKnotPerVertexTruncatedTowardZero)
{
    auto photo = MakePhoto(20, 20, 0xFF808080);
    TpgInPainter painter;
    painter.Run(photo.get(), { { -0.5, 2.7 }, { 10.9, 3.2 }, { 5.5, 12.99 } });
    ASSERT_EQ(painter.Knots().size(), 3u);
    const std::pair<int, int> expected[] = { { 0, 2 }, { 10, 3 }, { 5, 12 } };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(painter.Knots()[i].X, expected[i].first) << i;
        EXPECT_EQ(painter.Knots()[i].Y, expected[i].second) << i;
        EXPECT_EQ(painter.Knots()[i].Size, 6);
    }
}

// A blotch inside a border of one colour disappears into it, alpha included, also where every
// knot lies hundreds of pixels away.
TEST(TpgInPainter, AUniformBorderFillsTheInsideWithItsColour)
{
    const uint32_t border = 0x80336699;
    struct Case
    {
        int size;
        int inset;
    };
    for (const Case c : { Case { 40, 5 }, Case { 640, 10 } }) {
        auto photo = MakePhoto(c.size, c.size, border);
        FillRect(*photo, c.inset + 3, c.inset + 3, c.size - c.inset - 3, c.size - c.inset - 3,
                 0xFF000000);
        const double a = c.inset;
        const double b = c.size - c.inset;
        TpgInPainter painter;
        painter.Run(photo.get(), { { a, a }, { b, a }, { b, b }, { a, b } });
        int wrong = 0;
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x)
                wrong += PixelOf(*photo, x, y) != border;
        }
        EXPECT_EQ(wrong, 0) << "size " << c.size;
    }
}

// Rows come from y and columns from x: horizontal stripes along the border carry on
// horizontally inside, each row of one colour.
TEST(TpgInPainter, StripesContinueInsideTheLasso)
{
    auto photo = MakePhoto(64, 64, 0);
    const uint32_t colors[3] = { 0xFF0000FF, 0xFF00FF00, 0xFFFF0000 };
    for (int y = 0; y < 64; ++y)
        FillRect(*photo, 0, y, 64, y + 1, colors[y % 3]);
    FillRect(*photo, 14, 16, 46, 32, 0xFFFFFFFF); // the imprint
    TpgInPainter painter;
    // Knot rows 12 apart: the mirrored patches line up on the same stripes.
    painter.Run(photo.get(), { { 10.2, 12.5 }, { 50.7, 12 }, { 50, 36.9 }, { 10, 36 } });
    std::set<uint32_t> rowColors;
    for (int y = 12; y < 37; ++y) {
        const uint32_t first = PixelOf(*photo, 10, y);
        for (int x = 10; x < 51; ++x)
            EXPECT_EQ(PixelOf(*photo, x, y), first) << x << "," << y;
        rowColors.insert(first);
        EXPECT_NE(first, 0xFFFFFFFFu) << y;
    }
    EXPECT_EQ(rowColors.size(), 3u);
}

TEST(TpgInPainter, ChangesOnlyPixelsInsideBothPolygonAndBitmap)
{
    const uint32_t border = 0xFF405060;
    auto photo = MakePhoto(50, 50, border);
    FillRect(*photo, 5, 5, 15, 15, 0xFF000000);
    SetPixelOf(*photo, 30, 10, 0xFFABCDEF); // just right of the polygon
    SetPixelOf(*photo, 10, 30, 0xFFABCDEF); // just below it
    TpgInPainter painter;
    painter.Run(photo.get(), { { -20, -20 }, { 30, -20 }, { 30, 30 }, { -20, 30 } });
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x)
            EXPECT_EQ(PixelOf(*photo, x, y), border) << x << "," << y;
    }
    EXPECT_EQ(PixelOf(*photo, 30, 10), 0xFFABCDEFu);
    EXPECT_EQ(PixelOf(*photo, 10, 30), 0xFFABCDEFu);
}

TEST(TpgInPainter, PolygonsWithoutAreaAndUnfitBitmapsChangeNothing)
{
    // A long stroke back and forth along one line: found flat in one pass over the vertices.
    std::vector<QPointF> stroke;
    for (int i = 0; i < 300000; ++i)
        stroke.push_back(QPointF(1 + (i % 8), 1 + (i % 8)));
    const std::vector<std::vector<QPointF>> polygons = {
        {},
        { { 5, 5 } },
        { { 2, 2 }, { 8, 8 } },
        { { 2, 2 }, { 8, 8 }, { 2, 2 }, { 8, 8 } },
        { { 2, 2 }, { 5, 5 }, { 8, 8 } },
        { { 2, 2 }, { 2, 2 }, { 2, 2 } },
        stroke,
    };
    for (const auto &polygon : polygons) {
        auto photo = MakePhoto(10, 10, 0xFF000000);
        SetPixelOf(*photo, 5, 5, 0xFFFFFFFF);
        TpgInPainter painter;
        painter.Run(photo.get(), polygon);
        EXPECT_EQ(PixelOf(*photo, 5, 5), 0xFFFFFFFFu) << polygon.size() << " vertices";
        EXPECT_EQ(PixelOf(*photo, 4, 4), 0xFF000000u);
    }
    TpgBitmap rgb;
    rgb.SetColorFormat(cfRGB8);
    rgb.SetSize(10, 10);
    TpgInPainter painter;
    painter.Run(&rgb, { { 0, 0 }, { 10, 0 }, { 0, 10 } });
    painter.Run(nullptr, { { 0, 0 }, { 10, 0 }, { 0, 10 } });
    for (int i = 0; i < rgb.ByteSize(); ++i)
        EXPECT_EQ(rgb.Bits()[i], 0);
}

} // namespace
} // namespace studio
