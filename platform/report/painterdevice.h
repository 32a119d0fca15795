// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdevice.h"

#include <QList>
#include <QPainter>
#include <QString>

#include <memory>

class QPagedPaintDevice;

namespace report {

class ReportItemPainter;

// Draws the items on a PDF writer or a printer: each page gets its own size (landscape when
// wider than high, no margins), items sit at their inch positions in the device's resolution.
// Painting starts with the first page; finish() ends it.
class PainterDevice : public ReportDevice
{
public:
    explicit PainterDevice(QPagedPaintDevice &target);
    ~PainterDevice() override;

    PainterDevice(const PainterDevice &) = delete;
    PainterDevice &operator=(const PainterDevice &) = delete;

    void beginPage(double width, double height) override;
    void addItem(const ReportItem &item) override;
    void endPage() override;

    // Ends painting; false when the painter could not start or end on the device.
    bool finish();
    int pagesBegun() const { return m_pages; }

private:
    QPagedPaintDevice &m_target;
    QPainter m_painter;
    int m_pages = 0;
    bool m_failed = false;
    std::unique_ptr<ReportItemPainter> m_items;
};

// The pages (from 1; empty for all) of a document as a Letter PDF at 1200 dpi, author and
// creator "TAVO", titled as the document. Written under a temporary name and renamed over
// fileName, so a failure never leaves a partial file; then false with the reason in error.
// pagesDone is told each page written and may stop the write (false, nothing written).
bool WritePdf(const ReportDocument &document, const QString &fileName, const QList<int> &pages,
              QString *error, const PagesDone &pagesDone = {});

} // namespace report
