// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

namespace studio {

// The sink a shape describes its outline to. The renderer supplies the concrete paths
// (flattening, bounding, drawing) and sets the scale and its second value before it asks a
// shape for its geometry. The base builds the two compound figures itself from the
// primitives, both clockwise on a screen whose y axis points down. All coordinates are
// doubles; angles of EllipticArcTo are in radians.
class TpgPath
{
public:
    TpgPath() = default;
    virtual ~TpgPath() = default;
    TpgPath(const TpgPath &) = delete;
    TpgPath &operator=(const TpgPath &) = delete;

    double Scale() const { return m_scale; }
    double SecondValue() const { return m_secondValue; }
    // Each calls Changed when the value differs.
    void SetScale(double value);
    void SetSecondValue(double value);

    virtual void Changed() { }
    virtual void Clear() = 0;
    virtual void ClosePath() = 0;
    // False for a negative radius; a zero radius gives a degenerate figure.
    virtual bool AddEllipse(double cx, double cy, double rx, double ry);
    // Nothing (and true) for an empty rectangle; false for a negative radius. A single
    // positive radius rounds the corners circularly; radii are limited to half the sides.
    virtual bool AddRectangle(double x, double y, double width, double height, double rx,
                              double ry);
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void CubicTo(double x1, double y1, double x2, double y2, double x, double y) = 0;
    virtual void QuadTo(double x1, double y1, double x, double y) = 0;
    virtual void ArcTo(bool largeArc, bool sweep, double rx, double ry, double rotation, double x,
                       double y)
        = 0;
    virtual void EllipticArcTo(double cx, double cy, double rx, double ry, double startAngle,
                               double endAngle, double x, double y)
        = 0;

private:
    double m_scale = 1.0;
    double m_secondValue = 0.0;
};

} // namespace studio
