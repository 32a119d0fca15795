// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpginpainter.h"

#include "studio/view/retouch/tpgpixels.h"

#include "studio/model/raster/tpgmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace studio {

namespace {

// A vertex position truncated toward zero, held inside int.
int TruncatedCoordinate(double v)
{
    constexpr double limit = double(std::numeric_limits<int>::max() / 2);
    return int(std::trunc(std::clamp(v, -limit, limit)));
}

bool HasArea(const std::vector<QPointF> &polygon)
{
    for (const QPointF &p : polygon) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    }
    // Three vertices not on one line: some vertex off the line through the first and the first
    // other one.
    const QPointF origin = polygon.empty() ? QPointF() : polygon.front();
    QPointF direction;
    for (const QPointF &p : polygon) {
        const QPointF d = p - origin;
        if (direction.isNull())
            direction = d;
        else if (direction.x() * d.y() - direction.y() * d.x() != 0.0)
            return true;
    }
    return false;
}

// Folds an offset into 0..size-1, mirrored on every other repeat.
int Mirror(int index, int size)
{
    bool flip = false;
    if (index < 0 || index >= size) {
        // Whole repeats at once; each toggles the mirror.
        const int repeats = index < 0 ? (-index + size - 1) / size : -(index / size);
        index += repeats * size;
        flip = (repeats % 2) != 0;
    }
    return flip ? size - 1 - index : index;
}

} // namespace

void TpgInPainter::SetPatchSize(int size)
{
    m_patchSize = std::max(size, 1);
}

void TpgInPainter::Run(TpgBitmap *bitmap, const std::vector<QPointF> &polygon)
{
    if (!bitmap || bitmap->IsEmpty() || bitmap->BytesPerPixel() != 4 || !HasArea(polygon))
        return;
    m_knots.resize(polygon.size());
    for (size_t i = 0; i < polygon.size(); ++i) {
        m_knots[i].Take(*bitmap, TruncatedCoordinate(polygon[i].x()),
                        TruncatedCoordinate(polygon[i].y()), m_patchSize);
    }
    m_weights.resize(m_knots.size());

    std::vector<TpgRenderPolygon> polygons(1);
    polygons.front().points = polygon;
    polygons.front().closed = true;
    ScanConvert(polygons, QRect(0, 0, bitmap->Width(), bitmap->Height()), Qt::WindingFill, m_spans);
    for (const TpgCoverageSpan &span : m_spans) {
        uint8_t *pixel = bitmap->PixelAddress(span.x0, span.y);
        for (int j = 0; j < span.length; ++j, pixel += 4)
            WritePixel(pixel, PixelAt(span.x0 + j, span.y));
    }
}

uint32_t TpgInPainter::PixelAt(int x, int y)
{
    if (m_knots.empty())
        return 0;
    m_weights.resize(m_knots.size());
    // The squared distance and its square in double: d^4 leaves 32 bits past about 215 pixels.
    // Weights are kept relative to the strongest, so knots at equal distance weigh exactly the
    // same and a mix half way between two byte values is an exact tie for the rounding.
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < m_knots.size(); ++k) {
        const double dx = double(m_knots[k].X) - double(x);
        const double dy = double(m_knots[k].Y) - double(y);
        const double d2 = dx * dx + dy * dy;
        m_weights[k] = d2 * d2 + 1.0;
        nearest = std::min(nearest, m_weights[k]);
    }
    // 1 / (d^4 + 1) over the largest such weight.
    double total = 0.0;
    for (double &w : m_weights) {
        w = nearest / w;
        if (w < 0.01)
            w = 0.0;
        total += w;
    }
    double sum[4] = { 0.0, 0.0, 0.0, 0.0 };
    for (size_t k = 0; k < m_knots.size(); ++k) {
        const double w = m_weights[k];
        if (w == 0.0)
            continue;
        const uint32_t s = Sample(m_knots[k], x, y);
        for (int b = 0; b < 4; ++b)
            sum[b] += double((s >> (8 * b)) & 0xFF) * w;
    }
    uint32_t result = 0;
    for (int b = 0; b < 4; ++b) {
        const double value = std::clamp(std::nearbyint(sum[b] / total), 0.0, 255.0);
        result |= uint32_t(value) << (8 * b);
    }
    return result;
}

uint32_t TpgInPainter::Sample(const TpgPaintKnot &knot, int x, int y)
{
    if (knot.Size < 1 || knot.Pixels.size() != size_t(knot.Size) * size_t(knot.Size))
        return 0;
    const int col = Mirror(int(int64_t(x) - knot.X + knot.Half), knot.Size);
    const int row = Mirror(int(int64_t(y) - knot.Y + knot.Half), knot.Size);
    return knot.Pixel(row, col);
}

} // namespace studio
