// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/textfields.h"

#include "common/numbertext.h"
#include "common/wireframe.h"

namespace TextFields {

QByteArray noTabs(QByteArray text)
{
    text.removeIf([](char c) { return c == '\t' || c == '\0'; });
    return text;
}

QByteArray join(const QList<QByteArray> &fields)
{
    return WireFrame::textPayload(fields.join('\t'));
}

std::optional<QList<QByteArray>> split(QByteArrayView payload, qsizetype count)
{
    const QByteArray text = WireFrame::replyText(payload);
    QList<QByteArray> fields = text.split('\t');
    if (fields.size() != count)
        return std::nullopt;
    return fields;
}

std::optional<int> strictInt(QByteArrayView field)
{
    const QByteArrayView digits = field.startsWith('-') ? field.sliced(1) : field;
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    return ParseIntField(field);
}

std::optional<bool> strictFlag(QByteArrayView field)
{
    if (field == "1")
        return true;
    if (field == "0")
        return false;
    return std::nullopt;
}

} // namespace TextFields
