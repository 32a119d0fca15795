// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/session/sessionhandlers.h"

#include "dirserver/areas/session/accountpassword.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/server/serverscript.h"
#include "dirserver/server/sessionregistry.h"
#include "dirserver/server/tabreply.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/scrambletext.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QByteArrayList>
#include <QFutureWatcher>
#include <QPromise>

#include <memory>

namespace {

// Fields of the login request.
enum LoginField { LoginId = 0, Password = 1, Takeover = 2 };
// Fields of the session-start request.
enum SessionField { StayAliveAuto = 0, CurrencyCode = 3 };

const char kTakeoverBye[] = "0\tAccount In Use\tYour account has just been logged in from "
                            "another computer, so this connection was closed.";

QByteArrayList textFields(const QByteArray &payload)
{
    return WireFrame::replyText(payload).split('\t');
}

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
    m_passwordChecks.setMaxThreadCount(4);
}

void SessionHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(Command::Login, Access::Anyone, {},
              [this](ClientConnection &c, const QByteArray &p) { return login(c, p); });
    table.add(Command::StartSession, Access::LoggedIn, {},
              [this](ClientConnection &c, const QByteArray &p) { return startSession(c, p); });
    table.add(
        Command::StayAlive, Access::LoggedIn, QByteArray(1, '\0'),
        [](ClientConnection &, const QByteArray &) { return QByteArray(1, '\1'); }, Payload::Fixed);
    table.add(
        Command::AccountInfo, Access::LoggedIn, {},
        [this](ClientConnection &c, const QByteArray &) { return accountInfo(c); }, Payload::Fixed);
}

QByteArray SessionHandlers::loginStatus(const QByteArray &status, int companyId) const
{
    return TabReply().bytes(status).number(companyId).body();
}

QByteArray SessionHandlers::login(ClientConnection &connection, const QByteArray &payload)
{
    // A login always starts from no session, whatever its outcome.
    m_context.sessions.release(&connection);
    connection.clearSession();

    const QByteArrayList fields = textFields(payload);
    const QString loginId = Win1252Codec::toUnicode(fields.value(LoginId));
    const std::optional<AccountRecord> account
        = loginId.isEmpty() ? std::nullopt : m_context.store.accountByLogin(loginId);

    if (const auto refusal = m_context.script.takeLoginRefusal(loginId))
        return loginStatus(*refusal, account ? account->companyId : 0);

    // The account number is told only to whoever knows the password.
    if (!account)
        return loginStatus("BADID", 0);
    const QByteArray password = ScrambleText(fields.value(Password));
    const bool takeover = fields.value(Takeover) == "1";

    // The watcher goes with the connection: a result that comes after the connection has
    // gone is dropped, and one that comes while it is closing is not used.
    connection.deferReply();
    auto *check = new QFutureWatcher<bool>(&connection);
    QObject::connect(check, &QFutureWatcherBase::finished, check,
                     [this, check, &connection, account = *account, takeover] {
                         check->deleteLater();
                         if (!connection.isOpen())
                             return;
                         const bool right = check->future().resultCount() > 0 && check->result();
                         connection.answer(finishLogin(connection, account, right, takeover));
                     });
    auto promise = std::make_shared<QPromise<bool>>();
    check->setFuture(promise->future());
    promise->start();
    m_passwordChecks.start([promise, password, hash = account->passwordHash] {
        promise->addResult(AccountPassword::verify(password, hash));
        promise->finish();
    });
    return {};
}

QByteArray SessionHandlers::finishLogin(ClientConnection &connection, const AccountRecord &account,
                                        bool passwordRight, bool takeover)
{
    if (!passwordRight)
        return loginStatus("BADPWD", 0);
    if (!account.accountAllowed)
        return loginStatus("ACCT_NOT_ALLOWED", account.companyId);
    if (!account.loginAccess)
        return loginStatus("LOGIN_NO_ACCESS", account.companyId);

    if (ClientConnection *other = m_context.sessions.holder(account.companyId)) {
        if (!takeover)
            return loginStatus("ALREADY_LOGGED_IN", account.companyId);
        m_context.sessions.release(other);
        other->clearSession();
        other->queuePush("BYE:", kTakeoverBye);
        other->closeAfterPushes();
    }
    connection.setSession(account.companyId, account.loginId);
    m_context.sessions.claim(&connection);
    return loginStatus("OK", account.companyId);
}

QByteArray SessionHandlers::startSession(ClientConnection &connection, const QByteArray &payload)
{
    const std::optional<AccountRecord> account
        = m_context.store.accountById(connection.companyId());
    if (!account)
        return {};
    const QByteArrayList fields = textFields(payload);
    return sessionStartReply(*account, fields.value(StayAliveAuto) == "1",
                             Win1252Codec::toUnicode(fields.value(CurrencyCode)));
}

QByteArray SessionHandlers::sessionStartReply(const AccountRecord &a, bool stayAliveAuto,
                                              const QString &currencyCode) const
{
    const DirStore &store = m_context.store;
    TabReply r;
    r.number(a.subtype).number(a.companyId);
    for (const QString *text :
         { &a.companyName, &a.contact, &a.title, &a.mailAddress, &a.mailCity, &a.mailState,
           &a.mailZip, &a.mailCountry, &a.phone, &a.fax, &a.email }) {
        r.text(*text);
    }
    // Limited accounts see no advertisements.
    const QList<AdSlot> ads = a.subtype == 7 ? QList<AdSlot>() : store.ads();
    for (int slot = 0; slot < 4; ++slot) {
        const AdSlot ad = ads.value(slot);
        r.number(ad.adId).flag(ad.hasLink);
    }
    r.number(a.distLogoId).text(a.distLogoLink);
    const QList<NewsItem> news = store.news();
    for (int n = 0; n < 10; ++n) {
        const NewsItem item = news.value(n);
        r.text(item.text).text(item.link);
    }
    r.text(a.alertText).text(a.alertLink).flag(a.alertOnceDaily);
    // The keep-alive is forced only on a client that lets the server switch it on.
    r.flag(a.forceKeepAlive && stayAliveAuto);
    struct ListColumns
    {
        HomeList list;
        bool numericRef;
    };
    for (const ListColumns &columns : { ListColumns { HomeList::TopCategories, true },
                                        ListColumns { HomeList::TopProducts, false },
                                        ListColumns { HomeList::NewSuppliers, true },
                                        ListColumns { HomeList::TradeShows, true } }) {
        const QList<HomeListItem> items = store.homeList(columns.list);
        for (int n = 0; n < 5; ++n)
            r.text(items.value(n).name);
        for (int n = 0; n < 5; ++n) {
            const QString ref = items.value(n).ref;
            if (columns.numericRef)
                r.number(ref.toInt());
            else
                r.text(ref);
        }
    }
    QStringList labels;
    for (int n = 0; n < 5; ++n)
        labels.append(a.prefGroupLabels.value(n).replace(u'~', u'-'));
    r.text(labels.join(u'~'));
    std::optional<CurrencyRecord> currency = store.currency(currencyCode);
    if (!currency)
        currency = store.currency(a.currencyCode);
    r.text(currency ? currency->symbol : QStringLiteral("$"));
    r.decimal(currency ? currency->factor : 1.0, 4);
    r.number(a.features);
    Q_ASSERT(r.fieldCount() == kSessionStartFields);
    return r.body();
}

QByteArray SessionHandlers::accountInfo(ClientConnection &connection)
{
    const std::optional<AccountRecord> account
        = m_context.store.accountById(connection.companyId());
    if (!account)
        return {};
    const AccountRecord &a = *account;
    return TabReply()
        .text(a.companyName)
        .text(a.contact)
        .text(a.mailAddress)
        .text(QStringLiteral("%1, %2 %3").arg(a.mailCity, a.mailState, a.mailZip))
        .text(a.phone)
        .text(a.fax)
        .text(a.email)
        .text(subscriptionName(a.subtype))
        .number(a.subtype)
        .number(a.mainAccount)
        .body();
}
