// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/samplegenerator.h"

#include "dirserver/accountpassword.h"
#include "dirserver/dirstore.h"

#include "common/win1252codec.h"

#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <iterator>

namespace {

// Section numbers of the random streams; never renumber, only add.
enum Section : quint32 { Accounts = 1, News = 2, Ads = 3, HomeLists = 4 };

const char kSamplePassword[] = "demo123";

struct SampleAccount
{
    const char *loginId;
    int companyId;
    int subtype;
    int mainAccount;
    bool accountAllowed;
    bool loginAccess;
    int features;
    bool forceKeepAlive;
    const char *currency;
    bool store;
    bool presentation;
    bool alert;
};

// The documented sample accounts (docs/protocol.md); every one has the password "demo123".
const SampleAccount kSampleAccounts[] = {
    { "demo", 10001, 0, 10001, true, true, 0x800, false, "USD", true, true, false },
    { "demo2", 10002, 2, 10002, true, true, 0x000, false, "USD", false, true, false },
    { "demoalert", 10003, 0, 10001, true, true, 0x800, false, "USD", true, false, true },
    { "noaccess", 10004, 0, 10004, true, false, 0x000, false, "USD", false, false, false },
    { "notallowed", 10005, 0, 10005, false, true, 0x000, false, "USD", false, false, false },
    { "demo7", 10007, 7, 10007, true, true, 0x410, false, "USD", false, false, false },
    { "demo9", 10009, 9, 10009, true, true, 0x900, true, "CAD", true, true, false },
};

const char *const kNameFirst[] = { "Summit",   "Harbor",    "Pioneer", "Bluebird",
                                   "Crescent", "Keystone",  "Maple",   "Redwood",
                                   "Lakeside", "Granite",   "Beacon",  "Cardinal",
                                   "Liberty",  "Northstar", "Prairie", "Sterling" };
const char *const kNameSecond[] = { "Promotions", "Marketing",   "Imprints", "Specialties",
                                    "Branding",   "Advertising", "Awards",   "Creative" };
const char *const kNameSuffix[] = { "Inc.", "LLC", "Co.", "Group" };
const char *const kFirstNames[] = { "Alice", "Brian",  "Carmen", "David", "Elena", "Frank",
                                    "Grace", "Hector", "Irene",  "James", "Karen", "Luis" };
const char *const kLastNames[] = { "Anderson", "Brooks", "Chen", "Dubois", "Evans",    "Fischer",
                                   "Garcia",   "Hughes", "Ito",  "Jensen", "Kowalski", "Lopez" };
const char *const kTitles[] = { "President", "Sales Manager",      "Account Executive",
                                "Owner",     "Purchasing Manager", "Marketing Director" };
const char *const kStreets[]
    = { "Maple Ave", "Oak St", "Commerce Dr", "Industrial Pkwy", "Main St", "Elm Rd" };

struct Place
{
    const char *city;
    const char *state;
    const char *zip;
    const char *areaCode;
};
const Place kPlaces[] = {
    { "Chicago", "IL", "60601", "312" }, { "Dallas", "TX", "75201", "214" },
    { "Denver", "CO", "80202", "303" },  { "Atlanta", "GA", "30303", "404" },
    { "Seattle", "WA", "98101", "206" }, { "Boston", "MA", "02108", "617" },
    { "Phoenix", "AZ", "85004", "602" }, { "Columbus", "OH", "43215", "614" },
};

const char *const kPrefGroups[]
    = { "Preferred",    "Gold",         "Silver",     "Bronze",      "Local",
        "Eco-Friendly", "Rush Service", "Union Made", "Made in USA", "Overseas" };
const char *const kCategories[]
    = { "Pens",      "Mugs",         "T-Shirts",      "Tote Bags",  "Caps",
        "Calendars", "Keychains",    "Water Bottles", "USB Drives", "Notebooks",
        "Umbrellas", "Stress Balls", "Lanyards",      "Magnets",    "Golf Balls" };
const char *const kProductWords[]
    = { "Deluxe", "Classic", "Eco", "Executive", "Sport", "Mini", "Jumbo", "Retro" };
const char *const kShowKinds[]
    = { "Promo Expo", "Ad Specialty Show", "Marketing Fair", "Imprint Summit" };
// {s} supplier, {n} count, {c} category.
const char *const kNewsTemplates[] = {
    "{s} adds {n} new {c} to its line",
    "{s} announces free setup on {c} through the end of the month",
    "New catalog pages for {c} from {s}",
    "{s} now ships {c} within 24 hours",
    "{n} new colors of {c} from {s}",
};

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

QRandomGenerator stream(quint32 seed, Section section)
{
    const quint32 words[] = { seed, section };
    return QRandomGenerator(words);
}

// Draws are made in separate statements: the order in which a call's arguments are
// evaluated is unspecified, and the data must not depend on the compiler.
QString companyName(QRandomGenerator &rng)
{
    const QLatin1String first(pick(rng, kNameFirst));
    const QLatin1String second(pick(rng, kNameSecond));
    const QLatin1String suffix(pick(rng, kNameSuffix));
    return first + u' ' + second + u' ' + suffix;
}

QString phoneNumber(QRandomGenerator &rng, const char *areaCode)
{
    // 555-0100 to 555-0199 are set aside for fiction.
    return QStringLiteral("(%1) 555-01%2")
        .arg(QLatin1String(areaCode))
        .arg(rng.bounded(100), 2, 10, QLatin1Char('0'));
}

AccountRecord generatedAccount(QRandomGenerator &rng, int companyId, const QString &loginId,
                               const QString &password)
{
    AccountRecord a;
    a.companyId = companyId;
    a.mainAccount = companyId;
    a.loginId = loginId;
    a.passwordHash = AccountPassword::hash(Win1252Codec::fromUnicode(password));
    a.companyName = companyName(rng);
    const QString first = QLatin1String(pick(rng, kFirstNames));
    const QString last = QLatin1String(pick(rng, kLastNames));
    a.contact = first + u' ' + last;
    a.title = QLatin1String(pick(rng, kTitles));
    const quint32 houseNumber = 100 + rng.bounded(9900);
    a.mailAddress = QString::number(houseNumber) + u' ' + QLatin1String(pick(rng, kStreets));
    const Place &place = pick(rng, kPlaces);
    a.mailCity = QLatin1String(place.city);
    a.mailState = QLatin1String(place.state);
    a.mailZip = QLatin1String(place.zip);
    a.mailCountry = QStringLiteral("USA");
    a.phone = phoneNumber(rng, place.areaCode);
    a.fax = phoneNumber(rng, place.areaCode);
    const QString domain = a.companyName.section(u' ', 0, 1).toLower().replace(u' ', u'-')
        + QStringLiteral(".example.com");
    a.email = (first + u'.' + last).toLower() + u'@' + domain;
    a.distLogoId = 1000 + rng.bounded(9000);
    a.distLogoLink = QStringLiteral("https://www.") + domain;
    a.currencyCode = QStringLiteral("USD");
    for (const char *label : pickDistinct(rng, kPrefGroups, 5))
        a.prefGroupLabels.append(QLatin1String(label));
    return a;
}

} // namespace

SampleGenerator::SampleGenerator(quint32 seed, int scale)
    : m_seed(seed)
    , m_scale(qMax(1, scale))
{ }

QString SampleGenerator::fillerLoginId(int n)
{
    return QStringLiteral("user%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString SampleGenerator::fillerPassword(int n)
{
    return QStringLiteral("pass%1").arg(n, 3, 10, QLatin1Char('0'));
}

bool SampleGenerator::populate(DirStore &store) const
{
    if (!store.begin())
        return false;
    const bool ok = addAccounts(store) && addNews(store) && addAds(store) && addHomeLists(store)
        && addCurrencies(store) && store.setMeta(QStringLiteral("seed"), QString::number(m_seed))
        && store.setMeta(QStringLiteral("scale"), QString::number(m_scale));
    return store.commit() && ok;
}

bool SampleGenerator::addAccounts(DirStore &store) const
{
    QRandomGenerator rng = stream(m_seed, Accounts);
    for (const SampleAccount &s : kSampleAccounts) {
        AccountRecord a = generatedAccount(rng, s.companyId, QLatin1String(s.loginId),
                                           QLatin1String(kSamplePassword));
        a.subtype = s.subtype;
        a.mainAccount = s.mainAccount;
        a.accountAllowed = s.accountAllowed;
        a.loginAccess = s.loginAccess;
        a.features = s.features;
        a.forceKeepAlive = s.forceKeepAlive;
        a.currencyCode = QLatin1String(s.currency);
        const QString number = QString::number(s.companyId);
        if (s.store)
            a.storeUrl = QStringLiteral("https://store.example.com/") + number;
        if (s.presentation)
            a.presentationUrl = QStringLiteral("https://present.example.com/") + number;
        if (s.alert) {
            a.alertText = QStringLiteral("Scheduled maintenance: the service will be unavailable "
                                         "on Sunday from 2:00 to 4:00 AM Eastern.");
            a.alertLink = QStringLiteral("https://status.example.com/maintenance");
            a.alertOnceDaily = true;
        }
        if (!store.insertAccount(a))
            return false;
    }
    const int fillers = kFillerAccountsPerScale * m_scale;
    for (int n = 1; n <= fillers; ++n) {
        AccountRecord a = generatedAccount(rng, 20000 + n, fillerLoginId(n), fillerPassword(n));
        const int subtypes[] = { 0, 2, 7, 9 };
        a.subtype = pick(rng, subtypes);
        const int bits[] = { 0x10, 0x100, 0x400, 0x800 };
        for (int bit : bits) {
            if (rng.bounded(2))
                a.features |= bit;
        }
        if (a.subtype != 7 && rng.bounded(2))
            a.storeUrl = QStringLiteral("https://store.example.com/%1").arg(a.companyId);
        if (!store.insertAccount(a))
            return false;
    }
    return true;
}

bool SampleGenerator::addNews(DirStore &store) const
{
    QRandomGenerator rng = stream(m_seed, News);
    for (int slot = 0; slot < kNewsCount; ++slot) {
        QString text = QString::fromLatin1(pick(rng, kNewsTemplates));
        const QString supplier = companyName(rng);
        const quint32 count = 2 + rng.bounded(40);
        const QLatin1String category(pick(rng, kCategories));
        text.replace(QLatin1String("{s}"), supplier)
            .replace(QLatin1String("{n}"), QString::number(count))
            .replace(QLatin1String("{c}"), category);
        const QString link = rng.bounded(4) == 0
            ? QString()
            : QStringLiteral("https://news.example.com/item/%1").arg(1000 + rng.bounded(9000));
        if (!store.insertNews(slot, { text, link }))
            return false;
    }
    return true;
}

bool SampleGenerator::addAds(DirStore &store) const
{
    QRandomGenerator rng = stream(m_seed, Ads);
    for (int slot = 0; slot < kAdCount; ++slot) {
        if (!store.insertAd(
                slot, { 100000 + static_cast<int>(rng.bounded(900000)), rng.bounded(2) == 1 }))
            return false;
    }
    return true;
}

bool SampleGenerator::addHomeLists(DirStore &store) const
{
    QRandomGenerator rng = stream(m_seed, HomeLists);
    const QList<const char *> categories = pickDistinct(rng, kCategories, kHomeListCount);
    for (int n = 0; n < kHomeListCount; ++n) {
        const HomeListItem category { QLatin1String(categories.at(n)),
                                      QString::number(100 + rng.bounded(900)) };
        const QLatin1String productWord(pick(rng, kProductWords));
        const QLatin1String productKind(pick(rng, kCategories));
        const HomeListItem product { productWord + u' ' + productKind,
                                     QString::number(1000000 + rng.bounded(9000000)) };
        const HomeListItem supplier { companyName(rng),
                                      QString::number(30000 + rng.bounded(70000)) };
        const QLatin1String showCity(pick(rng, kPlaces).city);
        const QLatin1String showKind(pick(rng, kShowKinds));
        const HomeListItem show { showCity + u' ' + showKind,
                                  QString::number(500 + rng.bounded(9500)) };
        if (!store.insertHomeListItem(HomeList::TopCategories, n, category)
            || !store.insertHomeListItem(HomeList::TopProducts, n, product)
            || !store.insertHomeListItem(HomeList::NewSuppliers, n, supplier)
            || !store.insertHomeListItem(HomeList::TradeShows, n, show)) {
            return false;
        }
    }
    return true;
}

bool SampleGenerator::addCurrencies(DirStore &store) const
{
    const CurrencyRecord currencies[] = {
        { QStringLiteral("USD"), QStringLiteral("$"), 1.0 },
        { QStringLiteral("CAD"), QStringLiteral("C$"), 1.365 },
        { QStringLiteral("EUR"), QStringLiteral("\u20ac"), 0.921 },
        { QStringLiteral("GBP"), QStringLiteral("\u00a3"), 0.789 },
        { QStringLiteral("AUD"), QStringLiteral("A$"), 1.524 },
    };
    for (const CurrencyRecord &currency : currencies) {
        if (!store.insertCurrency(currency))
            return false;
    }
    return true;
}
