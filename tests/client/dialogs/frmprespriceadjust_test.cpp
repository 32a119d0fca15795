// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmprespriceadjust.h"

#include "tests/client/support/decimalfieldcases.h"
#include "tests/client/support/shownboxes.h"
#include "tests/support/fakeprompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The dialog with the results it writes to; the results start as a caller's leftovers, so a
// test sees what was written and what was not.
struct PriceAdjustRun
{
    // The form keeps writing into this object's members, so a run has to stay where it was
    // constructed while its form is in use. The settings are moved in before the form is built,
    // because they are declared before it.
    explicit PriceAdjustRun(PriceAdjustSettings given, const QString &itemNames = QString(),
                            bool itemMode = true, bool allowOtherItems = true)
        : settings(std::move(given))
        , form(std::make_unique<TfrmPresPriceAdjust>(nullptr, applied, applyToNew, chosenItems,
                                                     itemNames, settings, itemMode,
                                                     allowOtherItems))
    { }

    // Collects the line edits found anywhere below the form that can be typed in now. They come in
    // the order of the widget tree, so a caller expecting more than one sorts the names first.
    QList<QLineEdit *> enabledAmounts() const
    {
        QList<QLineEdit *> enabled;
        for (QLineEdit *field : form->findChildren<QLineEdit *>()) {
            if (field->isEnabled())
                enabled.append(field);
        }
        return enabled;
    }

    // Starts true so that a test can see the constructor clear it; afterwards it turns true only
    // through an Apply that went through.
    bool applied = true;
    bool applyToNew = false;
    // Apply adds positions behind this text instead of replacing it, so "earlier\t" with rows 0
    // and 2 chosen becomes "earlier\t0\t2\t".
    QString chosenItems = QStringLiteral("earlier\t");
    PriceAdjustSettings settings;
    std::unique_ptr<TfrmPresPriceAdjust> form;
};

// Builds the settings in their member order. Leaving out the columns gives an empty text, which
// the dialog opens as all six columns.
PriceAdjustSettings adjustment(int type, const QString &percent, const QString &fixed,
                               const QString &columns = QString())
{
    return { type, percent, fixed, columns };
}

// Also pins the numbering the other tests rely on: a kind's number is its index in TypeButtons and
// its button's "tag" property.
TEST(FrmPresPriceAdjustTest, OpensAsCatalogPricesOnEveryColumn)
{
    FakePrompts prompts;
    PriceAdjustRun run(adjustment(0, QString(), QString()));
    TfrmPresPriceAdjust &form = *run.form;
    EXPECT_FALSE(run.applied);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Presentation Price Adjustment"));
    const QStringList names { "StdCatPrice", "CatLess",     "CatPlus",     "NetPlus",
                              "NetPlusProf", "NetProfMarg", "NetPriceCode" };
    ASSERT_EQ(form.TypeButtons.size(), names.size());
    for (int type = 0; type < names.size(); ++type) {
        EXPECT_EQ(form.TypeButtons.at(type)->objectName(), names.at(type));
        // The number stored in the settings is this one, so reordering the buttons would change
        // the meaning of stored adjustments.
        EXPECT_EQ(form.TypeButtons.at(type)->property("tag").toInt(), type);
    }
    EXPECT_EQ(form.NetProfMarg->text(), QStringLiteral("Net cost &with"));
    EXPECT_TRUE(form.StdCatPrice->isChecked());
    // Kind 0 uses catalog prices as they are and has no amount to enter.
    EXPECT_TRUE(run.enabledAmounts().isEmpty());
    EXPECT_TRUE(form.ColAll->isChecked());
    for (QCheckBox *box : form.ColBoxes)
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    // The list counts from 0 and the names from 1, so index 5 is Col6, written as the digit 6.
    EXPECT_EQ(form.ColBoxes.at(5)->objectName(), QStringLiteral("Col6"));
    EXPECT_FALSE(form.KeepPriceAdjustSync->isChecked());
    EXPECT_TRUE(form.KeepPriceAdjustSync->isEnabled());
    // No item names were given, so there is nothing to choose from.
    EXPECT_FALSE(form.ApplyToListBox->isEnabled());
    EXPECT_EQ(form.ApplyBtn->text(), QStringLiteral("&Apply"));

    form.ApplyBtnClick();
    EXPECT_TRUE(run.applied);
    // The settings came in with an empty column text; applying spells it out as the six digits.
    EXPECT_EQ(run.settings.columns, QStringLiteral("123456"));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Each kind opens with its own fields filled and enabled, and Apply writes back the texts of
// those fields only: a leftover percent or amount of another kind is dropped.
TEST(FrmPresPriceAdjustTest, EachKindWritesBackItsOwnFields)
{
    struct Case
    {
        int type;
        // Object names of the fields that must be enabled, in no particular order.
        QStringList fields;
        QString percent;
        QString fixed;
    };
    // Each run starts with percent "10" and amount "2.50". Kind 1 has no fixed field, so "2.50"
    // comes back empty; kind 6 has no fields at all and writes the percent "0" whatever was
    // stored.
    const Case cases[] = {
        { 0, {}, "", "" },
        { 1, { "CatLessPerc" }, "10", "" },
        { 2, { "CatPlusPerc", "CatPlusFixed" }, "10", "2.50" },
        { 3, { "NetPlusPerc", "NetPlusFixed" }, "10", "2.50" },
        { 4, { "NetPlusProfPerc" }, "10", "" },
        { 5, { "NetProfMargPerc", "NetProfMargFixed" }, "10", "2.50" },
        { 6, {}, "0", "" },
    };
    FakePrompts prompts;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        PriceAdjustRun run(adjustment(c.type, "10", "2.50"));
        QStringList enabled;
        for (QLineEdit *field : run.enabledAmounts())
            enabled.append(field->objectName());
        // Both lists are sorted because the widget tree's order need not match the table's.
        enabled.sort();
        QStringList expected = c.fields;
        expected.sort();
        EXPECT_EQ(enabled, expected);
        EXPECT_TRUE(run.form->TypeButtons.at(c.type)->isChecked());

        run.form->ApplyBtnClick();
        EXPECT_TRUE(run.applied);
        EXPECT_EQ(run.settings.type, c.type);
        EXPECT_EQ(run.settings.percent, c.percent);
        EXPECT_EQ(run.settings.fixed, c.fixed);
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Starts at kind 2, which has two fields, and moves to kind 4, which has one, so that both a
// changed and a dropped value can be seen.
TEST(FrmPresPriceAdjustTest, ChoosingAKindMovesTheEnabledFields)
{
    PriceAdjustRun run(adjustment(2, "10", "2.50"));
    TfrmPresPriceAdjust &form = *run.form;
    form.NetPlusProf->click();
    EXPECT_EQ(run.enabledAmounts(), QList<QLineEdit *> { form.NetPlusProfPerc });
    form.NetPlusProfPerc->setText(QStringLiteral("40"));
    form.ApplyBtnClick();
    EXPECT_EQ(run.settings.type, 4);
    EXPECT_EQ(run.settings.percent, QStringLiteral("40"));
    // The "2.50" that came in for kind 2 does not follow to kind 4, which has no fixed amount.
    EXPECT_EQ(run.settings.fixed, QString());
}

// A trailing "S" in the column text stands for the checked sync box. Kind 6 checks and locks that
// box, so "123456" goes in without the letter and comes back as "123456S".
TEST(FrmPresPriceAdjustTest, TheSyncBoxIsForcedOnlyByThePriceCodeKind)
{
    PriceAdjustRun run(adjustment(6, "0", QString(), QStringLiteral("123456")));
    TfrmPresPriceAdjust &form = *run.form;
    EXPECT_TRUE(form.KeepPriceAdjustSync->isChecked());
    EXPECT_FALSE(form.KeepPriceAdjustSync->isEnabled());
    form.ApplyBtnClick();
    EXPECT_EQ(run.settings.columns, QStringLiteral("123456S"));
    EXPECT_EQ(run.settings.percent, QStringLiteral("0"));

    // Leaving the kind frees the box again, still checked.
    PriceAdjustRun other(adjustment(6, "0", QString()));
    // This run starts at kind 6 too, because the box must first have been forced before it can be
    // freed.
    other.form->CatLess->click();
    EXPECT_TRUE(other.form->KeepPriceAdjustSync->isEnabled());
    EXPECT_TRUE(other.form->KeepPriceAdjustSync->isChecked());
}

// The column text is the digits of the checked boxes in rising order, followed by "S" when the
// sync box is checked. Opening and applying must give it back unchanged, except that the empty
// text comes back as "123456".
TEST(FrmPresPriceAdjustTest, ColumnTextsOpenAsTheyWereAndComeBackTheSame)
{
    struct Case
    {
        QString given;
        QString checked; // digits of the checked column boxes
        bool all;
        bool sync;
        QString returned;
    };
    // An empty text and a lone "S" differ: the first means every column, the second no column with
    // the sync box checked. "S" therefore opens with the six boxes and All unchecked and is
    // returned as "S".
    const Case cases[] = {
        { "", "123456", true, false, "123456" },
        { "123456", "123456", true, false, "123456" },
        { "135", "135", false, false, "135" },
        { "135S", "135", false, true, "135S" },
        { "S", "", false, true, "S" },
        { "6", "6", false, false, "6" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        PriceAdjustRun run(adjustment(1, "5", QString(), c.given));
        QString checked;
        for (int n = 0; n < run.form->ColBoxes.size(); ++n) {
            // Box n stands for digit n + 1, so boxes 0, 2 and 4 read "135".
            if (run.form->ColBoxes.at(n)->isChecked())
                checked += QString::number(n + 1);
        }
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(run.form->ColAll->isChecked(), c.all);
        EXPECT_EQ(run.form->KeepPriceAdjustSync->isChecked(), c.sync);
        run.form->ApplyBtnClick();
        EXPECT_EQ(run.settings.columns, c.returned);
    }
}

TEST(FrmPresPriceAdjustTest, AllAndTheSixColumnBoxes)
{
    // Only box 2 starts checked, which leaves five to be checked by hand.
    PriceAdjustRun run(adjustment(0, QString(), QString(), QStringLiteral("2")));
    TfrmPresPriceAdjust &form = *run.form;
    // One by one the boxes never check All, yet all six read as every column.
    for (QCheckBox *box : form.ColBoxes) {
        // A click toggles, so clicking the box that is already checked would clear it.
        if (!box->isChecked())
            box->click();
    }
    EXPECT_FALSE(form.ColAll->isChecked());
    // Columns 3 and 5 are cleared again so that the click on All has something to check.
    form.ColBoxes.at(2)->click();
    form.ColBoxes.at(4)->click();
    // Checking All checks the six and stays checked; unchecking it changes nothing.
    form.ColAll->click();
    // All checks the boxes itself, and those changes must not drop it again the way a user's click
    // on a box does.
    EXPECT_TRUE(form.ColAll->isChecked());
    for (QCheckBox *box : form.ColBoxes)
        EXPECT_TRUE(box->isChecked());
    // All is now off while the six boxes stay checked, so it has to be clicked once more before
    // the next step can show it being dropped.
    form.ColAll->click();
    for (QCheckBox *box : form.ColBoxes)
        EXPECT_TRUE(box->isChecked());
    form.ColAll->click();
    // Any column click drops All again.
    form.ColBoxes.at(0)->click();
    EXPECT_FALSE(form.ColAll->isChecked());
    // The first click cleared column 1 and this one checks it again. Six checked boxes with All
    // unchecked still give "123456".
    form.ColBoxes.at(0)->click();
    form.ApplyBtnClick();
    EXPECT_EQ(run.settings.columns, QStringLiteral("123456"));
}

// At most six characters, typed; a longer stored text stays whole.
TEST(FrmPresPriceAdjustTest, AmountFieldsTakeSixTypedCharacters)
{
    // Kind 2 has its fixed field enabled from the start, so it takes the keys without further
    // steps.
    PriceAdjustRun run(adjustment(2, QString(), QString()));
    QTest::keyClicks(run.form->CatPlusFixed, QStringLiteral("1234567"));
    EXPECT_EQ(run.form->CatPlusFixed->text(), QStringLiteral("123456"));
    // Set from code, the eight characters must survive. QLineEdit applies maxLength to setText as
    // well, so a fixed limit of 6 would cut this text to "12.345".
    PriceAdjustRun stored(adjustment(1, QStringLiteral("12.34567"), QString()));
    EXPECT_EQ(stored.form->CatLessPerc->text(), QStringLiteral("12.34567"));
}

// Every amount takes every key typed (a ',' or a '-' dropped would make the digits after it
// another number) and is read whole when left or applied: what is applied is the number shown,
// written plainly. A stored amount that is no number is shown but not applied until mended.
TEST(FrmPresPriceAdjustTest, AmountsAreTheNumbersTheyShow)
{
    PriceAdjustRun run(adjustment(0, QString(), QString()));
    TfrmPresPriceAdjust &form = *run.form;
    const QList<QLineEdit *> amounts { form.CatLessPerc,     form.CatPlusPerc,
                                       form.CatPlusFixed,    form.NetPlusPerc,
                                       form.NetPlusFixed,    form.NetPlusProfPerc,
                                       form.NetProfMargPerc, form.NetProfMargFixed };
    for (QLineEdit *field : amounts) {
        // The run opened at kind 0, where the amounts are disabled, and a disabled field takes no
        // keys.
        field->setEnabled(true);
        ExpectNumberField(field, DecimalValidator::Kind::SignedAmount);
    }

    // A comma is accepted only as a thousands separator: "1,000" is applied as 1000, while "12,50"
    // and "8,25" are refused. One bad amount refuses the whole adjustment, as in the second row,
    // where the percent is good. Plain writing drops a bare point, "5." to "5", and adds a leading
    // zero, "-.5" to "-0.5".
    const struct
    {
        int type;
        const char *percent;
        const char *fixed;
        const char *appliedPercent; // null: not applied
        const char *appliedFixed;
    } cases[] = {
        { 2, "12,50", "1", nullptr, nullptr },
        { 2, "10", "8,25", nullptr, nullptr },
        { 3, "-.", "", nullptr, nullptr },
        { 1, "5.", "", "5", "" },
        { 5, "-2.5", "-.5", "-2.5", "-0.5" },
        { 2, "1,000", "1,250", "1000", "1250" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.percent);
        // Made before the dialog, and anew in each round, so the count of boxes below belongs to
        // one case.
        FakePrompts prompts;
        PriceAdjustRun stored(
            adjustment(c.type, QString::fromLatin1(c.percent), QString::fromLatin1(c.fixed)));
        stored.applied = false;
        stored.form->ApplyBtnClick();
        EXPECT_EQ(stored.applied, c.appliedPercent != nullptr);
        if (c.appliedPercent) {
            EXPECT_TRUE(prompts.shown.isEmpty());
            EXPECT_EQ(stored.settings.percent, QString::fromLatin1(c.appliedPercent));
            EXPECT_EQ(stored.settings.fixed, QString::fromLatin1(c.appliedFixed));
            continue;
        }
        // Asserted rather than expected, because the next line reads the first entry.
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("Invalid number"));
    }
}

// Typed key by key and applied with a click that leaves the field for Apply: a percent that is
// no number is told and nothing is applied; one that is comes back as its number.
TEST(FrmPresPriceAdjustTest, ATypedPercentIsAppliedAsItsNumber)
{
    // Grouping and sign are handled as for stored amounts, "-1,250" giving "-1250". A trailing
    // zero after the point is kept: "12.50" does not become "12.5".
    const struct
    {
        const char *typed;
        const char *applied; // null: refused
    } cases[] = { { "12,50", nullptr }, { "-1,250", "-1250" }, { "12.50", "12.50" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        FakePrompts prompts;
        PriceAdjustRun run(adjustment(1, QStringLiteral("7"), QString()));
        run.applied = false;
        run.form->show();
        // The typing and leaving below are meant for a window that is really on screen, so the
        // test waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(run.form.get()));
        QLineEdit *field = run.form->CatLessPerc;
        // Selected first, so the typed keys replace the stored "7" instead of joining it.
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.typed));
        LeaveNumberField(field);
        run.form->ApplyBtnClick();
        // For "12,50" the Apply that follows the refusal must not go through either, even though
        // the field ends up showing the valid "7" again.
        EXPECT_EQ(run.applied, c.applied != nullptr);
        if (c.applied) {
            EXPECT_EQ(run.settings.percent, QString::fromLatin1(c.applied));
            EXPECT_TRUE(prompts.shown.isEmpty());
        } else {
            EXPECT_EQ(run.settings.percent, QStringLiteral("7"));
            // One box in total, although the field was both left and applied.
            EXPECT_EQ(ShownBoxes(prompts), QStringList { "information|Invalid number" });
            EXPECT_EQ(field->text(), QStringLiteral("7"));
        }
    }
}

TEST(FrmPresPriceAdjustTest, EnterInAnAmountFieldApplies)
{
    // The percent stays empty throughout, so Enter also shows that kind 3 can be applied with a
    // fixed amount alone.
    PriceAdjustRun run(adjustment(3, QString(), QString()));
    run.form->show();
    QTest::keyClicks(run.form->NetPlusFixed, QStringLiteral("4"));
    QTest::keyClick(run.form->NetPlusFixed, Qt::Key_Return);
    EXPECT_TRUE(run.applied);
    EXPECT_FALSE(run.form->isVisible());
    EXPECT_EQ(run.settings.fixed, QStringLiteral("4"));
}

// A gross margin of 100 % or more has no price: Apply refuses it with a warning and the dialog
// stays, whether the margin was typed or came in stored.
TEST(FrmPresPriceAdjustTest, AMarginOfAHundredOrMoreIsRefused)
{
    // Stored with a margin that is itself too high and with two columns only, so an early write to
    // either would show.
    const PriceAdjustSettings stored = adjustment(5, QStringLiteral("150"), QStringLiteral("1"),
                                                  QStringLiteral("12"));
    // The limit is checked on the number and not on the text: "100.0" equals 100, and "1,000" is
    // read as a thousand.
    for (const QString &margin : QStringList { "100", "150", "100.0", "1,000" }) {
        SCOPED_TRACE(margin.toStdString());
        FakePrompts prompts;
        PriceAdjustRun run(stored);
        run.form->show();
        run.form->NetProfMargPerc->setText(margin);
        // Column 6 is not among the stored "12". If a refused Apply wrote anything back, the
        // columns would change.
        run.form->ColBoxes.at(5)->setChecked(true);
        run.form->ApplyBtn->click();
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.at(0).kind, QStringLiteral("warning"));
        EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("Invalid percentage"));
        EXPECT_EQ(prompts.shown.at(0).text,
                  QStringLiteral("The gross profit margin must be less than 100%."));
        EXPECT_FALSE(run.applied);
        EXPECT_TRUE(run.form->isVisible());
        EXPECT_EQ(run.settings.percent, stored.percent);
        EXPECT_EQ(run.settings.columns, stored.columns);
        EXPECT_EQ(run.chosenItems, QStringLiteral("earlier\t"));

        // Enter in the field is refused alike.
        QTest::keyClick(run.form->NetProfMargPerc, Qt::Key_Enter);
        // Each attempt warns again: one box for the button and one for Enter.
        EXPECT_EQ(prompts.shown.size(), 2);
        EXPECT_FALSE(run.applied);
    }

    FakePrompts prompts;
    PriceAdjustRun run(stored);
    // Starting from the same stored 150, a margin just below the limit goes through, which shows
    // that the refusal depends on the current text alone.
    run.form->NetProfMargPerc->setText(QStringLiteral("99.5"));
    run.form->ApplyBtnClick();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(run.applied);
    EXPECT_EQ(run.settings.percent, QStringLiteral("99.5"));
    EXPECT_EQ(run.settings.fixed, QStringLiteral("1"));
}

// Uses real focus changes, so the window has to be active first. The margin of 100 came in stored
// and is not edited before the first warning.
TEST(FrmPresPriceAdjustTest, LeavingTheMarginFieldChecksIt)
{
    FakePrompts prompts;
    PriceAdjustRun run(adjustment(5, QStringLiteral("100"), QString()));
    TfrmPresPriceAdjust &form = *run.form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.NetProfMargPerc->setFocus(Qt::OtherFocusReason);
    // Moving on to the fixed amount is what triggers the check.
    form.NetProfMargFixed->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.at(0).caption, QStringLiteral("Invalid percentage"));
    // Polled, because the focus may return to the margin only after the event loop has run.
    QTRY_VERIFY(form.NetProfMargPerc->hasFocus());
    EXPECT_FALSE(run.applied);

    // Clicking Apply from the field warns once, not once for leaving and again for applying.
    form.NetProfMargPerc->setText(QStringLiteral("150"));
    // A mouse click is sent here because click() would press the button without moving the focus,
    // and the double warning could not arise.
    QTest::mouseClick(form.ApplyBtn, Qt::LeftButton);
    // One box from leaving the field earlier plus one for this click.
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_FALSE(run.applied);
    EXPECT_TRUE(form.NetProfMargPerc->hasFocus());

    // A margin below 100 leaves quietly.
    form.NetProfMargPerc->setText(QStringLiteral("35"));
    form.NetProfMargFixed->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(form.NetProfMargFixed->hasFocus());
}

TEST(FrmPresPriceAdjustTest, ChosenItemsAreTheCheckedPositions)
{
    // Names are ended by tabs and an empty name ends the list, so "Lost" behind the double tab is
    // not read and three rows remain.
    PriceAdjustRun run(adjustment(1, QStringLiteral("10"), QString()),
                       QStringLiteral("Mugs\tPens\tCaps\t\tLost\t"));
    TfrmPresPriceAdjust &form = *run.form;
    ASSERT_EQ(form.ApplyToListBox->count(), 3);
    EXPECT_EQ(form.ApplyToListBox->item(2)->text(), QStringLiteral("Caps"));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(form.ApplyToListBox->item(row)->checkState(), Qt::Checked);
    // The box that opens the list for choosing is free, but the list itself stays disabled until
    // that box is checked.
    EXPECT_TRUE(form.ApplyToAllBox->isEnabled());
    EXPECT_FALSE(form.ApplyToListBox->isEnabled());
    form.ApplyToAllBox->click();
    EXPECT_TRUE(form.ApplyToListBox->isEnabled());
    form.ApplyToListBox->item(1)->setCheckState(Qt::Unchecked);
    form.ApplyBtnClick();
    // Positions count from 0 and each is followed by a tab. With row 1 unchecked, "0" and "2" are
    // added behind the caller's text.
    EXPECT_EQ(run.chosenItems, QStringLiteral("earlier\t0\t2\t"));
    EXPECT_FALSE(run.applyToNew);

    // The list counts only while its box is checked.
    PriceAdjustRun unchosen(adjustment(1, QStringLiteral("10"), QString()),
                            QStringLiteral("Mugs\tPens\t"));
    unchosen.form->ApplyToAllBox->click();
    // The second click unchecks the box again. Both rows are still checked in the list, yet none
    // is written.
    unchosen.form->ApplyToAllBox->click();
    EXPECT_FALSE(unchosen.form->ApplyToListBox->isEnabled());
    unchosen.form->ApplyToNewBox->click();
    unchosen.form->ApplyBtnClick();
    EXPECT_EQ(unchosen.chosenItems, QStringLiteral("earlier\t"));
    EXPECT_TRUE(unchosen.applyToNew);
}

// Item mode shows the text for a specific item and leaves the box for new items free and
// unchecked; the other mode checks and locks it. The box for other items needs both permission and
// at least one name.
TEST(FrmPresPriceAdjustTest, ModesDecideTheOptionsAndTexts)
{
    struct Case
    {
        bool itemMode;
        bool allowOtherItems;
        QString items;
        bool generalShown;
        bool specificShown;
        bool newChecked;
        bool newEnabled;
        bool allEnabled;
    };
    // The fourth row allows other items but names none, so the box stays disabled.
    const Case cases[] = {
        { true, true, "Mugs\t", false, true, false, true, true },
        { false, true, "Mugs\t", true, false, true, false, true },
        { true, false, "Mugs\t", false, true, false, true, false },
        { true, true, "", false, true, false, true, false },
        // The client record's default: only the adjustment itself.
        { false, false, "", false, false, true, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.itemMode << c.allowOtherItems << c.items.size());
        PriceAdjustRun run(adjustment(0, QString(), QString()), c.items, c.itemMode,
                           c.allowOtherItems);
        TfrmPresPriceAdjust &form = *run.form;
        // The dialog is never shown here, and isVisible() would be false for its children in any
        // case; isHidden() reads what was set on the label itself.
        EXPECT_EQ(!form.GeneralTxt->isHidden(), c.generalShown);
        EXPECT_EQ(!form.SpecificItemTxt->isHidden(), c.specificShown);
        EXPECT_EQ(form.ApplyToNewBox->isChecked(), c.newChecked);
        EXPECT_EQ(form.ApplyToNewBox->isEnabled(), c.newEnabled);
        EXPECT_EQ(form.ApplyToAllBox->isEnabled(), c.allEnabled);
        form.ApplyBtnClick();
        EXPECT_EQ(run.applyToNew, c.newChecked);
        // The box for other items was not checked in these runs, so no positions are added, even
        // where it is enabled.
        EXPECT_EQ(run.chosenItems, QStringLiteral("earlier\t"));
    }
}

// Changes one input of each sort before leaving, so that a value written too early by any of them
// would show up in the results.
TEST(FrmPresPriceAdjustTest, CancelEscapeAndCloseWriteNothingBack)
{
    const PriceAdjustSettings given = adjustment(2, QStringLiteral("10"), QStringLiteral("1"),
                                                 QStringLiteral("12"));
    enum class Way { CancelButton, Escape, CloseBox };
    for (Way way : { Way::CancelButton, Way::Escape, Way::CloseBox }) {
        SCOPED_TRACE(int(way));
        PriceAdjustRun run(given, QStringLiteral("Mugs\tPens\t"), true, true);
        TfrmPresPriceAdjust &form = *run.form;
        form.show();
        // Moves from kind 2 to kind 3, so the type as well as the percent differs from the given
        // settings.
        form.NetPlus->click();
        form.NetPlusPerc->setText(QStringLiteral("30"));
        form.ColAll->click();
        form.KeepPriceAdjustSync->click();
        form.ApplyToAllBox->click();
        form.ApplyToNewBox->click();
        switch (way) {
        case Way::CancelButton: form.CancelBtn->click(); break;
        case Way::Escape: QTest::keyClick(&form, Qt::Key_Escape); break;
        case Way::CloseBox: form.close(); break;
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(run.applied);
        EXPECT_FALSE(run.applyToNew);
        EXPECT_EQ(run.chosenItems, QStringLiteral("earlier\t"));
        EXPECT_EQ(run.settings.type, given.type);
        EXPECT_EQ(run.settings.percent, given.percent);
        EXPECT_EQ(run.settings.fixed, given.fixed);
        EXPECT_EQ(run.settings.columns, given.columns);
    }
    // Nor does an empty column text become "123456" just by opening.
    PriceAdjustRun run(adjustment(0, QString(), QString()));
    run.form->CancelBtnClick();
    EXPECT_EQ(run.settings.columns, QString());
}

} // namespace
