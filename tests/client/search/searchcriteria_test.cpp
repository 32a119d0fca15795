// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/searchcriteria.h"

#include "client/search/criteria/searchformstate.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Each round sets one option on a fresh form and expects exactly one bit, so a wrong or an
// additional bit shows up under the item named in the trace.
TEST(SearchCriteriaRecord, OptionBitsOfSingleOptions)
{
    struct Case
    {
        int item; // -1: UseMyRatingsOnly
        qint32 bits;
    };
    // Items up to 14 are expected at the bit of their own number, for example item 7 at 0x80. Item
    // 15 sits at bit 19 instead, which moves items 16 to 18 one bit down, to bits 15 to 17, and
    // leaves bit 18 to the ratings flag.
    const std::vector<Case> cases = {
        { 0, 0x1 },
        { 1, 0x2 },
        { 7, 0x80 },
        { 14, 0x4000 },
        // Minority owned came last: it is not the bit after union made.
        { 15, 0x80000 },
        { 16, 0x8000 },
        { 17, 0x10000 },
        { 18, 0x20000 },
        { -1, 0x40000 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        SearchFormState state;
        if (c.item < 0)
            state.UseMyRatingsOnly = true;
        else
            state.OtherOptions[c.item] = true;
        SearchCriteria criteria;
        FillSearchCriteria(criteria, state);
        EXPECT_EQ(criteria.Options, c.bits);
    }

    SearchFormState all;
    all.OtherOptions.fill(true);
    all.UseMyRatingsOnly = true;
    // Bits 0 to 19 without a gap: 19 items and the ratings flag. Two options sharing a bit would
    // leave a hole here.
    EXPECT_EQ(SearchOptionsOf(all), 0xFFFFF);
}

TEST(SearchCriteriaRecord, FilledFromTheForm)
{
    SearchFormState s;
    s.CategoryNumber = 42;
    s.EntKey = QStringLiteral("red AND mug");
    s.KeyBasicMode = false;
    s.EntItemNum = QStringLiteral("A1,B2");
    s.AssortedColors = true;
    s.EntLowP = QStringLiteral("1.50");
    s.EntHiP = QStringLiteral("12");
    s.EntQty = QStringLiteral("250");
    s.PriceTypeNet = true;
    s.EntMadeInCountry = QStringLiteral("CN-China");
    s.SuppListFld = { QStringLiteral("60123 (Acme)"), QStringLiteral("51234 (UPIC: X)") };
    s.EntZipCode = QStringLiteral("60601");
    s.GroupAll = false;
    s.GroupSel = true;
    s.PrefGroupSelection = QStringLiteral("E0,2");
    s.TradeshowId = 512;
    s.EntPrdTm = QStringLiteral("10");
    s.EntRating = 1;

    SearchCriteria c;
    // Fills a field that the form has no source for with rubbish, and SupplierId likewise with 7,
    // so the checks below can see that filling clears the record first.
    std::memset(&c.CatalogPage, 'x', sizeof c.CatalogPage);
    c.SupplierId = 7;
    FillSearchCriteria(c, s);
    EXPECT_EQ(c.CategoryId, 42);
    EXPECT_EQ(CriteriaText(c.Keywords), "red AND mug");
    EXPECT_EQ(c.BasicKeywordMode, 0);
    EXPECT_EQ(CriteriaText(c.ItemNumbers), "A1,B2");
    EXPECT_EQ(c.IncludeAssorted, 1);
    // Exact comparison works because 1.5 and 12 have exact binary values.
    EXPECT_EQ(c.LowPrice, 1.5);
    EXPECT_EQ(c.HighPrice, 12.0);
    EXPECT_EQ(c.Quantity, 250);
    EXPECT_EQ(c.PriceType, 'N');
    // An empty price code box sends a blank.
    EXPECT_EQ(c.MinPriceCode, ' ');
    // Just the code before the dash of "CN-China" is sent.
    EXPECT_EQ(CriteriaText(c.Origin), "CN");
    // Each entry is cut to its leading number, whatever the brackets hold, and the numbers are
    // joined with a bar.
    EXPECT_EQ(CriteriaText(c.Suppliers), "60123|51234");
    EXPECT_EQ(CriteriaText(c.ZipCode), "60601");
    EXPECT_EQ(c.Radius, 0);
    EXPECT_EQ(CriteriaText(c.PrefGroups), "E0,2");
    EXPECT_EQ(c.TradeshowId, 512);
    EXPECT_EQ(CriteriaText(c.ProductionDays), "10");
    EXPECT_EQ(c.IncludeRush, 1);
    EXPECT_EQ(CriteriaText(c.MinRating), "A+");
    // What the form never fills is cleared.
    EXPECT_EQ(CriteriaText(c.CatalogPage), "");
    EXPECT_EQ(c.SupplierId, 0);

    // "All" groups send no groups, whatever the selection holds; no supplier, no list.
    s.GroupAll = true;
    s.SuppListFld.clear();
    s.PriceTypeNet = false;
    s.EntPriceCode = QStringLiteral("b");
    s.EntQty = QStringLiteral("12x");
    // Fills the same record a second time, so values of the first fill that were left behind would
    // show. The quantity "12x" gives 0: a text that is not a number as a whole is not read as far
    // as it goes.
    FillSearchCriteria(c, s);
    EXPECT_EQ(CriteriaText(c.PrefGroups), "");
    EXPECT_EQ(CriteriaText(c.Suppliers), "");
    EXPECT_EQ(c.PriceType, 'C');
    EXPECT_EQ(c.MinPriceCode, 'b');
    EXPECT_EQ(c.Quantity, 0);
}

// Texts longer than their arrays lose their ends; the arrays are never overrun.
TEST(SearchCriteriaRecord, OverlongTextsAreCut)
{
    SearchFormState s;
    // 600 characters are cut to 500, and the byte at index 500 must be the terminating zero.
    s.EntKey = QString(600, u'k');
    s.EntZipCode = QStringLiteral("123456789012345");
    s.EntPrdTm = QStringLiteral("12345");
    // 23 characters, of which 19 are kept. Unlike the supplier list, this text is cut by length
    // alone.
    s.PrefGroupSelection = QStringLiteral("0,1,2,3,4,5,0,1,2,3,4,5");
    s.GroupAll = false;
    // Makes 60 five-digit numbers. With the bar between them n numbers take 6n - 1 bytes: 50 take
    // 299 and leave room for the zero, while a 51st would need 305. The last one kept is therefore
    // 60049.
    for (int i = 0; i < 60; ++i)
        s.SuppListFld.append(QString::number(60000 + i) + QStringLiteral(" (x)"));

    SearchCriteria c;
    FillSearchCriteria(c, s);
    EXPECT_EQ(CriteriaText(c.Keywords), QByteArray(500, 'k'));
    EXPECT_EQ(c.Keywords[500], '\0');
    EXPECT_EQ(CriteriaText(c.ZipCode), "1234567890");
    EXPECT_EQ(CriteriaText(c.ProductionDays), "123");
    EXPECT_EQ(CriteriaText(c.PrefGroups).size(), 19);
    // Whole supplier numbers only: 50 of them fill the 300 bytes.
    const QByteArray suppliers = CriteriaText(c.Suppliers);
    EXPECT_EQ(suppliers.size(), 299);
    EXPECT_TRUE(suppliers.endsWith("|60049"));

    char small[4];
    std::memset(small, 'x', sizeof small);
    // The tab is dropped before the text is cut: "abcdef" then fills the three usable bytes as
    // "abc". Cutting first would leave just "ab".
    SetCriteriaText(small, "a\tbcdef");
    // Reads the raw array, so the zero in its last byte is checked too.
    EXPECT_EQ(QByteArray(small, sizeof small), QByteArray("abc\0", 4));
}

// A number cut in half would name another product, so the list ends at the last number that fits
// whole. 28 numbers take 28 * 7 - 1 = 195 bytes and a 29th would make 202, past the 200 allowed;
// counting from 100000, the last one kept is 100027.
TEST(SearchCriteriaRecord, ProductIdsKeepWholeNumbers)
{
    QByteArrayList ids;
    for (int i = 0; i < 40; ++i)
        ids.append(QByteArray::number(100000 + i)); // 7 bytes each with the comma
    const QByteArray list = ids.join(',');

    SearchCriteria c;
    SetCriteriaProductIds(c, list);
    const QByteArray kept = CriteriaText(c.ProductIds);
    EXPECT_TRUE(list.startsWith(kept));
    EXPECT_LE(kept.size(), 200);
    EXPECT_TRUE(kept.endsWith("100027"));

    // A shorter list replaces the long one completely, with no remains of it behind the new end.
    SetCriteriaProductIds(c, "1,2,3");
    EXPECT_EQ(CriteriaText(c.ProductIds), "1,2,3");
}

} // namespace
