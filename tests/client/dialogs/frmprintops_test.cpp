// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmprintops.h"

#include "client/base/featurepassword.h"
#include "client/base/settings.h"
#include "client/print/printopslayout.h"
#include "common/passwordhash.h"
#include "tests/support/fakeprompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The value of PasswordFor with no feature protected.
constexpr int NoneProtected = 17825792;

// Names the boxes whose enabled state equals the flag, in the order of the given list; the result
// is empty when none matches. isEnabled() also works for a form that has not been shown.
QStringList namesOf(const QList<QCheckBox *> &boxes, bool enabled)
{
    QStringList names;
    for (const QCheckBox *box : boxes) {
        if (box->isEnabled() == enabled)
            names << box->objectName();
    }
    return names;
}

// Starts each test with nothing protected, all field bits clear and the brief type 'B', and
// restores the global Settings at the end. Tests that need password gates call protect() before
// they open a form.
class FrmPrintOpsTest : public ::testing::Test
{
protected:
    // Hashing is slow on purpose; one hash serves every case.
    static void SetUpTestSuite()
    {
        s_hash = QString::fromLatin1(PasswordHash::hash(QStringLiteral("Secret")));
    }

    // Settings is copied before the body changes it, so the destructor can put back the values
    // from before the test.
    FrmPrintOpsTest()
        : m_saved(Settings)
    {
        Settings.PasswordHash.clear();
        Settings.PasswordFor = NoneProtected;
        Settings.UnlockedFeatures = 0;
        Settings.PrintListOps = 0;
        Settings.PrintOpsRptType = 'B';
    }
    ~FrmPrintOpsTest() override { Settings = m_saved; }

    // Replaces the whole set of protected features instead of adding to it. It leaves
    // UnlockedFeatures alone, so a test that needs the features locked again must clear that field
    // itself.
    static void protect(int features)
    {
        Settings.PasswordHash = s_hash;
        Settings.PasswordFor = NoneProtected | features;
    }

    // The order matters: some tests compare the resulting names with a literal list without
    // sorting first.
    static QList<QCheckBox *> fieldBoxes(const TfrmPrintOps &form)
    {
        return { form.PrintSuppContactBox, form.PrintNetsBox,    form.PrintPrCodeBox,
                 form.PrintItemNumBox,     form.PrintRatingsBox, form.PrintSuppBasicBox,
                 form.PrintListPricesBox };
    }

    FakePrompts prompts;
    static QString s_hash;

private:
    userrec m_saved;
};

QString FrmPrintOpsTest::s_hash;

TEST_F(FrmPrintOpsTest, BuildsTheGroupsFromTheLastChoices)
{
    Settings.PrintListOps = 0x02 | 0x40; // nets and list prices left out
    // The second argument hides the report type and field groups, the third allows the tagged
    // items, and the letter picks the window title.
    TfrmPrintOps form(nullptr, false, false, 'P');
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Print Report Options"));
    EXPECT_EQ(form.RptSelGroup->title(), QStringLiteral(" Report Selections "));
    EXPECT_EQ(form.RptTypeGroup->title(), QStringLiteral(" Report Type "));
    EXPECT_EQ(form.FieldOpsGroup->title(), QStringLiteral(" Field Options "));
    EXPECT_EQ(form.PrintSuppContactBox->text(), QStringLiteral("Include Supplier &Contact Info"));
    EXPECT_EQ(form.PrintSuppBasicBox->text(), QStringLiteral("Include S&upplier Basic Info"));
    EXPECT_EQ(form.PrintListPricesBox->text(),
              QStringLiteral("Include &List Pricing (if different)"));
    EXPECT_TRUE(form.RptTypeGroup->isVisible());
    EXPECT_TRUE(form.FieldOpsGroup->isVisible());
    EXPECT_FALSE(form.Accepted);

    EXPECT_TRUE(form.PrintAll->isChecked());
    // The third argument was false, so the tagged items cannot be chosen and PrintAll is the
    // starting choice.
    EXPECT_FALSE(form.PrintSelected->isEnabled());
    EXPECT_TRUE(form.BriefRpt->isChecked());
    QStringList unchecked;
    for (const QCheckBox *box : fieldBoxes(form)) {
        if (!box->isChecked())
            unchecked << box->objectName();
    }
    // 0x42 has the bits 0x02 and 0x40 set, and a set bit unchecks its box. The names come in
    // fieldBoxes order.
    EXPECT_EQ(unchecked, QStringList({ "PrintNetsBox", "PrintListPricesBox" }));

    // With the tagged items allowed, they are the first choice.
    TfrmPrintOps tagged(nullptr, false, true, 'X');
    EXPECT_EQ(tagged.windowTitle(), QStringLiteral("Report Options"));
    EXPECT_TRUE(tagged.PrintSelected->isEnabled());
    EXPECT_TRUE(tagged.PrintSelected->isChecked());
    EXPECT_FALSE(tagged.PrintAll->isChecked());
}

TEST_F(FrmPrintOpsTest, ReportTypeEnablesItsFieldsAtOpeningAndOnClick)
{
    // The seven boxes fall into three sets: enabled for all types, enabled from the extended type
    // up, and enabled for the detail type only.
    const QStringList always { "PrintItemNumBox", "PrintSuppBasicBox" };
    const QStringList fromExtended { "PrintSuppContactBox", "PrintNetsBox", "PrintPrCodeBox" };
    const QStringList detailOnly { "PrintRatingsBox", "PrintListPricesBox" };
    struct Case
    {
        char type;
        QStringList disabled;
    };
    const Case cases[] = {
        { 'B', fromExtended + detailOnly },
        { 'E', detailOnly },
        { 'D', {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        Settings.PrintOpsRptType = c.type;
        // The form is not shown or clicked here, so the enabled states must already be right when
        // the constructor returns.
        TfrmPrintOps form(nullptr, false, false, 'P');
        QStringList disabled = namesOf(fieldBoxes(form), false);
        QStringList expected = c.disabled;
        // Sorting both lists makes the comparison depend on which boxes are disabled and not on
        // their order.
        disabled.sort();
        expected.sort();
        EXPECT_EQ(disabled, expected);
    }

    Settings.PrintOpsRptType = 'B';
    TfrmPrintOps form(nullptr, false, false, 'P');
    form.show();
    // One open form goes from brief to detail, extended and brief again, so the clicks must both
    // enable boxes and disable them again.
    form.DetailRpt->click();
    EXPECT_TRUE(namesOf(fieldBoxes(form), false).isEmpty());
    form.ExtendedRpt->click();
    QStringList disabled = namesOf(fieldBoxes(form), false);
    disabled.sort();
    EXPECT_EQ(disabled, QStringList({ "PrintListPricesBox", "PrintRatingsBox" }));
    form.BriefRpt->click();
    EXPECT_EQ(namesOf(fieldBoxes(form), true), always);
}

TEST_F(FrmPrintOpsTest, OkStoresTheUncheckedBitsAndTheChoices)
{
    Settings.PrintOpsRptType = 'D';
    // All boxes start unchecked, so the two checked below are the only bits that OK may clear.
    Settings.PrintListOps = 0x7F;
    TfrmPrintOps form(nullptr, false, true, 'E');
    form.show();
    form.PrintNetsBox->setChecked(true);
    form.PrintItemNumBox->setChecked(true);
    form.PrintFirst->click();
    // A box disabled by the brief list still counts with its check state.
    form.BriefRpt->click();
    form.OKBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Accepted);
    EXPECT_EQ(form.ReportType, 'B');
    EXPECT_EQ(form.Selection, 'F');
    // Checking nets and item numbers clears 0x02 and 0x08, which leaves 0x75. Nets counts although
    // the brief type had disabled its box before OK.
    EXPECT_EQ(Settings.PrintListOps, 0x7F & ~(0x02 | 0x08));
    EXPECT_EQ(Settings.PrintOpsRptType, 'B');
    EXPECT_TRUE(prompts.shown.isEmpty());

    // A new form reads back what OK stored: the nets box is checked from its cleared bit, yet
    // disabled because the stored type is brief.
    TfrmPrintOps again(nullptr, false, true, 'E');
    EXPECT_TRUE(again.PrintNetsBox->isChecked());
    EXPECT_FALSE(again.PrintNetsBox->isEnabled());
    EXPECT_TRUE(again.BriefRpt->isChecked());
}

TEST_F(FrmPrintOpsTest, CancelLeavesTheSettingsAlone)
{
    Settings.PrintListOps = 0x10;
    Settings.PrintOpsRptType = 'E';
    TfrmPrintOps form(nullptr, false, false, 'S');
    form.show();
    // Both a field box and the report type are changed before Cancel, so a form that wrote to
    // Settings too early would fail the checks below.
    form.PrintNetsBox->setChecked(false);
    form.DetailRpt->click();
    form.CancelBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Accepted);
    EXPECT_EQ(Settings.PrintListOps, 0x10);
    EXPECT_EQ(Settings.PrintOpsRptType, 'E');
}

// Net prices are asked first, then supplier information; a refusal keeps the window open and
// changes nothing, and a later OK asks again only for what is still locked.
TEST_F(FrmPrintOpsTest, PasswordGatesOfTheExtendedAndDetailReports)
{
    using namespace FeatureBit;
    // One row is a single OK: the report type clicked, the two protected boxes, the passwords
    // typed, whether the form closes and how many prompts appear.
    struct Case
    {
        const char *name;
        char type;
        bool nets, contact;
        QStringList typed; // when they run out the user cancels
        bool closes;
        int asked;
    };
    const QStringList right { QStringLiteral("Secret") };
    const QStringList twice { QStringLiteral("Secret"), QStringLiteral("Secret") };
    // clang-format off
    const Case cases[] = {
        {"detail, nets cancelled",           'D', true,  true,  {},    false, 1},
        {"detail, contact cancelled",        'D', true,  true,  right, false, 2},
        {"detail, both passed",              'D', true,  true,  twice, true,  2},
        {"extended, contact only",           'E', false, true,  right, true,  1},
        {"extended, nets cancelled",         'E', true,  false, {},    false, 1},
        {"extended, nothing checked",        'E', false, false, {},    true,  0},
        {"brief list never asks",            'B', true,  true,  {},    true,  0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each row makes shown.size() count the prompts of that row alone.
        FakePrompts local;
        local.passwords = c.typed;
        protect(NetPrices | SupplierInfo);
        // A password that passes unlocks its feature in Settings, so without this reset a later
        // row would see fewer prompts than it expects.
        Settings.UnlockedFeatures = 0;
        Settings.PrintListOps = 0x7F;
        Settings.PrintOpsRptType = 'B';
        TfrmPrintOps form(nullptr, false, false, 'P');
        form.show();
        (c.type == 'D'       ? form.DetailRpt
             : c.type == 'E' ? form.ExtendedRpt
                             : form.BriefRpt)
            ->click();
        // The boxes are set after the report type is clicked. In the brief row they are disabled
        // but still take the check state, which shows that the type, not the check state alone,
        // decides whether OK asks.
        form.PrintNetsBox->setChecked(c.nets);
        form.PrintSuppContactBox->setChecked(c.contact);
        form.OKBtn->click();
        EXPECT_EQ(local.shown.size(), c.asked);
        EXPECT_EQ(form.isVisible(), !c.closes);
        EXPECT_EQ(form.Accepted, c.closes);
        // After a refusal the type must still be the 'B' set above, even though another type was
        // clicked.
        EXPECT_EQ(Settings.PrintOpsRptType, c.closes ? c.type : 'B');
        // Starting from 0x7F, including nets clears 0x02 and including contact clears 0x01. With
        // both the result is 0x7C, and the brief row stores it as well.
        const int shownOps = 0x7F & ~((c.nets ? 0x02 : 0) | (c.contact ? 0x01 : 0));
        EXPECT_EQ(Settings.PrintListOps, c.closes ? shownOps : 0x7F);
    }

    // After a refusal the user may try again: what passed before stays unlocked.
    protect(NetPrices | SupplierInfo);
    Settings.UnlockedFeatures = 0;
    Settings.PrintOpsRptType = 'D';
    // Zero opens the form with both protected boxes checked, so the first OK needs two passwords
    // but finds one.
    Settings.PrintListOps = 0;
    FakePrompts retry;
    retry.passwords = right;
    TfrmPrintOps form(nullptr, false, false, 'P');
    form.show();
    form.OKBtn->click();
    EXPECT_TRUE(form.isVisible());
    // Net prices passed before the supplier prompt was cancelled. The unlock is kept although the
    // form stayed open and stored nothing.
    EXPECT_EQ(Settings.UnlockedFeatures, NetPrices);
    // The first password has been used up, so one more is queued for the supplier prompt.
    retry.passwords = right;
    form.OKBtn->click();
    EXPECT_FALSE(form.isVisible());
    // Two prompts came from the first OK and one from the second, which skipped the net prices
    // already unlocked.
    EXPECT_EQ(retry.shown.size(), 3);
    EXPECT_EQ(Settings.UnlockedFeatures, NetPrices | SupplierInfo);
}

// With the type hidden, OK takes only the selection. The stored 'D' and 0x40 include both
// protected parts, so the empty prompt list shows that the gates are skipped and not merely
// unneeded.
TEST_F(FrmPrintOpsTest, HiddenReportTypeShowsOnlyTheSelectionAndAsksNothing)
{
    protect(FeatureBit::NetPrices | FeatureBit::SupplierInfo);
    Settings.PrintOpsRptType = 'D';
    Settings.PrintListOps = 0x40;
    TfrmPrintOps form(nullptr, true, false, 'P');
    form.show();
    EXPECT_TRUE(form.RptSelGroup->isVisible());
    EXPECT_FALSE(form.RptTypeGroup->isVisible());
    EXPECT_FALSE(form.FieldOpsGroup->isVisible());
    EXPECT_TRUE(form.OKBtn->isVisible());
    EXPECT_TRUE(form.CancelBtn->isVisible());

    // The expected places are computed from the real sizes of the group and the button, because
    // these vary with font and style.
    const PrintOpsLayout layout
        = PrintOpsLayout::compute(form.RptSelGroup->size(), form.OKBtn->size());
    EXPECT_EQ(form.RptSelGroup->geometry(), layout.selectionGroup);
    EXPECT_EQ(form.RptSelGroup->y(), 60);
    EXPECT_EQ(form.width(), std::max(form.RptSelGroup->width() + 80, layout.clientSize.width()));
    // QRect::right() is left plus width minus 1, so 1 is added to get the true edge. Cancel ends
    // 32 pixels from the form's right side, and OK ends 16 pixels before Cancel.
    EXPECT_EQ(form.CancelBtn->geometry().right() + 1, form.width() - 32);
    EXPECT_EQ(form.OKBtn->geometry().right() + 1, form.CancelBtn->x() - 16);

    form.PrintFirst->click();
    form.OKBtn->click();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Accepted);
    EXPECT_EQ(form.Selection, 'F');
    // The form still reports the stored type although the user could not see or change it.
    EXPECT_EQ(form.ReportType, 'D');
    EXPECT_EQ(Settings.PrintListOps, 0x40);
    EXPECT_EQ(Settings.PrintOpsRptType, 'D');
}

} // namespace
