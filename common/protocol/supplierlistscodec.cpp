// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/supplierlistscodec.h"

#include "common/numbertext.h"
#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

// Encodes and decodes the supplier name list, the supplier report and the pref group list.
// Requests are checked strictly and give nullopt on a wrong value, while replies are read as far
// as their data goes, even when the count promises more. Name lines and report records are picked
// by token number through TabRecord; the pref group list is walked from front to back with a
// moving offset. Encoder and decoder agree by token order alone, so both sides of a pair must
// change together.
QByteArray EncodeSupplierNameListRequest(int searchBy)
{
    return WireFrame::textPayload(QByteArray::number(searchBy));
}

std::optional<int> DecodeSupplierNameListRequest(QByteArrayView payload)
{
    const QByteArray text = WireFrame::replyText(payload);
    // The size test comes first so that text[0] exists. One character is compared with one digit,
    // which works as long as SupplierNameListKeys is at most 10.
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + SupplierNameListKeys)
        return std::nullopt;
    return text[0] - '0';
}

QByteArray EncodeSupplierNameListReply(const QList<SupplierNameLine> &lines)
{
    QByteArray out;
    for (const SupplierNameLine &l : lines)
        out += QByteArray::number(l.supplier) + '\t' + TextFields::noTabs(l.line) + '\t';
    return WireFrame::textPayload(out);
}

QList<SupplierNameLine> DecodeSupplierNameListReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    QList<SupplierNameLine> lines;
    for (int n = 0; n < record.count(); n += 2) {
        const int supplier = record.integer(n);
        // Tokens come in pairs of number and line with no count in front. A number the reply does
        // not hold reads as 0, so the end of the data also ends the list.
        if (supplier <= 0)
            break;
        lines.append({ supplier, record.raw(n + 1).toByteArray() });
    }
    return lines;
}

QByteArray EncodeSupplierReportRequest(const SupplierReportRequest &request)
{
    // Groups 1 and 3 with personal information and sort 'C' give "1,3\t1\tC". The groups go out in
    // the order given, and the decoder refuses any that do not ascend, so the caller has to pass
    // them sorted and without repeats.
    QList<QByteArray> groups;
    for (const int g : request.groups)
        groups.append(QByteArray::number(g));
    return TextFields::join(
        { groups.join(','), request.personalInfo ? "1" : "0", QByteArray(1, request.sort) });
}

std::optional<SupplierReportRequest> DecodeSupplierReportRequest(QByteArrayView payload)
{
    const auto fields = TextFields::split(payload, 3);
    if (!fields)
        return std::nullopt;
    SupplierReportRequest request;
    // An empty first field means no groups. It has to skip the loop, where an empty piece would be
    // refused as not being a number.
    if (!fields->at(0).isEmpty()) {
        for (const QByteArray &g : fields->at(0).split(',')) {
            const std::optional<int> group = TextFields::strictInt(g);
            // Each group must be larger than the one before, which rules out repeats and limits
            // the list to five: "1,3,5" passes, "3,1" and "2,2" do not. isEmpty() is tested first
            // because last() needs an element.
            if (!group || *group < 1 || *group > 5
                || (!request.groups.isEmpty() && *group <= request.groups.last()))
                return std::nullopt;
            request.groups.append(*group);
        }
    }
    const QByteArray &flag = fields->at(1);
    const QByteArray &sort = fields->at(2);
    // The size test guards sort[0], here and in the assignment below.
    if ((flag != "0" && flag != "1") || sort.size() != 1
        || !QByteArrayView("CSP").contains(sort[0]))
        return std::nullopt;
    request.personalInfo = flag == "1";
    request.sort = sort[0];
    return request;
}

QByteArray EncodeSupplierReportReply(const QList<SupplierReportRecord> &records)
{
    // An empty report is a bare "0" without the tab that otherwise follows the count.
    if (records.isEmpty())
        return WireFrame::textPayload("0");
    QByteArray out = QByteArray::number(records.size()) + '\t';
    for (const SupplierReportRecord &r : records) {
        // Nineteen fields a record, in the order the decoder numbers 0 to 18.
        // SupplierReportRecordTokens has to agree with this list, or every record after the first
        // would be read from the wrong place.
        for (const QByteArray &field :
             { r.name, QByteArray::number(r.tavoNumber), r.street, r.city, r.state, r.zip,
               r.country, r.phone, r.altPhone, r.fax, r.altFax, r.email, r.rep, r.repDetail1,
               r.repDetail2, r.customerNumber, QByteArray::number(r.prefGroup),
               QByteArray::number(r.catalogsOnHand), r.note })
            out += TextFields::noTabs(field) + '\t';
    }
    return WireFrame::textPayload(out);
}

QList<SupplierReportRecord> DecodeSupplierReportReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    // Token 0 is the count, and the division drops a record cut short. With 19 tokens a record, 40
    // tokens give 39 / 19 = 2 records.
    const int present = (record.count() - 1) / SupplierReportRecordTokens;
    // The smaller of the announced and the present number wins; a count of 0 or below gives no
    // records.
    const int count = qMin(record.integer(0), present);
    QList<SupplierReportRecord> records;
    for (int i = 0; i < count; ++i) {
        // The record's first token: 1 for the first record, 20 for the second when a record has 19
        // tokens.
        const int b = 1 + i * SupplierReportRecordTokens;
        auto text = [&](int n) { return record.raw(b + n).toByteArray(); };
        records.append({ text(0), record.integer(b + 1), text(2), text(3), text(4), text(5),
                         text(6), text(7), text(8), text(9), text(10), text(11), text(12), text(13),
                         text(14), text(15), record.integer(b + 16), record.integer(b + 17),
                         text(18) });
    }
    return records;
}

QByteArray EncodePrefGroupList(const QList<PrefGroupMemberLine> &members)
{
    QList<QByteArray> fields { QByteArray::number(members.size()) };
    for (const PrefGroupMemberLine &m : members)
        fields << QByteArray::number(m.group) << TextFields::noTabs(m.supplierNumber)
               << TextFields::noTabs(m.supplierName);
    return TextFields::join(fields);
}

PrefGroupList DecodePrefGroupList(QByteArrayView reply)
{
    const QByteArray text = WireFrame::replyText(reply);
    qsizetype offset = 0;
    // Returns the token at offset and moves offset past its tab. Once the text is used up it
    // returns empty tokens.
    const auto next = [&] {
        const qsizetype tab = text.indexOf('\t', offset);
        const qsizetype end = tab < 0 ? text.size() : tab;
        const QByteArray token
            = offset < text.size() ? text.mid(offset, end - offset) : QByteArray();
        // After the last token end is text.size(), so offset lands beyond the text, which both the
        // loop test below and the next call take as the end.
        offset = end + 1;
        return token;
    };
    PrefGroupList list;
    const QByteArray first = next();
    bool isNumber = false;
    const int count = first.trimmed().toInt(&isNumber);
    // The count stays unset when the text does not start with a number, which lets a caller tell
    // such a reply from a list of 0 members.
    if (isNumber)
        list.count = count;
    // The count may promise more members than the text holds: the text ends the list.
    for (int n = 0; n < list.count.value_or(0) && offset < text.size(); ++n) {
        PrefGroupMemberLine member;
        // Each call of next() moves the offset, so these three must stay in this order. A member
        // cut short is still added with its missing parts empty: "2\t1\t55\tName\t2" gives a
        // second member of group 2 without number or name.
        member.group = ParseIntField(next());
        member.supplierNumber = next();
        member.supplierName = next();
        list.members.append(member);
    }
    return list;
}
