// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <iterator>

// The word pools and random helpers the sample generator's sections share. Every draw a
// section makes comes from its own stream (SampleWords::stream), so the sections stay
// independent of each other.
//
// Draws are made in separate statements: the order in which a call's arguments are evaluated
// is unspecified, and the data must not depend on the compiler.
namespace SampleWords {

// Section numbers of the random streams; never renumber, only add.
enum class Section : quint32 {
    Accounts = 1,
    News = 2,
    Ads = 3,
    HomeLists = 4,
    Suppliers = 5,
    Categories = 6,
    Products = 7,
    AdDetails = 8,
    TradeShows = 9,
    PrefGroups = 10,
    ProductDetails = 11,
    CatalogGrowth = 12,
    SupplierTraits = 13,
    ProductionRanges = 14,
    OwnRatings = 15,
    Catalogs = 16,
    Specials = 17,
    Publications = 18,
    SupplierProfiles = 19,
    SupplierPolicies = 20,
    Representatives = 21,
    OwnSupplierInfo = 22,
    OwnRatingAges = 23,
    Exhibitors = 24,
    Media = 25,
    CatalogExpiry = 26,
    ListedSuppliers = 27,
    ProductRecords = 28,
    RatingHistories = 29,
};

QRandomGenerator stream(quint32 seed, Section section);

template<typename T, size_t N> const T &pick(QRandomGenerator &rng, const T (&pool)[N])
{
    return pool[rng.bounded(static_cast<quint32>(N))];
}

// count distinct entries of pool, in a random order.
template<typename T, size_t N>
QList<T> pickDistinct(QRandomGenerator &rng, const T (&pool)[N], int count)
{
    QList<T> items(std::begin(pool), std::end(pool));
    for (qsizetype i = items.size() - 1; i > 0; --i)
        items.swapItemsAt(i, rng.bounded(static_cast<quint32>(i + 1)));
    return items.first(qMin<qsizetype>(count, items.size()));
}

inline constexpr const char *kNameFirst[] = { "Summit",   "Harbor",    "Pioneer", "Bluebird",
                                              "Crescent", "Keystone",  "Maple",   "Redwood",
                                              "Lakeside", "Granite",   "Beacon",  "Cardinal",
                                              "Liberty",  "Northstar", "Prairie", "Sterling" };
inline constexpr const char *kNameSecond[]
    = { "Promotions", "Marketing",   "Imprints", "Specialties",
        "Branding",   "Advertising", "Awards",   "Creative" };
inline constexpr const char *kNameSuffix[] = { "Inc.", "LLC", "Co.", "Group" };
inline constexpr const char *kFirstNames[]
    = { "Alice", "Brian",  "Carmen", "David", "Elena", "Frank",
        "Grace", "Hector", "Irene",  "James", "Karen", "Luis" };
inline constexpr const char *kLastNames[]
    = { "Anderson", "Brooks", "Chen", "Dubois", "Evans",    "Fischer",
        "Garcia",   "Hughes", "Ito",  "Jensen", "Kowalski", "Lopez" };
inline constexpr const char *kTitles[]
    = { "President", "Sales Manager",      "Account Executive",
        "Owner",     "Purchasing Manager", "Marketing Director" };
inline constexpr const char *kStreets[]
    = { "Maple Ave", "Oak St", "Commerce Dr", "Industrial Pkwy", "Main St", "Elm Rd" };

struct Place
{
    const char *city;
    const char *state;
    const char *zip;
    const char *areaCode;
};
inline constexpr Place kPlaces[] = {
    { "Chicago", "IL", "60601", "312" }, { "Dallas", "TX", "75201", "214" },
    { "Denver", "CO", "80202", "303" },  { "Atlanta", "GA", "30303", "404" },
    { "Seattle", "WA", "98101", "206" }, { "Boston", "MA", "02108", "617" },
    { "Phoenix", "AZ", "85004", "602" }, { "Columbus", "OH", "43215", "614" },
};
inline constexpr Place kCanadianPlaces[] = {
    { "Toronto", "ON", "M5V 2T6", "416" },
    { "Vancouver", "BC", "V6B 1A1", "604" },
    { "Montreal", "QC", "H2Y 1C6", "514" },
};

inline constexpr const char *kPrefGroups[]
    = { "Preferred",    "Gold",         "Silver",     "Bronze",      "Local",
        "Eco-Friendly", "Rush Service", "Union Made", "Made in USA", "Overseas" };
inline constexpr const char *kCategories[]
    = { "Pens",      "Mugs",         "T-Shirts",      "Tote Bags",  "Caps",
        "Calendars", "Keychains",    "Water Bottles", "USB Drives", "Notebooks",
        "Umbrellas", "Stress Balls", "Lanyards",      "Magnets",    "Golf Balls" };
inline constexpr const char *kProductWords[]
    = { "Deluxe", "Classic", "Eco", "Executive", "Sport", "Mini", "Jumbo", "Retro" };
inline constexpr const char *kShowKinds[]
    = { "Promo Expo", "Ad Specialty Show", "Marketing Fair", "Imprint Summit" };
inline constexpr const char *kGrades[] = { "A+", "A", "B", "C", "D" };

// What the product search reads: per category (in kCategories' order) the words its products
// are found by, the words any product may carry, colours, themes, decoration methods, the
// countries products come from and the standards they meet.
inline constexpr const char *kCategoryKeywords[][4] = {
    { "pen", "ballpoint", "stylus", "rollerball" },
    { "mug", "coffee", "ceramic", "tumbler" },
    { "shirt", "tee", "cotton", "apparel" },
    { "tote", "bag", "canvas", "shopping" },
    { "cap", "hat", "baseball", "visor" },
    { "calendar", "wall", "desk", "planner" },
    { "keychain", "keyring", "key", "opener" },
    { "bottle", "water", "sport", "flask" },
    { "usb", "flash", "drive", "memory" },
    { "notebook", "journal", "paper", "pad" },
    { "umbrella", "rain", "compact", "golf" },
    { "stress", "squeeze", "foam", "toy" },
    { "lanyard", "badge", "strap", "neck" },
    { "magnet", "fridge", "car", "sign" },
    { "golf", "ball", "tee", "sport" },
};
inline constexpr const char *kMaterials[]
    = { "plastic", "metal", "bamboo", "recycled", "glass", "stainless", "leather", "wood" };
inline constexpr const char *kColors[]
    = { "Red",  "Blue", "Green", "Black", "White", "Yellow", "Orange",  "Purple",
        "Navy", "Gold", "Pink",  "Gray",  "Brown", "Silver", "Assorted" };
inline constexpr const char *kThemes[]
    = { "Holiday", "Sports",   "Patriotic", "Eco",       "Medical", "Education",
        "Travel",  "Wellness", "Corporate", "Halloween", "Summer",  "Christmas" };
inline constexpr const char *kDecorationMethods[] = {
    "Screen printed", "Pad printed",    "4-color process",    "Debossed",         "Embossed",
    "Embroidery",     "Laser engraved", "Full-color digital", "Hot/foil stamped", "Sublimation"
};
struct Country
{
    const char *code;
    const char *name;
};
// US first: the client lists it itself, the others come from the server.
inline constexpr Country kOrigins[]
    = { { "US", "United States" }, { "CA", "Canada" }, { "CN", "China" },  { "DE", "Germany" },
        { "IN", "India" },         { "MX", "Mexico" }, { "TW", "Taiwan" }, { "VN", "Vietnam" } };
inline constexpr const char *kComplianceStandards[]
    = { "ASTM F963", "BPA Free", "CE", "CPSIA", "EN71", "FDA", "Prop 65", "REACH", "RoHS" };

// "Summit Promotions Inc."
QString companyName(QRandomGenerator &rng);
// A number of the fictional range: "(312) 555-0142".
QString phoneNumber(QRandomGenerator &rng, const char *areaCode);
// The mail domain of a company: its first two words, "summit-promotions.example.com".
QString domainOf(const QString &companyName);

} // namespace SampleWords
