// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/productrecord.h"

#include "client/base/tabfields.h"
#include "common/win1252codec.h"

namespace F = ProductField;

namespace {

// Catalog years up to this one are older catalogs the directory no longer shows.
constexpr int kLastOldCatalogYear = 1994;

} // namespace

ProductRecord::ProductRecord(QByteArray text)
    : m_text(std::move(text))
{ }

QByteArray ProductRecord::raw(int field) const
{
    return field < 0 ? QByteArray() : GetTabField(m_text, field);
}

QString ProductRecord::text(int field) const
{
    return Win1252Codec::toUnicode(raw(field));
}

int ProductRecord::integer(int field) const
{
    return field < 0 ? 0 : GetTabFieldInt(m_text, field);
}

double ProductRecord::amount(int field) const
{
    return field < 0 ? 0 : GetTabFieldFloat(m_text, field);
}

bool ProductRecord::flag(int field) const
{
    return field >= 0 && GetTabFieldFlag(m_text, field);
}

int ProductRecord::column(int first, int column)
{
    return column >= 0 && column < F::PriceColumns ? first + column : -1;
}

int ProductRecord::id() const { return integer(F::Id); }
QByteArray ProductRecord::idBytes() const { return raw(F::Id); }
int ProductRecord::productNumber() const { return integer(F::ProductNumber); }
int ProductRecord::specialsKey() const { return integer(F::SpecialsKey); }
QString ProductRecord::category() const { return text(F::Category); }
int ProductRecord::supplierNumber() const { return integer(F::SupplierNumber); }
QString ProductRecord::supplierNumberText() const { return text(F::SupplierNumber); }
QString ProductRecord::catalogPage() const { return text(F::CatalogPage); }
QString ProductRecord::moreCatalogPages() const { return text(F::MoreCatalogPages); }

QString ProductRecord::catalogPages() const
{
    QString pages = catalogPage();
    const QString more = moreCatalogPages();
    if (!more.isEmpty())
        pages += u',' + more;
    return pages;
}

QString ProductRecord::itemNumber() const { return text(F::ItemNumber); }
QString ProductRecord::name() const { return text(F::Name); }
QString ProductRecord::tpc() const { return text(F::Tpc); }
QString ProductRecord::description() const { return text(F::Description); }
QString ProductRecord::keywords() const { return text(F::Keywords); }
QString ProductRecord::colors() const { return text(F::Colors); }
QString ProductRecord::themes() const { return text(F::Themes); }
QString ProductRecord::imprintArea() const { return text(F::ImprintArea); }
QString ProductRecord::decorationMethod() const { return text(F::DecorationMethod); }
bool ProductRecord::notDecorated() const { return flag(F::NotDecorated); }
QString ProductRecord::decorationCodes() const { return text(F::DecorationCodes); }

int ProductRecord::quantity(int j) const { return integer(column(F::Quantity, j)); }
QString ProductRecord::quantityText(int j) const { return text(column(F::Quantity, j)); }
double ProductRecord::catalogPrice(int j) const { return amount(column(F::CatalogPrice, j)); }
int ProductRecord::piecesPerUnit(int j) const { return integer(column(F::PiecesPerUnit, j)); }
double ProductRecord::listPrice(int j) const { return amount(column(F::ListPrice, j)); }
double ProductRecord::netPrice(int j) const { return amount(column(F::NetPrice, j)); }

double ProductRecord::addColorRunCharge(int j) const
{
    return amount(column(F::AddColorRunCharge, j));
}

QString ProductRecord::priceCode() const { return text(F::PriceCode); }
QByteArray ProductRecord::priceCodeBytes() const { return raw(F::PriceCode); }
QString ProductRecord::listPriceCode() const { return text(F::ListPriceCode); }
QByteArray ProductRecord::listPriceCodeBytes() const { return raw(F::ListPriceCode); }
QString ProductRecord::runChargeCode() const { return text(F::RunChargeCode); }

double ProductRecord::charge(ProductCharge c) const { return amount(int(c)); }
QString ProductRecord::chargeCode(ProductCharge c) const { return text(int(c) + 1); }

QString ProductRecord::priceIncludes() const { return text(F::PriceIncludes); }
QString ProductRecord::madeIn() const { return text(F::MadeIn); }
bool ProductRecord::environmentFriendly() const { return flag(F::EnvironmentFriendly); }
bool ProductRecord::recyclable() const { return flag(F::Recyclable); }
bool ProductRecord::notForAllAudiences() const { return flag(F::NotForAllAudiences); }
int ProductRecord::catalogYear() const { return integer(F::CatalogYear); }
QString ProductRecord::catalogYearAsWritten() const { return text(F::CatalogYear); }
bool ProductRecord::hasCurrentCatalog() const { return catalogYear() > kLastOldCatalogYear; }
QString ProductRecord::catalogYearText() const { return text(F::CatalogYearText); }
QString ProductRecord::catalogExpiry() const { return text(F::CatalogExpiry); }

ProductCatalogPage ProductRecord::catalogPageRequest() const
{
    return { catalogYear(), raw(F::CatalogYearText), raw(F::CatalogExpiry), raw(F::CatalogPage) };
}

QString ProductRecord::packaging() const { return text(F::Packaging); }
int ProductRecord::unitsPerCarton() const { return integer(F::UnitsPerCarton); }
QString ProductRecord::unitsPerCartonText() const { return text(F::UnitsPerCarton); }
double ProductRecord::weightPerCarton() const { return amount(F::WeightPerCarton); }
QString ProductRecord::weightPerCartonText() const { return text(F::WeightPerCarton); }

ProductDays ProductRecord::productionTime() const
{
    return { text(F::ProductionTimeLow), text(F::ProductionTimeHigh),
             integer(F::ProductionTimeLow), integer(F::ProductionTimeHigh) };
}

ProductDays ProductRecord::rushTime() const
{
    return { text(F::RushTimeLow), text(F::RushTimeHigh), integer(F::RushTimeLow),
             integer(F::RushTimeHigh) };
}

QString ProductRecord::complianceNote() const { return text(F::ComplianceNote); }
QString ProductRecord::moreComplianceNote() const { return text(F::MoreComplianceNote); }
QString ProductRecord::comment() const { return text(F::Comment); }
bool ProductRecord::isNew() const { return flag(F::New); }
bool ProductRecord::isPopular() const { return flag(F::Popular); }
QByteArray ProductRecord::pictureVariants() const { return raw(F::PictureVariants); }
bool ProductRecord::hasImprintedPicture() const { return pictureVariants().contains('L'); }
bool ProductRecord::notPictured() const { return flag(F::NotPictured); }
bool ProductRecord::specialAvailable() const { return flag(F::SpecialAvailable); }
int ProductRecord::adPictureId() const { return integer(F::AdPictureId); }
bool ProductRecord::isPreferred() const { return integer(F::Preferred) == 1; }
bool ProductRecord::verified() const { return flag(F::Verified); }
QString ProductRecord::verifiedOn() const { return text(F::VerifiedOn); }
bool ProductRecord::endUserVisible() const { return flag(F::EndUserVisible); }

QByteArray ProductRecord::projectItem() const
{
    return raw(F::ItemNumber) + ' ' + raw(F::Name) + '\t' + raw(F::Id) + '\t';
}

void SetProductPreferred(QByteArray &record, bool preferred)
{
    SetTabField(record, F::Preferred, preferred ? "1" : "0");
}
