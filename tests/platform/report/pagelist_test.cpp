// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/pagelist.h"

#include <gtest/gtest.h>

using report::ParsePageList;

namespace {

TEST(PageListTest, SelectsThePagesTheTextNames)
{
    struct Case
    {
        QString text;
        int pageCount;
        QList<int> pages;
    };
    // Blank text selects all pages, but text that names only pages out of range selects none. The
    // end of "1-999999999999" does not fit a 32-bit int and must still act as a large number, not
    // as a malformed part. In "a,2,1-x,3-1,1-2-3,-,,4" only 2 and 4 survive: a range running
    // backwards or having two dashes, and a lone dash, are dropped without spoiling their
    // neighbours.
    const Case cases[] = {
        { QString(), 3, { 1, 2, 3 } },
        { QStringLiteral("  "), 2, { 1, 2 } },
        { QStringLiteral("2"), 3, { 2 } },
        { QStringLiteral("1-3,5"), 6, { 1, 2, 3, 5 } },
        { QStringLiteral(" 2 - 3 , 5 "), 6, { 2, 3, 5 } },
        { QStringLiteral("2-"), 4, { 2, 3, 4 } },
        { QStringLiteral("-2"), 4, { 1, 2 } },
        { QStringLiteral("5,1-2,2,1"), 5, { 1, 2, 5 } }, // ascending, once each
        { QStringLiteral("3-9"), 4, { 3, 4 } }, // out of range dropped
        { QStringLiteral("0,7"), 4, {} },
        { QStringLiteral("1-999999999999"), 3, { 1, 2, 3 } }, // never more than the pages
        { QStringLiteral("a,2,1-x,3-1,1-2-3,-,,4"), 4, { 2, 4 } }, // malformed parts ignored
        { QStringLiteral("+1,1.5,2"), 4, { 2 } },
        { QStringLiteral("1-3"), 0, {} },
        { QString(), 0, {} },
    };
    for (const Case &c : cases) {
        // Names the text in a failure message, since the cases share a single check.
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ParsePageList(c.text, c.pageCount), c.pages);
    }
}

} // namespace
