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

    int id() const { return integer(ProductField::Id); }
    // The id as the record writes it, passed on as it is in requests and in item lists.
    QByteArray idBytes() const { return raw(ProductField::Id); }
    int productNumber() const { return integer(ProductField::ProductNumber); }
    int specialsKey() const { return integer(ProductField::SpecialsKey); }
    QString category() const { return text(ProductField::Category); }
    int supplierNumber() const { return integer(ProductField::SupplierNumber); }
    QString supplierNumberText() const { return text(ProductField::SupplierNumber); }
    QString catalogPage() const { return text(ProductField::CatalogPage); }
    QString moreCatalogPages() const { return text(ProductField::MoreCatalogPages); }
    // The page, then ",more" when the record names more pages.
    QString catalogPages() const;
    QString itemNumber() const { return text(ProductField::ItemNumber); }
    QString name() const { return text(ProductField::Name); }
    QString tpc() const { return text(ProductField::Tpc); }
    QString description() const { return text(ProductField::Description); }
    QString keywords() const { return text(ProductField::Keywords); }
    QString colors() const { return text(ProductField::Colors); }
    QString themes() const { return text(ProductField::Themes); }
    QString imprintArea() const { return text(ProductField::ImprintArea); }
    QString decorationMethod() const { return text(ProductField::DecorationMethod); }
    bool notDecorated() const { return flag(ProductField::NotDecorated); }
    QString decorationCodes() const { return text(ProductField::DecorationCodes); }

    // The six price columns (0 to 5).
    int quantity(int column) const { return integer(columnField(ProductField::Quantity, column)); }
    QString quantityText(int column) const
    {
        return text(columnField(ProductField::Quantity, column));
    }
    double catalogPrice(int column) const
    {
        return amount(columnField(ProductField::CatalogPrice, column));
    }
    int piecesPerUnit(int column) const
    {
        return integer(columnField(ProductField::PiecesPerUnit, column));
    }
    double listPrice(int column) const
    {
        return amount(columnField(ProductField::ListPrice, column));
    }
    double netPrice(int column) const
    {
        return amount(columnField(ProductField::NetPrice, column));
    }
    double addColorRunCharge(int column) const
    {
        return amount(columnField(ProductField::AddColorRunCharge, column));
    }
    // The codes as written ("3C2B"); the bytes form for the code readers of pricecodes.h.
    QString priceCode() const { return text(ProductField::PriceCode); }
    QByteArray priceCodeBytes() const { return raw(ProductField::PriceCode); }
    QString listPriceCode() const { return text(ProductField::ListPriceCode); }
    QByteArray listPriceCodeBytes() const { return raw(ProductField::ListPriceCode); }
    QString runChargeCode() const { return text(ProductField::RunChargeCode); }

    double charge(ProductCharge charge) const { return amount(int(charge)); }
    QString chargeCode(ProductCharge charge) const { return text(int(charge) + 1); }

    QString priceIncludes() const { return text(ProductField::PriceIncludes); }
    QString madeIn() const { return text(ProductField::MadeIn); }
    bool environmentFriendly() const { return flag(ProductField::EnvironmentFriendly); }
    bool recyclable() const { return flag(ProductField::Recyclable); }
    bool notForAllAudiences() const { return flag(ProductField::NotForAllAudiences); }
    int catalogYear() const { return integer(ProductField::CatalogYear); }
    QString catalogYearAsWritten() const { return text(ProductField::CatalogYear); }
    // A catalog year above 1994: the product is in a current catalog.
    bool hasCurrentCatalog() const { return catalogYear() > kLastOldCatalogYear; }
    QString catalogYearText() const { return text(ProductField::CatalogYearText); }
    QString catalogExpiry() const { return text(ProductField::CatalogExpiry); }
    ProductCatalogPage catalogPageRequest() const;
    QString packaging() const { return text(ProductField::Packaging); }
    int unitsPerCarton() const { return integer(ProductField::UnitsPerCarton); }
    QString unitsPerCartonText() const { return text(ProductField::UnitsPerCarton); }
    double weightPerCarton() const { return amount(ProductField::WeightPerCarton); }
    QString weightPerCartonText() const { return text(ProductField::WeightPerCarton); }
    ProductDays productionTime() const;
    ProductDays rushTime() const;
    QString complianceNote() const { return text(ProductField::ComplianceNote); }
    QString moreComplianceNote() const { return text(ProductField::MoreComplianceNote); }
    QString comment() const { return text(ProductField::Comment); }
    bool isNew() const { return flag(ProductField::New); }
    bool isPopular() const { return flag(ProductField::Popular); }
    // The picture letters: 'L' a picture with a sample imprint, 'B' blank.
    QByteArray pictureVariants() const { return raw(ProductField::PictureVariants); }
    bool hasImprintedPicture() const { return pictureVariants().contains('L'); }
    bool notPictured() const { return flag(ProductField::NotPictured); }
    bool specialAvailable() const { return flag(ProductField::SpecialAvailable); }
    int adPictureId() const { return integer(ProductField::AdPictureId); }
    // Only the integer 1 marks the product preferred.
    bool isPreferred() const { return integer(ProductField::Preferred) == 1; }
    bool verified() const { return flag(ProductField::Verified); }
    QString verifiedOn() const { return text(ProductField::VerifiedOn); }
    bool endUserVisible() const { return flag(ProductField::EndUserVisible); }

    // The product as the Project Center's and the presentations' item lists hold it: item
    // number, a blank, name, a tab, id, a tab, in the record's own bytes.
    QByteArray projectItem() const;

    // A field's own bytes, not decoded (copied into the item files of the presentations).
    QByteArray raw(int field) const;

private:
    QString text(int field) const;
    int integer(int field) const;
    double amount(int field) const;
    bool flag(int field) const;
    // Field first + column when the column is one of the six, else -1 (which reads as empty).
    static int columnField(int first, int column);

    // Catalog years up to this one are older catalogs the directory no longer shows.
    static constexpr int kLastOldCatalogYear = 1994;

    QByteArray m_text;
};

// Marks the product preferred or not in the session's copy of its record, as the server was
// told.
void SetProductPreferred(QByteArray &record, bool preferred);
