// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/fixedsupplierdetails.h"

#include "dirserver/areas/suppliers/suppliersampler.h"
#include "dirserver/sampledata/samplerun.h"

#include "common/protocol/supplierrecordfields.h"

namespace {

namespace F = SupplierField;
namespace P = SupplierPolicyField;

// Supplies constant data for the fixed sample suppliers. One function per supplier and record
// lists field numbers with their texts, fieldsOf turns the list into a hash, and profile() and
// policies() choose the function by supplier number and attach that number. Representatives, their
// links to suppliers and the accounts' own information are plain rows beside them, tied together
// by the same numbers. Nothing is kept between calls: the values are built anew, so a caller may
// change what it gets.
struct Entry
{
    // A plain int, so one struct serves the F and P constants alike and also sums such as
    // F::PmsCharge + 1.
    int field;
    const char *text;
};

// The hash is keyed by field number, so the order of the entries does not matter. A field that is
// not listed has no key at all: contains() tells it from a field with an empty text, while value()
// gives a null QString for it.
QHash<int, QString> fieldsOf(std::initializer_list<Entry> entries)
{
    QHash<int, QString> fields;
    // A field listed twice would keep only its later text, as insert replaces the value under an
    // existing key.
    for (const Entry &e : entries)
        fields.insert(e.field, QString::fromUtf8(e.text));
    return fields;
}

// Every profile field set, so the golden test of the whole record sees each one.
QHash<int, QString> acme()
{
    // Each charge at the end takes two neighbouring fields, the amount and then its letter:
    // F::PmsCharge is "35" and F::PmsCharge + 1 is "V". These amounts are bare numbers without a
    // currency sign or thousands separator, as in "1234.5". Adjacent literals join with nothing
    // between them, so ArtFormats has three lines, the last being "JPEG or TIFF at 300 dpi".
    return fieldsOf({
        { F::ShipStreet, "2400 Industrial Pkwy" },
        { F::ShipCity, "Elk Grove Village" },
        { F::ShipState, "IL" },
        { F::ShipZip, "60007" },
        { F::ShipCountry, "US" },
        { F::NoProducts, "0" },
        { F::DirectoryNote,
          "A directory supplier since 1998.\nAsk about the in-house art "
          "department." },
        { F::SalesPolicy, "R" },
        { F::SalesPolicyRemark, "Sells to distributors with $25,000 or more a year." },
        { F::ElectronicArt, "1" },
        { F::ArtContact, "Casey Morgan" },
        { F::ArtMinDpi, "300" },
        { F::ArtFormats,
          "Adobe Illustrator (AI, EPS), fonts outlined\nPDF, vector\nJPEG or TIFF"
          " at 300 dpi" },
        { F::CreditCards, "Visa, MasterCard, American Express" },
        { F::CanBeRated, "1" },
        { F::AcceptsRequests, "1" },
        // In capitals: the window shows e-mail addresses in lower case.
        { F::ArtContactEmail, "Casey.Morgan@Acme-Sample.example.com" },
        { F::ArtContactPhone, "(312) 555-0144" },
        { F::ArtContactExtension, "210" },
        { F::OwnerEmail, "pat@acme-sample.example.com" },
        { F::OwnerPhone, "(312) 555-0142" },
        { F::OwnerExtension, "100" },
        // No telephone: the window takes the toll-free number.
        { F::ContactEmail, "robin.lee@acme-sample.example.com" },
        { F::ContactExtension, "120" },
        { F::SalesManager, "Jordan Ellis" },
        { F::SalesManagerEmail, "jordan.ellis@acme-sample.example.com" },
        { F::SalesManagerPhone, "(312) 555-0145" },
        { F::ServiceManager, "Taylor Brooks" },
        { F::ServiceManagerEmail, "service@acme-sample.example.com" },
        { F::ServiceManagerPhone, "(800) 555-0142" },
        { F::ServiceManagerExtension, "300" },
        { F::OpensAt, "8:00 AM" },
        { F::ClosesAt, "5:00 PM" },
        { F::TimeZone, "Central" },
        { F::YearEstablished, "1987" },
        { F::AnnualSales, "$10-25 Million" },
        { F::Employees, "100-249" },
        { F::SubscribingMember, "1" },
        { F::SampleCharge, "1" },
        { F::CatalogCharge, "1" },
        { F::CatalogChargeAmount, "5.00" },
        { F::OrderNotes,
          "Rush orders must be confirmed by telephone.\nEvery order ships from Elk "
          "Grove Village." },
        { F::GeographicMarket, "USA and Canada" },
        { F::BeingUpdated, "0" },
        { F::TalkNow, "1" },
        { F::RatingTrend, "U" },
        { F::SalesEmail, "sales@acme-sample.example.com" },
        { F::OrdersEmail, "orders@acme-sample.example.com" },
        { F::ServiceEmail, "service@acme-sample.example.com" },
        { F::SmartCompliant, "1" },
        { F::PmsMatching, "1" },
        { F::ArtPlatforms, "PC and Mac" },
        { F::ArtSoftware, "Adobe Illustrator CC\nAdobe Photoshop CC\nCorelDRAW 2024" },
        { F::PmsCharge, "35" },
        { F::PmsCharge + 1, "V" },
        { F::CopyChangeCharge, "15" },
        { F::CopyChangeCharge + 1, "V" },
        { F::ArtChargeHour, "60" },
        { F::ArtChargeHour + 1, "G" },
        { F::ArtChargeJob, "1234.5" },
        { F::ArtChargeJob + 1, "C" },
        { F::ProofCharge, "10" },
        { F::ProofCharge + 1, "V" },
        { F::SpecSampleCharge, "25" },
        { F::SpecSampleCharge + 1, "V" },
    });
}

// No products and no current catalog: its last one is from 1994, no longer current.
QHash<int, QString> northwind()
{
    // Fields are left out here rather than emptied: there is no shipping address, opening time or
    // charge amount, so those keys are missing from the hash. ElectronicArt and SampleCharge are
    // "-1", neither the "1" nor the "0" that the other yes-or-no fields hold. CatalogYear is set
    // in this table alone.
    return fieldsOf({
        { F::CatalogYear, "1994" },
        { F::NoProducts, "1" },
        { F::DirectoryNote,
          "Northwind has told the directory that it has no products at "
          "present." },
        { F::ElectronicArt, "-1" },
        { F::ArtMinDpi, "0" },
        { F::CanBeRated, "0" },
        { F::AcceptsRequests, "0" },
        { F::OwnerEmail, "dana@northwind.example.com" },
        { F::YearEstablished, "2004" },
        { F::Employees, "1-9" },
        { F::SubscribingMember, "0" },
        { F::SampleCharge, "-1" },
        { F::CatalogCharge, "0" },
        { F::BeingUpdated, "1" },
        { F::TalkNow, "0" },
        { F::FewRatingsText, "Northwind has not been rated yet." },
        { F::OrdersEmail, "orders@northwind.example.com" },
        { F::SmartCompliant, "0" },
        { F::PmsMatching, "0" },
    });
}

QHash<int, QString> mapleLeaf()
{
    // Has a ContactPhone and the three CreditManager fields, which the Acme table does not, while
    // the copy change, per-job art and proof charges are absent. The charges that are given all
    // carry the letter "C", for example "40" in F::PmsCharge and "C" in the field after it.
    return fieldsOf({
        { F::ShipStreet, "88 Dock Rd" },
        { F::ShipCity, "Mississauga" },
        { F::ShipState, "ON" },
        { F::ShipZip, "L5T 1A1" },
        { F::ShipCountry, "CANADA" },
        { F::NoProducts, "0" },
        { F::SalesPolicy, "F" },
        { F::SalesPolicyRemark, "Sells only to the distributors of its franchise in Canada." },
        { F::ElectronicArt, "2" }, // neither yes nor no: not stated
        { F::ArtContact, "Marie Roy" },
        { F::ArtMinDpi, "600" },
        { F::ArtFormats, "PDF\nEPS" },
        { F::CreditCards, "Visa, MasterCard" },
        { F::CanBeRated, "1" },
        { F::AcceptsRequests, "1" },
        { F::ArtContactEmail, "art@maple-leaf.example.com" },
        { F::ArtContactPhone, "(416) 555-0112" },
        { F::OwnerEmail, "jean@maple-leaf.example.com" },
        { F::ContactEmail, "marie.roy@maple-leaf.example.com" },
        { F::ContactPhone, "(416) 555-0110" },
        { F::ContactExtension, "205" },
        { F::SalesManager, "Luc Gagnon" },
        { F::SalesManagerEmail, "luc@maple-leaf.example.com" },
        { F::CreditManager, "Anne Chen" },
        { F::CreditManagerEmail, "credit@maple-leaf.example.com" },
        { F::CreditManagerPhone, "(416) 555-0113" },
        { F::OpensAt, "9:00 AM" },
        { F::ClosesAt, "5:30 PM" },
        { F::TimeZone, "Eastern" },
        { F::YearEstablished, "1995" },
        { F::AnnualSales, "$1-5 Million" },
        { F::Employees, "20-49" },
        { F::SubscribingMember, "1" },
        { F::SampleCharge, "0" },
        { F::CatalogCharge, "-1" },
        { F::GeographicMarket, "North America" },
        { F::BeingUpdated, "0" },
        { F::TalkNow, "0" },
        { F::RatingTrend, "N" },
        { F::SalesEmail, "sales@maple-leaf.example.com" },
        { F::ServiceEmail, "service@maple-leaf.example.com" },
        { F::SmartCompliant, "0" },
        { F::PmsMatching, "1" },
        { F::ArtPlatforms, "PC" },
        { F::ArtSoftware, "Adobe Illustrator" },
        { F::PmsCharge, "40" },
        { F::PmsCharge + 1, "C" },
        { F::ArtChargeHour, "75" },
        { F::ArtChargeHour + 1, "C" },
        { F::SpecSampleCharge, "30" },
        { F::SpecSampleCharge + 1, "C" },
    });
}

QHash<int, QString> testOnly()
{
    // Four fields only, so this is the sparsest profile, and code reading it meets absent keys for
    // nearly the whole record. NoProducts is "0", so it is not marked as a supplier without
    // products as Northwind is.
    return fieldsOf({
        { F::NoProducts, "0" },
        { F::DirectoryNote, "For tests only: its media are made to be refused." },
        { F::CanBeRated, "0" },
        { F::AcceptsRequests, "0" },
    });
}

QHash<int, QString> acmePolicies()
{
    // Several texts repeat figures from the Acme profile and have to be changed together with it:
    // the copy change of $15.00 (V) is F::CopyChangeCharge "15" with "V", the PMS match of $35.00
    // (V) is F::PmsCharge, the paper proof of $10.00 (V) is F::ProofCharge and the $60.00 (G) hour
    // is F::ArtChargeHour. Nothing in the code ties the two tables together.
    return fieldsOf({
        { P::ArtInformation,
          "Vector art preferred.\nRaster art at 300 dpi or better; we redraw "
          "other art at $60.00 (G) an hour." },
        { P::CopyChanges, "$15.00 (V) per change" },
        { P::Cancellations, "Orders cancelled after proof approval are billed for work done." },
        { P::OrderChanges, "Accepted until production starts." },
        { P::CoOp, "Co-op funds for catalog mailings on request." },
        { P::LessThanMinimum, "Half the minimum at a $40.00 (V) charge." },
        { P::Proofs, "Free e-mail proof; paper proof $10.00 (V)." },
        { P::ImprintMethods, "Screen printed, Pad printed, Laser engraved" },
        { P::ImprintColours, "Standard: White, Red, Navy, Black\nPMS match $35.00 (V)" },
        { P::AdditionalImprints, "$0.25 (V) per piece per colour" },
        { P::Overruns, "Up to 5% over or under, shipped and billed." },
        { P::Shipping, "F.O.B. Elk Grove Village, IL" },
        { P::Warranties, "Lifetime against defects in workmanship." },
        { P::Returns, "Within 30 days with a return authorization." },
        { P::PaymentTerms, "Net 30 with approved credit." },
        { P::Other, "Blind drop shipping at no charge." },
    });
}

// A decorator of goods the distributor sends in: its policies are those of the imprint.
QHash<int, QString> northwindPolicies()
{
    // The amounts appear in these texts alone, since the Northwind profile has no charge fields.
    // P::Other is not set, so its key is absent, whereas P::CoOp and P::Warranties hold the word
    // "None" as ordinary text.
    return fieldsOf({
        { P::ArtInformation, "Camera-ready art or vector files; typesetting $25.00 (G)." },
        { P::CopyChanges, "$12.00 (G) per change" },
        { P::Cancellations, "Billed for the work done once the goods are received." },
        { P::OrderChanges, "Accepted until the screens are made." },
        { P::CoOp, "None" },
        { P::LessThanMinimum, "Accepted at a $30.00 (G) charge." },
        { P::Proofs, "Free e-mail proof; paper proof $8.00 (G)." },
        { P::ImprintMethods, "Screen printed, Heat transfer" },
        { P::ImprintColours, "Standard: Black, White, Navy\nPMS match $30.00 (G)" },
        { P::AdditionalImprints, "$0.20 (G) per piece" },
        { P::Overruns, "The goods sent in are returned in full, imprinted or not." },
        { P::Shipping, "F.O.B. Boston, MA" },
        { P::Warranties, "None" },
        { P::Returns, "Not accepted on imprinted goods." },
        { P::PaymentTerms, "Credit card or prepaid" },
    });
}

QHash<int, QString> mapleLeafPolicies()
{
    // Prices are written with C$ in the text itself, and the copy change of C$20.00 has no
    // matching charge field in the profile. Of the policies Acme fills in, only P::Other has no
    // entry here.
    return fieldsOf({
        { P::ArtInformation, "PDF or EPS only." },
        { P::CopyChanges, "C$20.00 per change" },
        { P::Cancellations, "No cancellations once the order is confirmed." },
        { P::OrderChanges, "Within 24 hours of the order." },
        { P::CoOp, "None" },
        { P::LessThanMinimum, "Not accepted" },
        { P::Proofs, "E-mail proof with every order." },
        { P::ImprintMethods, "Pad printed, Full-color digital" },
        { P::ImprintColours, "Any PMS colour\nFour-colour process on request" },
        { P::AdditionalImprints, "C$0.30 per piece" },
        { P::Overruns, "Up to 10% over or under." },
        { P::Shipping, "F.O.B. Mississauga, ON; duties paid for the United States." },
        { P::Warranties, "One year." },
        { P::Returns, "Not accepted on imprinted goods." },
        { P::PaymentTerms, "Net 30" },
    });
}

} // namespace

namespace FixedSupplierDetails {

// The number asked for is copied into the record, so the two always agree. A new fixed supplier
// needs a case here, and one in policies() if it has any; without a case it counts as unknown.
std::optional<SupplierProfile> profile(int supplierId)
{
    switch (supplierId) {
    case SampleRun::kAcmeSupplier:
        return SupplierProfile { supplierId, acme() };
    case SampleRun::kNorthwindSupplier:
        return SupplierProfile { supplierId, northwind() };
    case SampleRun::kMapleLeafSupplier:
        return SupplierProfile { supplierId, mapleLeaf() };
    case SampleRun::kTestOnlySupplier:
        return SupplierProfile { supplierId, testOnly() };
    default:
        // Nothing rather than a profile with an empty hash, so a caller can tell a supplier
        // outside the fixed set from one with few fields.
        return std::nullopt;
    }
}

std::optional<SupplierPolicies> policies(int supplierId)
{
    switch (supplierId) {
    case SampleRun::kAcmeSupplier:
        return SupplierPolicies { supplierId, acmePolicies() };
    case SampleRun::kNorthwindSupplier:
        return SupplierPolicies { supplierId, northwindPolicies() };
    case SampleRun::kMapleLeafSupplier:
        return SupplierPolicies { supplierId, mapleLeafPolicies() };
    default:
        // The test-only supplier ends up here together with unknown numbers, so an empty result
        // does not mean that the supplier is unknown; profile() tells the two apart.
        return std::nullopt;
    }
}

QList<RepresentativeRow> representatives()
{
    // Values go in by position, so a missing one needs {} to hold its place: the tenth value of
    // 3002 is empty, and dropping it would move the e-mail address, the web address and the list
    // of states one place forward.
    return {
        { 3001, QStringLiteral("Great Lakes Rep Group"), QStringLiteral("Morgan Hale"),
          QStringLiteral("500 W Madison St"), QStringLiteral("Chicago"), QStringLiteral("IL"),
          QStringLiteral("60661"), QStringLiteral("US"), QStringLiteral("(312) 555-0170"),
          QStringLiteral("(312) 555-0171"), QStringLiteral("morgan@greatlakesreps.example.com"),
          QStringLiteral("https://www.greatlakesreps.example.com"),
          QStringLiteral("IL, IN, MI, WI") },
        // A web address that is no web page: the client must not open it.
        { 3002,
          QStringLiteral("Prairie Sales Associates"),
          QStringLiteral("Jordan Pike"),
          QStringLiteral("12 Main St"),
          QStringLiteral("Columbus"),
          QStringLiteral("OH"),
          QStringLiteral("43215"),
          QStringLiteral("US"),
          QStringLiteral("(614) 555-0120"),
          {},
          QStringLiteral("jordan@prairiesales.example.com"),
          QStringLiteral("javascript:alert(document.cookie)"),
          QStringLiteral("OH, KY") },
        { 3003, QStringLiteral("Northern Lines Agency"), QStringLiteral("Claire Dubois"),
          QStringLiteral("200 Bay St"), QStringLiteral("Toronto"), QStringLiteral("ON"),
          QStringLiteral("M5J 2J1"), QStringLiteral("CANADA"), QStringLiteral("(416) 555-0160"),
          QStringLiteral("(416) 555-0161"), QStringLiteral("claire@northernlines.example.com"),
          QStringLiteral("http://www.northernlines.example.com"), QStringLiteral("ON, QC") },
    };
}

QList<std::pair<int, int>> supplierRepresentatives()
{
    // 3001 stands under both Acme and Maple Leaf, so a representative may serve several suppliers.
    // The order of the pairs carries meaning: Maple Leaf lists 3003 before 3001, which sorting by
    // number would turn round. Each second number has to be one that representatives() returns.
    return { { SampleRun::kAcmeSupplier, 3001 },
             { SampleRun::kAcmeSupplier, 3002 },
             { SampleRun::kMapleLeafSupplier, 3003 },
             { SampleRun::kMapleLeafSupplier, 3001 } };
}

QList<OwnSupplierInfo> ownInfo()
{
    const int demo = SampleRun::kDemoAccount;
    // After account and supplier come contact, note, catalog year on hand, customer number, phone
    // and e-mail, the same order in which MySupplierHandlers::saveInfo fills the struct. {} stands
    // for a value that is not filled in. Account and supplier together tell the rows apart: Acme
    // occurs twice, with the year 2025 for the demo account and 2026 for kDemo9Account. Notes
    // break lines with LF, the form in which saveInfo stores them.
    return {
        { demo, SampleRun::kAcmeSupplier, QStringLiteral("Sam Rivera"),
          QStringLiteral("Good for rush mug orders.\nAsk Sam about the spring promotion."),
          QStringLiteral("2025"), QStringLiteral("C-10442"), QStringLiteral("(312) 555-0150"),
          QStringLiteral("sam.rivera@acme-sample.example.com") },
        { demo,
          SampleRun::kMapleLeafSupplier,
          {},
          QStringLiteral("Pays the freight on orders over $1,000."),
          {},
          QStringLiteral("ML-0087"),
          {},
          {} },
        { SupplierSampler::kDemo9Account,
          SampleRun::kAcmeSupplier,
          QStringLiteral("Chris Tan"),
          {},
          QStringLiteral("2026"),
          {},
          {},
          {} },
    };
}

} // namespace FixedSupplierDetails
