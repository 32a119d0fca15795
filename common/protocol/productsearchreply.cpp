// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/productsearchreply.h"

#include <QtEndian>

#include <cstring>

namespace {

// Entry layout: offsets of the fields the reply fills; 43 to 47 are reserved.
constexpr int kProductId = 0;
// Each offset is the one before plus that field's width: 4 for a qint32, 8 for a double, 2 for a
// qint16. A field that changes its width moves all that follow, for appendEntry and readEntry
// alike.
constexpr int kSupplierId = 4;
constexpr int kCatalogPrice = 8;
constexpr int kNetPrice = 16;
constexpr int kCategoryId = 24;
constexpr int kMinQuantity = 28;
constexpr int kPopularity = 32;
constexpr int kStdProductionDays = 36;
constexpr int kRushProductionDays = 38;
constexpr int kPriceCode = 40;
constexpr int kPreference = 41;
constexpr int kVerified = 42;

// The type of value decides how many bytes are written, so it must have exactly the width of its
// field: a qint32 passed for StdProductionDays at 36 would run over RushProductionDays at 38.
template<typename T> void put(char *at, T value)
{
    qToLittleEndian(value, at);
}

// A double travels as its 64-bit pattern, copied into an integer so that put can order the bytes;
// the value is not rounded.
void putDouble(char *at, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put(at, bits);
}

template<typename T> T get(const char *at)
{
    return qFromLittleEndian<T>(at);
}

double getDouble(const char *at)
{
    const quint64 bits = get<quint64>(at);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The blank replaces the zero byte one for one, so the length stays the one counted in reserve.
// Left in, a zero byte would make the decoder take the rest for the next text or for entries.
void appendText(QByteArray &out, const QByteArray &text)
{
    QByteArray kept = text;
    kept.replace('\0', ' ');
    out += kept;
    out += '\0';
}

void appendEntry(QByteArray &out, const SearchReplyEntry &e)
{
    // Zeroed first, so the reserved bytes go out as zeros and not as whatever the stack held.
    char bytes[SearchReplyEntry::Size] = {};
    put(bytes + kProductId, e.ProductId);
    put(bytes + kSupplierId, e.SupplierId);
    putDouble(bytes + kCatalogPrice, e.CatalogPrice);
    putDouble(bytes + kNetPrice, e.NetPrice);
    put(bytes + kCategoryId, e.CategoryId);
    put(bytes + kMinQuantity, e.MinQuantity);
    put(bytes + kPopularity, e.Popularity);
    put(bytes + kStdProductionDays, e.StdProductionDays);
    put(bytes + kRushProductionDays, e.RushProductionDays);
    bytes[kPriceCode] = e.PriceCode;
    bytes[kPreference] = char(e.Preference);
    bytes[kVerified] = char(e.Verified);
    out.append(bytes, sizeof bytes);
}

// Does no bounds check: the caller must have made certain that 48 bytes can be read at bytes.
SearchReplyEntry readEntry(const char *bytes)
{
    SearchReplyEntry e;
    e.ProductId = get<qint32>(bytes + kProductId);
    e.SupplierId = get<qint32>(bytes + kSupplierId);
    e.CatalogPrice = getDouble(bytes + kCatalogPrice);
    e.NetPrice = getDouble(bytes + kNetPrice);
    e.CategoryId = get<qint32>(bytes + kCategoryId);
    e.MinQuantity = get<qint32>(bytes + kMinQuantity);
    e.Popularity = get<qint32>(bytes + kPopularity);
    e.StdProductionDays = get<qint16>(bytes + kStdProductionDays);
    e.RushProductionDays = get<qint16>(bytes + kRushProductionDays);
    e.PriceCode = bytes[kPriceCode];
    e.Preference = qint8(bytes[kPreference]);
    e.Verified = qint8(bytes[kVerified]);
    return e;
}

std::optional<ProductSearchReply> failed(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

// The zero-terminated text at cursor; nullopt when no terminator follows within the bytes.
std::optional<QByteArray> readText(QByteArrayView bytes, qsizetype &cursor)
{
    const qsizetype end = bytes.indexOf('\0', cursor);
    if (end < 0)
        return std::nullopt;
    QByteArray text = bytes.sliced(cursor, end - cursor).toByteArray();
    // Steps over the terminator: for "ab" at 8 it is at 10, and the next text starts at 11.
    cursor = end + 1;
    return text;
}

} // namespace

QByteArray EncodeProductSearchReply(qint32 status, const QByteArray &message,
                                    const QByteArray &description,
                                    const QList<SearchReplyEntry> &entries)
{
    QByteArray out;
    // Two empty texts and two products make 8 + 2 + 3 * 48 = 154 bytes: the 2 are the terminators,
    // the third entry is entry 0.
    out.reserve(8 + message.size() + description.size() + 2
                + (entries.size() + 1) * SearchReplyEntry::Size);
    char head[8];
    put(head, status);
    put(head + 4, qint32(entries.size()));
    out.append(head, sizeof head);
    appendText(out, message);
    appendText(out, description);
    // Comes out as zero bytes only because the members of SearchReplyEntry default to zero;
    // NoPrice as a default would show up here.
    appendEntry(out, SearchReplyEntry {});
    for (const SearchReplyEntry &entry : entries)
        appendEntry(out, entry);
    return out;
}

QByteArray EncodeProductSearchReply(const ProductSearchReply &reply)
{
    return EncodeProductSearchReply(reply.status, reply.message, reply.description, reply.entries);
}

std::optional<ProductSearchReply> DecodeProductSearchReply(QByteArrayView bytes, QString *error)
{
    if (bytes.size() < 8)
        return failed(error, QStringLiteral("the reply is too short for its status and count"));
    ProductSearchReply reply;
    reply.status = get<qint32>(bytes.data());
    const qint32 count = get<qint32>(bytes.data() + 4);
    qsizetype cursor = 8;
    std::optional<QByteArray> message = readText(bytes, cursor);
    if (!message)
        return failed(error, QStringLiteral("the message has no end"));
    reply.message = std::move(*message);
    std::optional<QByteArray> description = readText(bytes, cursor);
    if (!description)
        return failed(error, QStringLiteral("the description has no end"));
    reply.description = std::move(*description);
    // Returned before the count is judged, so an error reply is accepted with any count, and
    // entries stays empty.
    if (reply.status == ProductSearchReply::ErrorStatus)
        return reply;

    // Must be refused here: -1 would need (-1 + 1) * 48 = 0 bytes and pass the size check below.
    if (count < 0)
        return failed(error, QStringLiteral("the count %1 is negative").arg(count));
    // Counted in 64 bits: count + 1 entries of 48 bytes cannot overflow there.
    const qint64 needed = (qint64(count) + 1) * SearchReplyEntry::Size;
    if (needed > bytes.size() - cursor)
        return failed(error,
                      QStringLiteral("%1 products announced, but the reply holds only %2 bytes "
                                     "of entries")
                          .arg(count)
                          .arg(bytes.size() - cursor));
    // Comes after the size check, so the memory asked for is bounded by the bytes received.
    reply.entries.reserve(count);
    cursor += SearchReplyEntry::Size; // entry 0
    for (qint32 i = 0; i < count; ++i, cursor += SearchReplyEntry::Size)
        reply.entries.append(readEntry(bytes.data() + cursor));
    return reply;
}
