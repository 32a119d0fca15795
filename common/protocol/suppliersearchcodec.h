// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <optional>

// The supplier search (docs/protocol.md): the index window of 1012 and the record look-up of
// 1013, for the client and the stand-in. Typed texts lose their tabs and zero bytes before they
// enter a payload: a tab in the jump-to box would otherwise shift every later field.

// The index keys, the radio items of the search window that the server lists.
namespace SupplierSearchKey {
enum : int { LineName = 0, Company, TavoNumber, Phone, Fax, Upic, PpaiNumber, PpacNumber };
inline constexpr int Count = 8;
}

// The sixteen filters, sent in this order, each followed by a tab. Texts go as the client
// built them (trimmed, state and country cut to two letters); flags as "1" or "0".
struct SupplierSearchFilter
{
    QByteArray groups; // "": all; "1,2,3,4,5" or a selection of preference groups; "99": none
    QByteArray city;
    QByteArray state;
    QByteArray zip;
    QByteArray radius; // miles around zip
    QByteArray country;
    QByteArray contact;
    bool personalNotesOnly = false;
    QByteArray line;
    QByteArray company;
    bool serviceProvidersOnly = false;
    bool notRatedByMe = false;
    bool newOnly = false;
    bool minorityOwnedOnly = false;
    bool specialsOnly = false;
    QByteArray rep;

    bool operator==(const SupplierSearchFilter &) const = default;
};
inline constexpr int SupplierSearchFilterFieldCount = 16;
// The filter text: the sixteen fields, each followed by a tab.
QByteArray EncodeSupplierSearchFilter(const SupplierSearchFilter &filter);

// Command 1012: key, anchor, direction, count and the filter text (nothing while the filters
// are off), each followed by a tab.
struct SupplierSearchRequest
{
    int key = SupplierSearchKey::LineName;
    QByteArray anchor; // upper case: the typed text, or the first or last row's caption
    int direction = 0; // 0 new search, 1 rows after the anchor, -1 rows before it
    int count = 20;
    std::optional<SupplierSearchFilter> filter;

    bool operator==(const SupplierSearchRequest &) const = default;
};
QByteArray EncodeSupplierSearchRequest(const SupplierSearchRequest &request);
// Nothing unless the key is 0-7, the direction -1, 0 or 1, the count a number from 1 to
// kMaxSupplierSearchRows and the filter text empty or sixteen fields with flags "0" or "1",
// followed by its tab.
std::optional<SupplierSearchRequest> DecodeSupplierSearchRequest(QByteArrayView payload);

// The reply: supplier number and display text, each followed by a tab, per row; the rows end
// at the first empty number, which the encoder always writes, so no rows is still a reply.
// Rows before the anchor come nearest-first.
struct SupplierSearchRow
{
    qint32 supplierNumber = 0;
    QByteArray display;

    bool operator==(const SupplierSearchRow &) const = default;
};
// A window is 20 rows and a move at most 19; a reply never needs more than this.
inline constexpr int kMaxSupplierSearchRows = 100;
QByteArray EncodeSupplierSearchReply(const QList<SupplierSearchRow> &rows);
// Nothing for an empty reply (the server's failure). Otherwise the rows up to the first empty
// number, a number that is not a positive decimal, a pair cut short, or kMaxSupplierSearchRows.
std::optional<QList<SupplierSearchRow>> DecodeSupplierSearchReply(QByteArrayView reply);

// Command 1013: the supplier number as a zero-terminated decimal text; the reply is the
// supplier record text of 1004, "" when there is no such supplier.
QByteArray EncodeSupplierRecordLookup(qint32 supplierNumber);
// Nothing unless the text is a decimal number.
std::optional<qint32> DecodeSupplierRecordLookup(QByteArrayView payload);
