// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/productsearchrequest.h"

#include "common/numbertext.h"
#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/win1252codec.h"

#include <cmath>

namespace {

// A strict integer: an optional sign and decimal digits within 32 bits, nothing else.
std::optional<qint32> strictInt(QByteArrayView field)
{
    bool ok = false;
    const qint32 value = field.toByteArray().toInt(&ok, 10);
    // toInt also takes surrounding blanks and a leading '+', so the first and last characters are
    // tested as well: "-5" passes, " 5" and "+5" do not. isEmpty comes before front and back,
    // which need a character.
    if (!ok || field.isEmpty()
        || !(field.front() == '-' || (field.front() >= '0' && field.front() <= '9'))
        || field.back() < '0' || field.back() > '9')
        return std::nullopt;
    return value;
}

std::optional<double> strictNumber(QByteArrayView field)
{
    // An empty price is refused and not read as 0; the encoder writes zero as "0".
    if (field.isEmpty())
        return std::nullopt;
    return ParseNumberText(QString::fromLatin1(field));
}

// A one-character field: the character, ' ' for an empty field; nothing for a longer one.
std::optional<char> oneChar(QByteArrayView field)
{
    if (field.size() > 1)
        return std::nullopt;
    return field.isEmpty() ? ' ' : field.front();
}

// Only the exact capital letters count; an empty field or "y" gives nothing, which makes the
// decoder refuse the request.
std::optional<bool> yesNo(QByteArrayView field)
{
    if (field == "Y")
        return true;
    if (field == "N")
        return false;
    return std::nullopt;
}

} // namespace

QByteArray ProductSearchPriceText(double value)
{
    // Zero (either sign) and the non-finite values have no digits worth sending.
    if (!std::isfinite(value) || value == 0)
        return QByteArrayLiteral("0");
    // Fifteen digits hide the binary rounding of a double: 0.1 + 0.2 gives "0.3", where 17 digits
    // would give "0.30000000000000004".
    return QByteArray::number(value, 'g', 15);
}

QByteArray EncodeProductSearchRequest(const ProductSearchRequest &r)
{
    QByteArray out;
    // Ends each field, the last one included, with its tab, so the 34 fields below yield the 34
    // tabs the decoder counts.
    const auto field = [&out](const QByteArray &bytes) {
        out += bytes;
        out += '\t';
    };
    const auto text = [&field](const QString &value) {
        QByteArray bytes = Win1252Codec::fromUnicode(value);
        // Removed after the conversion, from the very bytes that are sent. "red", tab, "mug" goes
        // out as "redmug"; with the tab kept, the decoder would count 35 and refuse the request.
        bytes.removeIf([](char c) { return c == '\t' || c == '\0'; });
        field(bytes);
    };
    const auto letter
        = [&field](char c, char none) { field(QByteArray(1, c == '\0' || c == '\t' ? none : c)); };
    // The order of these calls is the field order on the wire. It must match
    // ProductSearchRequest::Field, by whose numbers the decoder picks the fields.
    field(QByteArray::number(r.categoryId));
    text(r.keywords);
    // Written as a digit, unlike includeAssorted and includeRush, which are "Y" or "N" and which
    // yesNo refuses in any other form.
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
    field(r.includeAssorted ? "Y" : "N");
    field(ProductSearchPriceText(r.lowPrice));
    field(ProductSearchPriceText(r.highPrice));
    field(QByteArray::number(r.quantity));
    letter(r.priceType, 'C');
    letter(r.minPriceCode, ' ');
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
    // The bits go out as one decimal number: MadeInUsa with Blank is 0x2 + 0x200 = 514, sent as
    // "514".
    field(QByteArray::number(r.options));
    return out;
}

std::optional<ProductSearchRequest> DecodeProductSearchRequest(QByteArrayView payload)
{
    const qsizetype end = payload.indexOf('\0');
    // Without a zero byte the whole payload is the text, so it reads with or without the byte that
    // the framing adds.
    const QByteArrayView text = end < 0 ? payload : payload.first(end);
    // Every field ends with a tab, the last one too.
    if (!text.endsWith('\t') || text.count('\t') != ProductSearchRequest::FieldCount)
        return std::nullopt;
    using F = ProductSearchRequest;
    const TabRecord f(text);
    ProductSearchRequest r;
    const auto str = [&f](int n) { return f.text(n); };
    // The fields that can fail are read before the request is filled; the texts need no check and
    // are taken straight from the record further down.
    const std::optional<qint32> category = strictInt(f.raw(F::CategoryId));
    const std::optional<bool> basic = TextFields::strictFlag(f.raw(F::BasicKeywordMode));
    const std::optional<bool> assorted = yesNo(f.raw(F::IncludeAssorted));
    const std::optional<double> low = strictNumber(f.raw(F::LowPrice));
    const std::optional<double> high = strictNumber(f.raw(F::HighPrice));
    const std::optional<qint32> quantity = strictInt(f.raw(F::Quantity));
    const std::optional<char> priceType = oneChar(f.raw(F::PriceType));
    const std::optional<char> minCode = oneChar(f.raw(F::MinPriceCode));
    const std::optional<qint32> supplier = strictInt(f.raw(F::SupplierId));
    const std::optional<qint32> radius = strictInt(f.raw(F::Radius));
    const std::optional<qint32> show = strictInt(f.raw(F::TradeshowId));
    const std::optional<bool> rush = yesNo(f.raw(F::IncludeRush));
    const std::optional<qint32> options = strictInt(f.raw(F::Options));
    // One unreadable field refuses the whole request, so the caller never gets criteria with a
    // default in place of what was sent.
    if (!category || !basic || !assorted || !low || !high || !quantity || !priceType || !minCode
        || !supplier || !radius || !show || !rush || !options) {
        return std::nullopt;
    }
    r.categoryId = *category;
    r.keywords = str(F::Keywords);
    r.basicKeywordMode = *basic;
    r.allWords = str(F::AllWords);
    r.anyWords = str(F::AnyWords);
    r.phrase = str(F::Phrase);
    r.excludeWords = str(F::ExcludeWords);
    r.itemName = str(F::ItemName);
    r.itemNumbers = str(F::ItemNumbers);
    r.productCodes = str(F::ProductCodes);
    r.productIds = str(F::ProductIds);
    r.themes = str(F::Themes);
    r.colors = str(F::Colors);
    r.includeAssorted = *assorted;
    r.lowPrice = *low;
    r.highPrice = *high;
    r.quantity = *quantity;
    r.priceType = *priceType;
    r.minPriceCode = *minCode;
    r.decoration = str(F::Decoration);
    r.origin = str(F::Origin);
    r.compliance = str(F::Compliance);
    r.catalogPage = str(F::CatalogPage);
    r.supplierId = *supplier;
    r.suppliers = str(F::Suppliers);
    r.region = str(F::Region);
    r.zipCode = str(F::ZipCode);
    r.radius = *radius;
    r.prefGroups = str(F::PrefGroups);
    r.tradeShowId = *show;
    r.productionDays = str(F::ProductionDays);
    r.includeRush = *rush;
    r.minRating = str(F::MinRating);
    // Bits that have no SearchOption name are kept as they came.
    r.options = *options;
    return r;
}
