// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/productsearch.h"

#include "common/numbertext.h"
#include "common/protocol/tabrecord.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QtEndian>

#include <cstring>

namespace {

// A strict integer: an optional sign and decimal digits within 32 bits, nothing else.
std::optional<qint32> strictInt(QByteArrayView field)
{
    bool ok = false;
    const qint32 value = field.toByteArray().toInt(&ok, 10);
    // toInt ignores blanks around the number and takes a leading plus; the checks on the first and
    // last characters refuse both. The empty test guards front() and back().
    if (!ok || field.isEmpty()
        || !(field.front() == '-' || (field.front() >= '0' && field.front() <= '9'))
        || field.back() < '0' || field.back() > '9')
        return std::nullopt;
    return value;
}

// Nothing for an empty field or one that ParseNumberText does not accept. Used for the two prices.
std::optional<double> strictNumber(QByteArrayView field)
{
    if (field.isEmpty())
        return std::nullopt;
    return ParseNumberText(QString::fromLatin1(field));
}

// A one-character field: the character, ' ' for an empty field; nothing for a longer one.
std::optional<char> oneChar(QByteArrayView field)
{
    if (field.size() > 1)
        return std::nullopt;
    // The blank is also what the encoder writes for an unset letter, so an empty field and an
    // unset letter read the same.
    return field.isEmpty() ? ' ' : field.front();
}

// Only the exact capitals count: "y" or an empty field gives nothing, and the whole request then
// fails.
std::optional<bool> yesNo(QByteArrayView field)
{
    if (field == "Y")
        return true;
    if (field == "N")
        return false;
    return std::nullopt;
}

// The same for the one flag sent as digits, the basic keyword mode.
std::optional<bool> zeroOne(QByteArrayView field)
{
    if (field == "1")
        return true;
    if (field == "0")
        return false;
    return std::nullopt;
}

// Fifteen significant digits keep a decimal price as it was typed: 0.1 is sent as "0.1", without
// the binary rounding that 17 digits would show.
QByteArray price(double value)
{
    return QByteArray::number(value, 'g', 15);
}

// Appends sizeof(T) bytes, lowest first. T alone decides the width on the wire, so the calls name
// it explicitly instead of leaving it to the member's type.
template<typename T> void appendLe(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// The bytes need no alignment, but sizeof(T) of them must be readable at the pointer.
template<typename T> T readLe(const char *bytes)
{
    return qFromLittleEndian<T>(bytes);
}

} // namespace

// The order of the calls below is the wire format. DecodeProductSearchRequest reads the fields by
// number, from 0 for the category to 33 for the options, so a field added or moved here must be
// added or moved there and counted in kFieldCount.
QByteArray EncodeProductSearchRequest(const ProductSearchRequest &r)
{
    QByteArray out;
    const auto field = [&out](const QByteArray &bytes) {
        out += bytes;
        out += '\t';
    };
    const auto text = [&field](const QString &value) { field(TabRecord::fieldBytes(value)); };
    // A zero byte would end the request early and a tab would shift the fields after it, so these
    // and line ends become a blank. An unset '\0' therefore comes back as ' ', not as '\0'.
    const auto letter = [&field](char c) {
        field(QByteArray(1, c == '\0' || c == '\t' || c == '\r' || c == '\n' ? ' ' : c));
    };
    field(QByteArray::number(r.categoryId));
    text(r.keywords);
    field(r.basicKeywordMode ? "1" : "0");
    text(r.allWords);
    text(r.anyWords);
    text(r.phrase);
    text(r.excludeWords);
    text(r.itemName);
    text(r.itemNumbers);
    text(r.productCodes);
    text(r.productIds);
    text(r.themes);
    text(r.colors);
    // This flag and includeRush travel as "Y" and "N", while basicKeywordMode uses "1" and "0";
    // the decoder has a matching reader for each form.
    field(r.includeAssorted ? "Y" : "N");
    field(price(r.lowPrice));
    field(price(r.highPrice));
    field(QByteArray::number(r.quantity));
    letter(r.priceType);
    letter(r.minPriceCode);
    text(r.decoration);
    text(r.origin);
    text(r.compliance);
    text(r.catalogPage);
    field(QByteArray::number(r.supplierId));
    text(r.suppliers);
    text(r.region);
    text(r.zipCode);
    field(QByteArray::number(r.radius));
    text(r.prefGroups);
    field(QByteArray::number(r.tradeShowId));
    text(r.productionDays);
    field(r.includeRush ? "Y" : "N");
    text(r.minRating);
    field(QByteArray::number(r.options));
    return out;
}

std::optional<ProductSearchRequest> DecodeProductSearchRequest(QByteArrayView payload)
{
    // Works with or without the closing zero byte; what follows the first zero is ignored.
    const qsizetype end = payload.indexOf('\0');
    const QByteArrayView text = end < 0 ? payload : payload.first(end);
    // Every field ends with a tab, the last one too.
    if (!text.endsWith('\t') || text.count('\t') != ProductSearchRequest::kFieldCount)
        return std::nullopt;
    const TabRecord f(text);
    ProductSearchRequest r;
    const auto str = [&f](int n) { return f.text(n); };
    // The fields that can be malformed are read first, so that a request is either decoded whole
    // or refused. The texts are taken without a check.
    const std::optional<qint32> category = strictInt(f.raw(0));
    const std::optional<bool> basic = zeroOne(f.raw(2));
    const std::optional<bool> assorted = yesNo(f.raw(13));
    const std::optional<double> low = strictNumber(f.raw(14));
    const std::optional<double> high = strictNumber(f.raw(15));
    const std::optional<qint32> quantity = strictInt(f.raw(16));
    const std::optional<char> priceType = oneChar(f.raw(17));
    const std::optional<char> minCode = oneChar(f.raw(18));
    const std::optional<qint32> supplier = strictInt(f.raw(23));
    const std::optional<qint32> radius = strictInt(f.raw(27));
    const std::optional<qint32> show = strictInt(f.raw(29));
    const std::optional<bool> rush = yesNo(f.raw(31));
    const std::optional<qint32> options = strictInt(f.raw(33));
    // Only the form is checked. Negative quantities, low prices above high ones and unknown
    // letters pass through to the caller.
    if (!category || !basic || !assorted || !low || !high || !quantity || !priceType || !minCode
        || !supplier || !radius || !show || !rush || !options) {
        return std::nullopt;
    }
    r.categoryId = *category;
    r.keywords = str(1);
    r.basicKeywordMode = *basic;
    r.allWords = str(3);
    r.anyWords = str(4);
    r.phrase = str(5);
    r.excludeWords = str(6);
    r.itemName = str(7);
    r.itemNumbers = str(8);
    r.productCodes = str(9);
    r.productIds = str(10);
    r.themes = str(11);
    r.colors = str(12);
    r.includeAssorted = *assorted;
    r.lowPrice = *low;
    r.highPrice = *high;
    r.quantity = *quantity;
    r.priceType = *priceType;
    r.minPriceCode = *minCode;
    r.decoration = str(19);
    r.origin = str(20);
    r.compliance = str(21);
    r.catalogPage = str(22);
    r.supplierId = *supplier;
    r.suppliers = str(24);
    r.region = str(25);
    r.zipCode = str(26);
    r.radius = *radius;
    r.prefGroups = str(28);
    r.tradeShowId = *show;
    r.productionDays = str(30);
    r.includeRush = *rush;
    r.minRating = str(32);
    r.options = *options;
    return r;
}

// Writes an 8-byte head with status and count, two zero-terminated texts, then fixed-size entries
// starting with an empty one.
QByteArray EncodeProductSearchReply(const ProductSearchReply &reply)
{
    QByteArray out;
    WireFrame::appendInt32(out, reply.status);
    // The count leaves out the empty entry 0: two entries are announced as 2, though three are
    // sent.
    WireFrame::appendInt32(out, qint32(reply.entries.size()));
    for (const QString *text : { &reply.message, &reply.description }) {
        QByteArray bytes = Win1252Codec::fromUnicode(*text);
        // The reader takes the first zero byte as the end of the text, so one inside would make it
        // look for the next part in the wrong place.
        bytes.replace('\0', ' ');
        out += bytes;
        out += '\0';
    }
    // The extra one is the room for entry 0.
    out.reserve(out.size() + SearchReplyEntry::kSize * (reply.entries.size() + 1));
    out += QByteArray(SearchReplyEntry::kSize, '\0'); // entry 0, skipped by the reader
    for (const SearchReplyEntry &e : reply.entries) {
        // Remembered to work out the padding at the end of the entry.
        const qsizetype start = out.size();
        appendLe<qint32>(out, e.productId);
        appendLe<qint32>(out, e.supplierId);
        appendLe<double>(out, e.catalogPrice);
        appendLe<double>(out, e.netPrice);
        appendLe<qint32>(out, e.categoryId);
        appendLe<qint32>(out, e.minQuantity);
        appendLe<qint32>(out, e.popularity);
        appendLe<qint16>(out, e.stdProductionDays);
        appendLe<qint16>(out, e.rushProductionDays);
        out += e.priceCode;
        out += char(e.preference);
        out += char(e.verified);
        // The members above take 4 + 4 + 8 + 8 + 4 + 4 + 4 + 2 + 2 + 1 + 1 + 1 = 43 bytes, and
        // zeros fill the entry up to kSize. A new member takes its bytes from this padding and
        // needs its offset in the decoder.
        out += QByteArray(SearchReplyEntry::kSize - (out.size() - start), '\0');
    }
    return out;
}

std::optional<ProductSearchReply> DecodeProductSearchReply(QByteArrayView body)
{
    // The status and the count must be there before they are read.
    if (body.size() < 8)
        return std::nullopt;
    ProductSearchReply reply;
    reply.status = WireFrame::readInt32(body.data());
    const qint32 count = WireFrame::readInt32(body.data() + 4);
    qsizetype at = 8;
    QString *texts[] = { &reply.message, &reply.description };
    // The same order as in the encoder: first the message, then the description.
    for (QString *text : texts) {
        const qsizetype zero = body.indexOf('\0', at);
        // A text without its terminator means the reply was cut off.
        if (zero < 0)
            return std::nullopt;
        *text = Win1252Codec::toUnicode(body.sliced(at, zero - at).toByteArray());
        // Steps over the terminator. An empty text takes just that one byte.
        at = zero + 1;
    }
    // The entries, entry 0 included, must fill the rest exactly; the count is checked against
    // the bytes before anything is sized by it.
    const qsizetype rest = body.size() - at;
    // A count of 2 needs exactly three entries' worth of bytes. The count is widened before 1 is
    // added, so the largest 32-bit value does not overflow.
    if (count < 0 || rest % SearchReplyEntry::kSize != 0
        || rest / SearchReplyEntry::kSize != qsizetype(count) + 1) {
        return std::nullopt;
    }
    reply.entries.reserve(count);
    // Starting at 1 skips entry 0, and the check above guarantees that entry number count lies
    // inside the body.
    for (qint32 n = 1; n <= count; ++n) {
        // Widened to qsizetype first, so the offset is not computed in 32 bits.
        const char *p = body.data() + at + qsizetype(n) * SearchReplyEntry::kSize;
        SearchReplyEntry e;
        // The offsets below are the running sums of the sizes the encoder appends, ending with the
        // single bytes at 40, 41 and 42; the padding after them is not read.
        e.productId = readLe<qint32>(p);
        e.supplierId = readLe<qint32>(p + 4);
        e.catalogPrice = readLe<double>(p + 8);
        e.netPrice = readLe<double>(p + 16);
        e.categoryId = readLe<qint32>(p + 24);
        e.minQuantity = readLe<qint32>(p + 28);
        e.popularity = readLe<qint32>(p + 32);
        e.stdProductionDays = readLe<qint16>(p + 36);
        e.rushProductionDays = readLe<qint16>(p + 38);
        e.priceCode = p[40];
        // Through qint8 the byte keeps its sign even where char is unsigned: 0xFF reads as -1.
        e.preference = qint8(p[41]);
        e.verified = qint8(p[42]);
        reply.entries.append(e);
    }
    return reply;
}
