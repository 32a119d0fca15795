// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/sortkeyscodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

#include <bit>
#include <cstring>

namespace {

// Keeps ten significant digits, not ten decimals: -73.98765432198 becomes "-73.98765432".
QByteArray decimal(double value)
{
    return QByteArray::number(value, 'g', 10);
}

} // namespace

QByteArray EncodeIdList(const QList<qint32> &ids)
{
    // The list starts with a "0" that is no id, so the text is never empty: no ids give "0", and 7
    // and 12 give "0,7,12". DecodeIdList insists on this first entry.
    QByteArray out("0");
    // Only an estimate of a comma and seven digits for each id; longer ids make the array grow.
    out.reserve(1 + 8 * ids.size());
    for (qint32 id : ids) {
        out += ',';
        out += QByteArray::number(id);
    }
    return out;
}

std::optional<QList<qint32>> DecodeIdList(QByteArrayView text)
{
    const QByteArray body = WireFrame::replyText(text);
    // Counted first: a list past the bound is refused before it is split.
    if (body.count(',') > kMaxIdListIds)
        return std::nullopt;
    // Because of the leading "0", the number of commas tested above equals the number of ids. An
    // empty text has no "0" in front and is refused, which keeps it distinct from an empty list.
    const QList<QByteArray> parts = body.split(',');
    if (parts.isEmpty() || parts.first() != "0")
        return std::nullopt;
    QList<qint32> ids;
    ids.reserve(parts.size() - 1);
    // Starts after the leading "0". A single bad entry refuses the whole list, so a caller never
    // gets part of one; order and duplicates are kept.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const auto id = TextFields::strictInt(parts[i]);
        if (!id)
            return std::nullopt;
        ids.append(*id);
    }
    return ids;
}

QByteArray EncodeProximityOrigin(const ProximityOrigin &origin)
{
    // Filled with zeros first, so a country shorter than its space is followed by zero bytes,
    // which the decoder uses to find its end.
    QByteArray out(ProximityOrigin::Size, '\0');
    const quint32 x = std::bit_cast<quint32>(origin.x);
    const quint32 y = std::bit_cast<quint32>(origin.y);
    // Shifting writes the lowest byte first on any host: 1.0, whose bits are 0x3F800000, goes out
    // as 00 00 80 3F. x takes bytes 0 to 3 and y bytes 4 to 7.
    for (int i = 0; i < 4; ++i) {
        out[i] = char(x >> (8 * i));
        out[4 + i] = char(y >> (8 * i));
    }
    // Three bytes at most, so the four-byte country field keeps at least one zero at its end.
    const QByteArray country = origin.country.left(3);
    std::memcpy(out.data() + 8, country.constData(), size_t(country.size()));
    return out;
}

std::optional<ProximityOrigin> DecodeProximityOrigin(QByteArrayView reply)
{
    // The reads below use fixed offsets and depend on this size check.
    if (reply.size() != ProximityOrigin::Size)
        return std::nullopt;
    ProximityOrigin origin;
    origin.x = std::bit_cast<float>(quint32(WireFrame::readInt32(reply.data())));
    origin.y = std::bit_cast<float>(quint32(WireFrame::readInt32(reply.data() + 4)));
    const QByteArrayView country = reply.sliced(8, 4);
    const qsizetype end = country.indexOf('\0');
    // Without a zero byte all four bytes count as the country, although the encoder writes three
    // at most.
    origin.country = country.first(end < 0 ? 4 : end).toByteArray();
    return origin;
}

QByteArray EncodeSupplierLocationsReply(const QList<SupplierLocation> &locations)
{
    // The count comes first, then three fields for each location, so two locations make seven
    // fields.
    QList<QByteArray> fields { QByteArray::number(locations.size()) };
    for (const SupplierLocation &l : locations)
        fields << decimal(l.x) << decimal(l.y) << TextFields::noTabs(l.country);
    return TextFields::join(fields);
}

std::optional<QList<SupplierLocation>> DecodeSupplierLocationsReply(QByteArrayView reply,
                                                                    int expected)
{
    const TabRecord record(reply);
    // The count test is needed because a missing number reads as 0 and would match an expected
    // count of 0.
    if (record.count() == 0 || record.integer(0) != expected || expected < 0)
        return std::nullopt;
    QList<SupplierLocation> locations;
    locations.reserve(qMin(expected, record.count()));
    // Location k occupies fields 3k + 1 to 3k + 3; the second one is 4 to 6. The loop follows the
    // expected count, not the fields present, so a location the reply does not reach gets zero
    // coordinates and no country.
    for (int k = 0; k < expected; ++k)
        locations.append({ record.number(3 * k + 1), record.number(3 * k + 2),
                           record.raw(3 * k + 3).toByteArray() });
    return locations;
}

QByteArray EncodeCountedReply(const QList<QByteArray> &values)
{
    QList<QByteArray> fields { QByteArray::number(values.size()) };
    for (const QByteArray &v : values)
        fields << TextFields::noTabs(v);
    return TextFields::join(fields);
}

std::optional<QList<QByteArray>> DecodeCountedReply(QByteArrayView reply, int expected)
{
    const TabRecord record(reply);
    if (record.count() == 0 || record.integer(0) != expected || expected < 0)
        return std::nullopt;
    QList<QByteArray> values;
    values.reserve(qMin(expected, record.count()));
    // Field 0 is the count, so value number k sits at field k. An empty value keeps its place, and
    // the result has exactly the expected number of entries.
    for (int k = 1; k <= expected; ++k)
        values.append(record.raw(k).toByteArray());
    return values;
}

QByteArray EncodeSortKeysRequest(const SortKeysRequest &request)
{
    // The ids are joined by commas, so the whole list fits into one tab-separated field after the
    // kind.
    return TextFields::join({ TextFields::noTabs(request.kind), EncodeIdList(request.ids) });
}

std::optional<SortKeysRequest> DecodeSortKeysRequest(QByteArrayView payload)
{
    const auto fields = TextFields::split(payload, 2);
    if (!fields)
        return std::nullopt;
    // A refused id list refuses the request as well, so it cannot be mistaken for a request with
    // no ids, which arrives as "0".
    auto ids = DecodeIdList(fields->at(1));
    if (!ids)
        return std::nullopt;
    return SortKeysRequest { fields->at(0), std::move(*ids) };
}
