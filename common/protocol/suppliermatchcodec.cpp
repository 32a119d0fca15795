// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/suppliermatchcodec.h"

#include "common/protocol/tabrecord.h"
#include "common/wireframe.h"

#include <QtEndian>

namespace {

// Going through a byte buffer fixes the order on the wire whatever the host's own order is: 258
// goes out as 02 01 00 00.
void appendLe32(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    out.append(bytes, 4);
}

// Does no range check itself, so at + 4 must not pass the end of bytes; both request decoders
// compare the payload's size before they call it.
qint32 readLe32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.data() + at);
}

// The last field gets its tab too, so rows can be joined without a separator and field k of row i
// stays at index 11 * i + k, which is where DecodeSupplierListRows looks for it.
QByteArray rowText(const SupplierListRow &row)
{
    QByteArray out;
    for (const QString &field : row.fields)
        out += TabRecord::fieldBytes(field) + '\t';
    return out;
}

} // namespace

QByteArray EncodeSupplierMatchRowsRequest(const QList<qint32> &supplierIds)
{
    const int count = int(qMin<qsizetype>(supplierIds.size(), SupplierMatchPageSize));
    QByteArray out;
    out.reserve(SupplierMatchRowsRequestSize);
    appendLe32(out, count);
    // Runs over all eight slots and not just count, which keeps the size fixed: three suppliers
    // give the count 3, three numbers and five zeros, 4 + 32 = 36 bytes.
    for (int i = 0; i < SupplierMatchPageSize; ++i)
        appendLe32(out, i < count ? supplierIds.at(i) : 0);
    return out;
}

std::optional<QList<qint32>> DecodeSupplierMatchRowsRequest(QByteArrayView payload)
{
    if (payload.size() != SupplierMatchRowsRequestSize)
        return std::nullopt;
    const qint32 count = readLe32(payload, 0);
    if (count < 1 || count > SupplierMatchPageSize)
        return std::nullopt;
    QList<qint32> ids;
    ids.reserve(count);
    // The numbers start behind the 4-byte count, so the third one is read at offset 12. Slots past
    // the count are not looked at, whatever they hold.
    for (int i = 0; i < count; ++i)
        ids.append(readLe32(payload, 4 + 4 * i));
    return ids;
}

QByteArray EncodeSupplierListRows(const QList<SupplierListRow> &rows)
{
    QByteArray text;
    for (const SupplierListRow &row : rows)
        text += rowText(row);
    return WireFrame::textPayload(text);
}

QList<SupplierListRow> DecodeSupplierListRows(QByteArrayView reply, int maxRows)
{
    const TabRecord record(reply);
    // The integer division drops a short last row: 25 fields give 2 rows and the last 3 fields are
    // ignored. A negative maxRows counts as 0.
    const int n = qMin(qMax(maxRows, 0), record.count() / SupplierListRow::FieldCount);
    QList<SupplierListRow> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        SupplierListRow row;
        for (int k = 0; k < SupplierListRow::FieldCount; ++k)
            row.fields[k] = record.text(SupplierListRow::FieldCount * i + k);
        rows.append(row);
    }
    return rows;
}

QByteArray EncodeSupplierListReportRequest(qint32 supplierId)
{
    QByteArray out;
    appendLe32(out, supplierId);
    return out;
}

std::optional<qint32> DecodeSupplierListReportRequest(QByteArrayView payload)
{
    if (payload.size() != 4)
        return std::nullopt;
    return readLe32(payload, 0);
}

QByteArray EncodeSupplierListReportReply(const std::optional<SupplierListRow> &row)
{
    // A row whose fields are all empty still gives eleven tabs, so it stays distinct from the
    // empty text sent for no row.
    return WireFrame::textPayload(row ? rowText(*row) : QByteArray());
}

std::optional<SupplierListRow> DecodeSupplierListReportReply(QByteArrayView reply)
{
    const QList<SupplierListRow> rows = DecodeSupplierListRows(reply, 1);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}
