// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/wordlistcodec.h"

#include "common/numbertext.h"
#include "common/wireframe.h"

namespace {

// text as one field: a tab would shift the fields after it, a zero byte end the payload there.
QByteArray noTabs(QByteArray text)
{
    text.removeIf([](char c) { return c == '\t' || c == '\0'; });
    return text;
}

QByteArray joinFields(const QList<QByteArray> &fields)
{
    return WireFrame::textPayload(fields.join('\t'));
}

// The fields of a text payload (up to its zero byte), when there are exactly count of them.
std::optional<QList<QByteArray>> splitFields(QByteArrayView payload, qsizetype count)
{
    const QByteArray text = WireFrame::replyText(payload);
    QList<QByteArray> fields = text.split('\t');
    if (fields.size() != count)
        return std::nullopt;
    return fields;
}

// A decimal field: digits with an optional '-'; nullopt for anything else.
std::optional<int> intField(const QByteArray &field)
{
    const QByteArray digits = field.startsWith('-') ? field.mid(1) : field;
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    return ParseIntField(field);
}

} // namespace

QByteArray EncodeWordListRequest(const WordListRequest &request)
{
    return joinFields({ QByteArray::number(request.kind),
                        QByteArray::number(request.categoryNumber), noTabs(request.anchor),
                        QByteArray::number(request.direction), QByteArray::number(request.count) });
}

std::optional<WordListRequest> DecodeWordListRequest(QByteArrayView payload)
{
    const auto fields = splitFields(payload, 5);
    if (!fields)
        return std::nullopt;
    const auto kind = intField(fields->at(0));
    const auto category = intField(fields->at(1));
    const auto direction = intField(fields->at(3));
    const auto count = intField(fields->at(4));
    if (!kind || !category || !direction || !count || *direction < -1 || *direction > 1
        || *count < 0)
        return std::nullopt;
    return WordListRequest { *kind, *category, fields->at(2), *direction, *count };
}

QByteArray EncodeWordListReply(const QList<QByteArray> &words)
{
    QByteArray text;
    for (const QByteArray &word : words) {
        const QByteArray field = noTabs(word);
        if (field.isEmpty())
            break;
        text += field + '\t';
    }
    return WireFrame::textPayload(text);
}

QList<QByteArray> DecodeWordListReply(QByteArrayView body)
{
    QList<QByteArray> words;
    const QByteArray text = WireFrame::replyText(body);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\t', start);
        if (end < 0)
            end = text.size();
        if (end == start)
            break;
        words << text.sliced(start, end - start);
        start = end + 1;
    }
    return words;
}

QByteArray EncodeKnownWordRequest(const KnownWordRequest &request)
{
    return joinFields({ QByteArray::number(request.kind),
                        QByteArray::number(request.categoryNumber), noTabs(request.word) });
}

std::optional<KnownWordRequest> DecodeKnownWordRequest(QByteArrayView payload)
{
    const auto fields = splitFields(payload, 3);
    if (!fields)
        return std::nullopt;
    const auto kind = intField(fields->at(0));
    const auto category = intField(fields->at(1));
    if (!kind || !category)
        return std::nullopt;
    return KnownWordRequest { *kind, *category, fields->at(2) };
}

QByteArray EncodeWordChangeRequest(const WordChangeRequest &request)
{
    return joinFields({ QByteArray(1, request.letter), QByteArray::number(request.categoryNumber),
                        noTabs(request.oldWord), noTabs(request.newWord) });
}

std::optional<WordChangeRequest> DecodeWordChangeRequest(QByteArrayView payload)
{
    const auto fields = splitFields(payload, 4);
    if (!fields || fields->at(0).size() != 1)
        return std::nullopt;
    const char letter = fields->at(0).at(0);
    const auto category = intField(fields->at(1));
    if ((letter != 'K' && letter != 'T' && letter != 'C') || !category)
        return std::nullopt;
    return WordChangeRequest { letter, *category, fields->at(2), fields->at(3) };
}

QByteArray EncodeWordChangeReply(const WordChangeReply &reply)
{
    if (reply.ok)
        return WireFrame::textPayload("OK\t");
    const QByteArray text = "ERROR\t" + noTabs(reply.error) + '\t';
    return WireFrame::textPayload(text);
}

WordChangeReply DecodeWordChangeReply(QByteArrayView body)
{
    const QByteArray text = WireFrame::replyText(body);
    const QList<QByteArray> fields = text.split('\t');
    if (fields.at(0) == "OK")
        return { true, {} };
    return { false, fields.size() > 1 ? fields.at(1) : QByteArray() };
}
