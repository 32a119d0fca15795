// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/producttext.h"

#include "client/base/settings.h"
#include "tests/client/detail/productfixture.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/testdata.h"

#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
namespace P = ProductField;

namespace {

class ProductTextTest : public ::testing::Test
{
protected:
    // The members exist before this body runs, so globals is already in place when the pricing
    // settings change, and it is destroyed after input.
    ProductTextTest()
    {
        UsePlainPricing();
        input.product = ProductRecordText(FullProductFields());
        input.supplier = SupplierRecordText(ReportSupplierFields());
    }
    // The split keeps empty parts, so each blank line of the text shows up as an empty string that
    // the tests can count.
    QStringList lines(int options) { return BuildProductText(input, options).split(u'\n'); }

    ClientGlobalsGuard globals;
    ProductReportInput input;
};

TEST_F(ProductTextTest, EveryFieldWhenNothingIsChosen)
{
    // The spaces at the ends of the price rows belong to the text, because each price cell is
    // padded to ten characters; an editor that strips them breaks this test. Labels are padded to
    // 14 columns. "Extra Charges:" fills them exactly, and longer ones such as "Price Includes:"
    // run straight into their value.
    const QString expected = uR"(Travel Mug & Lid

Item #:       M-100
TPC:          TPC123
TAVO #:       4711
Line:         Acme & Sons
Cat Page:     12,14
Category:     Mugs

Description:  Double-walled steel mug.
Colors:       Red, Blue
Themes:       Travel

Pricing:      Quantity¹:     100       250(12)   500       
              Price:         5.00      4.50      4.00      
              Net:           3.00      2.70      2.40      
              Profit:        2.00      1.80      1.60      
              Addtl Color:   0.25      0.20      0.15      
              (Custom Pricing)
Price Code:   3C
Add Clr Code: 3C
Price Includes:One colour, one side
Extra Charges:Setup: 45.00 (C); Repeat Setup: 30.00 (V)
Imprint Area: 2 x 3
Decoration Method:Screen print (SP)

Catalog:      2026 (Expires 12/31/2026)
Other:        Made in: USA   Environmentally-Friendly: Yes   Recyclable: No   All Audiences: Yes

Packaging:    Bulk.  48 units per carton.  20 lbs. per carton.
Prod Time:    5 - 7 working days
Rush Service: 1 - 2 working days
Comment:      ¹ Pcs/unit in parentheses; Priced per unit; Hand wash.)"_s;
    EXPECT_EQ(BuildProductText(input, 0), expected);
}

// With any field chosen the text starts with the empty line, then the first chosen field;
// the empty lines that end a group stay even when the group is left out.
TEST_F(ProductTextTest, ChosenFieldsOnly)
{
    struct Case
    {
        const char *name;
        int options;
        QStringList lines;
    };
    // One bit can reach several lines. 0x8 gives both the page near the top and the catalog near
    // the end. 0x400 gives the two code lines and also the letters in parentheses after the
    // charges, so 0x800 alone prints "Setup: 45.00" without "(C)".
    const Case cases[] = {
        { "item and tpc",
          0x1 | 0x2,
          { QString(), u"Item #:       M-100"_s, u"TPC:          TPC123"_s, QString(), QString(),
            QString(), QString() } },
        { "codes without pricing",
          0x400 | 0x800,
          { QString(), QString(), QString(), u"Price Code:   3C"_s, u"Add Clr Code: 3C"_s,
            u"Extra Charges:Setup: 45.00 (C); Repeat Setup: 30.00 (V)"_s, QString(), QString() } },
        { "charges without codes",
          0x800,
          { QString(), QString(), QString(), u"Extra Charges:Setup: 45.00; Repeat Setup: 30.00"_s,
            QString(), QString() } },
        { "catalog information",
          0x8,
          { QString(), u"Cat Page:     12,14"_s, QString(), QString(), QString(),
            u"Catalog:      2026 (Expires 12/31/2026)"_s, QString() } },
    };
    for (const Case &c : cases) {
        // The lines are compared in one expectation for all cases, so the name tells which one
        // failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(c.options), c.lines);
    }
}

// Hidden net rows are not copied, and a subtype 7 account never copies them.
TEST_F(ProductTextTest, NetRowsFollowTheWindow)
{
    // Builds the text anew on each call, so it follows the changes made to input between the
    // checks.
    const auto pricing = [&] {
        QStringList rows;
        // With only 0x200 chosen, the rows of the price table are the "Pricing:" line and the
        // lines indented by 14 blanks below it.
        for (const QString &line : lines(0x200)) {
            // The row label starts at column 14. Thirteen characters hold the longest label,
            // "Addtl Color:", and cut "(Custom Pricing)" down to "(Custom Prici".
            if (line.startsWith(u"              "_s) || line.startsWith(u"Pricing:"_s))
                rows << line.mid(14, 13).trimmed();
        }
        return rows;
    };
    EXPECT_EQ(pricing(),
              (QStringList { u"Quantity¹:"_s, u"Price:"_s, u"Net:"_s, u"Profit:"_s,
                             u"Addtl Color:"_s, u"(Custom Prici"_s }));
    // Profit goes together with Net, since the two rows would otherwise give the net price away by
    // subtraction: 5.00 - 2.00 is 3.00.
    input.showsNets = false;
    EXPECT_EQ(
        pricing(),
        (QStringList { u"Quantity¹:"_s, u"Price:"_s, u"Addtl Color:"_s, u"(Custom Prici"_s }));
    input.showsNets = true;
    // The account type wins over showsNets, which is switched back on just above to prove it.
    input.subtype7 = true;
    EXPECT_FALSE(pricing().contains(u"Net:"_s));
}

TEST_F(ProductTextTest, PricingEdgeCases)
{
    auto fields = FullProductFields();
    // With this code the price row carries a notice instead of amounts, while the net row keeps
    // its figures.
    fields[P::PriceCode] = "2K";
    // Takes the piece count from the second column, the only one that had it: "250(12)" becomes
    // "250" and the label loses its footnote mark.
    fields.erase(P::PiecesPerUnit + 1);
    // Without this charge both the "Addtl Color:" row and the "Add Clr Code:" line disappear.
    fields.erase(P::AddColorRunCharge);
    // The fields are a separate map, so an edit reaches the text only after the record is built
    // again.
    input.product = ProductRecordText(fields);
    EXPECT_EQ(lines(0x200).mid(0, 6),
              (QStringList { QString(), QString(), QString(),
                             u"Pricing:      Quantity:      100       250       500       "_s,
                             u"              Price:         NOT CODED - SEE NET PRICING"_s,
                             u"              Net:           3.00      2.70      2.40      "_s }));
    EXPECT_FALSE(BuildProductText(input, 0).contains(u"Add Clr Code"_s));

    // With no quantity in any column the whole price table is left out, not just its first row.
    for (int j = 0; j < P::PriceColumns; ++j)
        fields.erase(P::Quantity + j);
    fields[P::NotDecorated] = "1";
    input.product = ProductRecordText(fields);
    const QString text = BuildProductText(input, 0);
    // The colon matters in these searches: "Price:" does not match "Price Code:" or "Price
    // Includes:".
    EXPECT_FALSE(text.contains(u"Pricing:"_s));
    EXPECT_FALSE(text.contains(u"Price:"_s));
    EXPECT_TRUE(text.contains(u"Imprint Area: N/A : Not decorated/blank"_s));
    // The footnote and "Priced per unit" have gone with the table, so the comment now starts with
    // the product's own text.
    EXPECT_TRUE(text.contains(u"Comment:      Hand wash."_s));
}

// The picture goes along only when chosen: asking for it may open the large picture window.
TEST_F(ProductTextTest, TheClipboardTakesThePictureOnlyWhenChosenAndThere)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const struct
    {
        int options;
        bool pictureThere;
        // The expected results: whether the picture is asked for, and whether text and image end
        // up in the data. Zero stands for everything, so it asks too. A chosen picture that turns
        // out to be missing leaves the text in place and adds no image.
        bool asked, text, image;
    } cases[] = { { 0, true, true, true, true },
                  { ClipField::ItemNum, true, false, true, false },
                  { ClipField::Picture, true, true, false, true },
                  { ClipField::ItemNum | ClipField::Picture, false, true, true, false } };
    for (const auto &c : cases) {
        int asked = 0;
        // The returned data is owned by the caller here, so the smart pointer frees it after each
        // case.
        const std::unique_ptr<QMimeData> mime(ProductClipboardData(input, c.options, [&] {
            ++asked;
            return c.pictureThere ? picture : QImage();
        }));
        // The count must be exactly one, not just above zero, because each request may open a
        // window.
        EXPECT_EQ(asked, c.asked ? 1 : 0) << c.options;
        EXPECT_EQ(mime->hasText(), c.text) << c.options;
        EXPECT_EQ(mime->hasImage(), c.image) << c.options;
        if (c.text) {
            EXPECT_EQ(mime->text(), BuildProductText(input, c.options));
        }
    }
}

TEST(ClipOptionSelectedTest, ZeroMeansEveryField)
{
    // Zero has no bits set, so a plain mask test would answer false here; it has to be handled as
    // a case of its own.
    EXPECT_TRUE(ClipOptionSelected(0, ClipField::Comment));
    EXPECT_TRUE(ClipOptionSelected(ClipField::Comment | ClipField::Tpc, ClipField::Tpc));
    EXPECT_FALSE(ClipOptionSelected(ClipField::Comment, ClipField::Tpc));
}

} // namespace
