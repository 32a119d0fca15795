// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgpointmath.h"

#include <cmath>
#include <utility>

namespace studio {

namespace {

// Narrows double results to single-precision points, the last step of the functions here that
// compute a new point. They widen their operands before subtracting or multiplying, so rounding to
// single happens once, at the end.
TpgPoint Point(double x, double y)
{
    return { float(x), float(y) };
}

} // namespace

TpgPoint ReflectPoint(TpgPoint p, TpgPoint centre)
{
    return Point(2.0 * centre.x - p.x, 2.0 * centre.y - p.y);
}

TpgPoint OffsetPoint(TpgPoint p, double dx, double dy)
{
    return Point(p.x + dx, p.y + dy);
}

double SquaredDistance(TpgPoint a, TpgPoint b)
{
    // Widening one operand makes the whole subtraction double; the squares then cannot overflow as
    // they could in single precision.
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    return dx * dx + dy * dy;
}

double Distance(TpgPoint a, TpgPoint b)
{
    return std::sqrt(SquaredDistance(a, b));
}

double VectorLength(TpgPoint v)
{
    return std::sqrt(double(v.x) * v.x + double(v.y) * v.y);
}

double CrossProduct(TpgPoint a, TpgPoint b)
{
    // Positive when b lies on the side of a that +y is of +x: (1, 0) and (0, 1) give 1.
    return double(a.x) * b.y - double(a.y) * b.x;
}

double DotProduct(TpgPoint a, TpgPoint b)
{
    return double(a.x) * b.x + double(a.y) * b.y;
}

TpgPoint PointDelta(TpgPoint from, TpgPoint to)
{
    return Point(double(to.x) - from.x, double(to.y) - from.y);
}

TpgPoint MidPoint(TpgPoint a, TpgPoint b)
{
    return Point((double(a.x) + b.x) / 2, (double(a.y) + b.y) / 2);
}

TpgPoint AddPoints(TpgPoint a, TpgPoint b)
{
    return Point(double(a.x) + b.x, double(a.y) + b.y);
}

TpgPoint LerpPoint(TpgPoint a, TpgPoint b, double t)
{
    // Weighting both ends makes t = 1 give exactly b. From 2 to 6 at t = 0.25: 1.5 + 1.5 = 3.
    return Point(a.x * (1.0 - t) + b.x * t, a.y * (1.0 - t) + b.y * t);
}

void SwapPoints(TpgPoint &a, TpgPoint &b)
{
    std::swap(a, b);
}

TpgPoint NegatePoint(TpgPoint p)
{
    return { -p.x, -p.y };
}

} // namespace studio
