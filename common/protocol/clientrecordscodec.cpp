// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/clientrecordscodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

namespace {

// Writes and reads the tab-separated texts of the client address book: records, saves, list
// requests and list replies. The encoders blank characters that would break the layout before they
// join the fields, so a position means the same on both sides. Records and list replies share this
// helper, which also puts a tab after the last field and leaves line breaks in place. The save and
// request decoders give nothing for a text that does not fit, while the list reply decoder keeps
// the complete rows.
QByteArray tabEnded(const QList<QByteArray> &fields)
{
    QByteArray out;
    for (const QByteArray &field : fields)
        out += TextFields::blanked(field, true) + '\t';
    return WireFrame::textPayload(out);
}

QByteArray flagText(bool on)
{
    return on ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

} // namespace

QByteArray EncodeClientRecord(qint32 clientId, const QByteArray &owner,
                              const QList<QByteArray> &values)
{
    // The empty second field holds the place of field 1, so that the owner lands at 2 and the
    // first value at 3.
    QList<QByteArray> fields { QByteArray::number(clientId), QByteArray(), owner };
    fields += values;
    return tabEnded(fields);
}

QByteArray EncodeClientSave(qint32 clientId, const QList<QByteArray> &values)
{
    QByteArray out = QByteArray::number(clientId) + '\t';
    // The value at i is field 3 + i, so the memo, field 27, is the one at index 24.
    for (qsizetype i = 0; i < values.size(); ++i)
        out += TextFields::blanked(values.at(i), ClientField::FirstSaved + i == ClientField::Memo)
            + '\t';
    return WireFrame::textPayload(out);
}

std::optional<ClientSave> DecodeClientSave(QByteArrayView payload)
{
    // Tries the editor's length first, 1 + 32 fields, then the import's, 1 + 30. With any other
    // count f stays empty, and so does id below.
    auto f = TextFields::splitTabEnded(payload, 1 + ClientField::SaveValueCount);
    if (!f)
        f = TextFields::splitTabEnded(payload, 1 + ClientField::ImportValueCount);
    const std::optional<int> id = f ? TextFields::strictInt(f->at(0)) : std::nullopt;
    if (!id || *id < 0)
        return std::nullopt;
    return ClientSave { *id, f->mid(1) };
}

QByteArray EncodeClientListRequest(const ClientListRequest &r)
{
    return TextFields::join({ TextFields::blanked(r.filter, false), QByteArray::number(r.sortBy),
                              flagText(r.includeShared) });
}

std::optional<ClientListRequest> DecodeClientListRequest(QByteArrayView payload)
{
    const auto f = TextFields::split(payload, 3);
    if (!f)
        return std::nullopt;
    const std::optional<int> sortBy = TextFields::strictInt(f->at(1));
    const std::optional<bool> shared = TextFields::strictFlag(f->at(2));
    if (!sortBy || !shared)
        return std::nullopt;
    return ClientListRequest { f->at(0), *sortBy, *shared };
}

QByteArray EncodeClientListReply(const QList<ClientListRow> &rows)
{
    QList<QByteArray> fields { QByteArray::number(rows.size()) };
    for (const ClientListRow &r : rows)
        fields << QByteArray::number(r.clientId) << r.fileAs << r.name << r.company << r.address
               << r.address2 << r.city << r.state << r.zip << r.bizPhone << r.mobile << r.home
               << r.bizFax << r.email;
    // A row's fields are one line each: a memo's break never reaches the list.
    for (QByteArray &field : fields)
        field = TextFields::blanked(field, false);
    // The breaks have to be gone by now, since tabEnded would let them through.
    return tabEnded(fields);
}

QList<ClientListRow> DecodeClientListReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    const int announced = record.integer(0);
    // Only whole rows count, after the leading count field: 30 fields hold (30 - 1) / 14 = 2 rows,
    // even if 5 are announced.
    const int n = announced <= 0 ? 0 : qMin(announced, (record.count() - 1) / ClientListRowFieldCount);
    QList<ClientListRow> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Row 0 starts at field 1, row 1 at field 15.
        const int at = ClientListRowFieldCount * i + 1;
        const auto raw = [&](int k) { return record.raw(at + k).toByteArray(); };
        // The order must follow both the members of ClientListRow and the encoder's.
        rows.append({ record.integer(at), raw(1), raw(2), raw(3), raw(4), raw(5), raw(6), raw(7),
                      raw(8), raw(9), raw(10), raw(11), raw(12), raw(13) });
    }
    return rows;
}

qsizetype ClientRecordBytes(const QList<QByteArray> &values)
{
    // Counts the values alone, without the id, the owner or the tabs.
    qsizetype bytes = 0;
    for (const QByteArray &value : values)
        bytes += value.size();
    return bytes;
}
