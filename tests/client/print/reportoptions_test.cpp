// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/reportoptions.h"

#include "client/base/featurepassword.h"

#include <gtest/gtest.h>

namespace {

using namespace ReportField;

// The offered fields only grow from brief to extended to detail. The tags come from ReportTypeTag,
// so this test also leans on the letter mapping checked below.
TEST(ReportOptionsTest, ReportTypeDecidesWhichFieldsAreOffered)
{
    struct Case
    {
        int bit;
        bool brief, extended, detail;
    };
    const Case cases[] = {
        { SuppContact, false, true, true }, { Nets, false, true, true },
        { PriceCodes, false, true, true },  { ListPrices, false, false, true },
        { Ratings, false, false, true },    { ItemNum, true, true, true },
        { SuppBasic, true, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bit);
        EXPECT_EQ(ReportFieldEnabled(c.bit, ReportTypeTag('B')), c.brief);
        EXPECT_EQ(ReportFieldEnabled(c.bit, ReportTypeTag('E')), c.extended);
        EXPECT_EQ(ReportFieldEnabled(c.bit, ReportTypeTag('D')), c.detail);
    }
}

TEST(ReportOptionsTest, ReportTypeLettersAndTags)
{
    // The first element spells out std::pair because the bare braces after it give the compiler no
    // type to deduce.
    for (const auto &[letter, tag] : { std::pair { 'B', 0 }, { 'E', 1 }, { 'D', 2 } }) {
        EXPECT_EQ(ReportTypeTag(letter), tag);
        EXPECT_EQ(ReportTypeLetter(tag), letter);
    }
    // A letter a hand-edited store may hold reads as the brief list.
    for (const char letter : { '\0', 'b', 'X' })
        EXPECT_EQ(ReportTypeTag(letter), 0) << int(letter);
}

TEST(ReportOptionsTest, PasswordGatesInOrderNetsThenContact)
{
    using namespace FeatureBit;
    struct Case
    {
        const char *name;
        bool shown;
        int tag;
        bool nets, contact;
        // The expected gates in the order they are asked for; QList equality compares position by
        // position, so swapping the two fails the test.
        QList<int> gates;
    };
    const Case cases[] = {
        { "detail page, both", true, 2, true, true, { NetPrices, SupplierInfo } },
        { "extended, nets only", true, 1, true, false, { NetPrices } },
        { "extended, contact only", true, 1, false, true, { SupplierInfo } },
        { "detail page, neither", true, 2, false, false, {} },
        { "brief list asks nothing", true, 0, true, true, {} },
        { "type hidden asks nothing", false, 2, true, true, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListReportGates(c.shown, c.tag, c.nets, c.contact), c.gates);
    }
    // There is no shown flag or type tag here, so the two boxes alone decide the gates.
    EXPECT_EQ(DetailReportGates(true, true), QList<int>({ NetPrices, SupplierInfo }));
    EXPECT_EQ(DetailReportGates(false, true), QList<int>({ SupplierInfo }));
    EXPECT_TRUE(DetailReportGates(false, false).isEmpty());
}

TEST(ReportOptionsTest, CaptionFollowsTheModeLetter)
{
    // The letters are case-sensitive and easy to mix up: 'S' is the email caption and 'E' the save
    // one, while 'E' as a report type means extended.
    EXPECT_EQ(ReportOptionsCaption('P'), QStringLiteral("Print Report Options"));
    EXPECT_EQ(ReportOptionsCaption('S'), QStringLiteral("Email Report Options"));
    EXPECT_EQ(ReportOptionsCaption('E'), QStringLiteral("Save Report Options"));
    for (const char mode : { 'p', 'X', '\0' })
        EXPECT_EQ(ReportOptionsCaption(mode), QStringLiteral("Report Options"));
}

// Report fields keep the excluded parts; clipboard fields the included ones, 0 meaning all.
TEST(ReportOptionsTest, BitsAndBoxesRoundTrip)
{
    // A set bit means the box is unchecked, so a mask of 0 shows every field as checked.
    EXPECT_TRUE(ReportFieldChecked(0, Nets));
    EXPECT_FALSE(ReportFieldChecked(Nets | Ratings, Nets));
    EXPECT_TRUE(ReportFieldChecked(Nets | Ratings, PriceCodes));
    // Only unchecked boxes add their bit: Nets and ListPrices go into the mask, while the ticked
    // Ratings adds nothing.
    EXPECT_EQ(ReportFieldOps({ { Nets, false }, { Ratings, true }, { ListPrices, false } }),
              Nets | ListPrices);
    EXPECT_EQ(ReportFieldOps({ { Nets, true }, { Ratings, true } }), 0);

    // The opposite sense to the report mask: a set bit is a checked box, except that 0 checks them
    // all. 0x00201 holds 0x00200 and 0x00001, so 0x00002 reads as unchecked.
    EXPECT_TRUE(ClipFieldChecked(0, 0x10000));
    EXPECT_TRUE(ClipFieldChecked(0x00201, 0x00200));
    EXPECT_FALSE(ClipFieldChecked(0x00201, 0x00002));
    EXPECT_EQ(ClipFieldOptions({ { 0x1, true }, { 0x2, false }, { 0x10000, true } }), 0x10001);
    // With no box ticked the result is 0, which ClipFieldChecked reads back as all fields, so an
    // empty selection does not survive the round trip.
    EXPECT_EQ(ClipFieldOptions({ { 0x1, false }, { 0x2, false } }), 0);
}

} // namespace
