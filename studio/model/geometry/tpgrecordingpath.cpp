// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgrecordingpath.h"

namespace studio {

// Appends each primitive call to a list as an operation with its arguments, and counts how often
// the path was cleared. AddEllipse and AddRectangle are inherited, so they show up as the moves,
// lines, arcs and closes they are made of. The count goes up even if the record was already empty,
// and it is not reset.
void TpgRecordingPath::Clear()
{
    m_calls.clear();
    ++m_clearCount;
}

void TpgRecordingPath::ClosePath()
{
    m_calls.push_back({ Op::Close, {} });
}

void TpgRecordingPath::MoveTo(double x, double y)
{
    m_calls.push_back({ Op::Move, { x, y } });
}

void TpgRecordingPath::LineTo(double x, double y)
{
    m_calls.push_back({ Op::Line, { x, y } });
}

void TpgRecordingPath::CubicTo(double x1, double y1, double x2, double y2, double x, double y)
{
    m_calls.push_back({ Op::Cubic, { x1, y1, x2, y2, x, y } });
}

void TpgRecordingPath::QuadTo(double x1, double y1, double x, double y)
{
    m_calls.push_back({ Op::Quad, { x1, y1, x, y } });
}

void TpgRecordingPath::ArcTo(bool largeArc, bool sweep, double rx, double ry, double rotation,
                             double x, double y)
{
    // The flags become numbers because the arguments share one vector of doubles. As in the other
    // drawing calls, the end point is the last pair.
    m_calls.push_back(
        { Op::Arc, { largeArc ? 1.0 : 0.0, sweep ? 1.0 : 0.0, rx, ry, rotation, x, y } });
}

void TpgRecordingPath::EllipticArcTo(double cx, double cy, double rx, double ry, double startAngle,
                                     double endAngle, double x, double y)
{
    m_calls.push_back({ Op::EllipticArc, { cx, cy, rx, ry, startAngle, endAngle, x, y } });
}

} // namespace studio
