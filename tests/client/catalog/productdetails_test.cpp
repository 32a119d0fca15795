// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/productdetails.h"

#include "client/base/pricecodes.h"
#include "client/base/settings.h"
#include "client/catalog/productprices.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierpricing.h"
#include "client/catalog/supplierrecord.h"
#include "tests/client/catalog/samplerecords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace F = ProductField;
namespace S = SupplierField;

namespace {

// The map's keys are field numbers, so a test names just the fields it is about, and the record is
// still built for F::Count fields. Plain ints as keys let a test reach a numbered column as
// F::Quantity + 2.
ProductRecord product(const std::map<int, QString> &fields)
{
    return ProductRecord(WireRecord(F::Count, fields));
}

// Keys here must come from SupplierField. Both field lists end up as plain int keys, so the
// compiler accepts an F:: key here and the value lands in whatever supplier field has that number.
SupplierRecord supplier(const std::map<int, QString> &fields)
{
    return SupplierRecord(WireRecord(S::Count, fields));
}

TEST(ProductDetailTexts, AWholeRecordFillsTheWindowsTexts)
{
    const ProductDetailTexts t
        = BuildProductDetailTexts(product({ { F::ItemNumber, u"P-1"_s },
                                            { F::Name, u"Pen & Cap"_s },
                                            { F::Tpc, u"T9"_s },
                                            { F::Category, u"Pens"_s },
                                            { F::SupplierNumber, u"2417"_s },
                                            { F::CatalogPage, u"12"_s },
                                            { F::MoreCatalogPages, u"14"_s },
                                            { F::CatalogYear, u"2025"_s },
                                            { F::CatalogYearText, u"2025-26"_s },
                                            { F::CatalogExpiry, u"12/31/2026"_s },
                                            { F::Verified, u"1"_s },
                                            { F::VerifiedOn, u"1/2/2025"_s },
                                            { F::ProductionTimeLow, u"5"_s },
                                            { F::ProductionTimeHigh, u"0"_s },
                                            { F::ComplianceNote, u"Prop 65"_s },
                                            { F::MoreComplianceNote, u"CPSIA"_s },
                                            { F::EnvironmentFriendly, u"1"_s },
                                            { F::Preferred, u"1"_s },
                                            { F::ImprintArea, u"1 x 2"_s },
                                            { F::PictureVariants, u"BL"_s } }),
                                  supplier({ { S::LineName, u"Caf\u00e9 Line"_s },
                                             { S::TalkNow, u"1"_s },
                                             { S::MyPrefGroup, u"3"_s },
                                             { S::MyNote, u"call first"_s } }));
    // The ampersand comes through single. Qt widgets that read & as a shortcut mark need it
    // doubled by whoever shows the text.
    EXPECT_EQ(t.windowTitle, u"Product : P-1 Pen & Cap"_s);
    // Most texts for the window's fields carry one leading space, which belongs to the expected
    // value; the window title, catalog year, expiry and compliance texts do not.
    EXPECT_EQ(t.title, u" P-1 Pen & Cap"_s);
    EXPECT_EQ(t.category, u" Pens"_s);
    EXPECT_EQ(t.supplierNumber, u" 2417"_s);
    EXPECT_EQ(t.lineName, u" Caf\u00e9 Line"_s);
    // The two page fields are joined by a bare comma: 12 and 14 give " 12,14".
    EXPECT_EQ(t.catalogPages, u" 12,14"_s);
    EXPECT_TRUE(t.hasCatalogPage);
    EXPECT_TRUE(t.currentCatalog);
    // CatalogYearText is what is shown, 2025-26, not the plain CatalogYear of 2025.
    EXPECT_EQ(t.catalogYear, u"2025-26"_s);
    EXPECT_EQ(t.catalogExpiry, u"12/31/2026"_s);
    EXPECT_EQ(t.verifiedHint, u"Information verified by supplier on 1/2/2025"_s);
    EXPECT_TRUE(t.supplierTalkNow);
    EXPECT_EQ(t.prefGroup, 3);
    // The supplier has a note of its own but no contact, so the two flags must be worked out
    // separately.
    EXPECT_FALSE(t.hasPersonalContact);
    EXPECT_TRUE(t.hasPersonalNote);
    EXPECT_EQ(t.productionLow, u" 5"_s);
    // A production time of 0 counts as not given: only the leading space is left, where the low
    // value of 5 gives " 5".
    EXPECT_EQ(t.productionHigh, u" "_s);
    EXPECT_EQ(t.compliance, u"Prop 65; CPSIA"_s);
    EXPECT_EQ(t.environmentFriendly, u" Yes"_s);
    // Recyclable and end-user visibility are not set in this record, and an unset flag in a filled
    // record reads as No.
    EXPECT_EQ(t.recyclable, u" No"_s);
    EXPECT_EQ(t.endUserVisible, u" No"_s);
    EXPECT_TRUE(t.preferred);
    EXPECT_EQ(t.imprintArea, u" 1 x 2"_s);
    EXPECT_TRUE(t.hasImprintedPicture);
}

TEST(ProductDetailTexts, AnOldCatalogAnUndecoratedProductAndEmptyRecords)
{
    const ProductDetailTexts old
        = BuildProductDetailTexts(product({ { F::CatalogYear, u"1994"_s },
                                            { F::CatalogYearText, u"1994"_s },
                                            { F::NotDecorated, u"1"_s },
                                            { F::ImprintArea, u"1 x 2"_s },
                                            { F::MoreComplianceNote, u"CPSIA"_s } }),
                                  SupplierRecord());
    EXPECT_FALSE(old.currentCatalog);
    // A catalog that is not current hides its year even though CatalogYearText holds 1994.
    EXPECT_EQ(old.catalogYear, u"N/A"_s);
    EXPECT_EQ(old.catalogExpiry, u"N/A"_s);
    // The not-decorated flag wins over the imprint area: "1 x 2" is in the record but is not
    // shown.
    EXPECT_EQ(old.imprintArea, u" N/A : Not decorated/blank"_s);
    // With only the second compliance note filled, no "; " is put before it.
    EXPECT_EQ(old.compliance, u"CPSIA"_s);

    const ProductDetailTexts empty = BuildProductDetailTexts(ProductRecord(), SupplierRecord());
    // Two spaces: the leading one, and the one that stands between item number and name even when
    // both are empty.
    EXPECT_EQ(empty.title, u"  "_s);
    EXPECT_FALSE(empty.hasCatalogPage);
    EXPECT_EQ(empty.catalogPages, u" "_s);
    // An empty record gives N/A with no leading space, unlike the " No" of a filled record whose
    // flag is unset.
    EXPECT_EQ(empty.environmentFriendly, u"N/A"_s);
    EXPECT_FALSE(empty.verified);
    EXPECT_TRUE(empty.verifiedHint.isEmpty());
    EXPECT_FALSE(empty.hasImprintedPicture);
}

TEST(ProductDetailTexts, SharedTextsByTheirCases)
{
    // One set of product fields and the four texts expected from it, in the order the loop below
    // checks them.
    struct Case
    {
        std::map<int, QString> fields;
        QString packaging, comment, decoration, days;
    };
    // What the rows pin down: "Bulk" gains a full stop while "Boxed." does not get a second; 0
    // units per carton leaves that sentence out; codes without a method keep the space before the
    // bracket; and the pieces note, here from column 1, comes before the product's own comment,
    // joined by "; ". Missing days still leave " - " and " working days", hence the two spaces in
    // the middle.
    const Case cases[] = {
        { {}, QString(), QString(), QString(), u" -  working days"_s },
        { { { F::Packaging, u"Bulk"_s },
            { F::UnitsPerCarton, u"500"_s },
            { F::WeightPerCarton, u"12.5"_s },
            { F::Comment, u"Nice"_s },
            { F::DecorationMethod, u"Screen"_s },
            { F::DecorationCodes, u"SC"_s },
            { F::ProductionTimeLow, u"5"_s },
            { F::ProductionTimeHigh, u"10"_s } },
          u"Bulk.  500 units per carton.  12.5 lbs. per carton."_s,
          u"Nice"_s,
          u"Screen (SC)"_s,
          u"5 - 10 working days"_s },
        { { { F::Packaging, u"Boxed."_s },
            { F::UnitsPerCarton, u"0"_s },
            { F::Quantity, u"100"_s },
            { F::PiecesPerUnit, u"12"_s },
            { F::DecorationCodes, u"SC"_s } },
          u"Boxed."_s,
          u"\u00b9 Pcs/unit in parentheses; Priced per unit"_s,
          u" (SC)"_s,
          u" -  working days"_s },
        { { { F::WeightPerCarton, u"3"_s },
            { F::Quantity + 1, u"10"_s },
            { F::PiecesPerUnit + 1, u"2"_s },
            { F::Comment, u"Odd"_s } },
          u"3 lbs. per carton."_s,
          u"\u00b9 Pcs/unit in parentheses; Priced per unit; Odd"_s,
          QString(),
          u" -  working days"_s },
    };
    for (const Case &c : cases) {
        const ProductRecord p = product(c.fields);
        EXPECT_EQ(ProductPackagingText(p), c.packaging);
        EXPECT_EQ(ProductCommentText(p), c.comment);
        EXPECT_EQ(ProductDecorationText(p), c.decoration);
        EXPECT_EQ(WorkingDaysText(p.productionTime()), c.days);
    }
}

TEST(ProductPrices, ColumnsQuantitiesAndTheNotCodedMark)
{
    const ProductRecord p = product({ { F::Quantity, u"0250"_s },
                                      { F::Quantity + 2, u"0"_s },
                                      { F::Quantity + 3, u"1000"_s },
                                      { F::PiecesPerUnit + 3, u"12"_s },
                                      { F::PiecesPerUnit + 4, u"6"_s },
                                      { F::PriceCode, u"2K3C"_s } });
    // Column 2 holds 0 and column 1 nothing, so both drop out. The list keeps the original column
    // numbers, 0 and 3, which the quantity functions below take as they are.
    EXPECT_EQ(ProductPriceColumns(p), (QList<int> { 0, 3 }));
    // The shown quantity loses its leading zero, 0250 becoming 250, while the as-written form
    // keeps it.
    EXPECT_EQ(ProductQuantityText(p, 0), u"250"_s);
    EXPECT_EQ(ProductQuantityAsWritten(p, 0), u"0250"_s);
    // Pieces per unit follow the quantity in brackets when the same column has both.
    EXPECT_EQ(ProductQuantityText(p, 3), u"1000(12)"_s);
    EXPECT_EQ(ProductQuantityText(p, 2), QString());
    EXPECT_EQ(ProductQuantityAsWritten(p, 2), QString());
    // Pieces in a column without a quantity do not count.
    EXPECT_TRUE(HasPiecesPerUnit(p));
    EXPECT_FALSE(HasPiecesPerUnit(product({ { F::PiecesPerUnit + 4, u"6"_s } })));
    EXPECT_TRUE(IsNotCodedPrice(p));
    EXPECT_FALSE(IsNotCodedPrice(product({ { F::PriceCode, u"3C"_s } })));
}

TEST(ProductDetailDecisions, SpecialsCaptionAndPriceCustomization)
{
    // The currency is a program-wide setting, so it is saved here and put back at the end for the
    // tests that run later. Keep to EXPECT checks in between: a failing ASSERT returns at once and
    // would skip the restoring line.
    const QString savedCurrency = Settings.CurrencyCode;
    const ProductRecord special = product(
        { { F::SpecialAvailable, u"1"_s }, { F::ItemNumber, u"P-1"_s }, { F::Name, u"Pen"_s } });
    EXPECT_TRUE(ProductSpecialsEnabled(special, 'P'));
    // The same record with a special is refused for 'C' and allowed for 'P', so both the record
    // and the letter decide.
    EXPECT_FALSE(ProductSpecialsEnabled(special, 'C'));
    EXPECT_FALSE(ProductSpecialsEnabled(ProductRecord(), 'P'));
    // The tab caption has no leading space, unlike the title built for the details window.
    EXPECT_EQ(ProductTabCaption(special), u"P-1 Pen"_s);

    Settings.CurrencyCode = u"USD"_s;
    const SupplierRecord plain = supplier({ { S::CatalogCurrency, u"USD"_s } });
    // With the catalog in the program's own currency and no pricing note there is nothing to say,
    // and the message is empty.
    EXPECT_EQ(PriceCustomizationMessage(plain), QString());
    const SupplierRecord noted = supplier({ { S::CatalogCurrency, u"USD"_s },
                                            { S::PricingNote, u"Net 30"_s },
                                            { S::PricingNoteDetail, u"Ask Ann"_s } });
    // The first part is taken from DescribePriceBasis itself, so a change of its wording does not
    // fail this check. What is fixed here is the detail heading, the CRLF line ends and the order;
    // the next check ties the start to the supplier's note.
    EXPECT_EQ(PriceCustomizationMessage(noted),
              DescribePriceBasis(noted.bytes(), true)
                  + u"\r\n\r\nDetailed Information:\r\nAsk Ann"_s);
    EXPECT_TRUE(PriceCustomizationMessage(noted).startsWith(u"Net 30"_s));
    Settings.CurrencyCode = savedCurrency;
}

} // namespace
