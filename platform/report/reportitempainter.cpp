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

QPen reportPen(const QColor &color, double points, double dpi)
{
    QPen pen(color, points * dpi / 72.0);
    pen.setCapStyle(Qt::SquareCap); // box lines meet without a notch at the corners
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

ReportItemPainter::ReportItemPainter(QPainter &painter, double dpiX, double dpiY)
    : m_painter(painter)
    , m_dpiX(dpiX)
    , m_dpiY(dpiY)
{ }

void ReportItemPainter::paint(const ReportItem &item)
{
    const QPointF from(item.x * m_dpiX, item.y * m_dpiY);
    const QPointF to(item.x2 * m_dpiX, item.y2 * m_dpiY);
    switch (item.kind) {
    case ItemKind::Text: {
        if (item.text.isEmpty())
            return;
        if (m_font != item.font) {
            QFont font = ReportQFont(item.font);
            font.setPixelSize(std::max(1, qRound(font.pointSizeF() * kReportLayoutDpi / 72)));
            m_painter.setFont(font);
            m_font = item.font;
        }
        m_painter.setPen(item.color);
        m_painter.setTransform(QTransform(m_dpiX / kReportLayoutDpi, 0, 0,
                                          m_dpiY / kReportLayoutDpi, from.x(), from.y()));
        m_painter.drawText(QPointF(0, 0), item.text);
        m_painter.resetTransform();
        return;
    }
    case ItemKind::Line:
        if (item.penWidth <= 0)
            return;
        m_painter.setPen(reportPen(item.color, item.penWidth, m_dpiY));
        m_painter.drawLine(from, to);
        return;
    case ItemKind::Rect:
        m_painter.setPen(item.penWidth > 0 ? reportPen(item.color, item.penWidth, m_dpiY)
                                           : QPen(Qt::NoPen));
        m_painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        m_painter.drawRect(QRectF(from, to).normalized());
        m_painter.setBrush(Qt::NoBrush);
        return;
    case ItemKind::Image:
        if (!item.image.isNull())
            m_painter.drawImage(QRectF(from, to).normalized(), item.image);
        return;
    }
}

} // namespace report
