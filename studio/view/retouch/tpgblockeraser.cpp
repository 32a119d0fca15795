// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgblockeraser.h"

#include "studio/view/retouch/tpgcolortools.h"
#include "studio/view/retouch/tpgpixels.h"

#include "studio/model/geometry/tpgaffinetransform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace studio {

// Paints a weighted brush into a 32-bit bitmap along the path of the mouse. Each mouse position
// goes through the inverse of the view transform to a bitmap pixel, StampAt blends the colour in
// there through the mask, and OnInvalidate follows. A drag keeps its last bitmap point between
// calls, so StartDrag has to come before Drag and CloseDrag, which join that point to the new one
// with StampLine. StampLine is a Bresenham walk that jumps over steps whose stamps cannot reach
// the bitmap.
std::unique_ptr<TpgByteMap> MakeStudioBrush()
{
    static constexpr uint8_t weights[5][5] = {
        { 0, 128, 128, 128, 0 },     { 128, 192, 255, 192, 128 }, { 128, 255, 255, 255, 128 },
        { 128, 192, 255, 192, 128 }, { 0, 128, 128, 128, 0 },
    };
    auto brush = std::make_unique<TpgByteMap>();
    brush->SetSize(5, 5);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col)
            brush->SetByte(col, row, weights[row][col]);
    }
    return brush;
}

void TpgBlockEraser::SetMask(std::unique_ptr<TpgMemoryMap> mask)
{
    // Without the release, the parameter's destructor would delete the mask that m_mask still
    // owns.
    if (mask.get() == m_mask.get()) {
        (void)mask.release(); // already ours
        return;
    }
    m_mask = std::move(mask);
    // Integer halves: a mask 5 wide has its hot spot at column 2, and so has one 4 wide.
    m_halfWidth = m_mask ? m_mask->Width() / 2 : 0;
    m_halfHeight = m_mask ? m_mask->Height() / 2 : 0;
}

bool TpgBlockEraser::MapToBitmap(int x, int y, QPoint &point) const
{
    double px = x;
    double py = y;
    if (m_transform) {
        // Inverted here in double: the transform's own point mapping keeps single precision.
        const auto &m = m_transform->Matrix();
        // With scale 2 and offset 10 on both axes, det is 4 and device x 15 gives 2 * 5 / 4 = 2.5,
        // which rounds to pixel 2.
        const double det = m[0] * m[3] - m[1] * m[2];
        if (!std::isfinite(det) || std::abs(det) < 1e-15)
            return false;
        const double dx = x - m[4];
        const double dy = y - m[5];
        px = (m[3] * dx - m[2] * dy) / det;
        py = (m[0] * dy - m[1] * dx) / det;
        if (!std::isfinite(px) || !std::isfinite(py))
            return false;
    }
    constexpr double limit = double(std::numeric_limits<int>::max() / 2);
    // Clamped before the cast, because converting a double beyond int's range is undefined.
    point = QPoint(int(std::nearbyint(std::clamp(px, -limit, limit))),
                   int(std::nearbyint(std::clamp(py, -limit, limit))));
    return true;
}

void TpgBlockEraser::Click(int x, int y, bool rightButton)
{
    if (rightButton) {
        if (OnStopEraser)
            OnStopEraser();
        return;
    }
    QPoint p;
    if (!MapToBitmap(x, y, p))
        return;
    StampAt(p.x(), p.y());
    invalidate();
}

void TpgBlockEraser::StartDrag(int x, int y)
{
    QPoint p;
    if (!MapToBitmap(x, y, p))
        return;
    m_lastX = p.x();
    m_lastY = p.y();
    StampAt(p.x(), p.y());
    invalidate();
}

void TpgBlockEraser::Drag(int x, int y)
{
    continueStroke(x, y);
}

void TpgBlockEraser::CloseDrag(int x, int y)
{
    continueStroke(x, y);
}

// A position that cannot be mapped leaves the last point as it was, so the next one that can is
// joined across the gap.
void TpgBlockEraser::continueStroke(int x, int y)
{
    QPoint p;
    if (!MapToBitmap(x, y, p))
        return;
    StampLine(m_lastX, m_lastY, p.x(), p.y());
    m_lastX = p.x();
    m_lastY = p.y();
    invalidate();
}

void TpgBlockEraser::invalidate()
{
    if (OnInvalidate)
        OnInvalidate();
}

void TpgBlockEraser::StampAt(int x, int y)
{
    if (!m_mask || !m_bitmap || m_bitmap->BytesPerPixel() != 4)
        return;
    const int maskStep = m_mask->BytesPerPixel();
    const uint8_t *weights = m_mask->Bits();
    for (int r = 0; r < m_mask->Height(); ++r) {
        // In 64 bits, as the centre may lie near the ends of int.
        const int64_t by = int64_t(y) + r - m_halfHeight;
        if (by < 0 || by >= m_bitmap->Height())
            continue;
        for (int c = 0; c < m_mask->Width(); ++c) {
            const int64_t bx = int64_t(x) + c - m_halfWidth;
            if (bx < 0 || bx >= m_bitmap->Width())
                continue;
            // Mask rows are read as packed, with no padding between them.
            const int w = weights[(int64_t(r) * m_mask->Width() + c) * maskStep];
            uint8_t *pixel = m_bitmap->PixelAddress(int(bx), int(by));
            // Overlapping stamps add up: under weight 128 and a colour byte of 255, a photo byte
            // of 100 becomes 177, and 216 after a second stamp.
            WritePixel(pixel, BlendByWeight(ReadPixel(pixel), m_color, w));
        }
    }
}

namespace {

// Steps of a Bresenham walk along its major axis: after step n the minor coordinate has moved
// Advances(n) times. Lets a line far outside the photo skip to where its stamps can land
// instead of walking millions of empty steps.
struct BresenhamWalk
{
    int64_t major; // steps, |major delta|
    int64_t minor; // |minor delta|, at most major

    // In 128 bits: a line across the whole int range has steps * minor past 64.
    int64_t Advances(int64_t n) const
    {
        // The error starts at major / 2 and the minor coordinate moves when it exceeds major. For
        // major 5 and minor 2 that happens at steps 2 and 5: Advances(2) = 1, Advances(5) = 2.
        const __int128 excess = __int128(major / 2) + __int128(n) * minor - major;
        return excess > 0 ? int64_t((excess + major - 1) / major) : 0;
    }
    int64_t Error(int64_t n) const
    {
        return int64_t(__int128(major / 2) + __int128(n) * minor - __int128(Advances(n)) * major);
    }
};

// The steps 1..steps whose major coordinate start + sign * n lies within [low, high].
void StepsWithin(int64_t start, int sign, int64_t steps, int64_t low, int64_t high, int64_t &first,
                 int64_t &last)
{
    // Walking down from 10 with low -5, the last useful step is 15.
    int64_t a = sign > 0 ? low - start : start - high;
    int64_t b = sign > 0 ? high - start : start - low;
    first = std::max<int64_t>(1, a);
    last = std::min<int64_t>(steps, b);
}

} // namespace

void TpgBlockEraser::StampLine(int x0, int y0, int x1, int y1)
{
    // Walking toward larger y makes a sloping line hit the same pixels whichever end it was drawn
    // from.
    if (y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int sx = x1 < x0 ? -1 : 1;
    const int64_t dx = std::abs(int64_t(x1) - x0);
    const int64_t dy = int64_t(y1) - y0;
    StampAt(x0, y0);
    if (!m_mask || !m_bitmap)
        return;
    // Stamps whose centre lies farther than the mask from the photo paint nothing.
    const int64_t marginX = m_mask->Width();
    const int64_t marginY = m_mask->Height();
    int64_t first = 0;
    int64_t last = 0;
    if (dy >= dx) {
        const BresenhamWalk walk { dy, dx };
        // Only the major axis is cut, which bounds the loop by the photo's height plus margins;
        // StampAt clips the other axis.
        StepsWithin(y0, 1, dy, -marginY, m_bitmap->Height() + marginY, first, last);
        if (first > last)
            return;
        int64_t err = walk.Error(first - 1);
        int64_t x = x0 + sx * walk.Advances(first - 1);
        for (int64_t n = first; n <= last; ++n) {
            err += dx;
            if (err > dy) {
                x += sx;
                err -= dy;
            }
            StampAt(int(x), int(y0 + n));
        }
    } else {
        const BresenhamWalk walk { dx, dy };
        StepsWithin(x0, sx, dx, -marginX, m_bitmap->Width() + marginX, first, last);
        if (first > last)
            return;
        // The state after step first - 1, so the loop goes on exactly as if it had walked there.
        int64_t err = walk.Error(first - 1);
        int64_t y = y0 + walk.Advances(first - 1);
        for (int64_t n = first; n <= last; ++n) {
            err += dy;
            if (err > dx) {
                ++y;
                err -= dx;
            }
            StampAt(int(x0 + sx * n), int(y));
        }
    }
}

} // namespace studio
