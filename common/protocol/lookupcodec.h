// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The small look-ups of the search and supplier forms: a name for its number (category 1016,
// supplier quick find 1088; the reply is one four-byte number, see recordid.h), a supplier by
// one of its identifiers (1086) and the filter lists (1055).

// The name as text with its zero byte; the stand-in reads it up to the zero byte.
QByteArray EncodeLookupName(const QByteArray &name);
QByteArray DecodeLookupName(QByteArrayView payload);

// 1086: "kind, identifier", each followed by a tab; the reply "supplier id, has products".
struct SupplierLookupRequest
{
    int kind = 0; // which identifier: company name, line name, UPIC, PPAI or PPPC number
    QByteArray identifier;

    bool operator==(const SupplierLookupRequest &) const = default;
};

QByteArray EncodeSupplierLookupRequest(const SupplierLookupRequest &request);
// Nothing when the kind is no number.
std::optional<SupplierLookupRequest> DecodeSupplierLookupRequest(QByteArrayView payload);

struct SupplierLookupReply
{
    int supplierId = 0; // 0 none found
    bool hasProducts = false;

    bool operator==(const SupplierLookupReply &) const = default;
};

QByteArray EncodeSupplierLookupReply(const SupplierLookupReply &reply);
// Nothing when the first field is no number; has products only for "1".
std::optional<SupplierLookupReply> DecodeSupplierLookupReply(QByteArrayView reply);

// 1055: the list's kind as decimal text; the reply is its entries, each followed by a tab.
enum class FilterListKind { States = 0, Countries = 1 };

QByteArray EncodeFilterListRequest(int kind);
// Nothing when the kind is no number.
std::optional<int> DecodeFilterListRequest(QByteArrayView payload);
QByteArray EncodeFilterListReply(const QList<QByteArray> &entries);
// The entries up to the first empty one.
QList<QByteArray> DecodeFilterListReply(QByteArrayView reply);
