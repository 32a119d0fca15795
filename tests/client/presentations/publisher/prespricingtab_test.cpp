// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/pricing/prespricingtab.h"

#include "client/base/win1252validator.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/publisher/pricing/pricefieldguard.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Drives the pricing grid through its own widgets: key presses, focus-out events and clicks go in,
// and the tests read back the item's fields, the texts shown and the signals sent. A test fills
// the item, builds the tab with makeTab() and binds the item with setItem(); the lookup helpers
// and any signal spy need that tab to exist first. The tab works on the fixture's own item and
// context, so edits show up there directly, and a test can change either between steps. Widget
// names count columns from 1 while the item's arrays count from 0, so "Prc1" is Prc[0].
class PresPricingTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context.prompts = &prompts;
        // Stands in for the password prompt: it records what was asked and answers with
        // passwordGranted as it is at that moment, so a test can refuse first and grant later on
        // the same tab.
        context.featureCheck = [this](int bit, bool quiet) {
            passwordAsks << QPair<int, bool>(bit, quiet);
            return passwordGranted;
        };
    }

    PresPricingTab &makeTab()
    {
        // A second call replaces the tab, and with it the widgets and the target of any spy made
        // earlier; the context and its preferences carry over to the new one.
        tab = std::make_unique<PresPricingTab>(context);
        return *tab;
    }

    QLineEdit *field(const QString &name) const
    {
        QLineEdit *edit = tab->findChild<QLineEdit *>(name);
        // A missing name is reported but the function still returns, because the ASSERT_ macros
        // cannot be used in a function that returns a value.
        EXPECT_NE(edit, nullptr) << name.toStdString();
        return edit;
    }
    QString text(const QString &name) const { return field(name)->text(); }
    QCheckBox *box(const QString &name) const { return tab->findChild<QCheckBox *>(name); }
    QPushButton *button(const QString &name) const { return tab->findChild<QPushButton *>(name); }

    // Types into a field as the user does: the whole text replaced, key by key.
    void type(const QString &name, const QString &typed)
    {
        QLineEdit *edit = field(name);
        // Clearing takes a single Delete. On an empty field it changes nothing, and on a filled
        // one it is one more edit, which the counts of changed() below rely on.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : typed) {
            // The char overload of keyClick() serves plain ASCII. Any other character, such as €,
            // goes in as the text of a key event whose key is unknown.
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
        }
    }
    void leave(const QString &name)
    {
        // The event is sent straight to the field, so it is handled before leave() returns and the
        // field needs neither real focus nor an active window.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(field(name), &out);
    }

    FakePrompts prompts;
    PublisherContext context;
    // One entry per prompt, in order: the feature bit asked for and whether the request was a
    // quiet one.
    QList<QPair<int, bool>> passwordAsks;
    bool passwordGranted = true;
    PresentationItem item;
    // Declared last so that it is destroyed first, while the item and the context it works on
    // still exist.
    std::unique_ptr<PresPricingTab> tab;
};

TEST_F(PresPricingTabTest, TypingWritesTheItemAndShowsTheComputedRows)
{
    makeTab().setItem(&item);
    QSignalSpy changed(tab.get(), &PresPricingTab::changed);

    type(QStringLiteral("Qty1"), QStringLiteral("100"));
    type(QStringLiteral("CatPrc1"), QStringLiteral("12.00"));
    type(QStringLiteral("Prc1"), QStringLiteral("10.00"));
    type(QStringLiteral("Cost1"), QStringLiteral("7.50"));

    EXPECT_EQ(item.Qty[0], "100");
    EXPECT_EQ(item.CatPrc[0], "12.00");
    EXPECT_EQ(item.Prc[0], "10.00");
    EXPECT_EQ(item.Cost[0], "7.50");
    // Each row follows from column 1: save 12.00 - 10.00, profit 10.00 - 7.50, total 100 x 10.00,
    // gross profit 100 x 2.50, and margin 2.50 / 10.00 = 25%.
    EXPECT_EQ(text(QStringLiteral("Save1")), "2.00");
    EXPECT_EQ(text(QStringLiteral("Profit1")), "2.50");
    EXPECT_EQ(text(QStringLiteral("Total1")), "1,000.00");
    EXPECT_EQ(text(QStringLiteral("GrossProfit1")), "250.00");
    EXPECT_EQ(text(QStringLiteral("GPM1")), "25%");
    // A column with nothing in it shows an empty text, not a zero.
    EXPECT_EQ(text(QStringLiteral("Profit2")), "");
    // One recalculation, and one changed(), per keystroke.
    EXPECT_EQ(changed.count(), 3 + 5 + 5 + 4);

    // The tax rate reaches the totals without marking anything.
    changed.clear();
    tab->setTaxRate("8.25");
    // 1,000.00 with 8.25% added. The rate is a setting and not part of the item, so changed() must
    // stay silent or the item would look edited.
    EXPECT_EQ(text(QStringLiteral("Total1")), "1,082.50");
    EXPECT_EQ(changed.count(), 0);

    // A text the item holds as Windows-1252 bytes.
    type(QStringLiteral("CatPrc2"), QStringLiteral("€5"));
    // The euro sign is the byte 0x80 in Windows-1252. The literal is split because the hex escape
    // would otherwise take the 5 as another of its digits.
    EXPECT_EQ(item.CatPrc[1],
              QByteArray("\x80"
                         "5"));
    // Fills the fields from the item again, which shows that the stored byte decodes back to the
    // same character.
    tab->refresh();
    EXPECT_EQ(text(QStringLiteral("CatPrc2")), QStringLiteral("€5"));
}

// Every text typed into the grid keeps to what the presentation file carries, however it
// arrives; so does the price code, typed in upper case.
TEST_F(PresPricingTabTest, TextsKeepToWhatTheFileCarries)
{
    makeTab().setItem(&item);
    QLineEdit *code = field(QStringLiteral("PrCode"));
    int fields = 0;
    for (QLineEdit *edit : tab->findChildren<QLineEdit *>()) {
        // The price code is left to its own check below, since it changes the case of what is
        // typed; read-only and disabled fields cannot be typed into.
        if (edit == code || edit->isReadOnly() || !edit->isEnabled())
            continue;
        ExpectWin1252Field(edit);
        ++fields;
    }
    // Without this the test would pass if the loop found no field to check.
    EXPECT_GT(fields, 0);
    type(QStringLiteral("Qty1"), QStringLiteral("100 \u2603"));
    // The snowman has no Windows-1252 code and is dropped, while the blank typed before it stays.
    EXPECT_EQ(item.Qty[0], "100 ");
    code->clear();
    TypeText(code, QStringLiteral("c\u2603\u00e9"));
    // The snowman is dropped again and the rest is raised to upper case: c becomes C, and é (0xE9)
    // becomes É, the byte 0xC9.
    EXPECT_EQ(item.PrCode, "C\xc9");
    EXPECT_NE(ShownUncarriedNotice(code), QString());
}

TEST_F(PresPricingTabTest, TypedProfitSetsThePriceShownAndStays)
{
    item.Qty[0] = "100";
    item.Prc[0] = "10.00";
    item.Cost[0] = "7.50";
    makeTab().setItem(&item);
    QSignalSpy changed(tab.get(), &PresPricingTab::changed);

    type(QStringLiteral("Profit1"), QStringLiteral("3"));
    // The price is worked backwards as cost plus profit, 7.50 + 3 = 10.50, and is written to the
    // item as well as shown.
    EXPECT_EQ(item.Prc[0], "10.50");
    EXPECT_EQ(text(QStringLiteral("Prc1")), "10.50");
    // The field being typed into keeps the text as typed. Turning it into "3.00" at this point
    // would disturb the user's next key.
    EXPECT_EQ(text(QStringLiteral("Profit1")), "3");
    EXPECT_EQ(text(QStringLiteral("GrossProfit1")), "300.00");
    EXPECT_EQ(text(QStringLiteral("Total1")), "1,050.00");
    // One for the Delete that clears the computed 2.50 and one for the 3; the price set as a
    // result sends no signal of its own.
    EXPECT_EQ(changed.count(), 2);

    // Typing the price shown gives the profit back as computed.
    type(QStringLiteral("Prc1"), QStringLiteral("9"));
    // 9 - 7.50. The typed 3 no longer holds once the price itself is edited, and the computed form
    // with two decimals returns.
    EXPECT_EQ(text(QStringLiteral("Profit1")), "1.50");
}

TEST_F(PresPricingTabTest, CatalogEditOnASynchronisedItemRunsOneRecalculation)
{
    item.PriceAdjustType = "1";
    item.PriceAdjustPercent = "10";
    // The digits name the columns adjusted, and the S makes the adjustment a synchronised one that
    // runs again as catalog prices are edited.
    item.PriceAdjustCols = "12S";
    // Gives column 2 a price to lose, so that the clearing checked at the end can be seen.
    item.Prc[1] = "1.00";
    makeTab().setItem(&item);
    QSignalSpy changed(tab.get(), &PresPricingTab::changed);

    QTest::keyClicks(field(QStringLiteral("CatPrc1")), QStringLiteral("5"));
    // One key gives one signal, although the price of two columns is rewritten along with the
    // catalog price.
    EXPECT_EQ(changed.count(), 1);
    // The catalog price less 10%: 5 - 0.50 = 4.50, which leaves the 0.50 shown as the saving.
    EXPECT_EQ(item.Prc[0], "4.50");
    EXPECT_EQ(text(QStringLiteral("Prc1")), "4.50");
    EXPECT_EQ(text(QStringLiteral("Save1")), "0.50");
    // Column 2 has no catalog price: kind 1 clears its price shown.
    EXPECT_EQ(text(QStringLiteral("Prc2")), "");
}

TEST_F(PresPricingTabTest, ShowingAnItemDerivesAndMarksNothing)
{
    item.UsePrCodeForCost = true;
    item.PrCode = "C";
    item.CatPrc[0] = "2.00";
    // The stored values disagree with the rules on purpose. Code C would derive 1.20 from the
    // catalog price of 2.00, so a 9.99 that survives shows that nothing was derived.
    item.Cost[0] = "9.99";
    item.Prc[0] = "7.00";
    item.PriceAdjustCols = "1S";
    const PresentationItem before = item;
    makeTab();
    // Set up before the item is shown, so that a signal sent while the fields are being filled is
    // caught too.
    QSignalSpy changed(tab.get(), &PresPricingTab::changed);

    tab->setItem(&item);
    tab->refresh();
    tab->setCurrencySymbol(QStringLiteral("€"));

    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(item, before);
    EXPECT_EQ(text(QStringLiteral("Cost1")), "9.99");
    EXPECT_EQ(text(QStringLiteral("Prc1")), "7.00");
    // The rows computed for display are still filled in, here 2.00 - 7.00; they are shown without
    // being written to the item.
    EXPECT_EQ(text(QStringLiteral("Save1")), "-5.00");
    EXPECT_EQ(text(QStringLiteral("PrCode")), "C");
    EXPECT_TRUE(box(QStringLiteral("UsePrCodeForCost"))->isChecked());
    // There are seven of these labels, one more than the price columns, and a change of symbol has
    // to reach each of them.
    for (int n = 1; n <= 7; ++n) {
        const QLabel *symbol = tab->findChild<QLabel *>(QStringLiteral("PrcSymbol%1").arg(n));
        ASSERT_NE(symbol, nullptr) << n;
        EXPECT_EQ(symbol->text(), QStringLiteral("€"));
    }

    // No item: empty and out of reach.
    tab->setItem(nullptr);
    // The tab must also cope with having no item: the fields are emptied, so no text of the
    // previous item stays behind.
    EXPECT_EQ(text(QStringLiteral("Prc1")), "");
    EXPECT_FALSE(tab->isEnabled());
}

TEST_F(PresPricingTabTest, LocksFollowTheSynchronisedAdjustmentAndTheCostFlag)
{
    struct Case
    {
        QByteArray columns;
        bool costFromCode;
    };
    // The lists run with and without S and with the flag both ways. One tab goes through them in
    // turn, so a lock left over from the case before would show.
    const Case cases[]
        = { { "123456", false }, { "123456S", false }, { "", true }, { "1S", true } };
    makeTab();
    for (const Case &c : cases) {
        item.PriceAdjustCols = c.columns;
        item.UsePrCodeForCost = c.costFromCode;
        tab->setItem(&item);
        const bool pricesLocked = c.columns.contains('S');
        for (const QString &row : { QStringLiteral("Prc"), QStringLiteral("Profit") }) {
            // Column 4 is checked even for "1S", which names column 1 alone: the S locks the whole
            // price and profit rows, not just the columns listed.
            QLineEdit *edit = field(row + QStringLiteral("4"));
            EXPECT_EQ(edit->isReadOnly(), pricesLocked) << c.columns.constData();
            EXPECT_EQ(edit->palette().color(QPalette::Base),
                      pricesLocked ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white));
        }
        // The cost row has a lock of its own that depends on the flag; in the third case it is
        // locked while prices stay open.
        EXPECT_EQ(field(QStringLiteral("Cost6"))->isReadOnly(), c.costFromCode);
        // Quantities and catalog prices are what the user enters for the rest to be computed from,
        // so neither lock touches them.
        EXPECT_FALSE(field(QStringLiteral("Qty1"))->isReadOnly());
        EXPECT_FALSE(field(QStringLiteral("CatPrc1"))->isReadOnly());
    }
}

TEST_F(PresPricingTabTest, CostFromCodeSwitchDerivesCostsOnceChecked)
{
    // Three catalog prices against a code of two letters, to show what a column past the end of
    // the code gets.
    item.CatPrc = { "2.00", "2.00", "2.00", "", "", "" };
    item.Cost[0] = "1.75";
    makeTab().setItem(&item);
    QSignalSpy changed(tab.get(), &PresPricingTab::changed);

    QTest::keyClicks(field(QStringLiteral("PrCode")), QStringLiteral("cd"));
    EXPECT_EQ(item.PrCode, "CD");
    EXPECT_EQ(text(QStringLiteral("PrCode")), "CD");
    EXPECT_EQ(item.Cost[0], "1.75"); // not derived while the flag is off

    changed.clear();
    box(QStringLiteral("UsePrCodeForCost"))->click();
    EXPECT_TRUE(item.UsePrCodeForCost);
    // Ticking the box rewrites a whole row of costs, yet counts as one change.
    EXPECT_EQ(changed.count(), 1);
    // From 2.00, the letter C gives 1.20 and D gives 1.30. Column 3 has no letter of its own and
    // comes out the same as column 2.
    EXPECT_EQ(text(QStringLiteral("Cost1")), "1.20");
    EXPECT_EQ(text(QStringLiteral("Cost2")), "1.30");
    EXPECT_EQ(text(QStringLiteral("Cost3")), "1.30");
    EXPECT_TRUE(field(QStringLiteral("Cost1"))->isReadOnly());

    box(QStringLiteral("UsePrCodeForCost"))->click();
    EXPECT_FALSE(item.UsePrCodeForCost);
    EXPECT_EQ(changed.count(), 2);
    // Unticking the box opens the costs for typing again but keeps the derived values; the 1.75
    // from before is not brought back.
    EXPECT_EQ(item.Cost[0], "1.20");
    EXPECT_FALSE(field(QStringLiteral("Cost1"))->isReadOnly());

    // The code-marked-up adjustment takes the derived cost away and keeps it away.
    box(QStringLiteral("UsePrCodeForCost"))->click();
    item.PriceAdjustType = "6";
    // The adjustment is written to the item first and the tab is told afterwards. Choosing kind 6
    // this way clears the flag in the item, whereas merely showing an item of kind 6 leaves its
    // flag alone, as the next test checks.
    tab->priceAdjustmentEdited(6);
    EXPECT_FALSE(item.UsePrCodeForCost);
    EXPECT_FALSE(box(QStringLiteral("UsePrCodeForCost"))->isEnabled());
    item.PriceAdjustType = "1";
    tab->priceAdjustmentEdited(1);
    EXPECT_TRUE(box(QStringLiteral("UsePrCodeForCost"))->isEnabled());
}

// The cost-from-code box follows the item shown, not the adjustment last chosen: an item
// marked up by its code comes up with the box disabled, and the next item sets it afresh.
TEST_F(PresPricingTabTest, CostFromCodeBoxFollowsTheShownItemsAdjustment)
{
    // Kind 6 alternates with other values, so the box has to be both disabled and enabled again by
    // setItem(). An empty kind and one that is no number count as not being 6.
    const struct
    {
        const char *type;
        bool enabled;
    } cases[] = { { "6", false }, { "0", true },  { "6", false }, { "", true },
                  { "x", true },  { "6", false }, { "5", true } };
    // Sized once and never grown, so the address handed to the tab on each pass stays valid.
    std::vector<PresentationItem> items(std::size(cases));
    makeTab();
    for (size_t i = 0; i < items.size(); ++i) {
        PresentationItem &shown = items[i];
        shown.PriceAdjustType = cases[i].type;
        shown.UsePrCodeForCost = true;
        tab->setItem(&shown);
        EXPECT_EQ(box(QStringLiteral("UsePrCodeForCost"))->isEnabled(), cases[i].enabled) << i;
        // Showing changes nothing of the item.
        EXPECT_TRUE(shown.UsePrCodeForCost) << i;
    }
    // The items are local and go before the fixture's tab does, so the tab has to let go of the
    // last one here.
    tab->setItem(nullptr);
}

TEST_F(PresPricingTabTest, LeavingACatalogPriceFillsAnEmptyPriceShown)
{
    item.Prc[1] = "4.00";
    makeTab().setItem(&item);
    QSignalSpy left(tab.get(), &PresPricingTab::quantityLeft);

    type(QStringLiteral("CatPrc1"), QStringLiteral("3.25"));
    type(QStringLiteral("CatPrc2"), QStringLiteral("5.00"));
    leave(QStringLiteral("CatPrc1"));
    leave(QStringLiteral("CatPrc2"));
    // The three columns differ: the first has no price and takes the catalog price, the second has
    // one and keeps it, and the third has no catalog price to copy.
    leave(QStringLiteral("CatPrc3"));
    EXPECT_EQ(item.Prc[0], "3.25");
    EXPECT_EQ(text(QStringLiteral("Prc1")), "3.25");
    EXPECT_EQ(item.Prc[1], "4.00");
    EXPECT_EQ(item.Prc[2], "");

    // A catalog text that is no price is refused, and never copied on first.
    type(QStringLiteral("CatPrc4"), QStringLiteral("3,25"));
    leave(QStringLiteral("CatPrc4"));
    EXPECT_EQ(item.CatPrc[3], "");
    EXPECT_EQ(item.Prc[3], "");
    EXPECT_EQ(text(QStringLiteral("Prc4")), "");

    leave(QStringLiteral("Qty3"));
    // The signal carries the column counted from 1. The catalog fields left earlier must not have
    // sent it, hence a count of one.
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.at(0).at(0).toInt(), 3);
}

// The grid computes only with the number a field shows. A price, cost, catalog price or profit
// typed so that it shows no one number (a ',' that does not part thousands, a second number,
// an exponent, a trailing minus, two points) is refused as the field is left, with the
// notice; one stored so (from a file) is shown as stored and computes nothing until mended.
// A quantity counts by its first number.
TEST_F(PresPricingTabTest, APriceIsComputedOnlyAsTheFieldShowsIt)
{
    struct Case
    {
        const char *what;
        const char *row;
        QByteArray stored; // replaces the row's text before the item is shown, when not null
        QString typed; // typed into the row and left, when not null
        QString shown;
        // What the item must hold in the row afterwards. It is not compared for Profit, which the
        // item does not store.
        QByteArray kept;
        std::array<const char *, 5> computed; // Save, Total, Profit, GrossProfit, GPM
        // Whether a notice about refused text is expected once the field has been left.
        bool told;
    };
    // The rows for the starting values: save 15.00 - 12.50, total 100 x 12.50, profit 12.50 -
    // 10.00, gross profit 100 x 2.50, margin 2.50 / 12.50 = 20%. A refused text must bring these
    // back.
    const std::array<const char *, 5> asBefore { "2.50", "1,250.00", "2.50", "250.00", "20%" };
    // Some results worked out: at $3.00 the profit is 3 - 10 = -7.00 and the margin -7 / 3 =
    // -233%; at -2.00 the margin is -12 / -2, a positive 600%. At 1,250.00 the margin is 1,240 /
    // 1,250 = 99.2%, shown as 99%. A text without a usable number empties just the rows that need
    // it, so a bad cost leaves save and total standing, and a bad quantity leaves save, profit and
    // margin.
    const Case cases[] = {
        { "typed grouping",
          "Prc",
          {},
          u"1,250.00"_s,
          u"1,250.00"_s,
          "1,250.00",
          { "-1,235.00", "125,000.00", "1,240.00", "124,000.00", "99%" },
          false },
        { "typed currency sign",
          "Prc",
          {},
          u"$3.00"_s,
          u"$3.00"_s,
          "$3.00",
          { "12.00", "300.00", "-7.00", "-700.00", "-233%" },
          false },
        { "typed minus",
          "Prc",
          {},
          u"-2.00"_s,
          u"-2.00"_s,
          "-2.00",
          { "17.00", "-200.00", "-12.00", "-1,200.00", "600%" },
          false },
        { "typed one decimal", "Prc", {}, u"12.5"_s, u"12.5"_s, "12.5", asBefore, false },
        { "typed decimal comma", "Prc", {}, u"12,50"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed commas", "Prc", {}, u"1,2,3"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed cost", "Cost", {}, u"10,00"_s, u"10.00"_s, "10.00", asBefore, true },
        { "typed catalog price", "CatPrc", {}, u"15,00"_s, u"15.00"_s, "15.00", asBefore, true },
        { "typed profit", "Profit", {}, u"2,50"_s, u"2.50"_s, {}, asBefore, true },
        { "stored price", "Prc", "12,50", {}, u"12,50"_s, "12,50", { "", "", "", "", "" }, false },
        { "stored cost",
          "Cost",
          "10,00",
          {},
          u"10,00"_s,
          "10,00",
          { "2.50", "1,250.00", "", "", "" },
          false },
        { "stored catalog price",
          "CatPrc",
          "15,00",
          {},
          u"15,00"_s,
          "15,00",
          { "", "1,250.00", "2.50", "250.00", "20%" },
          false },
        { "stored price typed otherwise",
          "Prc",
          "12,50",
          u"12,5"_s,
          u"12,50"_s,
          "12,50",
          { "", "", "", "", "" },
          true },
        { "stored price mended", "Prc", "12,50", u"12.50"_s, u"12.50"_s, "12.50", asBefore, false },
        // A price that shows more than one number, an exponent, a trailing minus or two points
        // is refused typed, and computes nothing stored.
        { "typed range", "Prc", {}, u"10-12"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed short range", "Prc", {}, u"1-2"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed two for", "Prc", {}, u"2 for 25"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed exponent", "Prc", {}, u"1e3"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed exponent 5", "Prc", {}, u"1e5"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed trailing minus", "Prc", {}, u"12-"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed parentheses", "Prc", {}, u"(12.00)"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed two points", "Prc", {}, u"1.2.3"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed two amounts", "Prc", {}, u"$10 - $20"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed blank inside", "Prc", {}, u"12 50"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed fraction", "Prc", {}, u"3 1/2"_s, u"12.50"_s, "12.50", asBefore, true },
        { "typed cost exponent", "Cost", {}, u"1e1"_s, u"10.00"_s, "10.00", asBefore, true },
        { "typed catalog range", "CatPrc", {}, u"15-20"_s, u"15.00"_s, "15.00", asBefore, true },
        { "typed profit range", "Profit", {}, u"2-3"_s, u"2.50"_s, {}, asBefore, true },
        { "typed words after",
          "Prc",
          {},
          u"12.50 ea"_s,
          u"12.50 ea"_s,
          "12.50 ea",
          asBefore,
          false },
        // Words in place of a price show no number: kept, and nothing is computed from them.
        { "typed words only", "Prc", {}, u"Call"_s, u"Call"_s, "Call", { "", "", "", "", "" }, false },
        { "typed own currency mark",
          "Prc",
          {},
          u"$12.50"_s,
          u"$12.50"_s,
          "$12.50",
          asBefore,
          false },
        { "typed blank grouping",
          "Prc",
          {},
          u"1 250"_s,
          u"1 250"_s,
          "1 250",
          { "-1,235.00", "125,000.00", "1,240.00", "124,000.00", "99%" },
          false },
        { "stored range", "Prc", "10-12", {}, u"10-12"_s, "10-12", { "", "", "", "", "" }, false },
        { "stored exponent", "Prc", "1e3", {}, u"1e3"_s, "1e3", { "", "", "", "", "" }, false },
        { "stored parentheses",
          "Prc",
          "(12.00)",
          {},
          u"(12.00)"_s,
          "(12.00)",
          { "", "", "", "", "" },
          false },
        // A quantity is its first number with its groups; one with none computes no total.
        { "typed blank-grouped quantity",
          "Qty",
          {},
          u"1 000"_s,
          u"1 000"_s,
          "1 000",
          { "2.50", "12,500.00", "2.50", "2,500.00", "20%" },
          false },
        { "typed quantity range",
          "Qty",
          {},
          u"100-249"_s,
          u"100-249"_s,
          "100-249",
          asBefore,
          false },
        { "typed quantity and more",
          "Qty",
          {},
          u"250+"_s,
          u"250+"_s,
          "250+",
          { "2.50", "3,125.00", "2.50", "625.00", "20%" },
          false },
        { "typed quantity with exponent",
          "Qty",
          {},
          u"1e3"_s,
          u"1e3"_s,
          "1e3",
          { "2.50", "", "2.50", "", "20%" },
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        item = PresentationItem();
        item.Qty[0] = "100";
        item.CatPrc[0] = "15.00";
        item.Prc[0] = "12.50";
        item.Cost[0] = "10.00";
        const QString row = QString::fromLatin1(c.row);
        // Points at the row of the item under test, and is null for Profit, which is computed and
        // has no place in the item.
        PresentationItem::Columns *stored = row == u"Prc"_s ? &item.Prc
            : row == u"Cost"_s                              ? &item.Cost
            : row == u"CatPrc"_s                            ? &item.CatPrc
            : row == u"Qty"_s                               ? &item.Qty
                                                            : nullptr;
        // A null array means nothing is replaced, which differs from an empty text. A case with
        // stored text must name a row the item holds, because the pointer is used here unchecked.
        if (!c.stored.isNull())
            (*stored)[0] = c.stored;
        // The item is bound after the stored text is in place, so that text arrives as it would
        // from a file and not through the checks on typing.
        makeTab().setItem(&item);
        const QString name = row + u"1"_s;
        if (!c.typed.isNull()) {
            type(name, c.typed);
            // Refusal happens as the field is left; until then the typed text is still in it.
            leave(name);
        }
        EXPECT_EQ(text(name), c.shown);
        if (stored) {
            EXPECT_EQ((*stored)[0], c.kept);
        }
        const char *computedRows[] = { "Save1", "Total1", "Profit1", "GrossProfit1", "GPM1" };
        for (size_t i = 0; i < c.computed.size(); ++i)
            EXPECT_EQ(text(QString::fromLatin1(computedRows[i])),
                      QString::fromLatin1(c.computed[i]))
                << computedRows[i];
        // Checked whichever row was edited. A typed profit writes the price, so a refused one such
        // as 2,50 must still end with the price at 12.50. The comparison with a string_view
        // compares the characters, not the two pointers.
        EXPECT_EQ(item.Prc[0], c.row == std::string_view("Prc") ? c.kept : QByteArray("12.50"));
        if (c.told) {
            // The notice need not be up yet when leave() returns, so it is polled for every 10 ms
            // with a limit of ten seconds.
            QDeadlineTimer limit(10000);
            while (ShownUncarriedNotice(field(name)).isEmpty() && !limit.hasExpired())
                QTest::qWait(10);
            EXPECT_EQ(ShownUncarriedNotice(field(name)), PriceFieldGuard::refusedNotice(c.typed));
            // The refused text is one undo away.
            field(name)->undo();
            // This holds only if the refusal puts the old text back as an edit that can be undone;
            // QLineEdit::setText() would clear the undo history.
            EXPECT_EQ(text(name), c.typed);
        } else {
            // Gives a notice that is waiting in the event queue the chance to appear, so that its
            // absence means something.
            QCoreApplication::processEvents();
            EXPECT_EQ(ShownUncarriedNotice(field(name)), QString());
        }
        // Drops the tab before the next pass overwrites the item it is bound to.
        tab.reset();
    }
}

TEST_F(PresPricingTabTest, ReversingTwiceGivesTheGridBackOnScreen)
{
    item.Qty = { "100", "250", "500", "1000", "", "" };
    item.Prc = { "2.00", "1.80", "1.60", "1.40", "", "" };
    // The 9.00 in column 6 lies past the four filled quantities. It has to stay there while
    // columns 1 to 4 change places.
    item.CatPrc = { "2.50", "2.25", "2.00", "1.75", "", "9.00" };
    item.Cost = { "1.00", "0.90", "0.80", "0.70", "", "" };
    item.PrCode = "ABCD";
    const PresentationItem before = item;
    makeTab().setItem(&item);
    // Takes the name and text of each line edit, computed rows included, so that two snapshots
    // differ if a value is wrong or sits in the wrong column.
    const auto screen = [this] {
        QStringList texts;
        for (const QLineEdit *edit : tab->findChildren<QLineEdit *>())
            texts << edit->objectName() + QLatin1Char('=') + edit->text();
        return texts;
    };
    const QStringList shownBefore = screen();
    QSignalSpy changed(tab.get(), &PresPricingTab::changed);

    button(QStringLiteral("ReverseGridBtn"))->click();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(text(QStringLiteral("Qty1")), "1000");
    EXPECT_EQ(text(QStringLiteral("Qty4")), "100");
    EXPECT_EQ(text(QStringLiteral("CatPrc6")), "9.00");
    // Column 4's figures now stand in column 1: 1.40 - 0.70. The computed rows are worked out
    // afresh after the swap.
    EXPECT_EQ(text(QStringLiteral("Profit1")), "0.70");
    // The code has a letter for each column, so it has to be turned round with them or the letters
    // would belong to the wrong columns.
    EXPECT_EQ(text(QStringLiteral("PrCode")), "DCBA");

    button(QStringLiteral("ReverseGridBtn"))->click();
    EXPECT_EQ(item, before);
    EXPECT_EQ(screen(), shownBefore);
}

TEST_F(PresPricingTabTest, AdvancedViewAsksThePasswordOnlyOnTheWayIn)
{
    // Asks isHidden() and not isVisible(): the tab is never put on screen, so isVisible() would be
    // false in either view.
    const auto costsShown = [this] {
        return !field(QStringLiteral("Cost1"))->isHidden()
            && !field(QStringLiteral("GPM6"))->isHidden()
            && !field(QStringLiteral("Save1"))->isHidden()
            && !box(QStringLiteral("UsePrCodeForCost"))->isHidden();
    };
    // Set before the tab is built, which reads it to choose the view it opens in.
    context.preferences.AdvancedPriceView = false;
    makeTab().setItem(&item);
    QPushButton *view = button(QStringLiteral("PriceView"));
    EXPECT_FALSE(costsShown());
    // costsShown() turns false as soon as one widget is hidden, so the cost field is checked by
    // itself, next to widgets the basic view must keep.
    EXPECT_TRUE(field(QStringLiteral("Cost1"))->isHidden());
    EXPECT_FALSE(field(QStringLiteral("Prc1"))->isHidden());
    EXPECT_FALSE(box(QStringLiteral("PrintCol1"))->isHidden());
    EXPECT_EQ(view->text(), QStringLiteral("» Advanced View"));
    EXPECT_TRUE(passwordAsks.isEmpty());

    passwordGranted = false;
    view->click();
    EXPECT_EQ(passwordAsks, (QList<QPair<int, bool>> { { 64, false } }));
    // A refused password leaves both the view and the stored preference as they were.
    EXPECT_FALSE(costsShown());
    EXPECT_FALSE(context.preferences.AdvancedPriceView);

    passwordGranted = true;
    view->click();
    // The earlier refusal is asked again, and a later grant is not remembered either way: the
    // count grows by one for this click.
    EXPECT_EQ(passwordAsks.size(), 2);
    EXPECT_TRUE(costsShown());
    EXPECT_EQ(view->text(), QStringLiteral("» Basic View"));
    EXPECT_TRUE(context.preferences.AdvancedPriceView);

    view->click();
    // Going back to the basic view asks nothing, so the count stays at two.
    EXPECT_EQ(passwordAsks.size(), 2);
    EXPECT_FALSE(costsShown());

    // The preference, as the window passes it, is the view another item opens in.
    context.preferences.AdvancedPriceView = true;
    makeTab().setItem(&item);
    EXPECT_TRUE(costsShown());
    // Opening in the advanced view because of the preference does not ask either; the password
    // guards the button's switch.
    EXPECT_EQ(passwordAsks.size(), 2);
}

TEST_F(PresPricingTabTest, PrintBoxesAndTheirLink)
{
    item.PrintCol.fill(true);
    makeTab().setItem(&item);
    QPushButton *link = button(QStringLiteral("UncheckAllPrint"));
    const QString uncheck = QStringLiteral("» Uncheck all column print boxes");
    const QString check = QStringLiteral("» Check all column print boxes");
    QSignalSpy changed(tab.get(), &PresPricingTab::changed);
    EXPECT_EQ(link->text(), uncheck);

    link->click();
    EXPECT_EQ(item.PrintCol, (std::array<bool, 6> {}));
    EXPECT_FALSE(box(QStringLiteral("PrintCol4"))->isChecked());
    EXPECT_EQ(link->text(), check);
    // The link clears six boxes but reports one change, not one for each box.
    EXPECT_EQ(changed.count(), 1);

    link->click();
    EXPECT_EQ(item.PrintCol, (std::array<bool, 6> { true, true, true, true, true, true }));
    EXPECT_TRUE(box(QStringLiteral("PrintCol4"))->isChecked());
    EXPECT_EQ(link->text(), uncheck);

    // Unchecking one by one: the link turns only when the last box goes.
    for (int n = 1; n <= 6; ++n) {
        // Going down, the link keeps offering to uncheck while a single box is still ticked.
        box(QStringLiteral("PrintCol%1").arg(n))->click();
        EXPECT_FALSE(item.PrintCol[size_t(n - 1)]);
        EXPECT_EQ(link->text(), n < 6 ? uncheck : check) << n;
    }
    for (int n = 1; n <= 6; ++n) {
        // Going up, it keeps offering to check until the sixth box is ticked. With three boxes
        // ticked the text therefore depends on the way there, so it cannot be worked out from the
        // boxes alone.
        box(QStringLiteral("PrintCol%1").arg(n))->click();
        EXPECT_EQ(link->text(), n < 6 ? check : uncheck) << n;
    }
    // Two clicks on the link and twelve on single boxes, each reported once.
    EXPECT_EQ(changed.count(), 2 + 12);
}

TEST_F(PresPricingTabTest, AdjustmentButtonsAskTheWindow)
{
    makeTab().setItem(&item);
    QSignalSpy pricing(tab.get(), &PresPricingTab::adjustPricingRequested);
    QSignalSpy quantities(tab.get(), &PresPricingTab::adjustQuantitiesRequested);
    QSignalSpy changed(tab.get(), &PresPricingTab::changed);

    button(QStringLiteral("PriceAdjustBtn"))->click();
    EXPECT_EQ(pricing.count(), 1);
    EXPECT_EQ(quantities.count(), 0);
    button(QStringLiteral("QtyAdjustBtn"))->click();
    EXPECT_EQ(quantities.count(), 1);
    // The buttons only pass the request on; nothing in the item has changed yet, so it must not be
    // marked as edited.
    EXPECT_EQ(changed.count(), 0);
    // The ampersand marks the shortcut letter, giving Alt+A and Alt+Q; Qt does not draw it on the
    // button.
    EXPECT_EQ(button(QStringLiteral("PriceAdjustBtn"))->text(), QStringLiteral("&Adjust Pricing"));
    EXPECT_EQ(button(QStringLiteral("QtyAdjustBtn"))->text(), QStringLiteral("Adjust &Quantities"));
}

} // namespace
