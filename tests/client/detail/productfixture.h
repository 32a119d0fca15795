// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/settings.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"
#include "tests/client/support/productrecordtext.h"
#include "tests/client/support/supplierwindowsession.h"

#include <QByteArray>

#include <map>

// A product with every field the detail report and the product text read: three price
// columns (the second priced per dozen), run charges, two extra charges, verified.
inline std::map<int, QByteArray> FullProductFields()
{
    namespace P = ProductField;
    // Returned by value and keyed by field number, so a caller can change or erase single fields
    // in its own copy before making a record of it. A map holds one value per key: a field listed
    // twice would silently lose one. In the fields with several columns, + 1 and + 2 address the
    // second and third, so 250 pieces cost 4.50. The net prices are 60 percent of the catalog
    // prices throughout: 3.00 of 5.00, 2.70 of 4.50 and 2.40 of 4.00.
    return {
        { P::Id, "5001" },
        { P::Category, "Mugs" },
        { P::SupplierNumber, "4711" },
        { P::CatalogPage, "12" },
        { P::MoreCatalogPages, "14" },
        { P::ItemNumber, "M-100" },
        { P::Name, "Travel Mug & Lid" },
        { P::Tpc, "TPC123" },
        { P::Description, "Double-walled steel mug." },
        { P::Colors, "Red, Blue" },
        { P::Themes, "Travel" },
        { P::ImprintArea, "2 x 3" },
        { P::DecorationMethod, "Screen print" },
        { P::DecorationCodes, "SP" },
        { P::Quantity, "100" },
        { P::Quantity + 1, "250" },
        { P::Quantity + 2, "500" },
        { P::CatalogPrice, "5.00" },
        { P::CatalogPrice + 1, "4.50" },
        { P::CatalogPrice + 2, "4.00" },
        { P::PriceCode, "3C" },
        { P::PiecesPerUnit + 1, "12" },
        { P::ListPrice, "5.50" },
        { P::ListPrice + 1, "5.00" },
        { P::ListPrice + 2, "4.50" },
        { P::ListPriceCode, "3D" },
        { P::NetPrice, "3.00" },
        { P::NetPrice + 1, "2.70" },
        { P::NetPrice + 2, "2.40" },
        { P::SetupCharge, "45" },
        { P::SetupChargeCode, "C" },
        { P::RepeatSetupCharge, "30" },
        { P::RepeatSetupChargeCode, "V" },
        { P::AddColorRunCharge, "0.25" },
        { P::AddColorRunCharge + 1, "0.20" },
        { P::AddColorRunCharge + 2, "0.15" },
        { P::RunChargeCode, "3C" },
        { P::PriceIncludes, "One colour, one side" },
        { P::MadeIn, "USA" },
        { P::EnvironmentFriendly, "1" },
        { P::CatalogYear, "2026" },
        { P::CatalogYearText, "2026" },
        { P::CatalogExpiry, "12/31/2026" },
        { P::Packaging, "Bulk" },
        { P::UnitsPerCarton, "48" },
        { P::WeightPerCarton, "20" },
        { P::ProductionTimeLow, "5" },
        { P::ProductionTimeHigh, "7" },
        { P::RushTimeLow, "1" },
        { P::RushTimeHigh, "2" },
        { P::ComplianceNote, "Prop 65" },
        { P::MoreComplianceNote, "BPA free" },
        { P::Comment, "Hand wash." },
        { P::New, "1" },
        { P::SpecialAvailable, "1" },
        { P::Preferred, "1" },
        { P::Verified, "1" },
    };
}

// The supplier of the product above: both records carry the number 4711, and changing it in one of
// them alone would separate the two.
inline std::map<int, QByteArray> ReportSupplierFields()
{
    namespace S = SupplierField;
    // Some mail and web addresses mix upper and lower case, and the line name has an ampersand.
    // Output that changes the case or escapes the text therefore differs visibly from the record.
    return {
        { S::Number, "4711" },
        { S::CompanyName, "Acme Promotions Inc." },
        { S::LineName, "Acme & Sons" },
        { S::Contact, "Carl Contact" },
        { S::MailStreet, "1 Main St" },
        { S::MailCity, "Springfield" },
        { S::MailState, "IL" },
        { S::MailZip, "62701" },
        { S::MailCountry, "US" },
        { S::Phone, "217-555-0100" },
        { S::TollFreePhone, "800-555-0100" },
        { S::Fax, "217-555-0199" },
        { S::CatalogCurrency, "USD" },
        { S::ArtContact, "Art Artist" },
        { S::ArtContactEmail, "Art@Acme.com" },
        { S::Upic, "ACME" },
        { S::Email, "Sales@Acme.COM" },
        { S::Web, "WWW.Acme.com" },
        { S::CompositeGrade, "B" },
        { S::RatingReports, "12" },
        { S::ContactEmail, "carl@acme.com" },
        { S::ContactPhone, "217-555-0111" },
        { S::PricingNote, "Custom Pricing" },
    };
}

// Prices as the catalog gives them, in dollars.
inline void UsePlainPricing()
{
    // These are writes to the global Settings, so they outlast the call until something sets or
    // restores them. A test that wants other prices has to change them after this call, or its
    // values are overwritten.
    Settings.CurrencySymbol = QStringLiteral("$");
    Settings.CurrencyCode = QStringLiteral("USD");
    Settings.CatPriceType = 0;
    Settings.NetPriceType = 0;
    Settings.CatPercent = Settings.NetPercent = 0;
    Settings.AdjustExtraCharges = false;
    Settings.PricingName.clear();
    // Not 7, for which the detail window hides its net price button and starts with the net rows
    // hidden.
    Settings.Subtype = 0;
}
