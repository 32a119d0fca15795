// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/reportpageselection.h"
#include "platform/report/reporttextrows.h"

#include "reportwriterfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace report;
using writertest::FixedText;

namespace {

// Checks how pages are picked from a report and how loose texts are gathered into rows. The
// selection test builds pages that differ in width alone, so a result can be compared as a plain
// list of widths. The row tests pass pages to ArrangeTextRows and read back page, row, baseline
// and alignment. The first of them uses given text widths, so installed fonts cannot change its
// outcome, while the alignment test takes the measured texts of the sample document.
ReportDocument ThreePages()
{
    ReportDocument document;
    for (int i = 0; i < 3; ++i) {
        ReportPage page;
        page.width = 8.5 + i; // tells the pages apart
        document.pages.push_back(page);
    }
    return document;
}

TEST(ReportPageSelection, ListsPagesInTheOrderAskedAndPassesOverUnknownNumbers)
{
    const ReportDocument document = ThreePages();
    // Numbers count from 1 and an empty request means the whole document. So { 3, 1 } gives 10.5
    // then 8.5, { 0, 4, -1, 2 } keeps page 2 alone, and { 7 } gives nothing rather than falling
    // back to the whole document.
    const struct
    {
        QList<int> asked;
        std::vector<double> widths;
    } cases[] = {
        { {}, { 8.5, 9.5, 10.5 } },   { { 2 }, { 9.5 } }, { { 3, 1 }, { 10.5, 8.5 } },
        { { 0, 4, -1, 2 }, { 9.5 } }, { { 7 }, {} },
    };
    for (const auto &c : cases) {
        std::vector<double> widths;
        for (const ReportPage *page : SelectedPages(document, c.asked))
            widths.push_back(page->width);
        EXPECT_EQ(widths, c.widths) << c.asked.size();
    }
}

TEST(ArrangeTextRows, GathersCloseBaselinesIntoRowsInReadingOrder)
{
    ReportPage page;
    // "b" goes in before "a" although it stands further right, so the order within a row has to
    // come from x.
    page.items.push_back(FixedText(3.0, 1.02, QStringLiteral("b"), 0.2));
    page.items.push_back(FixedText(0.5, 1.00, QStringLiteral("a"), 0.2));
    page.items.push_back(FixedText(0.5, 1.20, QStringLiteral("c"), 0.2));
    page.items.push_back(FixedText(0.5, 1.50, QStringLiteral("   "), 0.2)); // blank: no row
    page.items.push_back(FixedText(0.5, 1.10, QStringLiteral("d"), 0.2));
    // Without a usable x the text has no place in a row, so it must be dropped like the blank one:
    // seven items go in, five come out.
    page.items.push_back(FixedText(std::nan(""), 1.3, QStringLiteral("nowhere"), 0.2));
    ReportPage second;
    second.items.push_back(FixedText(0.5, 2.0, QStringLiteral("e"), 0.2));

    const std::vector<PlacedText> placed = ArrangeTextRows({ &page, &second });
    // The loop below indexes the table by the size of the result, so a longer result must stop the
    // test here.
    ASSERT_EQ(placed.size(), 5u);
    // "b" lies at 1.02 but reports 1.0, the baseline its row shares, while 0.1 further down starts
    // a new row. Row numbers restart at 0 on the second page.
    const struct
    {
        const char *text;
        int page;
        int row;
        double baseline;
    } expected[] = {
        { "a", 0, 0, 1.0 }, { "b", 0, 0, 1.0 }, { "d", 0, 1, 1.1 },
        { "c", 0, 2, 1.2 }, { "e", 1, 0, 2.0 },
    };
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].item->text, QLatin1String(expected[i].text)) << i;
        EXPECT_EQ(placed[i].page, expected[i].page) << i;
        EXPECT_EQ(placed[i].row, expected[i].row) << i;
        EXPECT_DOUBLE_EQ(placed[i].baseline, expected[i].baseline) << i;
    }
}

TEST(ArrangeTextRows, TellsFlushRightAmountsFromLeftAlignedTexts)
{
    const ReportDocument document = writertest::SampleDocument();
    std::map<QString, bool> rightAligned;
    for (const PlacedText &text : ArrangeTextRows(SelectedPages(document, {})))
        rightAligned[text.item->text] = text.rightAligned;

    for (const char *amount : { "12.50", "1234.00", "7.25", "99.00" })
        EXPECT_TRUE(rightAligned.at(QLatin1String(amount))) << amount;
    // "007" consists of digits but is placed by its left edge, so looking like a number must not
    // be enough.
    for (const QString &left :
         { writertest::SampleTitle, writertest::SampleLabels[0], QStringLiteral("Amount"),
           QStringLiteral("007"), QStringLiteral("Shaded") })
        EXPECT_FALSE(rightAligned.at(left)) << left.toStdString();
}

} // namespace
