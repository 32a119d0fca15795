// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgscanconvert.h"

#include <algorithm>
#include <cmath>

// Exact coverage, row by row: each pixel row is cut into bands at every vertex and every
// crossing of two edges inside it, so that within a band the edges are straight and keep their
// order. Between two edges where the fill rule says inside, the band holds a trapezoid of
// positive height, which touches exactly the pixels its x extent overlaps; the row's spans are
// the union of those extents.

namespace studio {

namespace {

struct Edge
{
    double x0, y0; // upper end
    double x1, y1; // lower end, y1 > y0
    int winding; // +1 downward, -1 upward

    double XAt(double y) const
    {
        if (y <= y0)
            return x0;
        if (y >= y1)
            return x1;
        return x0 + (x1 - x0) * (y - y0) / (y1 - y0);
    }
};

struct BandEdge
{
    double top;
    double bottom;
    double mid;
    int winding;
};

class Rasterizer
{
public:
    Rasterizer(const QRect &clip, Qt::FillRule rule, std::vector<TpgCoverageSpan> &spans)
        : m_clip(clip)
        , m_rule(rule)
        , m_spans(spans)
    { }

    void AddPolygon(const TpgRenderPolygon &polygon)
    {
        const auto &points = polygon.points;
        if (points.size() < 3)
            return;
        for (const QPointF &p : points) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                return;
        }
        for (size_t i = 0; i < points.size(); ++i) {
            const QPointF &a = points[i];
            const QPointF &b = points[(i + 1) % points.size()];
            if (a.y() == b.y())
                continue; // no height: bounds nothing
            if (a.y() < b.y())
                m_edges.push_back({ a.x(), a.y(), b.x(), b.y(), 1 });
            else
                m_edges.push_back({ b.x(), b.y(), a.x(), a.y(), -1 });
        }
    }

    void Run()
    {
        if (m_edges.empty() || m_clip.isEmpty())
            return;
        std::sort(m_edges.begin(), m_edges.end(),
                  [](const Edge &a, const Edge &b) { return a.y0 < b.y0; });
        double top = m_edges.front().y0;
        double bottom = m_edges.front().y1;
        for (const Edge &e : m_edges)
            bottom = std::max(bottom, e.y1);
        // Rows in double first: coordinates may lie far beyond int.
        const double firstRow = std::max(std::floor(top), double(m_clip.top()));
        const double lastRow = std::min(std::ceil(bottom) - 1.0, double(m_clip.bottom()));
        if (firstRow > lastRow)
            return;
        size_t next = 0;
        for (int row = int(firstRow); row <= int(lastRow); ++row) {
            const double rowTop = row;
            const double rowBottom = row + 1.0;
            m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                                          [&](size_t i) { return m_edges[i].y1 <= rowTop; }),
                           m_active.end());
            while (next < m_edges.size() && m_edges[next].y0 < rowBottom) {
                if (m_edges[next].y1 > rowTop)
                    m_active.push_back(next);
                ++next;
            }
            if (!m_active.empty())
                scanRow(row, rowTop, rowBottom);
        }
    }

private:
    void scanRow(int row, double rowTop, double rowBottom)
    {
        m_cuts.clear();
        m_cuts.push_back(rowTop);
        m_cuts.push_back(rowBottom);
        for (size_t i : m_active) {
            const Edge &e = m_edges[i];
            if (e.y0 > rowTop)
                m_cuts.push_back(e.y0);
            if (e.y1 < rowBottom)
                m_cuts.push_back(e.y1);
        }
        std::sort(m_cuts.begin(), m_cuts.end());
        m_cuts.erase(std::unique(m_cuts.begin(), m_cuts.end()), m_cuts.end());

        m_extents.clear();
        for (size_t c = 0; c + 1 < m_cuts.size(); ++c)
            scanBand(m_cuts[c], m_cuts[c + 1], true);
        emitRow(row);
    }

    // One band between two cuts; splits it once more at crossings of edges that change order.
    void scanBand(double top, double bottom, bool splitAtCrossings)
    {
        if (!(bottom > top))
            return;
        const double mid = 0.5 * (top + bottom);
        m_band.clear();
        for (size_t i : m_active) {
            const Edge &e = m_edges[i];
            if (e.y0 <= top && e.y1 >= bottom)
                m_band.push_back({ e.XAt(top), e.XAt(bottom), e.XAt(mid), e.winding });
        }
        if (m_band.empty())
            return;
        std::sort(m_band.begin(), m_band.end(),
                  [](const BandEdge &a, const BandEdge &b) { return a.mid < b.mid; });
        if (splitAtCrossings && !keepsOrder()) {
            std::vector<double> crossings;
            for (size_t i = 0; i + 1 < m_band.size(); ++i) {
                for (size_t j = i + 1; j < m_band.size(); ++j) {
                    const double dt = m_band[j].top - m_band[i].top;
                    const double db = m_band[j].bottom - m_band[i].bottom;
                    if ((dt < 0) == (db < 0) || dt == 0 || db == 0)
                        continue;
                    const double y = top + (bottom - top) * dt / (dt - db);
                    if (y > top && y < bottom)
                        crossings.push_back(y);
                }
            }
            if (!crossings.empty()) {
                std::sort(crossings.begin(), crossings.end());
                crossings.push_back(bottom);
                double from = top;
                for (double y : crossings) {
                    scanBand(from, y, false);
                    from = y;
                }
                return;
            }
        }
        int winding = 0;
        const BandEdge *left = nullptr;
        for (const BandEdge &e : m_band) {
            const bool wasInside = inside(winding);
            winding += e.winding;
            if (!wasInside && inside(winding)) {
                left = &e;
            } else if (wasInside && !inside(winding) && e.mid > left->mid) {
                // Edges apart in the middle of the band: a trapezoid of positive area.
                addExtent(std::min(left->top, left->bottom), std::max(e.top, e.bottom));
            }
        }
    }

    // The edges, in their order in the middle of the band, are in that order at its top and
    // bottom as well: no two cross inside it.
    bool keepsOrder() const
    {
        for (size_t i = 0; i + 1 < m_band.size(); ++i) {
            if (m_band[i].top > m_band[i + 1].top || m_band[i].bottom > m_band[i + 1].bottom)
                return false;
        }
        return true;
    }

    bool inside(int winding) const
    {
        return m_rule == Qt::OddEvenFill ? (winding & 1) != 0 : winding != 0;
    }

    // Columns whose open interval meets (left, right), within the clip.
    void addExtent(double left, double right)
    {
        if (!(right > left))
            return;
        const double first = std::max(std::floor(left), double(m_clip.left()));
        const double last = std::min(std::ceil(right) - 1.0, double(m_clip.right()));
        if (first <= last)
            m_extents.push_back({ int(first), int(last) });
    }

    void emitRow(int row)
    {
        if (m_extents.empty())
            return;
        std::sort(m_extents.begin(), m_extents.end());
        int first = m_extents.front().first;
        int last = m_extents.front().second;
        for (const auto &[a, b] : m_extents) {
            if (a > last + 1) {
                m_spans.push_back({ row, first, last - first + 1 });
                first = a;
            }
            last = std::max(last, b);
        }
        m_spans.push_back({ row, first, last - first + 1 });
    }

    const QRect m_clip;
    const Qt::FillRule m_rule;
    std::vector<TpgCoverageSpan> &m_spans;
    std::vector<Edge> m_edges;
    std::vector<size_t> m_active;
    std::vector<double> m_cuts;
    std::vector<BandEdge> m_band;
    std::vector<std::pair<int, int>> m_extents;
};

} // namespace

void ScanConvert(const std::vector<TpgRenderPolygon> &polygons, const QRect &clip,
                 Qt::FillRule rule, std::vector<TpgCoverageSpan> &spans)
{
    spans.clear();
    Rasterizer rasterizer(clip, rule, spans);
    for (const TpgRenderPolygon &polygon : polygons)
        rasterizer.AddPolygon(polygon);
    rasterizer.Run();
}

} // namespace studio
