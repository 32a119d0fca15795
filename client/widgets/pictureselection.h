// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPolygon>
#include <QRect>

// One selection on a picture, in picture pixels: a rectangle, an ellipse within its bounds, a
// polygon through pixel centres, or a region given as a mask (the magic wand's). It knows its
// bounds, its outline for drawing and how to cut itself out of the picture; the view only
// makes and shows it.
class PictureSelection
{
public:
    enum class Shape { None, Rectangle, Ellipse, Polygon, Region };

    PictureSelection() = default;
    // Each is cut to the picture's rectangle (pictureSize); an empty result is no selection.
    static PictureSelection rectangle(const QRect &area, const QSize &pictureSize);
    static PictureSelection ellipse(const QRect &bounds, const QSize &pictureSize);
    // Fewer than three distinct points select nothing.
    static PictureSelection polygon(const QPolygon &points, const QSize &pictureSize);
    // mask: 8-bit, the picture's size, non-zero inside.
    static PictureSelection region(const QImage &mask);

    Shape shape() const { return m_shape; }
    bool isEmpty() const { return m_shape == Shape::None; }
    // Within the picture.
    QRect bounds() const { return m_bounds; }
    // The edge in picture coordinates, a pixel spanning x..x+1: a region's follows the pixel
    // edges.
    QPainterPath outline() const;

    // The selected part: exactly the rectangle, or the bounds as ARGB32 with alpha 0 outside
    // the shape and 255 inside (an ellipse's and a polygon's edge pixels are antialiased, a
    // region's are not).
    QImage cut(const QImage &picture) const;

private:
    Shape m_shape = Shape::None;
    QRect m_bounds;
    QPolygon m_polygon;
    QImage m_mask; // a region's, the size of the bounds
    QPainterPath m_outline; // a region's, along its pixel edges
};

// The pixels 4-connected to seed whose every channel (alpha, red, green, blue) lies within
// tolerance of the seed's, as a Grayscale8 mask the picture's size (255 inside, 0 outside). A
// seed outside the picture gives an all-zero mask.
QImage MagicWandRegion(const QImage &picture, const QPoint &seed, int tolerance);
