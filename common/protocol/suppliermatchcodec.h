// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The supplier match list's commands (docs/protocol.md): the details of one page of suppliers
// (1017) and of one supplier for the list's report (1006).

// Command 1017: a 32-bit little-endian count (1 to 8), then eight 32-bit little-endian
// supplier numbers in page order, unused slots zero; always 36 bytes, no zero byte.
inline constexpr int SupplierMatchPageSize = 8;
inline constexpr int SupplierMatchRowsRequestSize = 4 + 4 * SupplierMatchPageSize;
// At most the first eight numbers are sent; an empty list still gives 36 bytes (count 0),
// which the server refuses.
QByteArray EncodeSupplierMatchRowsRequest(const QList<qint32> &supplierIds);
// The numbers the count announces; nothing for another size or a count outside 1 to 8.
std::optional<QList<qint32>> DecodeSupplierMatchRowsRequest(QByteArrayView payload);

// One supplier as the list shows it: eleven fields, each followed by a tab.
struct SupplierListRow
{
    enum Field {
        Number, Company, LineName, City, State, Phone, AltPhone, Fax, AltFax, Email, Rating,
        FieldCount
    };
    std::array<QString, FieldCount> fields;

    const QString &at(Field f) const { return fields[f]; }
    bool operator==(const SupplierListRow &) const = default;
};

// The rows one after another, zero-terminated; tabs and line breaks in a text become blanks.
QByteArray EncodeSupplierListRows(const QList<SupplierListRow> &rows);
// The whole rows present (a short last row is dropped), at most maxRows of them.
QList<SupplierListRow> DecodeSupplierListRows(QByteArrayView reply,
                                              int maxRows = SupplierMatchPageSize);

// Command 1006: the supplier number as a 32-bit little-endian integer, 4 bytes.
QByteArray EncodeSupplierListReportRequest(qint32 supplierId);
std::optional<qint32> DecodeSupplierListReportRequest(QByteArrayView payload);
// The reply is one row, or an empty text when the server has none (nothing then).
QByteArray EncodeSupplierListReportReply(const std::optional<SupplierListRow> &row);
std::optional<SupplierListRow> DecodeSupplierListReportReply(QByteArrayView reply);
