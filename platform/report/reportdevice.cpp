// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/reportdevice.h"

namespace report {

ReportDevice::~ReportDevice() = default;

void ReplayDocument(const ReportDocument &document, ReportDevice &device, const QList<int> &pages)
{
    const int count = int(document.pages.size());
    auto replay = [&](const ReportPage &page) {
        device.beginPage(page.width, page.height);
        for (const ReportItem &item : page.items)
            device.addItem(item);
        device.endPage();
    };
    if (pages.isEmpty()) {
        for (const ReportPage &page : document.pages)
            replay(page);
        return;
    }
    for (int number : pages) {
        if (number >= 1 && number <= count)
            replay(document.pages[size_t(number - 1)]);
    }
}

} // namespace report
