// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/reportpageselection.h"

namespace report {

// Turns page numbers into pointers into the document's own page list, so the document must outlive
// the result and its pages must stay in place; a number listed twice yields its page twice.
std::vector<const ReportPage *> SelectedPages(const ReportDocument &document,
                                              const QList<int> &pages)
{
    std::vector<const ReportPage *> selected;
    if (pages.isEmpty()) {
        for (const ReportPage &page : document.pages)
            selected.push_back(&page);
        return selected;
    }
    const int count = int(document.pages.size());
    for (int number : pages) {
        if (number >= 1 && number <= count)
            selected.push_back(&document.pages[size_t(number - 1)]);
    }
    return selected;
}

} // namespace report
