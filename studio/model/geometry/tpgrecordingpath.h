// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpath.h"

#include <vector>

namespace studio {

// A path that keeps the calls it receives, in order, so the outline a shape describes can be
// inspected or replayed. Clear empties the record, as it empties any path.
//
//   TpgRecordingPath path;
//   path.AddRectangle(0, 0, 10, 4, 0, 0);
//   path.Calls().front() == TpgRecordingPath::Call{TpgRecordingPath::Op::Move, {0, 0}}
class TpgRecordingPath : public TpgPath
{
public:
    enum class Op { Move, Line, Cubic, Quad, Arc, EllipticArc, Close };

    struct Call
    {
        Op op;
        // The arguments in the order of the call; ArcTo's flags as 0 or 1.
        std::vector<double> args;

        friend bool operator==(const Call &, const Call &) = default;
    };

    const std::vector<Call> &Calls() const { return m_calls; }
    int ClearCount() const { return m_clearCount; }

    void Clear() override;
    void ClosePath() override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override;
    void QuadTo(double x1, double y1, double x, double y) override;
    void ArcTo(bool largeArc, bool sweep, double rx, double ry, double rotation, double x,
               double y) override;
    void EllipticArcTo(double cx, double cy, double rx, double ry, double startAngle,
                       double endAngle, double x, double y) override;

private:
    std::vector<Call> m_calls;
    int m_clearCount = 0;
};

} // namespace studio
