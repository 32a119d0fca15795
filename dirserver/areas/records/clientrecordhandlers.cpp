// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/clientrecordhandlers.h"

#include "dirserver/areas/records/clientstore.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/clientrecordscodec.h"
#include "common/protocol/commands.h"
#include "common/win1252codec.h"

#include <algorithm>

namespace {

namespace F = ClientField;

// Answers the client record commands: list, load, save and delete. registerWith ties each command
// to a method; the list runs as a job of m_worker on the store that job is given, while the others
// work directly on m_context.store. Saving over a client and deleting one require owns, loading
// requires mayRead, and listing takes what ClientStore::visible returns. A client's values are
// Windows-1252 bytes found by field number through field, and are decoded for comparing.
QByteArray successByte(bool ok)
{
    return QByteArray(1, ok ? '\1' : '\0');
}

QByteArray saveReply(ClientSaveResult result)
{
    return QByteArray(1, char(result));
}

QByteArray field(const StoredClient &c, int n)
{
    // ValueIndex turns the field number into a position in values; a position past the end reads
    // as empty.
    return c.values.value(F::ValueIndex(n));
}

ClientListRow listRow(const StoredClient &c)
{
    // Matched by position with the members of ClientListRow. The entries after the id are all byte
    // arrays, so a swapped pair would still compile.
    return { c.clientId,
             field(c, F::FileAs),
             field(c, F::Name),
             field(c, F::Company),
             field(c, F::MailAddress),
             field(c, F::MailAddress2),
             field(c, F::MailCity),
             field(c, F::MailState),
             field(c, F::MailZip),
             field(c, F::BizPhone),
             field(c, F::Mobile),
             field(c, F::Home),
             field(c, F::BizFax),
             field(c, F::Email) };
}

// Finds the filter anywhere in one of three fields, ignoring case: "acme" matches "The ACME
// Group". Decoding first lets accented letters match across case too.
bool matches(const StoredClient &c, const QString &filter)
{
    if (filter.isEmpty())
        return true;
    for (const int n : { F::FileAs, F::Name, F::Company }) {
        if (Win1252Codec::toUnicode(field(c, n)).contains(filter, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

ClientRecordHandlers::ClientRecordHandlers(ServerContext &context)
    : m_context(context)
    , m_worker(context.store)
{ }

void ClientRecordHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(Command::ClientList, Access::LoggedIn, EncodeClientListReply({}),
              [this](ClientConnection &c, const QByteArray &p) {
                  // The job holds copies of the company id and payload, and calls list without
                  // this, so it uses neither the connection nor m_context.
                  c.answerWhenReady(m_worker.run(
                      c.companyId(), [companyId = c.companyId(), p](DirStore &store) {
                          return list(store, companyId, p);
                      }));
                  // The reply comes from the job handed over above, not from this empty array.
                  return QByteArray();
              });
    table.add(Command::ClientLoad, Access::LoggedIn, QByteArray(1, '\0'),
              [this](ClientConnection &c, const QByteArray &p) { return load(c, p); }, Payload::Fixed);
    table.add(Command::ClientSave, Access::LoggedIn, successByte(false),
              [this](ClientConnection &c, const QByteArray &p) { return save(c, p); });
    table.add(Command::ClientDelete, Access::LoggedIn, successByte(false),
              [this](ClientConnection &c, const QByteArray &p) { return remove(c, p); },
              Payload::Fixed);
}

int ClientRecordHandlers::mainAccount(const DirStore &store, int companyId)
{
    // An account that is unknown or has no main account counts as its own: account 205 with
    // mainAccount 200 gives 200, with 0 it gives 205.
    const auto account = store.accountById(companyId);
    return account && account->mainAccount != 0 ? account->mainAccount : companyId;
}

bool ClientRecordHandlers::owns(const ClientConnection &connection, const StoredClient &client)
{
    // Both must agree, the account and the login; another login of the same account is not the
    // owner.
    return client.companyId == connection.companyId()
        && client.owner.compare(connection.loginId(), Qt::CaseInsensitive) == 0;
}

bool ClientRecordHandlers::mayRead(const ClientConnection &connection,
                                   const StoredClient &client) const
{
    // A private client is its owner's alone; a shared one reaches the main account's logins.
    if (owns(connection, client))
        return true;
    // Compares the main account stored with the client to the reader's present one, so accounts
    // under the same main account can open each other's shared clients.
    return !client.isPrivate()
        && client.mainAccount == mainAccount(m_context.store, connection.companyId());
}

QByteArray ClientRecordHandlers::list(const DirStore &store, int companyId,
                                      const QByteArray &payload)
{
    const std::optional<ClientListRequest> request = DecodeClientListRequest(payload);
    // A request that cannot be decoded is answered like one that matches nothing.
    if (!request)
        return EncodeClientListReply({});
    QList<StoredClient> clients = ClientStore(store).visible(
        companyId, mainAccount(store, companyId), request->includeShared);
    // A filter of blanks alone becomes empty and keeps every client.
    const QString filter = Win1252Codec::toUnicode(request->filter).trimmed();
    clients.removeIf([&filter](const StoredClient &c) { return !matches(c, filter); });
    // 1 sorts by company; any other value falls back to the file-as name.
    const int key = request->sortBy == 1 ? F::Company : F::FileAs;
    // Clients with equal keys keep the order in which visible returned them.
    std::stable_sort(clients.begin(), clients.end(), [key](const StoredClient &a, const StoredClient &b) {
        return Win1252Codec::toUnicode(field(a, key))
                   .compare(Win1252Codec::toUnicode(field(b, key)), Qt::CaseInsensitive)
            < 0;
    });
    QList<ClientListRow> rows;
    rows.reserve(clients.size());
    for (const StoredClient &c : clients)
        rows.append(listRow(c));
    return EncodeClientListReply(rows);
}

QByteArray ClientRecordHandlers::load(const ClientConnection &connection,
                                      const QByteArray &payload) const
{
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    const std::optional<StoredClient> client
        = id ? ClientStore(m_context.store).client(*id) : std::nullopt;
    // Another account's client is as unknown as a number that names none.
    if (!client || !mayRead(connection, *client))
        return QByteArray(1, '\0');
    // The owner is held as Unicode text and has to be encoded; the values are already in
    // Windows-1252.
    return EncodeClientRecord(client->clientId, Win1252Codec::fromUnicode(client->owner),
                              client->values);
}

QByteArray ClientRecordHandlers::save(const ClientConnection &connection,
                                      const QByteArray &payload) const
{
    // A save of any other field count would put every later value in the wrong field.
    const std::optional<ClientSave> request = DecodeClientSave(payload);
    if (!request)
        return successByte(false);
    const ClientStore clients(m_context.store);
    const int company = connection.companyId();
    // The import's save ends before the adjustment columns and the tax rate: a new client has
    // none, an overwritten one keeps its own.
    // The bound is the record as it would be stored, the kept columns counted too: the
    // request's values alone would let an import add a memo of the bound to adjustment columns
    // that already hold as much.
    QList<QByteArray> values = request->values;
    // The only size check a new client gets. An overwritten one is measured again below, once its
    // kept columns are added.
    if (ClientRecordBytes(values) > kMaxClientRecordBytes)
        return saveReply(ClientSaveResult::RecordTooLong);
    if (request->clientId == 0) {
        const int main = mainAccount(m_context.store, company);
        // The limit applies to the main account's whole book, not to the single login. A book
        // already holding kMaxClientsPerBook clients takes no more, but its clients can still be
        // overwritten.
        if (clients.count(main) >= kMaxClientsPerBook)
            return saveReply(ClientSaveResult::BookFull);
        // Fills a shorter import save up with empty values, so the stored record has the full
        // count.
        values.resize(F::SaveValueCount);
        // The id is 0 because the client has none yet. The login that saves it becomes its owner.
        const StoredClient made { 0, company, main, connection.loginId(), values };
        return successByte(clients.insert(made) > 0);
    }
    const std::optional<StoredClient> client = clients.client(request->clientId);
    // Being able to read a shared client is not enough to overwrite it. A missing client and
    // someone else's get the same reply.
    if (!client || !owns(connection, *client))
        return successByte(false);
    // Starts at the first position the request left out and copies the stored value of the same
    // position; a full save skips the loop.
    for (qsizetype i = values.size(); i < F::SaveValueCount; ++i)
        values.append(client->values.value(i));
    if (ClientRecordBytes(values) > kMaxClientRecordBytes)
        return saveReply(ClientSaveResult::RecordTooLong);
    return successByte(clients.update(request->clientId, values));
}

QByteArray ClientRecordHandlers::remove(const ClientConnection &connection,
                                        const QByteArray &payload) const
{
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    const ClientStore clients(m_context.store);
    const std::optional<StoredClient> client = id ? clients.client(*id) : std::nullopt;
    // Only the owner can delete, even when the client is shared. client is set only if id is, so
    // reading *id below is valid.
    if (!client || !owns(connection, *client))
        return successByte(false);
    return successByte(clients.remove(*id));
}
