// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/updatelistcodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <cstdint>

namespace {

// A decimal number with optional surrounding blanks, nothing else.
std::optional<quint64> readNumber(const QByteArray &field, quint64 max)
{
    const QByteArray digits = field.trimmed();
    // The largest 19-digit number, 9999999999999999999, still fits 64 unsigned bits, so the loop
    // below cannot wrap and the comparison with max sees the true value.
    if (digits.isEmpty() || digits.size() > 19)
        return std::nullopt;
    quint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + quint64(c - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

QByteArray flagField(bool value)
{
    return value ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

} // namespace

QByteArray EncodeUpdateList(const UpdateList &list)
{
    QList<QByteArray> fields;
    // One count, four fields a file and two flags: 11 fields for two files.
    fields.reserve(4 * list.files.size() + 3);
    fields.append(QByteArray::number(list.files.size()));
    for (const UpdateListEntry &file : list.files) {
        fields.append(TabRecord::fieldBytes(file.name));
        fields.append(TabRecord::fieldBytes(file.version));
        fields.append(QByteArray::number(file.stamp));
        fields.append(QByteArray::number(file.size));
    }
    fields.append(flagField(list.optional));
    fields.append(flagField(list.compareAll));
    return TextFields::join(fields);
}

std::optional<UpdateList> DecodeUpdateList(QByteArrayView reply)
{
    const QList<QByteArray> fields = WireFrame::replyText(reply).split('\t');
    // The count cannot exceed the fields there are, so 4 * count cannot overflow.
    const std::optional<quint64> count = readNumber(fields.value(0), quint64(fields.size()));
    // Fields beyond those announced are tolerated; too few are not. This check is what keeps each
    // at() below within the list.
    if (!count || quint64(fields.size()) < 4 * *count + 3)
        return std::nullopt;

    UpdateList list;
    const qsizetype n = qsizetype(*count);
    list.files.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<quint64> stamp = readNumber(fields.at(4 * i + 3), 0xFFFFFFFFu);
        // Capping at the signed maximum keeps the later cast to qint64 from turning a large size
        // negative.
        const std::optional<quint64> size = readNumber(fields.at(4 * i + 4), quint64(INT64_MAX));
        // One unreadable number drops the whole list, so the caller never gets a partial one.
        if (!stamp || !size)
            return std::nullopt;
        list.files.append({ Win1252Codec::toUnicode(fields.at(4 * i + 1)),
                            Win1252Codec::toUnicode(fields.at(4 * i + 2)), quint32(*stamp),
                            qint64(*size) });
    }
    // The flags follow the last file, at fields 9 and 10 for two files. An unreadable flag is an
    // empty optional, which never equals 1, so it reads as false instead of failing the reply.
    list.optional = readNumber(fields.at(4 * n + 1), 1000) == 1u;
    list.compareAll = readNumber(fields.at(4 * n + 2), 1000) == 1u;
    return list;
}
