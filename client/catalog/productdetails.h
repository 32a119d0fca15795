// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class ProductRecord;
class SupplierRecord;
struct ProductDays;

// The texts of a product's details as the detail window, its report and the product text
// show them, computed from the records alone.

// "Yes", or no for a flag that is not set ("No", "N/A").
QString YesOr(bool yes, const char *no);
// Packaging, units and weight per carton in one text.
QString ProductPackagingText(const ProductRecord &product);
// The pieces note when some column has pieces, and the product's comment.
QString ProductCommentText(const ProductRecord &product);
// Production times: "5 - 10 working days".
QString WorkingDaysText(const ProductDays &days);
// The compliance note and its continuation, joined by "; " when both are there.
QString ProductComplianceText(const ProductRecord &product);
// The decoration method, then its codes in parentheses when there are any.
QString ProductDecorationText(const ProductRecord &product);
// The imprint area, or that the product is not decorated.
QString ProductImprintText(const ProductRecord &product);

// What the product detail window shows of a product and its supplier beside the prices.
// Texts that stand in boxes with a leading blank carry it here already.
struct ProductDetailTexts
{
    QString windowTitle; // "Product : " + item number + name
    QString title; // " " + item number + " " + name
    QString name;
    QString itemNumber;
    QString tpc;
    QString category;
    QString supplierNumber;
    QString lineName;
    QString catalogPages;
    bool hasCatalogPage = false; // the catalog page button can open a page
    QString description;
    QString colors;
    QString themes;
    bool isNew = false;
    bool isPopular = false;
    // A current catalog's year and expiry, else "N/A" for both.
    bool currentCatalog = false;
    QString catalogYear;
    QString catalogExpiry;
    bool verified = false;
    QString verifiedHint;
    bool supplierTalkNow = false;
    int prefGroup = 0;
    bool hasPersonalContact = false;
    bool hasPersonalNote = false;
    bool supplierBeingUpdated = false;

    QString packaging;
    QString unitsPerCarton;
    QString weightPerCarton;
    QString productionLow; // " n", or " " for 0
    QString productionHigh;
    QString rushLow;
    QString rushHigh;
    QString keywords;
    QString compliance;
    QString madeIn;
    QString environmentFriendly; // " Yes" or "N/A"
    QString recyclable; // " Yes" or " No"
    QString endUserVisible; // " Yes" or " No"
    bool preferred = false;
    QString imprintArea;
    QString decorationMethod;
    QString decorationCodes;
    bool hasImprintedPicture = false; // the high-definition picture link
    QString priceIncludes;
};

ProductDetailTexts BuildProductDetailTexts(const ProductRecord &product,
                                           const SupplierRecord &supplier);

// The specials button: the product has a special, and the list is no list of specials' own
// products (result kind 'C').
bool ProductSpecialsEnabled(const ProductRecord &product, char resultKind);
// The caption of the tab that shows the product: item number and name.
QString ProductTabCaption(const ProductRecord &product);
// The message of the price customization notice: the supplier's price basis in sentences,
// then its detailed note when there is one.
QString PriceCustomizationMessage(const SupplierRecord &supplier);
