// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>

#include <optional>
#include <vector>

class QPainter;

namespace report {

// Text is measured at this resolution on every output and drawn at the size measured there.
constexpr double kReportLayoutDpi = 1200;

// The Qt font of a report font. The canvas measures with it and the painter devices draw
// with it, so what was measured is what is drawn.
QFont ReportQFont(const ReportFont &font);
// The metrics of a report font at the layout resolution, in layout pixels: every measurement
// is taken this way, whatever the output, so a report lays out identically everywhere.
QFontMetricsF ReportFontMetrics(const ReportFont &font);

// Draws items on a painter whose origin is the page's top-left corner (the painter's own
// transform, such as a preview's offset, places the page) and whose units are device pixels
// at dpiX/dpiY. It draws in layout units under one scale for the whole page, so
// text is drawn at its layout size scaled to the device and its drawn width is its measured
// width at any resolution.
//
// Reports are long runs of one font, one colour and one pen, with table borders that meet end
// to end or lie on top of each other: the painter's pen, brush and font are set only when an
// item needs other ones, and lines in one opaque pen are held back and drawn together, the
// pieces of one horizontal or vertical line that touch or overlap joined into one. Text of the
// lines' colour goes before them (either order shows the same); any other item, flush() and
// the end of the page draw the held lines first, so items still stack in their recorded order.
class ReportItemPainter
{
public:
    ReportItemPainter(QPainter &painter, double dpiX, double dpiY);
    ~ReportItemPainter();

    ReportItemPainter(const ReportItemPainter &) = delete;
    ReportItemPainter &operator=(const ReportItemPainter &) = delete;

    void paint(const ReportItem &item);
    // Draws the lines held back; call before the page ends or the painter stops.
    void flush();

private:
    enum class PenKind { Unknown, None, Text, Outline };

    void useOutlinePen(const QColor &color, double points);
    void useTextPen(const QColor &color);
    void useNoPen();
    void useBrush(const QColor &fill);

    QPainter &m_painter;
    std::optional<ReportFont> m_font;
    // What the painter holds: the pen as the colour and width (points) it was made from.
    PenKind m_penKind = PenKind::Unknown;
    QColor m_penColor;
    double m_penPoints = 0;
    std::optional<QColor> m_brush; // invalid colour: no brush
    std::vector<QLineF> m_lines; // held back, all in the current outline pen
};

} // namespace report
