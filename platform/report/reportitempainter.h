// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <QFont>
#include <QFontMetricsF>

#include <optional>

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

// Draws items on a painter whose origin is the page's top-left corner and whose units are
// device pixels at dpiX/dpiY. Text is drawn at its layout size scaled to the device, so its
// drawn width is its measured width at any resolution. Keeps the last font, as reports run
// long stretches in one font.
class ReportItemPainter
{
public:
    ReportItemPainter(QPainter &painter, double dpiX, double dpiY);

    void paint(const ReportItem &item);

private:
    QPainter &m_painter;
    double m_dpiX;
    double m_dpiY;
    std::optional<ReportFont> m_font;
};

} // namespace report
