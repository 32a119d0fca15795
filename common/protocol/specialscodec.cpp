// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/specialscodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

// Converts the special-offer list, a single special's record and the catalog index between values
// and wire bytes. The special list reply is binary, a run of int32 values; the other messages here
// are tab-separated text. The decoders of the list request and the list reply refuse malformed
// input with nullopt, while the record and index decoders give a value for whatever they get, with
// missing parts left empty. The functions share no state and can be called in any order.
QByteArray EncodeSpecialListRequest(const SpecialListRequest &request)
{
    return TextFields::join({ QByteArray::number(request.supplierNumber),
                              QByteArray::number(request.a), QByteArray::number(request.b) });
}

std::optional<SpecialListRequest> DecodeSpecialListRequest(QByteArrayView payload)
{
    const auto fields = TextFields::split(payload, 3);
    if (!fields)
        return std::nullopt;
    const auto supplier = TextFields::strictInt(fields->at(0));
    const auto a = TextFields::strictInt(fields->at(1));
    const auto b = TextFields::strictInt(fields->at(2));
    if (!supplier || !a || !b)
        return std::nullopt;
    return SpecialListRequest { *supplier, *a, *b };
}

QByteArray EncodeSpecialListReply(const QList<qint32> &specials)
{
    QByteArray out;
    // The count takes four bytes and so does each number: three specials need 16 bytes.
    out.reserve(4 * (specials.size() + 1));
    WireFrame::appendInt32(out, qint32(specials.size()));
    for (qint32 number : specials)
        WireFrame::appendInt32(out, number);
    return out;
}

std::optional<QList<qint32>> DecodeSpecialListReply(QByteArrayView reply)
{
    if (reply.size() < 4)
        return std::nullopt;
    const qint32 count = WireFrame::readInt32(reply.data());
    // Dividing the bytes left, instead of multiplying the count by 4, keeps a huge count from
    // overflowing. The check has to come before reserve(), which would otherwise allocate for
    // whatever count the reply claims. A 14-byte reply holds (14 - 4) / 4 = 2 numbers, so a count
    // of 3 is refused; with a count of 2 the two spare bytes are ignored.
    if (count < 0 || (reply.size() - 4) / 4 < count)
        return std::nullopt;
    QList<qint32> specials;
    specials.reserve(count);
    for (qint32 k = 0; k < count; ++k)
        specials.append(WireFrame::readInt32(reply.data() + 4 * (k + 1)));
    return specials;
}

QByteArray EncodeSpecialRecord(const SpecialRecord &special)
{
    // Starting with Count empty fields sends index 4, which SpecialField does not name, as an
    // empty field, so the expiry text keeps its place at index 5.
    QList<QByteArray> fields(SpecialField::Count);
    fields[SpecialField::Number] = QByteArray::number(special.number);
    fields[SpecialField::SupplierNumber] = QByteArray::number(special.supplierNumber);
    fields[SpecialField::Title] = TextFields::blanked(special.title);
    fields[SpecialField::Categories] = TextFields::blanked(special.categories);
    fields[SpecialField::Expires] = TextFields::blanked(special.expires);
    fields[SpecialField::Description] = TextFields::blanked(special.description, true);
    fields[SpecialField::HasSheet] = special.hasSheet ? "Y" : "N";
    return TextFields::join(fields);
}

SpecialRecord DecodeSpecialRecord(QByteArrayView reply)
{
    const TabRecord record(reply);
    // The texts are copied out, so the result does not depend on the record or on the reply's
    // buffer. Only an exact "Y" sets hasSheet.
    return { .number = record.integer(SpecialField::Number),
             .supplierNumber = record.integer(SpecialField::SupplierNumber),
             .title = record.raw(SpecialField::Title).toByteArray(),
             .categories = record.raw(SpecialField::Categories).toByteArray(),
             .expires = record.raw(SpecialField::Expires).toByteArray(),
             .description = record.raw(SpecialField::Description).toByteArray(),
             .hasSheet = record.raw(SpecialField::HasSheet) == "Y" };
}

QByteArray EncodeCatalogIndexReply(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines) {
        const QByteArray field = TextFields::noTabs(line);
        // DecodeCatalogIndexReply takes an empty field as the end of the list, so neither an empty
        // line nor the lines after it are sent.
        if (field.isEmpty())
            break;
        text += field;
        text += '\t';
    }
    return WireFrame::textPayload(text);
}

QList<QByteArray> DecodeCatalogIndexReply(QByteArrayView reply)
{
    QList<QByteArray> lines;
    for (const QByteArray &field : WireFrame::replyText(reply).split('\t')) {
        // The tab after the last line leaves an empty piece in the split: "A\tB\t" gives A and B
        // and stops there.
        if (field.isEmpty())
            break;
        lines.append(field);
    }
    return lines;
}

QByteArray CatalogIndexPageName(QByteArrayView line)
{
    // sliced() needs a position and length inside the line, hence this test and the qMin below. A
    // line of 7 characters gives the two at index 5 and 6.
    if (line.size() <= 5)
        return {};
    return line.sliced(5, qMin<qsizetype>(4, line.size() - 5)).trimmed().toByteArray();
}
