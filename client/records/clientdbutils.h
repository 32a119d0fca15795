// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/records/clientnames.h"
#include "common/protocol/clientrecord.h"
#include "common/protocol/clientrecordscodec.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TCM;

// Each call below first makes sure of a logged-in session (TCM::EnsureConnected), which
// reconnects after a lost connection; when there is none it fails as a failed request does,
// without a box of its own.

// Saves one client's field values (1036): the editor's 32 or the import's 30, which leave the
// adjustment columns and tax rate as the server has them; clientId 0 adds a new client. False
// when the server refused (after telling the user why) or did not answer; a new client sent
// whose reply never came is told in a box "Client may have been saved" that says where to
// look, and *replyLost, when given, is set: the server may have added the client. A known
// client's save whose reply never came is told "Client may not have been saved": saving it
// again only overwrites it.
bool SaveClient(TCM &cm, int clientId, const QList<QByteArray> &values,
                bool *replyLost = nullptr);
// The same save telling the user nothing: Saved, the reason of a refusal, or nothing when the
// server did not answer; *replyLost, when given, tells whether the save had gone out then (the
// server may have carried it out) rather than never been sent (no session).
std::optional<ClientSaveResult> SendClientSave(TCM &cm, int clientId,
                                               const QList<QByteArray> &values,
                                               bool *replyLost = nullptr);
// Tells the user why a save was refused.
void TellClientSaveRefused(ClientSaveResult refusal);

// The id of the client filed as fileAs among all the user's clients (own and shared), or 0
// when there is none.
int FindClientIdByFileAs(TCM &cm, const QByteArray &fileAs);
// The ids of the user's own clients filed under fileAs as a save carries it (a tab blanked),
// letter case ignored; nothing when the book could not be listed. Many clients may share a
// File As: this tells them all.
std::optional<QSet<int>> OwnClientIdsFiledAs(TCM &cm, const QByteArray &fileAs);
// After a new client's save of values (the editor's 32 or the import's 30) lost its reply: the
// id of the client that save filed, read back by id among the user's own clients filed under
// its File As that are not in filedBefore (those filed under it before the save). It is one
// whose fields 3 to 34 hold exactly what the save carried, byte for byte, and those it did not
// carry empty, as the server files a new client; 0 when none does (the save never arrived, or
// what it filed was changed since); nothing when the book could not be asked.
std::optional<int> FindOwnClientSavedAs(TCM &cm, const QList<QByteArray> &values,
                                        const QSet<int> &filedBefore);

// The book's File As names for many look-ups in a row (an import): the whole book is asked
// once, not once a contact. A client saved as new is remembered without its id; a later
// look-up of its name asks the book again to learn it. The index also keeps which of the
// run's saves wrote each client it knows of last (the caller numbers its saves), so that a
// client the run filed is known by the save that filed it.
class ClientFileAsIndex
{
public:
    explicit ClientFileAsIndex(TCM &cm);
    // The id of the client filed under fileAs (letter case ignored); 0 when none. When several
    // are, the first in the book's order.
    int find(const QByteArray &fileAs);
    // The same; nothing when the book could not be listed.
    std::optional<int> lookUp(const QByteArray &fileAs);
    // After a save numbered save (-1 for none): the client clientId was written under fileAs,
    // or a new one (clientId 0) is, or may be, filed under it now. The next look-up of a name
    // a client is new under lists the book again; a new one's id is then the one client filed
    // under the name since this call.
    void saved(int clientId, const QByteArray &fileAs, int save = -1);
    // The File As of the client a look-up of fileAs finds, as the book lists it (in its own
    // letter case); call it after the look-up. Empty when that found none.
    QByteArray heldFileAs(const QByteArray &fileAs) const;
    // Every client filed under fileAs as the last look-up found them (letter case ignored).
    QSet<int> idsFiledAs(const QByteArray &fileAs) const;
    // The save that wrote clientId last in this run; -1 when none did, or when which one did
    // cannot be told (another client filed under the same name meanwhile).
    int writtenBy(int clientId) const;

private:
    void load();

    // A new client's save under a name, until a listing of the book tells its id.
    struct Pending
    {
        QList<int> filedBefore;
        int save = -1;
    };

    TCM &m_cm;
    bool m_loaded = false;
    QHash<QString, QList<int>> m_ids; // in the book's order
    QSet<QString> m_unknownIds;
    QHash<QString, QByteArray> m_heldFileAs; // the first one's own File As, by the keys of m_ids
    QHash<QString, QList<Pending>> m_pending;
    QHash<int, int> m_writtenBy;
};

// One card of the address book: its caption, the client id and its lines; a line "label:=value"
// shows as a labelled value, any other as plain text.
struct ClientCard
{
    QString caption;
    int clientId = 0;
    QStringList lines;

    bool operator==(const ClientCard &) const = default;
};
// The card of a list row: captioned by company when sortBy is 1, else by File As.
ClientCard MakeClientCard(const ClientListRow &row, int sortBy);

// The cards of 1034 in the server's order; nothing when the list did not come (the caller
// keeps what it shows).
std::optional<QList<ClientCard>> ListClients(TCM &cm, const QString &filter, int sortBy,
                                             bool includeShared);
// The client's record; empty, after a warning when the server sent none.
ClientRecord LoadClient(TCM &cm, int clientId);
// False, after a warning when the server refused.
bool DeleteClient(TCM &cm, int clientId);

// The readable description of a price adjustment (type 0-6 with its percent and fixed amount).
QString DescribePriceAdjust(int type, const QString &percent, const QString &fixed);
