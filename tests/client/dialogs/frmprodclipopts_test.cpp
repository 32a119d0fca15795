// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmprodclipopts.h"

#include "client/base/settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Saves Settings before each test and restores it afterwards, but sets no defaults: each test must
// assign ProductClipOptions before it opens a form.
class FrmProdClipOptsTest : public ::testing::Test
{
protected:
    FrmProdClipOptsTest()
        : m_saved(Settings)
    { }
    ~FrmProdClipOptsTest() override { Settings = m_saved; }

    // Packs the check states into an int with box n at bit n, the layout expected of
    // ProductClipOptions. All 17 boxes checked give 0x1FFFF.
    static int checkedBits(const TfrmProdClipOpts &form)
    {
        int bits = 0;
        for (int n = 0; n < form.FieldBoxes.size(); ++n) {
            if (form.FieldBoxes.at(n)->isChecked())
                bits |= 1 << n;
        }
        return bits;
    }

private:
    userrec m_saved;
};

TEST_F(FrmProdClipOptsTest, BoxesFollowTheirBits)
{
    // 0x201 has bits 0 and 9 set, so only ItemNum and Pricing should be checked. Here a set bit
    // means included.
    Settings.ProductClipOptions = 0x00201;
    // The tests expect 0 after Go and 1 after Cancel, so -1 reveals whether merely opening the
    // form writes to the flag.
    int cancelled = -1;
    TfrmProdClipOpts form(nullptr, cancelled);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Product Copy to Clipboard Options"));
    EXPECT_EQ(form.FieldsGroup->title(), QStringLiteral(" Product Copy to Clipboard Fields "));
    const QStringList names { "ItemNum",        "TPC",       "LineName",    "CatalogInfo",
                              "TAVONum",        "Category",  "Description", "Colors",
                              "Themes",         "Pricing",   "PriceCode",   "ExtraCharges",
                              "DecorationInfo", "Packaging", "OtherInfo",   "Comment",
                              "Picture" };
    // ASSERT stops the test on a wrong count, as at(n) in the loop below would otherwise run past
    // the end of a shorter list.
    ASSERT_EQ(form.FieldBoxes.size(), names.size());
    for (int n = 0; n < names.size(); ++n)
        EXPECT_EQ(form.FieldBoxes.at(n)->objectName(), names.at(n));
    EXPECT_EQ(form.FieldBoxes.at(3)->text(), QStringLiteral("Catalog Information"));
    EXPECT_EQ(form.FieldBoxes.at(16)->text(), QStringLiteral("Product Picture"));
    EXPECT_EQ(checkedBits(form), 0x00201);
    EXPECT_EQ(cancelled, -1);
}

TEST_F(FrmProdClipOptsTest, GoStoresTheCheckedBitsAndNoneMeansAll)
{
    Settings.ProductClipOptions = 0;
    int cancelled = -1;
    {
        TfrmProdClipOpts form(nullptr, cancelled);
        form.show();
        // A stored 0 opens with all boxes checked instead of none.
        EXPECT_EQ(checkedBits(form), 0x1FFFF);
        form.FieldBoxes.at(16)->setChecked(false);
        form.FieldBoxes.at(1)->setChecked(false);
        form.GoBtn->click();
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(cancelled, 0);
    // Boxes 16 and 1 were unchecked, so bits 0x10000 and 0x2 drop out and 0xFFFD remains.
    EXPECT_EQ(Settings.ProductClipOptions, 0x1FFFF & ~(0x10000 | 0x2));

    {
        TfrmProdClipOpts form(nullptr, cancelled);
        form.show();
        for (QCheckBox *box : form.FieldBoxes)
            box->setChecked(false);
        form.GoBtn->click();
    }
    // Unchecking all boxes stores 0, the same value that stands for all fields. An empty choice
    // therefore cannot be kept, and the next form opens fully checked.
    EXPECT_EQ(Settings.ProductClipOptions, 0);
    TfrmProdClipOpts reopened(nullptr, cancelled);
    EXPECT_EQ(checkedBits(reopened), 0x1FFFF);
}

TEST_F(FrmProdClipOptsTest, CancelAndCloseSetTheFlagAndStoreNothing)
{
    Settings.ProductClipOptions = 0x8;
    int cancelled = 0;
    TfrmProdClipOpts form(nullptr, cancelled);
    form.show();
    form.FieldBoxes.at(0)->setChecked(true);
    form.CancelBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Settings.ProductClipOptions, 0x8);

    // The flag is reset so that the 1 below can only come from close(), the second way to leave
    // without storing.
    cancelled = 0;
    form.show();
    form.close();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Settings.ProductClipOptions, 0x8);
}

} // namespace
