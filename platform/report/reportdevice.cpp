// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/reportdevice.h"

namespace report {

// Feeds recorded pages to a device in the order asked for, one begin, items, end sequence per
// page, and reports progress between them.
ReportDevice::~ReportDevice() = default;

bool ReplayDocument(const ReportDocument &document, ReportDevice &device, const QList<int> &pages,
                    const PagesDone &pagesDone)
{
    const int count = int(document.pages.size());
    QList<int> numbers;
    for (int number = 1; pages.isEmpty() && number <= count; ++number)
        numbers << number;
    // Numbers outside the document are dropped, order and repeats are kept: 3, 1, 9, 3 on five
    // pages replays 3, 1, 3, and pagesDone is told a count of 3.
    for (int number : pages) {
        if (number >= 1 && number <= count)
            numbers << number;
    }
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const ReportPage &page = document.pages[size_t(numbers[i] - 1)];
        device.beginPage(page.width, page.height);
        for (const ReportItem &item : page.items)
            device.addItem(item);
        device.endPage();
        if (pagesDone && !pagesDone(int(i) + 1, int(numbers.size())))
            return false;
    }
    return true;
}

} // namespace report
