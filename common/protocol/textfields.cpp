// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/textfields.h"

#include "common/numbertext.h"
#include "common/protocol/tabrecord.h"
#include "common/wireframe.h"

namespace TextFields {

QByteArray noTabs(QByteArray text)
{
    // Removes the bytes instead of blanking them, so "a\tb" becomes "ab"; blanked() keeps the
    // length.
    text.removeIf([](char c) { return c == '\t' || c == '\0'; });
    return text;
}

QByteArray blanked(QByteArray text, bool keepLineBreaks)
{
    for (char &c : text) {
        if (c == '\t' || c == '\0' || (!keepLineBreaks && (c == '\r' || c == '\n')))
            c = ' ';
    }
    return text;
}

QByteArray join(const QList<QByteArray> &fields)
{
    return WireFrame::textPayload(fields.join('\t'));
}

std::optional<QList<QByteArray>> split(QByteArrayView payload, qsizetype count)
{
    const QByteArray text = WireFrame::replyText(payload);
    // An empty text still splits into one empty field, and a tab after the last field counts as
    // one field more.
    QList<QByteArray> fields = text.split('\t');
    if (fields.size() != count)
        return std::nullopt;
    return fields;
}

QByteArray joinList(const QList<QByteArray> &entries)
{
    QByteArray out;
    for (const QByteArray &entry : entries)
        out += noTabs(entry) + '\t';
    return WireFrame::textPayload(out);
}

std::optional<QList<QByteArray>> splitTabEnded(QByteArrayView payload, qsizetype count)
{
    // "a\tb\t" splits into three pieces, so two tab-ended fields are asked for as three; the last
    // piece must be empty, which proves the closing tab, and is then dropped.
    auto fields = split(payload, count + 1);
    if (!fields || !fields->last().isEmpty())
        return std::nullopt;
    fields->removeLast();
    return fields;
}

QList<QByteArray> splitList(QByteArrayView reply)
{
    const TabRecord record(reply);
    QList<QByteArray> entries;
    // The record only holds views into reply, so each entry is copied out to outlive it.
    for (int n = 0; n < record.count() && !record.raw(n).isEmpty(); ++n)
        entries.append(record.raw(n).toByteArray());
    return entries;
}

std::optional<int> strictInt(QByteArrayView field)
{
    const QByteArrayView digits = field.startsWith('-') ? field.sliced(1) : field;
    // Nine digits reach at most 999999999, inside a 32-bit int, so length alone rules out
    // overflow; a lone '-' leaves no digits and is refused.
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
