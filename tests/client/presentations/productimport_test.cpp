// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/productimport.h"

#include "client/catalog/productrecord.h"
#include "client/presentations/document/presentationitemfile.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

namespace {

namespace F = ProductField;
using Fields = QList<QPair<int, QByteArray>>;

// Builds a record by position: count empty values, the given ones filled in, joined by tabs with
// one more tab at the end. RecordWith(3, {{1, "x"}}) gives "\tx\t\t". Each field number must be
// below count. When a field is listed twice the later value wins, which With() depends on.
QByteArray RecordWith(int count, const Fields &fields)
{
    QList<QByteArray> values(count);
    for (const auto &[field, value] : fields)
        values[field] = value;
    return values.join('\t') + '\t';
}

// Even an empty list of fields gives a record of full length here, so an empty value is tested
// apart from a missing one; RecordCutShortReadsEmpty covers the latter.
QByteArray ProductWith(const Fields &fields)
{
    return RecordWith(F::Count, fields);
}

// A product with every field the import reads.
const Fields kMugs = {
    { F::Id, "500001" },
    { F::SupplierNumber, "50001" },
    { F::CatalogPage, "12" },
    { F::ItemNumber, "AC-1001" },
    { F::Name, "Classic Mugs" },
    { F::Tpc, "5000011" },
    { F::Description, "A mug." },
    { F::Colors, "White, Red" },
    { F::ImprintArea, "3\" W x 2.5\" H" },
    { F::DecorationMethod, "Screen printed" },
    { F::Quantity, "100" },
    { F::Quantity + 1, "250" },
    { F::Quantity + 2, "1000" },
    { F::Quantity + 3, "0" },
    { F::CatalogPrice, "2.50" },
    { F::CatalogPrice + 1, "2.1" },
    { F::CatalogPrice + 2, "1234.5" },
    { F::PriceCode, "3C" },
    { F::NetPrice, "1.50" },
    { F::NetPrice + 1, "1.26" },
    { F::NetPrice + 2, "740.7" },
    { F::SetupCharge, "55.00" },
    { F::SetupChargeCode, "V" },
    { F::RepeatSetupCharge, "27.5" },
    { F::RepeatSetupChargeCode, "V" },
    { F::ScreenCharge, "0.00" },
    { F::PlateCharge, "18" },
    { F::PlateChargeCode, "V" },
    { F::AddColorCharge, "40.00" },
    { F::AddColorChargeCode, "V" },
    { F::AddColorRunCharge, "0.20" },
    { F::AddColorRunCharge + 1, "0.18" },
    { F::RunChargeCode, "3C" },
    { F::PriceIncludes, "One colour imprint" },
    { F::CatalogYear, "2026" },
    { F::CatalogYearText, "2026-27" },
    { F::CatalogExpiry, "1/31/2027" },
    { F::Packaging, "Individually boxed" },
    { F::UnitsPerCarton, "36" },
    { F::WeightPerCarton, "28.5" },
    { F::ProductionTimeLow, "5" },
    { F::ProductionTimeHigh, "7" },
    { F::RushTimeLow, "2" },
    { F::RushTimeHigh, "3" },
    { F::PictureVariants, "LB" },
};

// The charges that come from the supplier and not from the product. Each amount is followed by its
// code in the next field, hence the "+ 1".
const QByteArray kSupplier = RecordWith(SupplierField::Count,
                                        { { SupplierField::Number, "50001" },
                                          { SupplierField::CompanyName, "Acme" },
                                          { SupplierField::PmsCharge, "25" },
                                          { SupplierField::PmsCharge + 1, "V" },
                                          { SupplierField::CopyChangeCharge, "15.00" },
                                          { SupplierField::CopyChangeCharge + 1, "V" },
                                          { SupplierField::ProofCharge, "10.5" },
                                          { SupplierField::ProofCharge + 1, "V" },
                                          { SupplierField::SpecSampleCharge, "0" } });

// Changes are appended, not merged: With(kMugs, {{F::PriceCode, "3K"}}) holds both "3C" and "3K",
// and RecordWith() lets the last one stand. The list is taken by value, so kMugs itself stays as
// it is for the other tests.
Fields With(Fields fields, const Fields &changes)
{
    for (const auto &change : changes)
        fields.append(change);
    return fields;
}

// Defaults that take 10 percent off columns 1 and 2 and leave the quantities alone. The column
// setting is a string of column digits, so "12" means the first and the second, not the twelfth.
// The import only copies them into the item; prices change when ApplyImportAdjustments() runs.
PresentationDocument DocumentWithDefaults()
{
    PresentationDocument document;
    document.DefPriceAdjustType = "1";
    document.DefPriceAdjustPercent = "10";
    document.DefPriceAdjustFixed = "0";
    document.DefPriceAdjustCols = "12";
    document.DefQtyAdjustInfo = "0\t0\t0\t0\t";
    return document;
}

} // namespace

TEST(ProductImport, CopiesTheRecordsFieldsAsTheirTexts)
{
    PresentationItem item;
    // Leftovers from an earlier use of the item, set so that the checks below can tell a reset
    // item from one that was merely written over.
    item.ItemPicData = "old picture";
    item.CoName = "Old Supplier";
    const PresentationDocument document = DocumentWithDefaults();
    // The two flags are pricing only, here off, and take the charges, here on.
    const ProductRecordImport net
        = ImportProductRecord(item, ProductWith(kMugs), kSupplier, false, true, document, {});
    EXPECT_FALSE(net.netPrices);
    EXPECT_FALSE(net.netCharges);

    // A new item of the document first: its defaults are there, what the item held is gone.
    EXPECT_TRUE(item.IncludeInPres);
    EXPECT_EQ(item.PriceAdjustCols, "12");
    EXPECT_EQ(item.ItemPicData, "");
    EXPECT_EQ(item.CoName, "");

    // Amounts are rewritten with two decimals and a thousands comma, so "1234.5" becomes
    // "1,234.50", while quantities stay plain: "1000". A zero amount or quantity becomes empty,
    // and a charge that is zero has no code either. The shown prices Prc start as copies of the
    // catalog prices. CatYear takes the text "2026-27" in preference to the number 2026.
    const QList<QPair<QByteArray, QByteArray>> texts = {
        { item.ItemNameFld, "Classic Mugs" },
        { item.ItemNum, "5000011" },
        { item.Desc, "A mug." },
        { item.Qty[0], "100" },
        { item.Qty[2], "1000" },
        { item.Qty[3], "" },
        { item.CatPrc[0], "2.50" },
        { item.CatPrc[1], "2.10" },
        { item.CatPrc[2], "1,234.50" },
        { item.CatPrc[3], "" },
        { item.Prc[1], "2.10" },
        { item.Prc[2], "1,234.50" },
        { item.PrCode, "3C" },
        { item.Cost[0], "1.50" },
        { item.Cost[2], "740.70" },
        { item.Cost[3], "" },
        { item.PriceIncludes, "One colour imprint" },
        { item.SetupChg, "55.00" },
        { item.SetupChgCode, "V" },
        { item.RepeatChg, "27.50" },
        { item.ScreenChg, "" },
        { item.ScreenChgCode, "" },
        { item.PlateChg, "18.00" },
        { item.AddClrChg, "40.00" },
        { item.AddClrRunChg[0], "0.20" },
        { item.AddClrRunChg[1], "0.18" },
        { item.AddClrRunChg[2], "" },
        { item.AddClrRunChgCode, "3C" },
        { item.PMSChg, "25.00" },
        { item.PMSChgCode, "V" },
        { item.CopyChangeChg, "15.00" },
        { item.ProofChg, "10.50" },
        { item.SpecChg, "" },
        { item.ColorInfo, "White, Red" },
        { item.ImprintInfo, "3\" W x 2.5\" H imprint area; Screen printed" },
        { item.Packaging,
          "Individually boxed.  36 units per carton.  28.5 lbs. per carton.  "
          "Normal production time is 5 to 7 working days.  Rush service "
          "production time (additional charge) is 2 to 3 working days." },
        { item.ProdID, "500001" },
        { item.CatPage, "12" },
        { item.ActualItemNum, "AC-1001" },
        { item.CatYear, "2026-27" },
        { item.CatExpires, "1/31/2027" },
        { item.TAVOID, "50001" },
    };
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].first, texts[i].second) << "row " << i;
    EXPECT_FALSE(item.UsePrCodeForCost);
    EXPECT_TRUE(item.AutoUpdateSuppInfo);

    // The supplier's item number instead of the directory's code; nothing a preference turns
    // off.
    PublisherPreferences preferences;
    preferences.UseRealItemNums = true;
    preferences.ImportProdName = preferences.ImportDesc = preferences.ImportCharges = false;
    preferences.ImportPricing = preferences.ImportPackaging = preferences.ImportColors = false;
    // The same item is imported again on purpose: a full import starts from a new item, so a field
    // whose preference is off ends up empty and does not keep its value from the first import.
    ImportProductRecord(item, ProductWith(kMugs), kSupplier, false, true, document, preferences);
    EXPECT_EQ(item.ItemNum, "AC-1001");
    EXPECT_EQ(item.ItemNameFld, "");
    EXPECT_EQ(item.Desc, "");
    EXPECT_EQ(item.SetupChg, "");
    EXPECT_EQ(item.PMSChg, "");
    EXPECT_EQ(item.Qty[0], "");
    EXPECT_EQ(item.ColorInfo, "");
    // Switching packaging off removes the box and carton sentences only; production and rush times
    // are still written.
    EXPECT_EQ(item.Packaging,
              "Normal production time is 5 to 7 working days.  Rush service "
              "production time (additional charge) is 2 to 3 working days.");
    EXPECT_EQ(item.PriceIncludes, "One colour imprint");
}

// Sentences are joined by two blanks, and a full stop is added only where the text has none: "Gift
// boxed." stays, "Individually boxed" gains one. A zero count or a weight that is not a number
// adds no sentence. In the imprint text "imprint area" follows the area only, and the method is
// joined with a semicolon when both are there.
TEST(ProductImport, PackagingAndImprintSentences)
{
    const struct
    {
        Fields fields;
        QByteArray packaging;
        QByteArray imprint;
    } cases[] = {
        { {}, "", "" },
        { { { F::Packaging, "Gift boxed." }, { F::ProductionTimeLow, "7" } },
          "Gift boxed.  Normal production time is 7 working days.",
          "" },
        // The same number twice is one day count; a high end alone says nothing.
        { { { F::ProductionTimeLow, "3" },
            { F::ProductionTimeHigh, "3" },
            { F::RushTimeHigh, "2" } },
          "Normal production time is 3 working days.",
          "" },
        { { { F::UnitsPerCarton, "0" }, { F::WeightPerCarton, "12" } }, "12 lbs. per carton.", "" },
        { { { F::WeightPerCarton, "heavy" }, { F::RushTimeLow, "1" }, { F::RushTimeHigh, "2" } },
          "Rush service production time (additional charge) is 1 to 2 working days.",
          "" },
        { { { F::DecorationMethod, "Embroidered" } }, "", "Embroidered" },
        { { { F::ImprintArea, "2\" x 1\"" } }, "", "2\" x 1\" imprint area" },
    };
    for (const auto &c : cases) {
        const ProductRecord record(ProductWith(c.fields));
        EXPECT_EQ(ItemPackagingText(record, true, true), c.packaging);
        EXPECT_EQ(ItemImprintText(record), c.imprint);
    }
}

// The first letter in a price code decides, whatever digits stand before it: "3K" and "K2C" are
// net, "C2K" is not. Prices and charges are judged apart, so a net price code does not mark the
// charges. Charge codes of the supplier's record count as well as those of the product.
TEST(ProductImport, NetPricesAndNetChargesFromTheCodes)
{
    const struct
    {
        Fields changes;
        QByteArray supplier;
        bool netPrices;
        bool netCharges;
    } cases[] = {
        { {}, kSupplier, false, false },
        { { { F::PriceCode, "3K" } }, kSupplier, true, false },
        { { { F::PriceCode, "K2C" } }, kSupplier, true, false },
        { { { F::PriceCode, "C2K" } }, kSupplier, false, false },
        { { { F::ToolingChargeCode, "K" } }, kSupplier, false, true },
        // Only a code of exactly "K" is net; the run charges' code by its first letter.
        { { { F::SetupChargeCode, "KK" } }, kSupplier, false, false },
        { { { F::RunChargeCode, "2K" } }, kSupplier, false, true },
        { {},
          RecordWith(
              SupplierField::Count,
              { { SupplierField::ProofCharge, "5" }, { SupplierField::ProofCharge + 1, "K" } }),
          false,
          true },
        { { { F::PriceCode, "3K" }, { F::DieChargeCode, "K" } }, {}, true, true },
    };
    for (const auto &c : cases) {
        PresentationItem item;
        const ProductRecordImport net = ImportProductRecord(
            item, ProductWith(With(kMugs, c.changes)), c.supplier, false, true, {}, {});
        // value(0) gives an empty pair for the rows without changes, where at(0) would be out of
        // range.
        EXPECT_EQ(net.netPrices, c.netPrices) << c.changes.value(0).second.constData();
        EXPECT_EQ(net.netCharges, c.netCharges) << c.changes.value(0).second.constData();
    }

    // Net prices keep the catalog prices, prices shown and code the item has; the net costs
    // come in.
    PresentationItem item;
    ImportProductRecord(item, ProductWith(With(kMugs, { { F::PriceCode, "3K" } })), {}, false, true,
                        {}, {});
    EXPECT_EQ(item.CatPrc[0], "");
    EXPECT_EQ(item.Prc[0], "");
    EXPECT_EQ(item.PrCode, "");
    EXPECT_EQ(item.Cost[0], "1.50");
    EXPECT_EQ(item.Qty[0], "100");

    // The pair is net prices, then net charges. With both set only the message about the prices is
    // given, and with neither the text is empty, so there is nothing to show.
    EXPECT_EQ(NetPricingWarning("Pens", { true, true }),
              "Please note that the pricing for the item Pens is net cost pricing.  Please type "
              "in appropriate prices.");
    EXPECT_EQ(NetPricingWarning("Caps", { false, true }),
              "Please note that the additional charges for the item Caps include net cost "
              "pricing.  Please update the charges as necessary.");
    EXPECT_EQ(NetPricingWarning("Mugs", {}), "");
}

// A full import gives the starting item, then edits stand in for what a user has typed since.
// Refreshing the prices must not lose those edits.
TEST(ProductImport, PricingOnlyTakesThePricesAndLeavesTheRestAlone)
{
    PresentationItem item;
    ImportProductRecord(item, ProductWith(kMugs), kSupplier, false, true, {}, {});
    item.ItemNameFld = "My mug";
    // Prices that differ from the catalog's, so that a refresh copying catalog prices over the
    // shown ones would be noticed.
    item.Prc = { "3.00", "2.75", "", "", "", "" };
    item.SetupChg = "40.00";
    item.CoName = "Acme";
    item.ItemPicData = "picture";
    item.UsePrCodeForCost = true;
    const PresentationItem before = item;

    // Fields of both sorts are changed together: quantity, catalog price, price code, net price
    // and page have to arrive, while name, description, supplier number and setup charge must not.
    const Fields changed = { { F::Name, "Renamed" },        { F::Quantity, "150" },
                             { F::CatalogPrice, "2.60" },   { F::PriceCode, "3D" },
                             { F::NetPrice, "1.40" },       { F::SetupCharge, "60" },
                             { F::Description, "Changed" }, { F::SupplierNumber, "50002" },
                             { F::CatalogPage, "14" } };
    ImportProductRecord(item, ProductWith(With(kMugs, changed)), kSupplier, true, false, {}, {});
    // Built from the copy taken before the refresh, and the whole item is compared, so a change to
    // a field not named here fails the test too. UsePrCodeForCost goes back to false because the
    // refresh brings in costs of its own.
    PresentationItem expected = before;
    expected.Qty[0] = "150";
    expected.CatPrc[0] = "2.60";
    expected.PrCode = "3D";
    expected.Cost[0] = "1.40";
    expected.UsePrCodeForCost = false;
    expected.CatPage = "14";
    EXPECT_EQ(item, expected);

    // With the charges asked for, they come too.
    ImportProductRecord(item, ProductWith(With(kMugs, changed)), kSupplier, true, true, {}, {});
    // The charge flag works separately from pricing only: "60" now arrives as "60.00", yet the
    // name and the supplier number still keep the item's values.
    EXPECT_EQ(item.SetupChg, "60.00");
    EXPECT_EQ(item.ItemNameFld, "My mug");
    EXPECT_EQ(item.TAVOID, "50001");
}

// Fields past the end of a record read as empty and are never an error. The third record stops at
// the name, its ninth value, without a closing tab, and that value must still be read. The
// supplier record ends after the company, so its PMS charge is empty as well.
TEST(ProductImport, RecordCutShortReadsEmpty)
{
    const QList<QByteArray> records = { {}, "500009\t1", "500009\t1\t2\t3\t50001\t\t\t\tShort" };
    for (const QByteArray &bytes : records) {
        PresentationItem item;
        const ProductRecordImport net
            = ImportProductRecord(item, bytes, "50001\tAcme", false, true, {}, {});
        EXPECT_FALSE(net.netPrices || net.netCharges);
        EXPECT_EQ(item.Qty[0], "");
        EXPECT_EQ(item.CatPrc[0], "");
        EXPECT_EQ(item.Packaging, "");
        EXPECT_EQ(item.PMSChg, "");
        EXPECT_EQ(item.ItemNameFld, bytes.endsWith("Short") ? "Short" : "");
    }
}

// Mode Y takes the blank picture B without asking, N takes L, and A leaves it to the answer. The
// question comes up only when B is among the variants: "L" with A asks nothing. L is also the
// fallback when the list does not contain it, as the rows with "" and "B" show.
TEST(ProductImport, BlankPictureByModeAndAnswer)
{
    const struct
    {
        QByteArray variants;
        char mode;
        bool answer;
        char variant;
        int asked;
    } cases[] = {
        { "LB", 'Y', false, 'B', 0 }, { "LB", 'N', true, 'L', 0 }, { "LB", 'A', true, 'B', 1 },
        { "LB", 'A', false, 'L', 1 }, { "L", 'A', true, 'L', 0 },  { "", 'Y', true, 'L', 0 },
        { "B", 'A', false, 'L', 1 },
    };
    for (const auto &c : cases) {
        int asked = 0;
        // The callback counts its calls, because a question put to the user needlessly is a
        // failure even when the right variant comes back.
        EXPECT_EQ(ImportPictureVariant(c.variants, c.mode,
                                       [&] {
                                           ++asked;
                                           return c.answer;
                                       }),
                  c.variant)
            << c.variants.constData() << c.mode;
        EXPECT_EQ(asked, c.asked) << c.variants.constData() << c.mode;
    }
}

TEST(ProductImport, AdjustmentsOfTheDocumentOrTheUsersOwn)
{
    PresentationDocument document = DocumentWithDefaults();
    document.DefQtyAdjustInfo = "1\t300\t0\t0\t";
    // Each call starts from a new item, so no adjustment builds on an earlier one. The import
    // comes first, since the adjustments work on the quantities and prices it fills in. The
    // document is captured by reference, so later changes to it take effect in the next call.
    const auto imported = [&](const ProductImportSettings &settings) {
        PresentationItem item;
        ImportProductRecord(item, ProductWith(kMugs), {}, false, true, document,
                            settings.preferences);
        ApplyImportAdjustments(item, document, settings);
        return item;
    };

    // The document's default: 10 % off columns 1 and 2; 300 goes into the column of 250.
    ProductImportSettings settings;
    // 2.50 less 10 percent is 2.25 and 2.10 becomes 1.89. The third price is outside the columns
    // "12" and stays at 1,234.50.
    PresentationItem item = imported(settings);
    EXPECT_EQ(item.Qty[1], "300");
    EXPECT_EQ(item.Prc[0], "2.25");
    EXPECT_EQ(item.Prc[1], "1.89");
    EXPECT_EQ(item.Prc[2], "1,234.50");
    EXPECT_EQ(item.PriceAdjustType, "1");
    EXPECT_EQ(item.QtyAdjustInfo, document.DefQtyAdjustInfo);

    // The user's own catalog adjustment on every column, unless the preference declines it.
    settings.catPriceType = 2;
    settings.catPercent = 20;
    item = imported(settings);
    EXPECT_EQ(item.Prc[0], "3.00");
    EXPECT_EQ(item.Prc[2], "1,481.40");
    EXPECT_EQ(item.PriceAdjustCols, "123456");
    // With the preference off the user's values stay in the settings but are passed over, and the
    // document's 10 percent applies again. It stays off for the rest of this test.
    settings.preferences.TOLPriceAdjust = false;
    EXPECT_EQ(imported(settings).Prc[0], "2.25");

    // Reversed: the three used columns swap ends before the adjustment.
    settings.preferences.ReversePriceGrid = true;
    item = imported(settings);
    EXPECT_EQ(item.Qty[0], "1000");
    EXPECT_EQ(item.Qty[2], "100");
    EXPECT_EQ(item.PrCode, "C3");
    EXPECT_EQ(item.Prc[0], "1,111.05");

    // Unreadable defaults count as 0: kind 0 puts the catalog prices back.
    document.DefPriceAdjustType = "x";
    document.DefPriceAdjustPercent = "abc";
    // Back to the normal order, so that the first column is the 2.50 of the record again.
    settings.preferences.ReversePriceGrid = false;
    item = imported(settings);
    EXPECT_EQ(item.Prc[0], "2.50");
}
