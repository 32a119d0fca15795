// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/clientdbutils.h"

#include "client/base/messageboxes.h"
#include "client/net/clientcalls.h"
#include "client/net/tcm.h"

#include "common/protocol/textfields.h"
#include "common/win1252codec.h"

#include <algorithm>

namespace {

QString text(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

void addLabelled(QStringList &lines, const char *label, const QByteArray &value)
{
    if (!value.isEmpty())
        lines << QLatin1String(label) + QStringLiteral(":=") + text(value);
}

void addPlain(QStringList &lines, const QByteArray &value)
{
    if (!value.isEmpty())
        lines << text(value);
}

// The save as the server took it; a failure never sent when the values cannot be a save or
// there is no session.
ServerCall<ClientSaveResult> sendSave(TCM &cm, int clientId, const QList<QByteArray> &values)
{
    if ((values.size() != ClientField::SaveValueCount
         && values.size() != ClientField::ImportValueCount)
        || !cm.EnsureConnected())
        return { CallStatus::Failed, ClientSaveResult::Refused, false };
    return calls::saveClient(cm, clientId, values);
}

// A new client went out and no reply came: the server may have added it, and saving it again
// would add it twice.
void tellMaybeSaved(const QByteArray &fileAs)
{
    const QString name = text(fileAs);
    ShowWarningBox(QStringLiteral("Client may have been saved"),
                   LostReplyText(QStringLiteral("the new client \"%1\"").arg(name),
                                 QStringLiteral("been saved"),
                                 QStringLiteral("Look for \"%1\" in the Client Address Book "
                                                "before you save it again.")
                                     .arg(name)));
}

// A known client's save went out and no reply came: the changes may not have been kept, and
// saving again only overwrites the client.
void tellMaybeNotSaved(const QByteArray &fileAs)
{
    ShowWarningBox(QStringLiteral("Client may not have been saved"),
                   QStringLiteral("The connection was lost after the changes to \"%1\" were "
                                  "sent, so they may not have been saved.  Save again to be sure: "
                                  "that only overwrites the client.")
                       .arg(text(fileAs)));
}

// The user's own clients' key for a File As as a save carries it.
QString ownFileAsKey(const QByteArray &fileAs)
{
    return text(TextFields::blanked(fileAs, false)).toCaseFolded();
}

} // namespace

ClientCard MakeClientCard(const ClientListRow &row, int sortBy)
{
    ClientCard card { text(sortBy == 1 ? row.company : row.fileAs), row.clientId, {} };
    QStringList &lines = card.lines;
    if (sortBy != 0)
        addLabelled(lines, "Name", row.name);
    if (sortBy != 1)
        addLabelled(lines, "Company", row.company);
    addPlain(lines, row.address);
    addPlain(lines, row.address2);
    if (!row.city.isEmpty()) {
        QString place = text(row.city);
        if (!row.state.isEmpty())
            place += QStringLiteral(", ") + text(row.state);
        lines << place + u' ' + text(row.zip);
    }
    addLabelled(lines, "Bus", row.bizPhone);
    addLabelled(lines, "Mobile", row.mobile);
    addLabelled(lines, "Home", row.home);
    addLabelled(lines, "Bus Fax", row.bizFax);
    addLabelled(lines, "E-mail", row.email);
    return card;
}

std::optional<QList<ClientCard>> ListClients(TCM &cm, const QString &filter, int sortBy,
                                             bool includeShared)
{
    if (!cm.EnsureConnected())
        return std::nullopt;
    const auto reply = calls::clientList(
        cm, { Win1252Codec::fromUnicode(filter), sortBy, includeShared });
    if (!reply.answered())
        return std::nullopt;
    QList<ClientCard> cards;
    cards.reserve(reply.value.size());
    for (const ClientListRow &row : reply.value)
        cards.append(MakeClientCard(row, sortBy));
    return cards;
}

std::optional<ClientSaveResult> SendClientSave(TCM &cm, int clientId,
                                               const QList<QByteArray> &values, bool *replyLost)
{
    const ServerCall<ClientSaveResult> reply = sendSave(cm, clientId, values);
    if (replyLost)
        *replyLost = reply.unanswered();
    if (reply.answered())
        return ClientSaveResult::Saved;
    if (reply.refused())
        return reply.value;
    return std::nullopt;
}

void TellClientSaveRefused(ClientSaveResult refusal)
{
    switch (refusal) {
    case ClientSaveResult::Saved:
        break;
    case ClientSaveResult::BookFull:
        ShowWarningBox(QStringLiteral("Address book full"),
                       QStringLiteral("The address book already holds %L1 clients, as many as it "
                                      "can. Delete clients you no longer need, then save again.")
                           .arg(kMaxClientsPerBook));
        break;
    case ClientSaveResult::RecordTooLong:
        ShowWarningBox(QStringLiteral("Client too long"),
                       QStringLiteral("This client's details hold more than %L1 characters "
                                      "together. Shorten the memo or other long fields, then "
                                      "save again.")
                           .arg(kMaxClientRecordBytes));
        break;
    default:
        ShowWarningBox(QStringLiteral("Could not save"),
                       QStringLiteral("The changes you made could not be saved."));
        break;
    }
}

bool SaveClient(TCM &cm, int clientId, const QList<QByteArray> &values, bool *replyLost)
{
    const ServerCall<ClientSaveResult> reply = sendSave(cm, clientId, values);
    // Saving a known client again only overwrites it.
    const bool maybeAdded = reply.unanswered() && clientId == 0;
    if (replyLost)
        *replyLost = maybeAdded;
    const QByteArray fileAs = values.value(ClientField::ValueIndex(ClientField::FileAs));
    if (reply.refused())
        TellClientSaveRefused(reply.value);
    else if (maybeAdded)
        tellMaybeSaved(fileAs);
    else if (reply.unanswered())
        tellMaybeNotSaved(fileAs);
    return reply.answered();
}

ClientRecord LoadClient(TCM &cm, int clientId)
{
    if (!cm.EnsureConnected())
        return {};
    const auto reply = calls::clientRecord(cm, clientId);
    if (reply.refused())
        ShowWarningBox(QStringLiteral("Could not open"),
                       QStringLiteral("The record you specified could not be opened right now."));
    return reply.answered() ? reply.value : ClientRecord();
}

bool DeleteClient(TCM &cm, int clientId)
{
    if (!cm.EnsureConnected())
        return false;
    const auto reply = calls::deleteClient(cm, clientId);
    if (reply.refused())
        ShowWarningBox(QStringLiteral("Could not delete"),
                       QStringLiteral("The record you specified could not be deleted."));
    return reply.answered();
}

int FindClientIdByFileAs(TCM &cm, const QByteArray &fileAs)
{
    return ClientFileAsIndex(cm).find(fileAs);
}

std::optional<QSet<int>> OwnClientIdsFiledAs(TCM &cm, const QByteArray &fileAs)
{
    if (!cm.EnsureConnected())
        return std::nullopt;
    const auto reply = calls::clientList(cm, { {}, 0, false });
    if (!reply.answered())
        return std::nullopt;
    // The book lists the name as the save stored it.
    const QString key = ownFileAsKey(fileAs);
    QSet<int> ids;
    for (const ClientListRow &row : reply.value)
        if (text(row.fileAs).toCaseFolded() == key)
            ids.insert(row.clientId);
    return ids;
}

std::optional<int> FindOwnClientSavedAs(TCM &cm, const QList<QByteArray> &values,
                                        const QSet<int> &filedBefore)
{
    // Compared as the wire carried them (tabs, zero bytes and stray line breaks blanked): the
    // server stores them so and adds only the id and the owner, fields 0 to 2. A server that
    // changed a value on storing would make this find nothing, and the client would be filed
    // again rather than another overwritten.
    const std::optional<ClientSave> sent = DecodeClientSave(EncodeClientSave(0, values));
    if (!sent)
        return 0; // never sent
    // The import's save ends before the adjustment columns and the tax rate, which a new client
    // has none of.
    QList<QByteArray> filedValues = sent->values;
    filedValues.resize(ClientField::SaveValueCount);
    const std::optional<QSet<int>> filed = OwnClientIdsFiledAs(
        cm, sent->values.value(ClientField::ValueIndex(ClientField::FileAs)));
    if (!filed)
        return std::nullopt;
    QList<int> since;
    for (const int id : *filed)
        if (!filedBefore.contains(id))
            since << id;
    // Another client holding the very same values leaves the book the same whichever is
    // overwritten; the earliest is taken.
    std::sort(since.begin(), since.end());
    for (const int id : std::as_const(since)) {
        if (!cm.EnsureConnected())
            return std::nullopt;
        const ServerCall<ClientRecord> reply = calls::clientRecord(cm, id);
        if (reply.refused())
            continue; // deleted since the list
        if (!reply.answered())
            return std::nullopt;
        if (reply.value.values() == filedValues)
            return id;
    }
    return 0;
}

ClientFileAsIndex::ClientFileAsIndex(TCM &cm)
    : m_cm(cm)
{
}

int ClientFileAsIndex::find(const QByteArray &fileAs)
{
    return lookUp(fileAs).value_or(0);
}

std::optional<int> ClientFileAsIndex::lookUp(const QByteArray &fileAs)
{
    const QString key = text(fileAs).toCaseFolded();
    if (!m_loaded || m_unknownIds.contains(key))
        load();
    if (!m_loaded)
        return std::nullopt;
    return m_ids.value(key).value(0, 0);
}

void ClientFileAsIndex::saved(int clientId, const QByteArray &fileAs, int save)
{
    const QString key = text(fileAs).toCaseFolded();
    if (clientId != 0) {
        m_writtenBy.insert(clientId, save);
        // A client new under the name (a new one's, found by its id) is listed next time.
        if (!m_ids.value(key).contains(clientId))
            m_unknownIds.insert(key);
        return;
    }
    m_unknownIds.insert(key);
    m_pending[key].append({ m_ids.value(key), save });
}

QByteArray ClientFileAsIndex::heldFileAs(const QByteArray &fileAs) const
{
    return m_heldFileAs.value(text(fileAs).toCaseFolded());
}

QSet<int> ClientFileAsIndex::idsFiledAs(const QByteArray &fileAs) const
{
    const QList<int> ids = m_ids.value(text(fileAs).toCaseFolded());
    return QSet<int>(ids.cbegin(), ids.cend());
}

int ClientFileAsIndex::writtenBy(int clientId) const
{
    return m_writtenBy.value(clientId, -1);
}

void ClientFileAsIndex::load()
{
    // Every client the user may file against, whatever the address book shows: no filter,
    // sorted by File As, shared ones included. A failed list is asked again next time.
    m_loaded = false;
    m_ids.clear();
    m_unknownIds.clear();
    m_heldFileAs.clear();
    if (!m_cm.EnsureConnected())
        return;
    const auto reply = calls::clientList(m_cm, { {}, 0, true });
    m_loaded = reply.answered();
    if (!m_loaded)
        return;
    for (const ClientListRow &row : reply.value) {
        const QString key = text(row.fileAs).toCaseFolded();
        QList<int> &ids = m_ids[key];
        if (ids.isEmpty()) // a look-up finds the first one in the book's order
            m_heldFileAs.insert(key, row.fileAs);
        ids.append(row.clientId);
    }
    // A new client's save is known by the one client filed under its name since; when there
    // are others, or several saves went under the name before this listing, which is which
    // cannot be told.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (it->size() != 1)
            continue;
        QList<int> since = m_ids.value(it.key());
        since.removeIf([&](int id) { return it->first().filedBefore.contains(id); });
        if (since.size() == 1)
            m_writtenBy.insert(since.first(), it->first().save);
    }
    m_pending.clear();
}

QString DescribePriceAdjust(int type, const QString &percent, const QString &fixed)
{
    const QString p = percent, f = fixed;
    const bool hasP = p != u"0", hasF = f != u"0";
    const auto plus = [&](const QString &start) {
        QString out = start;
        if (hasP)
            out += p + u'%';
        if (hasP && hasF)
            out += QStringLiteral(" and ");
        if (hasF)
            out += u'$' + f;
        return out;
    };
    switch (type) {
    case 1:
        return QStringLiteral("Catalog prices less ") + p + u'%';
    case 2:
        return plus(QStringLiteral("Catalog prices plus "));
    case 3:
        return plus(QStringLiteral("Net prices plus "));
    case 4:
        return QStringLiteral("Net prices plus ") + p + QStringLiteral("% of catalog profit");
    case 5:
        return QStringLiteral("Net prices with ") + p + QStringLiteral("% gross profit margin")
            + (hasF ? QStringLiteral(" plus $") + f : QString());
    case 6:
        return QStringLiteral("Net prices marked up according to price code");
    default:
        return QStringLiteral("Catalog prices");
    }
}
