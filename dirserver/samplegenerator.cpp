// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/samplegenerator.h"

#include "dirserver/accountpassword.h"
#include "dirserver/adstore.h"
#include "dirserver/dirstore.h"
#include "dirserver/productsampler.h"
#include "dirserver/samplewords.h"
#include "dirserver/suppliersampler.h"
#include "dirserver/supplierstore.h"
#include "dirserver/tradeshowstore.h"

#include "common/win1252codec.h"

#include <QList>
#include <QRandomGenerator>
#include <QSet>

namespace {

using namespace SampleWords;

const char kSamplePassword[] = "demo123";
// The account of "demo", whose preference groups the demo and the tests count on.
constexpr int kDemoCompany = 10001;

// The settings of a sample account that are fixed. addAccounts lays them over a record from
// generatedAccount, which supplies the name, address and everything else.
struct SampleAccount
{
    const char *loginId;
    int companyId;
    int subtype;
    // The account's own number, except for demoalert, which has demo's 10001.
    int mainAccount;
    bool accountAllowed;
    bool loginAccess;
    // A bit mask; the fillers get their bits drawn one by one in addAccounts.
    int features;
    bool forceKeepAlive;
    const char *currency;
    // This and the next two flags only say whether addAccounts fills in the store address, the
    // presentation address and the alert; the texts themselves are made there.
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

// {s} supplier, {n} count, {c} category.
const char *const kNewsTemplates[] = {
    "{s} adds {n} new {c} to its line",
    "{s} announces free setup on {c} through the end of the month",
    "New catalog pages for {c} from {s}",
    "{s} now ships {c} within 24 hours",
    "{n} new colors of {c} from {s}",
};

// Fills a complete record from rng, with number, login and password given by the caller. The draws
// come in a fixed order from the stream all accounts share, so adding, removing or moving one
// changes this account's later fields and every account after it.
AccountRecord generatedAccount(QRandomGenerator &rng, int companyId, const QString &loginId,
                               const QString &password)
{
    AccountRecord a;
    a.companyId = companyId;
    a.mainAccount = companyId;
    a.loginId = loginId;
    // The hash is taken over the Windows-1252 bytes of the password, not over UTF-8 or UTF-16.
    a.passwordHash = AccountPassword::hash(Win1252Codec::fromUnicode(password));
    a.companyName = companyName(rng);
    const QString first = QLatin1String(pick(rng, kFirstNames));
    const QString last = QLatin1String(pick(rng, kLastNames));
    a.contact = first + u' ' + last;
    a.title = QLatin1String(pick(rng, kTitles));
    // 100 to 9999, as bounded() excludes its upper limit.
    const quint32 houseNumber = 100 + rng.bounded(9900);
    a.mailAddress = QString::number(houseNumber) + u' ' + QLatin1String(pick(rng, kStreets));
    // One draw for the whole place, so that city, state, zip and the area code of both numbers
    // agree.
    const Place &place = pick(rng, kPlaces);
    a.mailCity = QLatin1String(place.city);
    a.mailState = QLatin1String(place.state);
    a.mailZip = QLatin1String(place.zip);
    a.mailCountry = QStringLiteral("USA");
    a.phone = phoneNumber(rng, place.areaCode);
    a.fax = phoneNumber(rng, place.areaCode);
    // Derived, not drawn: the mail address and the logo link share the domain of the company name,
    // as in alice.chen@summit-awards.example.com.
    const QString domain = domainOf(a.companyName);
    a.email = (first + u'.' + last).toLower() + u'@' + domain;
    a.distLogoId = 1000 + rng.bounded(9000);
    a.distLogoLink = QStringLiteral("https://www.") + domain;
    a.currencyCode = QStringLiteral("USD");
    // pickDistinct shuffles the whole pool before it cuts, so this uses nine draws for the ten
    // labels whatever the count. The order of the labels is random too.
    for (const char *label : pickDistinct(rng, kPrefGroups, 5))
        a.prefGroupLabels.append(QLatin1String(label));
    return a;
}

} // namespace

// A scale of zero or less counts as 1, and it is this corrected value that populate records under
// "scale".
SampleGenerator::SampleGenerator(quint32 seed, int scale)
    : m_seed(seed)
    , m_scale(qMax(1, scale))
{ }

// At least three digits: 7 gives user007, 1000 gives user1000.
QString SampleGenerator::fillerLoginId(int n)
{
    return QStringLiteral("user%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString SampleGenerator::fillerPassword(int n)
{
    return QStringLiteral("pass%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Fills the store inside one begin and commit. The order of the steps matters: addAdDetails reads
// back the ads of addAds, addTradeShows the home list of addHomeLists, and the supplier numbers
// that SupplierSampler hands out go to ProductSampler and addPrefGroups. The first step that fails
// keeps the later ones from running.
bool SampleGenerator::populate(DirStore &store) const
{
    if (!store.begin())
        return false;
    QList<int> supplierIds;
    const bool ok = addAccounts(store) && addNews(store) && addAds(store) && addHomeLists(store)
        && addCurrencies(store) && SupplierSampler(m_seed, m_scale).populate(store, &supplierIds)
        && ProductSampler(m_seed).populate(store, supplierIds) && addAdDetails(store)
        && addTradeShows(store) && addPrefGroups(store, supplierIds)
        && store.setMeta(QStringLiteral("seed"), QString::number(m_seed))
        && store.setMeta(QStringLiteral("scale"), QString::number(m_scale));
    // commit() stands on the left so that it is called even when a step failed; the result is true
    // only if the steps and the commit all succeeded.
    return store.commit() && ok;
}

// Fixed accounts and fillers share one stream, fixed ones first. A larger scale therefore only
// appends fillers and leaves the earlier ones as they were, while a new row in kSampleAccounts
// changes the generated data of all fillers.
bool SampleGenerator::addAccounts(DirStore &store) const
{
    QRandomGenerator rng = stream(m_seed, Section::Accounts);
    for (const SampleAccount &s : kSampleAccounts) {
        AccountRecord a = generatedAccount(rng, s.companyId, QLatin1String(s.loginId),
                                           QLatin1String(kSamplePassword));
        a.subtype = s.subtype;
        a.mainAccount = s.mainAccount;
        a.accountAllowed = s.accountAllowed;
        a.loginAccess = s.loginAccess;
        a.features = s.features;
        a.forceKeepAlive = s.forceKeepAlive;
        // Replaces the USD that generatedAccount sets, as demo9 uses CAD.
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
    // Fillers are numbered from 20001; addPrefGroups builds the same numbers from the same count,
    // so the two must change together.
    for (int n = 1; n <= fillers; ++n) {
        AccountRecord a = generatedAccount(rng, 20000 + n, fillerLoginId(n), fillerPassword(n));
        const int subtypes[] = { 0, 2, 7, 9 };
        a.subtype = pick(rng, subtypes);
        const int bits[] = { 0x10, 0x100, 0x400, 0x800 };
        for (int bit : bits) {
            // One draw for each bit, on or off with even odds: 0x10 and 0x800 drawn give 0x810.
            if (rng.bounded(2))
                a.features |= bit;
        }
        // Subtype 7 gets no store address, and the short circuit then skips the draw too. Swapping
        // the two conditions would shift all the data after it.
        if (a.subtype != 7 && rng.bounded(2))
            a.storeUrl = QStringLiteral("https://store.example.com/%1").arg(a.companyId);
        if (!store.insertAccount(a))
            return false;
    }
    return true;
}

bool SampleGenerator::addNews(DirStore &store) const
{
    QRandomGenerator rng = stream(m_seed, Section::News);
    for (int slot = 0; slot < kNewsCount; ++slot) {
        QString text = QString::fromLatin1(pick(rng, kNewsTemplates));
        const QString supplier = companyName(rng);
        // 2 to 41, so the plural wording of the templates fits.
        const quint32 count = 2 + rng.bounded(40);
        const QLatin1String category(pick(rng, kCategories));
        // The placeholders are replaced one after the other in the whole text; this works because
        // no company name contains "{n}" or "{c}". A template may leave placeholders out, yet all
        // values are drawn for each item.
        text.replace(QLatin1String("{s}"), supplier)
            .replace(QLatin1String("{n}"), QString::number(count))
            .replace(QLatin1String("{c}"), category);
        // About one item in four has no link, and it makes no second draw for the item number.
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
    QRandomGenerator rng = stream(m_seed, Section::Ads);
    for (int slot = 0; slot < kAdCount; ++slot) {
        // Inside braces the values are evaluated from left to right, so the number is drawn before
        // the link flag. Numbers run from 100000 to 999999 and may repeat between slots;
        // addAdDetails deals with that.
        if (!store.insertAd(
                slot, { 100000 + static_cast<int>(rng.bounded(900000)), rng.bounded(2) == 1 }))
            return false;
    }
    return true;
}

bool SampleGenerator::addHomeLists(DirStore &store) const
{
    QRandomGenerator rng = stream(m_seed, Section::HomeLists);
    // The categories of the list are distinct, so kHomeListCount must not exceed the 15 entries of
    // kCategories: pickDistinct would return fewer and at(n) would run past the end.
    const QList<const char *> categories = pickDistinct(rng, kCategories, kHomeListCount);
    for (int n = 0; n < kHomeListCount; ++n) {
        const HomeListItem category { QLatin1String(categories.at(n)),
                                      QString::number(100 + rng.bounded(900)) };
        const QLatin1String productWord(pick(rng, kProductWords));
        const QLatin1String productKind(pick(rng, kCategories));
        const HomeListItem product { productWord + u' ' + productKind,
                                     QString::number(1000000 + rng.bounded(9000000)) };
        // The braces fix the order here as well: the three picks of the name come before the
        // number.
        const HomeListItem supplier { companyName(rng),
                                      QString::number(30000 + rng.bounded(70000)) };
        // Only the city is kept in the item; addTradeShows finds the state again from the start of
        // the name.
        const QLatin1String showCity(pick(rng, kPlaces).city);
        const QLatin1String showKind(pick(rng, kShowKinds));
        const HomeListItem show { showCity + u' ' + showKind,
                                  QString::number(500 + rng.bounded(9500)) };
        // n is the position in all four lists, which therefore have equal length.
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
    // Nothing is drawn here, so the currencies are the same for every seed and scale.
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

bool SampleGenerator::addAdDetails(DirStore &store) const
{
    const AdStore ads(store);
    QRandomGenerator rng = stream(m_seed, Section::AdDetails);
    // Read back from the store, so the details keep the number and link flag that addAds gave each
    // slot.
    const QList<AdSlot> slots = store.ads();
    QSet<int> used;
    // All starting ads are reserved before any further number is drawn; otherwise an early slot
    // could rotate to the ad a later slot starts with.
    for (const AdSlot &slot : slots)
        used.insert(slot.adId);
    QSet<int> inserted;
    for (int slot = 0; slot < slots.size(); ++slot) {
        // The slot's ad of the session start first, then the ones the slot rotates to.
        QList<AdSlot> rotation = { slots.at(slot) };
        // kAdsPerRotatingSlot includes the starting ad, hence the minus one. Slots from
        // kRotatingSlots on keep that single ad.
        const int extra = slot < kRotatingSlots ? kAdsPerRotatingSlot - 1 : 0;
        for (int n = 0; n < extra; ++n) {
            int adId = 0;
            do {
                adId = 100000 + int(rng.bounded(900000));
            } while (used.contains(adId));
            // Reserved at once, so neither this slot nor a later one can draw the number again.
            used.insert(adId);
            const bool hasLink = rng.bounded(2) == 1;
            rotation.append({ adId, hasLink });
        }
        // Order 0 is the ad the slot starts with.
        for (int order = 0; order < rotation.size(); ++order) {
            AdRow ad;
            ad.adId = rotation.at(order).adId;
            ad.slot = slot;
            ad.slotOrder = order;
            ad.hasLink = rotation.at(order).hasLink;
            ad.advertiser = companyName(rng);
            // A clickable ad opens its picture pages or its web link; the others lead nowhere.
            const quint32 kind = rng.bounded(3);
            // Kind 0 gives one picture page, 1 gives two and 2 the web link: ad 123456 of kind 1
            // has AD123456-1 and AD123456-2. An ad without a link draws its kind all the same, so
            // the draws do not depend on the flag.
            if (ad.hasLink && kind < 2) {
                ad.firstPage = QStringLiteral("AD%1-1").arg(ad.adId);
                if (kind == 1)
                    ad.secondPage = QStringLiteral("AD%1-2").arg(ad.adId);
            } else if (ad.hasLink) {
                ad.webLink = QStringLiteral("https://www.") + domainOf(ad.advertiser);
            }
            // Two slots may have drawn the same ad: it stays in the first.
            if (inserted.contains(ad.adId))
                continue;
            inserted.insert(ad.adId);
            if (!ads.insertAd(ad))
                return false;
        }
    }
    return true;
}

bool SampleGenerator::addTradeShows(DirStore &store) const
{
    const TradeShowStore shows(store);
    QRandomGenerator rng = stream(m_seed, Section::TradeShows);
    QSet<int> inserted;
    // Show numbers and names come from the home list, so each show listed there has a row with the
    // same number.
    for (const HomeListItem &item : store.homeList(HomeList::TradeShows)) {
        TradeShowRow show;
        show.showId = item.ref.toInt();
        show.name = item.name;
        // The list names a show "<city> <kind>".
        for (const Place &place : kPlaces) {
            // The blank after the city makes the whole word match: "Denver Promo Expo" gives
            // Denver, CO.
            if (show.name.startsWith(QLatin1String(place.city) + u' ')) {
                show.city = QLatin1String(place.city);
                show.state = QLatin1String(place.state);
            }
        }
        const quint32 month = 1 + rng.bounded(12);
        // At most 26, so that the end two days later is the 28th at the latest and exists in every
        // month, February included.
        const quint32 day = 1 + rng.bounded(26);
        show.startDate = QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(kTradeShowYear);
        show.endDate = QStringLiteral("%1/%2/%3").arg(month).arg(day + 2).arg(kTradeShowYear);
        show.booths = 50 + int(rng.bounded(750));
        // Two list entries may have drawn the same number; the first one keeps the row. The check
        // comes after the draws, so a repeated number does not shift the dates of later shows.
        if (inserted.contains(show.showId))
            continue;
        inserted.insert(show.showId);
        if (!shows.insertShow(show))
            return false;
    }
    return true;
}

bool SampleGenerator::addPrefGroups(DirStore &store, const QList<int> &supplierIds) const
{
    const SupplierStore suppliers(store);
    QRandomGenerator rng = stream(m_seed, Section::PrefGroups);
    // The pool must name each supplier once, since the shuffles below only give distinct suppliers
    // if it does.
    QList<int> pool = { SupplierSampler::kAcmeSupplier, SupplierSampler::kNorthwindSupplier,
                        SupplierSampler::kMapleLeafSupplier };
    pool += supplierIds;
    // An account keeps a supplier in one group: each takes distinct suppliers from the front
    // of a shuffled pool.
    auto shuffled = [&rng](QList<int> ids) {
        // Works on its own copy, so pool keeps its order for the next account. Each step swaps
        // entry i with one of 0 to i, which makes every order possible; an empty or single list
        // needs no draw.
        for (qsizetype i = ids.size() - 1; i > 0; --i)
            ids.swapItemsAt(i, rng.bounded(static_cast<quint32>(i + 1)));
        return ids;
    };
    auto add = [&suppliers](int companyId, int group, int supplierId) {
        return suppliers.insertPrefGroupMember({ companyId, group, supplierId, {} });
    };

    const QList<int> demoIds = shuffled(pool);
    // Runs on across the groups and is not reset, which keeps a supplier out of a second group of
    // the demo account.
    qsizetype next = 0;
    for (int group = 1; group <= kDemoPrefGroups; ++group) {
        // Two to four members. Once the pool is used up, the remaining groups stay empty.
        const int count = 2 + int(rng.bounded(3));
        for (int n = 0; n < count && next < demoIds.size(); ++n) {
            if (!add(kDemoCompany, group, demoIds.at(next++)))
                return false;
        }
    }
    const int fillers = kFillerAccountsPerScale * m_scale;
    for (int account = 1; account <= fillers; ++account) {
        // A fresh shuffle for each filler: different accounts may share suppliers, but within one
        // account each appears once.
        const QList<int> ids = shuffled(pool);
        // Zero to kMaxFillerPrefGroupMembers inclusive, so some fillers may have no members at
        // all.
        const int count = int(rng.bounded(kMaxFillerPrefGroupMembers + 1));
        for (int n = 0; n < count && n < ids.size(); ++n) {
            // Groups 1 to 5, matching the five labels generatedAccount gives every account.
            const int group = 1 + int(rng.bounded(5));
            if (!add(20000 + account, group, ids.at(n)))
                return false;
        }
    }
    return true;
}
