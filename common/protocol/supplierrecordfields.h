// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

// The supplier record (commands 1004 and 1013): 139 tab-separated fields, each followed by a
// tab. Flags are the integer 1 when set; tri-states 1 yes, -1 no, anything else not stated.
namespace SupplierField {
enum : int {
    Number = 0,
    CompanyName = 1,
    LineName = 2,
    Owner = 5,
    Contact = 6,
    MailStreet = 7,
    MailCity = 8,
    MailState = 9,
    MailZip = 10,
    MailCountry = 11,
    ShipStreet = 12, // empty: ships from the mailing address
    ShipCity = 13,
    ShipState = 14,
    ShipZip = 15,
    ShipCountry = 16,
    Phone = 17,
    TollFreePhone = 18,
    Fax = 19,
    TollFreeFax = 20,
    CatalogYear = 21, // above 1994: a current catalog
    CatalogYearText = 22,
    CatalogExpiry = 23, // m/d/y
    CatalogCurrency = 24,
    NoProducts = 25,
    RushService = 26, // "Y", "S" selected items
    ProductionTimeLow = 27,
    ProductionTimeHigh = 28,
    DirectoryNote = 29,
    SalesPolicy = 30, // "F" franchised, "R" restricted, else open
    SalesPolicyRemark = 31,
    ElectronicArt = 32, // tri-state
    ArtContact = 33,
    ArtMinDpi = 34,
    ArtFormats = 35,
    UnionShop = 36, // "Y"
    PpaiNumber = 37,
    Upic = 38,
    PppcNumber = 39,
    Email = 40,
    Web = 41,
    CreditCards = 42,
    // Grades and report counts, in pairs: see SupplierRatings.
    ProductQualityGrade = 43,
    DeliveryGrade = 45,
    CustomerServiceGrade = 47,
    DecorationGrade = 49,
    ProblemResolutionGrade = 51,
    CompositeGrade = 53,
    RatingReports = 54,
    CanBeRated = 55,
    OwnRating = 56, // 1 current, 2 outdated
    AcceptsRequests = 57,
    HasSpecials = 58,
    ArtContactEmail = 59,
    ArtContactPhone = 60,
    ArtContactExtension = 61,
    OwnerEmail = 62,
    OwnerPhone = 63,
    OwnerExtension = 64,
    ContactEmail = 65,
    ContactPhone = 66,
    ContactExtension = 67,
    SalesManager = 68,
    SalesManagerEmail = 69,
    SalesManagerPhone = 70,
    SalesManagerExtension = 71,
    ServiceManager = 72,
    ServiceManagerEmail = 73,
    ServiceManagerPhone = 74,
    ServiceManagerExtension = 75,
    CreditManager = 76,
    CreditManagerEmail = 77,
    CreditManagerPhone = 78,
    CreditManagerExtension = 79,
    OpensAt = 80, // empty: hours not stated
    ClosesAt = 81,
    TimeZone = 82,
    YearEstablished = 83,
    AnnualSales = 84,
    Employees = 85,
    SubscribingMember = 86,
    MyContact = 87,
    MyNote = 88,
    MyPrefGroup = 89, // 0 none, 1 to 5
    MyCatalogOnHand = 90,
    MyCustomerNumber = 91,
    MyExcluded = 92,
    NewSupplier = 93,
    SampleCharge = 94, // tri-state
    CatalogCharge = 95, // tri-state
    CatalogChargeAmount = 96,
    OrderNotes = 97,
    MayEditPersonal = 98,
    MayEditGroups = 99,
    MayEditCatalogPricing = 100,
    CatalogPriceRule = 101, // "P", "L", "X", "Q"
    CatalogPricePercent = 102,
    MayEditNetPricing = 103,
    NetPriceRule = 104,
    NetPricePercent = 105,
    OtherPricing = 106,
    GeographicMarket = 107, // empty: worldwide
    NaftaProficient = 108,
    BeingUpdated = 109,
    TalkNow = 110,
    PricingNote = 111,
    PricingNoteDetail = 112,
    MinorityOwned = 113,
    FewRatingsText = 114,
    RatingTrend = 115, // "U", "D", "N"
    MyContactPhone = 116,
    MyContactEmail = 117,
    TradeShows = 118, // "~" list, see SupplierTradeShows
    SalesEmail = 119,
    OrdersEmail = 120,
    ServiceEmail = 121,
    Representatives = 122, // "~" list of triples, see SupplierRepresentatives
    SmartCompliant = 123,
    PmsMatching = 124,
    ArtPlatforms = 125,
    ArtSoftware = 126,
    // Charge pairs: the amount, then its price code letter.
    PmsCharge = 127,
    CopyChangeCharge = 129,
    ArtChargeHour = 131,
    ArtChargeJob = 133,
    ProofCharge = 135,
    SpecSampleCharge = 137,
    Count = 139,
};
}

// The supplier's policies (command 1005): 19 tab-separated text fields.
namespace SupplierPolicyField {
enum : int {
    Number = 0,
    ArtInformation = 1,
    CopyChanges = 4,
    Cancellations = 5,
    OrderChanges = 6,
    CoOp = 7,
    LessThanMinimum = 8,
    Proofs = 9,
    ImprintMethods = 10,
    ImprintColours = 11,
    AdditionalImprints = 12,
    Overruns = 13,
    Shipping = 14,
    Warranties = 15,
    Returns = 16,
    PaymentTerms = 17,
    Other = 18,
    Count = 19,
};
}

// A multi-line representative (command 1094): tab-separated texts.
namespace RepInfoField {
enum : int {
    Company = 1,
    Name = 2,
    Street = 3,
    City = 4,
    State = 5,
    Zip = 6,
    Country = 7,
    Phone = 8,
    Fax = 9,
    Email = 10,
    Web = 11,
    Territory = 12,
    Count = 13,
};
}
