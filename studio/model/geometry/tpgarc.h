// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpoint.h"

namespace studio {

// An ellipse turned by an x-axis rotation, kept as the rotation's cosine and sine so that
// points on it cost no trigonometry beyond the angle's own.
struct TpgEllipseArc
{
    TpgPoint centre;
    double rx = 0.0;
    double ry = 0.0;
    double cosRotation = 1.0;
    double sinRotation = 0.0;
};

// What an arc between two end points amounts to.
enum class TpgArcKind {
    None, // the end is the start: nothing is drawn
    Line, // a radius of 0 (or not a finite number): a straight line to the end
    Arc, // an arc of the ellipse, from the start angle to the end angle
};

TpgEllipseArc MakeEllipseArc(TpgPoint centre, double rx, double ry, double rotationDegrees);
// The point at angle t (given as its sine and cosine) of the ellipse: the centre plus the
// rotation applied to (rx × cos t, ry × sin t). Angles grow clockwise on a screen whose y
// axis points down.
TpgPoint EllipseArcPoint(const TpgEllipseArc &arc, double sinT, double cosT);

// The endpoint form of an elliptical arc (as path data gives it) turned into its centre
// form, after SVG 1.1 F.6.5. Radii too small to span the two points are enlarged uniformly
// until they just do (F.6.6), and negative radii count by their size. For an Arc the arc
// runs from startAngle to endAngle (in radians; endAngle is below startAngle when sweep is
// false) on the returned ellipse, whose radii are the enlarged ones. The outputs are set
// for Arc only.
TpgArcKind ArcEndpointsToCentre(TpgPoint start, TpgPoint end, bool largeArc, bool sweep, double rx,
                                double ry, double rotationDegrees, double &startAngle,
                                double &endAngle, TpgEllipseArc &arc);

} // namespace studio
