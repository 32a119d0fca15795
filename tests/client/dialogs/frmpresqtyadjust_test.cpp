// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmpresqtyadjust.h"

#include "tests/client/support/decimalfieldcases.h"
#include "tests/client/support/shownboxes.h"
#include "tests/support/fakeprompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The dialog, shown (its showing loads the line), with the results it writes to.
struct QtyAdjustRun
{
    // The line is copied into adjustInfo before the form is built on it, and the form later writes
    // its answer into the same member.
    explicit QtyAdjustRun(const QByteArray &line, bool itemMode = true,
                          bool allowOtherItems = true)
        : adjustInfo(line)
        , form(std::make_unique<TfrmPresQtyAdjust>(nullptr, applied, applyToNew, applyToAll,
                                                   adjustInfo, itemMode, allowOtherItems))
    {
        form->show();
    }

    // Starts true so that the tests can see the dialog clear it without an Apply.
    bool applied = true;
    bool applyToNew = false;
    bool applyToAll = false;
    QByteArray adjustInfo;
    std::unique_ptr<TfrmPresQtyAdjust> form;
};

// A line holds four fields, each ended by a tab: the flag for changing, the new quantity, the flag
// for printing one column and the quantity to print. Missing or empty fields open as 0, and
// applying writes the four in plain form.
TEST(FrmPresQtyAdjustTest, LinesOpenAsTheirFieldsRead)
{
    struct Case
    {
        QByteArray line;
        bool change;
        QString newQty;
        bool printOne;
        QString printQty;
        QByteArray returned; // Apply without changes
    };
    // The last row shows the reading of numbers: " 1" counts as a set flag, "007" becomes 7 and
    // the two missing fields become 0. In the row before it, "2" is no set flag and returns as 0,
    // while "-5" is a number and is kept.
    const Case cases[] = {
        { "", false, "0", false, "0", "0\t0\t0\t0\t" },
        { "1\t250\t0\t\t", true, "250", false, "0", "1\t250\t0\t0\t" },
        { "0\t300\t1\t500\t", false, "300", true, "500", "0\t300\t1\t500\t" },
        // Flags count only as the integer 1; quantities that are no number read 0.
        { "2\tabc\tyes\t-5\t", false, "0", false, "-5", "0\t0\t0\t-5\t" },
        { " 1\t007", true, "7", false, "0", "1\t7\t0\t0\t" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        QtyAdjustRun run(c.line);
        TfrmPresQtyAdjust &form = *run.form;
        EXPECT_FALSE(run.applied);
        EXPECT_EQ(form.ChgQty->isChecked(), c.change);
        EXPECT_EQ(form.NewQty->isEnabled(), c.change);
        // The quantity is filled in whether or not its flag is set; the flag only decides if it
        // can be edited.
        EXPECT_EQ(form.NewQty->text(), c.newQty);
        EXPECT_EQ(form.NoPrintOtherCols->isChecked(), c.printOne);
        EXPECT_EQ(form.PrintQty->isEnabled(), c.printOne);
        EXPECT_EQ(form.PrintQty->text(), c.printQty);
        form.ApplyBtnClick();
        EXPECT_TRUE(run.applied);
        EXPECT_EQ(run.adjustInfo, c.returned);
    }
}

TEST(FrmPresQtyAdjustTest, CaptionsAndStartingState)
{
    QtyAdjustRun run("");
    const TfrmPresQtyAdjust *form = run.form.get();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Presentation Quantity Adjustment"));
    EXPECT_EQ(form->ChgQty->text(),
              QStringLiteral("Change quantity of the appropriate column to "));
    EXPECT_EQ(form->NoPrintOtherCols->text(), QStringLiteral("Only print the column for quantity"));
    EXPECT_EQ(form->ApplyToAllBox->text(),
              QStringLiteral("Apply to all items currently in this presentation"));
    EXPECT_EQ(form->NewQty->objectName(), QStringLiteral("NewQty"));
    EXPECT_EQ(form->PrintQty->objectName(), QStringLiteral("PrintQty"));
    EXPECT_EQ(form->CancelBtn->text(), QStringLiteral("&Cancel"));
    EXPECT_FALSE(form->NewQty->isEnabled());
    EXPECT_FALSE(form->PrintQty->isEnabled());
}

// A flag and its quantity go back independently, so unchecking a box loses neither the typed
// number nor an emptied field.
TEST(FrmPresQtyAdjustTest, BoxesEnableTheirQuantitiesAndTypedTextsGoBack)
{
    QtyAdjustRun run("0\t0\t0\t0\t");
    TfrmPresQtyAdjust &form = *run.form;
    form.ChgQty->click();
    EXPECT_TRUE(form.NewQty->isEnabled());
    form.NewQty->setText(QStringLiteral("1200"));
    form.NoPrintOtherCols->click();
    EXPECT_TRUE(form.PrintQty->isEnabled());
    form.PrintQty->clear();
    // Unchecked again, the typed quantity still goes back.
    form.ChgQty->click();
    EXPECT_FALSE(form.NewQty->isEnabled());
    form.ApplyBtn->click();
    // The emptied print quantity goes back empty and not as "0", which is how a missing one would
    // open.
    EXPECT_EQ(run.adjustInfo, QByteArray("0\t1200\t1\t\t"));
    EXPECT_FALSE(form.isVisible());
}

// The quantities take every key typed (a '.' dropped would make "12.5" 125) and are read whole
// when left or applied; what goes back is the number shown. Enter applies.
TEST(FrmPresQtyAdjustTest, QuantitiesAreWholeNumbersAndEnterApplies)
{
    // Both flags are set so that both fields are enabled and can take keys.
    QtyAdjustRun run("1\t\t1\t\t");
    TfrmPresQtyAdjust &form = *run.form;
    for (QLineEdit *quantity : { form.NewQty, form.PrintQty })
        ExpectNumberField(quantity, DecimalValidator::Kind::Count);
    QTest::keyClicks(form.NewQty, QStringLiteral("1,000"));
    QTest::keyClicks(form.PrintQty, QStringLiteral("12345678"));
    EXPECT_EQ(form.PrintQty->text(), QStringLiteral("123456"));
    // Enter in one field applies the other as well: "1,000" is written as 1000, and the print
    // quantity keeps the six characters that fitted.
    QTest::keyClick(form.PrintQty, Qt::Key_Return);
    EXPECT_TRUE(run.applied);
    EXPECT_EQ(run.adjustInfo, QByteArray("1\t1000\t1\t123456\t"));

    QtyAdjustRun other("1\t5\t0\t0\t");
    // The keypad key in the other field does the same, here with nothing changed.
    QTest::keyClick(other.form->NewQty, Qt::Key_Enter);
    EXPECT_TRUE(other.applied);
    EXPECT_EQ(other.adjustInfo, QByteArray("1\t5\t0\t0\t"));

    // "12.5" is no quantity: told, nothing applied.
    FakePrompts prompts;
    QtyAdjustRun refused("1\t5\t0\t0\t");
    refused.applied = false;
    // Without selecting first, the keys would be added to the stored 5 instead of replacing it.
    refused.form->NewQty->selectAll();
    QTest::keyClicks(refused.form->NewQty, QStringLiteral("12.5"));
    QTest::keyClick(refused.form->NewQty, Qt::Key_Enter);
    EXPECT_FALSE(refused.applied);
    // The line keeps its old quantity; the refused text leaves no trace in it.
    EXPECT_EQ(refused.adjustInfo, QByteArray("1\t5\t0\t0\t"));
    EXPECT_EQ(ShownBoxes(prompts), QStringList { "information|Invalid quantity" });
}

// Without item mode the box for new items is checked and locked. Whether the box for items already
// in the presentation is free depends on allowOtherItems alone, as no list of names is involved.
TEST(FrmPresQtyAdjustTest, ModesDecideTheOptionsAndTexts)
{
    struct Case
    {
        bool itemMode;
        bool allowOtherItems;
        bool generalShown;
        bool specificShown;
        bool newChecked;
        bool newEnabled;
        bool allEnabled;
    };
    const Case cases[] = {
        { true, true, false, true, false, true, true },
        { false, true, true, false, true, false, true },
        { true, false, false, true, false, true, false },
        { false, false, false, false, true, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.itemMode << c.allowOtherItems);
        QtyAdjustRun run("", c.itemMode, c.allowOtherItems);
        TfrmPresQtyAdjust &form = *run.form;
        EXPECT_EQ(!form.GeneralTxt->isHidden(), c.generalShown);
        EXPECT_EQ(!form.SpecificItemTxt->isHidden(), c.specificShown);
        EXPECT_EQ(form.ApplyToNewBox->isChecked(), c.newChecked);
        EXPECT_EQ(form.ApplyToNewBox->isEnabled(), c.newEnabled);
        EXPECT_EQ(form.ApplyToAllBox->isEnabled(), c.allEnabled);
        if (c.allEnabled)
            form.ApplyToAllBox->click();
        form.ApplyBtnClick();
        EXPECT_EQ(run.applyToNew, c.newChecked);
        // The box was clicked wherever it was enabled, so the result is true in just those modes.
        EXPECT_EQ(run.applyToAll, c.allEnabled);
    }
}

// The changes before leaving touch a quantity, a flag and both scope boxes, so each result the
// dialog could write has something to differ by.
TEST(FrmPresQtyAdjustTest, CancelEscapeAndCloseWriteNothingBack)
{
    enum class Way { CancelButton, Escape, CloseBox };
    for (Way way : { Way::CancelButton, Way::Escape, Way::CloseBox }) {
        SCOPED_TRACE(int(way));
        QtyAdjustRun run("1\t250\t0\t\t");
        TfrmPresQtyAdjust &form = *run.form;
        form.NewQty->setText(QStringLiteral("999"));
        form.NoPrintOtherCols->click();
        form.ApplyToAllBox->click();
        form.ApplyToNewBox->click();
        switch (way) {
        case Way::CancelButton: form.CancelBtn->click(); break;
        case Way::Escape: QTest::keyClick(&form, Qt::Key_Escape); break;
        case Way::CloseBox: form.close(); break;
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(run.applied);
        EXPECT_FALSE(run.applyToAll);
        EXPECT_FALSE(run.applyToNew);
        // The bytes must be the very ones given, with the last field still empty. An Apply of the
        // unchanged line would have turned it into "1\t250\t0\t0\t".
        EXPECT_EQ(run.adjustInfo, QByteArray("1\t250\t0\t\t"));
    }
}

} // namespace
