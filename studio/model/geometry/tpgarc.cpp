// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgarc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace studio {

namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180.0;

struct Vector
{
    double x;
    double y;
};

} // namespace

TpgEllipseArc MakeEllipseArc(TpgPoint centre, double rx, double ry, double rotationDegrees)
{
    const double radians = rotationDegrees * DegreesToRadians;
    return { centre, rx, ry, std::cos(radians), std::sin(radians) };
}

TpgPoint EllipseArcPoint(const TpgEllipseArc &arc, double sinT, double cosT)
{
    const double x = arc.rx * cosT;
    const double y = arc.ry * sinT;
    return { float(arc.centre.x + arc.cosRotation * x - arc.sinRotation * y),
             float(arc.centre.y + arc.sinRotation * x + arc.cosRotation * y) };
}

TpgArcKind ArcEndpointsToCentre(TpgPoint start, TpgPoint end, bool largeArc, bool sweep, double rx,
                                double ry, double rotationDegrees, double &startAngle,
                                double &endAngle, TpgEllipseArc &arc)
{
    if (start == end)
        return TpgArcKind::None;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // The conversion divides by the radii; SVG draws a straight line for a zero radius.
    if (!(rx > 0.0 && ry > 0.0 && std::isfinite(rx) && std::isfinite(ry)))
        return TpgArcKind::Line;

    double cosine = 1.0;
    double sine = 0.0;
    if (rotationDegrees != 0.0) {
        cosine = std::cos(rotationDegrees * DegreesToRadians);
        sine = std::sin(rotationDegrees * DegreesToRadians);
    }
    // Into the space where the ellipse is the unit circle, and back.
    const auto toUnit = [&](TpgPoint point) {
        const double x = cosine * point.x + sine * point.y;
        const double y = -sine * point.x + cosine * point.y;
        return Vector { x / rx, y / ry };
    };
    const auto fromUnit = [&](Vector v) {
        const double x = v.x * rx;
        const double y = v.y * ry;
        return TpgPoint { float(cosine * x - sine * y), float(sine * x + cosine * y) };
    };

    // A counter-clockwise arc is found as the clockwise one from the end to the start.
    if (!sweep)
        std::swap(start, end);
    const Vector p = toUnit(start);
    const Vector q = toUnit(end);
    const Vector delta { q.x - p.x, q.y - p.y };
    const double d = std::hypot(delta.x, delta.y);
    // Distinct points can still meet in unit space when the radii dwarf their distance; the
    // arc is then as flat as a line, and the centre would divide by zero.
    if (!(d > 0.0) || !std::isfinite(d))
        return TpgArcKind::Line;
    const double f = std::max(0.0, 1.0 - d * d / 4.0);
    double k = std::sqrt(f) / d;
    if (largeArc)
        k = -k;
    const Vector centre { (p.x + q.x) / 2.0 - k * delta.y, (p.y + q.y) / 2.0 + k * delta.x };

    double first = std::atan2(p.y - centre.y, p.x - centre.x);
    double second = std::atan2(q.y - centre.y, q.x - centre.x);
    if (second < first)
        second += 2.0 * std::numbers::pi;
    if (!sweep)
        std::swap(first, second);
    startAngle = first;
    endAngle = second;

    const double scale = std::hypot(p.x - centre.x, p.y - centre.y);
    arc = MakeEllipseArc(fromUnit(centre), scale * rx, scale * ry, rotationDegrees);
    return TpgArcKind::Arc;
}

} // namespace studio
