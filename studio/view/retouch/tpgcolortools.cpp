// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgcolortools.h"

#include "studio/view/retouch/tpgpixels.h"

#include "studio/model/raster/tpgmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

namespace studio {

int ColorDistance(uint32_t a, uint32_t b)
{
    int sum = 0;
    for (int shift = 0; shift < 32; shift += 8)
        sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return sum;
}

uint32_t BlendByWeight(uint32_t a, uint32_t b, int weight)
{
    if (weight <= 0)
        return a;
    if (weight >= 255)
        return b;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t byteA = (a >> shift) & 0xFF;
        const uint32_t byteB = (b >> shift) & 0xFF;
        result |= ((byteA * uint32_t(255 - weight) + byteB * uint32_t(weight)) / 255) << shift;
    }
    return result;
}

void ReplaceColorInMap(TpgBitmap *bitmap, uint32_t reference, uint32_t replacement, int limit)
{
    if (!bitmap || bitmap->BytesPerPixel() != 4)
        return;
    uint8_t *pixel = bitmap->Bits();
    const int64_t count = bitmap->PixelCount();
    for (int64_t i = 0; i < count; ++i, pixel += 4) {
        const int d = ColorDistance(ReadPixel(pixel), reference);
        if (d > limit)
            continue;
        if (limit < 1 || d < 1) {
            WritePixel(pixel, replacement);
            continue;
        }
        const int weight = int(std::nearbyint(double(d) / double(limit) * 255.0));
        WritePixel(pixel, BlendByWeight(replacement, reference, weight));
    }
}

namespace {

// Moves that led to a pixel; a neighbour is not tried back in the direction one came from.
enum Direction : uint8_t { MovedUp = 0, MovedDown = 1, MovedLeft = 2, MovedRight = 3, Seed = 4 };

enum Mark : uint8_t { Untested = 0, Accepted = 1, Rejected = 2 };

// One pending visit: the pixel, the move that led to it and the next neighbour to try.
struct Visit
{
    int x;
    int y;
    uint8_t from;
    uint8_t next;
};

// A chain of nested visits longer than this is cut: the visit is deferred and taken up again
// from an empty chain, so the chain stays short even for a region shaped like one long path.
constexpr int MaxNestedVisits = 10000;

class RegionFill
{
public:
    RegionFill(TpgBitmap &bitmap, const TpgFloodFillTest &test)
        : m_bitmap(bitmap)
        , m_test(test)
        , m_width(bitmap.Width())
        , m_height(bitmap.Height())
        , m_marks(size_t(bitmap.PixelCount()), Untested)
    { }

    void Run(int x, int y)
    {
        m_marks[index(x, y)] = test(x, y) ? Accepted : Rejected;
        visit(x, y, Seed);
        walk();
        while (!m_deferred.empty()) {
            m_counter = 0;
            const Visit deferred = m_deferred.front();
            m_deferred.pop_front();
            visit(deferred.x, deferred.y, deferred.from);
            walk();
        }
    }

private:
    size_t index(int x, int y) const { return size_t(int64_t(y) * m_width + x); }

    bool test(int x, int y)
    {
        uint8_t *address = m_bitmap.PixelAddress(x, y);
        uint32_t pixel = ReadPixel(address);
        const bool accepted = m_test(pixel);
        WritePixel(address, pixel);
        return accepted;
    }

    void visit(int x, int y, uint8_t from)
    {
        if (++m_counter > MaxNestedVisits) {
            m_deferred.push_back({ x, y, from, 0 });
            return;
        }
        m_chain.push_back({ x, y, from, 0 });
    }

    // The nested visits of the chain, depth first, neighbours up, left, right, down.
    void walk()
    {
        static constexpr int dx[4] = { 0, -1, 1, 0 };
        static constexpr int dy[4] = { -1, 0, 0, 1 };
        static constexpr uint8_t move[4] = { MovedUp, MovedLeft, MovedRight, MovedDown };
        static constexpr uint8_t back[4] = { MovedDown, MovedRight, MovedLeft, MovedUp };
        while (!m_chain.empty()) {
            Visit &current = m_chain.back();
            if (current.next == 4) {
                m_chain.pop_back();
                continue;
            }
            const int k = current.next++;
            if (current.from == back[k])
                continue;
            const int nx = current.x + dx[k];
            const int ny = current.y + dy[k];
            if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height)
                continue;
            uint8_t &mark = m_marks[index(nx, ny)];
            if (mark != Untested)
                continue;
            if (test(nx, ny)) {
                mark = Accepted;
                visit(nx, ny, move[k]); // invalidates current
            } else {
                mark = Rejected;
            }
        }
    }

    TpgBitmap &m_bitmap;
    const TpgFloodFillTest &m_test;
    const int m_width;
    const int m_height;
    std::vector<uint8_t> m_marks;
    std::vector<Visit> m_chain;
    // Taken back oldest first: which pixels fill does not depend on the order, and so the
    // deferred visits form a front moving through the region rather than a pile of them all
    // (on a 12-megapixel region some 30,000 at most instead of 3 million, in half the time).
    std::deque<Visit> m_deferred;
    int m_counter = 0;
};

} // namespace

void FloodFillRegion(TpgBitmap *bitmap, int x, int y, const TpgFloodFillTest &test)
{
    if (!bitmap || !test || bitmap->BytesPerPixel() != 4 || x < 0 || y < 0 || x >= bitmap->Width()
        || y >= bitmap->Height())
        return;
    RegionFill(*bitmap, test).Run(x, y);
}

} // namespace studio
