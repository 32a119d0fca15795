// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/listtags.h"

#include "client/session/sessions.h"

#include <gtest/gtest.h>

namespace {

// Ten products in result order; product i of supplier 100 + (i - 1) / 4.
SessionRec results(int count = 10)
{
    SessionRec rec;
    rec.ResultCount = count;
    rec.ShownCount = count;
    // Positions count from 1, so both lists get one element more than there are products and slot
    // 0 stays at its default. Ten products give lists of 11.
    rec.Results.resize(count + 1);
    rec.ResultOrder.resize(count + 1);
    for (int i = 1; i <= count; ++i) {
        rec.Results[i].ProductId = 1000 + i;
        // The integer division puts products 1 to 4 with supplier 100, 5 to 8 with 101, and 9 and
        // 10 with 102.
        rec.Results[i].SupplierId = 100 + (i - 1) / 4;
        rec.ResultOrder[i] = i;
    }
    rec.SupplierMatchesStale = false;
    return rec;
}

// Walks the shown positions through ResultOrder, so the numbers returned are list positions, not
// indices into Results. A tag on a product that a filter hides does not appear.
QList<int> tagged(const SessionRec &rec)
{
    QList<int> positions;
    for (int q = 1; q <= rec.ShownCount; ++q) {
        if (rec.Results[rec.ResultOrder[q]].Tagged)
            positions << q;
    }
    return positions;
}

TEST(ListTagsTest, ShiftClickTagsTheRangeFromTheNearestTagAbove)
{
    const struct
    {
        const char *what;
        QList<int> before;
        int clicked;
        bool shift;
        QList<int> after;
    } cases[] = {
        { "shift-click 7 after 3", { 3 }, 7, true, { 3, 4, 5, 6, 7 } },
        { "shift-click a tagged 7 untags it, still tags 4 to 6", { 3, 7 }, 7, true,
          { 3, 4, 5, 6 } },
        { "no tag above: only the clicked one", { 9 }, 5, true, { 5, 9 } },
        { "nothing tagged", {}, 5, true, { 5 } },
        { "the nearest tag counts, not the first", { 1, 4 }, 7, true, { 1, 4, 5, 6, 7 } },
        { "without shift only the clicked one", { 3 }, 7, false, { 3, 7 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SessionRec rec = results();
        // The starting tags go through ToggleListTag so that TagCount already matches them before
        // the click.
        for (int q : c.before)
            ToggleListTag(rec, q);
        ClickListTag(rec, c.clicked, c.shift);
        EXPECT_EQ(tagged(rec), c.after);
        // TagCount is stored apart from the flags, so it is compared with the number of tags found
        // by walking the list.
        EXPECT_EQ(rec.TagCount, c.after.size());
    }
}

TEST(ListTagsTest, TaggedOnlyShowsTheTaggedInResultOrderAndBack)
{
    SessionRec rec = results();
    // Tagged out of order on purpose: the filter has to give 2, 5, 8, not the order of tagging.
    for (int q : { 8, 2, 5 })
        ToggleListTag(rec, q);
    ApplyTaggedOnly(rec, true);
    EXPECT_EQ(rec.ShownCount, 3);
    // Slot 0 is skipped; the shown products start at position 1.
    EXPECT_EQ(rec.ResultOrder.mid(1, 3), (QList<int> { 2, 5, 8 }));
    EXPECT_TRUE(rec.SupplierMatchesStale);

    // Untagging within the filter keeps the count right; all products come back in order.
    ToggleListTag(rec, 2);
    EXPECT_EQ(rec.TagCount, 2);
    // Reset by hand, so that the last check proves that leaving the filter marks the supplier
    // matches stale again.
    rec.SupplierMatchesStale = false;
    ApplyTaggedOnly(rec, false);
    EXPECT_EQ(rec.ShownCount, 10);
    EXPECT_EQ(rec.ResultOrder, (QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    EXPECT_TRUE(rec.SupplierMatchesStale);
}

TEST(ListTagsTest, TagAllClearAndBySupplier)
{
    SessionRec rec = results();
    // One product is tagged beforehand; a total of 10 shows that TagAllShown does not count it
    // twice.
    ToggleListTag(rec, 2);
    TagAllShown(rec);
    EXPECT_EQ(rec.TagCount, 10);
    EXPECT_EQ(tagged(rec).size(), 10);
    ClearShownTags(rec);
    EXPECT_EQ(rec.TagCount, 0);
    EXPECT_TRUE(tagged(rec).isEmpty());

    // Suppliers 100 (products 1-4) selected, 101 listed but not selected, 102 selected.
    rec.SupplierMatches = { { 100, 1 }, { 101, 0 }, { 102, 1 } };
    // Product 9 belongs to the selected supplier 102 and is already tagged. It must stay tagged
    // and count once: four products of 100 plus two of 102 make 6.
    ToggleListTag(rec, 9);
    TagSelectedSupplierProducts(rec);
    EXPECT_EQ(tagged(rec), (QList<int> { 1, 2, 3, 4, 9, 10 }));
    EXPECT_EQ(rec.TagCount, 6);
    EXPECT_EQ(TagCountText(rec.TagCount), QStringLiteral("(6 tagged)"));
}

} // namespace
