// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmprintdtlops.h"

#include "client/base/featurepassword.h"
#include "client/base/settings.h"
#include "common/passwordhash.h"
#include "tests/support/fakeprompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Used alone, this PasswordFor value protects nothing; a test ORs FeatureBit flags onto it to
// protect single features.
constexpr int NoneProtected = 17825792;

// Gives each test settings with no password, no protected or unlocked feature and no excluded
// part, and puts the global Settings back afterwards, so the tests do not depend on the order they
// run in.
class FrmPrintDtlOpsTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the tests share one hash of "Secret"
    // instead of computing it again.
    static void SetUpTestSuite()
    {
        s_hash = QString::fromLatin1(PasswordHash::hash(QStringLiteral("Secret")));
    }

    // The copy into m_saved is made in the initialiser list, before the body overwrites the global
    // Settings; taken later, it would save the test values.
    FrmPrintDtlOpsTest()
        : m_saved(Settings)
    {
        Settings.PasswordHash.clear();
        Settings.PasswordFor = NoneProtected;
        Settings.UnlockedFeatures = 0;
        Settings.PrintDtlOps = 0;
    }
    ~FrmPrintDtlOpsTest() override { Settings = m_saved; }

    // Holds the typed answers in passwords and records the prompts in shown. With no answer left,
    // a prompt counts as cancelled.
    FakePrompts prompts;
    static QString s_hash;

private:
    userrec m_saved;
};

QString FrmPrintDtlOpsTest::s_hash;

TEST_F(FrmPrintDtlOpsTest, ChecksTheIncludedPartsAndStoresTheExcludedOnes)
{
    // A set bit means the part is left out, so 0x11 opens the form with PrintSuppInfoBox and
    // PrintRatingsBox unchecked and the other five checked.
    Settings.PrintDtlOps = 0x01 | 0x10;
    TfrmPrintDtlOps form(nullptr, 'S');
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Email Report Options"));
    EXPECT_EQ(form.Label1->text(),
              QStringLiteral("Please select your report options.  Your preferences will be saved "
                             "automatically as the default for next time."));
    EXPECT_EQ(form.PrintSuppInfoBox->text(), QStringLiteral("Include S&upplier Contact Info"));
    EXPECT_EQ(form.PrintSuppBasicBox->text(), QStringLiteral("Include &Supplier Basic Info"));

    struct Box
    {
        QCheckBox *box;
        const char *name;
        int bit;
    };
    const Box boxes[] = {
        { form.PrintSuppInfoBox, "PrintSuppInfoBox", 0x01 },
        { form.PrintNetsBox, "PrintNetsBox", 0x02 },
        { form.PrintPrCodeBox, "PrintPrCodeBox", 0x04 },
        { form.PrintItemNumBox, "PrintItemNumBox", 0x08 },
        { form.PrintRatingsBox, "PrintRatingsBox", 0x10 },
        { form.PrintSuppBasicBox, "PrintSuppBasicBox", 0x20 },
        { form.PrintListPricesBox, "PrintListPricesBox", 0x40 },
    };
    for (const Box &b : boxes) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.box->objectName(), QLatin1String(b.name));
        EXPECT_TRUE(b.box->isEnabled());
        EXPECT_EQ(b.box->isChecked(), (Settings.PrintDtlOps & b.bit) == 0);
    }

    // From 0x11, checking the first box clears 0x01, and unchecking the other two adds 0x40 and
    // 0x04. OK must then store 0x54, with 0x10 carried over from the untouched ratings box.
    form.PrintSuppInfoBox->setChecked(true);
    form.PrintListPricesBox->setChecked(false);
    form.PrintPrCodeBox->setChecked(false);
    form.OKBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Accepted);
    EXPECT_EQ(Settings.PrintDtlOps, 0x10 | 0x40 | 0x04);
}

TEST_F(FrmPrintDtlOpsTest, CancelAndRefusedPasswordsChangeNothing)
{
    Settings.PasswordHash = s_hash;
    Settings.PasswordFor = NoneProtected | FeatureBit::NetPrices | FeatureBit::SupplierInfo;
    Settings.PrintDtlOps = 0x7F;
    TfrmPrintDtlOps form(nullptr, 'P');
    form.show();
    // 0x7F opened the form with all seven boxes unchecked. Checking the two protected parts is
    // what makes OK ask for passwords.
    form.PrintNetsBox->setChecked(true);
    form.PrintSuppInfoBox->setChecked(true);

    // Net prices refused: nothing else is asked.
    form.OKBtn->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(prompts.shown.size(), 1);
    // Net prices pass, supplier information refused.
    prompts.passwords << QStringLiteral("Secret");
    form.OKBtn->click();
    EXPECT_TRUE(form.isVisible());
    // The second OK adds two prompts to the first one: the net prices prompt takes the only queued
    // password, and the supplier prompt finds none and is cancelled.
    EXPECT_EQ(prompts.shown.size(), 3);
    EXPECT_FALSE(form.Accepted);
    EXPECT_EQ(Settings.PrintDtlOps, 0x7F);

    form.CancelBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Accepted);
    EXPECT_EQ(Settings.PrintDtlOps, 0x7F);

    // Unchecked, neither part asks.
    TfrmPrintDtlOps plain(nullptr, 'E');
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("Save Report Options"));
    plain.show();
    plain.OKBtn->click();
    EXPECT_TRUE(plain.Accepted);
    // The count still stands at 3 from the first form. The stored 0x7F left both protected boxes
    // unchecked here, so this OK asked for nothing.
    EXPECT_EQ(prompts.shown.size(), 3);
}

} // namespace
