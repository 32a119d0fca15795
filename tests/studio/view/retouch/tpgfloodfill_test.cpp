// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgcolortools.h"

#include "retouchfixtures.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace studio {
namespace {

using test::FillRect;
using test::MakePhoto;
using test::PixelOf;
using test::SetPixelOf;

// Checks the flood fill through the callback that both accepts and paints pixels. Small mazes are
// drawn from text and read back as text, so expected regions can be seen in the source, and random
// mazes are compared with a breadth-first walk over the same text. Large regions run on a thread
// with little stack to show that the depth of the fill does not grow with the region. Throughout,
// the number of callback calls is held to at most one per pixel.
constexpr uint32_t Open = 0xFFFFFFFF;
constexpr uint32_t Wall = 0xFF000000;
constexpr uint32_t Filled = 0xFF0000FF;

// Accepts open pixels and paints them, counting every test.
struct Painter
{
    int tests = 0;
    // The returned function keeps a pointer to this Painter, which therefore has to outlive the
    // fill.
    TpgFloodFillTest Test()
    {
        return [this](uint32_t &pixel) {
            ++tests;
            // A pixel already painted is refused like a wall, so a second visit would not spread
            // again but would still raise the count.
            if (pixel != Open)
                return false;
            pixel = Filled;
            return true;
        };
    }
};

// Rows of '#' walls and '.' open pixels.
std::unique_ptr<TpgBitmap> Draw(const std::vector<std::string> &rows)
{
    // The first row sets the width, so there must be at least one row and none may be longer than
    // the first.
    auto photo = MakePhoto(int(rows.front().size()), int(rows.size()), Open);
    for (int y = 0; y < int(rows.size()); ++y) {
        for (int x = 0; x < int(rows[size_t(y)].size()); ++x) {
            if (rows[size_t(y)][size_t(x)] == '#')
                SetPixelOf(*photo, x, y, Wall);
        }
    }
    return photo;
}

std::vector<std::string> Picture(const TpgBitmap &photo)
{
    std::vector<std::string> rows;
    for (int y = 0; y < photo.Height(); ++y) {
        std::string row;
        for (int x = 0; x < photo.Width(); ++x) {
            const uint32_t p = PixelOf(photo, x, y);
            // Any colour other than wall or filled shows as '.', not just the open one.
            row += p == Wall ? '#' : p == Filled ? '*' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(FloodFillRegion, FillsTheFourConnectedRegionOnly)
{
    struct Case
    {
        const char *name;
        int x, y;
        std::vector<std::string> before, after;
    };
    // In the first case the open pixels (4, 3) and (3, 4) touch only at a corner, so the fill must
    // not cross. In the second the seed (2, 1) is itself a wall, and its left and right neighbours
    // are filled all the same.
    const Case cases[] = {
        { "a diagonal gap does not leak",
          5,
          1,
          { "...#....", "...#....", "...#....", "####....", "....####", "....#...", "....#..." },
          { "...#****", "...#****", "...#****", "####****", "....####", "....#...", "....#..." } },
        { "a rejected seed still tries its neighbours",
          2,
          1,
          { "#####", "#.#.#", "#####" },
          { "#####", "#*#*#", "#####" } },
        { "a closed ring keeps its inside",
          0,
          0,
          { ".....", ".###.", ".#.#.", ".###.", "....." },
          { "*****", "*###*", "*#.#*", "*###*", "*****" } },
    };
    for (const Case &c : cases) {
        auto photo = Draw(c.before);
        Painter painter;
        FloodFillRegion(photo.get(), c.x, c.y, painter.Test());
        EXPECT_EQ(Picture(*photo), c.after) << c.name;
    }
}

TEST(FloodFillRegion, DoesNothingWithoutSeedBitmapOrTest)
{
    auto photo = MakePhoto(4, 3, Open);
    // One seed just past each edge of the 4 by 3 photo.
    for (const auto &[x, y] : { std::pair { -1, 0 }, { 0, -1 }, { 4, 0 }, { 0, 3 } }) {
        Painter painter;
        FloodFillRegion(photo.get(), x, y, painter.Test());
        EXPECT_EQ(painter.tests, 0) << x << "," << y;
    }
    EXPECT_EQ(PixelOf(*photo, 0, 0), Open);
    Painter painter;
    FloodFillRegion(nullptr, 0, 0, painter.Test());
    // Calling an empty std::function throws, so the fill has to notice it before the first pixel.
    FloodFillRegion(photo.get(), 0, 0, {});
    EXPECT_EQ(painter.tests, 0);
}

// A one-pixel-wide corridor winding row by row through the whole picture: the longest chain of
// visits a region can make.
std::unique_ptr<TpgBitmap> Serpentine(int width, int height, int64_t &corridor)
{
    auto photo = MakePhoto(width, height, Wall);
    corridor = 0;
    // Even rows are corridors and odd rows walls with one gap, at the right end below row 0, at
    // the left below row 2 and so on. At 401 by 501 that makes 251 * 401 + 250 = 100901 open
    // pixels.
    for (int y = 0; y < height; y += 2) {
        FillRect(*photo, 0, y, width, y + 1, Open);
        corridor += width;
        // The last corridor gets no gap, as there is no further corridor below it to reach.
        if (y + 2 < height) {
            SetPixelOf(*photo, (y / 2) % 2 == 0 ? width - 1 : 0, y + 1, Open);
            ++corridor;
        }
    }
    return photo;
}

// Runs work on a thread with a 256 KiB stack: a fill that nests a visit per pixel overflows it.
void OnSmallStack(const std::function<void()> &work)
{
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    // It captures nothing, so it converts to the plain function pointer pthread_create wants; the
    // work travels through the void pointer instead.
    auto run = [](void *argument) -> void * {
        (*static_cast<const std::function<void()> *>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()> *>(&work)),
              0);
    // The join must come before returning: the thread uses work, and through it the caller's photo
    // and painter, by reference. It also lets the caller read both afterwards without locking.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(FloodFillRegion, FillsLargeRegionsWholeOnASmallStack)
{
    struct Case
    {
        const char *name;
        int width, height;
        bool serpentine;
    };
    const Case cases[] = {
        { "serpentine corridor", 401, 501, true },
        { "open block", 300, 300, false },
    };
    for (const Case &c : cases) {
        // The whole area is right for the open block; Serpentine overwrites it with the length of
        // its corridor.
        int64_t open = int64_t(c.width) * c.height;
        auto photo = c.serpentine ? Serpentine(c.width, c.height, open)
                                  : MakePhoto(c.width, c.height, Open);
        if (c.serpentine) {
            ASSERT_GT(open, 100000);
        }
        Painter painter;
        OnSmallStack([&] { FloodFillRegion(photo.get(), 0, 0, painter.Test()); });
        int64_t filled = 0;
        int64_t openLeft = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                filled += PixelOf(*photo, x, y) == Filled;
                openLeft += PixelOf(*photo, x, y) == Open;
            }
        }
        EXPECT_EQ(filled, open) << c.name;
        EXPECT_EQ(openLeft, 0) << c.name;
        // Every pixel tested at most once.
        EXPECT_LE(painter.tests, int64_t(c.width) * c.height) << c.name;
    }
}

// The 4-connected region by a plain breadth-first walk, the reference for the fill: open pixels
// reached from the seed (or from its neighbours when the seed is a wall).
std::vector<std::string> ReferenceFill(std::vector<std::string> rows, int x, int y)
{
    const int height = int(rows.size());
    const int width = int(rows.front().size());
    std::vector<std::pair<int, int>> queue;
    // Marks a pixel as it is queued, not when it is taken out, so none enters the queue twice and
    // the walk ends.
    const auto reach = [&](int px, int py) {
        if (px >= 0 && py >= 0 && px < width && py < height && rows[size_t(py)][size_t(px)] == '.') {
            rows[size_t(py)][size_t(px)] = '*';
            queue.emplace_back(px, py);
        }
    };
    if (rows[size_t(y)][size_t(x)] == '.') {
        reach(x, y);
    } else {
        reach(x, y - 1);
        reach(x - 1, y);
        reach(x + 1, y);
        reach(x, y + 1);
    }
    for (size_t i = 0; i < queue.size(); ++i) {
        // Copied, not referenced, because reach can grow the vector and move its elements.
        const auto [px, py] = queue[i];
        reach(px, py - 1);
        reach(px - 1, py);
        reach(px + 1, py);
        reach(px, py + 1);
    }
    return rows;
}

// Random mazes of every density give the reference's region: runs that meet already filled
// runs, U-shapes reached from below and above, walls on the picture's edges.
TEST(FloodFillRegion, MatchesAPlainWalkOnRandomMazes)
{
    // The fixed seed gives the same mazes on every run, so a reported round number can be
    // reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const int width = 1 + int(random() % 40);
        const int height = 1 + int(random() % 30);
        // From 20 to 69 percent walls, which takes in both wide open areas and small closed
        // pockets.
        const unsigned wallPercent = 20 + random() % 50;
        std::vector<std::string> rows(size_t(height), std::string(size_t(width), '.'));
        for (std::string &row : rows) {
            for (char &c : row)
                c = random() % 100 < wallPercent ? '#' : '.';
        }
        const int x = int(random() % unsigned(width));
        const int y = int(random() % unsigned(height));
        auto photo = Draw(rows);
        Painter painter;
        FloodFillRegion(photo.get(), x, y, painter.Test());
        ASSERT_EQ(Picture(*photo), ReferenceFill(rows, x, y)) << "round " << round;
        EXPECT_LE(painter.tests, width * height) << "round " << round;
    }
}

// The test sees each pixel once, with its own colour, and what it writes stays.
TEST(FloodFillRegion, TestsEachPixelOnceAndKeepsWhatItPaints)
{
    const int width = 150;
    const int height = 120;
    auto photo = MakePhoto(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A unique index below, and a wall on every seventh column except its top row.
            const bool wall = x % 7 == 6 && y > 0;
            // The largest index, 17999, fits in the low 24 bits, which leaves the top byte to tell
            // open (0xFF) from wall (0). The walls cut the picture into strips joined only along
            // row 0, so from (3, 60) the fill has to climb to the top and come down again in each
            // other strip.
            SetPixelOf(*photo, x, y, uint32_t(y * width + x) | (wall ? 0u : 0xFF000000u));
        }
    }
    std::vector<int> seen(size_t(width * height), 0);
    FloodFillRegion(photo.get(), 3, 60, [&](uint32_t &pixel) {
        // Counted before the decision, so a repeated test of a wall or a painted pixel shows up
        // too.
        ++seen[pixel & 0xFFFFFF];
        if ((pixel >> 24) != 0xFF)
            return false;
        // Keeps the index and changes the top byte, so the final check can tell that the pixel was
        // painted and that its colour came from its own place.
        pixel = (pixel & 0xFFFFFF) | 0x80000000;
        return true;
    });
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool wall = x % 7 == 6 && y > 0;
            const uint32_t index = uint32_t(y * width + x);
            EXPECT_LE(seen[index], 1) << x << "," << y;
            EXPECT_EQ(PixelOf(*photo, x, y), index | (wall ? 0u : 0x80000000u)) << x << "," << y;
        }
    }
}

} // namespace
} // namespace studio
