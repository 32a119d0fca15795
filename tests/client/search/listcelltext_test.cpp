// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/matchlist/listcelltext.h"

#include "client/base/settings.h"
#include "client/search/matchlist/listgeometry.h"
#include "client/session/productlistentry.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/testdata.h"

#include <gtest/gtest.h>

namespace {

// page, item number, name, keywords, line, flags, days, upper days
QByteArray pageText(const QByteArray &itemNumber = "MG-1", const QByteArray &flags = "",
                    const QByteArray &days = "0", const QByteArray &upper = "0")
{
    // The fields must keep this order, because they carry no names and are told apart by position.
    // Only the four that tests vary are parameters; page 12 and the line "Acme Mugs Co" are fixed.
    return "12\t" + itemNumber + "\tRed Mug\tmug, red\tAcme Mugs Co\t" + flags + '\t' + days
        + '\t' + upper;
}

ProductListEntry entry(double catalog, double net, char code)
{
    ProductListEntry e;
    e.ProductId = 501;
    e.SupplierId = 1234;
    e.CatalogPrice = catalog;
    e.NetPrice = net;
    e.PriceCode = code;
    e.MinQuantity = 250;
    // 127 means no preference, so these entries bring no preference mark into the cell tests.
    e.Preference = 127;
    return e;
}

class ListCellTextTest : public ::testing::Test
{
protected:
    // Settings is shared by the whole program, so the values that price texts could depend on are
    // set before each test.
    void SetUp() override
    {
        Settings.CatPriceType = 0;
        Settings.NetPriceType = 0;
        Settings.CurrencySymbol = QStringLiteral("$");
    }
    ListCellOptions options(int view, char priceKind = 'P', char resultKind = 'P') const
    {
        return { view, priceKind, resultKind, QStringLiteral("$"), false };
    }
    ClientGlobalsGuard globals;
};

TEST_F(ListCellTextTest, PricesByViewPriceKindAndCode)
{
    const struct
    {
        const char *what;
        int view;
        char priceKind;
        char code;
        double catalog;
        QByteArray itemNumber;
        // Columns left out of a case are empty strings, so outside the side by side view net and
        // profit are expected to be empty.
        QString price, name, net, profit;
    } cases[] = {
        { "list, catalog price with its code", lvList, 'P', 'C', 2.5, "MG-1", "$2.50 (C)",
          "MG-1 Red Mug" },
        { "list, net-only code", lvList, 'P', 'K', 2.5, "MG-1", "Nets", "MG-1 Red Mug" },
        { "list, net prices never show the code", lvList, 'N', 'K', 2.5, "MG-1", "$1.25",
          "MG-1 Red Mug" },
        { "list, no price", lvList, 'P', 'C', 9999999, "MG-1", "", "MG-1 Red Mug" },
        { "list, no item number", lvList, 'P', 'C', 2.5, "", "", " Red Mug" },
        { "medium tile note", lvMediumTile, 'P', 'C', 2.5, "MG-1", "", "MG-1 Red Mug - $2.50(C)" },
        { "medium tile nets", lvMediumTile, 'P', 'K', 2.5, "MG-1", "", "MG-1 Red Mug - Nets" },
        { "medium tile net price", lvMediumTile, 'N', 'C', 2.5, "MG-1", "", "MG-1 Red Mug - $1.25" },
        { "side by side nets still shows net and profit", lvSideBySide, 'P', 'K', 2.5, "MG-1",
          "Nets", "MG-1 Red Mug", "$1.25", "$1.25" },
        { "side by side", lvSideBySide, 'N', 'C', 4, "MG-1", "$4.00 (C)", "MG-1 Red Mug", "$2.00",
          "$2.00" },
        // Without a code there are no brackets to show.
        { "list, no code", lvList, 'P', '\0', 2.5, "MG-1", "$2.50", "MG-1 Red Mug" },
        { "list, blank code", lvList, 'P', ' ', 2.5, "MG-1", "$2.50", "MG-1 Red Mug" },
        { "medium tile, blank code", lvMediumTile, 'P', ' ', 2.5, "MG-1", "",
          "MG-1 Red Mug - $2.50" },
        { "side by side, blank code", lvSideBySide, 'P', ' ', 4, "MG-1", "$4.00", "MG-1 Red Mug",
          "$2.00", "$2.00" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Net is half the catalog price, so 2.5 gives a net of 1.25 and a profit of 2.5 - 1.25 =
        // 1.25. The value 9999999 marks a missing price and gets a net of 0.
        const double net = c.catalog == 9999999 ? 0 : c.catalog / 2;
        const ListCellContent cell = BuildListCellContent(
            pageText(c.itemNumber), entry(c.catalog, net, c.code), 7, options(c.view, c.priceKind));
        EXPECT_EQ(cell.price, c.price);
        // Medium tiles have no price text of their own: the price joins the name after a dash,
        // with no space before the code, as in "$2.50(C)" against "$2.50 (C)" in the list.
        EXPECT_EQ(cell.name, c.name);
        EXPECT_EQ(cell.net, c.net);
        EXPECT_EQ(cell.profit, c.profit);
        // A product without an item number has a disabled cell; its price is blank and its name
        // keeps the leading space of the join.
        EXPECT_EQ(cell.enabled, !c.itemNumber.isEmpty());
        EXPECT_EQ(cell.number, QStringLiteral("7"));
    }
}

// A zero amount shows an empty part, never the currency symbol alone.
TEST_F(ListCellTextTest, NoAmountShowsNoCurrencySymbol)
{
    // Net equals catalog here, so the profit is 4 - 4 = 0 and shows nothing, while the net of 4
    // still shows.
    const ListCellContent noProfit
        = BuildListCellContent(pageText(), entry(4, 4, 'C'), 1, options(lvSideBySide));
    EXPECT_EQ(noProfit.price, QStringLiteral("$4.00 (C)"));
    EXPECT_EQ(noProfit.net, QStringLiteral("$4.00"));
    EXPECT_EQ(noProfit.profit, QString());
    const ListCellContent noNet
        = BuildListCellContent(pageText(), entry(4, 0, 'C'), 1, options(lvSideBySide, 'N'));
    EXPECT_EQ(noNet.net, QString());
    // With price kind N the list's price column shows the net, so a net of 0 empties it although
    // the catalog price is 4.
    const ListCellContent noNetInList
        = BuildListCellContent(pageText(), entry(4, 0, 'C'), 1, options(lvList, 'N'));
    EXPECT_EQ(noNetInList.price, QString());
}

TEST_F(ListCellTextTest, HintCarriesTheCatalogPriceLineEvenWithoutItemNumber)
{
    const ListCellContent noItem
        = BuildListCellContent(pageText(""), entry(2.5, 1.25, 'C'), 1, options(lvLargeTile));
    EXPECT_EQ(noItem.hint, QStringLiteral("Item #\r\nRed Mug\r\nAcme Mugs Co\r\n$2.50 (C)"));
    const ListCellContent unpriced
        = BuildListCellContent(pageText(), entry(9999999, 0, 'C'), 1, options(lvLargeTile));
    // Without a price the fourth line goes together with its line break, so the hint does not end
    // in an empty line.
    EXPECT_EQ(unpriced.hint, QStringLiteral("Item #MG-1\r\nRed Mug\r\nAcme Mugs Co"));
    const ListCellContent nets
        = BuildListCellContent(pageText(), entry(2.5, 1.25, 'K'), 1, options(lvLargeTile));
    EXPECT_TRUE(nets.hint.endsWith(QStringLiteral("\r\nNets")));
}

TEST_F(ListCellTextTest, ProductionDays)
{
    // An upper value of 0 or equal to days gives a single number, and 1 takes the singular. Days
    // of 0 give no text even with an upper value of 4.
    const struct
    {
        int days, upper;
        const char *text;
    } cases[] = {
        { 3, 5, "3-5 days" }, { 1, 1, "1 day" }, { 2, 0, "2 days" }, { 0, 4, "" },
        { 1, 0, "1 day" },    { 4, 4, "4 days" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.days << "/" << c.upper);
        EXPECT_EQ(ProductionDaysText(c.days, c.upper), QString::fromLatin1(c.text));
    }
    const ListCellContent cell = BuildListCellContent(pageText("MG-1", "", "3", "5"),
                                                      entry(2.5, 1.25, 'C'), 1, options(lvSideBySide));
    EXPECT_EQ(cell.productionTime, QStringLiteral("3-5 days"));
}

TEST_F(ListCellTextTest, PreferenceMarks)
{
    // 23 splits into tens 2 and units 3: the tens win, giving icon 2 + 4 = 6 and no group. 3 has
    // no tens, so its units name group 3. 127 must be caught before the split, as its digits would
    // otherwise give an icon.
    const struct
    {
        qint8 preference;
        PreferenceMark mark;
    } cases[] = {
        { 127, { false, 0, 0 } }, // no preference
        { 23, { true, 6, 0 } }, // a preferred product: icon tens + 4
        { 3, { true, 0, 3 } }, // preference group 3
        // No digit above 0 gives no icon, so nothing shows (never the icon a reused cell
        // showed for its previous product).
        { 0, { false, 0, 0 } },
        { -3, { false, 0, 0 } }, // signed digits stay below 1
        { 100, { false, 0, 0 } },
    };
    for (const auto &c : cases) {
        // A qint8 would print as a character, so the trace converts it to a number.
        SCOPED_TRACE(int(c.preference));
        EXPECT_EQ(PreferenceMarkOf(c.preference), c.mark);
    }
}

TEST_F(ListCellTextTest, FlagsLineAndPictureMessage)
{
    // The letters are separate flags in one field: N, S and Q bring isNew, special and the catalog
    // wording of the picture message, while popular and verified stay off.
    ListCellContent cell = BuildListCellContent(pageText("MG-1", "NSQ"), entry(2.5, 1.25, 'C'), 1,
                                                options(lvList));
    EXPECT_TRUE(cell.isNew);
    EXPECT_TRUE(cell.special);
    EXPECT_FALSE(cell.popular);
    EXPECT_FALSE(cell.verified);
    EXPECT_EQ(cell.pictureMessage, QStringLiteral("Picture not provided in catalog"));
    EXPECT_EQ(cell.id, QStringLiteral("1234"));
    // The cell shows only the start of the line, trailing space included; the hint keeps it whole.
    EXPECT_EQ(cell.line, QStringLiteral("Acme "));
    EXPECT_EQ(cell.lineHint, QStringLiteral("Acme Mugs Co"));
    EXPECT_EQ(cell.keywords, QStringLiteral("mug, red"));

    // A supplier's own products: the catalog page in the ID column, no line.
    cell = BuildListCellContent(pageText("MG-1", "V"), entry(2.5, 1.25, 'C'), 1,
                                options(lvList, 'P', 'S'));
    EXPECT_EQ(cell.id, QStringLiteral("12"));
    EXPECT_EQ(cell.line, QString());
    EXPECT_EQ(cell.pictureMessage, QStringLiteral("No picture available"));
    EXPECT_TRUE(cell.verified);
}

} // namespace
