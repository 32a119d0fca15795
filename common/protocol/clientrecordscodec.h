// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/clientrecordfields.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <optional>

// The client address book on the server (docs/protocol.md): 1034 the list, 1035 one client's
// record and 1037 its deletion (the client id as a 4-byte little-endian integer), 1036 a save.

// A client record (clientrecordfields.h; ClientRecord reads it): the client id, an empty field
// kept by the server, the owner's login and the values (fields 3 to 34), each followed by a
// tab, with the zero byte; a tab or zero byte in a value becomes a blank.
QByteArray EncodeClientRecord(qint32 clientId, const QByteArray &owner,
                              const QList<QByteArray> &values);

// Command 1036: the client id in decimal (0 a new client), a tab, then each value followed
// by a tab, with the zero byte. Tabs and zero bytes become blanks, and so do line breaks
// outside the memo; the count is not checked here, the server refuses any other than 32 (the
// editor's) or 30 (the import's).
QByteArray EncodeClientSave(qint32 clientId, const QList<QByteArray> &values);
struct ClientSave
{
    qint32 clientId = 0;
    QList<QByteArray> values;

    bool operator==(const ClientSave &) const = default;
};
// Nothing unless the id is a number and exactly 32 or 30 values follow it.
std::optional<ClientSave> DecodeClientSave(QByteArrayView payload);

// 1036's reply, one byte: saved, refused (a client of another login, a wrong count of
// values), or refused for a reason the client tells the user.
enum class ClientSaveResult : quint8 { Refused = 0, Saved = 1, BookFull = 2, RecordTooLong = 3 };
// An address book (a main account's, its logins' clients together) holds at most this many
// clients: a few thousand is already a large one, and the list sends them all at once.
inline constexpr int kMaxClientsPerBook = 5000;
// The bytes of a client's values together: a full address and a memo of a few pages.
inline constexpr qsizetype kMaxClientRecordBytes = 8 * 1024;
// Their total, as kMaxClientRecordBytes counts it.
qsizetype ClientRecordBytes(const QList<QByteArray> &values);

// Command 1034: the filter, a tab, the sort (0 file as, 1 company), a tab, include shared
// "1" or "0"; no tab at the end.
struct ClientListRequest
{
    QByteArray filter;
    int sortBy = 0;
    bool includeShared = true;

    bool operator==(const ClientListRequest &) const = default;
};
QByteArray EncodeClientListRequest(const ClientListRequest &request);
std::optional<ClientListRequest> DecodeClientListRequest(QByteArrayView payload);

// A client of 1034's reply: the count, then 14 fields per client.
struct ClientListRow
{
    qint32 clientId = 0;
    QByteArray fileAs;
    QByteArray name;
    QByteArray company;
    QByteArray address;
    QByteArray address2;
    QByteArray city;
    QByteArray state;
    QByteArray zip;
    QByteArray bizPhone;
    QByteArray mobile;
    QByteArray home;
    QByteArray bizFax;
    QByteArray email;

    bool operator==(const ClientListRow &) const = default;
};
inline constexpr int ClientListRowFieldCount = 14;
QByteArray EncodeClientListReply(const QList<ClientListRow> &rows);
// Only the clients whose 14 fields are all present, never more than the count announces.
QList<ClientListRow> DecodeClientListReply(QByteArrayView reply);
