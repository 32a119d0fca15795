// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgcanvas.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgaffinetransform.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace studio {

// Keeps a drawing state (transform, fill, stroke, opacity) with a stack of saved copies and turns
// it into QPainter settings at the moment of drawing. The paint and transform setters touch no
// painter. DrawLine, DrawPath and DrawImage ask the virtual Painter() for a target, do nothing
// without one, and otherwise call Prepare to overwrite the painter's settings; rectangles and
// ellipses go through DrawPath. The bitmap canvas opens its painter on the first drawing and ends
// it before its picture is replaced or handed out.
QTransform ToQTransform(const TpgAffineTransform &transform)
{
    const auto &m = transform.Matrix();
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

QColor ArgbColor(uint32_t argb)
{
    return QColor::fromRgba(QRgb(argb));
}

QList<qreal> DashPattern(const std::vector<double> &dashes, double width)
{
    QList<qreal> pattern;
    double sum = 0.0;
    for (double d : dashes)
        sum += std::max(0.0, d);
    // Written as negated comparisons so that a NaN width also ends here instead of reaching the
    // division below.
    if (dashes.empty() || !(sum > 0.0) || !std::isfinite(sum) || !(width > 0.0))
        return pattern;
    // An odd list swaps dashes and gaps on its second pass: {6, 3, 2} at width 2 becomes 3, 1.5,
    // 1, 3, 1.5, 1.
    const int repeat = dashes.size() % 2 ? 2 : 1;
    for (int r = 0; r < repeat; ++r) {
        for (double d : dashes)
            pattern.append(std::max(0.0, d) / width);
    }
    return pattern;
}

namespace {

QPen PenOf(const TpgCanvas::Stroke &stroke)
{
    // A QPen of width 0 would draw a one-pixel cosmetic line, so a zero width has to become NoPen,
    // which DrawPath also tests to skip stroking.
    if (!stroke.enabled || !(stroke.width > 0.0) || !std::isfinite(stroke.width))
        return Qt::NoPen;
    QPen pen(ArgbColor(stroke.color), stroke.width, Qt::SolidLine, stroke.cap, stroke.join);
    pen.setMiterLimit(stroke.miterLimit);
    const QList<qreal> pattern = DashPattern(stroke.dashes, stroke.width);
    if (!pattern.isEmpty()) {
        pen.setDashPattern(pattern);
        // Qt counts the offset in pen widths like the pattern: an offset of 6 at width 2 becomes
        // 3.
        pen.setDashOffset(stroke.dashOffset / stroke.width);
    }
    return pen;
}

} // namespace

TpgCanvas::TpgCanvas() = default;
TpgCanvas::~TpgCanvas() = default;

void TpgCanvas::SaveState()
{
    m_stack.push_back(m_state);
}

void TpgCanvas::RestoreState()
{
    if (m_stack.empty())
        throw TpgError("Canvas state stack is empty");
    m_state = std::move(m_stack.back());
    m_stack.pop_back();
}

void TpgCanvas::SetTransform(const QTransform &transform)
{
    m_state.transform = transform;
}

void TpgCanvas::MultiplyTransform(const QTransform &transform)
{
    // Qt applies the left factor first. After a scale by 2, multiplying by a translation of (10,
    // 0) takes x = 1 to 11 and then to 22.
    m_state.transform = transform * m_state.transform;
}

void TpgCanvas::MultiplyTransform(const TpgAffineTransform &transform)
{
    MultiplyTransform(ToQTransform(transform));
}

double TpgCanvas::ScaleFactor() const
{
    // The absolute value lets a mirroring transform give a positive scale. Scales of 2 and 8 have
    // determinant 16 and give 4.
    const double det = std::abs(m_state.transform.determinant());
    return det > 0.0 && std::isfinite(det) ? std::sqrt(det) : 1.0;
}

void TpgCanvas::SetFill(uint32_t color, Qt::FillRule rule)
{
    m_state.fill = Fill { true, color, rule };
}

void TpgCanvas::SetNoFill()
{
    m_state.fill.enabled = false;
}

void TpgCanvas::SetStroke(uint32_t color, double width)
{
    // Dashes, cap, join and miter limit set earlier stay in force; SetStrokePaint replaces them
    // all.
    m_state.stroke.enabled = true;
    m_state.stroke.color = color;
    m_state.stroke.width = width;
}

void TpgCanvas::SetStrokePaint(const Stroke &stroke)
{
    m_state.stroke = stroke;
}

void TpgCanvas::SetNoStroke()
{
    m_state.stroke.enabled = false;
}

void TpgCanvas::SetDash(const std::vector<double> &dashes, double offset)
{
    m_state.stroke.dashes = dashes;
    m_state.stroke.dashOffset = offset;
}

void TpgCanvas::MultiplyOpacity(double opacity)
{
    // std::clamp lets NaN through, and a NaN product would spoil every later opacity until the
    // state is restored.
    if (!std::isfinite(opacity))
        return;
    m_state.opacity *= std::clamp(opacity, 0.0, 1.0);
}

void TpgCanvas::SetAntiAlias(int level)
{
    m_antiAlias = std::clamp(level, 0, 4);
}

void TpgCanvas::SetDeviceRect(const QRect &rect)
{
    m_deviceRect = rect;
}

void TpgCanvas::Prepare(QPainter &painter, const QPoint &deviceOffset) const
{
    QTransform toPainter = m_state.transform;
    // Appended after the current transform, so the shift counts device pixels: with an offset of
    // (100, 50), device pixel (120, 60) lands on (20, 10) of the picture.
    if (!deviceOffset.isNull())
        toPainter *= QTransform::fromTranslate(-deviceOffset.x(), -deviceOffset.y());
    painter.setTransform(toPainter);
    painter.setOpacity(m_state.opacity);
    painter.setRenderHint(QPainter::Antialiasing, m_antiAlias > 0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_antiAlias > 1);
    painter.setPen(PenOf(m_state.stroke));
    painter.setBrush(m_state.fill.enabled ? QBrush(ArgbColor(m_state.fill.color)) : QBrush());
}

void TpgCanvas::DrawRectangle(double x, double y, double width, double height)
{
    QPainterPath path;
    path.addRect(x, y, width, height);
    DrawPath(path);
}

void TpgCanvas::DrawEllipse(double cx, double cy, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    DrawPath(path);
}

void TpgCanvas::DrawLine(double x1, double y1, double x2, double y2)
{
    QPainter *painter = Painter();
    if (!painter)
        return;
    Prepare(*painter, DeviceOffset());
    painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void TpgCanvas::DrawPath(const QPainterPath &path)
{
    QPainter *painter = Painter();
    if (!painter)
        return;
    Prepare(*painter, DeviceOffset());
    if (m_state.fill.enabled) {
        // In Qt the fill rule belongs to the path, so it is set on a copy and the caller's path
        // keeps its own.
        QPainterPath filled = path;
        filled.setFillRule(m_state.fill.rule);
        painter->fillPath(filled, painter->brush());
    }
    if (painter->pen().style() != Qt::NoPen)
        painter->strokePath(path, painter->pen());
}

void TpgCanvas::DrawImage(const QRectF &target, const QImage &image, const QRectF &source)
{
    QPainter *painter = Painter();
    if (!painter || image.isNull())
        return;
    Prepare(*painter, DeviceOffset());
    painter->drawImage(target, image, source);
}

void TpgCanvas::FillDeviceRect(const QRect &rect, uint32_t color)
{
    QPainter *painter = Painter();
    if (!painter)
        return;
    // Prepare never sets the composition mode, so without save and restore the Source mode would
    // leak into later drawing.
    painter->save();
    painter->resetTransform();
    painter->setOpacity(1.0);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    // With the transform reset, the device offset has to be subtracted by hand.
    painter->fillRect(rect.translated(-DeviceOffset()), ArgbColor(color));
    painter->restore();
}

QPainter *TpgPainterCanvas::Painter()
{
    return m_painter;
}

TpgBitmapCanvas::TpgBitmapCanvas() = default;

TpgBitmapCanvas::~TpgBitmapCanvas()
{
    EndPainting();
}

QPainter *TpgBitmapCanvas::Painter()
{
    if (m_picture.isNull())
        return nullptr;
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_picture);
    return m_painter.get();
}

void TpgBitmapCanvas::SetDeviceRect(const QRect &rect)
{
    TpgCanvas::SetDeviceRect(rect);
    // At least one pixel each way, because Painter() takes a null picture for a missing target.
    const QSize need = rect.size().expandedTo(QSize(1, 1));
    if (m_picture.width() >= need.width() && m_picture.height() >= need.height())
        return;
    // The painter must end before the image it paints on is replaced.
    EndPainting();
    // Each dimension grows by itself and neither shrinks: a 200 x 100 picture asked for 150 x 300
    // becomes 200 x 300.
    m_picture = QImage(need.expandedTo(m_picture.size()), QImage::Format_ARGB32_Premultiplied);
}

void TpgBitmapCanvas::SetSize(int width, int height)
{
    EndPainting();
    m_picture = QImage(std::max(width, 1), std::max(height, 1),
                       QImage::Format_ARGB32_Premultiplied);
    m_picture.fill(Qt::transparent);
    // The base version is enough here, since the picture was just allocated to fit.
    TpgCanvas::SetDeviceRect(QRect(0, 0, width, height));
}

const QImage &TpgBitmapCanvas::Picture()
{
    EndPainting();
    return m_picture;
}

QPoint TpgBitmapCanvas::DeviceOffset() const
{
    return DeviceRect().topLeft();
}

void TpgBitmapCanvas::EndPainting()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

} // namespace studio
