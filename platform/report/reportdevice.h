// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <functional>

namespace report {

// Where a canvas's items go. The recording device keeps them as a ReportDocument; the
// painter devices draw them on a PDF, a printer or page images. A document recorded once
// replays onto any device (ReplayDocument), which is how the service prints and exports.
class ReportDevice
{
public:
    virtual ~ReportDevice();

    virtual void beginPage(double width, double height) = 0;
    virtual void addItem(const ReportItem &item) = 0;
    virtual void endPage() = 0;
};

// Told after each page replayed: how many are, of how many; false stops the replay.
using PagesDone = std::function<bool(int done, int count)>;

// Replays the pages of a document whose numbers (from 1) are listed; an empty list replays
// every page. False when pagesDone stopped it.
bool ReplayDocument(const ReportDocument &document, ReportDevice &device,
                    const QList<int> &pages = {}, const PagesDone &pagesDone = {});

} // namespace report
