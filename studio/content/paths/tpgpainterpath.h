// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpath.h"

#include <QPainterPath>

namespace studio {

// A path that builds a QPainterPath from the outline a shape describes, so Qt can fill,
// stroke and hit-test it. Elliptical arcs, which QPainterPath cannot turn, become cubic
// curves of at most a quarter turn each. Arcs follow the SVG rules: one whose end is its
// start adds nothing, and one with a zero radius is a straight line.
//
//   TpgPainterPath outline;
//   shape->BuildPath(outline, resolution);
//   painter.drawPath(outline.Path());
class TpgPainterPath : public TpgPath
{
public:
    const QPainterPath &Path() const { return m_path; }

    // Empties the path; the fill rule stays.
    void Clear() override;
    void ClosePath() override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override;
    void QuadTo(double x1, double y1, double x, double y) override;
    void ArcTo(bool largeArc, bool sweep, double rx, double ry, double rotation, double x,
               double y) override;
    // Joins the arc's start to the current point with a line when they differ. More than a
    // full turn is drawn as one turn.
    void EllipticArcTo(double cx, double cy, double rx, double ry, double startAngle,
                       double endAngle, double x, double y) override;

private:
    QPainterPath m_path;
};

} // namespace studio
