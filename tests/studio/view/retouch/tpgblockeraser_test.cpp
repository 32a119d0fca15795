// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgblockeraser.h"

#include "retouchfixtures.h"

#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/view/retouch/tpgcolortools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace studio {
namespace {

using test::MakePhoto;
using test::PixelOf;

// Checks the retouch eraser by driving its mouse-style calls on a small black photo and comparing
// pixels, event counts and the last position with values worked out here. Fixture wires photo,
// brush, colour and counting callbacks together, and most of the painting tests start from it.
// Drags are checked in two ways: a one-pixel brush turns grey levels back into stamp counts, and a
// plain step-by-step walk serves as the reference for very long lines. The rest covers point
// mapping, missing inputs and who owns the mask.
constexpr uint32_t Black = 0xFF000000;
constexpr uint32_t White = 0xFFFFFFFF;

// Five by five weights, rows from the top.
const uint8_t StudioBrush[5][5] = {
    { 0, 128, 128, 128, 0 },     { 128, 192, 255, 192, 128 }, { 128, 255, 255, 255, 128 },
    { 128, 192, 255, 192, 128 }, { 0, 128, 128, 128, 0 },
};

TEST(MakeStudioBrush, IsTheSoftFiveByFiveTip)
{
    const auto brush = MakeStudioBrush();
    ASSERT_EQ(brush->Width(), 5);
    ASSERT_EQ(brush->Height(), 5);
    for (int r = 0; r < 5; ++r) {
        // GetByte takes the column first, while the table is indexed row first.
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(brush->GetByte(c, r), StudioBrush[r][c]) << c << "," << r;
    }
}

// An eraser painting white over black with the studio brush, counting its events.
struct Fixture
{
    // Declared before the eraser, so it is destroyed after it: the eraser is handed a plain
    // pointer to this photo and the fixture keeps ownership.
    std::unique_ptr<TpgBitmap> photo = MakePhoto(20, 12, Black);
    TpgBlockEraser eraser;
    int invalidated = 0;
    int stopped = 0;

    Fixture()
    {
        eraser.SetMask(MakeStudioBrush());
        eraser.SetBitmap(photo.get());
        eraser.SetColor(White);
        // Both callbacks capture this, so a Fixture has to stay where it was built; a copied or
        // moved one would count into the old object.
        eraser.OnInvalidate = [this] { ++invalidated; };
        eraser.OnStopEraser = [this] { ++stopped; };
    }
};

TEST(TpgBlockEraser, AClickPaintsOneStampCentredOnThePixel)
{
    // The second centre lies outside the photo, within two pixels of its edge.
    for (const auto &[cx, cy] :
         { std::pair { 10, 6 }, std::pair { -2, 11 }, std::pair { 21, 13 } }) {
        Fixture f;
        f.eraser.Click(cx, cy, false);
        EXPECT_EQ(f.invalidated, 1);
        EXPECT_EQ(f.stopped, 0);
        for (int y = 0; y < f.photo->Height(); ++y) {
            for (int x = 0; x < f.photo->Width(); ++x) {
                // Column and row within the brush, whose centre is cell (2, 2). For the click at
                // (-2, 11), x = 0 gives c = 4, so only the brush's last column reaches the photo.
                // For (21, 13) only the corner cell of weight 0 does: no pixel changes, yet one
                // event is still expected.
                const int c = x - cx + 2;
                const int r = y - cy + 2;
                const bool under = c >= 0 && c < 5 && r >= 0 && r < 5;
                // The bounds test has to pick the branch first, since outside the brush r and c
                // would index past the table.
                const uint32_t expected
                    = under ? BlendByWeight(Black, White, StudioBrush[r][c]) : Black;
                EXPECT_EQ(PixelOf(*f.photo, x, y), expected)
                    << x << "," << y << " click " << cx << "," << cy;
            }
        }
    }
}

TEST(TpgBlockEraser, ARightClickOnlyAsksToStop)
{
    Fixture f;
    f.eraser.Click(10, 6, true);
    EXPECT_EQ(f.stopped, 1);
    EXPECT_EQ(f.invalidated, 0);
    for (int y = 0; y < f.photo->Height(); ++y) {
        for (int x = 0; x < f.photo->Width(); ++x)
            ASSERT_EQ(PixelOf(*f.photo, x, y), Black);
    }
}

// Stamps per pixel, read back from a one-pixel brush of weight 128 going from black toward
// white: each stamp lifts the byte to a level of its own.
std::map<std::pair<int, int>, int> StampsOf(const TpgBitmap &photo)
{
    std::vector<uint8_t> levels = { 0 };
    // Gives 0, 128, 191, 223, 239, 247, so up to five stamps on a pixel can be told apart. The
    // integer division has to match BlendByWeight, or a painted level would be missing from the
    // list.
    while (levels.size() < 6)
        levels.push_back(uint8_t((levels.back() * 127 + 255 * 128) / 255));
    std::map<std::pair<int, int>, int> stamps;
    for (int y = 0; y < photo.Height(); ++y) {
        for (int x = 0; x < photo.Width(); ++x) {
            // The cast keeps the lowest byte. Black and white share the same alpha, so that byte
            // alone carries the count. Pixels still at level 0 get no entry in the map, which is
            // why the search starts at 1.
            const uint8_t level = uint8_t(PixelOf(photo, x, y));
            for (int n = 1; n < int(levels.size()); ++n) {
                if (levels[size_t(n)] == level)
                    stamps[{ x, y }] = n;
            }
        }
    }
    return stamps;
}

// With a one-pixel brush neighbouring stamps do not overlap, so the count at a pixel is the number
// of line points that fell on it.
std::unique_ptr<TpgByteMap> Dot()
{
    auto dot = std::make_unique<TpgByteMap>();
    dot->SetSize(1, 1);
    dot->SetByte(0, 0, 128);
    return dot;
}

TEST(TpgBlockEraser, ADragStampsEveryPointOfTheLineOnce)
{
    using Stamps = std::map<std::pair<int, int>, int>;
    struct Case
    {
        std::string name;
        std::vector<std::pair<int, int>> path;
        Stamps stamps;
    };
    Stamps row;
    row[{ 0, 5 }] = 2; // the press and the line's start
    for (int x = 1; x <= 10; ++x)
        row[{ x, 5 }] = 1;
    // Where two segments meet, the shared point is stamped twice, as the end of one and the start
    // of the next: (4, 2) in "two moves". A drag that does not move still draws a line of one
    // point, hence 2 at (6, 6).
    const std::vector<Case> cases = {
        { "fast horizontal drag", { { 0, 5 }, { 10, 5 } }, row },
        { "shallow",
          { { 0, 0 }, { 3, 1 } },
          { { { 0, 0 }, 2 }, { { 1, 0 }, 1 }, { { 2, 0 }, 1 }, { { 3, 1 }, 1 } } },
        { "steep",
          { { 0, 0 }, { 1, 3 } },
          { { { 0, 0 }, 2 }, { { 0, 1 }, 1 }, { { 0, 2 }, 1 }, { { 1, 3 }, 1 } } },
        // An upward line runs from its lower end: the press point is stamped at the press and as
        // the line's last point.
        { "upward diagonal",
          { { 3, 3 }, { 0, 0 } },
          { { { 3, 3 }, 2 }, { { 2, 2 }, 1 }, { { 1, 1 }, 1 }, { { 0, 0 }, 1 } } },
        { "two moves",
          { { 2, 2 }, { 4, 2 }, { 4, 4 } },
          { { { 2, 2 }, 2 }, { { 3, 2 }, 1 }, { { 4, 2 }, 2 }, { { 4, 3 }, 1 }, { { 4, 4 }, 1 } } },
        { "no move", { { 6, 6 }, { 6, 6 } }, { { { 6, 6 }, 2 } } },
    };
    for (const Case &c : cases) {
        Fixture f;
        f.eraser.SetMask(Dot());
        f.eraser.StartDrag(c.path.front().first, c.path.front().second);
        for (size_t i = 1; i < c.path.size(); ++i) {
            // The last point of a path goes in through CloseDrag, which must draw its segment just
            // as Drag does.
            if (i + 1 < c.path.size())
                f.eraser.Drag(c.path[i].first, c.path[i].second);
            else
                f.eraser.CloseDrag(c.path[i].first, c.path[i].second);
        }
        EXPECT_EQ(StampsOf(*f.photo), c.stamps) << c.name;
        // One event for the press and one for each move, however many stamps the segment takes.
        EXPECT_EQ(f.invalidated, int(c.path.size())) << c.name;
        // The last position is where the pointer ended, also for the upward line, which is drawn
        // from its other end.
        EXPECT_EQ(f.eraser.LastX(), c.path.back().first) << c.name;
        EXPECT_EQ(f.eraser.LastY(), c.path.back().second) << c.name;
    }
}

// The line walked step by step, as a stroke would without skipping, for comparison.
void StampEveryStep(TpgBlockEraser &eraser, int x0, int y0, int x1, int y1)
{
    // The walk has to start at the upper end, because ties break differently from the other side:
    // (0, 0) to (2, 1) passes through (1, 0), but walked from (2, 1) it would pass through (1, 1).
    if (y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int sx = x1 < x0 ? -1 : 1;
    const int dx = std::abs(x1 - x0);
    const int dy = y1 - y0;
    eraser.StampAt(x0, y0);
    if (dy >= dx) {
        int err = dy / 2;
        int x = x0;
        for (int y = y0 + 1; y <= y1; ++y) {
            err += dx;
            // One subtraction is enough: dx is at most dy here, so err never grows by more than dy
            // in a step. For (0, 0) to (1, 3) err runs 1, 2, 3, 4, and x moves only at the last
            // row.
            if (err > dy) {
                x += sx;
                err -= dy;
            }
            eraser.StampAt(x, y);
        }
    } else {
        int err = dx / 2;
        int y = y0;
        // Compared with != because x may run either way. This branch has dx > dy, so there is at
        // least one step.
        for (int x = x0 + sx; x != x1 + sx; x += sx) {
            err += dy;
            if (err > dx) {
                ++y;
                err -= dx;
            }
            eraser.StampAt(x, y);
        }
    }
}

// Lines from far outside the photo paint what stepping along them would paint.
TEST(TpgBlockEraser, LongLinesFromFarOutsidePaintWhatTheirStepsWould)
{
    struct Line
    {
        int x0, y0, x1, y1;
    };
    const Line lines[] = {
        { -300000, 2, 300000, 9 }, // shallow, through the photo
        { 300007, 11, -299993, 0 }, // shallow, right to left and upward
        { 3, -400000, 17, 400000 }, // steep
        { 18, 250000, 1, -250000 }, // steep, upward
        { -500000, -7, -10, 5 }, // ends beside the photo
        { 100, 100, 100000, 100000 }, // never near it
    };
    for (const Line &l : lines) {
        Fixture ours;
        ours.eraser.StampLine(l.x0, l.y0, l.x1, l.y1);
        Fixture reference;
        StampEveryStep(reference.eraser, l.x0, l.y0, l.x1, l.y1);
        for (int y = 0; y < ours.photo->Height(); ++y) {
            for (int x = 0; x < ours.photo->Width(); ++x)
                ASSERT_EQ(PixelOf(*ours.photo, x, y), PixelOf(*reference.photo, x, y))
                    << x << "," << y << " line " << l.x0 << "," << l.y0 << " " << l.x1 << ","
                    << l.y1;
        }
    }
    // A stroke across the whole range of device coordinates ends.
    Fixture f;
    // The span of 4000000000 does not fit a 32-bit int, so the stepping reference cannot be used
    // here; only the return of the calls and their events are checked.
    f.eraser.StartDrag(-2000000000, 3);
    f.eraser.Drag(2000000000, 4);
    EXPECT_EQ(f.invalidated, 2);
}

TEST(TpgBlockEraser, MapsDevicePointsThroughTheInverseTransformHalfToEven)
{
    TpgBlockEraser eraser;
    QPoint p;
    ASSERT_TRUE(eraser.MapToBitmap(7, -3, p));
    EXPECT_EQ(p, QPoint(7, -3));

    TpgAffineTransform view; // device = 2 * document + (10, 0)
    // The scale, though called second, acts on the document point first: (2, 2) becomes (4, 4) and
    // then (14, 4).
    view.Translate(10, 0);
    view.Scale(2, 2);
    eraser.SetTransform(&view);
    struct Case
    {
        int x, y;
        QPoint bitmap;
    };
    const Case cases[] = {
        { 10, 0, { 0, 0 } },  { 15, 4, { 2, 2 } }, // 2.5 -> 2
        { 17, 6, { 4, 3 } }, // 3.5 -> 4
        { 11, -1, { 0, 0 } }, // 0.5 -> 0, -0.5 -> 0
        { 13, 3, { 2, 2 } }, // 1.5 -> 2
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(eraser.MapToBitmap(c.x, c.y, p));
        EXPECT_EQ(p, c.bitmap) << c.x << "," << c.y;
    }

    // Scaling x by 0 puts every column on the same device column, so there is no inverse and the
    // mapping has to report failure.
    TpgAffineTransform flat;
    flat.Scale(0, 1);
    eraser.SetTransform(&flat);
    EXPECT_FALSE(eraser.MapToBitmap(1, 1, p));
}

TEST(TpgBlockEraser, PaintsNothingWithoutMaskPhotoOrInverse)
{
    Fixture noMask;
    noMask.eraser.SetMask(nullptr);
    noMask.eraser.Click(5, 5, false);
    // Nothing to compare for this one: the calls only have to return with no bitmap to paint on.
    Fixture noPhoto;
    noPhoto.eraser.SetBitmap(nullptr);
    noPhoto.eraser.Click(5, 5, false);
    noPhoto.eraser.StartDrag(5, 5);
    noPhoto.eraser.Drag(8, 8);
    Fixture flat;
    TpgAffineTransform singular;
    singular.Scale(0, 0);
    flat.eraser.SetTransform(&singular);
    flat.eraser.Click(5, 5, false);
    EXPECT_EQ(flat.invalidated, 0);
    for (const Fixture *f : { &noMask, &flat }) {
        for (int y = 0; y < f->photo->Height(); ++y) {
            for (int x = 0; x < f->photo->Width(); ++x)
                ASSERT_EQ(PixelOf(*f->photo, x, y), Black);
        }
    }
}

TEST(TpgBlockEraser, TakesAMaskAndItsHotSpot)
{
    TpgBlockEraser eraser;
    auto mask = std::make_unique<TpgByteMap>();
    mask->SetSize(7, 4);
    // Kept because the move below leaves mask empty.
    TpgMemoryMap *raw = mask.get();
    eraser.SetMask(std::move(mask));
    EXPECT_EQ(eraser.Mask(), raw);
    // Half of each side, rounded down: 7 / 2 = 3 and 4 / 2 = 2.
    EXPECT_EQ(eraser.HalfWidth(), 3);
    EXPECT_EQ(eraser.HalfHeight(), 2);
    // Handing it its own mask again keeps it.
    eraser.SetMask(std::unique_ptr<TpgMemoryMap>(raw));
    EXPECT_EQ(eraser.Mask(), raw);
    // Reads through the pointer, since the comparison above would hold even if the map had been
    // deleted when it was handed in again.
    EXPECT_EQ(eraser.Mask()->Width(), 7);
}

} // namespace
} // namespace studio
