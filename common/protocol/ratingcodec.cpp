// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/ratingcodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

namespace {

// The three encoders here build a plain field list and pass it to this helper, which ends each
// field with a tab, the last one included. Tabs are taken out of the field first, since the
// decoders find values by index and one stray tab would shift all that follow.
QByteArray tabEnded(const QList<QByteArray> &fields)
{
    QByteArray out;
    for (const QByteArray &field : fields)
        out += TextFields::noTabs(field) + '\t';
    return WireFrame::textPayload(out);
}

} // namespace

int RatingGrade::FromField(QByteArrayView field)
{
    // Spaces around the number are tolerated. "0" gives A+, while "7", "-1" and an empty field all
    // give None.
    const std::optional<int> grade = TextFields::strictInt(field.trimmed());
    return grade && *grade >= APlus && *grade <= NotApplicable ? *grade : None;
}

QByteArray EncodeMyRatingRecord(const MyRatingRecord &r)
{
    QList<QByteArray> fields;
    for (int grade : r.grades)
        fields << QByteArray::number(grade);
    // Sent as a number rather than a flag, so that a value other than 0 and 1, meaning not chosen,
    // survives the trip.
    fields << QByteArray::number(r.tellSupplier) << r.comment << r.lastRated
           << (r.outdated ? QByteArrayLiteral("1") : QByteArrayLiteral("0"));
    return tabEnded(fields);
}

std::optional<MyRatingRecord> DecodeMyRatingRecord(QByteArrayView reply)
{
    if (WireFrame::replyText(reply).isEmpty())
        return std::nullopt;
    const TabRecord record(reply);
    MyRatingRecord r;
    // The grades take fields 0 to 4, and the fixed indexes 5 to 8 below depend on that count.
    for (int i = 0; i < RatingCategoryCount; ++i)
        r.grades[size_t(i)] = RatingGrade::FromField(record.raw(i));
    r.tellSupplier = record.integer(5);
    r.comment = record.raw(6).toByteArray();
    r.lastRated = record.raw(7).toByteArray();
    r.outdated = record.flag(8);
    return r;
}

QByteArray EncodeRatingSave(const RatingSave &s)
{
    QList<QByteArray> fields { QByteArray::number(s.supplierId) };
    for (int grade : s.grades)
        fields << QByteArray::number(grade);
    // A comment is sent only when the supplier is to be told; otherwise its field stays in place
    // but empty.
    fields << (s.tellSupplier ? QByteArrayLiteral("1") : QByteArrayLiteral("0"))
           << (s.tellSupplier ? s.comment : QByteArray());
    return tabEnded(fields);
}

std::optional<RatingSave> DecodeRatingSave(QByteArrayView payload)
{
    // Eight tab-ended fields split into nine pieces, the ninth being the empty one after the last
    // tab.
    const auto fields = TextFields::split(payload, 9);
    if (!fields || !fields->last().isEmpty())
        return std::nullopt;
    const QList<QByteArray> &f = *fields;
    RatingSave s;
    const std::optional<int> id = TextFields::strictInt(f[0]);
    if (!id)
        return std::nullopt;
    s.supplierId = *id;
    for (int i = 0; i < RatingCategoryCount; ++i) {
        const std::optional<int> grade = TextFields::strictInt(f[i + 1]);
        // Unlike FromField, which turns a bad grade into None, a bad grade here refuses the whole
        // save. -1 is accepted as a category left ungraded.
        if (!grade || *grade < RatingGrade::None || *grade > RatingGrade::NotApplicable)
            return std::nullopt;
        s.grades[size_t(i)] = *grade;
    }
    if (f[6] != "0" && f[6] != "1")
        return std::nullopt;
    s.tellSupplier = f[6] == "1";
    s.comment = f[7];
    return s;
}

QByteArray EncodeRatingHistory(const RatingHistory &h)
{
    QList<QByteArray> fields { QByteArray::number(h.values.size()) };
    for (int value : h.values)
        fields << QByteArray::number(value);
    fields << h.startDate << h.stopDate;
    return tabEnded(fields);
}

RatingHistory DecodeRatingHistory(QByteArrayView reply)
{
    const TabRecord record(reply);
    // Field 0 is the count itself, so at most count() - 1 values can follow: a stated 9 in a
    // record of 4 fields gives 3. The qMax keeps the upper bound from going below 0 when there are
    // no fields.
    const int n = qBound(0, record.integer(0), qMax(0, record.count() - 1));
    RatingHistory h;
    h.values.reserve(n);
    for (int i = 1; i <= n; ++i)
        h.values << record.integer(i);
    // The dates sit right after the values, so their place moves with n: with 2 values they are
    // fields 3 and 4.
    h.startDate = record.raw(n + 1).toByteArray();
    h.stopDate = record.raw(n + 2).toByteArray();
    return h;
}
