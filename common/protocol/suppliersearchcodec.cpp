// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/suppliersearchcodec.h"

#include "common/protocol/textfields.h"
#include "common/wireframe.h"

using TextFields::noTabs;

namespace {

using TextFields::strictFlag;

QByteArray flagText(bool on)
{
    return on ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

// Expects exactly sixteen fields, which DecodeSupplierSearchRequest makes sure of before calling.
// The indexes are the positions in EncodeSupplierSearchFilter's list, so a change of order must be
// made in both.
std::optional<SupplierSearchFilter> decodeFilter(const QList<QByteArray> &fields)
{
    SupplierSearchFilter f;
    const auto notes = strictFlag(fields[7]), service = strictFlag(fields[10]),
               notRated = strictFlag(fields[11]), newOnly = strictFlag(fields[12]),
               minority = strictFlag(fields[13]), specials = strictFlag(fields[14]);
    // One flag that strictFlag does not accept rejects the whole filter; the dereferences below
    // rely on this test.
    if (!notes || !service || !notRated || !newOnly || !minority || !specials)
        return std::nullopt;
    f.groups = fields[0];
    f.city = fields[1];
    f.state = fields[2];
    f.zip = fields[3];
    f.radius = fields[4];
    f.country = fields[5];
    f.contact = fields[6];
    f.personalNotesOnly = *notes;
    f.line = fields[8];
    f.company = fields[9];
    f.serviceProvidersOnly = *service;
    f.notRatedByMe = *notRated;
    f.newOnly = *newOnly;
    f.minorityOwnedOnly = *minority;
    f.specialsOnly = *specials;
    f.rep = fields[15];
    return f;
}

} // namespace

QByteArray EncodeSupplierSearchFilter(const SupplierSearchFilter &f)
{
    // The order of this list is the wire order; decodeFilter picks the fields out by the same
    // positions.
    const QList<QByteArray> fields = {
        f.groups,
        f.city,
        f.state,
        f.zip,
        f.radius,
        f.country,
        f.contact,
        flagText(f.personalNotesOnly),
        f.line,
        f.company,
        flagText(f.serviceProvidersOnly),
        flagText(f.notRatedByMe),
        flagText(f.newOnly),
        flagText(f.minorityOwnedOnly),
        flagText(f.specialsOnly),
        f.rep,
    };
    QByteArray out;
    for (const QByteArray &field : fields)
        out += noTabs(field) + '\t';
    return out;
}

QByteArray EncodeSupplierSearchRequest(const SupplierSearchRequest &request)
{
    // Key, direction and count are written as given; their ranges are checked only when the
    // request is decoded.
    QByteArray out = QByteArray::number(request.key) + '\t' + noTabs(request.anchor) + '\t'
        + QByteArray::number(request.direction) + '\t' + QByteArray::number(request.count) + '\t';
    if (request.filter)
        out += EncodeSupplierSearchFilter(*request.filter);
    // The filter text is the fifth field and, like the four before it, ends with a tab.
    out += '\t';
    return WireFrame::textPayload(out);
}

std::optional<SupplierSearchRequest> DecodeSupplierSearchRequest(QByteArrayView payload)
{
    // Without a filter, key 0, anchor ABC, direction 0 and count 20 split into six pieces, the
    // last two empty, so used is 4. With a filter there are 21 tabs, hence 22 pieces, and used is
    // 20.
    QList<QByteArray> fields = WireFrame::replyText(payload).split('\t');
    // Every field is tab-ended, the filter text's own fields and the filter text as a whole,
    // so the text ends with two tabs: the last two pieces are empty.
    const qsizetype used = fields.size() - 2;
    // The test of used must come first: a text with no tab is one piece, which makes used -1, and
    // at(used) would then be out of range.
    if ((used != 4 && used != 4 + SupplierSearchFilterFieldCount) || !fields.last().isEmpty()
        || !fields.at(used).isEmpty())
        return std::nullopt;
    // With the two empty end pieces gone, more than four fields means that a filter was sent.
    fields.resize(used);

    SupplierSearchRequest request;
    const auto key = TextFields::strictInt(fields[0]);
    const auto direction = TextFields::strictInt(fields[2]);
    const auto count = TextFields::strictInt(fields[3]);
    // Each number is tested for presence before its value is used. The anchor is free text and is
    // not checked.
    if (!key || *key < 0 || *key >= SupplierSearchKey::Count || !direction || *direction < -1
        || *direction > 1 || !count || *count < 1 || *count > kMaxSupplierSearchRows)
        return std::nullopt;
    request.key = *key;
    request.anchor = fields[1];
    request.direction = *direction;
    request.count = *count;
    if (fields.size() > 4) {
        // mid(4) renumbers the fields so that the groups are at index 0, as decodeFilter expects.
        request.filter = decodeFilter(fields.mid(4));
        if (!request.filter)
            return std::nullopt;
    }
    return request;
}

QByteArray EncodeSupplierSearchReply(const QList<SupplierSearchRow> &rows)
{
    QByteArray out;
    for (const SupplierSearchRow &row : rows)
        out += QByteArray::number(row.supplierNumber) + '\t' + noTabs(row.display) + '\t';
    // With no rows this tab is the whole text, which lets the decoder tell an empty result from an
    // empty reply.
    out += '\t'; // the empty number that ends the rows
    return WireFrame::textPayload(out);
}

std::optional<QList<SupplierSearchRow>> DecodeSupplierSearchReply(QByteArrayView reply)
{
    const QByteArray text = WireFrame::replyText(reply);
    if (text.isEmpty())
        return std::nullopt;
    // One row, 12 and Acme, splits into 12, Acme and two empty pieces. The pair at 0 is taken; at
    // i = 2 the bound 4 < 4 fails and the loop ends.
    const QList<QByteArray> fields = text.split('\t');
    QList<SupplierSearchRow> rows;
    // A pair is taken only when its display field is tab-ended: the last split piece is what
    // follows the final tab and was never ended.
    for (qsizetype i = 0; i + 2 < fields.size() && rows.size() < kMaxSupplierSearchRows; i += 2) {
        const auto number = TextFields::strictInt(fields[i]);
        // A bad number ends the list but keeps the rows read so far, unlike the request decoder,
        // which refuses the whole payload.
        if (!number || *number <= 0)
            break;
        rows.append({ *number, fields[i + 1] });
    }
    return rows;
}

QByteArray EncodeSupplierRecordLookup(qint32 supplierNumber)
{
    return WireFrame::textPayload(QByteArray::number(supplierNumber));
}

// The sign is not checked here: strictInt also accepts the search direction's -1, so a negative
// number can come back.
std::optional<qint32> DecodeSupplierRecordLookup(QByteArrayView payload)
{
    return TextFields::strictInt(WireFrame::replyText(payload));
}
