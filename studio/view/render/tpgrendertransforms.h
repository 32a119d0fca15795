// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpoint.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <functional>

namespace studio {

class TpgRenderPath;
class TpgTransform;

inline QPointF ToQPointF(const TpgPoint &p)
{
    return QPointF(p.x, p.y);
}

inline TpgPoint ToTpgPoint(const QPointF &p)
{
    return TpgPoint { float(p.x()), float(p.y()) };
}

// A curved transform that really bends (a bend on a source rectangle that is not empty): the
// canvas cannot hold it, outlines are bent point by point.
bool IsBentTransform(const TpgTransform *transform);
bool IsFiniteTransform(const QTransform &transform);
// The transform as a QTransform, projective ones through the transform's own mapping of the
// source rectangle's corners; false when it has none (a degenerate rectangle or
// quadrilateral, or values from a damaged file that are not numbers).
bool AsQTransform(const TpgTransform *transform, QTransform &result);

// The polygons of a Qt path, its curves flattened finely enough for the scale (units to device
// pixels).
void AddPainterPath(const QPainterPath &path, double scale, TpgRenderPath &out);

// The segments of the path (lines and curves) whose box meets the area, as runs of the
// path's own segments; a figure kept whole stays closed. Stroking only these draws the same
// inside the area, and costs what is seen rather than what the path spans.
QPainterPath SegmentsWithin(const QPainterPath &path, const QRectF &area);

// The box of the rectangle mapped through map. A straight map (projective at most) needs only
// the corners; otherwise the border is finely sampled so a bent edge's bulge counts.
QRectF MapRectBox(const QRectF &rect, bool straight,
                  const std::function<QPointF(const QPointF &)> &map);

} // namespace studio
