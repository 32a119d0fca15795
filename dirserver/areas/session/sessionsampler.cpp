// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/session/sessionsampler.h"

#include "dirserver/areas/session/accountpassword.h"
#include "dirserver/sampledata/samplerun.h"
#include "dirserver/sampledata/samplewords.h"
#include "dirserver/store/dirstore.h"

#include "common/win1252codec.h"

#include <QList>
#include <QRandomGenerator>

namespace {

using namespace SampleWords;

// Fills a store with sample accounts, news, advertisements, home page lists and currencies.
// populate() runs these steps in turn and stops at the first that fails. The steps that draw
// random data each take their own stream from the run's seed and a section, so a changed draw in
// one does not shift the others. Within a step the order of the draws matters: one added, dropped
// or moved changes what follows it. The accounts step also notes the filler accounts' numbers in
// the run.
const char kSamplePassword[] = "demo123";

// What is fixed for a documented account; its name, address and contact are drawn by
// generatedAccount(). The flags store, presentation and alert become links and an alert text in
// addAccounts().
struct SampleAccount
{
    const char *loginId;
    int companyId;
    int subtype;
    // The account's own number, or another's when it belongs under that one: 10003 has 10001.
    int mainAccount;
    bool accountAllowed;
    bool loginAccess;
    // A set of bits: 0x410 is 0x400 and 0x10 together.
    int features;
    bool forceKeepAlive;
    const char *currency;
    bool store;
    bool presentation;
    bool alert;
    int prefGroupLabelsFrom; // 0: its own labels
};

// The documented sample accounts (docs/protocol.md); every one has the password "demo123".
const SampleAccount kSampleAccounts[] = {
    { "demo", 10001, 0, 10001, true, true, 0x800, false, "USD", true, true, false, 0 },
    { "demo2", 10002, 2, 10002, true, true, 0x000, false, "USD", false, true, false, 0 },
    { "demoalert", 10003, 0, 10001, true, true, 0x800, false, "USD", true, false, true, 10001 },
    { "noaccess", 10004, 0, 10004, true, false, 0x000, false, "USD", false, false, false, 0 },
    { "notallowed", 10005, 0, 10005, false, true, 0x000, false, "USD", false, false, false, 0 },
    { "demo7", 10007, 7, 10007, true, true, 0x410, false, "USD", false, false, false, 0 },
    { "demo9", 10009, 9, 10009, true, true, 0x900, true, "CAD", true, true, false, 0 },
};

// {s} supplier, {n} count, {c} category.
const char *const kNewsTemplates[] = {
    "{s} adds {n} new {c} to its line",
    "{s} announces free setup on {c} through the end of the month",
    "New catalog pages for {c} from {s}",
    "{s} now ships {c} within 24 hours",
    "{n} new colors of {c} from {s}",
};

// Draws a complete, ordinary account that callers then adjust: subtype, features and the links are
// theirs to set. The same draws are made for every account, whatever the caller overwrites later.
AccountRecord generatedAccount(QRandomGenerator &rng, int companyId, const QString &loginId,
                               const QByteArray &passwordHash)
{
    AccountRecord a;
    a.companyId = companyId;
    a.mainAccount = companyId;
    a.loginId = loginId;
    a.passwordHash = passwordHash;
    a.companyName = companyName(rng);
    // First and last name are drawn in statements of their own, because C++ does not fix the order
    // in which the operands of + are evaluated, and the order of draws must not vary.
    const QString first = QLatin1String(pick(rng, kFirstNames));
    const QString last = QLatin1String(pick(rng, kLastNames));
    a.contact = first + u' ' + last;
    a.title = QLatin1String(pick(rng, kTitles));
    // bounded(9900) gives 0 to 9899, so house numbers run from 100 to 9999.
    const quint32 houseNumber = 100 + rng.bounded(9900);
    a.mailAddress = QString::number(houseNumber) + u' ' + QLatin1String(pick(rng, kStreets));
    // One place supplies city, state, zip and area code, so that the address and both phone
    // numbers agree.
    const Place &place = pick(rng, kPlaces);
    a.mailCity = QLatin1String(place.city);
    a.mailState = QLatin1String(place.state);
    a.mailZip = QLatin1String(place.zip);
    a.mailCountry = QStringLiteral("USA");
    a.phone = phoneNumber(rng, place.areaCode);
    a.fax = phoneNumber(rng, place.areaCode);
    const QString domain = domainOf(a.companyName);
    a.email = (first + u'.' + last).toLower() + u'@' + domain;
    a.distLogoId = 1000 + rng.bounded(9000);
    a.distLogoLink = QStringLiteral("https://www.") + domain;
    a.currencyCode = QStringLiteral("USD");
    for (const char *label : pickDistinct(rng, kPrefGroups, 5))
        a.prefGroupLabels.append(QLatin1String(label));
    return a;
}

} // namespace

bool SessionSampler::populate(DirStore &store, SampleRun &run)
{
    return addAccounts(store, run) && addNews(store, run) && addAds(store, run)
        && addHomeLists(store, run) && addCurrencies(store, run);
}

QString SessionSampler::fillerLoginId(int n)
{
    // Padded to three digits and wider when needed: 7 gives "user007", 1000 gives "user1000".
    return QStringLiteral("user%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString SessionSampler::fillerPassword(int n)
{
    // Must stay stem plus ending, the two parts addAccounts() hashes and binds; otherwise the
    // password given here would not pass verify().
    return QLatin1String(kFillerPasswordStem) + fillerPasswordEnding(n);
}

// The part of a filler's password that is its own, padded like the login id: 7 gives "007". It is
// separate from fillerPassword() because bindEnding() needs it without the stem.
QString SessionSampler::fillerPasswordEnding(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

bool SessionSampler::addAccounts(DirStore &store, SampleRun &run)
{
    // A strong hash costs tens of milliseconds: the sample accounts share one of their common
    // password, the fillers one of their passwords' common stem, each bound to the account's
    // own ending (AccountPassword::bindEnding).
    const QByteArray sampleHash = AccountPassword::hash(kSamplePassword);
    const QByteArray fillerStemHash = AccountPassword::hash(kFillerPasswordStem);
    // hash() reports failure by an empty string, so this stops before an account is stored that
    // nobody could log in to.
    if (sampleHash.isEmpty() || fillerStemHash.isEmpty())
        return false;
    QRandomGenerator rng = stream(run.seed, Section::Accounts);
    for (const SampleAccount &s : kSampleAccounts) {
        AccountRecord a = generatedAccount(rng, s.companyId, QLatin1String(s.loginId), sampleHash);
        a.subtype = s.subtype;
        a.mainAccount = s.mainAccount;
        a.accountAllowed = s.accountAllowed;
        a.loginAccess = s.loginAccess;
        a.features = s.features;
        a.forceKeepAlive = s.forceKeepAlive;
        a.currencyCode = QLatin1String(s.currency);
        if (s.prefGroupLabelsFrom != 0) {
            // Its labels are the other account's; the ones drawn for it are not kept.
            a.prefGroupLabelsFrom = s.prefGroupLabelsFrom;
            // The labels are drawn and then cleared, not skipped, so the accounts after this one
            // get the same draws either way.
            a.prefGroupLabels.clear();
        }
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
    const int fillers = kFillerAccountsPerScale * run.scale;
    // Counting from 1 pairs user001 with account 20001, well apart from the documented accounts
    // 10001 to 10009.
    for (int n = 1; n <= fillers; ++n) {
        const QByteArray hash = AccountPassword::bindEnding(
            fillerStemHash, Win1252Codec::fromUnicode(fillerPasswordEnding(n)));
        AccountRecord a = generatedAccount(rng, 20000 + n, fillerLoginId(n), hash);
        const int subtypes[] = { 0, 2, 7, 9 };
        a.subtype = pick(rng, subtypes);
        // Each bit has a draw of its own, so any combination can occur: 0x10 and 0x800 drawn give
        // 0x810.
        const int bits[] = { 0x10, 0x100, 0x400, 0x800 };
        for (int bit : bits) {
            if (rng.bounded(2))
                a.features |= bit;
        }
        // A limited account (subtype 7) gets no store link, and for it the second half is not
        // evaluated, so no number is drawn. Swapping the two conditions would change all later
        // accounts.
        if (a.subtype != 7 && rng.bounded(2))
            a.storeUrl = QStringLiteral("https://store.example.com/%1").arg(a.companyId);
        if (!store.insertAccount(a))
            return false;
        // Noted only once the account is stored, so the list names no account that is missing from
        // the store.
        run.fillerAccounts.append(a.companyId);
    }
    return true;
}

bool SessionSampler::addNews(DirStore &store, SampleRun &run)
{
    QRandomGenerator rng = stream(run.seed, Section::News);
    for (int slot = 0; slot < kNewsCount; ++slot) {
        QString text = QString::fromLatin1(pick(rng, kNewsTemplates));
        const QString supplier = companyName(rng);
        // From 2 to 41, so the plural in the templates fits. It is drawn even when the chosen
        // template has no {n}.
        const quint32 count = 2 + rng.bounded(40);
        const QLatin1String category(pick(rng, kCategories));
        text.replace(QLatin1String("{s}"), supplier)
            .replace(QLatin1String("{n}"), QString::number(count))
            .replace(QLatin1String("{c}"), category);
        // About one item in four has no link; the item number, 1000 to 9999, is drawn only for the
        // others.
        const QString link = rng.bounded(4) == 0
            ? QString()
            : QStringLiteral("https://news.example.com/item/%1").arg(1000 + rng.bounded(9000));
        if (!store.insertNews(slot, { text, link }))
            return false;
    }
    return true;
}

bool SessionSampler::addAds(DirStore &store, SampleRun &run)
{
    QRandomGenerator rng = stream(run.seed, Section::Ads);
    for (int slot = 0; slot < kAdCount; ++slot) {
        // The braced list is evaluated left to right: first the ad's number, 100000 to 999999,
        // then whether it has a link.
        if (!store.insertAd(
                slot, { 100000 + static_cast<int>(rng.bounded(900000)), rng.bounded(2) == 1 }))
            return false;
    }
    return true;
}

bool SessionSampler::addHomeLists(DirStore &store, SampleRun &run)
{
    QRandomGenerator rng = stream(run.seed, Section::HomeLists);
    // Drawn together so that no category appears twice in the top list. The loop reads
    // kHomeListCount of them with at(), so kCategories must hold at least that many.
    const QList<const char *> categories = pickDistinct(rng, kCategories, kHomeListCount);
    for (int n = 0; n < kHomeListCount; ++n) {
        const HomeListItem category { QLatin1String(categories.at(n)),
                                      QString::number(100 + rng.bounded(900)) };
        const QLatin1String productWord(pick(rng, kProductWords));
        const QLatin1String productKind(pick(rng, kCategories));
        // A seven-digit code, 1000000 to 9999999. Its word and kind are picked independently, so
        // unlike the top categories they may repeat.
        const HomeListItem product { productWord + u' ' + productKind,
                                     QString::number(1000000 + rng.bounded(9000000)) };
        // The name is drawn before the number (a braced list runs left to right).
        const HomeListItem supplier { companyName(rng),
                                      QString::number(
                                          SampleRun::kFirstNewSupplier
                                          + int(rng.bounded(SampleRun::kNewSupplierNumbers))) };
        const QLatin1String showCity(pick(rng, kPlaces).city);
        const QLatin1String showKind(pick(rng, kShowKinds));
        const HomeListItem show { showCity + u' ' + showKind,
                                  QString::number(500 + rng.bounded(9500)) };
        // Each pass fills position n in all four lists, and the first failed insert ends the step.
        if (!store.insertHomeListItem(HomeList::TopCategories, n, category)
            || !store.insertHomeListItem(HomeList::TopProducts, n, product)
            || !store.insertHomeListItem(HomeList::NewSuppliers, n, supplier)
            || !store.insertHomeListItem(HomeList::TradeShows, n, show)) {
            return false;
        }
    }
    return true;
}

bool SessionSampler::addCurrencies(DirStore &store, SampleRun &run)
{
    // In the order of the currency list (command 1066).
    const CurrencyRecord currencies[] = {
        { QStringLiteral("AUD"), QStringLiteral("A$"), 1.524,
          QStringLiteral("Australian Dollars") },
        { QStringLiteral("GBP"), QStringLiteral("\u00a3"), 0.789,
          QStringLiteral("British Pounds") },
        { QStringLiteral("CAD"), QStringLiteral("C$"), 1.365, QStringLiteral("Canadian Dollars") },
        { QStringLiteral("EUR"), QStringLiteral("\u20ac"), 0.921, QStringLiteral("Euros") },
        { QStringLiteral("USD"), QStringLiteral("$"), 1.0, QStringLiteral("U.S. Dollars") },
        { QStringLiteral("MXN"), QStringLiteral("MX$"), 17.15, QStringLiteral("Mexican Pesos") },
    };
    // Inserted without a position, so the array's order is the only one the store is given. "USD"
    // and "CAD" must stay among them, since the accounts above use these codes.
    for (const CurrencyRecord &currency : currencies) {
        if (!store.insertCurrency(currency))
            return false;
    }
    return true;
}
