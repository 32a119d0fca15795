// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/session/optionshandlers.h"

#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/optionscodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QLocale>

namespace {

// Answers the three option commands: each handler decodes what the client sent, checks it against
// the store, saves, and encodes a reply. Failures leave through refusal(), a status reply of false
// with a text for the user in Windows-1252. The account comes from the connection's session and
// not from the payload, so a client can change only the account it is logged in to. The handlers
// keep no state of their own beyond the reference to the context.
QByteArray refusal(const QString &reason)
{
    return EncodeStatusReply({ false, Win1252Codec::fromUnicode(reason) });
}

} // namespace

OptionsHandlers::OptionsHandlers(ServerContext &context)
    : m_context(context)
{ }

void OptionsHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    // The lambdas keep this pointer, so the object has to live as long as the table may call them.
    table.add(
        Command::SavePrefGroupLabels, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &p) { return savePrefGroupLabels(c, p); });
    table.add(
        Command::CurrencyList, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &) { return currencyList(); }, Payload::Fixed);
    table.add(
        Command::SetCurrency, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &p) { return setCurrency(c, p); },
        Payload::Fixed);
}

QByteArray OptionsHandlers::savePrefGroupLabels(ClientConnection &connection,
                                                const QByteArray &payload)
{
    const std::optional<AccountRecord> account
        = m_context.store.accountById(connection.companyId());
    if (!account)
        return refusal(QStringLiteral("Your account could not be found."));
    // This comes before decoding, so an account with shared labels gets this answer even when its
    // payload is unreadable.
    if (account->prefGroupLabelsFrom != 0) {
        return refusal(QStringLiteral("These preference group labels are shared from account %1 "
                                      "and can only be changed there.")
                           .arg(account->prefGroupLabelsFrom));
    }
    const std::optional<PrefGroupLabels> labels = DecodePrefGroupLabelsRequest(payload);
    if (!labels) {
        return refusal(QStringLiteral("The preference group labels could not be read: "
                                      "five labels separated by \"~\" are expected."));
    }
    QStringList texts;
    // Every label is checked before any is stored, so one that is too long leaves the saved set as
    // it was. The size counts Windows-1252 bytes, one to a character: 50 pass, 51 are refused. The
    // message counts from 1, so n = 0 is reported as label 1.
    for (int n = 0; n < PrefGroupLabelCount; ++n) {
        const QByteArray &label = labels->at(size_t(n));
        if (label.size() > kMaxLabelLength) {
            return refusal(QStringLiteral("Preference group label %1 is longer than %2 characters.")
                               .arg(n + 1)
                               .arg(kMaxLabelLength));
        }
        texts.append(Win1252Codec::toUnicode(label));
    }
    if (!m_context.store.setPrefGroupLabels(account->companyId, texts))
        return refusal(QStringLiteral("The preference group labels could not be saved."));
    return EncodeStatusReply({ true, {} });
}

QByteArray OptionsHandlers::currencyList() const
{
    // "CAD Canadian Dollars (1.3650)": the code first, the factor in parentheses.
    QList<QByteArray> texts;
    // The C locale keeps the decimal point whatever the server's own locale is, and four decimals
    // turn 1.365 into "1.3650".
    for (const CurrencyRecord &c : m_context.store.currencies()) {
        texts.append(Win1252Codec::fromUnicode(
            QStringLiteral("%1 %2 (%3)")
                .arg(c.code, c.name, QLocale::c().toString(c.factor, 'f', 4))));
    }
    return EncodeCurrencyListReply(texts);
}

QByteArray OptionsHandlers::setCurrency(ClientConnection &connection, const QByteArray &payload)
{
    const std::optional<QByteArray> code = DecodeSetCurrencyRequest(payload);
    if (!code)
        return refusal(QStringLiteral("The currency code could not be read."));
    const std::optional<CurrencyRecord> currency
        = m_context.store.currency(QString::fromLatin1(*code));
    if (!currency) {
        return refusal(
            QStringLiteral("Unknown currency code %1.").arg(QString::fromLatin1(code->toUpper())));
    }
    // The store comes first: if saving fails, the session keeps its old currency and so still
    // agrees with the account. The code used is the one from the currency's record, not the
    // client's spelling of it.
    if (!m_context.store.setAccountCurrency(connection.companyId(), currency->code))
        return refusal(QStringLiteral("The currency could not be saved."));
    // The session's next prices are in it.
    connection.setCurrencyCode(currency->code);
    return EncodeSetCurrencyReply(
        { { true, {} }, Win1252Codec::fromUnicode(currency->symbol), currency->factor });
}
