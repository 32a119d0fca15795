// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/supplierpricing.h"

#include "client/base/settings.h"
#include "client/base/tabfields.h"

#include <QList>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Each test starts from the defaults: no global adjustment, an ordinary account, US dollars.
class SupplierPricingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings is global, so the whole structure is copied and put back; a test may change any
        // of its fields without affecting the next.
        m_saved = Settings;
        Settings.CatPriceType = 0;
        Settings.CatPercent = 0;
        Settings.NetPriceType = 0;
        Settings.NetPercent = 0;
        Settings.Subtype = 0;
        Settings.PricingName = QStringLiteral("Custom Pricing");
        Settings.CurrencyCode = QStringLiteral("USD");
    }
    void TearDown() override { Settings = m_saved; }

private:
    userrec m_saved;
};

// Builds a record from field numbers, starting from empty text. Fields that are not named stay
// blank, so each case lists only what matters to it.
QByteArray supplierRecord(const QList<std::pair<int, QByteArray>> &fields)
{
    QByteArray record;
    for (const auto &[n, value] : fields)
        SetTabField(record, n, value);
    return record;
}

// Any one of fields 101, 104 or 106 is enough to count as an adjustment. A "0" in field 106 does
// not count, and neither does a currency alone.
TEST_F(SupplierPricingTest, HasSupplierPriceAdjust)
{
    EXPECT_FALSE(HasSupplierPriceAdjust(supplierRecord({ { 24, "USD" } })));
    EXPECT_FALSE(HasSupplierPriceAdjust(supplierRecord({ { 106, "0" } })));
    EXPECT_TRUE(HasSupplierPriceAdjust(supplierRecord({ { 101, "P" } })));
    EXPECT_TRUE(HasSupplierPriceAdjust(supplierRecord({ { 104, "X" } })));
    EXPECT_TRUE(HasSupplierPriceAdjust(supplierRecord({ { 106, "1" } })));
}

// Field 101 holds the kind of catalog price change and 102 its percentage; 104 and 105 do the same
// for net prices. P adds, so 10 gives "+10%", and L subtracts, so 5 gives "-5%". An unknown kind
// such as Z leaves the label with nothing behind it.
TEST_F(SupplierPricingTest, DescribePriceBasisShortNotes)
{
    struct Case
    {
        QList<std::pair<int, QByteArray>> fields;
        QString note;
    };
    const Case cases[] = {
        { { { 24, "USD" } }, QString() },
        { { { 24, "USD" }, { 101, "P" }, { 102, "10" } }, "(Prc:+10%)" },
        { { { 24, "USD" }, { 101, "L" }, { 102, "5" } }, "(Prc:-5%)" },
        { { { 24, "USD" }, { 101, "X" }, { 102, "0" } }, "(Prc:NQP)" },
        { { { 24, "USD" }, { 101, "Q" }, { 102, "15" } }, "(Prc:EQP-15%)" },
        { { { 24, "USD" }, { 101, "Z" }, { 102, "15" } }, "(Prc:)" },
        { { { 24, "USD" }, { 104, "L" }, { 105, "3" } }, "(Net:-3%)" },
        { { { 24, "USD" }, { 106, "1" } }, "(Other Pricing)" },
        // A pricing note takes the place of "Other Pricing".
        { { { 24, "USD" }, { 106, "1" }, { 111, "Net 30" } }, "(Net 30)" },
        // No currency counts as another currency.
        { {}, "(From )" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DescribePriceBasis(supplierRecord(c.fields), false), c.note)
            << qPrintable(c.note);
}

TEST_F(SupplierPricingTest, DescribePriceBasisEverything)
{
    // Any value other than the default 0 turns on the global adjustment, which adds the pricing
    // name to the short note and a sentence to the long one.
    Settings.CatPriceType = 2;
    const QByteArray record = supplierRecord(
        { { 24, "CAD" }, { 101, "P" }, { 102, "10" }, { 104, "X" }, { 105, "0" } });
    // The parts come in a fixed order: currency, global adjustment, catalog price, net price. The
    // short note joins them with "; ", the long one with two spaces.
    EXPECT_EQ(DescribePriceBasis(record, false),
              QStringLiteral("(From CAD; Custom Pricing; Prc:+10%; Net:NQP)"));
    EXPECT_EQ(
        DescribePriceBasis(record, true),
        QStringLiteral("Pricing has been converted from CAD.  "
                       "Pricing has been adjusted based on global price adjustments in Tools | "
                       "Options.  "
                       "Catalog pricing has been adjusted based on your supplier-level price "
                       "customization.  "
                       "Net pricing (cost) has been adjusted based on your supplier-level price "
                       "customization."));

    // Back to the default, or the global sentence would appear in the checks below.
    Settings.CatPriceType = 0;
    EXPECT_EQ(DescribePriceBasis(supplierRecord({ { 24, "USD" } }), true), QString());
    EXPECT_EQ(DescribePriceBasis(supplierRecord({ { 24, "USD" }, { 106, "1" } }), true),
              QStringLiteral("You have specified that other pricing exists for this supplier."));
    // The blanks around the note are trimmed, and the long form has no parentheses.
    EXPECT_EQ(DescribePriceBasis(supplierRecord({ { 24, "USD" }, { 111, " Net 30 " } }), true),
              QStringLiteral("Net 30"));
}

} // namespace
