// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <optional>

// The client address book on the server (docs/protocol.md): 1034 the list, 1035 one client's
// record and 1037 its deletion (the client id as a 4-byte little-endian integer), 1036 a save.

// A client record: field 0 the client id, 1 kept by the server, 2 the owner's login, then the
// 32 values a save sends (fields 3 to 34; the memo is field 27, the private flag field 28).
inline constexpr int ClientRecordFieldCount = 35;
inline constexpr int ClientSaveValueCount = 32;
// The address-book import's save ends after the price adjustment's fixed amount (field 32):
// the server keeps a client's adjustment columns and tax rate, and a new client has none.
inline constexpr int ClientImportValueCount = 30;
inline constexpr int ClientFirstSavedField = 3;
inline constexpr int ClientMemoField = 27;
inline constexpr int ClientPrivateField = 28;

struct ClientRecord
{
    qint32 clientId = 0;
    QByteArray owner;
    QList<QByteArray> values; // fields 3 to 34

    bool operator==(const ClientRecord &) const = default;
};
// The record text: the 35 fields, each followed by a tab, with the zero byte.
QByteArray EncodeClientRecord(const ClientRecord &record);
// Nothing unless the text holds the 35 fields and a numeric id.
std::optional<ClientRecord> DecodeClientRecord(QByteArrayView text);

// Command 1036: the client id in decimal (0 a new client), a tab, then each value followed
// by a tab, with the zero byte. The values are cleaned as above; their count is not checked
// here, the server refuses any other than 32 (the editor's) or 30 (the import's).
QByteArray EncodeClientSave(qint32 clientId, const QList<QByteArray> &values);
struct ClientSave
{
    qint32 clientId = 0;
    QList<QByteArray> values;

    bool operator==(const ClientSave &) const = default;
};
// Nothing unless the id is a number and exactly 32 or 30 values follow it.
std::optional<ClientSave> DecodeClientSave(QByteArrayView payload);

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
