// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgbackgroundfill.h"

#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/view/render/tpgcanvas.h"

#include <cmath>

namespace studio {

namespace {

// Floor division, so squares left of or above the device origin keep the pattern's phase.
int FloorDiv(int a, int b)
{
    // Integer division rounds towards zero, so with a remainder and unlike signs the quotient is
    // one too high: -3 / 10 gives 0, while the floor is -1.
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The most lines drawn one way: far more than a screen holds, and a bound on a stray scale.
constexpr double kMaxLines = 100000.0;

} // namespace

void TColorObj::SetColor(uint32_t color)
{
    if (color == m_color)
        return;
    m_color = color;
    Changed();
}

void TColorObj::SetAlpha(uint8_t alpha)
{
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    Changed();
}

uint32_t TColorObj::Argb() const
{
    // System colours (high byte set) have no meaning off Windows; their low bytes are taken.
    return ColorToARGB(m_color & 0xFFFFFF, m_alpha);
}

void TColorObj::Changed()
{
    if (OnChange)
        OnChange();
}

void TPointObj::SetX(double x)
{
    if (x == m_x)
        return;
    m_x = x;
    Changed();
}

void TPointObj::SetY(double y)
{
    if (y == m_y)
        return;
    m_y = y;
    Changed();
}

void TPointObj::Changed()
{
    if (OnChange)
        OnChange();
}

TGridObj::TGridObj()
{
    // The parts report through hooks that capture this, so a change of colour, origin or size
    // climbs to the grid's own OnChange. Giving a part another hook cuts that chain.
    m_color.OnChange = [this] { Changed(); };
    m_origin.OnChange = [this] { Changed(); };
    m_size.OnChange = [this] { Changed(); };
}

TGridObj::~TGridObj() = default;

void TGridObj::SetStrokeWidth(double width)
{
    if (width == m_strokeWidth)
        return;
    m_strokeWidth = width;
    Changed();
}

void TGridObj::Changed()
{
    if (OnChange)
        OnChange();
}

// Maps two opposite corners of one cell to device space and takes their distance as the line
// spacing. The lines therefore run parallel to the device axes under any transform.
void TGridObj::Draw(TpgCanvas &canvas, const TpgAffineTransform &transform)
{
    // The negated comparison also returns for NaN; the tests on dx and dy below work the same way.
    if (!(m_strokeWidth >= 0.1) || !std::isfinite(m_strokeWidth))
        return;
    const QTransform map = ToQTransform(transform);
    const QPointF p0 = map.map(QPointF(m_origin.X(), m_origin.Y()));
    const QPointF p1 = map.map(QPointF(m_origin.X() + m_size.X(), m_origin.Y() + m_size.Y()));
    double dx = p1.x() - p0.x();
    double dy = p1.y() - p0.y();
    if (!(dx > 0.0) || !(dy > 0.0) || !std::isfinite(dx) || !std::isfinite(dy)
        || !std::isfinite(p0.x()) || !std::isfinite(p0.y()))
        return;
    // Both spacings grow together, which keeps the cell's proportions: with a stroke of 1, a dx of
    // 3 becomes 30. A zero spacing would never grow, hence the check above.
    while (4.0 * m_strokeWidth >= dx || 4.0 * m_strokeWidth >= dy) {
        dx *= 10.0;
        dy *= 10.0;
    }

    const QRect &rect = canvas.DeviceRect();
    const double x1 = rect.x(), y1 = rect.y();
    const double x2 = x1 + rect.width(), y2 = y1 + rect.height();
    // The range runs from the line at or before one edge to the line at or after the other. With
    // p0.x 5, dx 30 and a rectangle from 0 to 100, it is -1 to 4, lines at -25 to 125.
    const double iFirst = std::floor((x1 - p0.x()) / dx), iLast = std::ceil((x2 - p0.x()) / dx);
    const double jFirst = std::floor((y1 - p0.y()) / dy), jLast = std::ceil((y2 - p0.y()) / dy);
    if (iLast - iFirst > kMaxLines || jLast - jFirst > kMaxLines)
        return;

    canvas.SaveState();
    // The positions are device coordinates already; a transform left in place would be applied to
    // them a second time.
    canvas.SetTransform(QTransform());
    canvas.SetNoFill();
    canvas.SetStroke(m_color.Argb(), m_strokeWidth);
    canvas.SetDash({}, 0.0);
    // Counting in double avoids int overflow when the origin is far from the view, and computing
    // each position from i keeps rounding errors from adding up.
    for (double i = iFirst; i <= iLast; ++i) {
        const double x = p0.x() + i * dx;
        canvas.DrawLine(x, y1, x, y2);
    }
    for (double j = jFirst; j <= jLast; ++j) {
        const double y = p0.y() + j * dy;
        canvas.DrawLine(x1, y, x2, y);
    }
    canvas.RestoreState();
}

void TPatternObj::SetSize(int size)
{
    if (size == m_size)
        return;
    m_size = size;
    Changed();
}

void TPatternObj::SetColor1(uint32_t color)
{
    if (color == m_color1)
        return;
    m_color1 = color;
    Changed();
}

void TPatternObj::SetColor2(uint32_t color)
{
    if (color == m_color2)
        return;
    m_color2 = color;
    Changed();
}

void TPatternObj::Changed()
{
    if (OnChange)
        OnChange();
}

void TPatternObj::Draw(TpgCanvas &canvas, const TpgAffineTransform &)
{
    if (m_size < 1)
        return;
    const QRect &rect = canvas.DeviceRect();
    if (rect.isEmpty())
        return;
    const uint32_t color1 = ColorToARGB(m_color1 & 0xFFFFFF, 255);
    const uint32_t color2 = ColorToARGB(m_color2 & 0xFFFFFF, 255);
    // QRect's right and bottom are the last pixels inside, so the loops include the last index:
    // pixels 0 to 99 with size 10 give squares 0 to 9.
    const int iFirst = FloorDiv(rect.left(), m_size), iLast = FloorDiv(rect.right(), m_size);
    const int jFirst = FloorDiv(rect.top(), m_size), jLast = FloorDiv(rect.bottom(), m_size);
    for (int j = jFirst; j <= jLast; ++j) {
        for (int i = iFirst; i <= iLast; ++i) {
            const QRect square(i * m_size, j * m_size, m_size, m_size);
            // Squares at the border are cut to the rectangle. An odd negative sum leaves -1, not
            // 1, so the test is against 0.
            canvas.FillDeviceRect(square & rect, (i + j) % 2 == 0 ? color1 : color2);
        }
    }
}

TFillObj::TFillObj()
    : m_fill(std::make_unique<TColorObj>(0xFFFFFF, 255))
    , m_grid(std::make_unique<TGridObj>())
    , m_pattern(std::make_unique<TPatternObj>())
{
    m_fill->OnChange = [this] { Changed(); };
    m_grid->OnChange = [this] { Changed(); };
    m_pattern->OnChange = [this] { Changed(); };
}

TFillObj::~TFillObj() = default;

void TFillObj::SetFillType(TpgFillType type)
{
    if (type == m_fillType)
        return;
    // The three parts exist whatever the type, so their settings survive a switch to another type
    // and back.
    m_fillType = type;
    Changed();
}

void TFillObj::Changed()
{
    if (OnChange)
        OnChange();
}

void TFillObj::Draw(TpgCanvas &canvas, const TpgAffineTransform &transform)
{
    canvas.SaveState();
    switch (m_fillType) {
    case ftSingleColor:
        canvas.FillDeviceRect(canvas.DeviceRect(), m_fill->Argb());
        break;
    case ftGrid:
        // Laid down first, because the grid paints nothing but its lines.
        canvas.FillDeviceRect(canvas.DeviceRect(), m_fill->Argb());
        m_grid->Draw(canvas, transform);
        break;
    case ftCheckerPattern:
        m_pattern->Draw(canvas, transform);
        break;
    // Leaves whatever the canvas already shows.
    case ftNone:
        break;
    }
    canvas.RestoreState();
}

} // namespace studio
