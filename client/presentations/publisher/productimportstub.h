// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// Stands in for client/presentations/productimport.h until the product import is merged; the
// same names and signature, so the window's call does not change. Delete it then.

#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/publisherpreferences.h"

#include <QString>

class Prompts;
class QWidget;
class TCM;

struct ProductImportSettings
{
    PublisherPreferences preferences;
    int catPriceType = 0;
    double catPercent = 0;
    FeatureCheck featureCheck;
};

enum class ProductImportStatus { Imported, NotConnected, ProductGone };

struct ProductImportResult
{
    ProductImportStatus status = ProductImportStatus::NotConnected;
    QString netWarning;
    bool pictureLoaded = false;
    int shownSupplierNumber = 0;
};

ProductImportResult ImportProduct(TCM &cm, qint32 productId, bool pricingOnly, bool withCharges,
                                  PresentationItem &item, const PresentationDocument &document,
                                  const ProductImportSettings &settings, Prompts &prompts,
                                  QWidget *owner = nullptr);
