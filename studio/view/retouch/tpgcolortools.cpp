// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgcolortools.h"

#include "studio/view/retouch/tpgpixels.h"

#include "studio/model/raster/tpgmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

enum Mark : uint8_t { Untested = 0, Accepted = 1, Rejected = 2 };

// A run of accepted pixels of one row whose ends may still grow and whose rows above and below
// are still to be scanned.
struct Span
{
    int y;
    int left;
    int right;
};

// Fills by whole scanline runs: a run grows left and right as far as the test accepts, then
// the rows above and below are scanned along it and each run found there is taken up in turn.
// Every pixel is tested once (its mark says so), so the pixels accepted are those of the
// pixel-by-pixel walk: the 4-connected region of accepted pixels around the seed.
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
        if (take(x, y)) {
            m_pending.push_back({ y, x, x });
        } else {
            // A rejected seed still leads to its neighbours.
            static constexpr int dx[4] = { 0, -1, 1, 0 };
            static constexpr int dy[4] = { -1, 0, 0, 1 };
            for (int k = 0; k < 4; ++k) {
                const int nx = x + dx[k];
                const int ny = y + dy[k];
                if (nx >= 0 && ny >= 0 && nx < m_width && ny < m_height && take(nx, ny))
                    m_pending.push_back({ ny, nx, nx });
            }
        }
        while (!m_pending.empty()) {
            const Span span = m_pending.back();
            m_pending.pop_back();
            grow(span);
        }
    }

private:
    // Tests an untested pixel and marks it; true when accepted.
    bool take(int x, int y)
    {
        uint8_t &mark = m_marks[size_t(int64_t(y) * m_width + x)];
        if (mark != Untested)
            return false;
        uint8_t *address = m_bitmap.PixelAddress(x, y);
        uint32_t pixel = ReadPixel(address);
        const bool accepted = m_test(pixel);
        WritePixel(address, pixel);
        mark = accepted ? Accepted : Rejected;
        return accepted;
    }

    void grow(Span span)
    {
        while (span.left > 0 && take(span.left - 1, span.y))
            --span.left;
        while (span.right + 1 < m_width && take(span.right + 1, span.y))
            ++span.right;
        if (span.y > 0)
            scan(span.y - 1, span.left, span.right);
        if (span.y + 1 < m_height)
            scan(span.y + 1, span.left, span.right);
    }

    // Tests the untested pixels of row y from left to right and queues each run accepted.
    void scan(int y, int left, int right)
    {
        int runStart = -1;
        for (int x = left; x <= right; ++x) {
            if (take(x, y)) {
                if (runStart < 0)
                    runStart = x;
                continue;
            }
            if (runStart >= 0) {
                m_pending.push_back({ y, runStart, x - 1 });
                runStart = -1;
            }
        }
        if (runStart >= 0)
            m_pending.push_back({ y, runStart, right });
    }

    TpgBitmap &m_bitmap;
    const TpgFloodFillTest &m_test;
    const int m_width;
    const int m_height;
    std::vector<uint8_t> m_marks;
    std::vector<Span> m_pending;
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
