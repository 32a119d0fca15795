// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The item page's supplier block filled from the stand-in's supplier records.
#include "clientserverfixture.h"

#include "client/presentations/document/presentationitem.h"
#include "client/presentations/publisher/items/presitempage.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Exercises a PresItemPage without showing a window: the page shares the fixture's prompts and
// server connection, and writes what it finds into item. Both the item and the page live through a
// whole test, so each refresh starts from what the previous one left.
class PresItemPageE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        context.prompts = &prompts;
        context.cm = &tcm;
        context.featureCheck = [](int, bool) { return true; };
        item.AutoUpdateSuppInfo = true;
        page = std::make_unique<PresItemPage>(context);
        page->setItem(&item);
    }
    void TearDown() override
    {
        // The page was given pointers to the fixture's prompts and connection, so it goes before
        // the base class takes those down.
        page.reset();
        LoggedInFixture::TearDown();
    }
    bool refreshFor(const QByteArray &number)
    {
        item.TAVOID = number;
        return page->RefreshSupplierInfo(false);
    }

    PublisherContext context;
    PresentationItem item;
    std::unique_ptr<PresItemPage> page;
};

TEST_F(PresItemPageE2e, FillsTheSupplierBlockFromTheStandInsRecord)
{
    ASSERT_TRUE(refreshFor("50001"));
    EXPECT_EQ(item.CoName, "Acme Sample Promotions");
    EXPECT_FALSE(item.LineName.isEmpty());
    EXPECT_EQ(item.SuppEmail, item.SuppEmail.toLower());
    EXPECT_EQ(page->shownSupplierNumber(), 50001);

    // The same item still holds supplier 50001's texts, so the empty LineName shows that a failed
    // lookup clears the old block as well as putting its message in CoName.
    EXPECT_FALSE(refreshFor("69999"));
    EXPECT_EQ(item.CoName, "*** No supplier exists for the specified TAVO ID ***");
    EXPECT_EQ(item.LineName, "");

    EXPECT_FALSE(refreshFor("1001")) << "below the first supplier number: none";
    EXPECT_EQ(item.CoName, "");
    EXPECT_EQ(page->shownSupplierNumber(), 0);
    EXPECT_EQ(boxes(), QStringList());
}

} // namespace
