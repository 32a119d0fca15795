// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Importing the stand-in's fixed products into presentation items: the records' texts, the
// net-pricing notices, the blank-picture choice, the picture requests the stand-in counts and
// the pricing-only update.
#include "clientserverfixture.h"

#include "client/net/productcalls.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/productimport.h"
#include "common/protocol/commands.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The four products differ in what an import has to handle: 500001 has coded prices and a blank
// picture, 500002 and 500004 have net prices, and 500003 has coded prices with a net tooling
// charge and no picture.
constexpr qint32 kClassicMugs = 500001;
constexpr qint32 kExecutivePens = 500002;
constexpr qint32 kSportCaps = 500003;
constexpr qint32 kEcoWaterBottles = 500004;

class ProductImportE2e : public LoggedInFixture
{
protected:
    // The two flags are passed as opposites: false and true for a full import, true and false for
    // a pricing-only one.
    ProductImportResult import(qint32 productId, PresentationItem &item, bool pricingOnly = false)
    {
        return ImportProduct(tcm, productId, pricingOnly, !pricingOnly, item, document, settings,
                             prompts);
    }
    // How many requests with code the stand-in has served since it started.
    int served(quint16 code)
    {
        // The leading space and the equals sign hold the match to the whole code, so a count for
        // 11003 is not taken for 1003. With " 1003=2" in the reply the result is 2; a code that is
        // not listed counts as 0.
        const QRegularExpression count(u" %1=(\\d+)"_s.arg(code));
        const QRegularExpressionMatch match = count.match(QString::fromLatin1(control("stats")));
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    // Fetches a picture directly, at the size an import uses, so that its bytes can be compared
    // with ItemPicData. This sends a request of its own, so keep it outside any before-and-after
    // count of picture requests.
    QByteArray picture(qint32 supplierId, qint32 productId, char variant)
    {
        return calls::productPicture(tcm, { supplierId, productId, variant, kImportPictureSize })
            .value;
    }

    PresentationDocument document;
    ProductImportSettings settings;
};

// An item as the user left it: every group of fields holds something of its own.
PresentationItem EditedItem()
{
    PresentationItem item;
    item.ItemNameFld = "My mug";
    item.ItemNum = "M-1";
    item.Desc = "Our best mug";
    // Prices and charges differ from those of Classic Mugs, such as a setup charge of 40.00
    // against 55.00, so comparing whole items reveals a field that was wrongly overwritten or
    // wrongly kept.
    item.Qty = { "1", "2", "", "", "", "" };
    item.CatPrc = { "9.99", "8.88", "", "", "", "" };
    item.Prc = { "3.00", "2.75", "", "", "", "" };
    item.Cost = { "0.50", "", "", "", "", "" };
    item.SetupChg = "40.00";
    item.PMSChg = "12.00";
    item.ColorInfo = "Blue";
    item.Packaging = "Bulk";
    item.TAVOID = "50001";
    item.CoName = "Acme (mine)";
    item.ItemPicData = "my picture";
    return item;
}

TEST_F(ProductImportE2e, ClassicMugsTakesItsTextsChargesSupplierAndPicture)
{
    PresentationItem item;
    prompts.questionAnswers << false; // the decorated picture, not the blank one

    const ProductImportResult result = import(kClassicMugs, item);

    EXPECT_EQ(result.status, ProductImportStatus::Imported);
    EXPECT_EQ(result.netWarning, "");
    EXPECT_EQ(result.shownSupplierNumber, 50001);
    EXPECT_TRUE(result.pictureLoaded);
    EXPECT_EQ(boxes(), QStringList({ u"question|Use blank image?"_s }));
    // 'L' is the decorated variant and 'B' the blank one; BlankPictureByPreferenceOrAnswer checks
    // that the two differ for this product.
    EXPECT_EQ(item.ItemPicData, picture(50001, kClassicMugs, 'L'));
    // Each pair holds a copy of the field and the text expected in it, so the list has to be built
    // after the import.
    const QList<QPair<QByteArray, QByteArray>> texts = {
        { item.ItemNameFld, "Classic Mugs" },
        { item.ItemNum, "5000011" },
        { item.Qty[0], "100" },
        { item.Qty[2], "500" },
        { item.Qty[3], "" },
        { item.CatPrc[0], "2.50" },
        { item.CatPrc[2], "1.85" },
        { item.Prc[1], "2.10" },
        { item.PrCode, "3C" },
        { item.Cost[0], "1.50" },
        { item.Cost[2], "1.11" },
        { item.PriceIncludes, "One colour imprint in one location" },
        { item.SetupChg, "55.00" },
        { item.SetupChgCode, "V" },
        { item.RepeatChg, "27.50" },
        { item.PlateChg, "18.00" },
        { item.ScreenChg, "" },
        { item.ToolingChg, "" },
        { item.AddClrChg, "40.00" },
        { item.AddClrRunChg[0], "0.20" },
        { item.AddClrRunChg[2], "0.15" },
        { item.AddClrRunChgCode, "3C" },
        { item.PMSChg, "35.00" },
        { item.PMSChgCode, "V" },
        { item.CopyChangeChg, "15.00" },
        { item.ProofChg, "10.00" },
        { item.SpecChg, "25.00" },
        { item.SpecChgCode, "V" },
        { item.ColorInfo, "White, Red" },
        { item.ImprintInfo, "3\" W x 2.5\" H imprint area; Screen printed" },
        { item.Packaging,
          "Individually boxed.  36 units per carton.  28.5 lbs. per carton.  "
          "Normal production time is 5 to 7 working days.  Rush service "
          "production time (additional charge) is 2 to 3 working days." },
        { item.ProdID, "500001" },
        { item.CatPage, "12" },
        { item.ActualItemNum, "AC-1001" },
        { item.CatYear, "2026" },
        { item.CatExpires, "1/31/2027" },
        { item.TAVOID, "50001" },
        { item.CoName, "Acme Sample Promotions" },
        { item.LineName, "ACME PROMO" },
        { item.SuppCity, "Chicago" },
        { item.SuppEmail, "sales@acme-sample.example.com" },
    };
    // Rows count from 0 in the order above, so a failure at row 8 means PrCode. EXPECT keeps
    // going, and one run reports each field that differs.
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].first, texts[i].second) << "row " << i;
    // One request of each: the supplier's record serves its charges and its block.
    EXPECT_EQ(served(Command::ProductRecord), 1);
    EXPECT_EQ(served(Command::SupplierRecord), 1);
}

TEST_F(ProductImportE2e, NetPricesAndNetChargesEachGetTheirNotice)
{
    // Keeps the blank-picture question away, so that the net-pricing notice is the one box each
    // import shows.
    settings.preferences.BlankPicMode = 'N';
    const struct
    {
        qint32 productId;
        QString warning;
        bool pictured;
    } cases[] = {
        { kExecutivePens,
          u"Please note that the pricing for the item Executive Pens is net cost pricing.  "
          "Please type in appropriate prices."_s,
          true },
        { kEcoWaterBottles,
          u"Please note that the pricing for the item Eco Water Bottles is net cost pricing.  "
          "Please type in appropriate prices."_s,
          true },
        // Coded prices with a tooling charge coded "K"; a product flagged not pictured is not
        // asked for its picture.
        { kSportCaps,
          u"Please note that the additional charges for the item Sport Caps include net cost "
          "pricing.  Please update the charges as necessary."_s,
          false },
    };
    for (const auto &c : cases) {
        prompts.shown.clear();
        // The count runs on from case to case, so it is read again before each import: a pictured
        // product must add 1, Sport Caps 0.
        const int picturesBefore = served(Command::ProductPicture);
        PresentationItem item;

        const ProductImportResult result = import(c.productId, item);

        EXPECT_EQ(result.status, ProductImportStatus::Imported) << c.productId;
        EXPECT_EQ(result.netWarning, c.warning);
        ASSERT_EQ(prompts.shown.size(), 1) << c.productId;
        EXPECT_EQ(prompts.shown[0].kind, u"information"_s);
        EXPECT_EQ(prompts.shown[0].caption, u"Net Pricing Warning"_s);
        EXPECT_EQ(prompts.shown[0].text, c.warning);
        EXPECT_EQ(result.pictureLoaded, c.pictured) << c.productId;
        EXPECT_EQ(item.ItemPicData.isEmpty(), !c.pictured) << c.productId;
        EXPECT_EQ(served(Command::ProductPicture), picturesBefore + (c.pictured ? 1 : 0))
            << c.productId;
    }

    // Net prices leave the catalog prices, prices shown and code empty and take the nets.
    PresentationItem pens;
    import(kExecutivePens, pens);
    EXPECT_EQ(pens.Qty[0], "250");
    EXPECT_EQ(pens.CatPrc[0], "");
    EXPECT_EQ(pens.Prc[0], "");
    EXPECT_EQ(pens.PrCode, "");
    EXPECT_FALSE(pens.Cost[0].isEmpty());
    PresentationItem caps;
    import(kSportCaps, caps);
    // Unlike a net price, a net charge keeps its amount: 60.00 arrives together with its code "K",
    // and the notice leaves it to the user to change.
    EXPECT_EQ(caps.ToolingChg, "60.00");
    EXPECT_EQ(caps.ToolingChgCode, "K");
    EXPECT_EQ(caps.PrCode, "2D");
}

TEST_F(ProductImportE2e, BlankPictureByPreferenceOrAnswer)
{
    // Both variants are fetched and shown to differ first; if they were equal, the cases below
    // would pass whichever picture the import took.
    const QByteArray decorated = picture(50001, kClassicMugs, 'L');
    const QByteArray blank = picture(50001, kClassicMugs, 'B');
    ASSERT_FALSE(decorated.isEmpty());
    ASSERT_FALSE(blank.isEmpty());
    ASSERT_NE(decorated, blank);
    // Where no question is expected, the queued answer is the opposite of what the mode should do:
    // false for 'Y', true for 'N'. An import that asked anyway would then also end up with the
    // wrong picture.
    const struct
    {
        char mode;
        bool asked;
        bool answer;
        QByteArray picture;
    } cases[] = {
        { 'Y', false, false, blank },
        { 'N', false, true, decorated },
        { 'A', true, true, blank },
        { 'A', true, false, decorated },
    };
    for (const auto &c : cases) {
        prompts.shown.clear();
        // Answers nobody asked for stay in the queue. Without this, the first 'A' case would take
        // the false left over from 'Y' and load the decorated picture.
        prompts.questionAnswers.clear();
        prompts.questionAnswers.enqueue(c.answer);
        settings.preferences.BlankPicMode = c.mode;
        PresentationItem item;

        EXPECT_TRUE(import(kClassicMugs, item).pictureLoaded);

        EXPECT_EQ(item.ItemPicData, c.picture) << c.mode;
        EXPECT_EQ(boxes(), c.asked ? QStringList { u"question|Use blank image?"_s } : QStringList())
            << c.mode;
        if (c.asked) {
            EXPECT_EQ(prompts.shown[0].text,
                      u"A product image without sample decoration is available for this "
                      "product.  Would you like to use that instead of the image with the sample "
                      "decoration?"_s);
        }
    }

    // A product without a blank picture is never asked about one.
    prompts.shown.clear();
    // 'A' made Classic Mugs ask, so the silence here comes from the product and not from the
    // preference.
    settings.preferences.BlankPicMode = 'A';
    PresentationItem pens;
    import(kExecutivePens, pens);
    // Looks for this one question instead of an empty list, because Executive Pens still brings up
    // its net-pricing notice.
    EXPECT_FALSE(boxes().contains(u"question|Use blank image?"_s));
    EXPECT_EQ(pens.ItemPicData, picture(50001, kExecutivePens, 'L'));
}

TEST_F(ProductImportE2e, PricingOnlyUpdatesThePricesAndLeavesTheRestAlone)
{
    settings.preferences.BlankPicMode = 'N';
    PresentationItem item = EditedItem();
    const PresentationItem before = item;
    // Counts taken before the import, to show afterwards that a pricing-only update asks for
    // neither a supplier record nor a picture.
    const int supplierRecords = served(Command::SupplierRecord);
    const int pictures = served(Command::ProductPicture);

    const ProductImportResult result = import(kClassicMugs, item, true);

    EXPECT_EQ(result.status, ProductImportStatus::Imported);
    EXPECT_EQ(result.shownSupplierNumber, 0);
    EXPECT_FALSE(result.pictureLoaded);
    EXPECT_EQ(boxes(), QStringList());
    // Starts from the edited item, so a field not set below must have survived: Prc keeps "3.00"
    // and "2.75" although CatPrc is replaced, and the setup charge stays at 40.00.
    PresentationItem expected = before;
    // The product has three price columns and the item six places. The new values replace the
    // whole row, with the places after the third left empty.
    expected.Qty = { "100", "250", "500", "", "", "" };
    expected.CatPrc = { "2.50", "2.10", "1.85", "", "", "" };
    expected.PrCode = "3C";
    expected.Cost = { "1.50", "1.26", "1.11", "", "", "" };
    expected.ProdID = "500001";
    expected.CatPage = "12";
    expected.ActualItemNum = "AC-1001";
    expected.CatYear = "2026";
    expected.CatExpires = "1/31/2027";
    expected.QtyAdjustInfo = document.DefQtyAdjustInfo;
    expected.PriceAdjustType = "0";
    expected.PriceAdjustPercent = "0";
    expected.PriceAdjustFixed = "0";
    EXPECT_EQ(item, expected);
    EXPECT_EQ(served(Command::SupplierRecord), supplierRecords);
    EXPECT_EQ(served(Command::ProductPicture), pictures);
}

TEST_F(ProductImportE2e, SupplierBlockWaitsForTheCheckPoint)
{
    settings.preferences.BlankPicMode = 'N';
    QStringList checks;
    // Refuses each check and notes how it was made, so the test can compare the order of the calls
    // as well as their number.
    settings.featureCheck = [&](int bit, bool quiet) {
        checks << u"%1 %2"_s.arg(bit).arg(quiet ? u"quiet"_s : u"asking"_s);
        return false;
    };
    PresentationItem item;

    const ProductImportResult result = import(kClassicMugs, item);

    EXPECT_EQ(result.status, ProductImportStatus::Imported);
    // The same bit is checked twice, first quietly and then asking; refusing both leaves the
    // supplier block unfilled.
    EXPECT_EQ(checks, QStringList({ u"32 quiet"_s, u"32 asking"_s }));
    EXPECT_EQ(result.shownSupplierNumber, 0);
    EXPECT_EQ(item.CoName, "");
    // The supplier's number still arrives with the product, while CoName belongs to the block that
    // was held back.
    EXPECT_EQ(item.TAVOID, "50001");
    // The supplier's charges came from the one record all the same.
    EXPECT_EQ(served(Command::SupplierRecord), 1);
}

TEST_F(ProductImportE2e, ProductGoneLeavesTheItemAsItWas)
{
    PresentationItem item = EditedItem();
    const PresentationItem before = item;

    // No product has this ID. The import must find that out before it writes to the item, since
    // even the prices have to stay as the user left them.
    const ProductImportResult result = import(999999, item);

    EXPECT_EQ(result.status, ProductImportStatus::ProductGone);
    EXPECT_EQ(item, before);
    ASSERT_EQ(boxes(), QStringList({ u"warning|Product No Longer Available"_s }));
    EXPECT_EQ(prompts.shown[0].text,
              u"I'm sorry.  This product is no longer available in the system."_s);
    EXPECT_EQ(served(Command::SupplierRecord), 0);
    EXPECT_EQ(served(Command::ProductPicture), 0);
}

using ProductImportOfflineE2e = ClientServerFixture;

// Uses the plain fixture, which leaves starting the server to the test and has no import() helper,
// so ImportProduct is called directly with an empty document and default settings.
TEST_F(ProductImportOfflineE2e, NoConnectionChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startServer({ u"--maintenance"_s }));
    PresentationItem item = EditedItem();
    const PresentationItem before = item;

    const ProductImportResult result
        = ImportProduct(tcm, kClassicMugs, false, true, item, {}, {}, prompts);

    EXPECT_EQ(result.status, ProductImportStatus::NotConnected);
    EXPECT_EQ(item, before);
    // A bare "OK" carries no counts, so the failed import had no request served.
    EXPECT_EQ(control("stats"), "OK");
}

} // namespace
