// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdevice.h"

#include <QString>

#include <functional>

namespace report {

// Keeps what a canvas draws as a document, to be replayed onto the outputs or read by the
// writers.
class RecordingDevice : public ReportDevice
{
public:
    void beginPage(double width, double height) override;
    void addItem(const ReportItem &item) override;
    void endPage() override;

    const ReportDocument &document() const { return m_document; }
    ReportDocument &document() { return m_document; }

    // Called with each page as it is ended (whole), and its number from 1, while the rest is
    // still to be drawn.
    void setPageEnded(std::function<void(const ReportPage &page, int number)> pageEnded)
    {
        m_pageEnded = std::move(pageEnded);
    }

private:
    ReportDocument m_document;
    std::function<void(const ReportPage &, int)> m_pageEnded;
};

// One line per page start and per item, positions to 0.01 inch, for golden comparisons:
//   page 8.50 11.00
//   text 1.00 1.13 w=0.52 "Liberation Sans" 10 B "Hello"
//   line 1.00 1.20 7.50 1.20 pen=1.00
//   rect 1.00 1.00 2.00 2.00 pen=0.00 fill=#e6e6e6
//   image 1.00 1.00 2.00 2.00 100x50
// Colours other than black follow as color=#rrggbb.
QString DumpDocument(const ReportDocument &document);

} // namespace report
