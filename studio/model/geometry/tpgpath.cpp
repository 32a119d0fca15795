// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgpath.h"

#include <numbers>

namespace studio {

// Stores the two values a path is asked for and builds the compound figures out of the virtual
// primitives that a subclass supplies. The setters call Changed after storing, so an override
// already sees the new value. Both figures check their radii before the first MoveTo, so a
// rejected one leaves the path as it was.
void TpgPath::SetScale(double value)
{
    if (value == m_scale)
        return;
    m_scale = value;
    Changed();
}

void TpgPath::SetSecondValue(double value)
{
    if (value == m_secondValue)
        return;
    m_secondValue = value;
    Changed();
}

bool TpgPath::AddEllipse(double cx, double cy, double rx, double ry)
{
    if (rx < 0.0 || ry < 0.0)
        return false;
    // Each quarter arc gets its end point explicitly, so the joints do not depend on sine or
    // cosine rounding and the last arc ends exactly where MoveTo began.
    constexpr double pi = std::numbers::pi;
    MoveTo(cx + rx, cy);
    EllipticArcTo(cx, cy, rx, ry, 0.0, pi / 2, cx, cy + ry);
    EllipticArcTo(cx, cy, rx, ry, pi / 2, pi, cx - rx, cy);
    EllipticArcTo(cx, cy, rx, ry, pi, 3 * pi / 2, cx, cy - ry);
    EllipticArcTo(cx, cy, rx, ry, 3 * pi / 2, 2 * pi, cx + rx, cy);
    ClosePath();
    return true;
}

bool TpgPath::AddRectangle(double x, double y, double width, double height, double rx, double ry)
{
    // Tested before the radii, so an empty rectangle succeeds even with a negative radius.
    if (width == 0.0 || height == 0.0)
        return true;
    if (rx < 0.0 || ry < 0.0)
        return false;
    if (rx <= 0.0 && ry <= 0.0) {
        MoveTo(x, y);
        LineTo(x + width, y);
        LineTo(x + width, y + height);
        LineTo(x, y + height);
        ClosePath();
        return true;
    }
    if (rx == 0.0)
        rx = ry;
    if (ry == 0.0)
        ry = rx;
    // The limits are compared as singles, as the renderer's figures always were.
    if (static_cast<float>(rx) > static_cast<float>(width / 2))
        rx = width / 2;
    // With width 10, height 4 and both radii 3, rx stays 3 and ry becomes 2.
    if (static_cast<float>(ry) > static_cast<float>(height / 2))
        ry = height / 2;
    // The top edge has no LineTo of its own; ClosePath draws it from (x + rx, y) back to this
    // point.
    MoveTo(x + width - rx, y);
    ArcTo(false, true, rx, ry, 0.0, x + width, y + ry);
    LineTo(x + width, y + height - ry);
    ArcTo(false, true, rx, ry, 0.0, x + width - rx, y + height);
    LineTo(x + rx, y + height);
    ArcTo(false, true, rx, ry, 0.0, x, y + height - ry);
    LineTo(x, y + ry);
    ArcTo(false, true, rx, ry, 0.0, x + rx, y);
    ClosePath();
    return true;
}

} // namespace studio
