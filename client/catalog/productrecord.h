// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/productrecordfields.h"

#include <QByteArray>
#include <QString>

// The extra charges of a product: each an amount with its price code after it.
enum class ProductCharge {
    Setup = ProductField::SetupCharge,
    RepeatSetup = ProductField::RepeatSetupCharge,
    Screen = ProductField::ScreenCharge,
    Plate = ProductField::PlateCharge,
    Die = ProductField::DieCharge,
    Tooling = ProductField::ToolingCharge,
    AddColor = ProductField::AddColorCharge,
};

// A range of working days as the record writes it: the texts as given and their numbers.
struct ProductDays
{
    QString lowText;
    QString highText;
    int low = 0;
    int high = 0;
};

// The product's page in its supplier's catalog as a catalog picture request names it, in the
// record's own bytes.
struct ProductCatalogPage
{
    int year = 0;
    QByteArray yearText;
    QByteArray expiry;
    QByteArray page;
};

// One product record (the reply of the product record and product detail commands) as the
// windows, reports and exports read it: one named accessor per field, so no caller counts
// fields. The reader keeps its own (implicitly shared) copy of the bytes, so it stays valid
// when the session fetches the record again.
//
// Texts are decoded from Windows-1252. A missing field, a record cut short and an empty
// record read as empty, 0 or false, never as a failure; no accessor looks past the bytes,
// and a column outside 0 to 5 reads as empty too.
class ProductRecord
{
public:
    ProductRecord() = default;
    explicit ProductRecord(QByteArray text);

    const QByteArray &bytes() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    int id() const;
    // The id as the record writes it, passed on as it is in requests and in item lists.
    QByteArray idBytes() const;
    int productNumber() const;
    int specialsKey() const;
    QString category() const;
    int supplierNumber() const;
    QString supplierNumberText() const;
    QString catalogPage() const;
    QString moreCatalogPages() const;
    // The page, then ",more" when the record names more pages.
    QString catalogPages() const;
    QString itemNumber() const;
    QString name() const;
    QString tpc() const;
    QString description() const;
    QString keywords() const;
    QString colors() const;
    QString themes() const;
    QString imprintArea() const;
    QString decorationMethod() const;
    bool notDecorated() const;
    QString decorationCodes() const;

    // The six price columns (0 to 5).
    int quantity(int column) const;
    QString quantityText(int column) const;
    double catalogPrice(int column) const;
    int piecesPerUnit(int column) const;
    double listPrice(int column) const;
    double netPrice(int column) const;
    double addColorRunCharge(int column) const;
    // The codes as written ("3C2B"); the bytes form for the code readers of pricecodes.h.
    QString priceCode() const;
    QByteArray priceCodeBytes() const;
    QString listPriceCode() const;
    QByteArray listPriceCodeBytes() const;
    QString runChargeCode() const;

    double charge(ProductCharge charge) const;
    QString chargeCode(ProductCharge charge) const;

    QString priceIncludes() const;
    QString madeIn() const;
    bool environmentFriendly() const;
    bool recyclable() const;
    bool notForAllAudiences() const;
    int catalogYear() const;
    QString catalogYearAsWritten() const;
    // A catalog year above 1994: the product is in a current catalog.
    bool hasCurrentCatalog() const;
    QString catalogYearText() const;
    QString catalogExpiry() const;
    ProductCatalogPage catalogPageRequest() const;
    QString packaging() const;
    int unitsPerCarton() const;
    QString unitsPerCartonText() const;
    double weightPerCarton() const;
    QString weightPerCartonText() const;
    ProductDays productionTime() const;
    ProductDays rushTime() const;
    QString complianceNote() const;
    QString moreComplianceNote() const;
    QString comment() const;
    bool isNew() const;
    bool isPopular() const;
    // The picture letters: 'L' a picture with a sample imprint, 'B' blank.
    QByteArray pictureVariants() const;
    bool hasImprintedPicture() const;
    bool notPictured() const;
    bool specialAvailable() const;
    int adPictureId() const;
    // Only the integer 1 marks the product preferred.
    bool isPreferred() const;
    bool verified() const;
    QString verifiedOn() const;
    bool endUserVisible() const;

    // The product as the Project Center's and the presentations' item lists hold it: item
    // number, a blank, name, a tab, id, a tab, in the record's own bytes.
    QByteArray projectItem() const;

private:
    QByteArray raw(int field) const;
    QString text(int field) const;
    int integer(int field) const;
    double amount(int field) const;
    bool flag(int field) const;
    // Field first + column when the column is one of the six, else -1 (which reads as empty).
    static int column(int first, int column);

    QByteArray m_text;
};

// Marks the product preferred or not in the session's copy of its record, as the server was
// told.
void SetProductPreferred(QByteArray &record, bool preferred);
