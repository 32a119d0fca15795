// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/session/sessionhandlers.h"

#include "dirserver/areas/session/accountpassword.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/server/serverscript.h"
#include "dirserver/server/sessionregistry.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/sessioncodec.h"
#include "common/protocol/sessionstartrecord.h"
#include "common/scrambletext.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QByteArrayList>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// Checks at once: one a core, so a burst of logins is answered in a fraction of a second
// (each check takes tens of milliseconds of one core), and never more than 8 × 19 MiB.
constexpr int kMinPasswordChecks = 2;
constexpr int kMaxPasswordChecks = 8;

const char kTakeoverBye[] = "0\tAccount In Use\tYour account has just been logged in from "
                            "another computer, so this connection was closed.";

// A subtype without a name here is still shown, by its number: 5 gives "Subtype 5".
QString subscriptionName(int subtype)
{
    switch (subtype) {
    case 0:
        return QStringLiteral("Distributor Standard");
    case 2:
        return QStringLiteral("Distributor Basic");
    case 7:
        return QStringLiteral("Distributor Limited");
    case 9:
        return QStringLiteral("Distributor Premier");
    default:
        return QStringLiteral("Subtype %1").arg(subtype);
    }
}

} // namespace

SessionHandlers::SessionHandlers(ServerContext &context)
    : m_context(context)
{
    // One core gives 2 threads, six give 6 and sixteen give 8. Logins beyond that wait in the
    // pool's queue.
    m_passwordChecks.setMaxThreadCount(
        std::clamp(QThread::idealThreadCount(), kMinPasswordChecks, kMaxPasswordChecks));
}

void SessionHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    // Login is the one command here open to a connection without a session; the others read the
    // account from the session that login set.
    table.add(Command::Login, Access::Anyone, {},
              [this](ClientConnection &c, const QByteArray &p) { return login(c, p); });
    table.add(Command::StartSession, Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &c, const QByteArray &p) { return startSession(c, p); });
    table.add(
        Command::StayAlive, Access::LoggedIn, QByteArray(1, '\0'),
        [](ClientConnection &, const QByteArray &) { return QByteArray(1, '\1'); }, Payload::Fixed);
    table.add(
        Command::AccountInfo, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &) { return accountInfo(c); }, Payload::Fixed);
}

QByteArray SessionHandlers::loginStatus(const QByteArray &status, int companyId) const
{
    return EncodeLoginReply({ status, companyId });
}

// Runs the first half of a login on the server's thread: it decodes the request, finds the account
// and queues the password check. Refusals known by then are returned directly. Otherwise the reply
// is deferred, the empty return value stands for no answer yet, and finishLogin() supplies the
// real one through connection.answer().
QByteArray SessionHandlers::login(ClientConnection &connection, const QByteArray &payload)
{
    // A login always starts from no session, whatever its outcome.
    m_context.sessions.release(&connection);
    connection.clearSession();

    const LoginRequest request = DecodeLoginRequest(payload);
    const QString loginId = Win1252Codec::toUnicode(request.loginId);
    // An empty login id is not looked up and ends as BADID below, unless the script refuses it
    // first.
    const std::optional<AccountRecord> account
        = loginId.isEmpty() ? std::nullopt : m_context.store.accountByLogin(loginId);

    // The script is asked before the account is checked, so it can refuse an unknown login id too,
    // and no password check is spent on it.
    if (const auto refusal = m_context.script.takeLoginRefusal(loginId))
        return loginStatus(*refusal, account ? account->companyId : 0);

    // The account number is told only to whoever knows the password.
    if (!account)
        return loginStatus("BADID", 0);
    const QByteArray password = ScrambleText(request.scrambledPassword);
    const bool takeover = request.takeover;

    // The watcher goes with the connection: a result that comes after the connection has
    // gone is dropped, and one that comes while it is closing is not used.
    connection.deferReply();
    auto *check = new QFutureWatcher<bool>(&connection);
    // Connected before setFuture(), so that even a check that ends at once is noticed. With the
    // watcher as the receiver, the lambda runs on the server's thread. It copies the account,
    // because login() has returned by then; the connection may be held by reference, because the
    // watcher is its child and goes with it.
    QObject::connect(check, &QFutureWatcherBase::finished, check,
                     [this, check, &connection, account = *account, takeover] {
                         // The lambda runs inside the watcher's own signal, so the watcher may
                         // only be deleted later. This stands before the early return so that both
                         // ways out free it.
                         check->deleteLater();
                         if (!connection.isOpen())
                             return;
                         // A promise dropped before it finished leaves a future without a result;
                         // that counts as a wrong password, and result() is not called on it.
                         const bool right = check->future().resultCount() > 0 && check->result();
                         connection.answer(finishLogin(connection, account, right, takeover));
                     });
    // Shared, because a QPromise can be moved but not copied, and the worker's lambda has to keep
    // it alive after login() returns.
    auto promise = std::make_shared<QPromise<bool>>();
    check->setFuture(promise->future());
    promise->start();
    // The worker gets copies of the password and the hash and touches neither the connection nor
    // the store, which stay with the server's thread.
    m_passwordChecks.start([promise, password, hash = account->passwordHash] {
        promise->addResult(AccountPassword::verify(password, hash));
        promise->finish();
    });
    return {};
}

// Decides the outcome once the password check is done. The password is judged first, so the states
// of an account (not allowed, no access, in use) are told only to someone who knows it. Each
// refusal returns before the new connection gets a session.
QByteArray SessionHandlers::finishLogin(ClientConnection &connection, const AccountRecord &account,
                                        bool passwordRight, bool takeover)
{
    if (!passwordRight)
        return loginStatus("BADPWD", 0);
    if (!account.accountAllowed)
        return loginStatus("ACCT_NOT_ALLOWED", account.companyId);
    if (!account.loginAccess)
        return loginStatus("LOGIN_NO_ACCESS", account.companyId);

    // Asked here and not in login(), because another login may have completed during the check. Of
    // two logins to one account checked side by side, the second to finish finds the first as
    // holder and needs takeover to get in.
    if (ClientConnection *other = m_context.sessions.holder(account.companyId)) {
        if (!takeover)
            return loginStatus("ALREADY_LOGGED_IN", account.companyId);
        // The connection taken over gets its reason and nothing more: a client that reads
        // nothing would otherwise keep its unsent replies, however many logins take over.
        m_context.sessions.release(other);
        other->clearSession();
        other->leaveWith("BYE:", kTakeoverBye);
    }
    // The session is set before claim(), which is given nothing but the connection although the
    // registry is asked by company number.
    connection.setSession(account.companyId, account.loginId);
    connection.setCurrencyCode(account.currencyCode);
    m_context.sessions.claim(&connection);
    return loginStatus("OK", account.companyId);
}

// Sets the session's currency and IM status from the request before building the reply. If the
// account is no longer in the store, the reply is empty and the session stays unchanged.
QByteArray SessionHandlers::startSession(ClientConnection &connection, const QByteArray &payload)
{
    const std::optional<AccountRecord> account
        = m_context.store.accountById(connection.companyId());
    if (!account)
        return {};
    const SessionStartRequest request = DecodeSessionStartRequest(payload);
    std::optional<CurrencyRecord> currency
        = m_context.store.currency(Win1252Codec::toUnicode(request.currencyCode));
    // The client's currency is tried first, then the account's own. If neither is known, the
    // session's code becomes empty and the reply falls back to "$" with a factor of 1.0.
    if (!currency)
        currency = m_context.store.currency(account->currencyCode);
    connection.setCurrencyCode(currency ? currency->code : QString());
    connection.setIMStatus(request.imStatus);
    return sessionStartReply(*account, request.stayAliveAuto, currency);
}

QByteArray SessionHandlers::sessionStartReply(const AccountRecord &a, bool stayAliveAuto,
                                              const std::optional<CurrencyRecord> &currency) const
{
    const DirStore &store = m_context.store;
    SessionStartRecord r;
    r.subtype = a.subtype;
    r.accountNumber = a.companyId;
    r.companyName = a.companyName;
    r.contact = a.contact;
    r.title = a.title;
    r.mailAddress = a.mailAddress;
    r.mailCity = a.mailCity;
    r.mailState = a.mailState;
    r.mailZip = a.mailZip;
    r.mailCountry = a.mailCountry;
    r.phone = a.phone;
    r.fax = a.fax;
    r.email = a.email;
    // Limited accounts see no advertisements.
    const QList<AdSlot> ads = a.subtype == 7 ? QList<AdSlot>() : store.ads();
    // value() gives a default slot past the end of the list. So a short list, or the empty one of
    // a limited account, still fills every slot of the record.
    for (int slot = 0; slot < SessionStartRecord::AdSlots; ++slot) {
        const AdSlot ad = ads.value(slot);
        r.adIds[slot] = ad.adId;
        r.adLinks[slot] = ad.hasLink;
    }
    r.distLogoId = a.distLogoId;
    r.distLogoLink = a.distLogoLink;
    const QList<NewsItem> news = store.news();
    for (int n = 0; n < SessionStartRecord::NewsItems; ++n) {
        const NewsItem item = news.value(n);
        r.newsTexts[n] = item.text;
        r.newsLinks[n] = item.link;
    }
    r.alertText = a.alertText;
    r.alertLink = a.alertLink;
    r.alertOnceADay = a.alertOnceDaily;
    // The keep-alive is forced only on a client that lets the server switch it on.
    r.forceStayAlive = a.forceKeepAlive && stayAliveAuto;
    const QList<HomeListItem> categories = store.homeList(HomeList::TopCategories);
    const QList<HomeListItem> products = store.homeList(HomeList::TopProducts);
    const QList<HomeListItem> suppliers = store.homeList(HomeList::NewSuppliers);
    const QList<HomeListItem> shows = store.homeList(HomeList::TradeShows);
    // The four lists share one item type whose reference is text. Product codes stay text, while
    // the others become numbers; a missing item gives an empty name and 0.
    for (int n = 0; n < SessionStartRecord::ListItems; ++n) {
        r.topCategoryNames[n] = categories.value(n).name;
        r.topCategoryNumbers[n] = categories.value(n).ref.toInt();
        r.topProductNames[n] = products.value(n).name;
        r.topProductCodes[n] = products.value(n).ref;
        r.newSupplierNames[n] = suppliers.value(n).name;
        r.newSupplierIds[n] = suppliers.value(n).ref.toInt();
        r.tradeShowNames[n] = shows.value(n).name;
        r.tradeShowIds[n] = shows.value(n).ref.toInt();
    }
    for (int n = 0; n < SessionStartRecord::PrefGroups; ++n)
        r.prefGroupLabels[n] = a.prefGroupLabels.value(n);
    r.currencySymbol = currency ? currency->symbol : QStringLiteral("$");
    r.currencyFactor = currency ? currency->factor : 1.0;
    r.features = a.features;
    return EncodeSessionStart(r);
}

QByteArray SessionHandlers::accountInfo(ClientConnection &connection)
{
    const std::optional<AccountRecord> account
        = m_context.store.accountById(connection.companyId());
    if (!account)
        return {};
    const AccountRecord &a = *account;
    // The account's texts are QStrings, while the reply carries Windows-1252 bytes.
    const auto text = [](const QString &value) { return Win1252Codec::fromUnicode(value); };
    // The values are matched by position, so their order must stay that of the encoder's record.
    // City, state and zip share one field, as in "Dayton, OH 45402".
    return EncodeAccountInfo(
        { text(a.companyName), text(a.contact), text(a.mailAddress),
          text(QStringLiteral("%1, %2 %3").arg(a.mailCity, a.mailState, a.mailZip)), text(a.phone),
          text(a.fax), text(a.email), text(subscriptionName(a.subtype)),
          QByteArray::number(a.subtype), QByteArray::number(a.mainAccount) });
}
