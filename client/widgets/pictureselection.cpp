// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/pictureselection.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

// Builds selections on a picture, cuts them out of it and grows the magic wand's mask. The factory
// functions reduce what was marked to bounds inside the picture and set a shape only when those
// bounds hold pixels, so Shape::None stands for every empty outcome. MagicWandRegion makes a mask,
// region() turns it into bounds, a cropped mask and a traced outline, and cut() later reads that
// mask. Ellipses and polygons are cut by filling outline(), so the path that is drawn is also the
// path that cuts.
PictureSelection PictureSelection::rectangle(const QRect &area, const QSize &pictureSize)
{
    PictureSelection selection;
    // A rectangle dragged backwards is turned round first, then clipped: 20 by 10 at (90, 0) on a
    // picture 100 wide leaves 10 by 10.
    selection.m_bounds = area.normalized() & QRect(QPoint(), pictureSize);
    if (!selection.m_bounds.isEmpty())
        selection.m_shape = Shape::Rectangle;
    return selection;
}

PictureSelection PictureSelection::ellipse(const QRect &bounds, const QSize &pictureSize)
{
    PictureSelection selection = rectangle(bounds, pictureSize);
    if (selection.isEmpty())
        return selection;
    selection.m_shape = Shape::Ellipse;
    // The ellipse keeps its whole bounds; only the cut is limited to the picture.
    selection.m_polygon = QPolygon(bounds.normalized());
    return selection;
}

PictureSelection PictureSelection::polygon(const QPolygon &points, const QSize &pictureSize)
{
    PictureSelection selection;
    std::set<std::pair<int, int>> distinct;
    for (const QPoint &point : points)
        distinct.insert({ point.x(), point.y() });
    // Repeated corners count once here, though the polygon itself keeps every point as given.
    if (distinct.size() < 3)
        return selection;
    // Only the bounds are clipped; corners outside the picture stay in m_polygon, so the slanted
    // sides keep their direction.
    selection.m_bounds = points.boundingRect() & QRect(QPoint(), pictureSize);
    if (selection.m_bounds.isEmpty())
        return selection;
    selection.m_shape = Shape::Polygon;
    selection.m_polygon = points;
    return selection;
}

PictureSelection PictureSelection::region(const QImage &mask)
{
    PictureSelection selection;
    const QImage gray = mask.convertToFormat(QImage::Format_Grayscale8);
    // The extremes start inverted, so the first marked pixel sets all four; right still at -1
    // after the scan means the mask was empty.
    int left = gray.width(), top = gray.height(), right = -1, bottom = -1;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *row = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            if (row[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    if (right < 0)
        return selection;
    selection.m_shape = Shape::Region;
    // Both corners are inclusive: a lone pixel at (4, 7) gives bounds of 1 by 1.
    selection.m_bounds = QRect(QPoint(left, top), QPoint(right, bottom));
    selection.m_mask = gray.copy(selection.m_bounds);

    // The outline along pixel edges, each straight run of edge one line.
    const QImage &m = selection.m_mask;
    const int w = m.width(), h = m.height();
    // Outside the mask counts as not selected, so regions touching its border get an edge there
    // too.
    auto inside = [&m, w, h](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && m.constScanLine(y)[x] != 0;
    };
    QPainterPath path;
    // Row y here is the line between pixel rows y - 1 and y, hence h + 1 of them. The extra step
    // at x == w is never an edge and so ends a run that reaches the right side. A single pixel
    // gives (0, 0) to (1, 0) and (0, 1) to (1, 1), and the next loop adds the two upright sides.
    for (int y = 0; y <= h; ++y) {
        int start = -1;
        for (int x = 0; x <= w; ++x) {
            const bool edge = x < w && inside(x, y - 1) != inside(x, y);
            if (edge && start < 0)
                start = x;
            if (!edge && start >= 0) {
                path.moveTo(start, y);
                path.lineTo(x, y);
                start = -1;
            }
        }
    }
    for (int x = 0; x <= w; ++x) {
        int start = -1;
        for (int y = 0; y <= h; ++y) {
            const bool edge = y < h && inside(x - 1, y) != inside(x, y);
            if (edge && start < 0)
                start = y;
            if (!edge && start >= 0) {
                path.moveTo(x, start);
                path.lineTo(x, y);
                start = -1;
            }
        }
    }
    // The tracing ran in the cropped mask's coordinates; this moves it back to the picture's. The
    // path is loose line segments, fit for stroking but enclosing nothing to fill, which is why
    // cut() uses the mask for a region.
    selection.m_outline = path.translated(left, top);
    return selection;
}

QPainterPath PictureSelection::outline() const
{
    QPainterPath path;
    switch (m_shape) {
    case Shape::None:
        break;
    case Shape::Rectangle:
        path.addRect(QRectF(m_bounds));
        break;
    case Shape::Ellipse:
        path.addEllipse(QRectF(m_polygon.boundingRect()));
        break;
    case Shape::Polygon:
        // Vertices are pixels: the shape runs through their centres.
        path.addPolygon(QPolygonF(m_polygon).translated(0.5, 0.5));
        path.closeSubpath();
        break;
    case Shape::Region:
        path = m_outline;
        break;
    }
    return path;
}

QImage PictureSelection::cut(const QImage &picture) const
{
    // The picture passed in may be smaller than the one selected on, so the bounds are clipped
    // again.
    const QRect area = m_bounds & picture.rect();
    if (m_shape == Shape::None || area.isEmpty())
        return {};
    if (m_shape == Shape::Rectangle)
        return picture.copy(area);

    if (m_shape == Shape::Region) {
        QImage out = picture.copy(area).convertToFormat(QImage::Format_ARGB32);
        // The mask begins at the bounds' corner and out at area's; the offset leads from one to
        // the other.
        const QPoint offset = area.topLeft() - m_bounds.topLeft();
        for (int y = 0; y < out.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
            const uchar *maskRow = m_mask.constScanLine(y + offset.y()) + offset.x();
            for (int x = 0; x < out.width(); ++x) {
                if (!maskRow[x])
                    row[x] = 0;
            }
        }
        return out;
    }

    // Paint the shape opaque, then keep the picture only where the shape is.
    QImage out(area.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    // outline() is in picture coordinates, while out begins at area's corner.
    painter.translate(-area.topLeft());
    painter.fillPath(outline(), Qt::black);
    // SourceIn weights each picture pixel by the alpha already in out, so the black itself never
    // shows and partly covered edge pixels become partly transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The picture part is placed in out's own coordinates, so the shift must go first.
    painter.resetTransform();
    painter.drawImage(QPoint(), picture, area);
    painter.end();
    return out.convertToFormat(QImage::Format_ARGB32);
}

QImage MagicWandRegion(const QImage &picture, const QPoint &seed, int tolerance)
{
    QImage mask(picture.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    if (!picture.rect().contains(seed))
        return mask;
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = source.width(), h = source.height();
    const QRgb reference = source.pixel(seed);
    // Also serves as the visited test: a pixel already in the mask is refused, which is what ends
    // the fill. Colours are compared with the seed's, not a neighbour's, so a gradient cannot
    // carry the fill away: with red 200 at the seed and tolerance 10, red must be 190 to 210.
    auto similar = [&](int x, int y) {
        if (mask.constScanLine(y)[x])
            return false;
        const QRgb c = reinterpret_cast<const QRgb *>(source.constScanLine(y))[x];
        return std::abs(qAlpha(c) - qAlpha(reference)) <= tolerance
            && std::abs(qRed(c) - qRed(reference)) <= tolerance
            && std::abs(qGreen(c) - qGreen(reference)) <= tolerance
            && std::abs(qBlue(c) - qBlue(reference)) <= tolerance;
    };

    // Span fill: take a whole run of a row, then look for runs to take above and below it.
    std::vector<QPoint> pending { seed };
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        // The same run can be queued from several neighbouring runs; whichever entry comes later
        // finds it taken.
        if (!similar(p.x(), p.y()))
            continue;
        int left = p.x(), right = p.x();
        while (left > 0 && similar(left - 1, p.y()))
            --left;
        while (right < w - 1 && similar(right + 1, p.y()))
            ++right;
        std::fill(mask.scanLine(p.y()) + left, mask.scanLine(p.y()) + right + 1, uchar(255));
        for (const int y : { p.y() - 1, p.y() + 1 }) {
            if (y < 0 || y >= h)
                continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool take = similar(x, y);
                // One entry per run is enough, since the run is widened both ways when popped,
                // even past left and right.
                if (take && !inRun)
                    pending.emplace_back(x, y);
                inRun = take;
            }
        }
    }
    return mask;
}
