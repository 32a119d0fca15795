// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/reportitempainter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace report {

QFont ReportQFont(const ReportFont &font)
{
    QFont result(font.family);
    result.setPointSizeF(font.pointSize > 0 ? font.pointSize : 1);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    // Hinting would make widths depend on the resolution; layouts must not.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

QFontMetricsF ReportFontMetrics(const ReportFont &font)
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kReportLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return QFontMetricsF(ReportQFont(font), &device);
}

namespace {

constexpr double kLayoutPixelsPerPoint = kReportLayoutDpi / 72.0;
// Pieces of a line at most this far apart (layout pixels) count as touching.
constexpr double kJoinGap = 1e-3;

enum Axis { Horizontal, Vertical, Slanted };

Axis axisOf(const QLineF &line)
{
    if (line.y1() == line.y2())
        return Horizontal;
    return line.x1() == line.x2() ? Vertical : Slanted;
}

// Joins the pieces of each horizontal and vertical line that touch or overlap, such as the
// bottom borders of a table row's cells. The lines share one opaque pen with square caps, so
// the joined line covers exactly what its pieces covered and their order does not matter.
void joinLines(std::vector<QLineF> &lines)
{
    if (lines.size() < 2)
        return;
    for (QLineF &line : lines) {
        const Axis axis = axisOf(line);
        if ((axis == Horizontal && line.x1() > line.x2())
            || (axis == Vertical && line.y1() > line.y2()))
            line = QLineF(line.p2(), line.p1());
    }
    // Pieces of one line next to each other, in order along it.
    std::sort(lines.begin(), lines.end(), [](const QLineF &a, const QLineF &b) {
        const Axis axisA = axisOf(a);
        const Axis axisB = axisOf(b);
        if (axisA != axisB || axisA == Slanted)
            return axisA < axisB;
        if (axisA == Horizontal)
            return a.y1() < b.y1() || (a.y1() == b.y1() && a.x1() < b.x1());
        return a.x1() < b.x1() || (a.x1() == b.x1() && a.y1() < b.y1());
    });
    size_t kept = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        QLineF &last = lines[kept];
        const QLineF &next = lines[i];
        const Axis axis = axisOf(last);
        if (axis == Horizontal && axisOf(next) == Horizontal && next.y1() == last.y1()
            && next.x1() <= last.x2() + kJoinGap) {
            last.setP2(QPointF(std::max(last.x2(), next.x2()), last.y2()));
            continue;
        }
        if (axis == Vertical && axisOf(next) == Vertical && next.x1() == last.x1()
            && next.y1() <= last.y2() + kJoinGap) {
            last.setP2(QPointF(last.x2(), std::max(last.y2(), next.y2())));
            continue;
        }
        lines[++kept] = next;
    }
    lines.resize(kept + 1);
}

} // namespace

ReportItemPainter::ReportItemPainter(QPainter &painter, double dpiX, double dpiY)
    : m_painter(painter)
{
    // On top of where the painter already puts the page (a preview places it inside its view).
    const QTransform scale
        = QTransform::fromScale(dpiX / kReportLayoutDpi, dpiY / kReportLayoutDpi);
    if (!scale.isIdentity())
        m_painter.setTransform(scale, true);
}

ReportItemPainter::~ReportItemPainter()
{
    if (m_painter.isActive())
        flush();
}

void ReportItemPainter::paint(const ReportItem &item)
{
    const QPointF from(item.x * kReportLayoutDpi, item.y * kReportLayoutDpi);
    const QPointF to(item.x2 * kReportLayoutDpi, item.y2 * kReportLayoutDpi);
    if (item.kind == ItemKind::Line) {
        if (item.penWidth <= 0)
            return;
        if (!m_lines.empty() && (item.color != m_penColor || item.penWidth != m_penPoints))
            flush();
        useOutlinePen(item.color, item.penWidth);
        if (item.color.alpha() == 255) {
            m_lines.emplace_back(from, to);
        } else {
            // Where translucent pieces overlap they show darker; joined they would not.
            m_painter.drawLine(from, to);
        }
        return;
    }
    switch (item.kind) {
    case ItemKind::Text:
        if (item.text.isEmpty())
            return;
        // Opaque text in the colour of the held lines may go before them: where the two
        // overlap, the result is the same in either order.
        if (item.color != m_penColor || item.color.alpha() != 255)
            flush();
        if (m_font != item.font) {
            QFont font = ReportQFont(item.font);
            font.setPixelSize(std::max(1, qRound(font.pointSizeF() * kLayoutPixelsPerPoint)));
            m_painter.setFont(font);
            m_font = item.font;
        }
        useTextPen(item.color);
        m_painter.drawText(from, item.text);
        return;
    case ItemKind::Rect:
        flush();
        if (item.penWidth > 0)
            useOutlinePen(item.color, item.penWidth);
        else
            useNoPen();
        useBrush(item.fill);
        m_painter.drawRect(QRectF(from, to).normalized());
        return;
    case ItemKind::Image:
        if (item.image.isNull())
            return;
        flush();
        useBrush(QColor()); // the PDF engine paints a one-bit picture in the brush's colour
        m_painter.drawImage(QRectF(from, to).normalized(), item.image);
        return;
    case ItemKind::Line:
        return;
    }
}

void ReportItemPainter::flush()
{
    if (m_lines.empty())
        return;
    joinLines(m_lines);
    m_painter.drawLines(m_lines.data(), int(m_lines.size()));
    m_lines.clear();
}

void ReportItemPainter::useOutlinePen(const QColor &color, double points)
{
    if (m_penKind == PenKind::Outline && m_penColor == color && m_penPoints == points)
        return;
    QPen pen(color, points * kLayoutPixelsPerPoint);
    pen.setCapStyle(Qt::SquareCap); // box lines meet without a notch at the corners
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_penKind = PenKind::Outline;
    m_penColor = color;
    m_penPoints = points;
}

// Text takes only the pen's colour, so an outline pen of that colour serves as well.
void ReportItemPainter::useTextPen(const QColor &color)
{
    if ((m_penKind == PenKind::Outline || m_penKind == PenKind::Text) && m_penColor == color)
        return;
    m_painter.setPen(color);
    m_penKind = PenKind::Text;
    m_penColor = color;
}

void ReportItemPainter::useNoPen()
{
    if (m_penKind == PenKind::None)
        return;
    m_painter.setPen(Qt::NoPen);
    m_penKind = PenKind::None;
}

void ReportItemPainter::useBrush(const QColor &fill)
{
    if (m_brush && *m_brush == fill)
        return;
    m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    m_brush = fill;
}

} // namespace report
