// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpoint.h"

namespace studio {

// Small operations on single-precision points for the path code, the stroker and the
// selection frames. Each computes in double and returns single-precision points.

// 2 × centre - p: p mirrored about centre (the smooth curves' first control point).
TpgPoint ReflectPoint(TpgPoint p, TpgPoint centre);
TpgPoint OffsetPoint(TpgPoint p, double dx, double dy);
double SquaredDistance(TpgPoint a, TpgPoint b);
double Distance(TpgPoint a, TpgPoint b);
double VectorLength(TpgPoint v);
// a.x × b.y - a.y × b.x
double CrossProduct(TpgPoint a, TpgPoint b);
double DotProduct(TpgPoint a, TpgPoint b);
// to - from
TpgPoint PointDelta(TpgPoint from, TpgPoint to);
TpgPoint MidPoint(TpgPoint a, TpgPoint b);
TpgPoint AddPoints(TpgPoint a, TpgPoint b);
// a at t = 0, b at t = 1.
TpgPoint LerpPoint(TpgPoint a, TpgPoint b, double t);
void SwapPoints(TpgPoint &a, TpgPoint &b);
TpgPoint NegatePoint(TpgPoint p);

} // namespace studio
