// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/publisherpreferences.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class Prompts;
class ProductRecord;
class QWidget;
class TCM;

// Importing a directory product into a presentation item: the product record (1003), its
// supplier's record (1004, fetched at most once) and its picture (1007), under the import
// preferences. The publisher window calls ImportProduct on the shown item and shows the
// result; nothing here touches a widget. The pure steps over record bytes are below it, for
// the window's pricing update and for tests.

struct ProductImportSettings
{
    PublisherPreferences preferences;
    // The user's own account-wide adjustment of catalog prices (Settings.CatPriceType and
    // CatPercent); 0 for none.
    int catPriceType = 0;
    double catPercent = 0;
    // The password check-point guarding supplier contact information; empty allows.
    FeatureCheck featureCheck;
};

enum class ProductImportStatus { Imported, NotConnected, ProductGone };

struct ProductImportResult
{
    ProductImportStatus status = ProductImportStatus::NotConnected;
    // The text shown under "Net Pricing Warning"; empty for none.
    QString netWarning;
    bool pictureLoaded = false;
    // The supplier the block was filled for; 0 when not refreshed.
    int shownSupplierNumber = 0;
};

// Imports product productId into item. Unless pricingOnly the item starts as a new blank item
// of document and takes the product's texts, charges, supplier block and picture; pricingOnly
// takes only quantities, catalog prices, price code and costs (and the charges withCharges
// asks for), leaving names, texts, prices shown, supplier and picture alone. In both the
// document's default quantity and price adjustments (or the user's own) are applied.
//
// Not connected: nothing changes. A product the server no longer has: the warning box, the
// item unchanged. The net-pricing notice is shown through prompts and returned.
ProductImportResult ImportProduct(TCM &cm, qint32 productId, bool pricingOnly, bool withCharges,
                                  PresentationItem &item, const PresentationDocument &document,
                                  const ProductImportSettings &settings, Prompts &prompts,
                                  QWidget *owner = nullptr);

// The item's picture from the server: ItemPicData emptied, then the JPEG of the product's
// picture in variant ('L' decorated, 'B' blank) at size pixels, kept as the server sent it.
// A product flagged not pictured is not asked for. True when a picture came.
bool LoadItemPicture(TCM &cm, PresentationItem &item, qint32 supplierId, qint32 productId, int size,
                     char variant, bool notPictured);

// The longest side of the pictures an import asks for.
inline constexpr int kImportPictureSize = 1800;

// What the records said about net pricing.
struct ProductRecordImport
{
    // The product's expanded price code starts with 'K': its prices are net costs.
    bool netPrices = false;
    // A charge is coded exactly "K" (or the run charges' code starts with 'K').
    bool netCharges = false;
};

// The record steps of ImportProduct over the records' bytes: the new blank item (unless
// pricingOnly), the texts, grid, charges, packaging and reference fields by the preferences,
// the supplier number with an emptied supplier block. supplierRecord is the supplier's record
// (empty when none came): it gives the PMS, proof, spec sample and copy change charges. Fields
// missing from a record cut short read as empty.
ProductRecordImport ImportProductRecord(PresentationItem &item, const QByteArray &productRecord,
                                        const QByteArray &supplierRecord, bool pricingOnly,
                                        bool withCharges, const PresentationDocument &document,
                                        const PublisherPreferences &preferences);

// "<area> imprint area; <method>", each part only when the record has it.
QByteArray ItemImprintText(const ProductRecord &record);
// The packaging sentence, the carton's units and weight, then the normal and rush production
// times, each part only when its preference is on and the record has it.
QByteArray ItemPackagingText(const ProductRecord &record, bool packaging, bool productionTime);

// The picture variant to import: 'B' when the product has a blank picture and the mode is
// 'Y', or 'A' and askBlank() says yes; otherwise 'L'. askBlank runs only when it decides.
char ImportPictureVariant(QByteArrayView variants, char blankPicMode,
                          const std::function<bool()> &askBlank);

// The default quantity adjustment of document, the grid reversed when the preferences ask,
// then the user's own catalog adjustment on all six columns (when the preferences take it and
// there is one) or else the document's default price adjustment.
void ApplyImportAdjustments(PresentationItem &item, const PresentationDocument &document,
                            const ProductImportSettings &settings);

// The "Net Pricing Warning" text for the product named name; empty when neither applies.
QString NetPricingWarning(const QString &name, const ProductRecordImport &net);
