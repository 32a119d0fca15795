// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/productimport.h"

#include "client/base/featurepassword.h"
#include "client/base/messageboxes.h"
#include "client/base/pricecodes.h"
#include "client/base/texthelpers.h"
#include "client/catalog/productdetails.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierrecord.h"
#include "client/net/productcalls.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/presentations/document/presentationgrid.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/presitemsupplier.h"
#include "common/pricecodeletters.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <optional>

namespace {

namespace F = ProductField;

// FormatPriceNumber's text as the item keeps it (digits, ',' and '.' only).
QByteArray PriceBytes(double number)
{
    return FormatPriceNumber(number).toLatin1();
}

// Appends a sentence with the two blanks that separate it from text before it.
void AppendSentence(QByteArray &text, const QByteArray &sentence)
{
    if (!text.isEmpty())
        text += "  ";
    text += sentence;
}

// "<prefix><low> [to <high> ]working days." for a range whose low end is above 0.
void AppendDays(QByteArray &text, const char *prefix, const ProductDays &days,
                const QByteArray &lowText, const QByteArray &highText)
{
    // The numbers decide the form, while the sentence shows the record's own texts. With low 5 and
    // high 7 it ends in "5 to 7 working days."; with high 5 or 0 it ends in "5 working days.";
    // with low 0 nothing is added.
    if (days.low <= 0)
        return;
    QByteArray sentence = prefix + lowText + ' ';
    if (days.high > 0 && days.high != days.low)
        sentence += "to " + highText + ' ';
    AppendSentence(text, sentence + "working days.");
}

// Fills the quantity, price and cost columns and records in net whether the prices are net costs.
// It runs before ApplyImportAdjustments, which then works on the columns written here.
void ImportPricing(PresentationItem &item, const ProductRecord &record, bool pricingOnly,
                   ProductRecordImport &net)
{
    for (int j = 0; j < F::PriceColumns; ++j)
        item.Qty[j] = BlankIfZero(record.raw(F::Quantity + j));
    // For a net-priced product the catalog prices, shown prices and price code are not written: a
    // new item keeps its blank item's values, and a pricing update keeps what the item had. The
    // costs below are filled in either case.
    net.netPrices = GetPriceCodeLetter(record.priceCodeBytes(), 1) == 'K';
    if (!net.netPrices) {
        for (int j = 0; j < F::PriceColumns; ++j) {
            item.CatPrc[j] = PriceBytes(record.catalogPrice(j));
            // A pricing update renews the catalog prices but does not copy them over the prices
            // already shown on the item.
            if (!pricingOnly)
                item.Prc[j] = item.CatPrc[j];
        }
        item.PrCode = record.priceCodeBytes();
    }
    // The costs are stored as the record's net figures, so the flag for taking them from the price
    // code is switched off.
    item.UsePrCodeForCost = false;
    for (int j = 0; j < F::PriceColumns; ++j)
        item.Cost[j] = PriceBytes(record.netPrice(j));
}

// Copies amounts and codes from the product record and, when there is one, from the supplier's
// record. net.netCharges gathers the result over all of them: once one code sets it, later charges
// cannot clear it.
void ImportCharges(PresentationItem &item, const ProductRecord &record,
                   const QByteArray &supplierRecord, ProductRecordImport &net)
{
    // The enum value doubles as a field number, with the charge's code in the field right after
    // it. Renumbering ProductCharge would therefore pair amounts with the wrong codes.
    const auto charge = [&](QByteArray &amount, QByteArray &code, ProductCharge which) {
        amount = PriceBytes(record.charge(which));
        code = record.raw(int(which) + 1);
        net.netCharges = net.netCharges || code == "K";
    };
    charge(item.SetupChg, item.SetupChgCode, ProductCharge::Setup);
    charge(item.RepeatChg, item.RepeatChgCode, ProductCharge::RepeatSetup);
    charge(item.ScreenChg, item.ScreenChgCode, ProductCharge::Screen);
    charge(item.PlateChg, item.PlateChgCode, ProductCharge::Plate);
    charge(item.DieChg, item.DieChgCode, ProductCharge::Die);
    charge(item.ToolingChg, item.ToolingChgCode, ProductCharge::Tooling);
    charge(item.AddClrChg, item.AddClrChgCode, ProductCharge::AddColor);
    // The run charge has an amount for each price column but a single code for all of them. That
    // code is tested by its first letter, unlike the other charges, whose code must be exactly
    // "K".
    for (int j = 0; j < F::PriceColumns; ++j)
        item.AddClrRunChg[j] = PriceBytes(record.addColorRunCharge(j));
    item.AddClrRunChgCode = record.raw(F::RunChargeCode);
    net.netCharges = net.netCharges || GetPriceCodeLetter(item.AddClrRunChgCode, 1) == 'K';

    // Without a supplier record these four charges are left as they are: those of the new blank
    // item in a full import, the item's earlier ones in a pricing update with charges.
    if (!supplierRecord.isEmpty()) {
        const SupplierRecord supplier(supplierRecord);
        const auto supplierCharge = [&](QByteArray &amount, QByteArray &code, int field) {
            amount = PriceBytes(supplier.amount(field));
            code = supplier.raw(field + 1);
            net.netCharges = net.netCharges || code == "K";
        };
        supplierCharge(item.PMSChg, item.PMSChgCode, SupplierField::PmsCharge);
        supplierCharge(item.ProofChg, item.ProofChgCode, SupplierField::ProofCharge);
        supplierCharge(item.SpecChg, item.SpecChgCode, SupplierField::SpecSampleCharge);
        supplierCharge(item.CopyChangeChg, item.CopyChangeChgCode, SupplierField::CopyChangeCharge);
    }
    // Art and reset charges are not read from either record, so they are emptied; otherwise a
    // pricing update with charges would keep old amounts beside the new ones.
    item.ArtChg.clear();
    item.ArtChgCode.clear();
    item.ResetChg.clear();
    item.ResetChgCode.clear();
}

void EmptySupplierBlock(PresentationItem &item)
{
    // Passing false for numberAsked keeps the company name empty instead of filling it with the
    // text for an unknown supplier.
    FillSupplierBlock(item, {}, false);
}

} // namespace

QByteArray ItemImprintText(const ProductRecord &record)
{
    // An area of "2 x 3" and a method of "Screen" give "2 x 3 imprint area; Screen". With the
    // method alone the text is just "Screen", without the separator.
    QByteArray text = record.raw(F::ImprintArea);
    if (!text.isEmpty())
        text += " imprint area";
    const QByteArray method = record.raw(F::DecorationMethod);
    if (!method.isEmpty())
        text += (text.isEmpty() ? "" : "; ") + method;
    return text;
}

QByteArray ItemPackagingText(const ProductRecord &record, bool packaging, bool productionTime)
{
    // The packaging sentences as the product's detail shows them, then the production times.
    QByteArray text
        = packaging ? Win1252Codec::fromUnicode(ProductPackagingText(record)) : QByteArray();
    // AppendDays puts two blanks before a sentence only when there is text already, so the
    // production time can also stand first when packaging is off or empty.
    if (productionTime) {
        AppendDays(text, "Normal production time is ", record.productionTime(),
                   record.raw(F::ProductionTimeLow), record.raw(F::ProductionTimeHigh));
        AppendDays(text, "Rush service production time (additional charge) is ", record.rushTime(),
                   record.raw(F::RushTimeLow), record.raw(F::RushTimeHigh));
    }
    return text;
}

ProductRecordImport ImportProductRecord(PresentationItem &item, const QByteArray &productRecord,
                                        const QByteArray &supplierRecord, bool pricingOnly,
                                        bool withCharges, const PresentationDocument &document,
                                        const PublisherPreferences &preferences)
{
    const ProductRecord record(productRecord);
    ProductRecordImport net;
    if (!pricingOnly) {
        // The whole item is replaced, so this has to come before the fields below are set. A field
        // whose preference is off then holds the blank item's value and not the previous
        // product's.
        item = NewPresentationItem(document, preferences.PrintAllColsDefault);
        if (preferences.ImportProdName)
            item.ItemNameFld = record.raw(F::Name);
        // ItemNum shows one of two record fields by preference; ActualItemNum further down takes
        // F::ItemNumber whatever the preference says.
        if (preferences.ImportItemNum)
            item.ItemNum = record.raw(preferences.UseRealItemNums ? F::ItemNumber : F::Tpc);
        if (preferences.ImportDesc)
            item.Desc = record.raw(F::Description);
    }
    // A pricing update was asked for explicitly, so it takes the prices even when the import
    // preference for pricing is off.
    if (preferences.ImportPricing || pricingOnly)
        ImportPricing(item, record, pricingOnly, net);
    // A pricing update with charges also renews the "price includes" text, since that shares this
    // condition.
    if (!pricingOnly || withCharges) {
        if (preferences.ImportPriceIncludes)
            item.PriceIncludes = record.raw(F::PriceIncludes);
        if (preferences.ImportCharges)
            ImportCharges(item, record, supplierRecord, net);
    }
    if (!pricingOnly) {
        if (preferences.ImportColors)
            item.ColorInfo = record.raw(F::Colors);
        if (preferences.ImportImprint)
            item.ImprintInfo = ItemImprintText(record);
        // Packaging is assigned without a test of its own because ItemPackagingText checks both
        // preferences itself and gives empty text when both are off.
        item.Packaging
            = ItemPackagingText(record, preferences.ImportPackaging, preferences.ImportProdTime);
    }
    // These reference fields are written in both modes, so a pricing update also moves the item to
    // the catalog page, year and expiry of the record its prices came from.
    item.ProdID = record.raw(F::Id);
    item.CatPage = record.raw(F::CatalogPage);
    item.ActualItemNum = record.raw(F::ItemNumber);
    item.CatYear = record.raw(F::CatalogYearText);
    item.CatExpires = record.raw(F::CatalogExpiry);
    if (!pricingOnly) {
        // The block is emptied here and filled by ImportProduct afterwards, if the supplier may be
        // shown. Automatic update is switched on even when the block stays empty, so a later
        // PresSupplierRefresh run can fill it from the number stored here.
        item.TAVOID = record.raw(F::SupplierNumber);
        EmptySupplierBlock(item);
        item.AutoUpdateSuppInfo = true;
    }
    return net;
}

char ImportPictureVariant(QByteArrayView variants, char blankPicMode,
                          const std::function<bool()> &askBlank)
{
    // Without a blank picture there is nothing to choose, so the user is not asked even in mode
    // 'A'.
    if (!variants.contains('B'))
        return 'L';
    // The question sits last in the condition: mode 'Y' is settled before it, and modes other than
    // 'A' never reach it. Mode 'A' with an empty askBlank gives 'L'.
    const bool blank = blankPicMode == 'Y' || (blankPicMode == 'A' && askBlank && askBlank());
    return blank ? 'B' : 'L';
}

void ApplyImportAdjustments(PresentationItem &item, const PresentationDocument &document,
                            const ProductImportSettings &settings)
{
    PresentationGrid grid(item);
    // The steps build on one another: the quantities are adjusted first, then the grid is
    // reversed, and the price adjustment works on the grid as those two left it.
    grid.applyQtyAdjustment(document.DefQtyAdjustInfo);
    if (settings.preferences.ReversePriceGrid)
        grid.reverse();
    PriceAdjustment adjustment;
    // The user's own adjustment replaces the document's default and is not added to it. A
    // catPriceType of 0 means there is none, so the default applies even when the preference is
    // on.
    if (settings.preferences.TOLPriceAdjust && settings.catPriceType != 0) {
        adjustment = { settings.catPriceType, settings.catPercent, 0, "123456" };
    } else {
        adjustment = DefaultPriceAdjustment(document);
    }
    grid.applyPriceAdjustment(adjustment);
}

QString NetPricingWarning(const QString &name, const ProductRecordImport &net)
{
    // Net prices are tested first, so a product with both net prices and net charges gets only the
    // pricing notice.
    if (net.netPrices)
        return QStringLiteral("Please note that the pricing for the item ") + name
            + QStringLiteral(" is net cost pricing.  Please type in appropriate prices.");
    if (net.netCharges)
        return QStringLiteral("Please note that the additional charges for the item ") + name
            + QStringLiteral(" include net cost pricing.  Please update the charges as necessary.");
    return {};
}

bool LoadItemPicture(TCM &cm, PresentationItem &item, qint32 supplierId, qint32 productId, int size,
                     char variant, bool notPictured)
{
    // The old picture goes before the checks, so whenever this returns false the item has no
    // picture rather than one of another product.
    item.ItemPicData.clear();
    if (notPictured || !cm.EnsureConnected())
        return false;
    const ServerCall<QByteArray> picture
        = calls::productPicture(cm, { supplierId, productId, variant, size });
    // An answer without data counts as no picture, the same as a request that was not answered.
    if (!picture.answered() || picture.value.isEmpty())
        return false;
    item.ItemPicData = picture.value;
    return true;
}

ProductImportResult ImportProduct(TCM &cm, qint32 productId, bool pricingOnly, bool withCharges,
                                  PresentationItem &item, const PresentationDocument &document,
                                  const ProductImportSettings &settings, Prompts &prompts,
                                  QWidget *owner)
{
    // The status starts as NotConnected, so the early returns for a failed connection and for a
    // failed request both report it, with the item still untouched.
    ProductImportResult result;
    if (!cm.EnsureConnected())
        return result;
    const ServerCall<QByteArray> productCall = calls::productRecord(cm, productId);
    // A request that got no answer has been reported by the connection; only the server's
    // empty record means the product is gone.
    if (productCall.failed())
        return result;
    if (productCall.value.isEmpty()) {
        prompts.message(Prompts::Icon::Warning, QStringLiteral("Product No Longer Available"),
                        QStringLiteral("I'm sorry.  This product is no longer available in the "
                                       "system."),
                        owner);
        result.status = ProductImportStatus::ProductGone;
        return result;
    }
    const ProductRecord record(productCall.value);
    const PublisherPreferences &preferences = settings.preferences;

    // The supplier's record serves both its charges and the supplier block: asked for once,
    // and never for a number below the first supplier's.
    const int supplierNumber = ItemSupplierNumber(record.raw(F::SupplierNumber));
    // The supplier call is made on first use and then kept, even if it failed, so a second use
    // does not repeat the request. For number 0 a Refused result takes its place without
    // contacting the server.
    std::optional<ServerCall<QByteArray>> supplierCall;
    const auto supplier = [&]() -> const ServerCall<QByteArray> & {
        if (!supplierCall)
            supplierCall = supplierNumber > 0 ? calls::supplierRecord(cm, supplierNumber)
                                              : ServerCall<QByteArray> { CallStatus::Refused, {} };
        return *supplierCall;
    };
    // This is the same condition under which ImportProductRecord imports the charges, and the two
    // must change together: a narrower test here would leave out the supplier's charges, a wider
    // one would fetch a record that is not used.
    const bool importsCharges = (!pricingOnly || withCharges) && preferences.ImportCharges;
    const QByteArray supplierRecord = importsCharges ? supplier().value : QByteArray();

    const ProductRecordImport net = ImportProductRecord(
        item, productCall.value, supplierRecord, pricingOnly, withCharges, document, preferences);

    if (!pricingOnly) {
        // The block stays empty when the check-point refuses, for a number counted as none
        // and when the record could not be fetched.
        const FeatureCheck &check = settings.featureCheck;
        // The check is called a second time, with false, only when the first call refuses; either
        // one is enough to allow the block.
        const bool allowed = !check || check(FeatureBit::SupplierInfo, true)
            || check(FeatureBit::SupplierInfo, false);
        // This must follow ImportProductRecord, which empties the block. A record already fetched
        // for the charges is reused. An answered but empty record still fills the block, with the
        // text for an unknown supplier, and its number is still reported as shown.
        if (allowed && supplierNumber > 0 && !supplier().failed()) {
            FillSupplierBlock(item, supplier().value, true);
            result.shownSupplierNumber = supplierNumber;
        }
        if (preferences.ImportProdPic) {
            const char variant
                = ImportPictureVariant(record.pictureVariants(), preferences.BlankPicMode, [&] {
                      return prompts.question(
                          QStringLiteral("Use blank image?"),
                          QStringLiteral("A product image without sample decoration is "
                                         "available for this product.  Would you like to use "
                                         "that instead of the image with the sample "
                                         "decoration?"),
                          owner);
                  });
            // A picture that does not come only leaves pictureLoaded false; the import goes on and
            // still ends as Imported.
            result.pictureLoaded
                = LoadItemPicture(cm, item, record.supplierNumber(), record.id(),
                                  kImportPictureSize, variant, record.notPictured());
        }
    }

    // Runs in both modes, and only after the record's quantities and prices are in the item, since
    // it adjusts the values it finds there.
    ApplyImportAdjustments(item, document, settings);

    result.netWarning = NetPricingWarning(record.name(), net);
    // FitBoxText is applied only to the text in the box; the result keeps the warning as
    // NetPricingWarning made it.
    if (!result.netWarning.isEmpty())
        prompts.message(Prompts::Icon::Information, QStringLiteral("Net Pricing Warning"),
                        FitBoxText(result.netWarning), owner);
    result.status = ProductImportStatus::Imported;
    return result;
}
