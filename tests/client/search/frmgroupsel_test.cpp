// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/frmgroupsel.h"

#include "client/base/settings.h"
#include "tests/support/testdata.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Checks the supplier group dialog, which works on a text owned by its caller: it reads the text
// when it opens, lets the buttons and boxes change only its own state, and writes the text back on
// OK. Each test builds the dialog on a local string, clicks its widgets and compares the string
// afterwards. The group labels come from the global Settings, so the fixture saves them, clears
// the labels for each test and restores everything at the end. The last test goes through
// ChooseSupplierGroups, which runs the dialog modally.
class FrmGroupSelTest : public ::testing::Test
{
protected:
    FrmGroupSelTest()
        : m_saved(Settings)
    {
        // Without labels the boxes carry their numbered captions, whatever Settings held before.
        Settings.PrefGroupLabel = {};
    }
    // Restoring in the destructor also covers a test that stops at a failed assertion.
    ~FrmGroupSelTest() override { Settings = m_saved; }

    // Gives one digit for each checked box in ascending order: boxes 1 and 4 give "14". Box 0 is
    // Unassigned, and 1 to 5 are the numbered groups.
    static QString checkedGroups(const TfrmGroupSel &form)
    {
        QString digits;
        for (int group = 0; group < 6; ++group) {
            if (form.Groups[group]->isChecked())
                digits += QChar(u'0' + group);
        }
        return digits;
    }

private:
    userrec m_saved;
};

TEST_F(FrmGroupSelTest, OpensOnTheCallersTextAndOkWritesItBack)
{
    // The leading E selects Exclude, and the numbers name the boxes to check, here 1 and 4.
    QString selection = QStringLiteral("E1,4");
    TfrmGroupSel form(nullptr, &selection);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Supplier Group Selection"));
    EXPECT_EQ(form.PrintWhatGroup->title(), QStringLiteral(" Supplier Groups "));
    EXPECT_EQ(form.Label1->text(),
              QStringLiteral("Select one or more  supplier preference groups to include in or "
                             "exclude from the search."));
    EXPECT_TRUE(form.Exclude->isChecked());
    EXPECT_FALSE(form.Include->isChecked());
    EXPECT_EQ(checkedGroups(form), QStringLiteral("14"));
    EXPECT_EQ(form.Groups[0]->text(), QStringLiteral("&Unassigned"));
    EXPECT_EQ(form.Groups[0]->toolTip(),
              QStringLiteral("Check this box to include suppliers not in a group"));
    EXPECT_EQ(form.Groups[2]->toolTip(), QStringLiteral("Check this box to include this group"));

    // Shown first, so that being hidden after the click proves that OK closed it.
    form.show();
    form.OKBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(selection, QStringLiteral("E1,4"));
}

// The dialog only writes what it would write itself, whatever form the caller's text had.
TEST_F(FrmGroupSelTest, OkRewritesALenientTextInTheDialogsForm)
{
    // A leading space, semicolons and any order are accepted. Without an E the dialog opens on
    // Include, and OK writes the numbers sorted and with commas: "0,3,5".
    QString selection = QStringLiteral(" 5;0;3");
    TfrmGroupSel form(nullptr, &selection);
    EXPECT_TRUE(form.Include->isChecked());
    EXPECT_EQ(checkedGroups(form), QStringLiteral("035"));
    form.OKBtn->click();
    EXPECT_EQ(selection, QStringLiteral("0,3,5"));
}

TEST_F(FrmGroupSelTest, ButtonsEditTheBoxesAndOkFollowsThem)
{
    const struct
    {
        const char *start;
        const char *clicks; // a: All, c: Clear, e: Exclude, i: Include, digit: toggles a box
        const char *boxes;
        const char *written;
    } cases[] = {
        { "", "a", "12345", "1,2,3,4,5" }, // All leaves Unassigned unchecked...
        { "0", "a", "012345", "0,1,2,3,4,5" }, // ...and checked
        { "0,2", "c", "", "" }, // Clear unchecks Unassigned too
        { "E2", "2", "", "" }, // Exclude of nothing is no choice
        { "", "e", "", "" },
        { "1", "e03", "013", "E0,1,3" },
        { "E0,1", "i", "01", "0,1" },
        { "3", "ca5", "1234", "1,2,3,4" },
    };
    for (const auto &c : cases) {
        QString selection = QString::fromLatin1(c.start);
        TfrmGroupSel form(nullptr, &selection);
        form.show();
        // The clicks run from left to right. For "3" with "ca5", Clear empties the boxes, All
        // checks 1 to 5 and the digit unchecks 5, which leaves "1234".
        for (const char *click = c.clicks; *click; ++click) {
            switch (*click) {
            case 'a':
                form.AllBtn->click();
                break;
            case 'c':
                form.ClearBtn->click();
                break;
            case 'e':
                form.Exclude->click();
                break;
            case 'i':
                form.Include->click();
                break;
            default:
                // A digit is the index of its box, so the table may only use 0 to 5.
                form.Groups[*click - '0']->click();
                break;
            }
        }
        EXPECT_EQ(checkedGroups(form), QString::fromLatin1(c.boxes)) << c.start << " " << c.clicks;
        // The clicks must not reach the caller's text; it still holds the start value until OK.
        EXPECT_EQ(selection, QString::fromLatin1(c.start)) << "written before OK";
        form.OKBtn->click();
        EXPECT_EQ(selection, QString::fromLatin1(c.written)) << c.start << " " << c.clicks;
    }
}

TEST_F(FrmGroupSelTest, CancelEscAndCloseLeaveTheTextAsItWas)
{
    for (const char *how : { "cancel", "esc", "close" }) {
        QString selection = QStringLiteral("E0,2");
        TfrmGroupSel form(nullptr, &selection);
        form.show();
        // These edits would be written as "4", so a close that wrote the text back could not pass
        // unnoticed.
        form.Include->click();
        form.ClearBtn->click();
        form.Groups[4]->click();
        if (QByteArray(how) == "cancel")
            form.CancelBtn->click();
        else if (QByteArray(how) == "esc")
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            form.close();
        EXPECT_FALSE(form.isVisible()) << how;
        EXPECT_EQ(form.result(), QDialog::Rejected) << how;
        EXPECT_EQ(selection, QStringLiteral("E0,2")) << how;
    }
}

TEST_F(FrmGroupSelTest, GroupLabelsFromTheSettingsReplaceTheNumberedCaptions)
{
    // The first label belongs to group 1; Unassigned has none. An empty label keeps the numbered
    // caption with its shortcut letter, while a labelled caption has no shortcut.
    Settings.PrefGroupLabel = { QStringLiteral("Favourites"), QString(), QString(),
                                QStringLiteral("Local"), QString() };
    QString selection;
    TfrmGroupSel form(nullptr, &selection);
    const QStringList captions { "&Unassigned", "Group 1 - Favourites", "Group &2",
                                 "Group &3",    "Group 4 - Local",      "Group &5" };
    for (int group = 0; group < 6; ++group) {
        EXPECT_EQ(form.Groups[group]->text(), captions.at(group));
        EXPECT_EQ(form.Groups[group]->objectName(), QStringLiteral("Group%1").arg(group));
    }
    // An empty text opens on Include with no box checked.
    EXPECT_TRUE(form.Include->isChecked());
    EXPECT_EQ(checkedGroups(form), QString());
}

TEST_F(FrmGroupSelTest, ChooseSupplierGroupsSaysWhetherTheUserConfirmed)
{
    QString selection = QStringLiteral("2");
    const TfrmGroupSel *shown = nullptr;
    // ChooseSupplierGroups does not return until its dialog closes, so the clicks are queued
    // beforehand and run once the dialog's event loop is going.
    QTimer::singleShot(0, [&] {
        shown = frmGroupSel;
        ASSERT_NE(frmGroupSel, nullptr);
        frmGroupSel->Groups[5]->click();
        frmGroupSel->OKBtn->click();
    });
    EXPECT_TRUE(ChooseSupplierGroups(nullptr, selection));
    // Shows that the queued clicks really met a dialog. The pointer is only compared here, never
    // followed, since the call has already returned.
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(frmGroupSel, nullptr);
    EXPECT_EQ(selection, QStringLiteral("2,5"));

    QTimer::singleShot(0, [] {
        ASSERT_NE(frmGroupSel, nullptr);
        frmGroupSel->ClearBtn->click();
        frmGroupSel->CancelBtn->click();
    });
    // The second run starts from "2,5"; the boxes cleared before Cancel must not change it.
    EXPECT_FALSE(ChooseSupplierGroups(nullptr, selection));
    EXPECT_EQ(selection, QStringLiteral("2,5"));
}

} // namespace
